/*
 * Swaps a label for a spinner on the first tap and then stays busy. `activate` sets
 * `m_bActivated`, which also mutes the press zoom, and runs a 0.2 second tween through
 * `_crossFade` that ends in `transitionComplete`. `reset` may come at any moment, even in
 * mid-fade, and brings the label back.
 */
#include "widgets/cards/ViewMoreButton.h"

#include "engine/actions/Actions.h"
#include "widgets/indicators/ThreeDotSpinner.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

namespace act = engine::act;

constexpr float kGrowth = 20;
constexpr float kFadeDuration = 0.2f;
constexpr float kOpaque = 255;

}

bool ViewMoreButton::init() {
    setContentSize(dpSize(223, 54));
    m_zoom.setGrowth(kGrowth);
    addPinned(this, makeFrame("controls/view-more-button.png", getContentSize()));
    m_pLabel = addPinned(this, makeLabel(tr("TEXT_VIEW_MORE"), dp(24)));
    m_pSpinner = addPinned(this, ThreeDotSpinner::create("controls/spinner-dot-small.png"));
    m_pSpinner->setVisible(false);
    return true;
}

void ViewMoreButton::reset() {
    m_bActivated = false;
    // A fade left running would still reach `transitionComplete` and hide the label again after
    // the reset.
    stopAllActions();
    m_zoom.releaseAtOnce(*this);
    m_pLabel->setVisible(true);
    m_pLabel->setOpacity(kOpaque);
    m_pSpinner->setVisible(false);
    m_pSpinner->setOpacity(kOpaque);
    m_pSpinner->stop();
}

void ViewMoreButton::activate() {
    if (std::exchange(m_bActivated, true)) return;
    // Makes the spinner transparent before it is shown, since `reset` leaves it opaque.
    _crossFade(0);
    m_pSpinner->setVisible(true);
    m_pSpinner->start();
    runAction(act::sequence(act::tween(kFadeDuration, 0, 1, engine::weakCall(this, &ViewMoreButton::_crossFade)),
                            act::call(engine::weakCall(this, &ViewMoreButton::transitionComplete))));
    // Comes last, so that a handler calling `reset` at once finds the fade already started and can
    // stop it.
    MenuItem::activate();
}

void ViewMoreButton::selected() {
    if (!m_bActivated) m_zoom.press(*this);
}

void ViewMoreButton::unselected() {
    if (!m_bActivated) m_zoom.release(*this);
}

void ViewMoreButton::_crossFade(float progress) {
    // The cast drops the fraction: at progress 0.25 the label gets 191 and the spinner 63.
    m_pLabel->setOpacity(static_cast<uint8_t>((1 - progress) * kOpaque));
    m_pSpinner->setOpacity(static_cast<uint8_t>(progress * kOpaque));
}

void ViewMoreButton::transitionComplete() {
    m_pLabel->setVisible(false);
    m_pLabel->setOpacity(kOpaque);
    m_pSpinner->setOpacity(kOpaque);
}

}
