#pragma once

#include <functional>
#include <string_view>

namespace util {

/// An open file descriptor. Every operation answers whether it worked, and leaves the reason in `errno`.
class OpenFile {
public:
    /// `flags` are those of open(2).
    OpenFile(std::string_view path, int flags);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    bool isOpen() const { return m_iDescriptor >= 0; }
    int descriptor() const { return m_iDescriptor; }

    /// Hands the rest of the file to `sink` piece by piece, until that answers false.
    bool read(const std::function<bool(std::string_view)>& sink);
    bool write(std::string_view bytes);
    /// Waits until the content is on the disk.
    bool sync();
    bool close();

private:
    int m_iDescriptor;
};

}
