/*
 * Reads the default socket values out of label templates such as "repeat {number:10}", and
 * converts names to and from a form that can stand in one. The reader finds a group's opening
 * brace, then the closing brace that matches it, splits the text between them at its colons, and
 * goes on from the closing brace. Escaping and unescaping rest on the same set of escapable bytes,
 * so both sides have to change together.
 */
#include "runtime/model/LabelTemplate.h"

#include <optional>

#include "runtime/model/Choices.h"

namespace runtime {

namespace {

constexpr size_t kNone = std::string_view::npos;

struct Split {
    std::string_view head;
    std::optional<std::string_view> rest;
};

// `rest` tells a missing colon from an empty remainder: "number" has none and defaults to 0, while
// "number:" has an empty one and defaults to an empty text.
Split splitAtColon(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == kNone) return {text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

bool isEscapable(char byte) {
    return byte == '{' || byte == '}' || byte == '\\';
}

// `opening` must be the place of a brace that opens a group. In "{a:{b}}" the depth goes 1, 2, 1,
// 0, and the result is 6.
size_t findClosingBrace(std::string_view text, size_t opening) {
    int depth = 0;
    for (size_t i = opening; i < text.size(); ++i) {
        if (isLabelEscape(text, i)) {
            ++i;
            continue;
        }
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    return kNone;
}

BlockValue defaultChoice(std::string_view listAndDefault) {
    const auto [list, written] = splitAtColon(listAndDefault);
    if (written) return *written;
    const auto choices = editor::getChoices(list);
    return choices.empty() ? BlockValue::emptyText() : BlockValue(choices.front());
}

std::optional<BlockValue> defaultValue(std::string_view socket) {
    const auto [type, written] = splitAtColon(socket);
    if (type == "varargs" || (type == "image" && written)) return std::nullopt;
    // A written default stays a text: "{number:10}" gives the text "10", while "{number}" gives
    // the number 0.
    if (written) return type == "choice" ? defaultChoice(*written) : BlockValue(unescapeLabelValue(*written));
    if (type == "boolean") return BlockValue(true);
    if (type == "number") return BlockValue(0.0);
    return BlockValue::emptyText();
}

/// The first brace from `from` on that opens a group.
size_t findOpeningBrace(std::string_view text, size_t from) {
    size_t opening = text.find('{', from);
    while (opening != kNone && opening > 0 && text[opening - 1] == '\\') opening = text.find('{', opening + 1);
    return opening;
}

}

ValueList defaultSocketValues(std::string_view labelTemplate) {
    ValueList values;
    size_t opening = findOpeningBrace(labelTemplate, 0);
    // A brace that ends a line is text, and so is everything after it.
    while (opening != kNone && !labelTemplate.substr(opening + 1).starts_with('\n')) {
        const size_t closing = findClosingBrace(labelTemplate, opening);
        if (closing == kNone) break;
        if (auto value = defaultValue(labelTemplate.substr(opening + 1, closing - opening - 1))) {
            values.push_back(std::move(*value));
        }
        // Searching on from the closing brace steps over any groups nested inside this one.
        opening = findOpeningBrace(labelTemplate, closing);
    }
    return values;
}

std::string escapeLabelText(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (byte == '{') escaped += '\\';
        escaped += byte;
    }
    return escaped;
}

std::string escapeLabelValue(std::string_view text) {
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        // A backslash needs one only where the reader would take it for an escape: before a brace, a backslash or the
        // socket's end.
        const bool plainBackslash = byte == '\\' && i + 1 < text.size() && !isEscapable(text[i + 1]);
        // A name that ends in a backslash gets a second one, or it would make the socket's closing
        // brace plain.
        if (byte == '{' || byte == '}' || (byte == '\\' && !plainBackslash)) escaped += '\\';
        escaped += byte;
    }
    return escaped;
}

std::string unescapeLabelValue(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (isLabelEscape(value, i)) ++i;
        text += value[i];
    }
    return text;
}

bool isLabelEscape(std::string_view text, size_t place) {
    return text[place] == '\\' && place + 1 < text.size() && isEscapable(text[place + 1]);
}

}
