/*
 * Decides whether a claim about a JSON reply holds, and words the outcome. The path is first
 * followed to a value inside the reply, then the relation picks a test from a table, which
 * compares that value with the expected text. Checking and explaining each follow the path anew
 * and keep no state between calls.
 */
#include "desktop/driver/Expectation.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>
#include <compare>

#include "desktop/driver/Command.h"

namespace desktop {
namespace {

using util::JsonUtils;
using util::JsonValue;

constexpr size_t kLongestQuote = 300;

std::string textOf(const JsonValue& value) {
    return value.IsString() ? std::string(JsonUtils::view(value)) : JsonUtils::json2string(value);
}

/// `length` is where a list's size is kept, since that is no value of the reply.
const JsonValue* follow(const JsonValue& from, std::string_view path, JsonValue& length) {
    if (const JsonValue* whole = JsonUtils::find(from, path)) return whole;  // a name may hold dots itself

    // "vars.list.2" gives the step "vars" and recurses with "list.2"; without a dot, the step is
    // the whole path and the value found is the answer.
    const size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const JsonValue* next = JsonUtils::find(from, step);
    if (from.IsArray()) {
        const auto index = parseNumber(step);
        // An index outside the list leaves `next` as it was, so 3 does not reach past a list of
        // three.
        if (index && *index >= 0 && *index < from.Size()) next = &from[static_cast<rapidjson::SizeType>(*index)];
        if (step == "length") next = &length.SetUint(from.Size());
    }
    return next && dot != std::string_view::npos ? follow(*next, path.substr(dot + 1), length) : next;
}

/// Only numbers have an order.
std::partial_ordering compare(const JsonValue& actual, const std::string& expected) {
    const std::string text = textOf(actual);
    const auto left = parseNumber(text);
    const auto right = parseNumber(expected);
    // Two numbers meet by value, so 3.0 equals "3". Otherwise equal texts are equivalent and
    // different ones unordered, for which != holds while ==, <, <=, > and >= all fail.
    if (left && right) return *left <=> *right;
    return text == expected ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

bool has(const JsonValue& actual, const std::string& part) {
    if (actual.IsObject()) return JsonUtils::find(actual, part);
    if (!actual.IsArray()) return textOf(actual).find(part) != std::string::npos;
    // A list needs a whole element equal to `part`, not a piece of one; an empty list has none, so
    // "lacks" holds for it.
    return std::any_of(actual.Begin(), actual.End(), [&](const JsonValue& item) { return compare(item, part) == 0; });
}

using Test = bool (*)(const JsonValue&, const std::string&);

const std::map<std::string_view, Test> kRelations{
    {"==", [](auto& actual, auto& value) { return compare(actual, value) == 0; }},
    {"!=", [](auto& actual, auto& value) { return compare(actual, value) != 0; }},
    {"<", [](auto& actual, auto& value) { return compare(actual, value) < 0; }},
    {"<=", [](auto& actual, auto& value) { return compare(actual, value) <= 0; }},
    {">", [](auto& actual, auto& value) { return compare(actual, value) > 0; }},
    {">=", [](auto& actual, auto& value) { return compare(actual, value) >= 0; }},
    {"has", has},
    {"lacks", [](auto& actual, auto& value) { return !has(actual, value); }},
    {"like", [](auto& actual, auto& value) { return fnmatch(value.c_str(), textOf(actual).c_str(), 0) == 0; }},
};

}

bool Expectation::holdsFor(const JsonValue& reply) const {
    const auto test = kRelations.find(relation);
    if (test == kRelations.end()) throw AutomationError(fmt::format("unknown relation \"{}\"", relation));
    JsonValue length;
    const JsonValue* actual = follow(reply, field, length);
    // An absent field fails every relation, even != and "lacks".
    return actual && test->second(*actual, value);
}

std::string Expectation::explain(const JsonValue& reply) const {
    JsonValue length;
    const JsonValue* actual = follow(reply, field, length);
    // The precision cuts a long value to its first kLongestQuote characters.
    return fmt::format("expected {} {} {}, but it is {:.{}}", field, relation, value,
                       actual ? JsonUtils::json2string(*actual) : "absent", kLongestQuote);
}

}
