#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace test {

/// While this lives no file can grow past `bytes`: a write gets that far and then fails, as on a full disk.
///
/// The limit is the kernel's, and it holds for every thread of the process, so by default it is only for a test
/// that writes on its own thread alone: the test fails, saying so, when another thread runs beside it, since that
/// thread's writes would fail too. A test that means the limit for its other threads as well, such as the HTTP
/// client's worker, says `Threads::All`, and answers for what they write.
class FullDisk {
public:
    enum class Threads { Caller, All };

    explicit FullDisk(size_t bytes, Threads threads = Threads::Caller);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit m_oldLimit{};
    struct sigaction m_oldAction {};
};

/// Has the process killed in the middle of the write that takes a file past `bytes`. For the body of a death test:
///
///     EXPECT_EXIT((dieWhenWritingPast(100), save()), testing::KilledBySignal(SIGKILL), "");
void dieWhenWritingPast(size_t bytes);

}
