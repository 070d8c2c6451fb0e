/*
 * Carries out function calls in two forms. Each first finds the definition and the actor to run
 * as, and collects the evaluated arguments. A call used as a statement then enters the function
 * and lets the scheduler run its body, while a call used as a value runs the body through
 * `runFunction` and hands back its result. An unknown function makes a statement do nothing and a
 * value come out empty.
 */
#include "runtime/blocks/FunctionBlocks.h"

#include "runtime/blocks/Scopes.h"

namespace runtime {

namespace {

/// The evaluated arguments of a call. The usual few take no allocation.
class Arguments {
public:
    // The difference is clamped while still signed: a block with fewer sockets than `firstSocket`
    // would otherwise turn into a huge count. Sockets are evaluated from left to right.
    Arguments(const Args& args, int firstSocket) : m_iCount(std::max(args.size() - firstSocket, 0)) {
        // Up to three values stay in the array; from four on they all go into the list.
        if (m_iCount > m_few.size()) m_vMany.resize(m_iCount);
        for (BlockValue& value : values()) value = args.value(firstSocket++);
    }
    /// The same from compiled sockets, all of them.
    Arguments(std::span<const Expr> sockets, Script& script) : m_iCount(sockets.size()) {
        if (m_iCount > m_few.size()) m_vMany.resize(m_iCount);
        BlockValue* value = values().data();
        for (const Expr& socket : sockets) *value++ = socket(script);
    }

    // The span points into this object, so it must not outlive it.
    std::span<BlockValue> values() { return {m_vMany.empty() ? m_few.data() : m_vMany.data(), m_iCount}; }

private:
    size_t m_iCount;
    std::array<BlockValue, 3> m_few;
    ValueList m_vMany;
};

/// A function, and the actor that it runs as.
struct Callee {
    // `definition` is null when no function was found, and both call helpers test for that before
    // using `actor`.
    Sprite* actor;
    Block* definition;
};

Callee ownFunction(const Script& script, const Args& args) {
    return {script.getSprite(), actorOf(script).findFunction(args.block().getNameKey())};
}

/// The call's name is "library::function". The body runs as the caller.
Callee libraryFunction(const Script& script, const Args& args) {
    constexpr std::string_view kSeparator = "::";
    const std::string_view name = args.block().getName();
    const size_t separator = name.find(kSeparator);
    if (separator == name.npos) return {};

    const Sprite* library = theRuntime().getLibraryByName(name.substr(0, separator));
    const std::string_view function = name.substr(separator + kSeparator.size());
    // Exactly one separator is accepted: "math::add" gives library "math" and function "add",
    // while "add" and "a::b::c" find nothing.
    if (!library || function.find(kSeparator) != name.npos) return {};
    return {script.getSprite(), library->findFunction(function)};
}

Callee memberFunction(const Script& script, std::string_view actorName, const Name& function) {
    Sprite* actor = findActor(script, actorName);
    // An actor name that finds nobody falls back to the background, whose functions are then
    // searched.
    if (!actor) actor = &background();
    return {actor, actor->findFunction(function)};
}

Step _blockControlCall(Script& script, const Args& args, Callee callee, Arguments& arguments) {
    if (!callee.definition) return Step::Done;
    script.enterFunction(callee.actor, args.block(), *callee.definition, arguments.values());
    return Step::Wait;
}

BlockValue _valueControlCall(Script& script, Callee callee, Arguments& arguments) {
    return callee.definition ? script.runFunction(callee.actor, *callee.definition, arguments.values()) : BlockValue();
}

}

Step registerFunction(Script&, const Args&) {
    return Step::Done;
}

Step blockControlCall(Script& script, const Args& args) {
    Arguments arguments(args, 0);
    return _blockControlCall(script, args, ownFunction(script, args), arguments);
}

BlockValue valueControlCall(Script& script, const Args& args) {
    Arguments arguments(args, 0);
    return _valueControlCall(script, ownFunction(script, args), arguments);
}

BlockValue callOwnFunction(const Expr& call, Script& script) {
    Arguments arguments(call.children, script);
    Block* definition = actorOf(script).findFunction(call.name);
    return definition ? script.runFunction(script.getSprite(), *definition, arguments.values()) : BlockValue();
}

Step blockControlCallLibrary(Script& script, const Args& args) {
    // Checked before the arguments, so a call to a missing function does not run the effects of
    // its sockets. The lookup is repeated once they have been evaluated.
    if (!libraryFunction(script, args).definition) return Step::Done;
    Arguments arguments(args, 0);
    return _blockControlCall(script, args, libraryFunction(script, args), arguments);
}

BlockValue valueControlCallLibrary(Script& script, const Args& args) {
    if (!libraryFunction(script, args).definition) return {};
    Arguments arguments(args, 0);
    return _valueControlCall(script, libraryFunction(script, args), arguments);
}

Step blockControlCallMember(Script& script, const Args& args) {
    const std::string actor = args.text(0);
    const Name function = args.text(1);
    // Sockets 0 and 1 name the actor and the function, so the function's own arguments start at 2.
    Arguments arguments(args, 2);
    return _blockControlCall(script, args, memberFunction(script, actor, function), arguments);
}

BlockValue valueControlCallMember(Script& script, const Args& args) {
    const std::string actor = args.text(0);
    const Name function = args.text(1);
    Arguments arguments(args, 2);
    return _valueControlCall(script, memberFunction(script, actor, function), arguments);
}

Step blockControlReturn(Script& script, const Args& args) {
    // The value has to be evaluated before the function is left, while its parameters can still be
    // read.
    script.setReturnValue(args.value(0));
    script.leaveFunction();
    return Step::Wait;
}

Step _valueControlReturn(Script&, const Args&) {
    return Step::Done;
}

BlockValue valueParam(Script& script, const Args& args) {
    return readParameter(script, args.block().getNameKey());
}

Step blockControlScriptVar(Script& script, const Args& args) {
    for (int i = 0; i < args.size(); ++i) {
        const Label* socket = args.findSocket(i);
        if (!socket && !args.isLiteral(i)) continue;
        // A socket that holds a block is not evaluated: the name of that block is the variable's
        // name. Sockets with neither a block nor a literal are skipped above.
        const Name& name = args.isLiteral(i) ? args.literalName(i) : socket->getNameKey();
        // Runs each time the block does, so a variable that already has a value goes back to empty
        // text.
        script.getScriptVars().set(name, BlockValue::emptyText());
    }
    return Step::Done;
}

BlockValue valueScriptVar(Script& script, const Args& args) {
    return script.getScriptVars().get(args.block().getNameKey());
}

}
