#include "desktop/app/CrashReport.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace desktop {
namespace {

constexpr std::pair<int, std::string_view> kSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr int kMostFrames = 64;
/// Room to report a stack that overflowed, on the main thread.
constexpr std::size_t kSignalStackBytes = 64 * 1024;

/// What the process was doing, as `setCrashContext` last said; its size is set once the text is in place.
std::array<char, 256> g_context{};
std::atomic<std::size_t> g_contextSize = 0;

// Only calls that are safe inside a signal handler from here on: no allocation, no locks, no formatting library.

void put(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void putNumber(std::uintptr_t value, unsigned base) {
    std::array<char, 2 + 8 * sizeof value> digits{};
    std::size_t at = digits.size();
    do {
        digits[--at] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value);
    if (base == 16) {
        digits[--at] = 'x';
        digits[--at] = '0';
    }
    put({digits.data() + at, digits.size() - at});
}

void report(int signal, siginfo_t* info, void*) {
    std::string_view name = "a fatal signal";
    for (const auto& [number, text] : kSignals) {
        if (number == signal) name = text;
    }
    std::array<char, 17> thread{};  // the kernel's names have at most 16 bytes
    prctl(PR_GET_NAME, thread.data());

    put("\n*** ");
    put(name);
    if (info->si_code > 0) {  // the kernel's own, not one that a process sent
        put(" at ");
        putNumber(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
    }
    put(" on thread ");
    put(thread.data());
    put(" (");
    putNumber(static_cast<std::uintptr_t>(gettid()), 10);
    put(")");
    if (const std::size_t size = g_contextSize.load(std::memory_order_acquire)) {
        put(" during ");
        put({g_context.data(), size});
    }
    put(", whose stack was:\n");
    std::array<void*, kMostFrames> frames{};
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), kMostFrames), STDERR_FILENO);

    // The handler was reset on entry, so the signal now does what it would have done.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

}

void setCrashContext(std::string_view text) {
    g_contextSize.store(0, std::memory_order_release);
    const std::size_t size = std::min(text.size(), g_context.size());
    std::copy_n(text.data(), size, g_context.data());
    g_contextSize.store(size, std::memory_order_release);
}

bool installCrashReport() {
    // The first backtrace loads the unwinder, which allocates: not inside a handler.
    std::array<void*, 1> warmUp{};
    backtrace(warmUp.data(), 1);

    bool tookAny = false;
    bool tookSegv = false;
    for (const auto& [signal, text] : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_sigaction = &report;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, &action, nullptr) != 0) continue;
        tookAny = true;
        tookSegv = tookSegv || signal == SIGSEGV;
    }

    // A sanitizer keeps its own alternate stack, and frees it as its own when the thread ends: leave it be.
    stack_t existing{};
    if (tookAny && sigaltstack(nullptr, &existing) == 0 && (existing.ss_flags & SS_DISABLE)) {
        static std::array<char, kSignalStackBytes> stack;
        const stack_t alternate{.ss_sp = stack.data(), .ss_flags = 0, .ss_size = stack.size()};
        sigaltstack(&alternate, nullptr);
    }
    return tookSegv;
}

}
