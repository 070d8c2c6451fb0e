/*
 * Resolves the name a script gives to a place into a shown node. A name that reads as "X,Y"
 * becomes a point at construction, and find then looks at no nodes. Any other name is matched
 * against a fresh list at each call, first as a whole and then without its "@N", and exact matches
 * go before patterns.
 */
#include "desktop/host/automation/Target.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Immortal.h"

namespace desktop {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The whole text must be a number, so "12px" and an empty text fail. from_chars also reads
    // "inf" and "nan", which isfinite turns away.
    return error == std::errc() && end == text.end() && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<engine::Point> parsePoint(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parse<float>(text.substr(0, comma));
    const auto y = parse<float>(text.substr(comma + 1));
    return x && y ? std::optional(engine::Point(*x, *y)) : std::nullopt;
}

std::string onOneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    // In a text of nothing but spaces the search gives npos, which plus 1 wraps to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text.erase(0, text.find_first_not_of(' '));
}

std::vector<ShownNode> select(const std::vector<ShownNode>& nodes, auto test) {
    std::vector<ShownNode> selected;
    std::ranges::copy_if(nodes, std::back_inserter(selected), test);
    return selected;
}

std::vector<ShownNode> matchExactly(const std::vector<ShownNode>& nodes, const std::string& name) {
    const auto& lookup = engine::immortal<Target::TextLookup>();
    const std::string* translated = lookup ? lookup(name) : nullptr;
    return select(nodes, [&](const ShownNode& node) {
        // The slash keeps "ok.png" from matching "book.png", while "ui/ok.png" still fits.
        if (node.text.empty()) return node.picture == name || node.picture.ends_with('/' + name);
        const std::string text = onOneLine(node.text);
        return text == onOneLine(name) || (translated && text == onOneLine(*translated));
    });
}

std::vector<ShownNode> match(const std::vector<ShownNode>& nodes, const std::string& name) {
    auto exact = matchExactly(nodes, name);
    // A lone "*" is a plain name here, not a pattern that fits everything.
    if (!exact.empty() || name.size() < 2 || name.find('*') == std::string::npos) return exact;
    return select(nodes, [&](const ShownNode& node) {
        return fnmatch(name.c_str(), onOneLine(node.text + node.picture).c_str(), 0) == 0;
    });
}

}

Target::Target(std::string name) : m_sName(std::move(name)), m_point(parsePoint(m_sName)) {}

Target::Target(engine::Point point) : m_sName(fmt::format("{},{}", point.x, point.y)), m_point(point) {}

void Target::setTextLookup(TextLookup lookup) {
    engine::immortal<TextLookup>() = std::move(lookup);
}

std::optional<ShownNode> Target::find() const {
    if (m_point) return ShownNode{.box = {*m_point, {}}, .visiblePart = {*m_point, {}}};

    const std::vector<ShownNode> nodes = listShownNodes();
    // The whole name goes first, so a shown text that itself ends in "@2" can still be found.
    if (const auto matches = match(nodes, m_sName); !matches.empty()) return matches.back();

    const size_t at = m_sName.rfind('@');
    const auto ordinal = at == std::string::npos ? std::nullopt : parse<size_t>(m_sName.substr(at + 1));
    if (!ordinal || *ordinal == 0) return std::nullopt;
    const auto matches = match(nodes, m_sName.substr(0, at));
    return *ordinal <= matches.size() ? std::optional(matches[*ordinal - 1]) : std::nullopt;
}

}
