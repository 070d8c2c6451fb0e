/*
 * Lays two frames of one size around the content and cross-fades them when the answer is chosen or
 * dropped. A tap reaches activate, which toggles, fades and then calls the handler through
 * MenuItem::activate.
 */
#include "widgets/buttons/QuizAnswerButton.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorSoundManager.h"

using namespace engine;

namespace {

constexpr float kFadeDuration = 0.1f;

void fade(Node* frame, bool in) {
    frame->stopAllActions();
    frame->runAction(act::fadeTo(kFadeDuration, in ? 255 : 0));
}

}

QuizAnswerButton* QuizAnswerButton::createWithTarget(Handler handler, Size size, Node* content) {
    auto* button = engine::create<QuizAnswerButton>();
    return button->initWithTarget(std::move(handler), size, content) ? button : nullptr;
}

bool QuizAnswerButton::initWithTarget(Handler handler, Size size, Node* content) {
    if (!content) return false;
    setCallback(std::move(handler));
    // With dp(1) equal to 1, content of 100 x 20 gives a frame of 145 x 56; content lower than 9
    // gets the least height of 45.
    const Size outer{size.width + dp(45), std::max(dp(45), size.height + dp(36))};
    setContentSize(outer);

    // The place of the content's upper edge: 38 of 56 for a height of 20, which leaves 18 above
    // and below.
    content->setPosition({outer.width / 2, (outer.height + size.height) / 2});
    addChild(content);
    m_pUnselectedFrame = addPinned(this, makeFrame("controls/btn-answer-unselected.png", outer));
    m_pSelectedFrame = addPinned(this, makeFrame("controls/btn-answer-selected.png", outer));
    m_pSelectedFrame->setOpacity(0);
    return true;
}

void QuizAnswerButton::toggleWithAnimate() {
    toggle();
    fade(m_pSelectedFrame, m_bToggled);
    fade(m_pUnselectedFrame, !m_bToggled);
    // Holds the swollen size until the frames have faded.
    m_zoom.release(*this, kFadeDuration);
}

void QuizAnswerButton::activate() {
    if (!isEnabled()) return;
    toggleWithAnimate();
    MenuItem::activate();
}

void QuizAnswerButton::selected() {
    if (isEnabled()) VexlorSoundManager::playClick();
    m_zoom.press(*this);
}
