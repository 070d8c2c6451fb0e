/*
 * Turns an actor's scripts into a word image: variables and lists are numbered first, then the
 * block tree is walked and a handler, found by step name, appends items to one instruction list.
 * Offsets handed out while appending are provisional. `resolve` adds the requested built-in
 * routines and the strings, shifts everything past the script headers and turns targets into
 * relative distances, so it must run before `emitWords`. Items are owned by one vector, while the
 * instruction, script, label and text tables hold plain pointers into it. `packageForOTA` puts
 * configuration bytes before a finished image and adds a length and checksum.
 */
#include "codegen/Codegen.h"

#include <bit>
#include <cmath>
#include <unordered_set>

#include "data/storage/Prefs.h"
#include "engine/core/Log.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/StepInfo.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "util/text/Numbers.h"
#include "util/text/Utf8.h"

using runtime::Block;
using runtime::BlockType;
using runtime::BlockValue;
using runtime::Label;

namespace {

// This is 2^23 - 1, the largest signed 24-bit value. `generateConstant` sends anything beyond it
// through OP_PUSH32 and a following raw word.
constexpr int kPushLimit = 8388607;  // the widest operand of OP_PUSH, both ways
constexpr std::string_view kPasscodeSetting = "settings.board_passcode";

/// The sockets that a label template makes: its groups in braces, less pictures and "{varargs}".
int templateSockets(std::string_view label) {
    // For "move {n} by {image:arrow} {x}" the result is 2, since the picture group is skipped. The
    // search resumes one character after each brace, so a nested "{" would count as well.
    int count = 0;
    for (size_t open = label.find('{'); open != std::string_view::npos; open = label.find('{', open + 1)) {
        const std::string_view group = label.substr(open + 1);
        if (!group.starts_with("image:") && !group.starts_with("varargs")) ++count;
    }
    return count;
}

}

int map2int(const NameToConstant_t* table, std::string_view name) {
    // A null table behaves like an empty one. Because -1 also means "not found", a table that uses
    // negative codes could not tell the two apart.
    for (const NameToConstant_t* row = table; row && row->name; ++row) {
        if (name == row->name) return row->value;
    }
    return -1;
}

#define CODEGEN_ENTRY(name) {#name, &Codegen::name},
// The handler list expands here and in the class declaration, so each name is at once a step name,
// a static member and a row. The null row ends the scan in `findHandler`.
const Codegen::HandlerEntry Codegen::m_pCodegenFunc[] = {CODEGEN_HANDLERS(CODEGEN_ENTRY){nullptr, nullptr}};
#undef CODEGEN_ENTRY

Codegen::Codegen() = default;
Codegen::~Codegen() = default;

std::string Codegen::defaultBoardPasscode() {
    // Without a preferences object the same built-in default is used as for an unset setting.
    data::Prefs* prefs = data::Prefs::prefs();
    return prefs ? prefs->getValue(kPasscodeSetting, "5917") : std::string("5917");
}

// Returns the compiler to its starting state. Item pointers obtained earlier dangle afterwards,
// because `m_vOwned` is emptied. Clearing `m_bResolved` is what lets the next program be laid out.
void Codegen::reset() {
    m_bHid = m_bRadio = false;
    m_vBuiltIns.clear();
    m_vInstructions.clear();
    m_vScripts.clear();
    m_labels.clear();
    m_vTexts.clear();
    m_texts.clear();
    m_vContexts.clear();
    m_vOwned.clear();
    m_iCurrentOffset = m_iLabelCounter = m_iMessageCount = m_iGlobalCount = 0;
    m_messages.clear();
    m_config.clear();
    m_globals.clear();
    m_bResolved = false;
}

// Compiling

CodegenBuffer* Codegen::compileAndGetBytes(runtime::Sprite* actor) {
    // A null actor gives a program without scripts of its own. Otherwise globals are numbered
    // before any code is generated, since handlers look indices up by name and `getGlobalVarIndex`
    // throws on an unknown one.
    if (actor) {
        std::vector<std::string> names;
        for (const auto& entry : actor->getVariables()) names.push_back(entry.name.str());
        _initGlobals(names);
        names.clear();
        for (const auto& entry : actor->getLists()) names.push_back(entry.name.str());
        _initGlobals(names);
        generateScripts(actor);
    }
    resolve();
    return emitWords();
}

