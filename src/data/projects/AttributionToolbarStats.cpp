/*
 * Reads three counts and notes whether all were there.
 */
#include "data/projects/AttributionToolbarStats.h"

#include <algorithm>

#include "util/JsonUtils.h"

AttributionToolbarStats AttributionToolbarStats::read(const util::JsonValue& stats) {
    // Tells a missing count from a real 0: without "remixes" the result shows 0 remixes but is not
    // valid.
    constexpr int kMissing = -1;
    const int views = util::JsonUtils::getInteger(stats, "views", kMissing);
    const int likes = util::JsonUtils::getInteger(stats, "likes", kMissing);
    const int remixes = util::JsonUtils::getInteger(stats, "remixes", kMissing);
    return {.views = std::max(views, 0),
            .likes = std::max(likes, 0),
            .remixes = std::max(remixes, 0),
            .valid = views != kMissing && likes != kMissing && remixes != kMissing};
}
