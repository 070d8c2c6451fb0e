// Objects, and the bracket blocks, which also index lists from 0.

#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "util/BlockValueJson.h"

namespace runtime {

namespace {

/// How far past its end a list is padded to take an item.
constexpr size_t kMaxPadding = 1'000'000;

/// The runtime shows a few values of its own as the entries of an object.
bool isRuntimeEntry(const BlockValue& object, const BlockValue& key, std::string_view entry) {
    return object.textView() == "VexlorRuntime" && key.textView() == entry;
}

// Gives the world state as a value where its text parses, and the raw text itself otherwise, so a
// state that was stored as a plain word still comes back.
BlockValue worldState() {
    const std::string& text = theRuntime().getWorldState();
    return parseBlockValue(text).value_or(text);
}

// std::ssize is signed, so both tests compare as signed numbers and a negative index fails instead
// of turning into a huge one.
bool hasIndex(const ValueList& items, int index) {
    return index >= 0 && index < std::ssize(items);
}

// An index at or past the end grows the list and fills the gap with 0: setting index 4 in a list
// of 2 items resizes it to 5, with 0 at 2 and 3. An index beyond the padding or size limit leaves
// the list as it was.
void setItem(ValueList& items, size_t index, BlockValue value) {
    if (index >= items.size()) {
        if (index - items.size() > kMaxPadding || index >= BlockValue::kMaxItems) return;
        items.resize(index + 1, BlockValue(0));
    }
    items[index] = std::move(value);
}

// An empty key is ignored. Once the table holds kMaxItems entries, a new key is dropped, while a
// key that is already there can still be overwritten.
void setEntry(BlockValue& object, const Name& key, BlockValue value) {
    if (key.empty()) return;
    ValueTable& entries = object.getObj();
    if (entries.size() < BlockValue::kMaxItems || entries.contains(key)) entries.set(key, std::move(value));
}

}

BlockValue valueObjNew(Script&, const Args&) {
    return BlockValue::createObj();
}

Step blockObjSet(Script&, const Args& args) {
    BlockValue object = args.value(0);
    const BlockValue key = args.value(1).toNative();
    BlockValue value = args.value(2);

    // The runtime's own entry is tested first, since it is recognised by the object's text and not
    // by a table.
    if (isRuntimeEntry(object, key, "worldState")) {
        theRuntime().setWorldState(value.getString());
    } else if (object.isList() && key.isNumber() && key.getInteger() >= 0) {
        setItem(*object.getList(), static_cast<size_t>(key.getInteger()), std::move(value));
    } else if (object.isList() || object.isObject()) {
        // A list lands here when its key is negative or no number; the key then counts as a name.
        setEntry(object, key.getString(), std::move(value));
    }
    return Step::Done;
}

Step blockObjDel(Script&, const Args& args) {
    const BlockValue object = args.value(0);
    const BlockValue key = args.value(1).toNative();

    if (ValueTable* entries = object.getEntries()) entries->erase(key.getString());
    // hasIndex has to pass before the iterator is moved, as erasing outside the list is undefined.
    // Later items move down by one.
    if (ValueList* items = object.getList(); items && key.isNumber() && hasIndex(*items, key.getInteger())) {
        items->erase(items->begin() + key.getInteger());
    }
    return Step::Done;
}

BlockValue valueObjGet(Script&, const Args& args) {
    const BlockValue object = args.value(0);
    const BlockValue key = args.value(1);

    if (const ValueList* items = object.getList()) {
        // "length" is tested before the key is read as an index.
        if (key.textView() == "length") return object.getInteger();
        return hasIndex(*items, key.getInteger()) ? (*items)[key.getInteger()].toNative() : BlockValue();
    }
    if (const ValueTable* entries = object.getEntries()) return entries->get(key.getString()).toNative();
    if (isRuntimeEntry(object, key, "worldState")) return worldState();
    if (isRuntimeEntry(object, key, "notchInset")) return theRuntime().getNotchInsetInVexlorProjectPx();
    return {};
}

BlockValue valueObjLength(Script&, const Args& args) {
    const BlockValue object = args.value(0);
    return object.isList() || object.isObject() ? object.getInteger() : 0;
}

BlockValue valueObjKeys(Script&, const Args& args) {
    const BlockValue object = args.value(0);
    ValueList keys;
    if (const ValueTable* entries = object.getEntries()) {
        // Keys are handed out as texts for both kinds: a list of 2 items gives "0" and "1".
        for (const auto& entry : *entries) keys.emplace_back(entry.name.str());
    } else if (const ValueList* items = object.getList()) {
        for (size_t index = 0; index < items->size(); ++index) keys.emplace_back(std::to_string(index));
    }
    return BlockValue::createList(std::move(keys));
}

BlockValue valueObjValues(Script&, const Args& args) {
    const BlockValue object = args.value(0);
    ValueList values;
    if (const ValueTable* entries = object.getEntries()) {
        for (const auto& entry : *entries) values.push_back(entry.value);
    }
    return BlockValue::createList(std::move(values));
}

}
