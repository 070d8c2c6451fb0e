#pragma once

// What the readers and writers of the format share: members of JSON objects, and an actor's variables and lists.

#include <optional>

#include "util/JsonUtils.h"

namespace runtime {

class Sprite;
class ValueTable;

namespace format {

using util::JsonAllocator;
using util::JsonDocument;
using util::JsonUtils;
using util::JsonValue;

// Reading. A member of another kind counts as absent, and so does every member of what is no object.

/// A null value when absent.
const JsonValue& memberOf(const JsonValue& object, std::string_view key);
std::optional<std::string_view> findText(const JsonValue& object, std::string_view key);
inline std::string textOf(const JsonValue& object, std::string_view key) {
    return std::string(findText(object, key).value_or(""));
}
std::optional<double> findNumber(const JsonValue& object, std::string_view key);
/// Any number, truncated and saturated.
std::optional<int> findWhole(const JsonValue& object, std::string_view key);
/// Only a number that was written as an integer, and fits.
std::optional<int> findInteger(const JsonValue& object, std::string_view key);
/// The entries of an array that are objects.
std::vector<const JsonValue*> objectsIn(const JsonValue& array);

/// Builds an object, member by member.
class ObjectBuilder {
public:
    explicit ObjectBuilder(JsonAllocator& allocator) : m_allocator(allocator) {}

    /// `value` is a text, a number, a bool, or a JSON value to move in.
    template <class T>
    ObjectBuilder& add(std::string_view key, T&& value) {
        JsonUtils::add(m_object, key, std::forward<T>(value), m_allocator);
        return *this;
    }
    ObjectBuilder& addUnlessEmpty(std::string_view key, std::string_view text) {
        return text.empty() ? *this : add(key, text);
    }
    /// Adds an array of what `convert` makes of each item.
    ObjectBuilder& addArray(std::string_view key, const auto& items, const auto& convert) {
        return add(key, makeArray(items, convert));
    }
    /// Adds the "variables", "varDefaults" and "lists" of the actor.
    ObjectBuilder& addDataOf(const Sprite& actor);

    JsonValue makeArray(const auto& items, const auto& convert) const {
        JsonValue array(rapidjson::kArrayType);
        for (const auto& item : items) array.PushBack(JsonUtils::make(convert(item), m_allocator), m_allocator);
        return array;
    }
    JsonAllocator& getAllocator() const { return m_allocator; }
    /// Another, empty one for the same document.
    ObjectBuilder nested() const { return ObjectBuilder(m_allocator); }
    JsonValue take() { return std::move(m_object); }

private:
    JsonAllocator& m_allocator;
    JsonValue m_object{rapidjson::kObjectType};
};

}
}
