#pragma once

// The JSON types by name only, for headers. Sources include "util/JsonUtils.h".

#include <rapidjson/fwd.h>

namespace util {

using JsonValue = rapidjson::Value;
using JsonDocument = rapidjson::Document;
using JsonAllocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

}
