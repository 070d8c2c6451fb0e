#pragma once

#include <rapidjson/document.h>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace service {

/// A JSON value on its way out, kept as compact text: `Json::object({{"id", id}, {"tags", Json::array({"a", 2})}})`.
class Json {
public:
    using Member = std::pair<std::string_view, Json>;

    Json() = default;  ///< null
    Json(std::string_view text);
    Json(const std::string& text) : Json(std::string_view(text)) {}
    Json(const char* text) : Json(std::string_view(text)) {}
    Json(double number);
    Json(const rapidjson::Value& value);
    template <std::integral T>
    Json(T number) : m_sText(std::to_string(number)) {}
    template <std::integral T>
    requires std::same_as<T, bool> Json(T flag) : m_sText(flag ? "true" : "false") {}

    static Json object(std::initializer_list<Member> members = {});
    static Json array(std::initializer_list<Json> elements = {});
    /// Wraps text that is known to be JSON, such as a stored document.
    static Json raw(std::string text);

    /// Appends a member to an object.
    Json& add(std::string_view name, const Json& value);
    /// Appends an element to an array.
    Json& push(const Json& element);

    const std::string& text() const { return m_sText; }

private:
    void _appendInside(std::string_view item);

    std::string m_sText = "null";
};

/// Parses a caller's JSON. Text that is broken, or nested too deeply to walk, is a bad request.
rapidjson::Document parseJson(std::string_view text);

// A member that is missing or of another type, or a value that is no object, gives the fallback.
const rapidjson::Value& memberOf(const rapidjson::Value& object, std::string_view name);  ///< null when missing
std::string textOf(const rapidjson::Value& object, std::string_view name, std::string_view fallback = {});
std::int64_t integerOf(const rapidjson::Value& object, std::string_view name, std::int64_t fallback = 0);
bool flagOf(const rapidjson::Value& object, std::string_view name, bool fallback = false);
rapidjson::Value::ConstArray arrayOf(const rapidjson::Value& object, std::string_view name);

}
