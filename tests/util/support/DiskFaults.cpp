#include "tests/util/support/DiskFaults.h"

#include <csignal>

namespace test {

namespace {

/// Gives the limit that held before.
rlimit limitFileSize(size_t bytes, void (*whenExceeded)(int)) {
    std::signal(SIGXFSZ, whenExceeded);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit limit{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    return old;
}

}

FullDisk::FullDisk(size_t bytes) : m_oldLimit(limitFileSize(bytes, SIG_IGN)) {}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_oldLimit);
}

void dieWhenWritingPast(size_t bytes) {
    limitFileSize(bytes, [](int) { std::raise(SIGKILL); });
}

}
