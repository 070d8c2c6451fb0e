#pragma once

// Counts, angles and titles as texts. These read the same in every language; for times see DateFormatter.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace util {

class NumberFormatter {
public:
    /// "999", "1.9 K", "10 K", "1.0 M", "10 M+". Rounds down.
    static std::string formatShort(uint32_t count);
    /// "1,234,567", and "--" for 0.
    static std::string formatCommas(uint32_t count);
};

class AngleFormatter {
public:
    /// With at most two decimals.
    static std::string formatAngle(double degrees);
};

class ResourceFormatter {
public:
    /// Fills "{1}", "{2}", ... with the arguments, one after the other, each as the replacement of a regular
    /// expression: "$&" stands for the placeholder and "$$" for a dollar sign. The identifier plays no part.
    static std::string format(std::string_view identifier, std::string_view pattern,
                              const std::vector<std::string>& arguments);
};

class SharingFormatter {
public:
    static std::string formatTitleForProject(std::string_view name, std::string_view publisher, bool isOwnProject);
};

}

/// "prefix name::message ", where the name is that of the function without its classes and namespaces.
std::string VxlGenLogMessage(std::string_view prefix, std::string_view function, std::string_view message);
