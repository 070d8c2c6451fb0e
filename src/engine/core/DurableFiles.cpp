/*
 * Chains POSIX calls so that a target is replaced only after its new bytes are written, synced and
 * closed. `replaceFile` fills a draft, then `rename` swaps it in and syncs the folders concerned.
 * The draft lies in the target's own folder, since a rename cannot cross file systems. Failures
 * are told through `errno`, so clean-up that might overwrite it runs under a `KeptReason`.
 */
#include "engine/core/DurableFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace engine::durable {

namespace {

constexpr mode_t kNewFileMode = 0666;

/// Keeps `errno` of the first failure through the clean-up after it.
struct KeptReason {
    KeptReason() : reason(errno) {}
    ~KeptReason() { errno = reason; }
    int reason;
};

bool writeAll(int descriptor, std::string_view bytes) {
    // `write` may take only part of the bytes, so each pass drops what was taken and goes on with
    // the rest.
    while (!bytes.empty()) {
        const ssize_t length = TEMP_FAILURE_RETRY(::write(descriptor, bytes.data(), bytes.size()));
        if (length < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(length));
    }
    return true;
}

}

std::string draftPathIn(std::string_view dir) {
    static std::atomic<uint64_t> count = 0;
    return fmt::format("{}{}{}-{}", dir, kDraftPrefix, getpid(), ++count);
}

std::string folderOf(std::string_view path) {
    // Trailing slashes are skipped before the search, so a/b and a/b/ both give a/.
    const size_t slash = path.rfind('/', path.find_last_not_of('/'));
    return slash == std::string_view::npos ? "./" : std::string(path.substr(0, slash + 1));
}

bool syncDir(std::string_view dir) {
    const int descriptor = ::open(std::string(dir.empty() ? "." : dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    // Destroyed only after `close` has run, so `errno` still tells how the `fsync` went.
    const KeptReason kept;
    ::close(descriptor);
    return synced;
}

Renamed renameForGood(std::string_view from, std::string_view to) {
    const std::string source(from);
    const std::string target(to);
    if (std::rename(source.c_str(), target.c_str()) != 0) return Renamed::No;
    std::string targetFolder = folderOf(target);
    std::string sourceFolder = folderOf(source);
    const bool synced = syncDir(targetFolder) && (sourceFolder == targetFolder || syncDir(sourceFolder));
    return synced ? Renamed::ForGood : Renamed::NotForGood;
}

bool rename(std::string_view from, std::string_view to) {
    return renameForGood(from, to) == Renamed::ForGood;
}

bool replaceFile(std::string_view path, std::string_view bytes) {
    const std::string target(path);
    const std::string draft = draftPathIn(folderOf(target));
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) return false;
    struct stat old {};
    // The rename puts the draft itself in the target's place, so the old permission bits are
    // copied to it first; a new file keeps the mode that `open` gave it.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(descriptor, old.st_mode & ACCESSPERMS);
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && rename(draft, target)) return true;
    const KeptReason kept;
    ::unlink(draft.c_str());
    return false;
}

}
