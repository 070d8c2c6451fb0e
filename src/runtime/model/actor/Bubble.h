#pragma once

#include <cstdint>
#include <string>

namespace runtime {

/// The style of an actor's speech bubble. Colours are 0xRRGGBBAA.
struct Bubble {
    static constexpr int kAutomaticWidth = -200;

    std::string shape = "rounded";
    std::string dock = "none";
    uint32_t borderColor = 0x000000FF;
    uint32_t fillColor = 0xFFFFFFFF;
    uint32_t textColor = 0x000000FF;
    std::string fontStyle = "normal";
    std::string fontName = "Helvetica";
    int borderWidth = 1;
    int widthPercent = kAutomaticWidth;  ///< The most that it takes of the canvas's width.
    float fontSize = 18;
};

}
