#pragma once

// The links that in-app messages carry, and the host hands over: a web address, or a route of the app with its
// arguments. A link is a text from outside: what it names is checked before it is followed.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace appui {

class DeepLink {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    enum class Shape {
        Web,   ///< "http:" or "https:" at the start
        Path,  ///< three pieces between slashes, read as an address: "any/templates/mcaddons?category=skins"
        Name,  ///< two pieces: "x/home", "x/project?action=play&pid=ID"
    };

    /// Null for a text of no known shape, a path that does not read as an address, one with a port, or a name
    /// with more than one "?".
    static std::optional<DeepLink> parse(std::string_view text);

    /// The value of the first pair named `name`, else `fallback`.
    static std::string _getValue(const Pairs& pairs, std::string_view name, std::string_view fallback = {});

    Shape shape() const { return m_shape; }
    const std::string& text() const { return m_sText; }
    /// The three segments of a path; for a name, the first piece and the name.
    const std::vector<std::string>& segments() const { return m_vSegments; }
    const std::string& name() const { return m_sName; }
    /// Of a path: the address's query, decoded. Of a name: the pairs after its "?", as written.
    const Pairs& query() const { return m_vQuery; }
    std::string value(std::string_view key) const { return _getValue(m_vQuery, key); }
    /// The query of the whole text read as an address, decoded; empty when it does not read as one.
    Pairs addressQuery() const;

private:
    static std::optional<Pairs> _readAddress(std::string_view text, std::vector<std::string>* segments);

    Shape m_shape = Shape::Name;
    std::string m_sText;
    std::vector<std::string> m_vSegments;
    std::string m_sName;
    Pairs m_vQuery;
};

}
