#pragma once

// How blocks find a variable or a list by name. Reading, setting, changing and the list blocks each search the scopes
// in an order of their own, which projects rely on when one name is in two of them.

#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/scheduler/Code.h"

namespace runtime {

/// The value under `name` in the first of `tables` that has one; null when none has.
[[gnu::always_inline]] inline const BlockValue* findIn(const Name& name, const auto&... tables) {
    const BlockValue* value = nullptr;
    static_cast<void>(((value = tables.find(name)) || ...));
    return value;
}

/// The first of `tables` that has `name`; null when none has.
[[gnu::always_inline]] inline ValueTable* tableWith(const Name& name, auto&... tables) {
    ValueTable* table = nullptr;
    static_cast<void>(((tables.contains(name) && (table = &tables)) || ...));
    return table;
}

/// The entry under `name` in the first of `tables` that has one, and that table in `table`; null when none has.
[[gnu::always_inline]] inline ValueTable::Entry* entryIn(const Name& name, ValueTable*& table, auto&... tables) {
    ValueTable::Entry* entry = nullptr;
    static_cast<void>((((entry = tables.findEntry(name)) && (table = &tables)) || ...));
    return entry;
}

/// Stores `value` in the first of `tables` that has `name`. False when none has.
[[gnu::always_inline]] inline bool replaceIn(const Name& name, const BlockValue& value, auto&... tables) {
    return (tables.replace(name, value) || ...);
}

/// What a variable's reporter gives: the value in the first scope that has the name, else the empty text.
inline BlockValue readVariable(Script& script, const Name& name) {
    const Sprite& actor = actorOf(script);
    const Sprite& stage = background();
    const BlockValue* value = findIn(name, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                                     actor.getLists(), stage.getVariables(), stage.getLists(), actor.getVarTransient());
    return value ? value->toNative() : BlockValue::emptyText();
}

// The same for compiled code, which keeps where it found the name beyond the script's own scopes (`FoundVariable`)
// and looks there again while no table has changed. The script's variables and the call's parameters come first
// and are looked at each time, as they belong to the frame that runs.

[[gnu::always_inline]] inline BlockValue readVariable(Script& script, const Name& name, FoundVariable& found) {
    if (const BlockValue* value = findIn(name, script.getScriptVars(), script.getFnArgs())) return value->toNative();
    Sprite& actor = actorOf(script);
    if (!found.holdsFor(actor)) {
        Sprite& stage = background();
        ValueTable* table = nullptr;
        ValueTable::Entry* entry = entryIn(name, table, actor.getVariables(), actor.getLists(), stage.getVariables(),
                                           stage.getLists(), actor.getVarTransient());
        found.note(actor, table, entry);
    }
    return found.entry ? found.entry->value.toNative() : BlockValue::emptyText();
}

/// What a parameter's reporter gives: the argument of the innermost call, else the empty text.
inline BlockValue readParameter(const Script& script, const Name& name) {
    const BlockValue* value = script.getFnArgs().find(name);
    return value ? *value : BlockValue::emptyText();
}

/// The variable that a socket stands for: that of a variable or parameter reporter, else the one its text names.
inline Name variableName(const Args& args, int index) {
    if (const Label* socket = args.findSocket(index)) {
        if (socket->isLiteral()) return socket->getValueAsName();
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        if (reporter == valueVar || reporter == valueParam || reporter == valueScriptVar) return socket->getNameKey();
    } else if (args.isLiteral(index)) {
        return args.literalName(index);
    }
    return args.text(index);
}

/// The same, where a list's reporter counts too.
inline Name variableOrListName(const Args& args, int index) {
    const Label* socket = args.findSocket(index);
    return socket && socket->getScriptFunc().reporter() == valueList ? socket->getNameKey() : variableName(args, index);
}

/// What the set block does: a name that no scope has becomes a transient variable of the actor.
inline void assignVariable(Script& script, const Name& name, const BlockValue& value) {
    if (name.empty()) return;
    Sprite& actor = actorOf(script);
    Sprite& stage = background();
    if (!replaceIn(name, value, script.getScriptVars(), script.getFnArgs(), actor.getVariables(), actor.getLists(),
                   stage.getLists(), stage.getVariables())) {
        actor.getVarTransient().set(name, value);
    }
}

[[gnu::always_inline]] inline void assignVariable(Script& script, const Name& name, const BlockValue& value,
                                                  FoundVariable& found) {
    if (name.empty() || replaceIn(name, value, script.getScriptVars(), script.getFnArgs())) return;
    Sprite& actor = actorOf(script);
    if (!found.holdsFor(actor)) {
        Sprite& stage = background();
        ValueTable* table = nullptr;
        ValueTable::Entry* entry =
            entryIn(name, table, actor.getVariables(), actor.getLists(), stage.getLists(), stage.getVariables());
        found.note(actor, table, entry);
    }
    if (found.entry) {
        found.table->replaceAt(*found.entry, value);
    } else {
        actor.getVarTransient().set(name, value);
    }
}

/// What the change block does: adds to the first of its scopes that has the name, and makes no variable.
inline void changeVariable(Script& script, const Name& name, double amount) {
    if (name.empty()) return;
    Sprite& actor = actorOf(script);
    if (ValueTable* scope = tableWith(name, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                                      background().getVariables(), actor.getVarTransient())) {
        scope->replace(name, BlockValue::computed(amount + scope->find(name)->getDouble()));
    }
}

[[gnu::always_inline]] inline void changeVariable(Script& script, const Name& name, double amount,
                                                  FoundVariable& found) {
    if (name.empty()) return;
    if (ValueTable* scope = tableWith(name, script.getScriptVars(), script.getFnArgs())) {
        scope->replace(name, BlockValue::computed(amount + scope->find(name)->getDouble()));
        return;
    }
    Sprite& actor = actorOf(script);
    if (!found.holdsFor(actor)) {
        ValueTable* table = nullptr;
        ValueTable::Entry* entry =
            entryIn(name, table, actor.getVariables(), background().getVariables(), actor.getVarTransient());
        found.note(actor, table, entry);
    }
    if (found.entry)
        found.table->replaceAt(*found.entry, BlockValue::computed(amount + found.entry->value.getDouble()));
}

}
