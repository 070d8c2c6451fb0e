/*
 * Paints a tab from two states: the toggle, set from outside, and the press, kept by `MenuItem`. A
 * change of either ends in `_showState`, which works out ground, title colour and opacity afresh
 * from both.
 */
#include "widgets/tabs/QVTab.h"

#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace {

constexpr Color kPressedGround{67, 88, 130};
constexpr Color kRestingGround{39, 46, 72};
constexpr Color kRestingTitle = Color::grey(128);
constexpr uint8_t kPressedTitleOpacity = 127;

}

bool QVTab::init(std::string_view title, Size size) {
    setContentSize(size);
    m_pGround = addPinned(this, makeBox(size, kRestingGround));
    Label* label = makeLabel(title, dp(20));
    Ellipsizer::ellipsize(title, label, size.width - dp(12));
    m_pLabel = addPinned(this, label);
    _showState();
    return true;
}

void QVTab::setToggle(bool toggled) {
    m_bToggled = toggled;
    _showState();
}

void QVTab::selected() {
    // The base call goes first, because `_showState` reads `isSelected()`.
    MenuItem::selected();
    _showState();
}

void QVTab::unselected() {
    MenuItem::unselected();
    _showState();
}

void QVTab::_showState() {
    // The toggle outranks the press: a toggled tab under a finger stays white at full opacity on
    // `kToggledGround`.
    const bool pressed = isSelected() && !m_bToggled;
    m_pGround->setColor(m_bToggled ? kToggledGround : pressed ? kPressedGround : kRestingGround);
    m_pLabel->setColor(m_bToggled || pressed ? colors::kWhite : kRestingTitle);
    m_pLabel->setOpacity(pressed ? kPressedTitleOpacity : 255);
}
