/*
 * Cuts label markup into tokens: text pieces with their colour, line breaks, sockets, choices,
 * images, buttons and parameters. The parser eats the markup from the front, stopping at braces,
 * line ends and backslashes, and carries two things along: the current colour and words that are
 * not yet a token. Malformed markup raises no error, as whatever can't be read as a directive ends
 * up as text or as a socket.
 */
#include "editor/blocks/LabelMarkup.h"

#include <algorithm>
#include <charconv>

#include "runtime/model/Choices.h"
#include "runtime/model/LabelTemplate.h"
#include "util/text/Ascii.h"

namespace editor {

namespace {

using Kind = LabelToken::Kind;

constexpr size_t kNone = std::string_view::npos;

/// The inside of a directive, cut at its first colon.
struct Parts {
    // Cuts "choice:list:entry" into "choice" and "list:entry". The tail is absent without a colon,
    // but present and empty when the colon comes last.
    explicit Parts(std::string_view text) : head(text.substr(0, text.find(':'))) {
        if (head.size() < text.size()) tail = text.substr(head.size() + 1);
    }

    std::string_view head;
    std::optional<std::string_view> tail;
};

/// The place of the brace that ends a directive, counted from just after the one that opens it.
size_t findClosingBrace(std::string_view text) {
    // Counts the braces opened inside, so in "a{b}c}" the first closing brace only brings the
    // depth back to 0 and the answer is 5, the place of the last.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (runtime::isLabelEscape(text, i)) {
            ++i;
            continue;
        }
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && depth-- == 0) return i;
    }
    return kNone;
}

// Gives the words to show for a directive that is never closed: "9" for "number:9", "entry" for
// "choice:list:entry" and "list" for "choice:list".
std::string_view lastPartOf(std::string_view directive) {
    const Parts parts(directive);
    if (!parts.tail) return parts.head;
    return parts.head == "choice" ? Parts(*parts.tail).tail.value_or(*parts.tail) : *parts.tail;
}

// Works on views into the markup, which must outlive the parser; the tokens own copies of their
// text. Parsing uses the object up, so it is called on a temporary.
class Parser {
public:
    explicit Parser(std::string_view markup) : m_rest(markup) {}

    std::vector<LabelToken> parse() && {
        while (!m_rest.empty()) {
            const size_t stop = m_rest.find_first_of("{\n\\");
            if (stop == kNone) {
                _addText(_take(m_rest.size()));
            } else if (m_rest[stop] == '\\') {
                _readBackslash(stop);
            } else if (m_rest[stop] == '\n') {
                _readLineEnd(stop);
            } else if (stop + 1 == m_rest.size() || m_rest[stop + 1] == ' ' || m_rest[stop + 1] == '\n') {
                // A brace before a space, a line break or the end is plain text, which lets code
                // such as "if () {" be written without escapes.
                _addText(_take(stop + 1));
            } else {
                _addText(_takeAndSkip(stop));
                _readDirective();
            }
        }
        // Words held back by a backslash at the end would be lost without this.
        _addText({});
        return std::move(m_vTokens);
    }

private:
    std::string_view _take(size_t count) { return std::exchange(m_rest, m_rest.substr(count)).substr(0, count); }
    /// Also passes over the delimiter behind the text.
    std::string_view _takeAndSkip(size_t count) { return _take(count + 1).substr(0, count); }

    void _add(Kind kind, std::string_view text = {}, std::string_view value = {}) {
        m_vTokens.push_back({kind, std::string(text), std::string(value)});
    }

    /// With the words held back before it.
    void _addText(std::string_view text) {
        std::string words = std::exchange(m_sHeld, {}) + std::string(text);
        if (!words.empty()) m_vTokens.push_back({.text = std::move(words), .color = m_color});
    }

    /// A backslash shows, unless a brace follows it: then the brace shows instead, and opens nothing.
    void _readBackslash(size_t place) {
        // The words are held back so that the text stays in one piece: "a", a backslash, "{b"
        // gives the single token "a{b".
        const bool escapes = m_rest.substr(place + 1).starts_with('{');
        m_sHeld += _take(place + 1).substr(0, escapes ? place : place + 1);
        if (escapes) m_sHeld += _take(1);
    }

    void _readLineEnd(size_t place) {
        _addText(_takeAndSkip(place));
        _add(Kind::Break);
        m_color = engine::kWhite;
    }

    // Starts just behind the opening brace, with the text before it already added, so tokens keep
    // their order. A type that no test knows becomes a socket of that type.
    void _readDirective() {
        const size_t end = findClosingBrace(m_rest);
        if (end == kNone) return _addText(lastPartOf(_take(m_rest.size())));

        const auto [type, value] = Parts(_takeAndSkip(end));
        if (type == "varargs") return _add(Kind::Varargs, value.value_or(""));
        if (!value) return _add(Kind::Socket, type);
        if (type == "image") return _add(Kind::Image, *value);
        if (type == "param") return _add(Kind::Parameter, runtime::unescapeLabelValue(*value));
        if (type == "button") return _add(Kind::Button, *value);
        if (type == "choice") return _addChoice(Parts(*value));
        // A value that is no text colour, such as "#000000", falls through and becomes a colour
        // socket with that value.
        if (type == "color" && _changeColor(*value)) return;
        _add(Kind::Socket, type, runtime::unescapeLabelValue(*value));
    }

    // Without an entry of its own, a choice starts on the first of its list. A name that yields no
    // entries becomes a plain socket.
    void _addChoice(const Parts& parts) {
        if (parts.tail) return _add(Kind::Choice, parts.head, *parts.tail);
        const auto entries = getChoices(parts.head);
        if (entries.empty()) return _add(Kind::Socket, parts.head);
        _add(Kind::Choice, parts.head, entries.front());
    }

    bool _changeColor(std::string_view value) {
        const auto color = value == "reset" ? engine::kWhite : parseTextColor(value);
        if (color) m_color = *color;
        return color.has_value();
    }

    std::string_view m_rest;
    std::string m_sHeld;  // words that go on in the next text piece
    engine::Color m_color = engine::kWhite;
    std::vector<LabelToken> m_vTokens;
};

}

std::vector<LabelToken> parseLabelMarkup(std::string_view markup) {
    return Parser(markup).parse();
}

std::optional<engine::Color> parseTextColor(std::string_view digits) {
    constexpr size_t kDigits = 6;
    constexpr int kHexadecimal = 16;
    // Checked beforehand, so the conversion below can't fail and its result needs no look.
    // "fa71ff" passes, while "fff" and "#fa71ff" give nothing.
    if (digits.size() != kDigits || !std::ranges::all_of(digits, util::ascii::isHexDigit)) return std::nullopt;

    uint32_t rgb = 0;
    std::from_chars(digits.data(), digits.data() + kDigits, rgb, kHexadecimal);
    return engine::Color::rgb(rgb);
}

}
