// Loaded before the C library (LD_PRELOAD), this records every file operation of a process below one folder, with the
// bytes it writes, so that the states a power cut may leave can be made from the log afterwards.
//
// VEXLOR_POWERCUT_ROOT names the folder, VEXLOR_POWERCUT_LOG the log, to which every process appends. A record is a
// line of JSON, followed by as many bytes as its "length" says. Files are named by their inode, folders by theirs and
// entries by their folder's inode and their name, as a file system keeps them. What cannot be recorded (a write
// through the C library's streams or a shared map) is logged as "blind", and makes the log useless, which the tool
// reports. A file written through the streams (as archives are) is recorded whole when it is renamed or synced, as one
// write that a power cut may lose like any other. The replies of a service in the process are recorded too, as they
// are written to their TLS connections ("reply"), so that the log shows when the service answered what.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// Finds the next definition of `name` after this library's own. A plain lookup could give the
// wrapper itself, which would then call itself without end. The cast is unchecked, so `Function`
// has to match the signature of the named function.
template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenAt = int (*)(int, const char*, int, ...);
using Write = ssize_t (*)(int, const void*, size_t);
using PWrite = ssize_t (*)(int, const void*, size_t, off_t);
using WriteV = ssize_t (*)(int, const iovec*, int);
using Truncate = int (*)(int, off_t);
using PathTruncate = int (*)(const char*, off_t);
using Sync = int (*)(int);
using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);
using LinkAt = int (*)(int, const char*, int, const char*, int);
using UnlinkAt = int (*)(int, const char*, int);
using MkdirAt = int (*)(int, const char*, mode_t);
using FOpen = FILE* (*)(const char*, const char*);
using FdOpen = FILE* (*)(int, const char*);
using MMap = void* (*)(void*, size_t, int, int, int, off_t);

// The state that all wrappers of a process share. They hold `lock` over the real call and its
// record together, so that the threads of one process log their operations in the order in which
// they took effect. It does not order different processes.
struct Recorder {
    std::recursive_mutex lock;
    std::string root;  // with a final slash
    int log = -1;
    // Nothing is taken out again, so a noted file is recorded whole at every later sync or rename.
    std::set<long long> streamed;  // inodes written through the C library's streams

