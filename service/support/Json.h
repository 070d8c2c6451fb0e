#pragma once

#include <rapidjson/document.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace service {

/// rapidjson's allocator of plain memory, but one that throws `std::bad_alloc` when there is none, where rapidjson's
/// own would hand back nothing for it to write through.
class JsonAllocator {
public:
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size);
    void* Realloc(void* original, std::size_t originalSize, std::size_t newSize);
    static void Free(void* pointer);
};

using JsonValue = rapidjson::GenericValue<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<JsonAllocator>>;
using JsonDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<JsonAllocator>, JsonAllocator>;

/// A JSON value on its way out, kept as compact text: `Json::object({{"id", id}, {"tags", Json::array({"a", 2})}})`.
class Json {
public:
    using Member = std::pair<std::string_view, Json>;

    Json() = default;  ///< null
    Json(std::string_view text);
    Json(const std::string& text) : Json(std::string_view(text)) {}
    Json(const char* text) : Json(std::string_view(text)) {}
    Json(double number);
    Json(const JsonValue& value);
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
JsonDocument parseJson(std::string_view text);

/// Hears a document as `scanJson` reads it, without a tree of it being built.
class JsonScanner {
public:
    virtual ~JsonScanner() = default;
    /// An object's member name; its value comes next.
    virtual void key(std::string_view name) = 0;
    /// A value that holds no others: the text of a string, nothing for a number, a flag or null.
    virtual void scalar(std::optional<std::string_view> text) = 0;
    virtual void begin(bool isObject) = 0;
    virtual void end() = 0;
};

/// Gives up to `room` bytes of a document into the buffer and answers how many; 0 at its end.
using JsonSource = std::function<std::size_t(char* into, std::size_t room)>;

/// Reads a caller's JSON as it arrives, holding no more of it than one string, and tells the scanner what it holds.
/// Broken text, or text nested too deeply, is a bad request, and more than `maxBytes` is too large.
void scanJson(const JsonSource& source, JsonScanner& scanner, std::size_t maxBytes);

// A member that is missing or of another type, or a value that is no object, gives the fallback.
const JsonValue& memberOf(const JsonValue& object, std::string_view name);  ///< null when missing
std::string textOf(const JsonValue& object, std::string_view name, std::string_view fallback = {});
std::int64_t integerOf(const JsonValue& object, std::string_view name, std::int64_t fallback = 0);
bool flagOf(const JsonValue& object, std::string_view name, bool fallback = false);
JsonValue::ConstArray arrayOf(const JsonValue& object, std::string_view name);

}
