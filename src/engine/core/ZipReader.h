#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

/// Reads a zip archive. Entry names and sizes are the archive's own claims: check them before use.
class ZipReader {
public:
    struct Entry {
        std::string name;
        uint64_t size = 0;
        uint64_t index = 0;

        bool isDirectory() const { return name.ends_with('/'); }
    };

    /// Takes the next piece of an entry; false stops the reading.
    using Sink = std::function<bool(std::string_view)>;

    /// Finds `name` through the search paths. Nothing when it is missing or no archive.
    static std::optional<ZipReader> open(std::string_view name);

    const std::vector<Entry>& entries() const { return m_vEntries; }
    /// The size of the archive's file.
    uint64_t fileSize() const { return m_iFileSize; }

    /// Streams an entry. False when it is damaged, differs from its declared size, or the sink refuses.
    bool read(const Entry& entry, const Sink& sink) const;

private:
    explicit ZipReader(zip* archive);

    std::unique_ptr<zip, void (*)(zip*)> m_pArchive;
    std::vector<Entry> m_vEntries;
    uint64_t m_iFileSize = 0;
};

}
