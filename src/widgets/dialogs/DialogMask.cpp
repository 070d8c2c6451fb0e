/*
 * Draws the dim behind a dialog, takes the touches that fall on it and turns taps into calls of
 * one handler. A touch is claimed or refused when it begins, and only a claimed one can end as a
 * tap. With a hint, a timer started in setHandler leads to showInfo, which may start a second
 * timer that calls the same handler.
 */
#include "widgets/dialogs/DialogMask.h"

#include "engine/actions/Actions.h"
#include "platform/CppUtil.h"
#include "widgets/dialogs/DialogBase.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;

namespace {

constexpr Color kDim = kBlack.withAlpha(128);
constexpr float kSecondsBeforeHint = 5;
constexpr float kHintFadeSeconds = 0.25f;

}

DialogMask* DialogMask::create(int touchPriority) {
    DialogMask* mask = create();
    mask->setTouchPriority(touchPriority);
    return mask;
}

bool DialogMask::init() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kMenu);
    setTouchEnabled(true);
    return initWithColor(kDim);
}

void DialogMask::setHandler(Handler handler, bool showHint) {
    m_handler = std::move(handler);
    if (showHint) runAction(act::after(kSecondsBeforeHint, this, &DialogMask::showInfo));
}

void DialogMask::setAlpha(float alpha) {
    setOpacity(ColorF(0, 0, 0, alpha).toColor().a);
}

void DialogMask::setColor(Color color) {
    LayerColor::setColor(color);
    setOpacity(color.a);
}

bool DialogMask::onTouchBegan(const Touch&) {
    // A parent that is not a DialogBase, such as InfoDialog, has no such exception: its mask
    // claims each touch while the parent is visible.
    if (const auto* dialog = dynamic_cast<const DialogBase*>(getParent()); dialog && dialog->letsTouchesThrough()) {
        return false;
    }
    return getParent() && getParent()->isVisibleInTree();
}

void DialogMask::onTouchEnded(const Touch& touch) {
    // A finger that swiped across the dim, as to turn a page of what the dialog shows, did not tap it away.
    if (!appui::staysATap(touch.getStartLocation(), touch.getLocation())) return;
    // Stored before the handler runs, so that the handler can ask getLastTap about this very tap.
    m_lastTap = touch.getStartLocation();
    notify(m_handler, this);
}

void DialogMask::showInfo() {
    setAlpha(0);

    const float bottom = std::max(dp(20), data::CppUtil::getBottomInsetInScenePx());
    Label* hint = makeLabel(tr("TEXT_DIALOG_MASK_TAP_TO_CONTINUE"), dp(30));
    auto* shade = LayerGradient::create(kTransparent, kDim);
    shade->setContentSize({getContentSize().width, bottom + heightOf(hint) + dp(20)});
    addChild(shade);
    addPinned(this, hint, Anchor::Bottom, {0, bottom});
    for (Node* node : NodeList{shade, hint}) {
        node->setOpacity(0);
        node->runAction(act::fadeIn(kHintFadeSeconds));
    }

    // Read only now, so the seconds may be set after setHandler. They count from the hint: 3 means
    // a call 8 seconds after setHandler.
    if (m_iAutoContinue > 0) {
        runAction(act::after(static_cast<float>(m_iAutoContinue), this, &DialogMask::autoContinue));
    }
}
