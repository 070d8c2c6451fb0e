#pragma once

#include "util/json/JsonFwd.h"

/// The counts that the statistics bars show, of one project or of all of a user's.
struct AttributionToolbarStats {
    /// From an object with "views", "likes" and "remixes". Valid only when it has all three.
    static AttributionToolbarStats read(const util::JsonValue& stats);

    bool operator==(const AttributionToolbarStats&) const = default;

    int views = 0;
    int likes = 0;
    int remixes = 0;
    bool valid = false;
};
