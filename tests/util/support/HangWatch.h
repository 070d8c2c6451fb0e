#pragma once

#include <chrono>
#include <string_view>

namespace test {

/// A test that hangs says where: once it has run for `VEXLOR_HANG_SECONDS` (240 unless set, 0 for never), a little
/// less than CTest gives it, the stacks of all its threads go to standard error, read by gdb when there is one. The
/// test goes on, and CTest's time bound ends it. Each test of a program is watched from its start.
///
/// Starts the watch anew: the stacks of `name` follow once `after` has passed from now.
void watchForHang(std::string_view name, std::chrono::seconds after);

}