void Codegen::_initGlobals(const std::vector<std::string>& names) {
    // No test for doubles: a list named like a variable takes the name over.
    for (const std::string& name : names) m_globals[name] = m_iGlobalCount++;
}

void Codegen::generateScripts(runtime::Sprite* actor) {
    for (const engine::Ref<Block>& top : actor->getScripts()) {
        // Loose stacks of blocks that do not start with a hat are left out of the program without
        // an error.
        if (!top || !top->getStepInfo().hat) continue;
        generate(top.get());
    }
    // The test comes after all scripts because handlers set the two flags as they meet such
    // blocks, possibly in different scripts.
    if (m_bHid && m_bRadio) throw CodegenException("Cannot use both radio and HID keyboard/mouse at the same time");
}

// Places an item at the current offset, which counts words. Instructions advance it by one and
// texts by their size, while scripts, labels and comments take no room, so a label shares the
// offset of whatever follows it. The item must already be owned through `adopt`; the overload
// taking a `unique_ptr` does both.
CodegenInstruction* Codegen::append(CodegenInstruction* item) {
    m_vInstructions.push_back(item);
    item->setOffset(m_iCurrentOffset);
    switch (item->getType()) {
        case CodegenInstruction::kInstruction: ++m_iCurrentOffset; break;
        case CodegenInstruction::kText: m_iCurrentOffset += static_cast<CodegenText*>(item)->getSize(); break;
        case CodegenInstruction::kScript: m_vScripts.push_back(static_cast<CodegenScript*>(item)); break;
        case CodegenInstruction::kLabel: {
            const std::string& text = static_cast<CodegenLabel*>(item)->getLabelText();
            // Labels are found by text later, so two placed under one name would make a jump
            // ambiguous. References from `labelRef` are not appended and never collide here.
            if (!m_labels.emplace(text, static_cast<CodegenLabel*>(item)).second) {
                throw CodegenException("Duplicate label: \"{}\"", text);
            }
            break;
        }
        case CodegenInstruction::kComment: break;
    }
    return item;
}

CodegenInstruction* Codegen::emit(int opcode, int value) {
    return append(std::make_unique<CodegenInstruction>(opcode, value));
}

CodegenInstruction* Codegen::emitTo(int opcode, CodegenInstruction* target) {
    return append(std::make_unique<CodegenInstruction>(opcode, target));
}

void Codegen::comment(std::string text) {
    append(std::make_unique<CodegenComment>(std::move(text)));
}

void Codegen::emitConstant(uint32_t word) {
    // The word is stored as an ordinary one-word instruction, so it counts in the offsets. It has
    // to be emitted directly after its OP_PUSH32.
    append(std::make_unique<CodegenInstruction>(OP_CONSTANT, static_cast<int>(word)));
}

void Codegen::generate(Block* node) {
    // Accepting null lets `generateNext` end a chain without a test of its own: the last block has
    // no next one.
    if (!node) return;
    switch (node->getBlockType()) {
        case BlockType::Label: generateLabel(static_cast<Label*>(node)); break;
        case BlockType::Literal: generateConstant(static_cast<Label*>(node)->getValue()); break;
        case BlockType::Block: generateBlock(node); break;
    }
}

void Codegen::generateSocket(Label* label, int index) {
    Label* socket = label ? label->getSocketAt(index) : nullptr;
    if (socket) {
        generate(socket);
    } else {
        emit(OP_PUSH, 0);
    }
}

int Codegen::generateSockets(Label* label, int from, int to) {
    if (!label) return 0;
    // A negative `to` means up to the last socket. Missing sockets push nothing, so a caller must
    // pass on the returned count and not the socket count: with sockets 0 and 2 present out of
    // three, it is 2.
    if (to < 0) to = label->getNumSockets();
    int pushed = 0;
    for (int index = from; index < to; ++index) {
        if (Label* socket = label->getSocketAt(index)) {
            generate(socket);
            ++pushed;
        }
    }
    return pushed;
}

