/*
 * Moves a dialog's frame in and out according to the AppearType set beforehand. Opening and
 * closing share one action tag, so starting either stops the other. The removal of the dialog is
 * left to the caller.
 */
#include "widgets/dialogs/DialogAnimation.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr int kMovementTag = 0xD1A1;

void startMovement(Node* frame, Action* movement) {
    frame->stopActionByTag(kMovementTag);
    frame->runAction(act::tagged(kMovementTag, movement));
}

}

IntervalAction* DialogAnimation::slideTo(Point position) {
    return act::elasticInOut(act::moveTo(1, position), 1);
}

void DialogAnimation::animateOpen(Node* frame) {
    // Holds the listener known at opening, through a weak reference, so one that is gone by the
    // end is skipped.
    const auto tellListener = [listener = m_pListener] {
        if (listener) listener->onDialogOpenAnimationComplete();
    };
    if (m_eType == AppearType::None) return tellListener();
    m_bOpening = true;
    startMovement(frame, act::sequence(_prepareOpening(frame), act::call(tellListener)));
}

IntervalAction* DialogAnimation::_prepareOpening(Node* frame) const {
    const Size window = windowSize();
    if (m_eType == AppearType::FromTop) {
        frame->setPosition({window.width / 2, window.height + heightOf(frame)});
        return slideTo(window.center());
    }

    // A frame that opens from a point stays there; it does not travel to the centre.
    frame->setPosition(m_eType == AppearType::FromPoint ? m_start : window.center());
    frame->setScale(kTinyScale);
    frame->setOpacity(0);
    return act::spawn(act::fadeIn(kZoomSeconds), act::scaleTo(kZoomSeconds, 1));
}

bool DialogAnimation::isOpening(const Node* frame) const {
    // Both tests are needed: the flag stays set after the opening has ended, and a closing
    // movement carries the same tag.
    return m_bOpening && frame->getActionByTag(kMovementTag);
}

void DialogAnimation::animateClose(Node* frame) {
    m_bOpening = false;
    if (m_eType == AppearType::FromTop) {
        const Size window = windowSize();
        startMovement(frame, slideTo({window.width / 2, window.height + frame->getContentSize().height / 2}));
    } else if (m_eType != AppearType::None) {
        startMovement(frame, act::spawn(act::fadeTo(kZoomSeconds, 0), act::scaleTo(kZoomSeconds, kTinyScale)));
    }
}

void DialogAnimation::stopTouches(Node* node) {
    if (auto* layer = dynamic_cast<Layer*>(node)) layer->setTouchEnabled(false);
    // Goes on below layers too, since menus and other layers can be nested in them.
    for (Node* child : node->getChildren()) stopTouches(child);
}
