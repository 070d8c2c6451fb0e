#pragma once

#include <sys/resource.h>

#include <cstddef>

namespace test {

/// While this lives no file can grow past `bytes`: a write gets that far and then fails, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(size_t bytes);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit m_oldLimit{};
};

/// Has the process killed in the middle of the write that takes a file past `bytes`. For the body of a death test:
///
///     EXPECT_EXIT((dieWhenWritingPast(100), save()), testing::KilledBySignal(SIGKILL), "");
void dieWhenWritingPast(size_t bytes);

}
