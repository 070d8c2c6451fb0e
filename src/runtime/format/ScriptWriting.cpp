// From blocks to JSON.

#include <fmt/format.h>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/format/Members.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Label.h"
#include "runtime/model/LabelTemplate.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/text/Text.h"

namespace runtime {

using namespace format;

namespace {

constexpr int kDefaultCommentSide = 100;
// Joins library and function in a call's name, as in "shapes::square".
constexpr std::string_view kLibrarySeparator = "::";

// Compares the function that a block runs, not its stored name, with each candidate and stops at
// the first match.
bool runsAnyOf(const Block& block, auto... steps) {
    return ((block.getScriptFunc() == steps) || ...);
}

bool isLibraryCall(const Block& block) {
    return runsAnyOf(block, blockControlCallLibrary, valueControlCallLibrary);
}

bool isCall(const Block& block) {
    return isLibraryCall(block) || runsAnyOf(block, blockControlCall, valueControlCall);
}

/// A reporter is its own row of sockets. Null for a block without one.
const Label* socketsOf(const Block& block) {
    // Whatever is not of type `Block` is a `Label`, which the cast relies on.
    return block.getBlockType() == BlockType::Block ? block.getLabel() : static_cast<const Label*>(&block);
}

int countSockets(const Block& block) {
    const Label* row = socketsOf(block);
    return row ? row->getNumSockets() : 0;
}

// Gives "{param:speed}" for a reporter named "speed" and type "param". A missing or literal socket
// names no parameter and gives an empty text.
std::string tokenFor(const Label* socket, std::string_view socketType) {
    return socket && !socket->isLiteral() ? fmt::format("{{{}:{}}}", socketType, escapeLabelValue(socket->getName()))
                                          : std::string();
}

/// The function's name, and a token for each parameter.
std::string signatureOf(const Block& definition, std::string (*token)(const Label*)) {
    // A function "jump" with the parameter "height" becomes "jump {param:height}" for its
    // definition and "jump {string:height}" for a call; `token` makes the difference. Sockets with
    // an empty token add no space either.
    std::string text = escapeLabelText(definition.getName());
    for (int index = 0; index < countSockets(definition); ++index) {
        if (const std::string added = token(socketsOf(definition)->findSocketAt(index)); !added.empty())
            text += " " + added;
    }
    return text;
}

const Block* findDefinition(const Sprite* actor, const Block& call) {
    // A local call is looked up in the actor that is being written, which may be null.
    if (!isLibraryCall(call)) return actor ? actor->findFunction(call.getNameKey()) : nullptr;
    const std::vector<std::string> parts = Utils::split(call.getName(), kLibrarySeparator);
    // "shapes::square" gives two parts, a library and a function. A name with any other number of
    // parts finds nothing, and the call then falls back to its own label.
    const Sprite* library = parts.size() == 2 ? Runtime::sharedInstance()->getLibraryByName(parts.front()) : nullptr;
    return library ? library->findFunction(parts.back()) : nullptr;
}

/// The call's own label, with a socket more for each argument that it has no place for.
std::string paddedLabelOf(const Block& call) {
    // Signed, because the label may have more places than the call has sockets. With three sockets
    // and one place in the label, two are missing; a negative result adds nothing.
    const auto missing = countSockets(call) - std::ssize(defaultSocketValues(call.getCustomLabel()));
    // The name stands in for an empty label only if sockets have to be added. Otherwise the empty
    // label is returned as it is.
    std::string text =
        missing > 0 && call.getCustomLabel().empty() ? escapeLabelText(call.getName()) : call.getCustomLabel();
    for (int added = 0; added < missing; ++added) text += " {string:p1}";
    return text;
}

/// Writes the blocks of one actor.
class ScriptWriter {
public:
    // Keeps the allocator by reference. The values it makes use that allocator's memory, so it
    // must outlive them.
    ScriptWriter(const Sprite* actor, JsonAllocator& allocator) : m_pActor(actor), m_allocator(allocator) {}

