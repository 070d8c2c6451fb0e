#pragma once

#include <span>
#include <string>
#include <string_view>

namespace util {

/// Names for new and copied levels that no other has. The formats are translations with {fmt} fields; where one lacks
/// its field, a counter is appended instead.
class UniqueNameGenerator {
public:
    /// `firstFormat` takes the number of the new name. While that is taken, `uniqueFormat` wraps it once more.
    static std::string generateNewName(std::string_view firstFormat, std::string_view uniqueFormat,
                                       std::span<const std::string> existing);
    /// `copyFormat` takes `source`. While that is taken, `numberedFormat` takes it with a counter from 1.
    static std::string generateCopyName(std::string_view source, std::string_view copyFormat,
                                        std::string_view numberedFormat, std::span<const std::string> existing);
};

}
