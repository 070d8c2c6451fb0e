// The text operators. Positions count characters, not bytes, except in the two blocks of character values, which
// work on single bytes. A text that is not valid UTF-8 has no characters, and each block then gives its fallback.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/i18n/VexlorI18N.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/blocks/StepSupport.h"
#include "util/BlockValueJson.h"
#include "util/text/Ascii.h"
#include "util/text/Text.h"

namespace runtime {

namespace {

constexpr int kAbsent = -1;

/// The characters of a text; nothing when it is not valid UTF-8.
std::optional<std::wstring> charactersOf(std::string_view text) {
    return VexlorI18N::s2ws(text);
}

/// Whether every character of the text is one byte, as in ASCII; then positions count bytes. Eight bytes are looked at
/// at once: the letters of a text are taken from it one at a time.
bool isAscii(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080;
    size_t at = 0;
    uint64_t seen = 0;
    for (; at + sizeof seen <= text.size(); at += sizeof seen) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        seen |= word;
    }
    for (; at < text.size(); ++at) seen |= static_cast<unsigned char>(text[at]);
    return (seen & kHighBits) == 0;
}

/// A value's text, without a copy when it is a text already.
std::string_view textIn(const BlockValue& value, std::string& storage) {
    if (value.isText()) return value.textView();
    storage = value.getString();
    return storage;
}

BlockValue textOf(std::wstring_view characters) {
    return VexlorI18N::ws2s(characters).value_or(std::string());
}

/// A 1-based position as the blocks report it.
int positionOf(size_t index) {
    return index == std::wstring::npos ? kAbsent : saturatedInt(static_cast<double>(index) + 1);
}

/// Every `placeholder` that the text holds replaced by `value`. It grows no longer than a text may.
void fillPlaceholder(std::string& text, std::string_view placeholder, std::string_view value) {
    size_t from = 0;
    size_t at = text.find(placeholder);
    if (at == std::string::npos) return;

    std::string filled;
    for (; at != std::string::npos && filled.size() <= BlockValue::kMaxTextBytes; at = text.find(placeholder, from)) {
        filled.append(text, from, at - from).append(value);
        from = at + placeholder.size();
    }
    if (filled.size() <= BlockValue::kMaxTextBytes) filled.append(text, from);
    BlockValue::cutToMaxTextBytes(filled);
    text = std::move(filled);
}

}

BlockValue valueOpJoin(Script&, const Args& args) {
    // Two pieces are the most common, and are put together at once.
    if (args.size() != 2) return args.joinedText(0, args.size());
    const BlockValue a = args.value(0);
    const BlockValue b = args.value(1);
    return joinOf(a, b);
}

BlockValue joinOf(const BlockValue& a, const BlockValue& b) {
    const TextForm first(a);
    const TextForm second(b);
    return BlockValue::joined({first.view(), second.view()});
}

BlockValue valueOpLetter(Script&, const Args& args) {
    const int position = saturatedInt(args.number(0));
    const BlockValue value = args.value(1);
    return letterOf(position, value);
}

std::optional<std::string_view> asciiLetterIn(int position, const BlockValue& value) {
    if (!value.isText()) return std::nullopt;
    const std::string_view text = value.textView();
    if (!isAscii(text)) return std::nullopt;
    if (position < 1 || static_cast<size_t>(position) > text.size()) return std::string_view();
    return text.substr(static_cast<size_t>(position) - 1, 1);
}

BlockValue letterOf(int position, const BlockValue& value) {
    std::string storage;
    const std::string_view text = textIn(value, storage);
    if (isAscii(text)) {
        if (position < 1 || static_cast<size_t>(position) > text.size()) return BlockValue::emptyText();
        return text.substr(static_cast<size_t>(position) - 1, 1);
    }
    const auto characters = charactersOf(text);
    if (!characters || position < 1 || static_cast<size_t>(position) > characters->size())
        return BlockValue::emptyText();
    return textOf(std::wstring_view(*characters).substr(position - 1, 1));
}

BlockValue valueOpLength(Script&, const Args& args) {
    return textLengthOf(args.value(0));
}

