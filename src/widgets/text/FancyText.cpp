/*
 * Stacks two labels of one text, the shifted shadow first so that the plain one lies over it.
 */
#include "widgets/text/FancyText.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr Color kShadowColor{6, 80, 111};
constexpr Point kShadowOffset{2, -4};

}

bool FancyText::init(std::string_view text, std::string_view font, float fontSize) {
    Label* shadow = makeLabel(text, fontSize, {kShadowColor, font});
    shadow->setOutline(kShadowColor, dp(1.5));
    // Measured on the outlined shadow; a font size of 40 adds 40 to the width.
    setContentSize(sizeOf(shadow) + Size(fontSize, 0));
    setCascadeOpacityEnabled(true);

    addPinned(this, shadow, Anchor::Center, kShadowOffset);
    addPinned(this, makeLabel(text, fontSize, {.font = font}));
    return true;
}
