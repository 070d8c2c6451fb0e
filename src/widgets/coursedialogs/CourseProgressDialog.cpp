/*
 * Holds the progress object for the dialogs built on it, draws their card and stacks their
 * contents. `_layOutAward` works down from the top edge, with y growing upwards, and fits the
 * award into what the title, subtitle, caption and button leave over. Subclasses call it from
 * their own `init`, once the base `init` has succeeded and the content node exists.
 */
#include "widgets/coursedialogs/CourseProgressDialog.h"

#include <algorithm>

#include "platform/CppUtil.h"
#include "widgets/dialogs/DialogGeometry.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kPicture{45, 587};  // points
constexpr float kRim = 22;
constexpr float kWidth = 480;

}

bool CourseProgressDialog::init(data::CourseProgressManager* progress) {
    if (!progress) return false;
    // Set before the base `init`, so that an override reached from there can already read it.
    m_pProgress = progress;
    return CourseDialogBase::init();
}

void CourseProgressDialog::_layOutAward(Node* title, Node* subtitle, Node* picture, Node* shadow, Node* caption,
                                        MenuItem* button) {
    Node* content = getContent();
    const Size size = content->getContentSize();
    const float x = size.width / 2;
    float y = size.height - dp(32);
    addAt(content, title, Anchor::Top, {x, y});
    y -= heightOf(title) + dp(8);
    addAt(content, subtitle, Anchor::Top, {x, y});
    y -= heightOf(subtitle);

    const float award = (picture ? heightOf(picture) : 0) + heightOf(shadow);
    // What is left of the height after all parts and gaps; negative when they do not fit.
    const float free = size.height - dp(32) - (dp(8) + heightOf(title) + heightOf(subtitle)) - dp(24) - dp(24) -
                       heightOf(button) - dp(32) - (award + dp(16) + heightOf(caption));
    // Half of the spare height goes above the award. With 100 to spare it starts 50 below the
    // usual gap, and with none right at the gap.
    float top = y - dp(24) - std::max(free, 0.f) / 2;
    bool showAward = true;
    if (free < 0) {
        // An award of 200 that is 50 too tall shrinks to (200 - 50) / 200 = 0.75. One of 40 that
        // is 50 too tall gives a negative scale and is never added to the content, so its picture
        // has no parent afterwards.
        const float scale = award > 0 ? (award + free) / award : 0;
        showAward = scale > 0;
        if (picture) picture->setScale(picture->getScale() * scale);
        shadow->setScale(shadow->getScale() * scale);
    }
    if (showAward) {
        if (picture) {
            // By its middle, so that a turned picture turns in place above its shadow.
            addAt(content, picture, Anchor::Center, {x, top - heightOf(picture) / 2});
            top -= heightOf(picture);
        }
        addAt(content, shadow, Anchor::Top, {x, top});
        top -= heightOf(shadow);
    }
    addAt(content, caption, Anchor::Top, {x, top - dp(16)});

    place(button, Anchor::Bottom, {x, dp(32)});
    addMenuItem(button);
}

Node* CourseProgressDialog::getBackgroundSprite() {
    const Rect stretch{dp(kRim), dp(kRim), 1, dp(kPicture.height) - 2 * dp(kRim) + 1};
    // The inset comes off twice. At one pixel to the point, a window of 600 with an inset of 34
    // gives 532, and one of 800 is capped at 587.
    const float height =
        std::min(windowSize().height - 2 * data::CppUtil::getBottomInsetInScenePx(), dp(kPicture.height));
    // A phone's window of no inset would give the frame its whole height, and the close button, which overhangs the
    // frame's top corner, no room above it.
    const Size size = widgets::clampForCornerButton({dp(kWidth), height}, makeSprite(kDismissPicture));
    return makeFrame("course/9-slice-long-gradientbg.png", size, stretch);
}

}
