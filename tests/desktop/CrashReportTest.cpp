/*
 * Crashes child processes on purpose and matches how each one ends and what it prints to stderr.
 * The death tests run their statement in a child, so the signal handlers, alternate stacks and
 * crash contexts set there never reach the test process.
 */
#include "desktop/app/CrashReport.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace desktop {
namespace {

/// The report, in a process where no sanitizer has taken the fatal signals before it.
void installAlone() {
    // Back to the defaults first, because the report leaves a handler that it finds in place, as a
    // test below shows.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, SIG_DFL);
    installCrashReport();
}

/// Writes into a page that may not be written, on a thread of its own named "faulting".
void faultOnANamedThread(void* page) {
    std::thread([page] {
        pthread_setname_np(pthread_self(), "faulting");
        *static_cast<volatile int*>(page) = 1;
    }).join();
}

TEST(CrashReportTest, AFaultSaysWhereAndOnWhichThreadWithItsStackAndStillEndsTheProcess) {
    // A page without any access rights makes the write fault at an address known beforehand, which
    // the expected report can then name.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    const std::string report = fmt::format(
        "\\*\\*\\* SIGSEGV at 0x{:x} on thread faulting \\([0-9]+\\), whose stack "
        "was:\n.*\\[0x[0-9a-f]+\\]\n.*\\[0x[0-9a-f]+\\]",
        reinterpret_cast<std::uintptr_t>(page));
    EXPECT_EXIT((installAlone(), faultOnANamedThread(page)), testing::KilledBySignal(SIGSEGV), report);
    munmap(page, 4096);
}

TEST(CrashReportTest, AnAbortIsReportedAndStillAborts) {
    EXPECT_EXIT((installAlone(), std::abort()), testing::KilledBySignal(SIGABRT),
                "\\*\\*\\* SIGABRT on thread [^ ]+ \\([0-9]+\\), whose stack was:\n");
}

TEST(CrashReportTest, SaysWhatTheProcessWasDoing) {
    const auto crashDuring = [] {
        installAlone();
        setCrashContext("line 1: frames 10");
        setCrashContext("line 5: restart");
        std::abort();
    };
    EXPECT_EXIT(crashDuring(), testing::KilledBySignal(SIGABRT),
                "\\*\\*\\* SIGABRT on thread [^ ]+ \\([0-9]+\\) during line 5: restart, whose stack was:\n");
}

TEST(CrashReportTest, LeavesAHandlerThatWasThereBefore) {
    const auto takeOver = [] {
        std::signal(SIGSEGV, [](int) { _exit(7); });
        // Exit code 1 means that the report claimed to be installed over the handler, 7 that the
        // earlier handler got the signal. The pattern "^$" also demands that nothing was printed.
        if (installCrashReport()) _exit(1);
        raise(SIGSEGV);
    };
    EXPECT_EXIT(takeOver(), testing::ExitedWithCode(7), "^$");
}

TEST(CrashReportTest, KeepsAnAlternateStackThatWasThereBefore) {
    // As a sanitizer's is, which the sanitizer frees as its own when the thread ends.
    const auto keep = [] {
        static std::array<char, 128 * 1024> own;
        const stack_t before{.ss_sp = own.data(), .ss_flags = 0, .ss_size = own.size()};
        if (sigaltstack(&before, nullptr) != 0) _exit(2);
        installCrashReport();
        stack_t after{};
        sigaltstack(nullptr, &after);
        // Both address and size must be unchanged for 0; 2 above means that the test's own stack
        // could not be set.
        _exit(after.ss_sp == own.data() && after.ss_size == own.size() ? 0 : 1);
    };
    EXPECT_EXIT(keep(), testing::ExitedWithCode(0), "");
}

}
}
