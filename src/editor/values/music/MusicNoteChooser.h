/*
 * Declares the chooser as listener to both of its parts: the piano asks it whether a key is in
 * view and reports the chosen one, and the instrument list reports a choice and its own closing.
 * These calls change only the chooser's own state, its labels and the sound. The results leave the
 * dialog through dismiss, while dismissWithoutSave drops them.
 */
#pragma once

#include <optional>
#include <string>
#include "editor/blocks/RenderLabelInput.h"

#include "editor/values/music/PianoKeyboard.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class ScrollView;
}

namespace editor {

class MusicNoteChooserInstrumentDropdown;

// Calls from the instrument list to its owner. A choice brings onInstrumentSelected and then
// onSelectorDismissed; closing without a choice brings only the second.
class MusicNoteChooserInstrumentDropdownListener {
public:
    virtual ~MusicNoteChooserInstrumentDropdownListener() = default;
    virtual void onInstrumentSelected(int instrument, const std::string& name) = 0;
    virtual void onSelectorDismissed() = 0;
};

/// A piano two octaves wide, moved an octave at a time by its arrows, and a choice of instrument. Each key plays its
/// note. A tap outside (or Back) writes the note number and keeps the instrument for next time; the close button
/// changes nothing.
class MusicNoteChooser : public Dialog,
                         public PianoKeyboardListener,
                         public MusicNoteChooserInstrumentDropdownListener {
public:
    static MusicNoteChooser* create(int note, RenderLabelInput* socket, bool flag = false) {
        return engine::create<MusicNoteChooser>(note, socket, flag);
    }
    ~MusicNoteChooser() override;
    using Dialog::init;
    bool init(int note, RenderLabelInput* socket, bool flag);

    // Static because the piano keys use it too, for their own labels, without a chooser at hand.
    static std::string getNoteName(int note);
    static std::string getLabelForNote(int note);
    /// "25 Acoustic Guitar (nylon)" gives 25 and " Acoustic Guitar (nylon)".
    static std::pair<int, std::string> splitInstrument(std::string_view text);

    void dismiss(Node* sender = nullptr) override;
    void dismissWithoutSave(Node* sender = nullptr);

    void onInstrumentSelectorSelected();
    void arrowSelected(engine::MenuItem* arrow);
    void initializeScrollPosition();
    void updateArrows();
    // Has to run before a new page move starts, as it does in arrowSelected.
    void fastForward();
    bool isTouchWithinDialog() const;

    void onPianoKeySelected(int note) override;
    bool isPianoKeyInView(engine::MenuItem* key) override;
    void onInstrumentSelected(int instrument, const std::string& name) override;
    void onSelectorDismissed() override;

    int getNote() const { return m_iNote; }
    int getInstrument() const { return m_iInstrument; }
    PianoKeyboard* getKeyboard() const { return m_pKeyboard; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    // A tag other than 0 gives the right arrow.
    engine::MenuItem* getArrow(int tag) const { return tag == 0 ? m_pLeftArrow : m_pRightArrow; }
    engine::Label* getNoteLabel() const { return m_pNoteLabel; }
    engine::Label* getInstrumentLabel() const { return m_pInstrumentLabel; }

    // The value under this key is number and name in the form that splitInstrument reads.
    static constexpr std::string_view kInstrumentPreference = "musicNoteChooserInstrument";
    static constexpr float kNoteSeconds = 1.2f;

    void onExit() override;

private:
    void _buildContent();
    void _page(float distance, int tag);
    void _pageMoved();
    float _offset() const;

    engine::Menu* m_pMenu = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    // May be null; dismiss then stores the instrument and writes no note.
    engine::Ref<RenderLabelInput> m_pInput;
    engine::MenuItem* m_pLeftArrow = nullptr;
    engine::MenuItem* m_pRightArrow = nullptr;
    PianoKeyboard* m_pKeyboard = nullptr;
    engine::Label* m_pNoteLabel = nullptr;
    engine::Label* m_pIdentifierLabel = nullptr;
    engine::Label* m_pInstrumentLabel = nullptr;
    // Weak, so a list that has closed is not kept alive; onExit locks it to find out whether one
    // is still there.
    engine::WeakRef<MusicNoteChooserInstrumentDropdown> m_pInstrumentList;
    std::optional<float> m_pageTarget;  // of the page move that runs
    int m_iNote = -1;
    // Stays in use when neither the preference nor the first instrument of the list contains a
    // space.
    int m_iInstrument = 1;
};

}
