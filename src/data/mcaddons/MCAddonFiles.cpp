/*
 * Reads cached add-on lists and service replies as JSON, giving empty results where the expected
 * members are absent or of another type.
 */
#include "data/mcaddons/MCAddonFiles.h"

#include "util/JsonUtils.h"

namespace data::mcaddonFiles {

using util::JsonUtils;

// The result refers into `document`, or to a shared empty array, so it must not be used after the
// document is gone.
const util::JsonValue& entries(const util::JsonValue& document, std::string_view key) {
    const util::JsonValue* array = document.IsObject() ? JsonUtils::getArray(document, key) : nullptr;
    return array ? *array : JsonUtils::_gEmptyArray;
}

AttributionToolbarStats statsOf(const std::string& path) {
    util::JsonDocument document;
    if (!JsonUtils::readUnencrypted(document, path) || !document.IsObject()) return {};
    const util::JsonValue* aggs = JsonUtils::getObject(document, "aggs");
    const util::JsonValue* stats = aggs ? JsonUtils::getObject(*aggs, "stats") : nullptr;
    return stats ? AttributionToolbarStats::read(*stats) : AttributionToolbarStats{};
}

std::vector<std::string> termsOf(const util::JsonValue& document, std::string_view key) {
    std::vector<std::string> terms;
    for (const util::JsonValue& entry : entries(document, key).GetArray()) {
        // Entries that are not objects are skipped, so positions may differ from those in the
        // array.
        if (entry.IsObject()) terms.push_back(JsonUtils::getString(entry, "term"));
    }
    return terms;
}

bool isAcceptedList(std::string_view body) {
    util::JsonDocument document;
    if (!JsonUtils::readFromString(document, body)) return false;
    // A refusal carries no list, and must not empty the one that is shown.
    const util::JsonValue* result = document.IsObject() ? JsonUtils::find(document, "result") : nullptr;
    // Only a literal false refuses; a missing "result", or one of another type such as "false" in
    // quotes, accepts.
    return !(result && result->IsBool() && !result->GetBool());
}

}
