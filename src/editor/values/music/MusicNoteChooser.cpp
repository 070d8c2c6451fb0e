/*
 * Builds a dialog around a PianoKeyboard in a scroll view, and plays and remembers the note and
 * instrument picked there. _buildContent reads the stored instrument, lays out the controls and
 * sets the first offset; after that the keyboard and the instrument list report back through
 * listener calls that update m_iNote, m_iInstrument and their labels. The arrows move the scroll
 * offset, which is zero at the lowest notes and negative further right. Socket and preferences
 * stay untouched until dismiss writes them.
 */
#include "editor/values/music/MusicNoteChooser.h"

#include <algorithm>

#include "data/storage/Prefs.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/inline/InputDropDown.h"
#include "editor/values/music/MusicNoteChooserInstrumentDropdown.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ScrollView.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "util/text/Numbers.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogMask.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kWidth = 956;
constexpr float kEdge = 20;
constexpr float kFontSize = 20;
constexpr float kLabelGap = 8;
constexpr float kSelectorShare = 0.35f;
constexpr float kSelectorPadding = 15;
constexpr float kSelectorExtraHeight = 8;
constexpr float kWindowLeft = 35;
constexpr float kArrowGap = 15;

constexpr int kMenuPriority = -141;
constexpr int kScrollPriority = -143;
constexpr int kLeftArrowTag = 0;
constexpr int kRightArrowTag = 1;
constexpr int kPageLeftTag = 2;
constexpr int kPageRightTag = 3;
constexpr int kMaxPages = 9;
constexpr float kPageSeconds = 0.15f;

struct NoteSpelling {
    std::string_view format;
    std::string_view letter;
};

constexpr std::string_view kNatural = "TEXT_NATURAL_NOTE_NAME_FORMAT";
constexpr std::string_view kSharp = "TEXT_SHARP_NOTE_NAME_FORMAT";
// Indexed by note % 12, so the order must start at C and rise by semitones: 61 % 12 is 1, the
// sharp spelling of C.
constexpr NoteSpelling kSpellings[12] = {
    {kNatural, "TEXT_MUSIC_NOTE_C"}, {kSharp, "TEXT_MUSIC_NOTE_C"},   {kNatural, "TEXT_MUSIC_NOTE_D"},
    {kSharp, "TEXT_MUSIC_NOTE_D"},   {kNatural, "TEXT_MUSIC_NOTE_E"}, {kNatural, "TEXT_MUSIC_NOTE_F"},
    {kSharp, "TEXT_MUSIC_NOTE_F"},   {kNatural, "TEXT_MUSIC_NOTE_G"}, {kSharp, "TEXT_MUSIC_NOTE_G"},
    {kNatural, "TEXT_MUSIC_NOTE_A"}, {kSharp, "TEXT_MUSIC_NOTE_A"},   {kNatural, "TEXT_MUSIC_NOTE_B"},
};

std::optional<std::string> firstInstrument() {
    const std::optional<DropDownItems> items = InputDropDown::getType("instruments");
    if (!items || items->empty()) return std::nullopt;
    return items->front().value;
}

}

// The remainder picks the row of kSpellings and the division gives the octave: 60 gives row 0 and
// 60 / 12 - 1 = 4, while notes 0 to 11 fall in octave -1. A negative note returns early with an
// empty name, as its remainder could not serve as an index.
std::string MusicNoteChooser::getNoteName(int note) {
    if (note < 0) return {};
    const NoteSpelling& spelling = kSpellings[note % 12];
    return tr(spelling.format, tr(spelling.letter), std::to_string(note / 12 - 1));
}

std::string MusicNoteChooser::getLabelForNote(int note) {
    return tr("TEXT_MUSIC_NOTE_LABEL_FORMAT", getNoteName(note), std::to_string(note));
}

// The space stays at the front of the name, so number and name joined again give the text that
// dismiss stores. Without a space the whole text is parsed as the number and the name is empty.
std::pair<int, std::string> MusicNoteChooser::splitInstrument(std::string_view text) {
    const size_t space = text.find(' ');
    const std::string_view number = text.substr(0, space);
    return {runtime::Utils::parseInt(number),
            space == std::string_view::npos ? std::string() : std::string(text.substr(space))};
}

// Covers the ways out that do not pass through dismiss or dismissWithoutSave, so that no note
// sounds on after the chooser is gone.
MusicNoteChooser::~MusicNoteChooser() {
    VexlorSoundEngine::stopAllSounds();
}

