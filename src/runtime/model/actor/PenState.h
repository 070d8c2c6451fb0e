#pragma once

#include <cstdint>
#include <string>

namespace runtime {

/// What an actor draws and writes with. Colours are 0xRRGGBBAA.
struct PenState {
    static constexpr uint32_t kNoFill = 0;
    /// Hue and shade run from 0 up to this.
    static constexpr float kFullTurn = 200;

    bool down = false;
    uint32_t color = 0x0000FFFF;
    float hue = kFullTurn * 2 / 3;  ///< With `shade`, the same blue as `color`.
    float shade = 50;
    uint32_t fillColor = kNoFill;
    float size = 2;

    uint32_t fontColor = 0;  ///< Of the actor's label. Drawn text has the pen's colour.
    float fontSize = 8;
    std::string fontStyle = "normal";
    std::string fontName = "Helvetica";  ///< One family, or several with commas between them.
};

}