void Codegen::generateNext(Block* block) {
    if (block) generate(block->getNext());
}

void Codegen::yieldPoint() {
    // Inside a blocking context no suspend is emitted, at whatever depth that context lies on the
    // stack.
    if (!findContextType(CONTEXT_BLOCKING)) emit(OP_SUSPEND, 0);
}

namespace {

Codegen::Handler findHandler(std::string_view step) {
    for (const Codegen::HandlerEntry* entry = Codegen::m_pCodegenFunc; entry->name; ++entry) {
        if (step == entry->name) return entry->handler;
    }
    return nullptr;
}

bool isHat(std::string_view step) {
    // The set is built from the step table on first use and kept, so later lookups do not scan all
    // steps again.
    static const std::unordered_set<std::string_view> hats = [] {
        std::unordered_set<std::string_view> names;
        for (const runtime::StepInfo& info : runtime::allSteps()) {
            if (info.hat) names.insert(info.name);
        }
        return names;
    }();
    return hats.contains(step);
}

}

bool Codegen::generateBlock(Block* block) {
    const std::string_view step = block->getStepName();
    // A hat below another block (only a damaged file has one) starts no script of its own: the blocks under it
    // carry on the script that holds it.
    if ((findContextType(CONTEXT_SCRIPT) || findContextType(CONTEXT_FUNCTION)) && isHat(step)) {
        generateNext(block);
        return true;
    }
    const Handler handler = findHandler(step);
    // An unknown block stops the whole compile; leaving it out would change what the script does.
    // Following blocks are reached only through the handlers, which call `generateNext`
    // themselves.
    if (!handler) throw CodegenException("Unsupported block: \"{}\"", step);
    handler(this, block);
    return true;
}

bool Codegen::generateLabel(Label* label) {
    // A reporter without a handler would leave its caller a value short on the stack.
    return generateBlock(label);
}

void Codegen::generateConstant(const BlockValue& literal) {
    // The literal is converted first, so text that reads as a number or boolean can take those
    // branches. Numbers are emitted as integers, true as -1 and false as 0, and the remaining
    // values as references to a pooled string.
    const BlockValue value = runtime::Utils::valueToNative(literal);
    if (value.isNumber()) {
        const int n = value.getInteger();
        if (n >= -kPushLimit && n <= kPushLimit) {
            emit(OP_PUSH, n);
        } else {
            emit(OP_PUSH32, 0);
            emitConstant(INT2OBJ(n));
        }
    } else if (value.isBoolean()) {
        emit(OP_PUSH, value.getBoolean() ? -1 : 0);
    } else {
        emitTo(OP_PUSHOBJ, makeString(value.getString()));
    }
}

void Codegen::generateListIndex(Codegen* codegen, Label* label) {
    if (!label) {
        codegen->emit(OP_PUSH, 0);
    } else if (label->isLiteral()) {
        // "last" is tested before the integer reading and becomes index -1. A socket holding a
        // reporter is compiled as usual and supplies the index at run time.
        if (label->getValue().readsAs("last")) {
            codegen->emit(OP_PUSH, -1);
            return;
        }
        const int n = label->getValue().getInteger();
        if (n >= -kPushLimit - 1 && n <= kPushLimit) {
            codegen->emit(OP_PUSH, n);
        } else {
            codegen->emit(OP_PUSH32, 0);
            codegen->emitConstant(INT2OBJ(n));
        }
    } else {
        codegen->generate(label);
    }
}

// Leaves the arguments on the stack in socket order, then their count, then a call to the label
// "function_" plus the name. The routine must have been requested with `includeBuiltIn`, otherwise
// `resolve` finds no such label and throws.
void Codegen::generateBuiltInCall(Codegen* codegen, const std::string& name, Block* node) {
    codegen->comment("Call built-in function: " + name);
    Label* label = nullptr;
    if (node->getBlockType() == BlockType::Block) {
        label = node->getLabel();
    } else if (node->getBlockType() == BlockType::Label) {
        label = static_cast<Label*>(node);
    } else {
        return;
    }
    // A routine takes as many arguments as its block has sockets; a missing one passes 0.
    const int count = std::max(label ? label->getNumSockets() : 0, templateSockets(node->getStepInfo().label));
    for (int index = 0; index < count; ++index) codegen->generateSocket(label, index);
    codegen->emit(OP_PUSH, count);
    codegen->emitTo(OP_CALL, codegen->labelRef("function_" + name));
}

