// Named lists, whose positions count from 1.
//
// A socket can call a function that changes the list, so positions are checked only after all sockets have run.

#include "runtime/blocks/ListBlocks.h"

#include "engine/core/Random.h"
#include "runtime/blocks/Scopes.h"
#include "util/text/Numbers.h"

namespace runtime {

namespace {

constexpr size_t kEnd = std::numeric_limits<size_t>::max();

ValueTable* _findVariableTable(Script& script, const Name& name) {
    Sprite& actor = actorOf(script);
    Sprite& stage = background();
    return tableWith(name, script.getScriptVars(), script.getFnArgs(), actor.getLists(), actor.getVariables(),
                     stage.getLists(), stage.getVariables(), actor.getVarTransient());
}

/// Nil when there is no such name.
BlockValue valueNamed(Script& script, const Name& name) {
    const ValueTable* table = _findVariableTable(script, name);
    return table ? table->get(name) : BlockValue();
}

BlockValue listIn(Script& script, const Args& args, int socket) {
    return valueNamed(script, variableOrListName(args, socket));
}

/// 0 for anything but a list.
size_t lengthOf(const BlockValue& list) {
    const ValueList* items = list.getList();
    return items ? items->size() : 0;
}

size_t randomIndex(size_t length) {
    return length > 0 ? static_cast<size_t>(engine::Random::next()) % length : 0;
}

/// For "last" or a number. Past the end when there is no such item.
size_t indexAt(const BlockValue& position, size_t length) {
    return (position.textView() == "last" ? length : static_cast<size_t>(std::max(position.getInteger(), 0))) - 1;
}

/// For "any", "last" or a number. Null when there is no such item.
BlockValue* itemAt(const BlockValue& list, const BlockValue& position) {
    ValueList* items = list.getList();
    if (!items) return nullptr;
    const size_t index = position.textView() == "any" ? randomIndex(items->size()) : indexAt(position, items->size());
    return index < items->size() ? &(*items)[index] : nullptr;
}

/// For "all", "last" or a number. Nothing when there is no such item.
void deleteItem(const BlockValue& list, const BlockValue& position) {
    ValueList* items = list.getList();
    if (!items) return;
    if (position.textView() == "all") {
        items->clear();
    } else if (const size_t index = indexAt(position, items->size()); index < items->size()) {
        items->erase(items->begin() + static_cast<ptrdiff_t>(index));
    }
}

size_t insertionIndex(std::string_view position, size_t length) {
    if (position == "any") return randomIndex(length);
    const int number = saturatedInt(Utils::parseFloat(position));
    return number >= 1 && std::cmp_less_equal(number, length) ? static_cast<size_t>(number) - 1 : kEnd;
}

/// Inserts the values of the first `count` sockets, in order, from `index` on.
template <class Sockets>
void insertItems(const BlockValue& list, size_t index, const Sockets& sockets, int count) {
    for (int socket = 0; socket < count && list.isList(); ++socket) {
        BlockValue item = sockets.value(socket);
        ValueList* items = list.getList();
        if (!items || items->size() >= BlockValue::kMaxItems) return;
        if (index >= items->size()) {
            appendItem(*items, std::move(item));
        } else {
            items->insert(items->begin() + static_cast<ptrdiff_t>(index++), std::move(item));
        }
    }
}

/// Both are native already. Lists and objects equal nothing.
bool isEqualItem(const BlockValue& a, const BlockValue& b) {
    if (a.isText() && b.isText()) return a.textView() == b.textView();
    if (a.isNumber() && b.isNumber()) return a.getDouble() == b.getDouble();
    return (a.isBoolean() || a.isNil()) && a.isSame(b);
}

/// Compiled sockets read as `Args` reads them.
struct Compiled {
    Script& script;
    std::span<const Expr> sockets;

