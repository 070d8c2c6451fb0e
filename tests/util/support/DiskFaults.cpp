#include "tests/util/support/DiskFaults.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {

namespace {

/// Gives the limit that held before.
rlimit limitFileSize(size_t bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit limit{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    return old;
}

/// The threads of the process but the calling one, by their names. Those of an emulator that runs a program built for
/// another processor write none of its files.
std::vector<std::string> otherThreads() {
    std::vector<std::string> names;
    const std::string self = std::to_string(gettid());
    const char* emulator = std::getenv("VEXLOR_TEST_EMULATOR");
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (emulator && !name.empty() && std::filesystem::path(emulator).filename().string().starts_with(name))
            continue;
        names.push_back(fmt::format("{} ({})", task.path().filename().string(), name));
    }
    return names;
}

}

FullDisk::FullDisk(size_t bytes, Threads threads) {
    if (threads == Threads::Caller) {
        const std::vector<std::string> others = otherThreads();
        EXPECT_TRUE(others.empty()) << "the full disk would also fail the writes of the other threads: "
                                    << fmt::format("{}", fmt::join(others, ", "));
    }
    // Without a handler, the signal that the kernel sends at the limit ends the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &m_oldAction);
    m_oldLimit = limitFileSize(bytes);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_oldLimit);
    sigaction(SIGXFSZ, &m_oldAction, nullptr);
}

void dieWhenWritingPast(size_t bytes) {
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    limitFileSize(bytes);
}

}
