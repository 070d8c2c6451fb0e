/*
 * Keeps a row of buttons in step with one selected index and reports changes to a weakly held
 * listener. Each button's tag is its place in `m_vButtons`, which is how a tap finds its index.
 * Taps and outside calls both go through `setSelectedButton`, so both notify the listener, even
 * when the index is the same as before.
 */
#include "widgets/controls/ButtonFilter.h"

#include "engine/actions/Actions.h"
#include "widgets/buttons/ButtonWithTouchdownState.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr float kFadeDuration = 0.3f;
constexpr float kPauseAfterFade = 0.2f;

}

bool ButtonFilter::init(const Descriptions& descriptions) {
    m_pMenu = addMenu(this);
    for (const auto& [unselected, activated, touched] : descriptions) {
        const int index = static_cast<int>(m_vButtons.size());
        auto* button = ButtonWithTouchdownState::create(unselected, activated, touched,
                                                        weakCall(this, &ButtonFilter::_onMenuItemActivated));
        button->setTag(index);
        // Steps by this button's own width plus a gap, so the row is even only if the pictures are
        // equally wide.
        const float left = static_cast<float>(index) * (widthOf(button) + dp(17));
        m_vButtons.push_back(addAt(m_pMenu, button, Anchor::Left, {left, dp(95)}));
    }
    return true;
}

void ButtonFilter::setSelectedButton(int index) {
    // `std::ssize` is signed, so -1 compares as less than the size and goes on to clear the
    // selection.
    if (index >= std::ssize(m_vButtons)) return;
    // Folds all negative values into `kNone`: -5 becomes -1.
    m_iSelected = std::max(index, kNone);
    for (ButtonWithTouchdownState* button : m_vButtons) button->setUnselectedState();
    if (m_iSelected != kNone) m_vButtons[m_iSelected]->setActivatedState();
    if (const auto listener = m_pListener.lock()) listener->onButtonFilterButtonSelected(getTag(), m_iSelected);
}

MinecraftFilterCategory ButtonFilter::getMinecraftFilterCategory(int index) {
    using enum MinecraftFilterCategory;
    const auto category = static_cast<MinecraftFilterCategory>(index);
    // 3 gives `Mob`, while 4 and -2 both give `None`.
    return category >= Skin && category <= Mob ? category : None;
}

int ButtonFilter::getMinecraftFilterIndex(MinecraftFilterCategory category) {
    return static_cast<int>(getMinecraftFilterCategory(static_cast<int>(category)));
}

void ButtonFilter::_onMenuItemActivated(MenuItem* button) {
    // Tapping button 2 while 2 is selected passes `kNone`; tapping it while 1 is selected passes
    // 2.
    setSelectedButton(button->getTag() == m_iSelected ? kNone : button->getTag());
}

void ButtonFilter::_fade(bool in) {
    const auto finish = [this, in] {
        m_pMenu->setEnabled(in);
        setVisible(in);
    };
    if (in) setVisible(true);
    m_pMenu->setEnabled(false);
    // Also drops the `finish` of an earlier fade. Otherwise a fade-out cut short by a fade-in
    // would still hide the row.
    m_pMenu->stopAllActions();
    // The menu takes taps again 0.5 seconds after a fade-in starts: 0.3 of fading and 0.2 of
    // pause.
    m_pMenu->runAction(
        act::sequence(act::fadeTo(kFadeDuration, in ? 255 : 0), act::delay(kPauseAfterFade), act::call(finish)));
}
