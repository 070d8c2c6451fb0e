/*
 * Offers one-shot matching over the POSIX regex calls, and prints a map as a bracketed list.
 */
#include "util/text/Patterns.h"

#include <regex.h>

#include <vector>

#include "util/text/Text.h"

namespace util {

bool matches(const std::string& pattern, const std::string& text) {
    regex_t expression;
    // The expression is compiled anew on each call. Only a successful compilation is freed, so a
    // failure returns at once.
    if (regcomp(&expression, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
    const bool isFound = regexec(&expression, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&expression);
    return isFound;
}

bool matchesEmail(const std::string& text) {
    return matches(R"(.+@.+\..+)", text);
}

std::string fmt(const std::map<std::string, std::string>& entries) {
    std::vector<std::string> pairs;
    // A map iterates in key order, so equal maps print alike; an empty one gives "[]".
    for (const auto& [key, value] : entries) pairs.push_back(key + "=" + value);
    return "[" + runtime::Utils::join(pairs, ",") + "]";
}

}
