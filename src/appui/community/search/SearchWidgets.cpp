/*
 * Builds the search box, the suggestion rows, the tags and the footer as node trees, and turns
 * taps and typing into listener calls. The three list widgets work alike: init and the update
 * method both end in _build, which filters the texts, makes one tappable item per kept text and
 * lays the items out from the top down. Their tap callbacks hold an index into the kept list, so
 * that list and the items must be rebuilt together. In the search box, the button, the return key
 * and setTextAndSendQuery all send the query through editBoxReturn.
 */
#include "appui/community/search/SearchWidgets.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "util/RowBalancingAlgorithm.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kRowHeight = 75;  // points, of a suggestion
constexpr float kRowInset = 6.5f;
constexpr float kTagGap = 10;
constexpr float kTagRowGap = 20;
constexpr float kTopSearchGap = 20;
constexpr float kTopSearchRowGap = 30;
constexpr Color kSeparator{190, 188, 189, 255};
constexpr Color kHighlight{230, 230, 230, 255};

/// The first non-empty texts, at most `most`.
std::vector<std::string> keptTexts(const std::vector<std::string>& texts, size_t most) {
    std::vector<std::string> kept;
    for (const std::string& text : texts) {
        // Only kept texts count towards the limit: with a limit of 2, {"", "a", "b", "c"} gives a
        // and b. Order and duplicates stay as they came.
        if (kept.size() == most) break;
        if (!text.empty()) kept.push_back(text);
    }
    return kept;
}

/// Rows of item indices, balanced in width.
std::vector<std::pair<size_t, size_t>> balancedRows(const std::vector<float>& widths, float spacing, float maxWidth) {
    // Each pair is a half-open range, from the row's first item up to but not including the next
    // row's first.
    std::vector<std::pair<size_t, size_t>> rows;
    if (widths.empty()) return rows;
    const std::vector<int> breaks = util::RowBalancingAlgorithm::getLineBreakIndices(widths, spacing, maxWidth);
    for (size_t first = 0; first < widths.size();) {
        // The entry at a row's first item is read as the index where the next row begins. For four
        // items and breaks {2, 2, 4, 4}, the entry at 0 gives the row (0, 2) and the entry at 2
        // gives (2, 4).
        size_t next = first < breaks.size() ? static_cast<size_t>(breaks[first]) : widths.size();
        // A break that does not move forward, or that lies past the end, puts all remaining items
        // in one last row. This keeps the loop finite and guarantees that no row is empty, which
        // the footer's width sum relies on.
        if (next <= first || next > widths.size()) next = widths.size();
        rows.emplace_back(first, next);
        first = next;
    }
    return rows;
}

// The label is only a ruler, in the same font and size as the button. The button shows the
// shortened text, while the callers report the full entry from their own kept list.
SystemButton* termButton(SystemButtonType type, const std::string& text, float fontSize, float maxWidth) {
    Label* measure = makeLabel({}, dp(fontSize), {.font = fonts::kPlain});
    const std::string shown = Ellipsizer::ellipsize(text, measure, maxWidth);
    auto* button = SystemButton::create(type, shown, fonts::kPlain, dp(fontSize));
    return button;
}

}

// The search box

bool SearchBox::init() {
    if (!Node::init()) return false;
    const Size window = windowSize();
    m_pMenu = makeMenu({}, -143);
    addChild(m_pMenu.get(), 5);

    m_pEditBox = VexlorEditBox::create({window.width * 0.45f, dp(50)}, makeFrame("controls/input-white.png", {}));
    m_pEditBox->setDismissKeyboardWhenTouchedOutside(false);
    m_pEditBox->setEnablesReturnKeyAutomatically(true);
    m_pEditBox->setRightViewImage("hd/controls/search-field-x", {}, dp(24), dp(24));
    m_pEditBox->setFontColor(colors::kBlack);
    m_pEditBox->setFont(fonts::kPlain, dp(20));
    m_pEditBox->setPlaceholderFont(fonts::kPlain, dp(20));
    // Readable on the white field, and still lighter than what is typed.
    m_pEditBox->setPlaceholderFontColor(colors::kSlate);
    m_pEditBox->setInputMode(InputMode::SingleLine);
    m_pEditBox->setInputFlag(InputFlag::Sensitive);
    m_pEditBox->setReturnType(ReturnType::Done);
    m_pEditBox->setDelegate(this);

    m_pSearchButton = ImageButton::create("controls/search-icon.png",
                                          weakCall(this, [this](MenuItem*) { onSearchButtonSelected(); }));
    m_pMenu->addChild(m_pSearchButton.get());

    // The box wraps the field, a gap and the button. If dp(1) is 1, a field 450 wide and a button
    // of 40 by 40 give a box of 500 by 60, with the button starting at x 460.
    const Size field = m_pEditBox->getContentSize();
    const Size button = m_pSearchButton->getContentSize();
    const Size box{field.width + button.width + dp(10), button.height + dp(20)};
    setContentSize(box);
    addChild(place(m_pEditBox.get(), Anchor::Left, {0, box.height / 2}));
    place(m_pSearchButton.get(), Anchor::Left, {field.width + dp(10), box.height / 2});
    // Brings the button in line with the field's content before the first edit event arrives.
    _searchButtonEnableOrDisable();
    return true;
}