    /// Null for no block. A loop, since a chain may be longer than the stack is deep.
    JsonValue chain(const Block* first) const {
        JsonValue top;
        // Points at the place where the next block is to be written: first `top`, then the "next"
        // member of the block just written.
        JsonValue* slot = &top;
        for (const Block* block = first; block; block = block->getNext()) {
            const bool isCommand = block->getBlockType() == BlockType::Block;
            *slot = isCommand ? _command(*block) : socket(socketsOf(*block));
            // Leaves before "next" is added, so the last block has no such member.
            if (!block->getNext()) break;
            // Adds a null to be filled in the next round. `AddMember` appends, so the new member
            // is the one before `MemberEnd`. The slot stays valid because the enclosing object
            // gets no further members after this.
            slot->AddMember("next", JsonValue(), m_allocator);
            slot = &(slot->MemberEnd() - 1)->value;
        }
        return top;
    }

    JsonValue socket(const Label* label) const {
        // An empty socket is written as an empty text, so it still takes up its place in "values".
        if (!label) return _literal(BlockValue::emptyText());
        return label->isLiteral() ? _literal(label->getValue()) : _reporter(*label);
    }

private:
    JsonValue _command(const Block& block) const {
        ObjectBuilder object(m_allocator);
        object.add("func", block.getStepName());
        _addOwnLabel(block, object);
        if (block.getLabel()) object.add("values", _sockets(*block.getLabel()));
        if (block.hasWebId()) object.add("id", block.getWebId());
        // Written even when there are none, unlike the container labels. Each body is a chain of
        // its own, so nesting recurses while length does not.
        object.add("containers",
                   _array(block.getNumContainers(), [&](int index) { return chain(block.getContainerAt(index)); }));
        if (block.getNumContainerLabels() > 0) object.add("containerLabels", _containerLabels(block));
        return object.take();
    }

    /// For the kinds whose wording is not the catalogue's.
    void _addOwnLabel(const Block& block, ObjectBuilder& object) const {
        if (runsAnyOf(block, registerFunction)) {
            // The label is made anew from the name and the parameter sockets, not taken from the
            // block's custom label.
            object.add("name", block.getName())
                .add("label", signatureOf(block, Serialize::serializeParameterForLabel))
                .add("hasFlap", false);
        } else if (isCall(block)) {
            // The call's wording follows the definition as it is now, where one can be found.
            object.add("name", block.getName())
                .add("label", Serialize::serializeCallerParameterListForLabel(m_pActor, &block));
        } else if (runsAnyOf(block, blockControlScriptVar)) {
            object.addUnlessEmpty("name", block.getName()).add("label", block.getCustomLabel());
        } else if (runsAnyOf(block, blockComment)) {
            object.add("height", block.getHeight(kDefaultCommentSide))
                .add("width", block.getWidth(kDefaultCommentSide))
                .add("label", block.getCustomLabel());
        }
    }

    JsonValue _reporter(const Label& reporter) const {
        ObjectBuilder object(m_allocator);
        object.add("type", "wrapper").add("func", reporter.getStepName());
        // These kinds are identified by their name and have no "values" written.
        if (runsAnyOf(reporter, valueVar, valueList, valueParam, valueScriptVar)) {
            object.add("name", reporter.getName());
            if (reporter.hasWebId()) object.add("id", reporter.getWebId());
        } else {
            // A kind that we do not know may be one that a newer app does.
            if (reporter.getStepInfo().name.empty()) object.addUnlessEmpty("name", reporter.getName());
            // Reporter calls get the same "name" and "label" as command calls.
            if (isCall(reporter)) _addOwnLabel(reporter, object);
            object.add("values", _sockets(reporter));
        }
        return object.addUnlessEmpty("labelText", reporter.getLabelText()).take();
    }

    JsonValue _literal(const BlockValue& value) const {
        ObjectBuilder object(m_allocator);
        if (value.isNumber()) return object.add("type", "number").add("value", value.getDouble()).take();
        if (value.isBoolean()) return object.add("type", "boolean").add("value", value.getBoolean()).take();
        // Whatever is neither a number nor a boolean is written as its text.
        return object.add("type", "string").add("value", value.getString()).take();
    }

