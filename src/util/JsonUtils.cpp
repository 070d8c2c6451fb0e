/*
 * Looks up, compares, copies and adds members of JSON values. A lookup by key comes down to
 * `find`, a linear scan; `findIf` puts a type test behind it, and the typed getters differ mainly
 * in the test and the fallback they pass. New members go through `_add`, with keys and texts
 * copied into the caller's allocator, which must live as long as the target does. Comparing works
 * through a list of pairs still to be checked, and copying replays the source as events into a
 * document that builds on the target's allocator.
 */
#include "util/JsonUtils.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "util/json/JsonWalk.h"

namespace util {

namespace {

using Test = bool (JsonValue::*)() const;
using PairsToCompare = std::vector<std::pair<const JsonValue*, const JsonValue*>>;

/// The member if it passes `test`, else `fallback`.
template <class Value>
Value* findIf(Value& object, std::string_view key, Test test, std::type_identity_t<Value*> fallback = nullptr) {
    // `Value` is deduced from `object` alone, const or not, so that one template serves both the
    // reading and the writeable getters; `type_identity_t` keeps a null fallback from confusing
    // the deduction.
    Value* member = JsonUtils::find(object, key);
    return member && (member->*test)() ? member : fallback;
}

template <class T>
T getIf(const JsonValue& object, std::string_view key, Test test, T fallback) {
    // `T` comes from the fallback, and `test` has to guarantee that `Get<T>` is allowed: `IsInt`
    // for int, `IsUint64` for uint64_t. RapidJSON asserts when they disagree.
    const JsonValue* member = findIf(object, key, test);
    return member ? member->Get<T>() : fallback;
}

void copyIf(const JsonValue& source, JsonValue& target, std::string_view key, Test test, JsonAllocator& allocator) {
    if (const JsonValue* member = findIf(source, key, test)) {
        // The member is copied before it is added, since RapidJSON moves values into their new
        // parent and would otherwise empty the source.
        JsonUtils::add(target, key, JsonUtils::copy(*member, allocator), allocator);
    }
}

bool sameNumber(const JsonValue& first, const JsonValue& second) {
    // One double is enough to compare both as doubles, so 5 equals 5.0. NaN equals nothing, not
    // even itself.
    if (first.IsDouble() || second.IsDouble()) return first.GetDouble() == second.GetDouble();
    // An integer that is no int64 lies above the int64 maximum, so it cannot equal one that is.
    if (first.IsInt64() != second.IsInt64()) return false;
    return first.IsInt64() ? first.GetInt64() == second.GetInt64() : first.GetUint64() == second.GetUint64();
}

bool pairElements(const JsonValue& first, const JsonValue& second, PairsToCompare& pairs) {
    if (first.Size() != second.Size()) return false;
    for (rapidjson::SizeType index = 0; index < first.Size(); ++index)
        pairs.emplace_back(&first[index], &second[index]);
    return true;
}

bool pairMembers(const JsonValue& first, const JsonValue& second, PairsToCompare& pairs) {
    if (first.MemberCount() != second.MemberCount()) return false;
    // Steps through `second` by position alongside the loop. The equal counts checked above keep
    // it short of the end whenever it is read.
    auto opposite = second.MemberBegin();
    for (const auto& [name, value] : first.GetObject()) {
        // Members mostly come in the same order, which saves the search.
        const std::string_view key = JsonUtils::view(name);
        const JsonValue* other =
            JsonUtils::view(opposite->name) == key ? &opposite->value : JsonUtils::find(second, key);
        if (!other) return false;
        pairs.emplace_back(&value, other);
        ++opposite;
    }
    return true;
}

/// Compares two values but for their children, which are added to `pairs`.
bool sameAtTop(const JsonValue& first, const JsonValue& second, PairsToCompare& pairs) {
    // RapidJSON has separate types for true and false, so this line already settles booleans, and
    // null as well.
    if (first.GetType() != second.GetType()) return false;
    if (first.IsObject()) return pairMembers(first, second, pairs);
    if (first.IsArray()) return pairElements(first, second, pairs);
    // For booleans and null both views are empty and thus equal, which is right because their
    // types have matched.
    return first.IsNumber() ? sameNumber(first, second) : JsonUtils::view(first) == JsonUtils::view(second);
}

}

// Shared fallbacks of `getObject` and `getArray`: a caller can read on from a missing member
// without testing for null.
const JsonValue JsonUtils::_gEmptyObject(rapidjson::kObjectType);
const JsonValue JsonUtils::_gEmptyArray(rapidjson::kArrayType);

const JsonValue* JsonUtils::find(const JsonValue& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    for (const auto& [name, value] : object.GetObject()) {
        // Compares whole lengths, so a key containing a NUL is told apart from its beginning. The
        // pointer given is into the object, and adding members may move them and leave it
        // dangling.
        if (view(name) == key) return &value;
    }
    return nullptr;
}

JsonValue* JsonUtils::find(JsonValue& object, std::string_view key) {
    // `as_const` picks the const overload; without it this would call itself endlessly. Casting
    // const away is allowed because the caller's object is not const.
    return const_cast<JsonValue*>(find(std::as_const(object), key));
}

bool JsonUtils::getBoolean(const JsonValue& object, std::string_view key, bool fallback) {
    return getIf(object, key, &JsonValue::IsBool, fallback);
}

int JsonUtils::getInteger(const JsonValue& object, std::string_view key, int fallback) {
    // A number out of int's range fails `IsInt` and gives the fallback: 2147483648 does,
    // 2147483647 is returned.
    return getIf(object, key, &JsonValue::IsInt, fallback);
}

int JsonUtils::getIntegerHandlingOverflow(const JsonValue& object, std::string_view key, int fallback) {
    const JsonValue* member = findIf(object, key, &JsonValue::IsNumber);
    if (!member || member->IsDouble()) return fallback;
    if (member->IsInt()) return member->GetInt();
    // What is left is an integer outside int's range, and only a positive one passes `IsUint64`:
    // 3000000000 gives -1, -3000000000 gives 0.
    return member->IsUint64() ? -1 : 0;
}

unsigned JsonUtils::getUnsignedInteger(const JsonValue& object, std::string_view key, unsigned fallback) {
    return getIf(object, key, &JsonValue::IsUint, fallback);
}

int64_t JsonUtils::getLong(const JsonValue& object, std::string_view key, int64_t fallback) {
    // `IsUint64` holds for every integer from 0 up, so -5 gives the fallback, while
    // 9223372036854775808, one more than int64_t holds, becomes the maximum.
    const JsonValue* member = findIf(object, key, &JsonValue::IsUint64);
    if (!member) return fallback;
    return member->IsInt64() ? member->GetInt64() : std::numeric_limits<int64_t>::max();
}

uint64_t JsonUtils::getUInt64(const JsonValue& object, std::string_view key, uint64_t fallback) {
    return getIf(object, key, &JsonValue::IsUint64, fallback);
}

double JsonUtils::getDouble(const JsonValue& object, std::string_view key, double fallback) {
    return getIf(object, key, &JsonValue::IsDouble, fallback);
}

double JsonUtils::getDoubleFromAnyNumber(const JsonValue& object, std::string_view key, double fallback) {
    // `Get<double>` converts integers too, so 5 gives 5.0; beyond 2^53 they may be rounded.
    return getIf(object, key, &JsonValue::IsNumber, fallback);
}

std::string JsonUtils::getString(const JsonValue& object, std::string_view key, std::string_view fallback) {
    const JsonValue* member = findIf(object, key, &JsonValue::IsString);
    // `GetString` gives a plain pointer, whose conversion to a view measures up to the first NUL.
    // `view` uses the stored length instead.
    return std::string(member ? member->GetString() : fallback);
}

const JsonValue* JsonUtils::getObject(const JsonValue& object, std::string_view key, const JsonValue* fallback) {
    return findIf(object, key, &JsonValue::IsObject, fallback);
}

const JsonValue* JsonUtils::getArray(const JsonValue& object, std::string_view key, const JsonValue* fallback) {
    return findIf(object, key, &JsonValue::IsArray, fallback);
}

JsonValue* JsonUtils::getWriteableObject(JsonValue& object, std::string_view key, JsonValue* fallback) {
    // The default fallback is null here, as the shared empty object is const; callers have to
    // check before they write.
    return findIf(object, key, &JsonValue::IsObject, fallback);
}

JsonValue* JsonUtils::getWriteableArray(JsonValue& object, std::string_view key, JsonValue* fallback) {
    return findIf(object, key, &JsonValue::IsArray, fallback);
}

std::string_view JsonUtils::view(const JsonValue& value) {
    // The view points into the value. RapidJSON keeps short texts inside the value itself, so
    // moving or changing it invalidates the view.
    return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength()) : std::string_view();
}