// The button is refreshed here directly, so its state does not depend on an edit event following
// the change.
void SearchBox::setText(std::string_view text) {
    m_pEditBox->setText(text);
    _searchButtonEnableOrDisable();
}

void SearchBox::setTextAndSendQuery(std::string_view text) {
    setText(text);
    // An empty text has already replaced the field's content by now; only the sending is skipped.
    if (getText().empty()) return;
    _dismissKeyboard();
    editBoxReturn(m_pEditBox);
}

void SearchBox::onSearchButtonSelected() {
    // The check holds whatever state the button is in, so a call that gets here with an empty
    // field sends nothing.
    if (getText().empty()) return;
    _dismissKeyboard();
    editBoxReturn(m_pEditBox);
}

void SearchBox::_searchButtonEnableOrDisable() {
    const bool hasText = !getText().empty();
    m_pSearchButton->setEnabled(hasText);
    // 127 of 255 shows the disabled button at about half opacity.
    m_pSearchButton->setOpacity(hasText ? 255 : 127);
}

void SearchBox::editBoxEditingDidBegin(EditBox*) {
    _searchButtonEnableOrDisable();
    if (m_pListener) m_pListener->onSearchBoxEditingDidBegin(getText());
}

void SearchBox::editBoxEditingDidEnd(EditBox*) {
    if (m_pListener) m_pListener->onSearchBoxEditingDidEnd(getText());
}

void SearchBox::editBoxTextChanged(EditBox*, const std::string& /*text*/) {
    _searchButtonEnableOrDisable();
    // The listener gets the text as the field holds it now, not the one passed with the event.
    if (m_pListener) m_pListener->onSearchBoxTextChanged(getText());
}

// Sends whatever the field holds. The checks for empty text sit in onSearchButtonSelected and
// setTextAndSendQuery, which come here after closing the keyboard.
void SearchBox::editBoxReturn(EditBox*) {
    if (m_pListener) m_pListener->onSearchBoxSendQuery(getText());
}

// A suggestion

bool AutosuggestResultCard::init(std::string_view text, Size size) {
    if (!MenuItem::init()) return false;
    setContentSize(size);
    setAnchorPoint(Anchor::Center);
    // The highlight fills the whole row and sits at order -1, behind the label. It stays hidden
    // until the first press.
    m_pHighlight = makeBox(size, kHighlight);
    m_pHighlight->setAnchorPoint({});
    m_pHighlight->setVisible(false);
    addChild(m_pHighlight, -1);
    m_pLabel = makeLabel({}, dp(28), {.font = fonts::kPlain});
    m_pLabel->setAnchorPoint(Anchor::Left);
    m_pLabel->setPosition({dp(kRowInset), size.height / 2});
    addChild(m_pLabel);
    // This comes last because setString needs the label and takes its room from the content size
    // set above.
    setString(text);
    return true;
}

void AutosuggestResultCard::setString(std::string_view text) {
    if (!m_pLabel) return;
    // The inset is taken off on both sides: at dp(1) equal to 1, a row 300 wide leaves 287 for the
    // text.
    Ellipsizer::ellipsize(text, m_pLabel, getContentSize().width - 2 * dp(kRowInset));
}

// Gives the text on the label, which may be the shortened form; the list's listener gets the full
// entry instead.
std::string AutosuggestResultCard::getString() const {
    return m_pLabel ? m_pLabel->getString() : std::string();
}

void AutosuggestResultCard::selected() {
    MenuItem::selected();
    m_bHighlighted = true;
    // Stops a fade still running from the last release. Otherwise it would go on dimming the row
    // and then hide the highlight in the middle of the new press.
    m_pHighlight->stopAllActions();
    m_pHighlight->setOpacity(static_cast<uint8_t>(255 * 0.25f));
    m_pHighlight->setVisible(true);
}

