/*
 * Looks up JSON members by key and checks their kind, so that readers get an empty result instead
 * of having to test for missing or mistyped data. The typed finders all go through `memberOf`. The
 * writing side adds an actor's data to an object under construction.
 */
#include "runtime/format/Members.h"

#include "runtime/model/Sprite.h"
#include "util/BlockValueJson.h"

namespace runtime::format {

const JsonValue& memberOf(const JsonValue& object, std::string_view key) {
    // A static null, so that the returned reference stays valid and lookups can be chained without
    // a test between them.
    static const JsonValue kAbsent;
    const JsonValue* member = JsonUtils::find(object, key);
    return member ? *member : kAbsent;
}

std::optional<std::string_view> findText(const JsonValue& object, std::string_view key) {
    const JsonValue& member = memberOf(object, key);
    // The view points into the document and must not outlive it.
    return member.IsString() ? std::optional(JsonUtils::view(member)) : std::nullopt;
}

std::optional<double> findNumber(const JsonValue& object, std::string_view key) {
    const JsonValue& member = memberOf(object, key);
    return member.IsNumber() ? std::optional(member.GetDouble()) : std::nullopt;
}

std::optional<int> findWhole(const JsonValue& object, std::string_view key) {
    const std::optional<double> number = findNumber(object, key);
    // 3.7 gives 3, and 1e12 gives the largest `int`.
    return number ? std::optional(saturatedInt(*number)) : std::nullopt;
}

std::optional<int> findInteger(const JsonValue& object, std::string_view key) {
    const JsonValue& member = memberOf(object, key);
    // A number stored as 3.0 is a double to RapidJSON and so counts as absent here, while
    // `findWhole` accepts it.
    return member.IsInt() ? std::optional(member.GetInt()) : std::nullopt;
}

std::vector<const JsonValue*> objectsIn(const JsonValue& array) {
    // The pointers refer to entries of `array`, which must stay unchanged while they are in use.
    std::vector<const JsonValue*> objects;
    if (!array.IsArray()) return objects;
    for (const JsonValue& entry : array.GetArray()) {
        if (entry.IsObject()) objects.push_back(&entry);
    }
    return objects;
}

ObjectBuilder& ObjectBuilder::addDataOf(const Sprite& actor) {
    // Each table becomes an object of its own, built with the same allocator as the outer one.
    const auto objectOf = [this](const ValueTable& table) {
        ObjectBuilder object = nested();
        for (const auto& entry : table) object.add(entry.name.str(), getFromBlockValue(entry.value, m_allocator));
        return object.take();
    };
    return add("variables", objectOf(actor.getVariables()))
        .add("varDefaults", objectOf(actor.getVarDefaults()))
        .add("lists", objectOf(actor.getLists()));
}

}
