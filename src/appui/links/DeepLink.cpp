/*
 * Sorts a link's text into one of three shapes and takes it apart. parse() checks for a web prefix
 * first, then counts the pieces between slashes, and hands the three-piece shape to Poco's address
 * parser. A text that fits no shape gives nullopt, and Poco's exceptions end in _readAddress().
 */
#include "appui/links/DeepLink.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <algorithm>

namespace appui {

namespace {

constexpr size_t kPathPieces = 3;
constexpr size_t kNamePieces = 2;

// Keeps empty pieces and returns at least one, so "a//b" gives three and a caller may read the
// first without a check.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

/// "a=1&b" gives ("a", "1") and ("b", "").
DeepLink::Pairs splitPairs(std::string_view query) {
    DeepLink::Pairs pairs;
    // Without this, split() would return one empty piece, and with it a pair that has no name.
    if (query.empty()) return pairs;
    for (const std::string& piece : split(query, '&')) {
        // Only the first "=" separates: "a=b=c" gives ("a", "b=c").
        const size_t equals = piece.find('=');
        if (equals == std::string::npos) {
            pairs.emplace_back(piece, "");
        } else {
            pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        }
    }
    return pairs;
}

}

std::optional<DeepLink> DeepLink::parse(std::string_view text) {
    DeepLink link;
    link.m_sText = text;
    if (text.starts_with("http:") || text.starts_with("https:")) {
        link.m_shape = Shape::Web;
        return link;
    }

    const std::vector<std::string> pieces = split(text, '/');
    if (pieces.size() == kPathPieces) {
        link.m_shape = Shape::Path;
        std::optional<Pairs> query = _readAddress(text, &link.m_vSegments);
        // An address whose path has fewer segments, such as "scheme://home", names nothing.
        if (!query || link.m_vSegments.size() < kPathPieces) return std::nullopt;
        link.m_vQuery = std::move(*query);
        return link;
    }
    if (pieces.size() == kNamePieces) {
        link.m_shape = Shape::Name;
        const std::vector<std::string> nameAndQuery = split(pieces[1], '?');
        if (nameAndQuery.size() > 2) return std::nullopt;
        link.m_vSegments = {pieces[0], nameAndQuery[0]};
        link.m_sName = nameAndQuery[0];
        if (nameAndQuery.size() == 2) link.m_vQuery = splitPairs(nameAndQuery[1]);
        return link;
    }
    return std::nullopt;
}

std::optional<DeepLink::Pairs> DeepLink::_readAddress(std::string_view text, std::vector<std::string>* segments) try {
    const Poco::URI uri{std::string(text)};
    // The links name screens, never a server: an address with a port is not one of them.
    if (uri.getSpecifiedPort() != 0) return std::nullopt;
    if (segments) uri.getPathSegments(*segments);
    Pairs pairs;
    for (auto& [name, value] : uri.getQueryParameters()) pairs.emplace_back(std::move(name), std::move(value));
    return pairs;
} catch (const Poco::Exception&) {
    return std::nullopt;
}

// Reads the stored text afresh, so it also serves a web link, whose m_vQuery parse() leaves empty.
DeepLink::Pairs DeepLink::addressQuery() const {
    return _readAddress(m_sText, nullptr).value_or(Pairs{});
}

std::string DeepLink::_getValue(const Pairs& pairs, std::string_view name, std::string_view fallback) {
    // A pair with an empty value still counts as found: "category=" gives "", not the fallback.
    const auto found = std::ranges::find(pairs, name, &std::pair<std::string, std::string>::first);
    return found == pairs.end() ? std::string(fallback) : found->second;
}

}
