/*
 * Words blocks for the look that is chosen: the block look shows the program's own labels, and a
 * text language takes its wording from a table looked up by step name. A start label is markup;
 * the "%s" holes of a wording take first the function's identifier and then its sockets. Both are
 * derived from the same name, one by dropping what is in braces and the other by collecting it.
 * The chosen look is shared static state that is read anew at each call, so it has to be set
 * before labels are asked for.
 */
#include "editor/blocks/RenderCode.h"

#include <fmt/format.h>

#include <set>

#include "data/i18n/VexlorI18N.h"
#include "editor/blocks/CodeWording.h"
#include "editor/blocks/LabelMarkup.h"
#include "runtime/model/Label.h"
#include "runtime/model/LabelTemplate.h"
#include "util/text/Ascii.h"
#include "util/text/Text.h"
#include "util/text/Utf8.h"

namespace editor {

namespace {

constexpr size_t kMaxTemplateBytes = 1023;

// The arrows in the names of the functions that puzzles bring along.
constexpr std::string_view kLeftArrow = "{image:5350138984aafa1d610000b2.png}";
constexpr std::string_view kRightArrow = "{image:5350138984aafad70c00000f.png}";

void replaceFirst(std::string& text, std::string_view from, std::string_view to) {
    if (const size_t place = text.find(from); place != std::string::npos) text.replace(place, from.size(), to);
}

const CodeWording* wordingOf(const runtime::Block& block) {
    return findCodeWording(RenderCode::getCodeType(), block.getStepInfo().name);
}

/// The text of a label that has no other wording.
std::string ownText(const runtime::Block& block) {
    const auto* label = dynamic_cast<const runtime::Label*>(&block);
    return label ? label->getLabelText() : std::string();
}

/// A socket behind an argument label that is not in `taken` yet.
std::string swiftParameter(const std::string& type, std::set<std::string>& taken) {
    // Three number sockets get the labels number, number1 and number2, since no label may repeat
    // within the list.
    std::string label = type;
    for (int suffix = 1; !taken.insert(label).second; ++suffix) label = type + std::to_string(suffix);
    return fmt::format("{{color:3edbff}}{0}{{color:reset}}:{2}{{{1}}}{2}", label, type, type == "string" ? "\"" : "");
}

std::string parameterList(std::string_view markup) {
    std::set<std::string> labels;
    std::vector<std::string> parameters;
    for (const std::string& name : RenderCode::getNamedParameters(markup)) {
        const std::string type = RenderCode::ensureIdentifier(name);
        const bool isSwift = RenderCode::getCodeType() == CodeType::Swift;
        parameters.push_back(isSwift ? swiftParameter(type, labels) : "{" + type + "}");
    }
    return runtime::Utils::join(parameters, ", ");
}

// With the start "%s(%s)", the function "jump {number} times" becomes "jumpTimes({number})" in
// JavaScript.
std::string fillIn(const CodeWording& wording, std::string_view function) {
    std::string text(wording.start);
    replaceFirst(text, "%s", RenderCode::ensureIdentifier(function));  // an identifier holds no "%"
    replaceFirst(text, "%s", parameterList(function));
    return std::string(util::utf8::cut(text, kMaxTemplateBytes));
}

std::string blockStartLabel(const runtime::Block& block) {
    if (!block.getCustomLabel().empty()) return block.getCustomLabel();
    // A named reporter, such as a variable or a parameter, shows its name as it was typed.
    if (!block.getName().empty() && block.getBlockType() != runtime::BlockType::Block)
        return runtime::escapeLabelText(block.getName());
    // A block's name stays markup, so the sockets in its braces are still read.
    if (!block.getName().empty()) return block.getName();
    return block.getStepInfo().label.empty() ? ownText(block) : std::string(block.getStepInfo().label);
}

std::string textStartLabel(const runtime::Block& block) {
    const CodeWording* wording = wordingOf(block);
    if (std::string custom = block.getCustomLabel(); !custom.empty()) {
        // The arrows are images in braces, which ensureIdentifier drops. Put into words first,
        // they keep a left and a right function apart.
        replaceFirst(custom, kLeftArrow, "left");
        replaceFirst(custom, kRightArrow, "right");
        return wording ? fillIn(*wording, custom) : custom;
    }
    if (!block.getName().empty()) return wording ? fillIn(*wording, block.getName()) : std::string();
    if (wording) return std::string(wording->start);
    // A step that has a label but no wording shows nothing in a text language.
    return block.getStepInfo().label.empty() ? ownText(block) : std::string();
}

// Bytes outside printable ASCII, such as those of accented letters in UTF-8, count as part of a
// word. An underscore separates, so "my_step" becomes "myStep".
bool separatesWords(char byte) {
    return byte >= ' ' && byte <= '~' && !util::ascii::isLetterOrDigit(byte);
}

char toUpper(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

/// The socket type that the inside of a pair of braces names, if it makes a socket.
std::optional<std::string_view> parameterOf(std::string_view directive) {
    // "number:0" names number, and "choice:direction:left" names direction. A color is a socket
    // unless its value can be read as a text color.
    const size_t colon = directive.find(':');
    const std::string_view type = directive.substr(0, colon);
    if (type == "varargs") return std::nullopt;
    if (colon == std::string_view::npos) return type;

    const std::string_view value = directive.substr(colon + 1);
    if (type == "choice") return value.substr(0, value.find(':'));
    if (type == "image" || type == "button") return std::nullopt;
    if (type == "color" && parseTextColor(value)) return std::nullopt;
    return type;
}

}

std::string RenderCode::getCodeStartLabel(const runtime::Block* block) {
    return isTextCode() ? textStartLabel(*block) : blockStartLabel(*block);
}

std::string RenderCode::getCodeEndLabel(const runtime::Block* block) {
    // The table's wording comes first, then the custom label. A named block with neither gets an
    // empty bar, and an unnamed one repeats its start label.
    if (const CodeWording* wording = wordingOf(*block)) return std::string(wording->end);
    if (!block->getCustomLabel().empty()) return block->getCustomLabel();
    return block->getName().empty() ? getCodeStartLabel(block) : std::string();
}

std::string RenderCode::getElseIfLabel() {
    if (!isTextCode()) return VexlorI18N::get("TEXT_BLOCK_ELSEIF");
    // In the languages with brackets, the leading bracket closes the branch before, and the last
    // one opens the new branch.
    return m_eCodeType == CodeType::Python ? "{color:fa71ff}elif {color:reset}{boolean} {button:remove}:"
                                           : "} {color:fa71ff}else if {color:reset}{boolean} {button:remove} {";
}

std::string RenderCode::getElseLabel() {
    if (!isTextCode()) return VexlorI18N::get("TEXT_BLOCK_ELSE");
    return m_eCodeType == CodeType::Python ? "{color:fa71ff}else {color:reset}{button:add}:"
                                           : "} {color:fa71ff}else {color:reset}{button:add} {";
}

bool RenderCode::startRequiresClosingBracket(const runtime::Block* block) {
    return isTextCode() && block && block->getStepInfo().hat;
}

std::string RenderCode::ensureIdentifier(std::string_view text) {
    if (!util::utf8::isValid(text)) return {};

    std::string identifier;
    bool inBraces = false;
    bool startsWord = false;
    char previous = 0;
    for (const char byte : text) {
        const bool escaped = std::exchange(previous, byte) == '\\';
        // Braces do not nest: the first closing one ends the skipping. An opening one behind a
        // backslash skips nothing and merely separates words.
        if (inBraces || (byte == '{' && !escaped)) {
            inBraces = byte != '}';
        } else if (separatesWords(byte)) {
            startsWord = true;
        } else {
            identifier += std::exchange(startsWord, false) ? toUpper(byte) : byte;
        }
    }
    // The guard is needed because front() of an empty string is undefined, and a name made of
    // sockets alone leaves nothing here.
    if (!identifier.empty()) identifier.front() = util::ascii::toLower(identifier.front());
    return identifier;
}

std::vector<std::string> RenderCode::getNamedParameters(std::string_view markup) {
    std::vector<std::string> names;
    for (size_t open = markup.find('{'); open != std::string_view::npos; open = markup.find('{')) {
        const bool escaped = open > 0 && markup[open - 1] == '\\';
        markup.remove_prefix(open + 1);
        if (escaped || markup.starts_with('\n')) continue;

        size_t end = 0;
        // An escape takes two bytes, so the index can pass the end of the markup. The test below
        // covers that as well as a directive left open, which ends the search.
        while (end < markup.size() && markup[end] != '{' && markup[end] != '}')
            end += runtime::isLabelEscape(markup, end) ? 2 : 1;
        if (end >= markup.size()) end = std::string_view::npos;
        if (end == std::string_view::npos) break;
        if (markup[end] == '}') {
            if (const auto name = parameterOf(markup.substr(0, end))) names.emplace_back(*name);
        }
        // This also passes an opening brace that stopped the loop: "{a{number} {text}" names just
        // text.
        markup.remove_prefix(end + 1);
    }
    return names;
}

}