bool MusicNoteChooser::init(int note, RenderLabelInput* socket, bool) {
    m_pInput = socket;
    const Size frame{dp(kWidth), dp(3 * dp(kEdge) + 200)};
    if (!Dialog::init(frame, {.title = tr("TEXT_PIANO_KEYBOARD_DIALOG_TITLE"), .padding = 10, .clip = true}))
        return false;
    setBackgroundDismiss(true);
    setIgnoreClicksOnDialog(true);
    if (m_pCloseButton) m_pCloseButton->setCallback(weakCall(this, &MusicNoteChooser::dismissWithoutSave));

    m_pMenu = addMenu(this, {}, kMenuPriority, 1);
    showCentered();
    m_iNote = note;
    _buildContent();
    return true;
}

void MusicNoteChooser::_buildContent() {
    const float width = getBodySize().width;
    m_pNoteLabel = makeLabel(getLabelForNote(m_iNote), dp(kFontSize));
    addAt(this, m_pNoteLabel, Anchor::Right, {width - dp(kEdge), dp(kEdge) + heightOf(m_pNoteLabel) / 2});
    m_pIdentifierLabel =
        makeLabel(tr("TEXT_PIANO_KEYBOARD_DIALOG_NOTE_IDENTIFIER"), dp(kFontSize), {.color = colors::kPaleBlueText});
    addAt(this, m_pIdentifierLabel, Anchor::Right,
          {pointOf(m_pNoteLabel, Anchor::Left).x - dp(kLabelGap), m_pNoteLabel->getPositionY()});

    // A remembered instrument that cannot be read gives way to the first of the list.
    std::string instrument = data::Prefs::prefs()->getValue(kInstrumentPreference);
    if (instrument.find(' ') == std::string::npos) instrument = firstInstrument().value_or("");
    auto [number, name] = splitInstrument(instrument);
    // If the list gives no text with a space either, the number falls back to the member's present
    // value, 1 in a new chooser, and the name is empty.
    if (instrument.find(' ') == std::string::npos) number = m_iInstrument;
    m_iInstrument = number;
    m_pInstrumentLabel = makeLabel(name, dp(kFontSize));

    const Size selector{width * kSelectorShare, dp(kSelectorExtraHeight) + heightOf(m_pInstrumentLabel)};
    NineSlice* field = makeFrame("controls/input.png", selector);
    shrinkToFit(m_pInstrumentLabel, {selector.width - 3 * dp(kSelectorPadding) - dp(kFontSize), 0});
    addAt(field, m_pInstrumentLabel, Anchor::Left, {dp(kSelectorPadding), selector.height / 2});
    Sprite* arrow = makeSprite("ide/piano-arrow-downward.png");
    addAt(field, arrow, Anchor::Right, {selector.width - dp(kSelectorPadding), selector.height / 2});
    auto* choose = MenuItemSprite::create(field, nullptr, nullptr,
                                          weakCall(this, &MusicNoteChooser::onInstrumentSelectorSelected));
    place(choose, Anchor::Center, {dp(kEdge) + selector.width / 2, m_pNoteLabel->getPositionY()});
    m_pMenu->addChild(choose);

    m_pKeyboard = PianoKeyboard::create(m_iNote);
    m_pKeyboard->setListener(this);

    m_pLeftArrow = ImageButton::create("ide/piano-arrow-left-default.png", "ide/piano-arrow-left-touchdown.png",
                                       "ide/piano-arrow-left-disabled.png");
    m_pLeftArrow->setTag(kLeftArrowTag);
    m_pLeftArrow->setTarget(this, &MusicNoteChooser::arrowSelected);
    const float arrowY = 2 * dp(kEdge) + selector.height + heightOf(m_pLeftArrow) / 2;
    place(m_pLeftArrow, Anchor::Center, {dp(kEdge) + widthOf(m_pLeftArrow) / 2, arrowY});
    m_pMenu->addChild(m_pLeftArrow);

    const Size keys = m_pKeyboard->getContentSize();
    m_pScrollView = ScrollView::create({m_pKeyboard->getViewWidth(), keys.height});
    m_pScrollView->setTouchMode(TouchMode::OneByOne);
    m_pScrollView->setTouchPriority(kScrollPriority);
    m_pScrollView->setPageSize({m_pKeyboard->getPageWidth(), keys.height});
    m_pScrollView->setDirection(ScrollDirection::Horizontal);
    m_pScrollView->setBounceable(false);
    m_pScrollView->setWheelEnabled(false);
    m_pScrollView->setContainer(m_pKeyboard);
    m_pScrollView->setContentSize(keys);
    // With touch off here, this class changes the offset only in initializeScrollPosition, _page
    // and fastForward.
    m_pScrollView->setTouchEnabled(false);
    addAt(this, m_pScrollView, Anchor::BottomLeft,
          {dp(kWindowLeft) + widthOf(m_pLeftArrow), 2 * dp(kEdge) + selector.height});

    m_pRightArrow = ImageButton::create("ide/piano-arrow-right-default.png", "ide/piano-arrow-right-touchdown.png",
                                        "ide/piano-arrow-right-disabled.png");
    m_pRightArrow->setTag(kRightArrowTag);
    m_pRightArrow->setTarget(this, &MusicNoteChooser::arrowSelected);
    place(m_pRightArrow, Anchor::Center,
          {dp(kArrowGap) + dp(kWindowLeft) + widthOf(m_pLeftArrow) + m_pKeyboard->getViewWidth() +
               widthOf(m_pRightArrow) / 2,
           arrowY});
    m_pMenu->addChild(m_pRightArrow);

    // A narrow screen may leave less room than the window and its arrows need: then they shrink together.
    const float needed = pointOf(m_pRightArrow, Anchor::Right).x + dp(kEdge);
    if (needed > width) {
        // With a width of 700, an edge of 20 and 956 needed, scale is 680 / 956, about 0.71.
        // Positions shrink towards the left edge, not towards zero, so the right arrow ends near
        // 20 + 916 * 0.71, about 672, inside the 680 that leaves one edge free.
        const float scale = (width - dp(kEdge)) / needed;
        const Point origin{dp(kEdge), m_pScrollView->getPositionY()};
        for (Node* node :
             {static_cast<Node*>(m_pLeftArrow), static_cast<Node*>(m_pScrollView), static_cast<Node*>(m_pRightArrow)}) {
            node->setScale(node->getScale() * scale);
            node->setPosition(origin + (node->getPosition() - origin) * scale);
        }
    }

    initializeScrollPosition();
    updateArrows();
}