double textLengthOf(const BlockValue& value) {
    std::string storage;
    const std::string_view text = textIn(value, storage);
    if (isAscii(text)) return static_cast<double>(text.size());
    const auto characters = charactersOf(text);
    return characters ? static_cast<double>(characters->size()) : 0.0;
}

BlockValue valueOpTextSplit(Script&, const Args& args) {
    const std::string text = args.text(0);
    const std::string separator = args.text(1);
    ValueList pieces;
    for (std::string& piece : Utils::split(text, separator)) {
        if (pieces.size() == BlockValue::kMaxItems) break;
        pieces.emplace_back(std::move(piece));
    }
    return BlockValue::createList(std::move(pieces));
}

BlockValue valueOpTextReplace(Script&, const Args& args) {
    const std::string pattern = args.text(0);
    std::string text = args.text(1);
    const std::string replacement = args.text(2);
    const size_t at = pattern.empty() ? std::string::npos : text.find(pattern);
    if (at != std::string::npos) text.replace(at, pattern.size(), replacement);
    return BlockValue::boundedText(std::move(text));
}

BlockValue valueOpTextIndex(Script&, const Args& args) {
    const std::string pattern = args.text(0);
    if (pattern.empty()) return kAbsent;
    const auto characters = charactersOf(args.text(1));
    const auto wanted = charactersOf(pattern);
    if (!characters || !wanted) return kAbsent;
    return positionOf(characters->find(*wanted));
}

BlockValue valueOpTextLastIndex(Script&, const Args& args) {
    const std::string pattern = args.text(0);
    const std::string text = args.text(1);
    if (pattern.empty()) return kAbsent;
    const auto characters = charactersOf(text);
    const auto wanted = charactersOf(pattern);
    if (!characters || !wanted) return kAbsent;

    // Occurrences do not overlap: each search begins where the last one found ends.
    size_t last = std::wstring::npos;
    for (size_t at = characters->find(*wanted); at != std::wstring::npos;
         at = characters->find(*wanted, at + wanted->size())) {
        last = at;
    }
    return positionOf(last);
}

BlockValue valueOpTextSubstring(Script&, const Args& args) {
    const BlockValue text = args.value(0);
    const int from = std::max(args.integer(1), 1);
    const int to = std::max(args.integer(2), 1);
    if (from == to) return BlockValue::emptyText();

    const auto characters = charactersOf(text.getString());
    const auto low = static_cast<size_t>(std::min(from, to));
    const auto high = static_cast<size_t>(std::max(from, to));
    if (!characters || characters->size() < low - 1) return BlockValue::emptyText();
    // The end is not included.
    return textOf(std::wstring_view(*characters).substr(low - 1, std::min(characters->size() - (low - 1), high - low)));
}

BlockValue valueOpTextOrd(Script&, const Args& args) {
    const BlockValue text = args.value(0);
    const std::string characters = text.getString();
    return characters.empty() ? 0 : static_cast<int>(static_cast<unsigned char>(characters.front()));
}

BlockValue valueOpTextOrdAsLetter(Script&, const Args& args) {
    const auto byte = static_cast<char>(args.integer(0) & 0xFF);
    return byte == 0 ? BlockValue::emptyText() : BlockValue(std::string(1, byte));
}

BlockValue valueOpTextTransform(Script&, const Args& args) {
    const std::string operation = args.text(0);
    std::string text = args.text(1);
    if (operation == "uppercase") {
        std::ranges::transform(text, text.begin(), [](char byte) {
            return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
        });
    } else if (operation == "lowercase") {
        std::ranges::transform(text, text.begin(), util::ascii::toLower);
    } else if (operation == "trim") {
        return Utils::trim(text);
    } else if (operation == "parse") {
        return parseBlockValue(text).value_or(BlockValue::emptyText());
    }
    return text;
}

BlockValue valueOpTextFormat(Script&, const Args& args) {
    std::string text = args.text(0);
    for (int index = 0; index + 1 < args.size(); ++index) {
        const std::string value = args.text(index + 1);
        fillPlaceholder(text, "{" + std::to_string(index) + "}", value);
    }
    return text;
}

}
