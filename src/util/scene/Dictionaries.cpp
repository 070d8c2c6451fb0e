#include "util/scene/Dictionaries.h"

#include "util/ValueTable.h"

namespace utils {

namespace {

using engine::Dictionary;
using runtime::BlockValue;

template <class Value>
void setBoxed(Dictionary& dictionary, std::string_view key, Value value) {
    dictionary.setObject(key, engine::makeRef<engine::Box<Value>>(std::move(value)));
}

}

void setString(Dictionary& dictionary, std::string_view key, std::string_view text) {
    setBoxed(dictionary, key, std::string(text));
}

std::string stringForKey(const Dictionary& dictionary, std::string_view key, std::string_view fallback) {
    return engine::unbox(dictionary.objectForKey(key), std::string(fallback));
}

void setBool(Dictionary& dictionary, std::string_view key, bool value) {
    setString(dictionary, key, value ? "true" : "false");
}

bool boolForKey(const Dictionary& dictionary, std::string_view key, bool fallback) {
    const std::string text = stringForKey(dictionary, key);
    return text == "true" || (fallback && text != "false");
}

void setInteger(Dictionary& dictionary, std::string_view key, int value) {
    setBoxed(dictionary, key, value);
}

int integerForKey(const Dictionary& dictionary, std::string_view key, int fallback) {
    return engine::unbox(dictionary.objectForKey(key), fallback);
}

void setFloat(Dictionary& dictionary, std::string_view key, float value) {
    setBoxed(dictionary, key, value);
}

float floatForKey(const Dictionary& dictionary, std::string_view key, float fallback) {
    return engine::unbox(dictionary.objectForKey(key), fallback);
}

void setDouble(Dictionary& dictionary, std::string_view key, double value) {
    setBoxed(dictionary, key, value);
}

double doubleForKey(const Dictionary& dictionary, std::string_view key, double fallback) {
    return engine::unbox(dictionary.objectForKey(key), fallback);
}

void setObject(Dictionary& dictionary, std::string_view key, engine::Object* object) {
    dictionary.setObject(key, object);
}

engine::Object* objectForKey(const Dictionary& dictionary, std::string_view key, engine::Object* fallback) {
    engine::Object* object = dictionary.objectForKey(key);
    return object ? object : fallback;
}

void setIntegerAsBlockValue(Dictionary& dictionary, std::string_view key, int value) {
    setBoxed(dictionary, key, BlockValue(value));
}

int integerFromBlockValueForKey(const Dictionary& dictionary, std::string_view key, int fallback) {
    return engine::unbox(dictionary.objectForKey(key), BlockValue(fallback)).getInteger();
}

int integerFromBlockValueForKey(const BlockValueMap& row, std::string_view key, int fallback) {
    const BlockValue* value = row.find(key);
    return value ? value->getInteger() : fallback;
}

std::string stringFromBlockValueForKey(const Dictionary& dictionary, std::string_view key, std::string_view fallback) {
    return engine::unbox(dictionary.objectForKey(key), BlockValue(fallback)).getString();
}

std::string stringFromBlockValueForKey(const BlockValueMap& row, std::string_view key, std::string_view fallback) {
    const BlockValue* value = row.find(key);
    return value ? value->getString() : std::string(fallback);
}

void copyDictionaryWithBlockValues(const runtime::ValueTable* source, runtime::ValueTable& target) {
    target = source ? source->makeCopy() : runtime::ValueTable();
}

}
