#pragma once

// How far one colour stands out from another, as the guidelines for readable text measure it.

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"

namespace test {

/// From 1 (not at all) to 21 (black on white). Text reads at 4.5 and more.
inline double contrast(engine::Color first, engine::Color second) {
    const auto luminance = [](engine::Color colour) {
        const auto linear = [](uint8_t channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    };
    // std::minmax of two temporaries would hand back references to them, gone by the next line.
    const double one = luminance(first);
    const double other = luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

}
