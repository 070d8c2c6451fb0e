/*
 * Gives a dialog drawn on one picture its mask, content group, menu and dismiss button, and its
 * ways in and out. init() parks the content above the window, where it waits for showTopDown() or
 * showFromCenter(). Which of them ran is kept in m_bShownFromCenter and decides how the default
 * dismissal leaves. Movement runs on the content, while mask fades and the delayed removal run on
 * the dialog itself, so the two go on side by side.
 */
#include "widgets/dialogs/CourseDialogBase.h"

#include "engine/input/TouchDispatcher.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogAnimation.h"
#include "widgets/dialogs/DialogGeometry.h"
#include "widgets/dialogs/DialogMask.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kZoomSeconds = DialogAnimation::kZoomSeconds;
constexpr float kFadedInAlpha = 0.8f;
/// An action's first step counts no time, so any delay at all outlasts the frame in which it starts.
constexpr float kUntilNextFrame = 0.001f;

IntervalAction* shrink() {
    return act::scaleTo(kZoomSeconds, DialogAnimation::kTinyScale);
}

}

bool CourseDialogBase::init() {
    if (!Layer::init()) return false;

    // Fetched before anything is added, so a missing picture makes init() fail with no mask or
    // content in place.
    m_pBackground = getBackgroundSprite();
    if (!m_pBackground) return false;

    setTouchEnabled(true);
    m_pMask = DialogMask::create(getMaskTouchPriority());
    addChild(m_pMask);

    // Shrunk first, because the content group takes its size from the picture.
    shrinkToFit(m_pBackground, widgets::clampToSafeArea(m_pBackground->getContentSize()));
    // In a window 800 high, a picture 600 high has its centre at 1400 and its lower edge at 1100,
    // out of sight.
    m_pContent = addAt(this, makeGroup(sizeOf(m_pBackground)), Anchor::Center,
                       {windowSize().width / 2, windowSize().height + heightOf(m_pBackground)});
    addPinned(m_pContent, m_pBackground);

    // The menu must exist before addMenuItem() is used, and the content before the dismiss button,
    // which is placed by the content's size.
    m_pMenu = addMenu(m_pContent, {}, getMaskTouchPriority() - 1);
    m_pDismissButton = createAndPositionDismissButton();
    m_pDismissButton->setTarget(this, &CourseDialogBase::defaultDismissClickHandler);
    addMenuItem(m_pDismissButton);
    return true;
}

MenuItem* CourseDialogBase::createAndPositionDismissButton() {
    constexpr Point kOverhanging{0.8, 0.8};
    auto* button = ImageButton::create(kDismissPicture, MenuItem::Handler());
    const Size content = m_pContent->getContentSize();
    place(button, kOverhanging, content.at(Anchor::TopRight));

    // A picture that fills the window leaves no room to overhang it.
    const Point windowCorner = (content + windowSize()).center();
    const Point beyond = pointOf(button, Anchor::TopRight) - windowCorner;
    button->setPosition(button->getPosition() - Point(std::max(0.f, beyond.x), std::max(0.f, beyond.y)));
    return button;
}

void CourseDialogBase::setDismissClick(MenuItem::Handler handler) {
    m_pDismissButton->setCallback(std::move(handler));
    m_pDismissButton->setVisible(true);
}

void CourseDialogBase::showTopDown() {
    m_bShownFromCenter = false;
    _showWith(DialogAnimation::slideTo(windowSize().center()));
}

void CourseDialogBase::showFromCenter(bool fadeMask) {
    m_bShownFromCenter = true;
    m_bFadeMask = fadeMask;
    m_pContent->setScale(DialogAnimation::kTinyScale);
    m_pContent->setPosition(windowSize().center());
    _showWith(act::scaleTo(kZoomSeconds, 1));
    _fadeMask(0, kFadedInAlpha);
}

void CourseDialogBase::_showWith(IntervalAction* movement) {
    m_pContent->runAction(act::sequence(movement, act::call(weakCall(this, &CourseDialogBase::onShowComplete))));
}

void CourseDialogBase::_fadeMask(float from, float to) {
    if (!m_bFadeMask) return;
    // Set at once, so the mask starts from this alpha and not from the one it had before the
    // tween.
    m_pMask->setAlpha(from);
    runAction(act::tween(kZoomSeconds, from, to, weakCall(m_pMask, &DialogMask::setAlpha)));
}

void CourseDialogBase::defaultDismissClickHandlerWithOptRemove(bool remove) {
    // The second tap of a double tap on what closed it does not reach the screen beneath.
    TouchDispatcher::sharedInstance()->holdPlaceOfTouch();
    if (!m_bShownFromCenter) return autorelease(this)->removeFromParent();

    // The delay lasts as long as the shrinking, so the dialog goes when its content has finished.
    if (remove) runAction(act::sequence(act::delay(kZoomSeconds), act::removeSelf()));
    m_pContent->runAction(shrink());
    _fadeMask(kFadedInAlpha, 0);
}

void CourseDialogBase::dismissWithCallFunc(Callback<> followUp) {
    // A second call returns here, and its followUp is dropped.
    if (std::exchange(m_bDismissing, true)) return;
    TouchDispatcher::sharedInstance()->holdPlaceOfTouch();

    const auto finish = [this, followUp = std::move(followUp)] {
        // Runs on the dialog, as the content is hidden by now. The mask is not faded on this path
        // and stays until the removal.
        runAction(act::sequence(act::delay(kUntilNextFrame), act::call(followUp), act::removeSelf()));
    };
    m_pContent->runAction(act::sequence(shrink(), act::hide(), act::call(weakCall(this, finish))));
}

}
