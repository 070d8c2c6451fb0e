/*
 * Compares each axis separately, so 20 points across and 20 up still tap.
 */
#include "widgets/scroll/TapSlop.h"

#include <cmath>

#include "util/Dp.h"

namespace appui {

bool staysATap(engine::Point from, engine::Point to) {
    const float slop = dp(kTapSlop);
    return std::abs(to.x - from.x) <= slop && std::abs(to.y - from.y) <= slop;
}

}
