#pragma once

// Block values to and from JSON.

#include <rapidjson/document.h>

#include <optional>

#include "util/BlockValue.h"

namespace runtime {

class ValueWalk;

/// An integer beyond 32 bits becomes a double, a member without a name is skipped, and what is nested more than
/// `ValueWalk::kMaxDepth` deep is nil.
BlockValue makeBlockValue(const rapidjson::Value& json);
/// Nothing when `text` is not JSON.
std::optional<BlockValue> parseBlockValue(std::string_view text);

/// NaN and the infinities become the texts that `toNative` turns back; a list or object inside itself becomes null.
rapidjson::Value getFromBlockValue(const BlockValue& value, rapidjson::Document::AllocatorType& allocator);
/// The same as compact text.
std::string toJsonText(const BlockValue& value);
/// As part of a walk that is under way. It gives up once the text is longer than a program's texts may be.
std::string toJsonText(const BlockValue& value, ValueWalk& walk);

}