std::vector<std::string> JsonUtils::getKeysFromObject(const JsonValue& object) {
    std::vector<std::string> keys;
    if (!object.IsObject()) return keys;
    // Keeps the order of the members, and a name that occurs twice is listed twice.
    for (const auto& member : object.GetObject()) keys.emplace_back(view(member.name));
    return keys;
}

std::vector<std::string> JsonUtils::getArrayOfStrings(const JsonValue& object, std::string_view key) {
    std::vector<std::string> texts;
    // `getArray` falls back to the shared empty array, so a missing member means no rounds rather
    // than a null dereference.
    for (const JsonValue& element : getArray(object, key)->GetArray()) {
        if (element.IsString()) texts.emplace_back(view(element));
    }
    return texts;
}

bool JsonUtils::isObjectAndHasMember(const JsonValue& object, std::string_view key) {
    // A member whose value is null counts as present.
    return find(object, key) != nullptr;
}

JsonValue JsonUtils::copy(const JsonValue& value, JsonAllocator& allocator) {
    auto replay = [&](JsonDocument& target) { return walkJson(value, target); };
    // Given an outside allocator, the document does not own the memory of what it builds, so the
    // result outlives it.
    JsonDocument document(&allocator);
    JsonValue& root = document.Populate(replay);
    // `root` is a reference into the document, so the move has to be spelled out; RapidJSON values
    // have no plain copy.
    return std::move(root);
}

