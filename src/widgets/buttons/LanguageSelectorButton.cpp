/*
 * Paints a settings row by its state: selected, unselected and setEnabled change a flag first and
 * then call updateColor, which reads it back.
 */
#include "widgets/buttons/LanguageSelectorButton.h"

namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kDisabledOpacity = 38;

}

bool LanguageSelectorButton::init(std::string_view language) {
    if (!init(SystemButtonType::RowLink, "controls/arrow-right-details-page.png", language, fonts::kBold, dp(14),
              colors::kRowText, false, false))
        return false;
    setExternallyUnselected(true);
    setIconColor(colors::kBlack);
    return true;
}

void LanguageSelectorButton::selected() {
    MenuItem::selected();  // NOLINT(bugprone-parent-virtual-call): it changes its colour instead of zooming
    updateColor();
}

void LanguageSelectorButton::unselected() {
    MenuItem::unselected();  // NOLINT(bugprone-parent-virtual-call): as in selected()
    updateColor();
}

void LanguageSelectorButton::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    SystemButton::setEnabled(enabled);
    updateColor();
}

void LanguageSelectorButton::externallyUnselected() {
    // Also clears the pressed flag and gives text and icon the resting row colour.
    _showLinkPressed(false);
    setColor(colors::kWhite);
}

void LanguageSelectorButton::updateColor() {
    // Disabled, the row falls to 38 of 255, about 15%, and keeps the colour last set.
    setOpacityIncludingImages(isEnabled() ? kOpaque : kDisabledOpacity);
    if (isEnabled()) setColor(isSelected() ? colors::kRowPressed : colors::kRow);
}
