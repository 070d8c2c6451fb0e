#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/json/JsonFwd.h"

namespace util {

/// Reads, builds and writes JSON. Headers that only name the types include "util/json/JsonFwd.h".
///
/// Documents may nest to any depth, and the library's own `Parse`, `Accept`, `CopyFrom` and `==` recurse. Use
/// `readFromString`, `json2string`, `copy` and `equals`, which do not, and which keep every double exact.
class JsonUtils {
public:
    using Keys = std::vector<std::string_view>;

    static const JsonValue _gEmptyObject;
    static const JsonValue _gEmptyArray;

    // Getters give the fallback when `object` is no object, lacks the member, or holds another type there.

    /// The first member of that name, of any type, or null.
    static const JsonValue* find(const JsonValue& object, std::string_view key);
    static JsonValue* find(JsonValue& object, std::string_view key);

    static bool getBoolean(const JsonValue& object, std::string_view key, bool fallback = false);
    static int getInteger(const JsonValue& object, std::string_view key, int fallback = 0);
    /// An integer too large gives -1, one too small 0.
    static int getIntegerHandlingOverflow(const JsonValue& object, std::string_view key, int fallback = 0);
    static unsigned getUnsignedInteger(const JsonValue& object, std::string_view key, unsigned fallback = 0);
    /// Refuses negative numbers, and saturates.
    static int64_t getLong(const JsonValue& object, std::string_view key, int64_t fallback = 0);
    static uint64_t getUInt64(const JsonValue& object, std::string_view key, uint64_t fallback = 0);
    /// Takes 5.0 but refuses 5.
    static double getDouble(const JsonValue& object, std::string_view key, double fallback = 0);
    static double getDoubleFromAnyNumber(const JsonValue& object, std::string_view key, double fallback = 0);
    /// Up to the first NUL.
    static std::string getString(const JsonValue& object, std::string_view key, std::string_view fallback = {});

    static const JsonValue* getObject(const JsonValue& object, std::string_view key,
                                      const JsonValue* fallback = &_gEmptyObject);
    static const JsonValue* getArray(const JsonValue& object, std::string_view key,
                                     const JsonValue* fallback = &_gEmptyArray);
    static JsonValue* getWriteableObject(JsonValue& object, std::string_view key, JsonValue* fallback = nullptr);
    static JsonValue* getWriteableArray(JsonValue& object, std::string_view key, JsonValue* fallback = nullptr);

    /// The text of a string value, such as a member's name; empty for any other value.
    static std::string_view view(const JsonValue& value);
    static std::vector<std::string> getKeysFromObject(const JsonValue& object);
    /// The strings of an array member; its other elements are skipped.
    static std::vector<std::string> getArrayOfStrings(const JsonValue& object, std::string_view key);
    static bool isObjectAndHasMember(const JsonValue& object, std::string_view key);

    // Building. Keys and texts are copied. Only `set` and `updateString` replace; the rest add a second member.

    /// A JSON value from a text, number or boolean; a `JsonValue` is moved.
    template <class T>
    static JsonValue make(T&& value, JsonAllocator& allocator) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return _makeString(value, allocator);
        } else {
            return JsonValue(std::forward<T>(value));
        }
    }
    template <class T>
    static void add(JsonValue& object, std::string_view key, T&& value, JsonAllocator& allocator) {
        _add(object, key, make(std::forward<T>(value), allocator), allocator);
    }
    template <class T>
    static void set(JsonValue& object, std::string_view key, T&& value, JsonAllocator& allocator) {
        _set(object, key, make(std::forward<T>(value), allocator), allocator);
    }

    /// A deep copy that shares nothing with `value`.
    static JsonValue copy(const JsonValue& value, JsonAllocator& allocator);
    /// Numbers compare by value, and members in any order.
    static bool equals(const JsonValue& first, const JsonValue& second);

    /// Does nothing unless the member exists and is a string.
    static void updateString(JsonValue& object, std::string_view key, std::string_view text, JsonAllocator& allocator);
    static void copyInteger(const JsonValue& source, JsonValue& target, std::string_view key, JsonAllocator& allocator);
    static void copyBoolean(const JsonValue& source, JsonValue& target, std::string_view key, JsonAllocator& allocator);
    static void copyString(const JsonValue& source, JsonValue& target, std::string_view key, JsonAllocator& allocator);
    static void copyValues(const JsonValue& source, JsonValue& target, const Keys& keys, JsonAllocator& allocator);
    /// Adds a copy of `value` under each key.
    static void addValues(const JsonValue& value, JsonValue& target, const Keys& keys, JsonAllocator& allocator);
    static void copyAndSetString(JsonDocument& document, std::string_view key, std::string_view text);

    // Files and texts. A failed read leaves the document's content as it was.

    /// Finds the file through the search paths, and deciphers it if need be.
    static bool read(JsonDocument& document, std::string_view path);
    static bool readUnencrypted(JsonDocument& document, std::string_view path);
    static bool readFromString(JsonDocument& document, std::string_view text);
    static bool hasJsonParsingError(const JsonDocument& document) { return document.HasParseError(); }
    /// Parses a reply of the service, and tells whether its "result" is true.
    static bool isSuccessfulHttpResponse(JsonDocument& document, std::string_view body);

    /// Replaces the file whole or not at all.
    static bool write(const JsonValue& value, std::string_view path, bool pretty = false);
    /// Compact. Numbers that JSON lacks are written as the texts "nan", "inf" and "-inf".
    static std::string json2string(const JsonValue& value);
    static std::string debugPrettyPrint(const JsonValue& value);
    static void debugLog(const JsonValue& value);

private:
    static JsonValue _makeString(std::string_view text, JsonAllocator& allocator);
    static void _add(JsonValue& object, std::string_view key, JsonValue value, JsonAllocator& allocator);
    static void _set(JsonValue& object, std::string_view key, JsonValue value, JsonAllocator& allocator);
};

}
