#include "tests/util/support/HangWatch.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {
namespace {

constexpr std::chrono::seconds kUsualBound{240};

std::string findGdb() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const size_t colon = std::min(folders.find(':'), folders.size());
        const std::filesystem::path gdb = std::filesystem::path(folders.substr(0, colon)) / "gdb";
        if (access(gdb.c_str(), X_OK) == 0) return gdb;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return {};
}

/// What the alarm's handler writes and runs, made beforehand: a handler may call only what is safe in one.
struct Report {
    std::array<char, 1024> header{};
    size_t headerLength = 0;
    std::array<char, 16> pid{};
    std::string gdb;  ///< empty where there is none
};

Report* g_pReport = nullptr;

/// The system call itself: the library's fork runs the handlers registered for forks, and the sanitizers' own, none of
/// which is safe in a signal's handler. arm64 has only clone for it.
long forkDirectly() {
#ifdef SYS_fork
    return syscall(SYS_fork);
#else
    return syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
#endif
}

void printStacks(int /*signal*/) {
    const int saved = errno;
    const Report& report = *g_pReport;
    (void)!write(STDERR_FILENO, report.header.data(), report.headerLength);
    if (report.gdb.empty()) {
        constexpr std::string_view kNoGdb = "There is no gdb to read them.\n";
        (void)!write(STDERR_FILENO, kNoGdb.data(), kNoGdb.size());
    } else if (const long child = forkDirectly(); child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        char* const arguments[] = {const_cast<char*>(report.gdb.c_str()),
                                   const_cast<char*>("-nx"),
                                   const_cast<char*>("-batch"),
                                   const_cast<char*>("-p"),
                                   const_cast<char*>(report.pid.data()),
                                   const_cast<char*>("-ex"),
                                   const_cast<char*>("thread apply all bt"),
                                   nullptr};
        execve(arguments[0], arguments, environ);
        _exit(127);
    } else if (child > 0) {
        int status = 0;
        while (waitpid(static_cast<pid_t>(child), &status, 0) < 0 && errno == EINTR) {
        }
    }
    errno = saved;
}

std::chrono::seconds bound() {
    const char* set = std::getenv("VEXLOR_HANG_SECONDS");
    if (!set || !*set) return kUsualBound;
    return std::chrono::seconds(std::max(0L, std::strtol(set, nullptr, 10)));
}

/// The watch of a test goes on after its end, through what other listeners do then, until the next one starts.
class Watch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        if (const std::chrono::seconds after = bound(); after.count() > 0) {
            watchForHang(fmt::format("{}.{}", info.test_suite_name(), info.name()), after);
        } else {
            alarm(0);
        }
    }
};

[[maybe_unused]] const bool kWatching = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new Watch);
    return true;
}();

}

void watchForHang(std::string_view name, std::chrono::seconds after) {
    alarm(0);
    if (!g_pReport) g_pReport = new Report{.gdb = findGdb()};
    Report& report = *g_pReport;
    const auto header = fmt::format_to_n(report.header.data(), report.header.size(),
                                         "\n{} has run for {} s. The stacks of its threads:\n", name, after.count());
    report.headerLength = std::min(header.size, report.header.size());
    // Here and not beforehand: a death test's child has a number of its own.
    *fmt::format_to_n(report.pid.data(), report.pid.size() - 1, "{}", getpid()).out = '\0';
    // Where only a process's forebears may trace it, gdb, its child, may as well.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    struct sigaction action {};
    action.sa_handler = printStacks;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(static_cast<unsigned>(after.count()));
}

}
