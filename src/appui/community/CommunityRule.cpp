#include "appui/community/CommunityRule.h"

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr float kGap = 24;
constexpr float kFontSize = 16;

}

bool CommunityRule::init(std::string_view text, std::string_view image, float width) {
    if (!Node::init()) return false;
    auto* picture = makeSprite(image);
    addAt(this, picture, Anchor::BottomLeft, {});
    const engine::Size pictureSize = sizeOf(picture);
    auto* label = makeLabel(text, dp(kFontSize),
                            {.font = fonts::kPlain,
                             .width = std::max(dp(1), width - pictureSize.width - dp(kGap)),
                             .align = engine::TextAlignment::Left});
    addAt(this, label, Anchor::Left, {pictureSize.width + dp(kGap), pictureSize.height / 2});
    setContentSize({dp(kGap) + pictureSize.width + widthOf(label), pictureSize.height});
    return true;
}

}
