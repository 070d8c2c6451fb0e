#pragma once

#include <string_view>

namespace desktop {

/// On a fatal signal, writes to standard error which signal it was, the name of the thread that took it and that
/// thread's stack, then lets the signal end the process as it would have (with a core, where cores are kept). A
/// crash that comes once in hundreds of runs on a busy machine then says where it was.
///
/// Leaves alone a signal that already has a handler, such as a sanitizer's, which reports better. Answers whether
/// it took SIGSEGV.
bool installCrashReport();

/// What the report says the process was doing, such as the driver's command and its line; main thread only.
void setCrashContext(std::string_view text);

}
