/*
 * Wraps the system calls on one descriptor so that each answers with a bool; reads and writes that
 * a signal interrupts are tried again.
 */
#include "util/files/OpenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <utility>

namespace util {

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr size_t kReadBufferBytes = 32 << 10;

}

OpenFile::OpenFile(std::string_view path, int flags)
    : m_iDescriptor(::open(std::string(path).c_str(), flags | O_CLOEXEC, kNewFileMode)) {}

OpenFile::~OpenFile() {
    // Closing may change `errno`, and the caller may still want the reason of an earlier failure.
    const int reason = errno;
    if (isOpen()) close();
    errno = reason;
}

bool OpenFile::read(const std::function<bool(std::string_view)>& sink) {
    std::array<char, kReadBufferBytes> buffer;
    for (;;) {
        const ssize_t length = TEMP_FAILURE_RETRY(::read(m_iDescriptor, buffer.data(), buffer.size()));
        // Zero is the end of the file and a success; a negative length is an error.
        if (length <= 0) return length == 0;
        if (!sink({buffer.data(), static_cast<size_t>(length)})) return false;
    }
}

bool OpenFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t length = TEMP_FAILURE_RETRY(::write(m_iDescriptor, bytes.data(), bytes.size()));
        if (length < 0) return false;
        // The system may take fewer bytes than offered, so the loop goes on with the rest.
        bytes.remove_prefix(length);
    }
    // With empty `bytes` the loop never runs, and only this test reveals a file that failed to
    // open.
    return isOpen();
}

bool OpenFile::sync() {
    return ::fsync(m_iDescriptor) == 0;
}

bool OpenFile::close() {
    // The member is cleared even if closing fails, so the destructor cannot close a number that
    // may by then belong to another file.
    return ::close(std::exchange(m_iDescriptor, -1)) == 0;
}

}
