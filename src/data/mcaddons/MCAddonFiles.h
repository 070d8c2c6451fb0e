#pragma once

// What the add-on manager's parts share: reading the cached lists and the screenshot queue.

#include <string>
#include <string_view>
#include <vector>

#include "data/projects/AttributionToolbarStats.h"
#include "util/json/JsonFwd.h"

namespace data::mcaddonFiles {

/// The entries of an array member of a document's top object; none when it is missing or no array.
const util::JsonValue& entries(const util::JsonValue& document, std::string_view key);
/// The totals in "aggs"/"stats" of a cached list.
AttributionToolbarStats statsOf(const std::string& path);
/// The "term" texts of the object entries of an array member.
std::vector<std::string> termsOf(const util::JsonValue& document, std::string_view key);
/// Whether a reply may replace a cached list: it parses, and its "result", if it has one, is not false.
bool isAcceptedList(std::string_view body);

/// Empties the screenshot queue, giving each entry's manager back its count.
void dropScreenshotQueue();

}
