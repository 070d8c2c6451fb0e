#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace data {

/// Builds the query of a URL or a form body. Every value is encoded, so none can end early or add a parameter:
///
///     Query::client().addId("p", projectId).add("q", searchText).add("limit", 12)
class Query {
public:
    Query() = default;
    /// Starts with the client query: installation, versions, language and device.
    static Query client();
    /// The client query for downloading projects and courses, which may ask for them "standalone".
    static Query clientForProjects();
    /// Starts with text that is encoded already.
    static Query encoded(std::string text);

    /// Encodes with `Utils::urlencode`, which escapes "-", "." and "_" too.
    Query& add(std::string_view name, std::string_view value);
    /// A number in decimal; a bool as "true" or "false".
    template <std::integral T>
    Query& add(std::string_view name, T value) {
        if constexpr (std::same_as<T, bool>) {
            return _append(name, value ? "true" : "false");
        } else {
            return _append(name, std::to_string(value));
        }
    }
    /// For ids and category names, which stay readable: letters, digits, "-", ".", "_", ":" and "~" go out as they are.
    Query& addId(std::string_view name, std::string_view id);
    /// An id encoded as `addId` does, for a part of a path.
    static std::string encodeId(std::string_view id);
    Query& addIfNotEmpty(std::string_view name, std::string_view value);

    const std::string& str() const { return m_sText; }

private:
    Query& _append(std::string_view name, std::string_view encodedValue);

    std::string m_sText;
};

}
