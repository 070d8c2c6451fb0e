/*
 * Sizes and places the bar inside its track, and runs one timer that both fades it in and fades it
 * out. Each interaction sets the idle time back to zero and starts the timer if it is not running.
 */
#include "widgets/scroll/ScrollViewScrollbar.h"

#include <algorithm>

#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr std::string_view kFadeTimer = "fade";
constexpr float kFadeSeconds = 0.5f;
constexpr float kLingerSeconds = 1;

}

bool ScrollViewScrollbar::init(float height) {
    setContentSize({dp(8), height});
    m_pBar = addPinned(this, makeFrame("controls/9-slice-scrolling-bar.png", getContentSize()));
    m_pBar->setOpacity(0);
    return true;
}

void ScrollViewScrollbar::setContentHeight(float height) {
    setContentSize({getContentSize().width, height});
}

void ScrollViewScrollbar::setIndicator(float visible, float position, bool interact) {
    const Size track = getContentSize();
    // In a track of 400, a visible part of 0.25 and a position of 0.75 give a bar of 100 that
    // starts 300 down. The lower limit keeps the bar from vanishing beside very long content.
    const float length = std::max(std::clamp(visible, 0.f, 1.f) * track.height, dp(10));
    const float above = std::max(std::min(position * track.height, track.height - length), 0.f);
    m_pBar->setContentSize({track.width, length});
    pin(m_pBar, track, Anchor::Top, {0, above});
    if (interact) onUserInteraction();
}

void ScrollViewScrollbar::onUserInteraction() {
    if (!m_bFades) return;
    m_fIdleSeconds = 0;
    if (!isScheduled(kFadeTimer)) schedule(kFadeTimer, [this](float seconds) { _fade(seconds); });
}

void ScrollViewScrollbar::setFade(bool fade) {
    const bool faded = std::exchange(m_bFades, fade);
    if (!fade) {
        unschedule(kFadeTimer);
        m_fAlpha = 1;
        m_pBar->setOpacity(255);
    } else if (!faded) {
        onUserInteraction();
    }
}

void ScrollViewScrollbar::_fade(float seconds) {
    m_fIdleSeconds += seconds;
    const bool idle = m_fIdleSeconds > kLingerSeconds;
    m_fAlpha = std::clamp(m_fAlpha + (idle ? -seconds : seconds) / kFadeSeconds, 0.f, 1.f);
    m_pBar->setOpacity(static_cast<uint8_t>(m_fAlpha * 255));
    // The timer runs on while the bar lingers, as it has to count the idle time.
    if (idle && m_fAlpha == 0) unschedule(kFadeTimer);
}
