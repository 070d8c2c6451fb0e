/*
 * Lays out buttons, toggles, a dropdown, quiz answers and joysticks in their various states for
 * the gallery. Controls are gathered with exhibit() and finished off by hang(), once for the
 * general controls and once for the joysticks.
 */
#include "tests/widgets/support/Gallery.h"
#include "widgets/buttons/ButtonDropdown.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/LanguageSelectorButton.h"
#include "widgets/buttons/QuizAnswerButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/controls/Joystick.h"
#include "widgets/controls/LabelledToggle.h"

namespace test {

TEST_P(Gallery, Controls) {
    exhibit("image", ImageButton::create("controls/button-back.png"));
    exhibit("new", SpriteButton::create(makeFrame("controls/btn-blue-redesign.png", dpSize(90, 90))))
        ->showFeatureIcon(true, vxlrapp::NewFeatureIconPosition::TopRightCorner);

    // Both states stand side by side, so a change that affects just one of them shows up.
    for (const bool on : {false, true}) {
        exhibit("check box", VexlorCheckbox::createWithTarget({}, "Sounds", dp(20)))->setChecked(on);
        exhibit("radio", VexlorRadioButton::createWithTarget({}, "English", dp(20)))->setSelected(on);
    }
    exhibit("disabled", VexlorRadioButton::createWithTarget({}, "Deutsch", dp(20)))->setEnabled(false);

    for (const bool enabled : {true, false}) {
        auto* language = LanguageSelectorButton::create("Español (Latinoamérica y el Caribe)");
        language->setSize(dpSize(240, 40));
        exhibit("language", language)->setEnabled(enabled);
    }
    auto* dropdown = ButtonDropdown::create(dp(18));
    // The item is added first so that selectItem(0) has something to select.
    dropdown->addItem("Published", 1);
    dropdown->selectItem(0);
    dropdown->setSize(dpSize(200, 44));
    exhibit("dropdown", dropdown);

    for (const bool chosen : {false, true}) {
        // The label is measured before the button is made, because the answer takes its size from
        // its text.
        auto* text = place(makeLabel("Three times", dp(20)), Anchor::Top, {});
        auto* answer = exhibit("answer", QuizAnswerButton::createWithTarget({}, sizeOf(text), text));
        if (chosen) answer->toggleWithAnimate();
    }
    // Gives the chosen answer's toggle animation time to run before the controls are hung.
    seconds(0.2);
    hang();

    for (const char* dish : {"", "controls/joystick-bg-flight.png", "controls/joystick-bg-arrow.png"})
        exhibit("joystick", Joystick::create(dish));
    hang("joysticks");
}

}