// isHighlighted stays true during the fade, because the flag is cleared only in the call after it.
void AutosuggestResultCard::unselected() {
    MenuItem::unselected();
    // The light fades, and then goes out.
    m_pHighlight->runAction(act::sequence(act::fadeTo(0.7f, 0), act::call(weakCall(this, [this] {
                                              m_bHighlighted = false;
                                              m_pHighlight->setVisible(false);
                                          }))));
}

// The suggestions

bool AutosuggestResults::init(const std::vector<std::string>& texts, float width) {
    if (!Node::init()) return false;
    // The width must be stored before _build, which sizes the rows with it; later updates use it
    // again.
    m_fWidth = width;
    _build(texts);
    return true;
}

void AutosuggestResults::updateSuggestions(const std::vector<std::string>& texts) {
    removeAllChildren();
    // The old menu was among the children just removed, so the plain pointer is cleared before
    // _build sets a new one.
    m_pMenu = nullptr;
    _build(texts);
}

void AutosuggestResults::_build(const std::vector<std::string>& texts) {
    // The kept list is complete before it replaces the old one, so the result of getSuggestions()
    // may be passed back in.
    m_vSuggestions = keptTexts(texts, kMost);
    const float row = dp(kRowHeight);
    const Size size{m_fWidth, row * static_cast<float>(m_vSuggestions.size())};
    setContentSize(size);
    m_pMenu = addMenu(this, {}, priority::kDialog, 1);
    for (size_t i = 0; i < m_vSuggestions.size(); ++i) {
        auto* card = AutosuggestResultCard::create(m_vSuggestions[i], {m_fWidth, row});
        card->setTag(static_cast<int>(i));
        card->setCallback(weakCall(this, [this, i](MenuItem*) {
            // Listener and text are both looked up at the moment of the tap, so a listener may be
            // set after the rows are built. The range check covers a list that has since become
            // shorter.
            if (m_pListener && i < m_vSuggestions.size()) m_pListener->onAutosuggestResultSelected(m_vSuggestions[i]);
        }));
        // y grows upwards, so the first suggestion gets the highest position. Three rows of 75
        // make a height of 225, with centres at 187.5, 112.5 and 37.5.
        card->setPosition({m_fWidth / 2, size.height - row * (static_cast<float>(i) + 0.5f)});
        m_pMenu->addChild(card);
        // Lines go between rows only, so three rows get two lines and the last row has none below
        // it.
        if (i + 1 < m_vSuggestions.size()) {
            Node* line = makeBox({m_fWidth, dp(1)}, kSeparator);
            addChild(place(line, Anchor::Center, {m_fWidth / 2, size.height - row * static_cast<float>(i + 1)}), 2);
        }
    }
}

// The tags

bool SearchTags::init(const std::vector<std::string>& texts) {
    if (!Node::init()) return false;
    _build(texts);
    return true;
}

void SearchTags::updateSearchTags(const std::vector<std::string>& texts) {
    removeAllChildren();
    m_pMenu = nullptr;
    _build(texts);
}

void SearchTags::_build(const std::vector<std::string>& texts) {
    m_vTags = keptTexts(texts, kMost);
    const float screen = windowSize().width;
    std::vector<SystemButton*> buttons;
    std::vector<float> widths;
    for (size_t i = 0; i < m_vTags.size(); ++i) {
        // A tag takes at most 80% of the window's width, which is less than the 90% given to a
        // row, so one long tag still fits.
        SystemButton* button = termButton(SystemButtonType::SearchTag, m_vTags[i], 16, screen * 0.8f);
        button->setTag(static_cast<int>(i));
        button->setCallback(weakCall(this, [this, i](MenuItem*) {
            if (m_pListener && i < m_vTags.size()) m_pListener->onSearchTagSelected(m_vTags[i]);
        }));
        buttons.push_back(button);
        widths.push_back(button->getContentSize().width + dp(kTagGap));
    }
    const auto rows = balancedRows(widths, dp(kTagGap), screen * 0.9f);
    // No rows take no height.
    const float buttonHeight = buttons.empty() ? 0 : buttons.front()->getContentSize().height;
    const float count = static_cast<float>(rows.size());
    // Gaps count only between rows: two rows of 30 with a gap of 20 make 80. Without the check for
    // no rows, the count minus one would give a negative height.
    const float height = rows.empty() ? 0 : count * buttonHeight + (count - 1) * dp(kTagRowGap);
    setContentSize({screen * 0.9f, height});
    m_pMenu = addMenu(this, {}, priority::kMenu, 1);
    float top = height;
    // Rows start at the left edge and go down from the top. In the example of 80, the button
    // centres lie at 65 and 15.
    for (const auto& [first, next] : rows) {
        float x = 0;
        for (size_t i = first; i < next; ++i) {
            m_pMenu->addChild(place(buttons[i], Anchor::Center,
                                    {x + buttons[i]->getContentSize().width / 2, top - buttonHeight / 2}));
            x += buttons[i]->getContentSize().width + dp(kTagGap);
        }
        top -= buttonHeight + dp(kTagRowGap);
    }
}