bool JsonUtils::equals(const JsonValue& first, const JsonValue& second) {
    PairsToCompare pairs{{&first, &second}};
    while (!pairs.empty()) {
        // Taken by value, because `pop_back` destroys the pair and `sameAtTop` may then grow the
        // vector.
        const auto [left, right] = pairs.back();
        pairs.pop_back();
        if (!sameAtTop(*left, *right, pairs)) return false;
    }
    return true;
}

void JsonUtils::updateString(JsonValue& object, std::string_view key, std::string_view text, JsonAllocator& allocator) {
    // Only the value is replaced; the member keeps its name and its place.
    if (JsonValue* member = findIf(object, key, &JsonValue::IsString)) *member = _makeString(text, allocator);
}

void JsonUtils::copyInteger(const JsonValue& source, JsonValue& target, std::string_view key,
                            JsonAllocator& allocator) {
    copyIf(source, target, key, &JsonValue::IsInt, allocator);
}

void JsonUtils::copyBoolean(const JsonValue& source, JsonValue& target, std::string_view key,
                            JsonAllocator& allocator) {
    copyIf(source, target, key, &JsonValue::IsBool, allocator);
}

void JsonUtils::copyString(const JsonValue& source, JsonValue& target, std::string_view key, JsonAllocator& allocator) {
    copyIf(source, target, key, &JsonValue::IsString, allocator);
}

void JsonUtils::copyValues(const JsonValue& source, JsonValue& target, const Keys& keys, JsonAllocator& allocator) {
    for (const std::string_view key : keys) {
        // Takes members of any type, null included, and passes over keys that the source lacks.
        if (const JsonValue* member = find(source, key)) add(target, key, copy(*member, allocator), allocator);
    }
}

void JsonUtils::addValues(const JsonValue& value, JsonValue& target, const Keys& keys, JsonAllocator& allocator) {
    // Each key needs a copy of its own, since adding a value moves it away.
    for (const std::string_view key : keys) add(target, key, copy(value, allocator), allocator);
}

void JsonUtils::copyAndSetString(JsonDocument& document, std::string_view key, std::string_view text) {
    add(document, key, text, document.GetAllocator());
}

JsonValue JsonUtils::_makeString(std::string_view text, JsonAllocator& allocator) {
    // A default view has a null pointer, in whose place RapidJSON gets an empty literal. The
    // constructor with an allocator copies the text.
    return {text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator};
}

void JsonUtils::_add(JsonValue& object, std::string_view key, JsonValue value, JsonAllocator& allocator) {
    // A fresh null value thus becomes an object on the first add, but an array, text or number
    // loses its content.
    if (!object.IsObject()) object.SetObject();
    object.AddMember(_makeString(key, allocator), value, allocator);
}

void JsonUtils::_set(JsonValue& object, std::string_view key, JsonValue value, JsonAllocator& allocator) {
    // RapidJSON's assignment moves `value` even without `std::move`. For a target that is no
    // object `find` gives null, and `_add` turns it into one.
    if (JsonValue* member = find(object, key)) {
        *member = value;
    } else {
        _add(object, key, std::move(value), allocator);
    }
}

}
