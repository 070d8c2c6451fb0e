/*
 * Reads and replaces whole files, and makes folders and temporary files, using POSIX calls for
 * what has to survive a power cut. A replacement goes to a sibling file first, is synced, and
 * takes the real name only at the end. Folders that are missing are made from the top down, and
 * each new one has its parent synced. Most failed system calls become a `std::system_error` with
 * the errno value, which `isDiskFull` can later tell apart.
 */
#include "service/support/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace service {
namespace {

// `write` may take only part of the bytes, so the view shrinks by what was taken and the rest is
// tried again. A call that a signal interrupted is repeated. On false, errno still holds the cause
// for the caller.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}

bool isSafeRelativePath(std::string_view name) {
    // As unsigned, the bytes of UTF-8 letters are 128 and up. As signed chars they would be
    // negative and count as control characters.
    if (std::ranges::any_of(name, [](unsigned char c) { return c < ' ' || c == '\\'; })) return false;
    // With a slash at both ends, one search finds a piece anywhere: ".." becomes "/../", while ""
    // and "/a" become "//" and "//a/". A name such as "..a" passes, since "/..a/" holds none of
    // the three.
    const std::string framed = '/' + std::string(name) + '/';
    return std::ranges::none_of(std::initializer_list<std::string_view>{"//", "/./", "/../"},
                                [&](std::string_view piece) { return framed.find(piece) != std::string::npos; });
}

bool isNoRoom(int error) {
    // A file that may grow no more, past the size that the system allows the service, is the same to it.
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool isDiskFull(const std::exception& error) {
    if (dynamic_cast<const DiskFull*>(&error)) return true;
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    // The number is an errno value only in the generic category; in another category the same
    // number may mean something else.
    return system && system->code().category() == std::generic_category() && isNoRoom(system->code().value());
}

void createPrivateFolders(const std::filesystem::path& folder) {
    // The recursion ends here, at a folder that exists or at the empty parent of a relative name.
    if (folder.empty() || std::filesystem::is_directory(folder)) return;
    createPrivateFolders(folder.parent_path());
    if (std::filesystem::create_directory(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        syncToDisk(folder.parent_path());  // else a power cut may lose the new folder with all in it
    }
}

void syncToDisk(const std::filesystem::path& path) {
    // A relative name's parent may be empty: that is the working folder.
    const std::filesystem::path& target = path.empty() ? std::filesystem::path(".") : path;
    const int descriptor = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    // Kept before `close`, which may set errno anew.
    const int error = errno;
    if (descriptor >= 0) ::close(descriptor);
    if (!synced) throw std::system_error(error, std::generic_category(), "cannot write " + target.string());
}

TemporaryFile::TemporaryFile(const std::filesystem::path& folder) {
    createPrivateFolders(folder);
    // `mkstemp` writes the name it chose over the six X's, so it needs a string it may change.
    std::string name = (folder / "XXXXXX").string();
    m_iDescriptor = ::mkstemp(name.data());
    if (m_iDescriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot create a file");
    m_path = name;
}

TemporaryFile::~TemporaryFile() {
    if (m_iDescriptor >= 0) ::close(m_iDescriptor);
    ::unlink(m_path.c_str());
}

void TemporaryFile::append(std::string_view bytes) {
    if (!writeAll(m_iDescriptor, bytes)) throw std::system_error(errno, std::generic_category(), "cannot write a file");
}

std::string readFile(const std::filesystem::path& path) {
    // The size is taken before the read, so a file that shrinks in between ends in the exception,
    // not in trailing zero bytes.
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    createPrivateFolders(path.parent_path());
    // In the same folder, because `rename` replaces a file in one step only within one file
    // system.
    std::string sibling = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(sibling.data());
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + path.string());

    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // `close` stands first so that it runs even when the write failed.
    if (::close(descriptor) == 0 && written && std::rename(sibling.c_str(), path.c_str()) == 0) {
        syncToDisk(path.parent_path());  // the new name, which a power cut may lose until then
        return;
    }

    const int error = errno;
    ::unlink(sibling.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
}

}
