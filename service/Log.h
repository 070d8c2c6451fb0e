#pragma once

// The service's log: one line for each thing it tells, each line beginning with the time, on standard error.

#include <fmt/format.h>

#include <string_view>

namespace service {

/// Writes the line whole, so that the lines of several threads never mix, after the time in UTC to the millisecond.
void logLine(std::string_view text);

template <class... Arguments>
void log(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    logLine(fmt::format(format, std::forward<Arguments>(arguments)...));
}

}