    JsonValue _sockets(const Label& row) const {
        return _array(row.getNumSockets(), [&](int index) {
            const Label* object = row.findSocketAt(index);
            // A row may hold a literal as a bare value without a `Label`, and that value is
            // written directly. A socket with neither goes to `socket` as null and becomes an
            // empty text.
            return object || !row.isLiteralAt(index) ? socket(object) : _literal(row.getLiteralAt(index));
        });
    }

    JsonValue _containerLabels(const Block& block) const {
        return _array(block.getNumContainerLabels(), [&](int index) {
            const Label* label = block.getContainerLabelAt(index);
            // The null keeps the labels after it at their index, which the reader relies on.
            return label ? socket(label) : JsonValue();
        });
    }

    template <class Entry>
    JsonValue _array(int count, const Entry& entryAt) const {
        JsonValue array(rapidjson::kArrayType);
        // The count is known, so the array gets its final size at once and does not grow in the
        // allocator.
        array.Reserve(count, m_allocator);
        for (int index = 0; index < count; ++index) array.PushBack(entryAt(index), m_allocator);
        return array;
    }

    const Sprite* m_pActor;
    JsonAllocator& m_allocator;
};

}

JsonValue Serialize::serializeScripts(const Sprite* actor, JsonAllocator& allocator) {
    // A value built member by member takes room for sixteen. Each script is built aside and copied at its own size,
    // so that the document of a large project stays small enough for the processor's caches.
    JsonAllocator scratch;
    JsonValue scripts(rapidjson::kArrayType);
    for (const Block* top : actor->getScripts()) {
        // A literal lying loose among the scripts is not saved.
        if (top->getBlockType() == BlockType::Literal) continue;
        // The deep copy takes the script out of `scratch`, and the temporary original is gone by
        // the end of this statement. Both must happen before the next line frees that memory for
        // the following script.
        JsonValue entry = JsonUtils::copy(genScriptObj(actor, top, scratch), allocator);
        scratch.Clear();
        // The position belongs to the script as a whole, so it is added to the top block here and
        // not by `ScriptWriter`.
        JsonUtils::add(entry, "x", top->getUIX(), allocator);
        JsonUtils::add(entry, "y", top->getUIY(), allocator);
        // Reporters at the top are written without these flags.
        if (top->getBlockType() == BlockType::Block) {
            if (top->isUIHidden()) JsonUtils::add(entry, "hidden", true, allocator);
            if (top->isUIMarked()) JsonUtils::add(entry, "marked", true, allocator);
        }
        scripts.PushBack(entry, allocator);
    }
    return scripts;
}

JsonValue Serialize::genScriptObj(const Sprite* actor, const Block* block, JsonAllocator& allocator) {
    return ScriptWriter(actor, allocator).chain(block);
}

JsonValue Serialize::genValueObj(const Sprite* actor, const Label* label, JsonAllocator& allocator) {
    return ScriptWriter(actor, allocator).socket(label);
}

std::string Serialize::serializeParameterListForLabel(const Block* definition) {
    // The block type is checked first. Anything but a function's definition gives back its custom
    // label unchanged.
    const bool isDefinition =
        definition->getBlockType() == BlockType::Block && runsAnyOf(*definition, registerFunction);
    return isDefinition ? signatureOf(*definition, serializeParameterForLabel) : definition->getCustomLabel();
}

// A plain function, so that `signatureOf` can take it as its `token` for definitions; the caller's
// variant below serves calls.
std::string Serialize::serializeParameterForLabel(const Label* socket) {
    return tokenFor(socket, "param");
}

std::string Serialize::serializeCallerParameterForLabel(const Label* socket) {
    return tokenFor(socket, "string");
}

std::string Serialize::serializeCallerParameterListForLabel(const Sprite* actor, const Block* call) {
    if (!isCall(*call)) return call->getCustomLabel();
    const Block* definition = findDefinition(actor, *call);
    // Without a definition, for instance when the library is not found, the call's own label is
    // used and padded so that each argument has a place.
    return definition ? signatureOf(*definition, serializeCallerParameterForLabel) : paddedLabelOf(*call);
}

}
