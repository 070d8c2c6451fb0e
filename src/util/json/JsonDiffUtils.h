#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/json/JsonFwd.h"

namespace util {

/// Logs how one JSON document differs from another, for diagnosis.
class JsonDiffUtils {
public:
    using KeyPaths = std::vector<std::string>;

    /// Logs one line a difference. `path` names the two values and ends in a slash. A member that `second` lacks is
    /// not mentioned when its full path is among `expectedRemovals`.
    static void diff(const JsonValue& first, const JsonValue& second, std::string_view path = "/",
                     const KeyPaths& expectedRemovals = {});
    /// Logs nothing unless both files can be read.
    static void diffJsonContent(std::string_view firstFile, std::string_view secondFile,
                                const KeyPaths& expectedRemovals = {});
};

}
