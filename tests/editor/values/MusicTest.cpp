/*
 * Opens the piano dialog that picks a note and follows the choice from key to socket: a tap
 * outside writes the note, the close button drops it, and the instrument is kept as a preference.
 * Other tests create the dialog directly to check where the keyboard is scrolled to, how the
 * arrows move it page by page, and how keys show their names and the selection. In French a note
 * socket opens the numeric keypad instead.
 */
#include "data/storage/Prefs.h"
#include "editor/values/music/MusicNoteChooser.h"
#include "editor/values/music/MusicNoteChooserInstrumentDropdown.h"
#include "editor/values/music/PianoKeyboard.h"
#include "editor/values/music/PianoKeyboardKey.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "engine/ui/ScrollView.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::MusicNoteChooser;
using editor::PianoKeyboard;
using editor::RenderBlock;

namespace test {

namespace {

class MusicTest : public ValueEditorTest {
protected:
    MusicNoteChooser* chooser() const { return openDialog<MusicNoteChooser>(); }
    // Aims 20 dp below the key's centre, on the part of a white key that its black neighbours
    // leave free. The key has to exist and be in view.
    Point keyAt(int note) const {
        Node* key = chooser()->getKeyboard()->getKey(note);
        return key->getWorldBoundingBox().center() - Point(0, dp(20));
    }
    // The scroll offset counted in keyboard pages; it is negative to the right, so -4 means four
    // octaves are scrolled past.
    float pages() const {
        return chooser()->getScrollView()->getContentOffset().x / chooser()->getKeyboard()->getPageWidth();
    }
    static std::string preference() { return data::Prefs::prefs()->getValue(MusicNoteChooser::kInstrumentPreference); }
};

TEST_F(MusicTest, AGuitarNoteIsWrittenByATapOutsideAndTheGuitarIsRemembered) {
    RenderBlock* play = showScript("soundPlayNote 60 0.5");
    tapSocket(play, 0);
    ASSERT_NE(chooser(), nullptr);
    settle();
    EXPECT_FLOAT_EQ(pages(), -4);
    EXPECT_TRUE(chooser()->getArrow(0)->isEnabled());
    EXPECT_TRUE(chooser()->getArrow(1)->isEnabled());

    tap(chooser()->getInstrumentLabel()->getWorldBoundingBox().center());
    settle();
    tap("25 Acoustic Guitar (nylon)");
    settle();
    EXPECT_EQ(chooser()->getInstrument(), 25);
    tap(keyAt(64));
    EXPECT_EQ(chooser()->getNote(), 64);
    tap(Point(dp(5), dp(5)));
    settle();
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(stored(play, 0), "64");
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(preference(), "25 Acoustic Guitar (nylon)");

    tapSocket(play, 0);
    settle();
    EXPECT_EQ(chooser()->getInstrument(), 25);
    tap(keyAt(62));
    // The close button discards the new note: 62 was chosen, yet 64 stays stored with no further
    // undo step.
    tap("dialog-close.png");
    settle();
    EXPECT_EQ(stored(play, 0), "64");
    EXPECT_EQ(host.undos, 1);
}

TEST_F(MusicTest, TheWindowStartsAnOctaveBelowTheNote) {
    // A page is one octave of 12 notes. Note 60 lies in octave 60 / 12 = 5, one less is 4, so the
    // offset is -4 pages; 127 gives 10 - 1 = 9. Note 5 has no octave below it and stays at 0.
    for (const auto& [note, expected] : {std::pair{5, 0.f}, std::pair{60, -4.f}, std::pair{127, -9.f}}) {
        auto* dialog = MusicNoteChooser::create(note, nullptr);
        hubNode->addChild(dialog, 200);
        // The top octave is not a whole page: the window stops at the last key.
        const float pages =
            std::max(expected, dialog->getScrollView()->minContainerOffset().x / dialog->getKeyboard()->getPageWidth());
        EXPECT_FLOAT_EQ(dialog->getScrollView()->getContentOffset().x / dialog->getKeyboard()->getPageWidth(), pages)
            << note;
        EXPECT_TRUE(dialog->isPianoKeyInView(dialog->getKeyboard()->getKey(note))) << note;
        EXPECT_EQ(dialog->getArrow(0)->isEnabled(), note >= 12) << note;
        dialog->dismissWithoutSave();
        settle();
    }
}

TEST_F(MusicTest, AnArrowPressedDuringAMoveFinishesItFirst) {
    auto* dialog = MusicNoteChooser::create(60, nullptr);
    hubNode->addChild(dialog, 200);
    const float page = dialog->getKeyboard()->getPageWidth();
    dialog->arrowSelected(dialog->getArrow(0));
    frames(2);
    // Two frames later the first move is still under way. The second press must count from where
    // that move would end, not from halfway: -4 pages plus two steps to the left make exactly -2.
    dialog->arrowSelected(dialog->getArrow(0));
    seconds(0.5);
    EXPECT_FLOAT_EQ(dialog->getScrollView()->getContentOffset().x, -2 * page);
}

TEST_F(MusicTest, AtTheLastKeysTheRightArrowGoesNoFurther) {
    auto* dialog = MusicNoteChooser::create(127, nullptr);
    hubNode->addChild(dialog, 200);
    settle();
    const float end = dialog->getScrollView()->getContentOffset().x;
    EXPECT_FALSE(dialog->getArrow(1)->isEnabled());
    // Called directly, past the disabled button, to show that the handler itself keeps to the last
    // key.
    dialog->arrowSelected(dialog->getArrow(1));
    seconds(0.5);
    EXPECT_FLOAT_EQ(dialog->getScrollView()->getContentOffset().x, end);
    EXPECT_TRUE(dialog->isPianoKeyInView(dialog->getKeyboard()->getKey(127)));

    dialog->arrowSelected(dialog->getArrow(0));
    seconds(0.5);
    EXPECT_TRUE(dialog->getArrow(1)->isEnabled());
}

TEST_F(MusicTest, AnUnreadablePreferenceAndANoteWithoutAKeyAreHandled) {
    data::Prefs::prefs()->setValue(MusicNoteChooser::kInstrumentPreference, "7");
    auto* dialog = MusicNoteChooser::create(130, nullptr);
    hubNode->addChild(dialog, 200);
    EXPECT_EQ(dialog->getInstrument(), 1);
    EXPECT_EQ(dialog->getInstrumentLabel()->getString(), " Acoustic Grand Piano");
    // Keys exist for notes 0 to 127, so 130 has none; the dialog still opens and keeps the number.
    EXPECT_EQ(dialog->getKeyboard()->getKey(130), nullptr);
    EXPECT_EQ(dialog->getNote(), 130);
}

TEST_F(MusicTest, LeavingClosesTheOpenListOfInstruments) {
    auto* dialog = MusicNoteChooser::create(60, nullptr);
    hubNode->addChild(dialog, 200);
    settle();
    dialog->onInstrumentSelectorSelected();
    settle();
    ASSERT_NE(openDialog<editor::MusicNoteChooserInstrumentDropdown>(), nullptr);
    // The chooser is taken out without being dismissed, and its list must go with it.
    dialog->removeFromParent();
    settle();
    EXPECT_EQ(openDialog<editor::MusicNoteChooserInstrumentDropdown>(), nullptr);
}

TEST_F(MusicTest, NotesAreNamedAndTheCKeysShowTheirNames) {
    // The octave is the note divided by 12, less one: 60 / 12 - 1 = 4 gives C4, and 127 is ten
    // octaves and 7 semitones, so G9. A note below 0 has an empty name.
    EXPECT_EQ(MusicNoteChooser::getNoteName(60), "C4");
    EXPECT_EQ(MusicNoteChooser::getNoteName(61), "C♯4");
    EXPECT_EQ(MusicNoteChooser::getNoteName(0), "C-1");
    EXPECT_EQ(MusicNoteChooser::getNoteName(127), "G9");
    EXPECT_EQ(MusicNoteChooser::getNoteName(-1), "");

    auto* keyboard = PianoKeyboard::create(64);
    int white = 0;
    // Ten full octaves hold 70 white keys, and the eight notes from 120 to 127, C to G, add five
    // more: 75.
    for (int note = 0; note < PianoKeyboard::kNotes; ++note) white += PianoKeyboard::isBlackKey(note) ? 0 : 1;
    EXPECT_EQ(white, 75);
    EXPECT_TRUE(keyboard->getKey(60)->getNameLabel()->isVisible());
    EXPECT_FALSE(keyboard->getKey(62)->getNameLabel()->isVisible());
    EXPECT_TRUE(keyboard->getKey(64)->getNameLabel()->isVisible());
    EXPECT_TRUE(keyboard->getKey(64)->isActivated());
}

TEST_F(MusicTest, ASecondKeyTakesTheChoiceAndAKeyboardWithoutTouchesTakesNone) {
    auto* dialog = MusicNoteChooser::create(62, nullptr);
    hubNode->addChild(dialog, 200);
    settle();
    PianoKeyboard* keyboard = dialog->getKeyboard();
    // Note 62 is a D, whose name shows only while it is selected, so the name has to vanish when
    // 64 takes over.
    ASSERT_TRUE(keyboard->getKey(62)->getNameLabel()->isVisible());

    tap(keyAt(64));
    EXPECT_EQ(dialog->getNote(), 64);
    EXPECT_FALSE(keyboard->getKey(62)->getNameLabel()->isVisible());
    EXPECT_FALSE(keyboard->getKey(62)->isActivated());
    EXPECT_TRUE(keyboard->getKey(64)->getNameLabel()->isVisible());
    // A second tap on the selected key keeps it selected; it does not toggle.
    tap(keyAt(64));
    EXPECT_EQ(keyboard->getSelectedNote(), 64);
    EXPECT_TRUE(keyboard->getKey(64)->isActivated());

    keyboard->setKeyboardTouchEnabled(false);
    tap(keyAt(65));
    EXPECT_EQ(dialog->getNote(), 64);
    EXPECT_FALSE(keyboard->getKey(65)->isActivated());
}

TEST_F(MusicTest, OtherLanguagesTypeTheNoteOnTheKeypad) {
    VexlorI18N::setLanguage("fr");
    RenderBlock* play = showScript("soundPlayNote 60 0.5");
    tapSocket(play, 0);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_NE(openDialog<editor::NumericKeyboard>(), nullptr);
}

}

}
