/*
 * Answers a press or release with a short colour tween between two stored colours and leaves the
 * scale alone. Both events feed one blend routine, which runs as a single tagged action and
 * recolours the label at each step.
 */
#include "widgets/menus/FixedSizeMenuItemLabel.h"

#include <cmath>

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

constexpr int kBlendTag = 1001;
constexpr float kBlendSeconds = 0.1f;

}

bool FixedSizeMenuItemLabel::init(Node* label, ColorF normal, ColorF selected) {
    m_normalColor = normal;
    m_selectedColor = selected;
    return initWithLabel(label);
}

void FixedSizeMenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();  // NOLINT(bugprone-parent-virtual-call): it fades its colour instead of zooming
    _blend(0, 1);
}

void FixedSizeMenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();  // NOLINT(bugprone-parent-virtual-call): as in selected()
    _blend(1, 0);
}

void FixedSizeMenuItemLabel::_blend(float from, float to) {
    // A release can arrive while the press blend is still running; without this, two tweens would
    // set the colour at once.
    stopActionByTag(kBlendTag);
    runAction(act::tagged(kBlendTag, act::tween(kBlendSeconds, from, to, [this](float share) { _showBlend(share); })));
}

void FixedSizeMenuItemLabel::_showBlend(float share) {
    if (!getLabel()) return;
    const auto mixed = [&](float ColorF::*channel) {
        // Channels must lie between 0 and 1 for the product to fit a byte. Normal 0, selected 1
        // and share 0.5 give 127.5, cut to 127.
        return static_cast<uint8_t>(std::lerp(m_normalColor.*channel, m_selectedColor.*channel, share) * 255);
    };
    getLabel()->setColor({mixed(&ColorF::r), mixed(&ColorF::g), mixed(&ColorF::b)});
}