// Names

CodegenLabel* Codegen::makeUniqueLabel() {
    // The counter is shared with the prefixed form, so numbers do not repeat: "label0" may be
    // followed by "loop_1". The label has no position until it is appended.
    return adopt(std::make_unique<CodegenLabel>("label" + std::to_string(m_iLabelCounter++)));
}

CodegenLabel* Codegen::makeUniqueLabel(const std::string& prefix) {
    if (prefix.empty()) return makeUniqueLabel();
    return adopt(std::make_unique<CodegenLabel>(prefix + "_" + std::to_string(m_iLabelCounter++)));
}

CodegenLabel* Codegen::labelRef(const std::string& text) {
    return adopt(std::make_unique<CodegenLabel>(text));
}

CodegenText* Codegen::makeString(const std::string& text) {
    // Equal strings share one item, so a text used ten times is stored once. It is only queued
    // here; `resolve` appends the queue behind the code.
    const auto found = m_texts.find(text);
    if (found != m_texts.end()) return found->second;
    CodegenText* item = adopt(std::make_unique<CodegenText>(text));
    m_texts.emplace(text, item);
    m_vTexts.push_back(item);
    return item;
}

int Codegen::registerMessage(const std::string& name) {
    // Messages are numbered from 0 in order of first use. A known name keeps its number and leaves
    // the counter alone.
    const auto [found, added] = m_messages.emplace(name, m_iMessageCount);
    if (added) ++m_iMessageCount;
    return found->second;
}

void Codegen::includeBuiltIn(const std::string& name) {
    if (!isBuiltInIncluded(name)) m_vBuiltIns.push_back(name);
}

bool Codegen::isBuiltInIncluded(const std::string& name) const {
    for (const std::string& included : m_vBuiltIns) {
        if (included == name) return true;
    }
    return false;
}

const std::string* Codegen::getConfig(const std::string& key) const {
    const auto found = m_config.find(key);
    return found == m_config.end() ? nullptr : &found->second;
}

int Codegen::addGlobalVar(const std::string& name) {
    // A repeated name returns its existing index and logs a warning. Handlers can therefore
    // declare what they need for every block without using up another index.
    const auto [found, added] = m_globals.emplace(name, m_iGlobalCount);
    if (added) {
        ++m_iGlobalCount;
    } else {
        engine::log("Warning: redeclaring global \"{}\"", name);
    }
    return found->second;
}

int Codegen::getGlobalVarIndex(const std::string& name) const {
    const auto found = m_globals.find(name);
    if (found == m_globals.end()) throw CodegenException("Undefined global variable: \"{}\"", name);
    return found->second;
}

// Contexts

void Codegen::pushContext(std::unique_ptr<CodegenContext> context) {
    m_vContexts.push_back(std::move(context));
}

std::unique_ptr<CodegenContext> Codegen::popContext() {
    // Pops must match pushes; an unmatched one is reported as an internal error. The caller
    // receives ownership of the context.
    if (m_vContexts.empty()) throw CodegenException("Internal error: out of contexts");
    std::unique_ptr<CodegenContext> context = std::move(m_vContexts.back());
    m_vContexts.pop_back();
    return context;
}

CodegenContext* Codegen::peekContext(int depth) const {
    if (depth < 0 || depth >= static_cast<int>(m_vContexts.size())) {
        throw CodegenException("Internal error: out of contexts");
    }
    // Depth 0 is the innermost context and 1 the one around it.
    return m_vContexts[m_vContexts.size() - 1 - static_cast<size_t>(depth)].get();
}

CodegenContext* Codegen::findContextType(CodegenContext_t type) const {
    for (auto it = m_vContexts.rbegin(); it != m_vContexts.rend(); ++it) {
        if ((*it)->getType() == type) return it->get();
    }
    return nullptr;
}

