/*
 * Turns parser events into a flat list of tutorial elements. Each tag is mapped to a Rule, and the
 * rule of the innermost open element decides whether text is gathered in m_sLine, becomes an
 * element at once or is dropped. When an element with a line kind ends, the gathered text becomes
 * one element. Pictures and blocks are added as soon as their tag starts.
 */
#include "runtime/tutorial/TutorialXMLParser.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "runtime/model/Costume.h"

namespace data {
namespace {

constexpr std::string_view kPictureError = "ERROR: Unable to load image";

enum class TextGoes { IntoLine, OnItsOwn, Nowhere };

std::string attributeOr(const engine::SaxListener::Attributes& attributes, std::string_view name,
                        std::string_view fallback = {}) {
    const std::string* value = attributes.find(name);
    return value ? *value : std::string(fallback);
}

}

struct TutorialXMLParser::Rule {
    std::string_view name;
    TextGoes text;
    std::optional<Kind> line;  ///< What the collected text becomes when the element ends.
    std::optional<Kind> before;
    std::optional<Kind> after;
};

TutorialElements TutorialXMLParser::createArrayWithContentsOfString(std::string_view html) {
    TutorialXMLParser parser;
    engine::SaxParser::parse(html, parser);
    return std::move(parser.m_vElements);
}

const TutorialXMLParser::Rule& TutorialXMLParser::_ruleFor(std::string_view name, const Attributes& attributes) {
    using enum TextGoes;
    static constexpr Rule kRules[] = {
        {.name = "body", .text = OnItsOwn},
        {.name = "h1", .text = IntoLine, .line = Kind::Heading},
        {.name = "h2", .text = IntoLine, .line = Kind::Subheading},
        {.name = "p", .text = IntoLine, .line = Kind::Text, .after = Kind::Padding},
        {.name = "ul", .text = Nowhere, .before = Kind::UnorderedList},
        {.name = "ol", .text = OnItsOwn, .before = Kind::OrderedList},
        {.name = "li", .text = IntoLine, .line = Kind::ListItem},
        {.name = "a", .text = OnItsOwn, .before = Kind::CodeOrActor},
        {.name = "div", .text = OnItsOwn, .before = Kind::StepStart},
        {.name = "pre", .text = OnItsOwn, .before = Kind::BlockGroupStart, .after = Kind::BlockGroupEnd},
        {.name = "img", .text = OnItsOwn},
        {.name = "br", .text = Nowhere},
    };
    static constexpr Rule kPlayLink{.text = IntoLine, .line = Kind::PlayLink};
    // For tags that are not in the table. It has no line kind, so the text waits for an outer
    // element: a b inside a p adds its words to the p's line.
    static constexpr Rule kTransparent{.text = IntoLine};

    // Tested before the table, whose entry for "a" would match as well.
    if (name == "a" && attributeOr(attributes, "href") == "PLAY") return kPlayLink;
    const Rule* found = std::ranges::find(kRules, name, &Rule::name);
    return found == std::end(kRules) ? kTransparent : *found;
}

void TutorialXMLParser::startElement(std::string_view name, const Attributes& attributes) {
    const Rule& rule = _ruleFor(name, attributes);
    if (rule.before) m_vElements.push_back({.kind = *rule.before, .attributes = attributes});
    // Ends the line of the element around the br, even an empty one: in a p, "one", br, br, "two"
    // gives the texts "one", "" and "two".
    if (name == "br" && !_isIn("li")) _endLine(true);
    if (name == "img") {
        const std::string* code = attributes.find("data-block");
        code ? _addBlock(*code, attributes) : _addPicture(attributes);
    }
    // Pushed last, because _isIn and _endLine must still see the enclosing element in the steps
    // above.
    m_vOpen.push_back(&rule);
}

void TutorialXMLParser::endElement(std::string_view) {
    // The line goes out first, so that a p's Padding follows its text. The rule is popped last, as
    // both steps read it.
    _endLine(false);
    if (const auto after = m_vOpen.back()->after) m_vElements.push_back({.kind = *after});
    m_vOpen.pop_back();
}

void TutorialXMLParser::textHandler(std::string_view text) {
    switch (m_vOpen.empty() ? TextGoes::OnItsOwn : m_vOpen.back()->text) {
        case TextGoes::IntoLine: m_sLine += text; break;
        case TextGoes::OnItsOwn: m_vElements.push_back({.kind = Kind::Text, .text = std::string(text)}); break;
        case TextGoes::Nowhere: break;
    }
}

void TutorialXMLParser::_endLine(bool evenIfEmpty) {
    if (m_vOpen.empty()) return;
    const std::optional<Kind> kind = m_vOpen.back()->line;
    if (!kind || (m_sLine.empty() && !evenIfEmpty)) return;
    m_vElements.push_back({.kind = *kind, .text = std::exchange(m_sLine, {})});
}

void TutorialXMLParser::_addBlock(const std::string& code, const Attributes& attributes) {
    // Inside a link the block joins the link's element, so that it travels with the link's actor.
    if (!_isIn("a")) m_vElements.push_back({.kind = Kind::CodeOrActor});
    Attributes& target = m_vElements.back().attributes;
    // Of the image's own attributes only these two are passed on.
    target.set("data-block", code);
    target.set("data-locked", attributeOr(attributes, "data-locked", "false"));
}

void TutorialXMLParser::_addPicture(const Attributes& attributes) {
    const std::string source = attributeOr(attributes, "src");
    // A missing src reads as an empty string and fails here too. That is only logged, while a
    // picture that cannot be loaded leaves an error text on the page.
    if (!source.ends_with(".png") && !source.ends_with(".jpg")) {
        engine::log("Missing src attribute or unknown media type {}", source);
        return;
    }
    const std::string path = runtime::Costume::findAssetPath(source, false);
    if (engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path)) {
        m_vElements.push_back({.kind = Kind::Image, .image = picture});
        return;
    }
    engine::log("Unable to load image {}", source);
    m_vElements.push_back({.kind = Kind::Text, .text = std::string(kPictureError)});
}

bool TutorialXMLParser::_isIn(std::string_view name) const {
    // Looks only at the innermost element: an img in a b in an a is not in the link. The rule for
    // a PLAY link has no name, so it does not count as "a" either.
    return !m_vOpen.empty() && m_vOpen.back()->name == name;
}

}
