#include "tests/util/support/FileFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <mutex>
#include <vector>

namespace test {

namespace fs = std::filesystem;

struct FileFaults::Rules {
    struct Counted {
        Rule rule;
        int seen = 0;
    };

    /// Whether the operation on `path` fails, counting it when a rule names it.
    bool fails(std::vector<Counted>& rules, const std::string& path) {
        const std::scoped_lock lock(mutex);
        for (Counted& counted : rules) {
            if (counted.rule.path != path) continue;
            // The first rule for a path decides alone, so a second one for the same path has no
            // effect. With skip 1 and times 2, index 0 passes, 1 and 2 fail, and 3 passes again.
            const int index = counted.seen++;
            if (index < counted.rule.skip) return false;
            if (counted.rule.times && index >= counted.rule.skip + *counted.rule.times) return false;
            ++failures;
            return true;
        }
        return false;
    }

    pid_t thread = gettid();
    std::mutex mutex;
    std::vector<Counted> creations;
    std::vector<Counted> syncs;
    std::vector<Counted> renames;
    int failures = 0;
};

namespace {

std::atomic<FileFaults::Rules*> g_active = nullptr;
/// The checks themselves look at files; they are not checked in turn.
thread_local bool t_checking = false;

/// The rules for the calling thread, if any.
FileFaults::Rules* rulesHere() {
    FileFaults::Rules* rules = g_active.load();
    return rules && !t_checking && rules->thread == gettid() ? rules : nullptr;
}

/// A path as the rules name it: whole, without links or a final slash.
std::string plainPath(const fs::path& path) {
    // Rules and calls both come through here, so that the same place compares equal as text. The
    // weak form also resolves a path whose end does not exist yet.
    std::error_code error;
    fs::path plain = fs::weakly_canonical(fs::absolute(path, error), error);
    std::string text = (error ? path : plain).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

/// Whether making the new name `path` fails. A name that is there already takes no room.
bool refusesNewName(const char* path) {
    FileFaults::Rules* rules = rulesHere();
    if (!rules || !path) return false;
    t_checking = true;
    struct stat facts {};
    // lstat does not follow links, so a dangling link is a name that is there. For such a name the
    // second half is not evaluated, and the rule does not count the call.
    const bool fails =
        lstat(path, &facts) != 0 && rules->fails(rules->creations, plainPath(fs::path(path).parent_path()));
    t_checking = false;
    return fails;
}

/// Whether renaming to `path` fails: the rules name the folder of the new name.
bool failsRename(const char* path) {
    FileFaults::Rules* rules = rulesHere();
    if (!rules || !path) return false;
    t_checking = true;
    const bool fails = rules->fails(rules->renames, plainPath(fs::path(path).parent_path()));
    t_checking = false;
    return fails;
}

bool failsSync(int descriptor) {
    FileFaults::Rules* rules = rulesHere();
    if (!rules) return false;
    t_checking = true;
    std::error_code error;
    // The kernel's link for the descriptor gives the path of its file. Where it cannot be read, as
    // for a closed descriptor, the real call goes ahead and reports the error.
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    const bool fails = !error && rules->fails(rules->syncs, plainPath(path));
    t_checking = false;
    return fails;
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list& arguments) {
    // A caller need pass a mode only with these flags, and reading one that is not there is
    // undefined. O_TMPFILE has several bits, O_DIRECTORY among them, so the whole mask is
    // compared.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int refused(int reason) {
    errno = reason;
    return -1;
}

}

FileFaults::FileFaults() : m_pRules(std::make_unique<Rules>()) {
    FileFaults::Rules* none = nullptr;
    EXPECT_TRUE(g_active.compare_exchange_strong(none, m_pRules.get())) << "one set of file faults at a time";
}

FileFaults::~FileFaults() {
    FileFaults::Rules* mine = m_pRules.get();
    // A second object that was turned away finds another pointer here and leaves the first one's
    // rules in place. The pointer goes before the rules are freed.
    g_active.compare_exchange_strong(mine, nullptr);
}

FileFaults& FileFaults::refuseNewNamesIn(Rule rule) {
    rule.path = plainPath(rule.path);
    const std::scoped_lock lock(m_pRules->mutex);
    m_pRules->creations.push_back({std::move(rule)});
    return *this;
}

FileFaults& FileFaults::failSyncsOf(Rule rule) {
    rule.path = plainPath(rule.path);
    const std::scoped_lock lock(m_pRules->mutex);
    m_pRules->syncs.push_back({std::move(rule)});
    return *this;
}

FileFaults& FileFaults::failRenamesInto(Rule rule) {
    rule.path = plainPath(rule.path);
    const std::scoped_lock lock(m_pRules->mutex);
    m_pRules->renames.push_back({std::move(rule)});
    return *this;
}

int FileFaults::failed() const {
    const std::scoped_lock lock(m_pRules->mutex);
    return m_pRules->failures;
}

}

// The process's own definitions come before the C library's, so these stand in for them everywhere in the tests.
extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = test::modeOf(flags, arguments);
    va_end(arguments);
    if ((flags & O_CREAT) && test::refusesNewName(path)) return test::refused(ENOSPC);
    static auto* next = test::real<int(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = test::modeOf(flags, arguments);
    va_end(arguments);
    if ((flags & O_CREAT) && test::refusesNewName(path)) return test::refused(ENOSPC);
    static auto* next = test::real<int(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int mkdir(const char* path, mode_t mode) noexcept {
    if (test::refusesNewName(path)) return test::refused(ENOSPC);
    static auto* next = test::real<int(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

int rename(const char* from, const char* to) noexcept {
    if (test::failsRename(to)) return test::refused(EIO);
    static auto* next = test::real<int(const char*, const char*)>("rename");
    return next(from, to);
}

int fsync(int descriptor) {
    if (test::failsSync(descriptor)) return test::refused(EIO);
    static auto* next = test::real<int(int)>("fsync");
    return next(descriptor);
}

int fdatasync(int descriptor) {
    // Shares rules and counts with fsync: with skip 1, an fsync and then an fdatasync of one file
    // pass and fail in turn.
    if (test::failsSync(descriptor)) return test::refused(EIO);
    static auto* next = test::real<int(int)>("fdatasync");
    return next(descriptor);
}
}
