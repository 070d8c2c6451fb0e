#pragma once

// The service's own lines in its log, each with the time when it happened.

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace service {

/// Writes "2026-12-31T10:45:27Z service: " and the text, as one line to standard error.
void logText(std::string_view text);

template <class... Values>
void logLine(fmt::format_string<Values...> format, Values&&... values) {
    logText(fmt::format(format, std::forward<Values>(values)...));
}

}
