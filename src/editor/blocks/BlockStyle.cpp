/*
 * Answers which colour a block category has and which font the labels use. The colours come from a
 * fixed table, the font from the look that is current at the time of the call.
 */
#include "editor/blocks/BlockStyle.h"

#include <algorithm>

#include "editor/blocks/RenderCode.h"

namespace editor {

namespace {

// One row of the colour table, with the colour as 0xRRGGBB.
struct CategoryColor {
    std::string_view category;
    uint32_t rgb;
};

// Searched from the top for an exact match, so a name needs its own row even when it shares a
// colour, as "control" and "controls" do.
constexpr CategoryColor kBlockColors[] = {
    {"animation", 0x04A8A8},
    {"control", 0xF7990F},
    {"controls", 0xF7990F},
    {"events", 0xF7990F},
    {"flow", 0xDB5800},
    {"functions", 0x857BC6},
    {"hardware-drone", 0x4F8738},
    {"hardware-drone-mambo", 0x4F8738},
    {"hardware-drone-swing", 0x4F8738},
    {"hardware-sphero", 0x4F8738},
    {"hardware-jumping-sumo", 0x4F8738},
    {"hardware-hue", 0x4F8738},
    {"hardware-wedo2", 0x4F8738},
    {"vexlorvm", 0x4F8738},
    {"looks", 0x6050A5},
    {"motion", 0x3067E2},
    {"operator", 0x5FAD3E},
    {"pen", 0x2B995D},
    {"physics", 0xCC4848},
    {"sensing", 0x4E8CC4},
    {"sound", 0x9E49B2},
    {"list", 0xB56684},
    {"scriptvar", 0xB56684},
    {"var", 0xB56684},
    {"mcpe", 0xAF7C4F},
    {"mcpe-events", 0xFF8C1A},
    {"mcpe-player", 0x3BB5AF},
    {"mcpe-agent", 0xEE4A4B},
    {"mcpe-vexlorbot", 0x0F59AE},
    {"mcpe-utils", 0x0F59AE},
    {"mcpe-world", 0x812C96},
    {"ar", 0x9D2ED3},
    {"code", 0x4E5469},
    {"placeholder", 0x2F3742},
    {"hilight", 0x00AA00},
};

constexpr BlockFont kBlockFont{RenderBlockConstants::getLabelFontFamily(), 20};
constexpr BlockFont kCodeFont{RenderBlockConstants::getCodeFontFamily(), 22};

}

engine::Color getBlockColor(std::string_view category) {
    const auto* row = std::ranges::find(kBlockColors, category, &CategoryColor::category);
    return row == std::end(kBlockColors) ? engine::kBlack : engine::Color::rgb(row->rgb);
}

// The look is asked for on each call, so a caller that keeps the result has to fetch it again
// after the look changes.
BlockFont getLabelFont() {
    return RenderCode::isTextCode() ? kCodeFont : kBlockFont;
}

}