float MusicNoteChooser::_offset() const {
    return m_pScrollView->getContentOffset().x;
}

// Puts the note's octave on the right of the two in view: note 60 is in octave 5, so the keys move
// four pages and the window starts at note 48. Notes below 24 need no move. The pages are
// subtracted from the present offset, so this is meant to run once, on a fresh scroll view.
void MusicNoteChooser::initializeScrollPosition() {
    const int octave = m_iNote / 12;
    const int pages = m_iNote < 12 ? 0 : std::min(octave, 10) - 1;
    const float page = m_pKeyboard->getPageWidth();
    const float x = std::clamp(_offset() - page * static_cast<float>(pages), -kMaxPages * page, 0.f);
    m_pScrollView->setContentOffset({x, m_pScrollView->getContentOffset().y});
}

void MusicNoteChooser::updateArrows() {
    const float x = _offset();
    const float last = m_pScrollView->minContainerOffset().x;
    m_pLeftArrow->setEnabled(x < 0);
    // At the last page there is nothing further to the right to show.
    m_pRightArrow->setEnabled(x >= 0 || x > last);
}

// Ends a running page move at its target instead of where it happens to be. Quick taps on an arrow
// thus add up to whole pages; otherwise the next move would start in mid-page and leave the keys
// out of line.
void MusicNoteChooser::fastForward() {
    stopAllActions();
    if (const std::optional<float> target = std::exchange(m_pageTarget, std::nullopt)) {
        m_pScrollView->setContentOffset({*target, 0});
        updateArrows();
    }
}

void MusicNoteChooser::arrowSelected(MenuItem* arrow) {
    fastForward();
    const float x = _offset();
    if (arrow->getTag() == kRightArrowTag) {
        // Checked after fastForward, so the limit is compared with the place where the last move
        // ends.
        if (x <= m_pScrollView->minContainerOffset().x) return;
        _page(-m_pKeyboard->getPageWidth(), kPageRightTag);
    } else if (x < 0) {
        _page(m_pKeyboard->getPageWidth(), kPageLeftTag);
    }
}