// The footer

bool SearchFooter::init(std::string_view query, const std::vector<std::string>& topSearches, bool noResults) {
    if (!Node::init()) return false;
    _build(query, topSearches, noResults);
    return true;
}

void SearchFooter::updateSearchFooter(std::string_view query, const std::vector<std::string>& topSearches,
                                      bool noResults) {
    removeAllChildren();
    m_pMenu = nullptr;
    _build(query, topSearches, noResults);
}

void SearchFooter::_build(std::string_view query, const std::vector<std::string>& topSearches, bool noResults) {
    const float screen = windowSize().width;
    const float available = screen * 5 / 7;
    Label* measure = makeLabel({}, dp(16), {.font = fonts::kPlain});
    // The query is shortened before it goes into the message, so that a long one leaves room for
    // the words around it. A window 700 wide gives 500 available and 250 for the query, measured
    // at size 16.
    const std::string shortQuery = Ellipsizer::ellipsize(query, measure, available / 2);
    Label* message =
        makeLabel(tr(noResults ? "TEXT_SEARCHFOOTER_NO_RESULTS" : "TEXT_SEARCHFOOTER_NO_MORE_RESULTS", shortQuery),
                  dp(22), {.font = fonts::kPlain, .width = available});
    m_vTopSearches = keptTexts(topSearches, kMost);
    Label* popular = makeLabel(tr("TEXT_SEARCHFOOTER_CHECK_OUT_POP_SEARCH"), dp(22), {.font = fonts::kPlain});
    // Without top searches the heading is still created and placed, but it is hidden and counts as
    // zero height below.
    popular->setVisible(!m_vTopSearches.empty());

    std::vector<SystemButton*> buttons;
    std::vector<float> widths;
    for (size_t i = 0; i < m_vTopSearches.size(); ++i) {
        SystemButton* button = termButton(SystemButtonType::TopSearch, m_vTopSearches[i], 18, available * 0.9f);
        button->setTag(static_cast<int>(i));
        button->setCallback(weakCall(this, [this, i](MenuItem*) {
            if (m_pListener && i < m_vTopSearches.size()) m_pListener->onTopSearchSelected(m_vTopSearches[i]);
        }));
        buttons.push_back(button);
        widths.push_back(button->getContentSize().width + dp(kTopSearchGap));
    }
    const auto rows = balancedRows(widths, dp(kTopSearchGap), available);
    const float buttonHeight = buttons.empty() ? 0 : buttons.front()->getContentSize().height;
    // Unlike in the tags, each row here brings a gap below it, the last one too: two rows of 30
    // with gaps of 30 make 120. No rows make 0.
    const float rowsHeight = static_cast<float>(rows.size()) * (buttonHeight + dp(kTopSearchRowGap));
    const float popularHeight = popular->isVisible() ? heightOf(popular) : 0;
    // The dp(60) is the dp(30) above the message plus the dp(30) ahead of the first row. Both come
    // off again where top is computed, so top starts at exactly rowsHeight.
    const float height = rowsHeight + heightOf(message) + popularHeight + dp(60);
    setContentSize({screen, height});

    addChild(place(message, Anchor::Top, {screen / 2, height - dp(30)}));
    addChild(placeBeside(popular, message, Anchor::Bottom, dp(10)));
    m_pMenu = makeMenu({}, priority::kMenu);
    m_pMenu->setContentSize({screen, height});
    addChild(m_pMenu, 1);
    float top = height - dp(30) - heightOf(message) - popularHeight - dp(30);
    for (const auto& [first, next] : rows) {
        float rowWidth = 0;
        for (size_t i = first; i < next; ++i) rowWidth += buttons[i]->getContentSize().width;
        // The subtraction is unsigned and would wrap for an empty row; balancedRows returns none.
        rowWidth += dp(kTopSearchGap) * static_cast<float>(next - first - 1);
        // Each row is centred by itself. Buttons of 100 and 60 with a gap of 20 make 180, which in
        // a window 700 wide starts at x 260.
        float x = screen / 2 - rowWidth / 2;
        for (size_t i = first; i < next; ++i) {
            m_pMenu->addChild(place(buttons[i], Anchor::Center,
                                    {x + buttons[i]->getContentSize().width / 2, top - buttonHeight / 2}));
            x += buttons[i]->getContentSize().width + dp(kTopSearchGap);
        }
        top -= buttonHeight + dp(kTopSearchRowGap);
    }
}

}
