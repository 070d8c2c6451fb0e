/*
 * Draws progress with three stretched frames laid over each other: the empty one always, and above
 * it either the partial or the full one. Every change of value or size ends in `_show`, which
 * picks the frame and its width. `setCurrent` reaches it through a short tween, `setCurrentDirect`
 * at once.
 */
#include "widgets/indicators/ProgressBarWithGlow.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr float kGlideDuration = 0.2f;

NineSlice* addBar(Node* parent, std::string_view file) {
    return addAt(parent, makeFrame(file, {}), Anchor::BottomLeft, {});
}

}

bool ProgressBarWithGlow::init(int maximum, bool light) {
    m_iMaximum = std::max(maximum, 0);
    m_pEmpty = addBar(
        this, light ? "controls/9-slice-progress-small-empty.png" : "controls/9-slice-progress-small-empty-dark.png");
    m_pPartial = addBar(this, "controls/9-slice-progress-small-partial.png");
    m_pFull = addBar(this, "controls/9-slice-progress-small-fill.png");
    setCascadeOpacityEnabled(true);
    setContentSize(m_pEmpty->getOriginalSize());
    return true;
}

// Needs all three bars, so `init` makes them before it sets a size.
void ProgressBarWithGlow::setContentSize(Size size) {
    Node::setContentSize(size);
    m_pEmpty->setContentSize(size);
    m_pFull->setContentSize(size);
    _show(static_cast<float>(m_iCurrent));
}

void ProgressBarWithGlow::setCurrent(int value) {
    const int previous = std::exchange(m_iCurrent, std::clamp(value, 0, m_iMaximum));
    stopAllActions();
    runAction(act::tween(kGlideDuration, static_cast<float>(previous), static_cast<float>(m_iCurrent),
                         [this](float shown) { _show(shown); }));
}

void ProgressBarWithGlow::setCurrentDirect(int value) {
    m_iCurrent = std::clamp(value, 0, m_iMaximum);
    // A glide still running would overwrite the new value with its next step.
    stopAllActions();
    _show(static_cast<float>(m_iCurrent));
}

void ProgressBarWithGlow::_show(float value) {
    const auto [width, height] = getContentSize();
    // At a width of 200, 1 of 3 gives 66. A maximum of 0 counts as empty and avoids the division.
    const float filled = m_iMaximum > 0 ? std::trunc(width * value / static_cast<float>(m_iMaximum)) : 0;
    m_pFull->setVisible(filled > 0 && filled > width - dp(2));
    m_pPartial->setVisible(filled > 0 && !m_pFull->isVisible());

    const float shortest = m_pPartial->getOriginalSize().width;
    // The partial frame is never squeezed below its own picture's width, unless the bar is too
    // short for it. It also stops early by as much as the full picture is wider: for pictures 30
    // and 24 wide, a bar of 200 stops at 194.
    const float longest = std::trunc(width - (m_pFull->getOriginalSize().width - shortest));
    m_pPartial->setContentSize({std::min(std::max(filled, shortest), longest), height});
}
