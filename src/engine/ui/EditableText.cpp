/*
 * Edits UTF-8 text by byte offsets, keeping the caret on the borders of what a reader sees as one
 * character. caretStops() finds those borders, and the steps left and right run it over the text
 * before or after the caret, so their cost grows with the length. Backspace and Delete first
 * select up to the neighbouring stop, and all removal ends in replaceSelection(). filter() stands
 * apart: it has to be applied beforehand, as setText() and replaceSelection() store what they are
 * given.
 */
#include "engine/ui/EditableText.h"

#include <bit>
#include <optional>

namespace engine {

namespace {

constexpr char32_t kJoiner = 0x200D;

struct CodeRange {
    char32_t first;
    char32_t last;

    constexpr bool contains(char32_t code) const { return code >= first && code <= last; }
};

constexpr CodeRange kSurrogates{0xD800, 0xDFFF};
constexpr CodeRange kFlagHalves{0x1F1E6, 0x1F1FF};
constexpr CodeRange kControls[] = {{0, 0x1F}, {0x7F, 0x9F}, {0x2028, 0x2029}};
constexpr CodeRange kAttached[] = {
    {0x0300, 0x036F},    // accents
    {kJoiner, kJoiner},  // between the parts of an emoji
    {0x20D0, 0x20FF},    // marks on symbols
    {0x3099, 0x309A},    // voicing of kana
    {0xFE00, 0xFE0F},    // variation selectors
    {0x1F3FB, 0x1F3FF},  // skin tones
};

bool isIn(const auto& ranges, char32_t code) {
    return std::ranges::any_of(ranges, [&](CodeRange range) { return range.contains(code); });
}

struct Decoded {
    std::optional<char32_t> code;  // nothing for a stray byte
    size_t size = 1;
};

// The number of leading one bits in the first byte is the length of the sequence, and 0 means
// ASCII. For 0xC3 0xA9 it is 2; the lead keeps 0x03, the next byte adds 0x29, and the code is 0x03
// << 6 | 0x29 = 0xE9. `text` must not be empty.
Decoded decodeFirst(std::string_view text) {
    constexpr char32_t kLeastOfSize[] = {0, 0, 0x80, 0x800, 0x10000};
    constexpr char32_t kLastCode = 0x10FFFF;

    const auto lead = static_cast<uint8_t>(text.front());
    const auto size = static_cast<size_t>(std::countl_one(lead));
    if (size == 0) return {lead};
    // A length of 1 marks a continuation byte with no lead. The failures return a size of 1, so
    // that callers move on by one byte and can pick up the next good character.
    if (size == 1 || size > 4 || size > text.size()) return {};

    char32_t code = lead & (0x7F >> size);
    for (const char byte : text.substr(1, size - 1)) {
        if ((byte & 0xC0) != 0x80) return {};
        code = code << 6 | (byte & 0x3F);
    }
    // Rejects codes written with more bytes than they need: 0xC0 0x80 would give 0, below the 0x80
    // that two bytes must reach.
    if (code < kLeastOfSize[size] || code > kLastCode || kSurrogates.contains(code)) return {};
    return {code, size};
}

bool accepts(InputMode mode, char32_t code) {
    const auto isOneOf = [code](std::u32string_view allowed) { return allowed.find(code) != allowed.npos; };
    switch (mode) {
        case InputMode::Numeric: return isOneOf(U"0123456789-");
        case InputMode::Decimal: return isOneOf(U"0123456789-.");
        case InputMode::PhoneNumber: return isOneOf(U"0123456789-+()*# ");
        default: return !isIn(kControls, code);
    }
}

}

std::vector<size_t> EditableText::caretStops(std::string_view text) {
    std::vector<size_t> stops;
    bool joined = false;
    bool flagIsOpen = false;
    for (size_t place = 0; place < text.size();) {
        const Decoded next = decodeFirst(text.substr(place));
        const char32_t code = next.code.value_or(0);
        const bool closesFlag = flagIsOpen && kFlagHalves.contains(code);
        // Flags are pairs of halves, four bytes each, so two flags in a row give stops at 0, 8 and
        // 16 and none between the halves. A stray byte counts as code 0, which attaches to
        // nothing, and gets a stop unless a joiner comes before it.
        if (place == 0 || !(joined || closesFlag || isIn(kAttached, code))) stops.push_back(place);
        joined = code == kJoiner;
        flagIsOpen = !flagIsOpen && kFlagHalves.contains(code);
        place += next.size;
    }
    // Empty text gives the single stop 0, any other at least 0 and its size. _before() and
    // _after() rely on those two.
    stops.push_back(text.size());
    return stops;
}

std::string EditableText::filter(std::string_view text, InputMode mode) {
    // Breaks at the end vanish, so a pasted line gains no trailing space, while those inside
    // become spaces below. If there is nothing but breaks, npos + 1 wraps to 0 and the text
    // becomes empty.
    text = text.substr(0, text.find_last_not_of("\r\n") + 1);
    std::string accepted;
    while (!text.empty()) {
        const auto [code, size] = decodeFirst(text);
        if (code == U'\n' || code == U'\t') {
            if (accepts(mode, U' ')) accepted += ' ';
        } else if (code == U',' && mode == InputMode::Decimal) {
            // A decimal comma is taken as a point, so "1,5" becomes "1.5".
            accepted += '.';
        } else if (code && accepts(mode, *code)) {
            accepted += text.substr(0, size);
        }
        text.remove_prefix(size);
    }
    return accepted;
}

void EditableText::setText(std::string_view text) {
    m_sText = text;
    setCaret(m_sText.size(), false);
}

std::string_view EditableText::getSelection() const {
    return std::string_view(m_sText).substr(getSelectionStart(), getSelectionEnd() - getSelectionStart());
}

// Limits the place to the text but doesn't look for character borders, so callers must pass a
// caret stop.
void EditableText::setCaret(size_t place, bool selecting) {
    m_iCaret = std::min(place, m_sText.size());
    if (!selecting) m_iAnchor = m_iCaret;
}

void EditableText::perform(EditCommand command, bool selecting) {
    // With a selection, a plain arrow goes to its edge instead of taking a step: if 1 to 3 is
    // selected, Left gives 1 and Right gives 3, whichever end the caret is on.
    const bool collapses = !selecting && m_iCaret != m_iAnchor;
    switch (command) {
        case EditCommand::Left: return setCaret(collapses ? getSelectionStart() : _before(m_iCaret), selecting);
        case EditCommand::Right: return setCaret(collapses ? getSelectionEnd() : _after(m_iCaret), selecting);
        case EditCommand::WordLeft: return setCaret(_wordStart(), selecting);
        case EditCommand::WordRight: return setCaret(_wordEnd(), selecting);
        case EditCommand::Home: return setCaret(0, selecting);
        case EditCommand::End: return setCaret(m_sText.size(), selecting);
        case EditCommand::Backspace: return _eraseToward(_before(m_iCaret));
        case EditCommand::Delete: return _eraseToward(_after(m_iCaret));
        // The first call brings the anchor to 0, and the second moves only the caret.
        case EditCommand::SelectAll: setCaret(0, false); return setCaret(m_sText.size(), true);
        default: return;
    }
}

void EditableText::replaceSelection(std::string_view text) {
    const size_t start = getSelectionStart();
    m_sText.replace(start, getSelectionEnd() - start, text);
    setCaret(start + text.size(), false);
}

size_t EditableText::_before(size_t place) const {
    // The last stop is `place` itself, so the one before it is wanted: for "aé" and place 3 the
    // stops are 0, 1 and 3, giving 1. At 0 there is only one stop, hence the check.
    return place == 0 ? 0 : *std::prev(caretStops(std::string_view(m_sText).substr(0, place)).end(), 2);
}

size_t EditableText::_after(size_t place) const {
    return place == m_sText.size() ? place : place + caretStops(std::string_view(m_sText).substr(place))[1];
}

// Skips spaces, then the word before them: in "ab cd  " the caret goes from 7 to 3. If no space
// precedes the word, npos + 1 wraps to 0.
size_t EditableText::_wordStart() const {
    const std::string_view before = std::string_view(m_sText).substr(0, m_iCaret);
    const size_t lastLetter = before.find_last_not_of(' ');
    return lastLetter == before.npos ? 0 : before.find_last_of(' ', lastLetter) + 1;
}

size_t EditableText::_wordEnd() const {
    // In "ab  cd ef" the caret goes from 2 to 6, the end of "cd". Either search may return npos,
    // which the minimum turns into the end of the text.
    return std::min(m_sText.find(' ', m_sText.find_first_not_of(' ', m_iCaret)), m_sText.size());
}

void EditableText::_eraseToward(size_t place) {
    // An existing selection is deleted as it is, and `place` then plays no part. At the edge of
    // the text `place` equals the caret, and nothing is removed.
    if (m_iCaret == m_iAnchor) setCaret(place, true);
    replaceSelection({});
}

}
