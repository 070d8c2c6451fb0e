/*
 * Loads and saves the record of a step tutorial as one JSON object; reading and writing must use
 * the same keys, or progress saved by one is lost to the other.
 */
#include "data/courses/DIYProgress.h"

#include "util/JsonUtils.h"

namespace data {

using util::JsonUtils;

bool DIYProgress::read(std::string_view path) {
    util::JsonDocument document;
    if (!JsonUtils::read(document, path)) return false;
    currentStep = JsonUtils::getInteger(document, "currentStep");
    completed = JsonUtils::getBoolean(document, "completed");
    return true;
}

bool DIYProgress::write(std::string_view path) const {
    util::JsonDocument document(rapidjson::kObjectType);
    JsonUtils::add(document, "currentStep", currentStep, document.GetAllocator());
    JsonUtils::add(document, "completed", completed, document.GetAllocator());
    return JsonUtils::write(document, path);
}

}
