#pragma once

// Formatting with a pattern that the compiler cannot check, such as a translation.

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace util {

std::string vformatText(std::string_view pattern, ::fmt::format_args args);

/// Fills the {fmt} fields of `pattern`. Never throws: a pattern that does not suit the arguments is logged and
/// comes back as it is.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    return vformatText(pattern, ::fmt::make_format_args(args...));
}

}