ContextLocalVar* Codegen::variableScope() const {
    if (CodegenContext* function = findContextType(CONTEXT_FUNCTION)) return static_cast<ContextLocalVar*>(function);
    return static_cast<ContextLocalVar*>(findContextType(CONTEXT_SCRIPT));
}

CodegenInstruction* Codegen::getInstructionAt(int index) const {
    return index >= 0 && index < getNumInstructions() ? m_vInstructions[static_cast<size_t>(index)] : nullptr;
}

// Values

uint32_t Codegen::INT2OBJ(int value) {
    // Integers carry a 1 in the lowest bit: 5 becomes 11 and -1 becomes 0xFFFFFFFF. The shift
    // drops the top bit, so only values that fit 31 signed bits survive.
    return (static_cast<uint32_t>(value) << 1) | 1;
}

uint32_t Codegen::FLOAT2OBJ(float value) {
    // Floats carry binary 10 in the two lowest bits. Adding 2 before masking rounds the mantissa
    // to a multiple of 4 instead of cutting it: 0x42652EE1 becomes 0x42652EE3, then 0x42652EE0,
    // and 0x42652EE2 with the tag.
    return ((std::bit_cast<uint32_t>(value) + 2) & ~3u) | 2;
}

uint32_t Codegen::OBJ_HEADER(int objectClass, int size) {
    // The class takes the low four bits and the size the rest, so class 2 with size 3 gives 0x32.
    return (static_cast<uint32_t>(size) << 4) | (static_cast<uint32_t>(objectClass) & 0xF);
}

// Layout

void Codegen::_compileBuiltIns() {
    // Iterating over a copy also keeps the loop valid, because generating a routine may call
    // `includeBuiltIn` and make the member vector reallocate.
    const std::vector<std::string> names = m_vBuiltIns;  // what these routines ask for in turn is not added
    for (const std::string& name : names) {
        const std::optional<std::string> text = runtime::Utils::read("vexlorvm/" + name + ".json", true);
        // A routine that cannot be read or parsed is passed over here; a call to it surfaces later
        // as a missing label.
        if (!text) continue;
        util::JsonDocument document;
        if (!util::JsonUtils::readFromString(document, *text)) continue;
        if (Block* node = runtime::Serialize::deserializeScriptStep(document)) {
            const engine::Ref<Block> keep = node;
            generate(node);
        }
    }
}

void Codegen::resolve() {
    // The layout may happen only once per program: a second pass would append the texts again and
    // shift all offsets twice.
    if (m_bResolved) return;
    m_bResolved = true;
    // Built-ins come before anything is measured, since they add instructions and strings and may
    // add scripts.
    _compileBuiltIns();
    const int scripts = static_cast<int>(m_vScripts.size());
    if (scripts > kMaxScripts) {
        throw CodegenException("Too many scripts: {} (a board program holds at most {})", scripts, kMaxScripts);
    }
    for (CodegenScript* script : m_vScripts) {
        if (CodegenInstruction* start = script->getStartingInstruction()) {
            // The header count is added by hand because the items themselves are shifted only
            // further down. Doing this after that loop would add it twice.
            script->setStartingInstructionOffset(scripts + start->getOffset());
        }
    }
    // Texts go behind all code, where execution does not run into them.
    for (CodegenText* text : m_vTexts) append(text);
    for (CodegenInstruction* item : m_vInstructions) item->setOffset(item->getOffset() + scripts);
    for (CodegenInstruction* item : m_vInstructions) {
        CodegenInstruction* target = item->getLabel();
        if (!target) continue;
        const CodegenInstruction* found = nullptr;
        if (target->getType() == CodegenInstruction::kLabel) {
            const std::string& text = static_cast<CodegenLabel*>(target)->getLabelText();
            const auto it = m_labels.find(text);
            if (it == m_labels.end()) throw CodegenException("Internal error: Label not found: \"{}\"", text);
            found = it->second;
        } else if (target->getType() == CodegenInstruction::kText) {
            const std::string& text = static_cast<CodegenText*>(target)->getText();
            const auto it = m_texts.find(text);
            if (it == m_texts.end()) throw CodegenException("Internal error: Text not found: \"{}\"", text);
            found = it->second;
        }
        // Distances count from the word after the instruction: from offset 10 to a target at 15
        // the operand is 4, and a jump to itself is -1. Both offsets include the header shift, so
        // it cancels out.
        if (found) item->setValue(found->getOffset() - item->getOffset() - 1);
    }
}