    /// Nil for one that is missing.
    BlockValue value(int index) const {
        return static_cast<size_t>(index) < sockets.size() ? sockets[static_cast<size_t>(index)](script) : BlockValue();
    }
};

/// As `_findVariableTable`, the entry under `name`, and its table in `table`; null when none has it. Beyond the
/// script's variables and its call's parameters, it looks where `found` says while that holds.
ValueTable::Entry* namedEntry(Script& script, const Name& name, FoundVariable& found, ValueTable*& table) {
    if (ValueTable::Entry* entry = entryIn(name, table, script.getScriptVars(), script.getFnArgs())) return entry;
    Sprite& actor = actorOf(script);
    if (!found.holdsFor(actor)) {
        Sprite& stage = background();
        ValueTable* where = nullptr;
        ValueTable::Entry* entry = entryIn(name, where, actor.getLists(), actor.getVariables(), stage.getLists(),
                                           stage.getVariables(), actor.getVarTransient());
        found.note(actor, where, entry);
    }
    table = found.table;
    return found.entry;
}

/// As `valueNamed`.
BlockValue namedValue(Script& script, const Name& name, FoundVariable& found) {
    ValueTable* table = nullptr;
    const ValueTable::Entry* entry = namedEntry(script, name, found, table);
    return entry ? entry->value : BlockValue();
}

}

BlockValue valueListNew(Script&, const Args&) {
    return BlockValue::createList();
}

BlockValue valueList(Script& script, const Args& args) {
    BlockValue list = valueNamed(script, args.block().getNameKey());
    return list.isList() ? list : BlockValue::emptyText();
}

Step blockListAdd(Script& script, const Args& args) {
    const int itemCount = args.size() - 1;
    const Name name = variableOrListName(args, itemCount);
    ValueTable* table = _findVariableTable(script, name);
    if (!table) return Step::Done;

    if (table->find(name)->isNil()) table->set(name, BlockValue::createList());
    insertItems(table->get(name), kEnd, args, itemCount);
    return Step::Done;
}

Step blockListInsert(Script& script, const Args& args) {
    const int itemCount = args.size() - 2;
    const Name name = variableOrListName(args, itemCount + 1);
    const std::string position = args.text(itemCount);
    const BlockValue list = valueNamed(script, name);
    insertItems(list, insertionIndex(position, lengthOf(list)), args, itemCount);
    return Step::Done;
}

Step blockListDel(Script& script, const Args& args) {
    const BlockValue list = listIn(script, args, 1);
    if (lengthOf(list) == 0) return Step::Done;
    const BlockValue position = args.value(0);
    deleteItem(list, position);
    return Step::Done;
}

void deleteListItem(const BlockValue& list, const BlockValue& position) {
    deleteItem(list, position);
}

Step blockListReplace(Script& script, const Args& args) {
    const BlockValue list = listIn(script, args, 1);
    if (lengthOf(list) == 0) return Step::Done;
    BlockValue value = args.value(2);
    if (BlockValue* item = itemAt(list, args.value(0))) *item = std::move(value);
    return Step::Done;
}

BlockValue valueListItem(Script& script, const Args& args) {
    const BlockValue list = listIn(script, args, 1);
    const BlockValue* item = lengthOf(list) > 0 ? itemAt(list, args.value(0)) : nullptr;
    return item ? item->toNative() : BlockValue::emptyText();
}

BlockValue valueListLength(Script& script, const Args& args) {
    return static_cast<int>(lengthOf(listIn(script, args, 0)));
}

BlockValue valueListContains(Script& script, const Args& args) {
    const BlockValue list = listIn(script, args, 0);
    if (!list.isList()) return false;
    const BlockValue wanted = args.value(1).toNative();
    const ValueList* items = list.getList();
    return items &&
           std::ranges::any_of(*items, [&](const BlockValue& item) { return isEqualItem(item.toNative(), wanted); });
}

// The same in compiled code, for a list whose name needs no evaluation: each reads its sockets in the order of its
// step, and finds the list where the code found it last.

Step addToNamedList(const Code& code, Script& script, Block&) {
    const int itemCount = static_cast<int>(code.sockets().size()) - 1;
    const Name& name = code.commandName();
    ValueTable* table = nullptr;
    ValueTable::Entry* entry = namedEntry(script, name, code.commandFound(), table);
    if (!entry) return Step::Done;

    if (entry->value.isNil()) table->replaceAt(*entry, BlockValue::createList());
    const BlockValue list = entry->value;
    insertItems(list, kEnd, Compiled{script, code.sockets()}, itemCount);
    return Step::Done;
}

Step deleteFromNamedList(const Code& code, Script& script, Block&) {
    const BlockValue list = namedValue(script, code.commandName(), code.commandFound());
    if (lengthOf(list) == 0) return Step::Done;
    const BlockValue position = Compiled{script, code.sockets()}.value(0);
    deleteItem(list, position);
    return Step::Done;
}

Step replaceInNamedList(const Code& code, Script& script, Block&) {
    const BlockValue list = namedValue(script, code.commandName(), code.commandFound());
    if (lengthOf(list) == 0) return Step::Done;
    const Compiled sockets{script, code.sockets()};
    BlockValue value = sockets.value(2);
    const BlockValue position = sockets.value(0);
    if (BlockValue* item = itemAt(list, position)) *item = std::move(value);
    return Step::Done;
}

BlockValue itemOfNamedList(const Expr& self, Script& script) {
    const BlockValue list = namedValue(script, self.name, *self.found);
    if (lengthOf(list) == 0) return BlockValue::emptyText();
    const BlockValue position = self.children[0](script);
    const BlockValue* item = itemAt(list, position);
    return item ? item->toNative() : BlockValue::emptyText();
}

BlockValue lengthOfNamedList(const Expr& self, Script& script) {
    return static_cast<int>(lengthOf(namedValue(script, self.name, *self.found)));
}

}
