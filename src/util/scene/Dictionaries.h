#pragma once

// Typed access to dictionaries. A getter gives its fallback when the key is missing or holds another kind of value.

#include <string>
#include <string_view>

#include "engine/core/Containers.h"

namespace runtime {
class BlockValue;
class ValueTable;
}

namespace utils {

void setString(engine::Dictionary& dictionary, std::string_view key, std::string_view text);
std::string stringForKey(const engine::Dictionary& dictionary, std::string_view key, std::string_view fallback = {});

/// Stored as the text "true" or "false".
void setBool(engine::Dictionary& dictionary, std::string_view key, bool value);
bool boolForKey(const engine::Dictionary& dictionary, std::string_view key, bool fallback = false);

void setInteger(engine::Dictionary& dictionary, std::string_view key, int value);
int integerForKey(const engine::Dictionary& dictionary, std::string_view key, int fallback = 0);

void setFloat(engine::Dictionary& dictionary, std::string_view key, float value);
float floatForKey(const engine::Dictionary& dictionary, std::string_view key, float fallback = 0);

void setDouble(engine::Dictionary& dictionary, std::string_view key, double value);
double doubleForKey(const engine::Dictionary& dictionary, std::string_view key, double fallback = 0);

void setObject(engine::Dictionary& dictionary, std::string_view key, engine::Object* object);
engine::Object* objectForKey(const engine::Dictionary& dictionary, std::string_view key,
                             engine::Object* fallback = nullptr);

// Block values, boxed in a dictionary or as the columns of a database row. They convert to what is asked for.

using BlockValueMap = engine::OrderedMap<runtime::BlockValue>;

void setIntegerAsBlockValue(engine::Dictionary& dictionary, std::string_view key, int value);
int integerFromBlockValueForKey(const engine::Dictionary& dictionary, std::string_view key, int fallback = 0);
int integerFromBlockValueForKey(const BlockValueMap& row, std::string_view key, int fallback = 0);
std::string stringFromBlockValueForKey(const engine::Dictionary& dictionary, std::string_view key,
                                       std::string_view fallback = {});
std::string stringFromBlockValueForKey(const BlockValueMap& row, std::string_view key, std::string_view fallback = {});

/// Makes `target` a deep copy of `source`, or empty when that is null.
void copyDictionaryWithBlockValues(const runtime::ValueTable* source, runtime::ValueTable& target);

}