CodegenBuffer* Codegen::emitWords() const {
    CodegenBuffer* buffer = CodegenBuffer::create();
    // The count word holds the scripts in its low bits and a flag above them: three scripts with
    // radio give 3 + 2048 = 2051. `resolve` has already capped the count at 1023, below the first
    // flag.
    uint32_t count = static_cast<uint32_t>(m_vScripts.size()) & 0x3FFFF;
    if (m_bHid) {
        count |= kHidFlag;
    } else if (m_bRadio) {
        count |= kRadioFlag;
    }
    buffer->addWord(count);
    for (const CodegenScript* script : m_vScripts) script->emitScriptHeader(buffer);
    for (const CodegenInstruction* item : m_vInstructions) item->emit(buffer);
    return buffer;
}

// Configuration and package

CodegenBuffer* Codegen::getConfigBytes(int minimum) const {
    CodegenBuffer* buffer = CodegenBuffer::create();
    const std::string* name = getConfig("boardName");
    // The board shows its name, so a character that does not fit whole is left out rather than cut.
    const std::string_view shown = name ? util::utf8::cut(*name, 31) : std::string_view();
    for (char c : shown) buffer->addByte(static_cast<uint8_t>(c));
    buffer->addByte(0);
    while (buffer->getNumBytes() < 32) buffer->addByte(0xFF);
    const std::string* passcode = getConfig("boardPasscode");
    if (passcode && !passcode->empty()) {
        // A passcode shorter than four bytes is filled up with the character '0', so "12" is
        // written as "1200". With none set, the four bytes stay 0xFF.
        for (size_t k = 0; k < 4; ++k)
            buffer->addByte(static_cast<uint8_t>(k < passcode->size() ? (*passcode)[k] : '0'));
    } else {
        for (int k = 0; k < 4; ++k) buffer->addByte(0xFF);
    }
    while (minimum != 0 && buffer->getNumBytes() < minimum) buffer->addByte(0xFF);
    return buffer;
}

CodegenBuffer* Codegen::packageForOTA(const std::string& /*name*/, const CodegenBuffer* program) const {
    // Name and passcode already make 36 bytes, so a minimum of 32 adds no padding, and the program
    // starts at byte 36 of the payload.
    const CodegenBuffer* config = getConfigBytes(32);
    CodegenBuffer* payload = config->addBuffer(program);
    uint32_t sum = 0;
    // The sum wraps at 32 bits and is stored negated, so adding all payload bytes to the stored
    // word gives 0. A sum of 0x200 is stored as 0xFFFFFE00. The length and checksum words are not
    // part of it.
    for (uint8_t byte : payload->bytes()) sum += byte;
    CodegenBuffer* package = CodegenBuffer::create();
    package->addWord(static_cast<uint32_t>(payload->getNumBytes()));
    package->addWord(0u - sum);
    package->appendBuffer(payload);
    return package;
}

// Listing

std::vector<std::string> Codegen::assemblyLines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Script header number of scripts: {}", m_vScripts.size()));
    for (const CodegenScript* script : m_vScripts) lines.push_back("Script header " + script->toString());
    for (const CodegenInstruction* item : m_vInstructions) {
        // Only items that take room show an offset; the others are indented. Listed before
        // `resolve`, the offsets do not yet include the script headers.
        if (item->getType() == CodegenInstruction::kInstruction || item->getType() == CodegenInstruction::kText) {
            lines.push_back(fmt::format("{}: {}", item->getOffset(), item->toString()));
        } else {
            lines.push_back("    " + item->toString());
        }
    }
    return lines;
}

void Codegen::dumpAssembly() const {
    for (const std::string& line : assemblyLines()) engine::logLine(line);
}
