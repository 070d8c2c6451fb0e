#pragma once

/// How often a published project was viewed, liked and remixed.
struct AttributionToolbarStats {
    int views = 0;
    int likes = 0;
    int remixes = 0;
    bool valid = false;  ///< whether the counts are known
};
