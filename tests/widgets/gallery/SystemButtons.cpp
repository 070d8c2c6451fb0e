/*
 * Pictures system buttons, first one of each type by number and then in special states: disabled,
 * held to a fixed width, or with an icon on either side.
 */
#include "tests/widgets/support/Gallery.h"
#include "widgets/buttons/SystemButton.h"

namespace test {

using enum SystemButtonType;

TEST_P(Gallery, SystemButtonTypes) {
    // Counts from zero up to DialogPrimaryHuge, so a type placed after that one would not be
    // pictured.
    for (int value = 0; value <= static_cast<int>(DialogPrimaryHuge); ++value) {
        const auto type = static_cast<SystemButtonType>(value);
        // Light types get dark row text instead of white. The range checks here and below rely on
        // the order of the enumerators.
        const bool light = type == GraySquare || type == RowLink || (type >= WhiteHuge && type <= WhiteLarge);
        const bool hasIcon = (type >= IconLink && type <= RowLink) || type == Level;
        auto* button =
            SystemButton::createWithIcon(type, hasIcon ? "projects/likes-icon.png" : "", "Play", fonts::kBold,
                                         dp(type == NewBadge ? 14 : 20), light ? colors::kRowText : colors::kWhite);
        exhibit(std::to_string(value), button);
    }
    hang();
}

TEST_P(Gallery, SystemButtonStates) {
    for (const SystemButtonType type : {OrangeTinyFading, OrangeSmall, PrimaryFading, DialogPrimaryFading})
        exhibit("disabled", SystemButton::create(type, "Save"))->setEnabled(false);

    // The labels run from empty to far longer than 220 can hold, in several scripts, to try the
    // fixed width.
    for (const char* text : {"", "OK", "保存して終了する", "Сохранить", "Alle Änderungen speichern und schließen"}) {
        auto* button = SystemButton::create(Accent, text);
        button->setFixedWidth(dp(220), true);
        exhibit("fixed width", button);
    }

    exhibit("icon", SystemButton::createWithIcon(Primary, "projects/heart-icon.png", "Like", fonts::kBold, dp(20)));
    auto* link = SystemButton::createWithIcon(IconLink, "projects/views-icon.png", "Look", fonts::kBold, dp(20));
    link->setIconOnLeft();
    exhibit("icon on the left", link);
    hang();
}

}
