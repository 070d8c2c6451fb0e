#pragma once

#include "util/json/JsonFwd.h"

namespace util {

/// Lists the texts of the loaded project that a translator needs.
class StringExtractor {
public:
    /// Adds the title and the names of backgrounds, actors and costumes to `document`, which is an object.
    static void extractProjectStrings(JsonDocument& document);
};

}