    // Without both variables, or with a folder that cannot be resolved, `log` stays -1 and the
    // wrappers only pass their calls on. The root is resolved because the names that /proc gives
    // for descriptors have no links in them either.
    Recorder() {
        const char* folder = std::getenv("VEXLOR_POWERCUT_ROOT");
        const char* file = std::getenv("VEXLOR_POWERCUT_LOG");
        if (!folder || !file) return;
        char resolved[PATH_MAX];
        if (!realpath(folder, resolved)) return;
        root = std::string(resolved) + '/';
        // This has to be the C library's openat: the wrapper would ask for recorder() while its
        // static is still being made. O_APPEND puts each write at the end of the log, whichever
        // process makes it, and O_CLOEXEC keeps the descriptor out of programs started by exec.
        log = real<OpenAt>("openat")(AT_FDCWD, file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }

    bool active() const { return log >= 0; }
};

Recorder& recorder() {
    static Recorder* instance = new Recorder;  // stays for the writes of other objects' destructors
    return *instance;
}

/// The recorder's own calls are not recorded.
thread_local bool t_inside = false;

// Switches recording off for this thread until the end of the scope. It puts back the former value
// instead of false, so that a nested one would not switch recording on again too early. Other
// threads are not affected, as the flag is thread-local.
struct Inside {
    Inside() : was(t_inside) { t_inside = true; }
    ~Inside() { t_inside = was; }
    bool was;
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Six characters and the final null fit. The loop's `unsigned char` matters here: a
            // negative value would print as eight hex digits.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

// Appends one record. The line and its bytes go into one buffer, so that a single append normally
// carries both and records of other processes do not fall between them. The loop goes on after a
// partial write. It may change errno, which is why the wrappers keep the caller's value around it.
void emit(const std::string& fields, const void* bytes = nullptr, size_t length = 0) {
    std::string record =
        "{" + fields + ",\"pid\":" + std::to_string(getpid()) + ",\"length\":" + std::to_string(length) + "}\n";
    record.append(static_cast<const char*>(bytes ? bytes : ""), bytes ? length : 0);
    const Write write = real<Write>("write");
    const char* at = record.data();
    size_t left = record.size();
    while (left > 0) {
        const ssize_t done = write(recorder().log, at, left);
        if (done <= 0) return;
        at += done;
        left -= static_cast<size_t>(done);
    }
}

std::string field(const char* name, const std::string& value) {
    return std::string("\"") + name + "\":" + quoted(value);
}

// A literal 0, as in field("size", 0), comes here: converting it to long long ranks above making a
// string from a null pointer.
std::string field(const char* name, long long value) {
    return std::string("\"") + name + "\":" + std::to_string(value);
}

// Asks the kernel for the name that an open descriptor has now, so a file renamed since it was
// opened shows its new one. For a file unlinked while open, Linux adds " (deleted)" to the old
// path, which therefore still begins with the root. The result is empty if the link cannot be
// read.
std::string pathOfDescriptor(int descriptor) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[PATH_MAX];
    // readlink() writes no final null, so the text is made from the length.
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

/// The absolute path, with "." and ".." and repeated slashes taken out; links are not followed.
std::string absolute(int dirDescriptor, const char* path) {
    // With the working folder /data/app, the path "../x//./y" first becomes "/data/app/../x//./y".
    // The loop below adds "/data" and "/app", drops "/app" at "..", skips the empty part and ".",
    // and ends with "/data/x/y".
    std::string whole;
    if (path[0] == '/') {
        whole = path;
    } else {
        std::string base;
        if (dirDescriptor == AT_FDCWD) {
            char cwd[PATH_MAX];
            base = getcwd(cwd, sizeof cwd) ? cwd : "";
        } else {
            base = pathOfDescriptor(dirDescriptor);
        }
        whole = base + '/' + path;
    }
    std::string out;
    size_t at = 0;
    while (at <= whole.size()) {
        size_t end = whole.find('/', at);
        if (end == std::string::npos) end = whole.size();
        const std::string part = whole.substr(at, end - at);
        if (part == "..") {
            // At the top there is nothing left to take away, so "/.." stays "/".
            const size_t slash = out.rfind('/');
            out.resize(slash == std::string::npos ? 0 : slash);
        } else if (!part.empty() && part != ".") {
            out += '/' + part;
        }
        at = end + 1;
    }
    return out.empty() ? "/" : out;
}

// The final slash of the root keeps a neighbour out: with the root "/tmp/a/", "/tmp/ab" does not
// match. The second test lets the root folder itself count, whose path comes without the slash.
bool isBelowRoot(const std::string& path) {
    const std::string& root = recorder().root;
    return path.starts_with(root) || path + '/' == root;
}

struct Entry {
    std::string path;
    std::string parent;
    std::string name;
};

// Splits at the last slash: "/a/b" gives the parent "/a" and the name "b", while "/a" gives "/"
// and "a". absolute() always returns a path with a leading slash, so one is found.
Entry entryOf(int dirDescriptor, const char* path) {
    Entry entry{absolute(dirDescriptor, path), {}, {}};
    const size_t slash = entry.path.rfind('/');
    entry.parent = slash == 0 ? "/" : entry.path.substr(0, slash);
    entry.name = entry.path.substr(slash + 1);
    return entry;
}

// Gives the inode of the entry itself, also where it is a symbolic link, or -1 if nothing is
// there. openAt() tells a new file from an old one by that -1.
long long inodeAt(const std::string& path) {
    struct stat facts {};
    return lstat(path.c_str(), &facts) == 0 ? static_cast<long long>(facts.st_ino) : -1;
}

bool isDirAt(const std::string& path) {
    struct stat facts {};
    return lstat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

/// Whether the descriptor is a file or folder below the root; gives its inode.
bool tracked(int descriptor, long long& inode, bool& isDir) {
    struct stat facts {};
    if (fstat(descriptor, &facts) != 0) return false;
    // Pipes, sockets and terminals are left out here. `inode` and `isDir` are set only when the
    // result is true.
    if (!S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode)) return false;
    if (!isBelowRoot(pathOfDescriptor(descriptor))) return false;
    inode = static_cast<long long>(facts.st_ino);
    isDir = S_ISDIR(facts.st_mode);
    return true;
}

// The flag is tested first, so the recorder's own calls are turned away before its state is looked
// at.
bool recording() {
    return !t_inside && recorder().active();
}

// Reads through the C library's own openat, so the recorder's reading does not pass the wrapper. A
// file that cannot be opened gives the same empty text as an empty file.
std::string contentOf(const std::string& path) {
    const int descriptor = real<OpenAt>("openat")(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    if (descriptor < 0) return bytes;
    char buffer[1 << 16];
    for (ssize_t length; (length = read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(length));
    close(descriptor);
    return bytes;
}

/// The whole content of a file that came from outside the root.
void emitContent(const std::string& path, long long inode) {
    const std::string bytes = contentOf(path);
    emit("\"op\":\"content\"," + field("ino", inode), bytes.data(), bytes.size());
}

/// What the streams wrote to a file, as one write of all of it.
void emitStreamed(const std::string& path, long long inode) {
    // Only files noted by noteStreamed() are recorded here; the bytes of others were logged as
    // they were written.
    if (!recorder().streamed.count(inode)) return;
    const std::string bytes = contentOf(path);
    // The truncation comes first so that no old bytes remain. If the log knows ten bytes of the
    // file and it now holds four, the write alone would leave the last six standing.
    emit("\"op\":\"truncate\"," + field("ino", inode) + "," + field("size", 0));
    emit("\"op\":\"write\"," + field("ino", inode) + "," + field("offset", 0), bytes.data(), bytes.size());
}

// A stream that failed to open is null and is passed over.
void noteStreamed(FILE* file) {
    long long inode = 0;
    bool isDir = false;
    if (file && tracked(fileno(file), inode, isDir) && !isDir) recorder().streamed.insert(inode);
}

// Has to run after the file was made: the C library fills the final name into the pattern, and the
// inode is looked up under that name.
void recordTemporary(const char* path) {
    const Entry entry = entryOf(AT_FDCWD, path);
    if (isBelowRoot(entry.path))
        emit("\"op\":\"create\"," + field("dir", inodeAt(entry.parent)) + "," + field("name", entry.name) + "," +
             field("ino", inodeAt(entry.path)));
}

// Logs the bytes that were taken, not those that were offered. A failed or empty write leaves no
// record.
void recordWrite(int descriptor, long long offset, const void* bytes, ssize_t written) {
    long long inode = 0;
    bool isDir = false;
    if (written > 0 && tracked(descriptor, inode, isDir) && !isDir)
        emit("\"op\":\"write\"," + field("ino", inode) + "," + field("offset", offset), bytes,
             static_cast<size_t>(written));
}

// Where the next write will start, so it must be asked before that write moves the position. In
// append mode the position does not count: a file of 100 bytes with its position at 0 is still
// written from 100 on, so its size is the answer.
long long offsetOf(int descriptor) {
    if (fcntl(descriptor, F_GETFL) & O_APPEND) {
        struct stat facts {};
        return fstat(descriptor, &facts) == 0 ? facts.st_size : 0;
    }
    return lseek(descriptor, 0, SEEK_CUR);
}

// The one path for all the open and creat calls below. It compares the entry before and after the
// real call: a name that was not there becomes a "create", and an existing file opened for writing
// with O_TRUNC becomes a "truncate" to 0. A new file needs no truncation record, and a failed open
// leaves none at all.
int openAt(int dirDescriptor, const char* path, int flags, mode_t mode) {
    static const OpenAt open = real<OpenAt>("openat");
    if (!recording() || !path) return open(dirDescriptor, path, flags, mode);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const Entry entry = entryOf(dirDescriptor, path);
    if (!isBelowRoot(entry.path)) return open(dirDescriptor, path, flags, mode);
    // Must be read before the call, since afterwards a new file looks like an old one.
    const long long before = inodeAt(entry.path);
    const int descriptor = open(dirDescriptor, path, flags, mode);
    if (descriptor < 0) return descriptor;
    // The lookups and the log writes that follow may change errno. The caller gets back the value
    // that the real call left, as in the other wrappers.
    const int reason = errno;
    const long long inode = inodeAt(entry.path);
    if (before < 0 && (flags & O_CREAT)) {
        emit("\"op\":\"create\"," + field("dir", inodeAt(entry.parent)) + "," + field("name", entry.name) + "," +
             field("ino", inode));
    } else if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY && !isDirAt(entry.path)) {
        emit("\"op\":\"truncate\"," + field("ino", inode) + "," + field("size", 0));
    }
    errno = reason;
    return descriptor;
}

// Serves pwrite and pwrite64, which pass their own real function. The offset comes from the caller
// and the descriptor's position plays no part, so offsetOf() is not needed.
ssize_t positionedWrite(PWrite call, int descriptor, const void* bytes, size_t length, off_t offset) {
    if (!recording()) return call(descriptor, bytes, length, offset);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const ssize_t written = call(descriptor, bytes, length, offset);
    const int reason = errno;
    recordWrite(descriptor, offset, bytes, written);
    errno = reason;
    return written;
}

void blind(const std::string& what, const std::string& path) {
    emit("\"op\":\"blind\"," + field("what", what) + "," + field("path", path));
}

// "r+" can write too, which is why the plus counts; "r" and "rb" do not.
bool writes(const char* mode) {
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'));
}

}

extern "C" {

// openAt() takes the mode as a plain parameter, so it has to be picked out of the variable
// arguments here.
int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return openAt(AT_FDCWD, path, flags, mode);
}

// Programs built for large files call the names ending in 64. They are symbols of their own, so
// each needs a wrapper or its calls would go by unrecorded.
int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return openAt(AT_FDCWD, path, flags, mode);
}

int openat(int dirDescriptor, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return openAt(dirDescriptor, path, flags, mode);
}

int openat64(int dirDescriptor, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return openAt(dirDescriptor, path, flags, mode);
}

// creat() is by definition an open with these three flags, so it needs no recording of its own.
int creat(const char* path, mode_t mode) {
    return openAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode) {
    return openAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t write(int descriptor, const void* bytes, size_t length) {
    static const Write call = real<Write>("write");
    if (!recording()) return call(descriptor, bytes, length);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    // Taken before the call, which moves the position or, in append mode, the end of the file.
    const long long offset = offsetOf(descriptor);
    const ssize_t written = call(descriptor, bytes, length);
    const int reason = errno;
    recordWrite(descriptor, offset, bytes, written);
    errno = reason;
    return written;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t length, off_t offset) {
    static const PWrite call = real<PWrite>("pwrite");
    return positionedWrite(call, descriptor, bytes, length, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t length, off_t offset) {
    static const PWrite call = real<PWrite>("pwrite64");
    return positionedWrite(call, descriptor, bytes, length, offset);
}

ssize_t writev(int descriptor, const iovec* pieces, int count) {
    static const WriteV call = real<WriteV>("writev");
    if (!recording()) return call(descriptor, pieces, count);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    long long offset = offsetOf(descriptor);
    const ssize_t written = call(descriptor, pieces, count);
    const int reason = errno;
    ssize_t left = written;
    // Each piece becomes a write record of its own, as far as the call got. With pieces of 4 and 6
    // bytes at offset 10 and 7 bytes written, the records are 4 bytes at 10 and 3 bytes at 14.
    // After a failure `left` is -1 and nothing is logged.
    for (int piece = 0; piece < count && left > 0; ++piece) {
        const ssize_t part = std::min<ssize_t>(left, static_cast<ssize_t>(pieces[piece].iov_len));
        recordWrite(descriptor, offset, pieces[piece].iov_base, part);
        offset += part;
        left -= part;
    }
    errno = reason;
    return written;
}

int ftruncate(int descriptor, off_t size) {
    static const Truncate call = real<Truncate>("ftruncate");
    if (!recording()) return call(descriptor, size);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const int result = call(descriptor, size);
    const int reason = errno;
    long long inode = 0;
    bool isDir = false;
    // Recorded only once the call has succeeded. The same record stands for making a file longer,
    // since ftruncate() does both.
    if (result == 0 && tracked(descriptor, inode, isDir))
        emit("\"op\":\"truncate\"," + field("ino", inode) + "," + field("size", size));
    errno = reason;
    return result;
}

int ftruncate64(int descriptor, off_t size) {
    return ftruncate(descriptor, size);
}

int truncate(const char* path, off_t size) {
    static const PathTruncate call = real<PathTruncate>("truncate");
    if (!recording()) return call(path, size);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const int result = call(path, size);
    const int reason = errno;
    // The path is taken apart only after the call; truncating does not change the name or the
    // inode, so the order does not matter here.
    const Entry entry = entryOf(AT_FDCWD, path);
    if (result == 0 && isBelowRoot(entry.path))
        emit("\"op\":\"truncate\"," + field("ino", inodeAt(entry.path)) + "," + field("size", size));
    errno = reason;
    return result;
}

static int syncWith(const char* name, int descriptor) {
    // Looked up on each call: a static would keep the function of whichever name came first and
    // use it for both.
    const Sync call = real<Sync>(name);
    if (!recording()) return call(descriptor);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const int result = call(descriptor);
    const int reason = errno;
    long long inode = 0;
    bool isDir = false;
    if (result == 0 && tracked(descriptor, inode, isDir)) {
        // The streamed bytes have to stand in the log before the sync record, or the sync would
        // not cover them. For a folder there is no content, and its record is "syncdir".
        if (!isDir) emitStreamed(pathOfDescriptor(descriptor), inode);
        emit(std::string("\"op\":\"") + (isDir ? "syncdir" : "sync") + "\"," + field("ino", inode));
    }
    errno = reason;
    return result;
}

int fsync(int descriptor) {
    return syncWith("fsync", descriptor);
}

int fdatasync(int descriptor) {
    return syncWith("fdatasync", descriptor);
}

// All renames come through here. Depending on which side lies below the root, the log gets a
// rename, an "unlink" for a file that leaves the root, or the content and a rename for one that
// comes in.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const RenameAt2 call = real<RenameAt2>("renameat2");
    if (!recording()) return call(fromDir, from, toDir, to, flags);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const Entry source = entryOf(fromDir, from);
    const Entry target = entryOf(toDir, to);
    // The four inodes are read before the call: afterwards the source name is gone and the target
    // name leads to the moved file. `replaced` is -1 if the target did not exist.
    const long long inode = inodeAt(source.path);
    const long long replaced = inodeAt(target.path);
    const long long sourceDir = inodeAt(source.parent);
    const long long targetDir = inodeAt(target.parent);
    // Comes before the call because the file is read under its old name, and so that its bytes
    // precede the rename in the log.
    if (isBelowRoot(source.path)) emitStreamed(source.path, inode);
    const int result = call(fromDir, from, toDir, to, flags);
    const int reason = errno;
    if (result == 0 && (isBelowRoot(source.path) || isBelowRoot(target.path))) {
        if (!isBelowRoot(target.path)) {
            emit("\"op\":\"unlink\"," + field("dir", sourceDir) + "," + field("name", source.name) + "," +
                 field("ino", inode));
        } else {
            // The log knows nothing yet of a file from outside, so its bytes go first. The rename
            // then has -1 as "fromdir", which tells that the source was not below the root.
            if (!isBelowRoot(source.path)) emitContent(target.path, inode);
            emit("\"op\":\"rename\"," + field("fromdir", isBelowRoot(source.path) ? sourceDir : -1) + "," +
                 field("from", source.name) + "," + field("todir", targetDir) + "," + field("to", target.name) + "," +
                 field("ino", inode) + "," + field("replaced", replaced) + "," +
                 field("exchange", (flags & RENAME_EXCHANGE) ? 1 : 0));
        }
    }
    errno = reason;
    return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    return renameat2(fromDir, from, toDir, to, 0);
}

int rename(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

// A link only adds a name to an inode, so the record needs no content, unless the file came from
// outside the root and its bytes are not in the log yet. Both are looked up after the call, when
// the new name exists.
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const LinkAt call = real<LinkAt>("linkat");
    if (!recording()) return call(fromDir, from, toDir, to, flags);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const int result = call(fromDir, from, toDir, to, flags);
    const int reason = errno;
    const Entry target = entryOf(toDir, to);
    if (result == 0 && isBelowRoot(target.path)) {
        const long long inode = inodeAt(target.path);
        if (!isBelowRoot(entryOf(fromDir, from).path)) emitContent(target.path, inode);
        emit("\"op\":\"link\"," + field("dir", inodeAt(target.parent)) + "," + field("name", target.name) + "," +
             field("ino", inode));
    }
    errno = reason;
    return result;
}

int link(const char* from, const char* to) {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlinkat(int dirDescriptor, const char* path, int flags) {
    static const UnlinkAt call = real<UnlinkAt>("unlinkat");
    if (!recording()) return call(dirDescriptor, path, flags);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const Entry entry = entryOf(dirDescriptor, path);
    // Read before the call, as the name leads nowhere afterwards.
    const long long inode = inodeAt(entry.path);
    const long long dir = inodeAt(entry.parent);
    const int result = call(dirDescriptor, path, flags);
    const int reason = errno;
    if (result == 0 && isBelowRoot(entry.path))
        emit(std::string("\"op\":\"") + ((flags & AT_REMOVEDIR) ? "rmdir" : "unlink") + "\"," + field("dir", dir) +
             "," + field("name", entry.name) + "," + field("ino", inode));
    errno = reason;
    return result;
}

int unlink(const char* path) {
    return unlinkat(AT_FDCWD, path, 0);
}

int rmdir(const char* path) {
    return unlinkat(AT_FDCWD, path, AT_REMOVEDIR);
}

// Chooses by lstat(), so a symbolic link to a folder is unlinked as a link and the folder is left
// alone. Either way the call ends in unlinkat(), which records it.
int remove(const char* path) {
    struct stat facts {};
    if (lstat(path, &facts) == 0 && S_ISDIR(facts.st_mode)) return rmdir(path);
    return unlink(path);
}

int mkdirat(int dirDescriptor, const char* path, mode_t mode) {
    static const MkdirAt call = real<MkdirAt>("mkdirat");
    if (!recording()) return call(dirDescriptor, path, mode);
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    // The folder has to exist before its inode can be looked up for the record.
    const int result = call(dirDescriptor, path, mode);
    const int reason = errno;
    const Entry entry = entryOf(dirDescriptor, path);
    if (result == 0 && isBelowRoot(entry.path))
        emit("\"op\":\"mkdir\"," + field("dir", inodeAt(entry.parent)) + "," + field("name", entry.name) + "," +
             field("ino", inodeAt(entry.path)));
    errno = reason;
    return result;
}

int mkdir(const char* path, mode_t mode) {
    return mkdirat(AT_FDCWD, path, mode);
}

// Streams are followed by what their files hold when they are renamed or synced.

FILE* fopen(const char* path, const char* mode) {
    // Only the inode is noted here, and only for modes that can write. The bytes are read later by
    // emitStreamed(), when the file is synced or renamed.
    static const FOpen call = real<FOpen>("fopen");
    FILE* file = call(path, mode);
    if (recording() && writes(mode)) {
        const Inside inside;
        const std::lock_guard guard(recorder().lock);
        noteStreamed(file);
    }
    return file;
}

FILE* fopen64(const char* path, const char* mode) {
    return fopen(path, mode);
}

// The descriptor may come from a recorded open. From here on its writes go through the stream, so
// the file is noted like one from fopen().
FILE* fdopen(int descriptor, const char* mode) {
    static const FdOpen call = real<FdOpen>("fdopen");
    FILE* file = call(descriptor, mode);
    if (recording() && writes(mode)) {
        const Inside inside;
        const std::lock_guard guard(recorder().lock);
        noteStreamed(file);
    }
    return file;
}

// The C library makes temporary files without going through `open`.

using MakeTemporary = int (*)(char*, int, int);

// The other calls for temporary files end here, with a suffix length or flags of 0 where they have
// none. The real call comes first, since the pattern holds the file's name only once it returns.
int mkostemps(char* pattern, int suffix, int flags) {
    static const MakeTemporary call = real<MakeTemporary>("mkostemps");
    const int descriptor = call(pattern, suffix, flags);
    if (descriptor >= 0 && recording()) {
        const Inside inside;
        const std::lock_guard guard(recorder().lock);
        recordTemporary(pattern);
    }
    return descriptor;
}

int mkstemp(char* pattern) {
    return mkostemps(pattern, 0, 0);
}

int mkstemp64(char* pattern) {
    return mkostemps(pattern, 0, 0);
}

int mkostemp(char* pattern, int flags) {
    return mkostemps(pattern, 0, flags);
}

int mkstemps(char* pattern, int suffix) {
    return mkostemps(pattern, suffix, 0);
}

// The service's replies, as they go out through TLS: from the first write of a reply on, the client may take it as
// given. Only the part of a write that says what was answered is kept.

using SslWrite = int (*)(void*, const void*, int);
using SslIsServer = int (*)(const void*);

// A longer write is cut to this: of 100000 bytes the first 65536 are logged, and the record's
// "length" gives the cut size.
constexpr size_t kReplyBytes = 1 << 16;

// Logs what a server sends and leaves out what a client in the same process sends. The lock is
// held during the real write, so file operations recorded by other threads wait until the reply is
// in the log, and the order of the two can be relied on within the process.
int SSL_write(void* connection, const void* bytes, int length) {
    static const SslWrite call = real<SslWrite>("SSL_write");
    if (!recording()) return call(connection, bytes, length);
    // Looked up at run time so that this library need not link OpenSSL. In a process without it
    // the pointer is null and no reply is logged.
    static const auto isServer = reinterpret_cast<SslIsServer>(dlsym(RTLD_DEFAULT, "SSL_is_server"));
    const Inside inside;
    const std::lock_guard guard(recorder().lock);
    const int result = call(connection, bytes, length);
    const int reason = errno;
    if (result > 0 && isServer && isServer(connection)) {
        // The address serves only as a number that tells the connections apart.
        emit("\"op\":\"reply\"," + field("connection", static_cast<long long>(reinterpret_cast<uintptr_t>(connection))),
             bytes, std::min(static_cast<size_t>(result), kReplyBytes));
    }
    errno = reason;
    return result;
}

// What goes past the calls above is only noted.

void* mmap(void* address, size_t length, int protection, int flags, int descriptor, off_t offset) {
    static const MMap call = real<MMap>("mmap");
    long long inode = 0;
    bool isDir = false;
    // Only a shared map that is writable can change the file. A private one keeps its changes in
    // memory, and an anonymous one usually has -1 as its descriptor.
    if (recording() && descriptor >= 0 && (protection & PROT_WRITE) && (flags & MAP_SHARED)) {
        const Inside inside;
        if (tracked(descriptor, inode, isDir)) blind("mmap", pathOfDescriptor(descriptor));
    }
    return call(address, length, protection, flags, descriptor, offset);
}

void* mmap64(void* address, size_t length, int protection, int flags, int descriptor, off_t offset) {
    return mmap(address, length, protection, flags, descriptor, offset);
}
}
