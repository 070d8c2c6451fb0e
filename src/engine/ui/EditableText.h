#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/TextInput.h"

namespace engine {

/// One line of UTF-8 with a caret and a selection. Places are byte offsets, and never lie inside a character; accents
/// and the parts of an emoji count with the character that they belong to.
class EditableText {
public:
    /// The places in `text` where a caret can stand, from 0 to its size.
    static std::vector<size_t> caretStops(std::string_view text);
    /// What a field of this mode accepts of typed or pasted text: no broken UTF-8 and no control characters.
    static std::string filter(std::string_view text, InputMode mode);

    /// Puts the caret at the end.
    void setText(std::string_view text);
    const std::string& getText() const { return m_sText; }

    size_t getCaret() const { return m_iCaret; }
    size_t getSelectionStart() const { return std::min(m_iCaret, m_iAnchor); }
    size_t getSelectionEnd() const { return std::max(m_iCaret, m_iAnchor); }
    std::string_view getSelection() const;

    void setCaret(size_t place, bool selecting);
    /// Carries out a command that moves the caret, selects or deletes, and ignores any other.
    void perform(EditCommand command, bool selecting);
    void replaceSelection(std::string_view text);

private:
    size_t _before(size_t place) const;
    size_t _after(size_t place) const;
    size_t _wordStart() const;
    size_t _wordEnd() const;
    void _eraseToward(size_t place);

    std::string m_sText;
    size_t m_iCaret = 0;
    size_t m_iAnchor = 0;  // the end of the selection that stays put
};

}
