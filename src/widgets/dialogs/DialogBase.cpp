/*
 * Holds what framed dialogs share: the node tree of mask, frame, body and content, the dismissal
 * by mask or close button, and the opening and closing. The mask is optional, so code that uses it
 * tests for null. _open() stores the appear type that _close() later reads to choose how long to
 * wait before removal.
 */
#include "widgets/dialogs/DialogBase.h"

#include "engine/input/TouchDispatcher.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/layout/ClipNode.h"

using namespace engine;

void DialogBase::_buildFrame(NineSlice* body, bool modal, bool clip) {
    setTouchEnabled(true);
    setTag(tags::kStandardDialog);

    if (modal) {
        // Added before the frame at the same depth, so the frame is drawn over it. Naming Node's
        // addChild outright bypasses any override of it.
        m_pMask = DialogMask::create(priority::kDialog);
        Node::addChild(m_pMask, depth::kContent, kNoTag);
    }
    m_pFrame = makeGroup();
    Node::addChild(m_pFrame, depth::kContent, kNoTag);

    m_pBodySprite = addPinned(m_pFrame, body, Anchor::BottomLeft);
    m_pContent = addPinned(body, clip ? ClipNode::create() : Node::create(), Anchor::BottomLeft);
    m_pBodySprite->setCascadeOpacityEnabled(true);
    m_pContent->setCascadeOpacityEnabled(true);
}

void DialogBase::_addFrameMenu(std::string_view closeImage) {
    // The menu sits in the frame, so its buttons move with it. It is made even without a close
    // picture, as a left button may still come.
    m_pFrameMenu = addMenu(m_pFrame, {}, priority::kDialogControls);
    if (closeImage.empty()) return;

    m_pCloseButton = ImageButton::create(closeImage, weakCall(this, &DialogBase::dismiss));
    m_pFrameMenu->addChild(m_pCloseButton);
}

void DialogBase::_setFrameSize(Size size) {
    m_pFrame->setContentSize(size);
    m_pBodySprite->setContentSize(size);
}

void DialogBase::setBackgroundDismiss(bool dismisses) {
    m_bBackgroundDismiss = dismisses;
    if (m_pMask) m_pMask->setHandler(dismisses ? weakCall(this, &DialogBase::dismiss) : DialogMask::Handler());
}

void DialogBase::setMaskAlpha(float alpha) {
    if (m_pMask) m_pMask->setAlpha(alpha);
}

bool DialogBase::_isIgnoredClick(const Node* sender) const {
    // A tap on a bare part of the frame can reach the mask, and this tells it from a tap beside
    // the dialog. With no mask a null sender equals m_pMask, but the last test is then false.
    return m_bIgnoreClicksOnDialog && sender == m_pMask && _lastClickOnDialog();
}

bool DialogBase::_lastClickOnDialog() const {
    return m_pMask && m_pFrame->getWorldBoundingBox().contains(m_pMask->getLastTap());
}

void DialogBase::_open(AppearType type, Point start) {
    m_animation.setAppearType(type, start);
    m_animation.animateOpen(m_pFrame);
}

void DialogBase::_close() {
    const AppearType type = m_animation.getAppearType();
    const bool quick = type == AppearType::FromPoint || type == AppearType::None;
    const float seconds = quick ? DialogAnimation::kZoomSeconds : DialogAnimation::kSlideAwaySeconds;
    // Runs on the dialog, apart from the frame's movement, so a type without a closing movement is
    // removed too.
    Node::runAction(act::sequence(act::delay(seconds), act::removeSelf()));
    m_animation.animateClose(m_pFrame);
    // On its way out it takes no more touches: what the child taps meanwhile is meant for the screen it uncovers, bar
    // the second tap of a double tap on what closed it.
    TouchDispatcher::sharedInstance()->holdPlaceOfTouch();
    setTouchEnabled(false);
    // The mask is not inside the frame, so the walk through the frame below would miss it.
    if (m_pMask) m_pMask->setTouchEnabled(false);
    DialogAnimation::stopTouches(m_pFrame);

    autorelease(this);  // the target may remove the dialog, while overrides of `dismiss` still have work to do
    notify(m_dismissTarget);
}
