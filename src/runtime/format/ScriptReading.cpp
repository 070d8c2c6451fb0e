// From JSON to blocks. Chains are read in a loop; bodies and sockets recurse, to `Serialize::kMaxNesting` at most.

#include "data/i18n/VexlorI18N.h"
#include "engine/core/AutoreleasePool.h"
#include "runtime/format/Members.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/BlockValueJson.h"

namespace runtime {

using namespace format;
using engine::makeRef;
using engine::Ref;

namespace {

// The "type" that marks a socket's object as a reporter rather than a literal.
constexpr std::string_view kReporterType = "wrapper";
constexpr int kIfElseContainers = 2;

// Empty until `setElseLabelSource` fills it. Being local to the function, it is constructed on
// first use, whichever file asks first.
std::function<std::string()>& elseLabelSource() {
    static std::function<std::string()> source;
    return source;
}

// Declared ahead because the two readers reach each other: a chain holds blocks with sockets, and
// a reporter's sockets hold further objects.
Ref<Block> readChain(const JsonValue& first, int depth);
Ref<Label> readSocket(const JsonValue& object, int depth);

/// Null for a member that is no array.
const JsonValue* findArray(const JsonValue& object, std::string_view key) {
    return JsonUtils::getArray(object, key, nullptr);
}

int sizeOf(const JsonValue& array) {
    return static_cast<int>(array.Size());
}

// Either sign is enough: `{"func": "valueVar"}` counts as a reporter even without a "type".
bool isReporter(const JsonValue& object) {
    return findText(object, "type") == kReporterType || findText(object, "func");
}

/// A literal without flags or an id, which its row keeps as its value alone.
bool isPlainLiteral(const JsonValue& object, int depth) {
    // An object that is nested too deeply is not called plain, so that it goes on to `readSocket`,
    // which replaces it with nil. Otherwise its value would be taken over past the limit.
    if (depth > Serialize::kMaxNesting || isReporter(object)) return false;
    for (const std::string_view flag : {"hidden", "marked", "locked"}) {
        if (JsonUtils::getBoolean(object, flag)) return false;
    }
    return !findInteger(object, "id");
}

// Absent flags are set to false, but an absent id leaves the block's id untouched.
void readFlagsAndId(Block& block, const JsonValue& object) {
    block.setUIHidden(JsonUtils::getBoolean(object, "hidden"));
    block.setUIMarked(JsonUtils::getBoolean(object, "marked"));
    block.setUILocked(JsonUtils::getBoolean(object, "locked"));
    if (const auto id = findInteger(object, "id")) block.setWebId(*id);
}

/// Without "values" the label keeps the default sockets of its kind.
void readSockets(Label& label, const JsonValue& object, int depth) {
    const JsonValue* values = findArray(object, "values");
    if (!values) return;
    // The stored count replaces the default one: three "values" make three sockets, whatever the
    // kind starts with.
    label.setNumSockets(sizeOf(*values));
    for (int index = 0; index < sizeOf(*values); ++index) {
        const JsonValue& socket = (*values)[index];
        if (isPlainLiteral(socket, depth + 1)) {
            // Keeps the bare value in the row and saves making a `Label` for it. The writer
            // handles such sockets through `getLiteralAt`.
            label.setLiteralAt(index, makeBlockValue(memberOf(socket, "value")));
        } else {
            label.setSocketAt(index, readSocket(socket, depth + 1));
        }
    }
}

Ref<Label> readReporter(const JsonValue& object, int depth) {
    const std::string_view kind = findText(object, "func").value_or("");
    const auto text = findText(object, "labelText");
    // A stored "labelText" gives the reporter its own wording. Without one the kind alone decides.
    const Ref<Label> reporter = text ? makeRef<Label>(kind, textOf(object, "type"), *text) : makeRef<Label>(kind);
    if (kind == "valueControlCall" || kind == "valueControlCallLibrary")
        reporter->setCustomLabel(textOf(object, "label"));
    // The name and wording are set before the sockets are read, so the count from "values" is the
    // last one applied.
    if (const auto name = findText(object, "name")) reporter->setName(*name);
    readSockets(*reporter, object, depth);
    return reporter;
}

Ref<Label> readSocket(const JsonValue& object, int depth) {
    // Cuts off recursion before anything of the object is read, so its flags and id are dropped
    // too.
    if (depth > Serialize::kMaxNesting) return Label::makeLiteral(BlockValue::getNil());
    const Ref<Label> socket = isReporter(object) ? readReporter(object, depth)
                                                 : Label::makeLiteral(makeBlockValue(memberOf(object, "value")));
    readFlagsAndId(*socket, object);
    return socket;
}

void readContainers(Block& block, const JsonValue& object, int depth) {
    const JsonValue* bodies = findArray(object, "containers");
    if (!bodies) return;
    // An if-else block with one stored body still gets two containers, max(1, 2) = 2, and the
    // second stays unset. Other kinds get the stored count. Without "containers" the block keeps
    // what its kind gave it.
    block.setNumContainers(std::max(sizeOf(*bodies), block.getStepInfo().isIfElseBlock() ? kIfElseContainers : 0));
    // An empty body is stored as null, for which `readChain` returns null.
    for (int index = 0; index < sizeOf(*bodies); ++index)
        block.setContainerAt(index, readChain((*bodies)[index], depth + 1));
}

Ref<Label> makeElseLabel() {
    // The installed source is asked each time a label is made, so its answer may change between
    // calls. The translated text is used while none is installed.
    const std::string text = elseLabelSource() ? elseLabelSource()() : VexlorI18N::get("TEXT_BLOCK_ELSE");
    const auto label = makeRef<Label>("nop", kReporterType, text);
    // The label is mere text and must not show sockets.
    label->setNumSockets(0);
    return label;
}

void readContainerLabels(Block& block, const JsonValue& object, int depth) {
    const JsonValue& labels = *JsonUtils::getArray(object, "containerLabels");
    block.setNumContainerLabels(sizeOf(labels));
    for (int index = 0; index < sizeOf(labels); ++index) {
        // An entry that is no object, such as the null written for a missing label, is skipped,
        // but its position is kept so that later labels stay with their containers.
        if (labels[index].IsObject()) block.setContainerLabelAt(index, readSocket(labels[index], depth + 1));
    }
    // An if-else block stored without container labels would have no wording between its two
    // bodies.
    if (labels.Empty() && block.getStepInfo().isIfElseBlock()) block.addContainerLabel(makeElseLabel());
}

// Reads the block itself first, then its sockets, bodies and container labels, each of which may
// recurse one level deeper. The caller has already checked that `kind` is known.
Ref<Block> readCommand(std::string_view kind, const JsonValue& object, int depth) {
    const auto block = makeRef<Block>(kind);
    readFlagsAndId(*block, object);
    block->setCategoryOverride(textOf(object, "cat"));
    block->setCustomLabel(textOf(object, "label"));
    // For these kinds the name ties a call to its function.
    if (kind == "registerFunction" || kind == "blockControlCall" || kind == "blockControlCallLibrary")
        block->setName(textOf(object, "name"));
    if (kind == "blockComment") {
        // A side that is missing or not an integer leaves the block's own size in place.
        if (const auto height = findInteger(object, "height")) block->setHeight(*height);
        if (const auto width = findInteger(object, "width")) block->setWidth(*width);
    }
    readSockets(*block->getLabel(), object, depth);
    readContainers(*block, object, depth);
    readContainerLabels(*block, object, depth);
    return block;
}

/// An unknown command is dropped with all that follows it, and nothing follows a reporter.
Ref<Block> readChain(const JsonValue& first, int depth) {
    // Null here means an empty body or an unset next block, so a script that is nested too deeply
    // loses its inner part and keeps the rest.
    if (depth > Serialize::kMaxNesting) return nullptr;
    Ref<Block> top;
    Block* last = nullptr;
    // `depth` stays the same along the chain, so length is not limited by it. The loop ends at a
    // missing or null "next", since `memberOf` then yields a value that is no object.
    for (const JsonValue* object = &first; object->IsObject(); object = &memberOf(*object, "next")) {
        const std::string_view kind = findText(*object, "func").value_or("");
        // Reporters are told by their prefix and are not looked up, so an unknown one survives
        // where an unknown command ends the chain.
        const bool isReporter = kind.starts_with("value");
        if (!isReporter && !findStepByFunc(kind)) break;

        const Ref<Block> block =
            isReporter ? Ref<Block>(readSocket(*object, depth)) : readCommand(kind, *object, depth);
        if (last) {
            last->setNext(block);
        } else {
            top = block;
        }
        // `last` is a plain pointer; the block is kept alive by `top` or by the block before it.
        last = block;
        if (isReporter) break;
    }
    return top;
}

}

void Serialize::deserializeScript(Sprite* actor, const JsonValue& scripts) {
    for (const JsonValue* entry : objectsIn(scripts)) {
        const Ref<Block> top = readChain(*entry, 0);
        // Happens when the first command is unknown, and then nothing of the script is left to
        // add.
        if (!top) continue;
        top->setUIX(findWhole(*entry, "x").value_or(0));
        top->setUIY(findWhole(*entry, "y").value_or(0));
        // Comes after the block's own flags have been read, and can hide a script but not show
        // one.
        if (JsonUtils::getBoolean(*entry, "hiddenInSandbox")) top->setUIHidden(true);
        // A puzzle marks the block under which the child builds the answer.
        if (top->isUIMarked()) top->setNext(nullptr);
        actor->getScripts().push_back(top);
        Runtime::sharedInstance()->registerBlock(actor, top);
    }
}

Block* Serialize::deserializeScriptStep(const JsonValue& object) {
    // `readChain` gives up its reference when this returns, so the autorelease pool keeps the
    // block for now. A caller that wants it longer must hold a reference. Null when the first
    // command is unknown.
    return engine::autorelease(readChain(object, 0));
}

Label* Serialize::deserializeScriptSocket(const JsonValue& object) {
    return engine::autorelease(readSocket(object, 0));
}

void Serialize::setElseLabelSource(std::function<std::string()> source) {
    // An empty function brings back the translated default.
    elseLabelSource() = std::move(source);
}

}
