/*
 * Shows one entry of a list as the button's text and opens that list in a separate menu. init
 * builds the menu hidden; a tap runs _menuToggle, and showDropdown hangs the menu on the enclosing
 * VexlorLayer. A chosen entry comes back through _onMenuItemSelected, which takes over its text
 * and closes the menu. No index is stored: itemSelected finds the entry again by its text. The
 * pressed look is a mix from 0 to 1 that a tween moves through updateTweenAction.
 */
#include "widgets/buttons/ButtonDropdown.h"

#include "engine/actions/Actions.h"
#include "widgets/menus/VexlorDropdownMenuWithMask.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

constexpr float kFadeDuration = 0.15f;
constexpr std::string_view kPressing = "selected";
constexpr std::string_view kReleasing = "unselected";

// Alpha is not mixed. A channel going from 17 to 34 at 0.5 gives 25.5, which the cast cuts to 25.
Color interpolateColor(Color from, Color to, float amount) {
    const auto mix = [=](uint8_t Color::*channel) {
        return static_cast<uint8_t>(std::lerp(from.*channel, to.*channel, amount));
    };
    return {mix(&Color::r), mix(&Color::g), mix(&Color::b)};
}

// `entry` must not be null, and a label that is no IconLabel throws std::bad_cast.
const std::string& textOf(const MenuItem* entry) {
    return dynamic_cast<const IconLabel&>(*dynamic_cast<const VexlorMenuItem&>(*entry).getLabel()).getText();
}

}

bool ButtonDropdown::init(float fontSize) {
    m_pMenu = VexlorDropdownMenuWithMask::create();
    m_pMenu->setVisible(false);
    m_pMenu->setHandler(weakCall(this, &ButtonDropdown::_menuDismiss));

    if (!init(SystemButtonType::RowLink, "controls/arrow-down-icon.png", {}, fonts::kBold, fontSize, m_textColor, false,
              false))
        return false;
    setTarget(this, &ButtonDropdown::_menuToggle);
    _showPressed(0);
    return true;
}

void ButtonDropdown::addItem(std::string_view text, int tag) {
    auto* label = IconLabel::create("ide/label-blank.png", text, dp(20),
                                    {.color = colors::kMenuText, .gravity = GravityType::Plain});
    auto* entry = VexlorMenuItem::create(label, weakCall(this, &ButtonDropdown::_onMenuItemSelected));
    entry->setTag(tag);
    m_pMenu->addItem(entry);
}

void ButtonDropdown::selectItem(int index) {
    if (const MenuItem* entry = m_pMenu->getItem(index)) setText(textOf(entry));
}

int ButtonDropdown::itemSelected() const {
    for (int index = 0; index < m_pMenu->numItems(); ++index) {
        if (textOf(m_pMenu->getItem(index)) == getText()) return index;
    }
    return 0;
}

void ButtonDropdown::showDropdown(bool show) {
    // Taken out first in both cases, so that opening an already open menu does not add it to a
    // parent twice.
    m_pMenu->removeFromParent();
    m_pMenu->setVisible(false);

    auto* screen = findAncestor<appui::VexlorLayer>(this);
    if (!show || !screen) return;
    screen->addChild(m_pMenu, depth::kDropdown);
    // The button's lower right corner, carried over into the menu's space. The menu must already
    // hang in the screen for that.
    m_pMenu->setVisible(true, m_pMenu->convertToNodeSpace(convertToWorldSpace({getContentSize().width, 0})));
}

void ButtonDropdown::selected() {
    MenuItem::selected();  // NOLINT(bugprone-parent-virtual-call): it fades its colours instead of zooming
    _fadeColors(kPressing);
}

void ButtonDropdown::unselected() {
    if (!m_pMenu->isVisible()) externallyUnselected();
}

void ButtonDropdown::externallyUnselected() {
    MenuItem::unselected();  // NOLINT(bugprone-parent-virtual-call): as in selected()
    _fadeColors(kReleasing);
}

// The tween runs from 0 to 1 both ways, so a release at 0.25 is still 0.75 pressed.
void ButtonDropdown::updateTweenAction(float value, std::string_view key) {
    _showPressed(key == kPressing ? value : 1 - value);
}

void ButtonDropdown::onExit() {
    // The menu is a child of the screen, not of the button, and would stay behind.
    closeMenu();
    stopAllActions();
    MenuItem::unselected();  // NOLINT(bugprone-parent-virtual-call): as in selected()
    _showPressed(0);
    SystemButton::onExit();
}

void ButtonDropdown::_onMenuItemSelected(MenuItem* entry) {
    setText(textOf(entry));
    _menuDismiss();
}

void ButtonDropdown::_menuToggle() {
    showDropdown(!m_pMenu->isVisible());
    if (!m_pMenu->isVisible()) return;

    // It looks pressed for as long as the list is open.
    MenuItem::selected();  // NOLINT(bugprone-parent-virtual-call): as in selected()
    // A fade still running would paint over the full pressed look.
    stopAllActions();
    _showPressed(1);
}

void ButtonDropdown::_menuDismiss() {
    closeMenu();
    externallyUnselected();
}

void ButtonDropdown::_fadeColors(std::string_view key) {
    stopAllActions();
    runAction(act::tween(kFadeDuration, std::string(key), 0, 1));
}

void ButtonDropdown::_showPressed(float amount) {
    _setContentColor(interpolateColor(m_textColor, m_textPressedColor, amount));
    setColor(interpolateColor(m_buttonColor, m_buttonPressedColor, amount));
}
