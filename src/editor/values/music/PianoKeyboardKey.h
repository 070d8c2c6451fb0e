/*
 * Declares a button that knows its note number and carries two labels for it. PianoKeyboard
 * creates the keys, reads the number back when one is tapped, and switches the label state
 * together with the button state.
 */
#pragma once

#include <string>

#include "engine/render/Label.h"
#include "widgets/buttons/ButtonWithTouchdownState.h"

namespace editor {

/// One key of the piano. C keys always show their name and number; the others only while chosen.
class PianoKeyboardKey : public ButtonWithTouchdownState {
public:
    static PianoKeyboardKey* create(std::string_view unselected, std::string_view activated, std::string_view touched,
                                    Handler handler, int note) {
        return engine::create<PianoKeyboardKey>(unselected, activated, touched, std::move(handler), note);
    }
    using ButtonWithTouchdownState::init;
    bool init(std::string_view unselected, std::string_view activated, std::string_view touched, Handler handler,
              int note);

    int getNoteValue() const { return m_iNote; }
    // Every twelfth note from 0 is a C: 60 % 12 is 0, 61 % 12 is 1.
    bool isNoteC() const { return m_iNote % 12 == 0; }
    static std::string getStringForNumber(int note);
    // Changes only the labels; PianoKeyboard calls setActivatedState alongside it for the button
    // itself.
    void showSelectedState();
    void showUnselectedState();

    engine::Label* getNameLabel() const { return m_pNameLabel; }
    engine::Label* getNumberLabel() const { return m_pNumberLabel; }

private:
    engine::Label* m_pNameLabel = nullptr;
    engine::Label* m_pNumberLabel = nullptr;
    int m_iNote = 60;
};

}
