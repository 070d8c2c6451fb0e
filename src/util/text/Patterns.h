#pragma once

// Regular expressions and printf patterns.

#include <fmt/printf.h>

#include <map>
#include <string>

namespace util {

/// Whether a POSIX extended expression matches anywhere in `text`. False when it does not compile.
bool matches(const std::string& pattern, const std::string& text);
/// Whether something of the shape "name@domain.suffix" occurs in `text`.
bool matchesEmail(const std::string& text);

/// By the rules of printf, for a pattern of our own. For a translation see `formatText`.
template <class... Args>
std::string fmt(const std::string& pattern, const Args&... args) {
    return ::fmt::sprintf(pattern, args...);
}
/// "[a=1,b=2]"
std::string fmt(const std::map<std::string, std::string>& entries);

}
