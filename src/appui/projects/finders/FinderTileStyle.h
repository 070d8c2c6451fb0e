#pragma once

// The two sizes of the finders' tiles. Lengths in points.

#include "engine/core/Geometry.h"

namespace appui {

struct FinderTileStyle {
    engine::Size size;
    float nameFont;
    float nameHeight;
    float nameInset;  ///< the name's box is this much narrower than the tile
    float infoFont;
    float infoHeight;
    float infoBottom;  ///< where the info's lower edge sits
    bool infoBoxed;    ///< the category tile's info wraps in a box, or keeps its own size
    bool fitsSwedishNames;

    static const FinderTileStyle kBig;
    static const FinderTileStyle kBigBlank;
    static const FinderTileStyle kSmall;
    static const FinderTileStyle kSmallBlank;
};

inline constexpr float kSmallTileShare = 0.7304348F;

inline constexpr FinderTileStyle FinderTileStyle::kBig{{280, 230}, 24, 48, 10, 16, 32, 30, false, true};
inline constexpr FinderTileStyle FinderTileStyle::kBigBlank{{280, 230}, 24, 48, 10, 16, 32, 24, true, false};
inline constexpr FinderTileStyle FinderTileStyle::kSmall{
    {280 * kSmallTileShare, 168}, 18, 36, 0, 14, 28, 18, true, false};
inline constexpr FinderTileStyle FinderTileStyle::kSmallBlank{
    {280 * kSmallTileShare, 168}, 18, 36, 10, 14, 28, 18, true, false};

}