// A positive distance shows lower notes, a negative one higher notes. m_pageTarget is set before
// the action starts and cleared by _pageMoved, so it holds a value just while a move is under way.
void MusicNoteChooser::_page(float distance, int tag) {
    const float from = _offset();
    m_pageTarget = from + distance;
    auto* move = act::quinticInOut(act::tween(kPageSeconds, from, from + distance, [this](float x) {
        m_pScrollView->setContentOffset({x, 0});
    }));
    runAction(act::tagged(tag, act::sequence(move, act::call(this, &MusicNoteChooser::_pageMoved))));
}

void MusicNoteChooser::_pageMoved() {
    m_pageTarget.reset();
    updateArrows();
}

// Adding the offset turns the key's place on the keyboard into its place in the window. With keys
// 50 wide and gaps of 4, note 60 stands at 35 * 54 = 1890; an offset of -1512, four pages, brings
// it to 378 of 806. Only the top left corner counts, so a key cut off by the left edge is refused.
bool MusicNoteChooser::isPianoKeyInView(MenuItem* key) {
    const Point corner = key->getPosition() + Point(_offset(), 0);
    const Size view = m_pScrollView->getViewSize();
    return corner.x >= 0 && corner.x <= view.width && corner.y >= 0 && corner.y <= view.height;
}

void MusicNoteChooser::onPianoKeySelected(int note) {
    m_iNote = note;
    m_pNoteLabel->setString(getLabelForNote(note));
    // The note label is anchored at its right, so its left edge moves with the length of the text
    // and the caption has to follow.
    m_pIdentifierLabel->setPosition(
        {pointOf(m_pNoteLabel, Anchor::Left).x - dp(kLabelGap), m_pNoteLabel->getPositionY()});
    VexlorSoundEngine::playNoteFor(m_iInstrument, note, kNoteSeconds);
}

// Opens nothing if there are no instruments. The menu and the keys are switched off while the list
// is up; onSelectorDismissed turns them on again.
void MusicNoteChooser::onInstrumentSelectorSelected() {
    const std::optional<DropDownItems> items = InputDropDown::getType("instruments");
    if (!items || items->empty()) return;
    auto* list = MusicNoteChooserInstrumentDropdown::create(tr("TEXT_SELECT_TITLE"), *items);
    if (!list) return;
    list->setListener(this);
    m_pInstrumentList = list;
    presentEditorDialog(list);
    m_pMenu->setEnabled(false);
    m_pKeyboard->setKeyboardTouchEnabled(false);
}

void MusicNoteChooser::onInstrumentSelected(int instrument, const std::string& name) {
    // Must come before m_iInstrument changes, because the note was started under the old
    // instrument number.
    VexlorSoundEngine::stopNote(m_iInstrument, m_iNote, 0);
    m_iInstrument = instrument;
    m_pInstrumentLabel->setString(name);
}

void MusicNoteChooser::onSelectorDismissed() {
    m_pInstrumentList = nullptr;
    m_pMenu->setEnabled(true);
    m_pKeyboard->setKeyboardTouchEnabled(true);
}

bool MusicNoteChooser::isTouchWithinDialog() const {
    return m_pMask && m_pFrame->getWorldBoundingBox().contains(m_pMask->getLastTap());
}

// A last tap within the frame is ignored. Otherwise the instrument is stored as number plus label
// text, "25" + " Acoustic Guitar (nylon)", which works because the label keeps the leading space.
// self keeps the chooser alive to the end of the call, since closing may drop the last other
// reference.
void MusicNoteChooser::dismiss(Node* sender) {
    const Ref self = this;
    if (isTouchWithinDialog()) return;
    VexlorSoundEngine::stopAllSounds();
    data::Prefs::prefs()->setValue(kInstrumentPreference,
                                   std::to_string(m_iInstrument) + m_pInstrumentLabel->getString());
    if (m_pInput) commitValue(m_pInput, runtime::BlockValue(std::to_string(m_iNote)));
    Dialog::dismiss(sender);
}

// Skips the test on the last tap as well as the saving, so it closes wherever the tap was.
void MusicNoteChooser::dismissWithoutSave(Node* sender) {
    const Ref self = this;
    VexlorSoundEngine::stopAllSounds();
    Dialog::dismiss(sender);
}

void MusicNoteChooser::onExit() {
    // The list of instruments goes with the chooser, which is its listener.
    if (const Ref<MusicNoteChooserInstrumentDropdown> list = m_pInstrumentList.lock()) {
        // With the listener cleared first, dismissing the list does not call onSelectorDismissed
        // on a chooser that is leaving the scene.
        list->setListener(nullptr);
        list->dismiss(nullptr);
    }
    Dialog::onExit();
}

}
