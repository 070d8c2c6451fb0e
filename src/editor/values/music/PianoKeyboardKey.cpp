/*
 * Adds two labels, the name above the number, to a button with three images, and switches their
 * look as the selection moves. The name comes from MusicNoteChooser::getNoteName, so the keys and
 * the dialog's own label spell a note alike.
 */
#include "editor/values/music/PianoKeyboardKey.h"

#include "editor/values/music/MusicNoteChooser.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kNameSize = 20;
constexpr float kNumberSize = 14;
constexpr float kNumberY = 8;
constexpr float kNameY = 24;

constexpr Color kCLabelColor = Color::grey(85);

}

bool PianoKeyboardKey::init(std::string_view unselected, std::string_view activated, std::string_view touched,
                            Handler handler, int note) {
    if (!initWithUnselectedImage(unselected, activated, touched, std::move(handler))) return false;
    // Must be set before showUnselectedState runs below, because isNoteC reads it to decide
    // whether the labels show.
    m_iNote = note;
    m_pNameLabel = makeLabel(getStringForNumber(note), dp(kNameSize), {.font = fonts::kBlock});
    m_pNumberLabel = makeLabel(std::to_string(note), dp(kNumberSize), {.font = fonts::kBlock});
    const float middle = getContentSize().width / 2;
    addAt(this, m_pNumberLabel, Anchor::Bottom, {middle, dp(kNumberY)}, depth::kControls);
    addAt(this, m_pNameLabel, Anchor::Bottom, {middle, dp(kNameY)}, depth::kControls);
    showUnselectedState();
    return true;
}

std::string PianoKeyboardKey::getStringForNumber(int note) {
    return MusicNoteChooser::getNoteName(note);
}

void PianoKeyboardKey::showSelectedState() {
    for (Label* label : {m_pNameLabel, m_pNumberLabel}) {
        label->setColor(colors::kWhite);
        label->setVisible(true);
    }
}

// Notes 0, 12, 24 and so on keep grey labels as landmarks. The others are hidden, which also
// undoes what showSelectedState made visible.
void PianoKeyboardKey::showUnselectedState() {
    for (Label* label : {m_pNameLabel, m_pNumberLabel}) {
        label->setColor(isNoteC() ? kCLabelColor : colors::kWhite);
        label->setVisible(isNoteC());
    }
}

}
