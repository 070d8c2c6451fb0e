#include "widgets/text/RichTextLines.h"

#include "util/text/Text.h"
#include "util/text/Utf8.h"

using namespace engine;
namespace utf8 = util::utf8;

namespace appui {

namespace {

/// Short runs keep the estimate of where one overflows close, and each label within a texture.
constexpr size_t kMaxChunkBytes = 51;

/// The last space at or before `index`; 0 when there is none.
size_t spaceBefore(std::string_view text, size_t index) {
    const size_t found = text.rfind(' ', index);
    return found == std::string_view::npos ? 0 : found;
}

/// A Thai phrase, which has no spaces inside, goes on in one run up to this many bytes.
constexpr size_t kMaxPhraseBytes = 4 * kMaxChunkBytes;

/// The start of `text` up to and with a space, or else one letter with its marks. A phrase of a script that breaks
/// only between words, such as Thai, runs on to its space, so that a line break falls between phrases.
std::string_view firstChunk(std::string_view text) {
    if (text.size() < kMaxChunkBytes) return text;
    const size_t space = spaceBefore(text, kMaxChunkBytes - 1);
    if (space > 0) return text.substr(0, space + 1);
    if (utf8::joinsWords(text, 0)) {
        const size_t next = text.find(' ');
        if (next < kMaxPhraseBytes) return text.substr(0, next + 1);
        if (const std::string_view phrase = utf8::cut(text, kMaxPhraseBytes); !phrase.empty()) return phrase;
    }
    return text.substr(0, utf8::letterEnd(text, utf8::firstCharacters(text, 1).size()));
}

/// The bytes of the longest start of `run` that fits `width` and cuts no letter from its marks; at least one letter.
size_t fittingLength(const RichElementText& text, std::string_view run, float width) {
    size_t count = utf8::length(run);
    while (count > 1 && widthOf(text.makeRun(utf8::firstCharacters(run, count))) > width) --count;
    const size_t bytes = utf8::firstCharacters(run, count).size();
    const size_t start = utf8::letterStart(run, bytes);
    return start > 0 ? start : utf8::letterEnd(run, bytes);
}

}

void RichTextLines::add(const RichElement& element) {
    if (const auto* text = dynamic_cast<const RichElementText*>(&element)) {
        _addText(*text);
    } else if (Node* node = element.makeNode()) {
        if (widthOf(node) > m_fSpaceLeft) _startLine();
        _append(node);
    }
}

void RichTextLines::_addText(const RichElementText& text) {
    bool first = true;
    for (const std::string& paragraph : runtime::Utils::split(text.getText(), "\n")) {
        if (!std::exchange(first, false)) _startLine();
        for (std::string_view rest = paragraph; !rest.empty();) {
            const std::string_view chunk = firstChunk(rest);
            _addChunk(text, chunk);
            rest.remove_prefix(chunk.size());
        }
    }
}

void RichTextLines::_addChunk(const RichElementText& text, std::string_view chunk) {
    while (!chunk.empty()) {
        Label* whole = text.makeRun(chunk);
        if (widthOf(whole) <= m_fSpaceLeft) return _append(whole);

        const size_t cut = _findBreak(text, chunk, widthOf(whole));
        if (cut > 0) _append(text.makeRun(chunk.substr(0, cut)));
        _startLine();
        chunk.remove_prefix(std::min(chunk.find_first_not_of(' ', cut), chunk.size()));
    }
}

size_t RichTextLines::_findBreak(const RichElementText& text, std::string_view run, float runWidth) const {
    const float share = m_fSpaceLeft > 0 ? m_fSpaceLeft / runWidth : 0;
    const size_t estimate = spaceBefore(run, static_cast<size_t>(share * static_cast<float>(utf8::length(run))));
    if (estimate > 0 || !m_vLines.back().empty()) return estimate;

    // Something has to go on an empty line.
    const size_t fitting = fittingLength(text, run, m_fSpaceLeft);
    const size_t space = spaceBefore(run, fitting);
    return space > 0 ? space : fitting;
}

void RichTextLines::_append(Node* node) {
    m_vLines.back().push_back(node);
    m_fSpaceLeft -= widthOf(node);
}

void RichTextLines::_startLine() {
    m_vLines.emplace_back();
    m_fSpaceLeft = m_fWidth;
}

}
