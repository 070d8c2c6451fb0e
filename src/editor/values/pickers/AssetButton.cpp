/*
 * Builds the cell from the bottom up: the caption goes in first, and its measured height sets
 * where the picture stands. The picture keeps its proportions.
 */
#include "editor/values/pickers/AssetButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kCaptionSize = 16;

}

bool AssetButton::init(std::string_view picture, std::string_view caption) {
    if (!Node::init()) return false;
    setAnchorPoint(Anchor::Center);
    setContentSize(dpSize(kWidth, kHeight));

    Label* text = makeLabel(caption, dp(kCaptionSize),
                            {.color = colors::kWhite,
                             .font = fonts::kPlain,
                             .width = dp(kWidth),
                             .height = dp(kHeight - kPictureSide),
                             .align = TextAlignment::Center});
    addAt(this, text, Anchor::Center, {dp(kWidth) / 2, heightOf(text) / 2});

    // A picture that is missing leaves the caption alone in the cell, which still selects.
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return true;
    const Size size = sprite->getContentSize();
    // The smaller ratio makes the longer side fit: a picture of 128 by 32 in a square of 64 takes
    // 0.5, not 2, and becomes 64 by 32. An empty size would divide by zero.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(std::min(dp(kPictureSide) / size.width, dp(kPictureSide) / size.height));
    addAt(this, sprite, Anchor::Center, {dp(kWidth) / 2, heightOf(text) + heightOf(sprite) / 2});
    return true;
}

}
