/*
 * Opens an archive read-only, lists its entries up front, and later streams any of them by index.
 * The reader owns the archive handle.
 */
#include "engine/core/ZipReader.h"

#include <zip.h>

#include <array>
#include <filesystem>

#include "engine/core/FileUtils.h"

namespace engine {

// `zip_discard` closes the archive without writing anything back.
ZipReader::ZipReader(zip* archive) : m_pArchive(archive, zip_discard) {}

std::optional<ZipReader> ZipReader::open(std::string_view name) {
    const std::optional<std::string> path = FileUtils::sharedInstance()->find(name);
    zip* archive = path ? zip_open(path->c_str(), ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) return std::nullopt;

    ZipReader reader(archive);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(*path, error);
    // An unknown size is recorded as 0 and does not fail the opening.
    reader.m_iFileSize = error ? 0 : size;
    const auto count = static_cast<uint64_t>(zip_get_num_entries(archive, 0));
    for (uint64_t index = 0; index < count; ++index) {
        zip_stat_t facts;
        // One entry without readable facts fails the whole opening; `reader` then closes the
        // archive.
        if (zip_stat_index(archive, index, 0, &facts) != 0) return std::nullopt;
        reader.m_vEntries.push_back({facts.name, facts.size, index});
    }
    return reader;
}

bool ZipReader::read(const Entry& entry, const Sink& sink) const {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_pArchive.get(), entry.index, 0),
                                                                 zip_fclose);
    if (!file) return false;

    std::array<char, 32 << 10> buffer;
    for (uint64_t total = 0;;) {
        const zip_int64_t length = zip_fread(file.get(), buffer.data(), buffer.size());
        // Zero is the end of the entry and a negative length an error. An entry declared as 40000
        // bytes may arrive as 32768 and 7232, and succeeds only if 0 follows.
        if (length <= 0) return length == 0 && total == entry.size;
        total += length;
        // The total is checked first, so the sink never receives more than the declared size.
        if (total > entry.size || !sink({buffer.data(), static_cast<size_t>(length)})) return false;
    }
}

}
