#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

/// Writes one line to the log, from any thread.
void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

/// Sends the log somewhere other than standard error; an empty sink sends it back.
void setLogSink(std::function<void(std::string_view)> sink);

/// An assertion that only logs. Gives `condition` back, so that the caller can leave: `if (!expect(child)) return;`
bool expect(bool condition, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
            int line = __builtin_LINE());

}
