#pragma once

// The board compiler: it turns the scripts of the actor bound to a board into the program image of the board's
// machine (docs/board-bytecode.md), and wraps an image for upload. Every compile error is a thrown
// `CodegenException`; a compiler compiles one actor and is then reset or thrown away.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "codegen/CodegenBuffer.h"
#include "codegen/CodegenContext.h"
#include "codegen/CodegenException.h"
#include "codegen/CodegenHandlers.h"
#include "codegen/CodegenInstruction.h"

namespace runtime {
class Block;
class BlockValue;
class Label;
class Sprite;
}

/// One row of a table of dropdown texts; tables end with a null name.
struct NameToConstant_t {
    const char* name;
    int value;
};

/// The code of the first row named exactly `name`; -1 when none is.
int map2int(const NameToConstant_t* table, std::string_view name);

class Codegen {
public:
    using Handler = void (*)(Codegen*, runtime::Block*);
    struct HandlerEntry {
        const char* name;
        Handler handler;
    };
    /// Step name to handler, ended by a null name.
    static const HandlerEntry m_pCodegenFunc[];

    static constexpr uint32_t kHidFlag = 1024;
    static constexpr uint32_t kRadioFlag = 2048;
    /// The flags share the count word, so a program has fewer scripts than the first of them.
    static constexpr int kMaxScripts = 1023;

    Codegen();
    virtual ~Codegen();
    Codegen(const Codegen&) = delete;
    Codegen& operator=(const Codegen&) = delete;

    /// The program image of the actor's scripts.
    CodegenBuffer* compileAndGetBytes(runtime::Sprite* actor);
    /// The package for upload: length, checksum, configuration and program. `name` is not used.
    CodegenBuffer* packageForOTA(const std::string& name, const CodegenBuffer* program) const;
    /// The board's name and passcode, 36 bytes, padded with 0xFF to `minimum`.
    CodegenBuffer* getConfigBytes(int minimum) const;
    void reset();
    void dumpAssembly() const;
    std::vector<std::string> assemblyLines() const;

    /// The passcode that a configuration script starts from: a setting, "5917" unless changed.
    static std::string defaultBoardPasscode();

    // For the handlers

    /// Takes ownership of an item without laying it out; for labels and for items appended later.
    template <class T>
    T* adopt(std::unique_ptr<T> item) {
        T* raw = item.get();
        m_vOwned.push_back(std::move(item));
        return raw;
    }
    CodegenInstruction* append(CodegenInstruction* item);
    template <class T>
    T* append(std::unique_ptr<T> item) {
        T* raw = adopt(std::move(item));
        append(static_cast<CodegenInstruction*>(raw));
        return raw;
    }
    CodegenInstruction* emit(int opcode, int value = 0);
    CodegenInstruction* emitTo(int opcode, CodegenInstruction* target);
    void comment(std::string text);
    /// The raw word that follows an `OP_PUSH32`.
    void emitConstant(uint32_t word);

    /// Compiles a node by its kind; nothing for null.
    void generate(runtime::Block* node);
    /// Socket `index` of `label` by kind; a socket that is not there pushes 0.
    void generateSocket(runtime::Label* label, int index);
    /// Every socket that is there, in order; answers how many values that pushed.
    int generateSockets(runtime::Label* label, int from = 0, int to = -1);
    bool generateBlock(runtime::Block* block);
    bool generateLabel(runtime::Label* label);
    void generateConstant(const runtime::BlockValue& value);
    void generateNext(runtime::Block* block);
    /// `OP_SUSPEND` unless the code must not yield here.
    void yieldPoint();
    static void generateListIndex(Codegen* codegen, runtime::Label* label);
    static void generateBuiltInCall(Codegen* codegen, const std::string& name, runtime::Block* node);

    CodegenLabel* makeUniqueLabel();
    CodegenLabel* makeUniqueLabel(const std::string& prefix);
    /// A label that is never placed itself and finds the one placed under the same text.
    CodegenLabel* labelRef(const std::string& text);
    CodegenText* makeString(const std::string& text);
    int registerMessage(const std::string& name);
    void includeBuiltIn(const std::string& name);
    bool isBuiltInIncluded(const std::string& name) const;
    void setConfig(const std::string& key, std::string value) { m_config[key] = std::move(value); }
    const std::string* getConfig(const std::string& key) const;

    int addGlobalVar(const std::string& name);
    bool globalVarExists(const std::string& name) const { return m_globals.contains(name); }
    int getGlobalVarIndex(const std::string& name) const;
    int getGlobalCount() const { return m_iGlobalCount; }

    void pushContext(std::unique_ptr<CodegenContext> context);
    std::unique_ptr<CodegenContext> popContext();
    CodegenContext* peekContext(int depth) const;
    CodegenContext* findContextType(CodegenContext_t type) const;
    /// The innermost function, else the innermost script; null outside both.
    ContextLocalVar* variableScope() const;

    int getCurrentOffset() const { return m_iCurrentOffset; }
    int getNumInstructions() const { return static_cast<int>(m_vInstructions.size()); }
    CodegenInstruction* getInstructionAt(int index) const;
    const std::vector<CodegenScript*>& getScripts() const { return m_vScripts; }
    void setUsesHid() { m_bHid = true; }
    void setUsesRadio() { m_bRadio = true; }
    bool usesHid() const { return m_bHid; }
    bool usesRadio() const { return m_bRadio; }

    static uint32_t INT2OBJ(int value);
    static uint32_t FLOAT2OBJ(float value);
    static uint32_t OBJ_HEADER(int objectClass, int size);

    void resolve();
    CodegenBuffer* emitWords() const;
    CodegenBuffer* emitBytes() const { return emitWords(); }

#define CODEGEN_DECLARE(name) static void name(Codegen* codegen, runtime::Block* block);
    CODEGEN_HANDLERS(CODEGEN_DECLARE)
#undef CODEGEN_DECLARE

private:
    void _initGlobals(const std::vector<std::string>& names);
    void generateScripts(runtime::Sprite* actor);
    void _compileBuiltIns();

    bool m_bHid = false;
    bool m_bRadio = false;
    std::vector<std::string> m_vBuiltIns;
    std::vector<std::unique_ptr<CodegenInstruction>> m_vOwned;
    std::vector<CodegenInstruction*> m_vInstructions;
    std::vector<CodegenScript*> m_vScripts;
    std::unordered_map<std::string, CodegenLabel*> m_labels;
    std::vector<CodegenText*> m_vTexts;
    std::unordered_map<std::string, CodegenText*> m_texts;
    int m_iCurrentOffset = 0;
    int m_iLabelCounter = 0;
    std::unordered_map<std::string, int> m_messages;
    int m_iMessageCount = 0;
    std::map<std::string, std::string> m_config;
    std::unordered_map<std::string, int> m_globals;
    int m_iGlobalCount = 0;
    std::vector<std::unique_ptr<CodegenContext>> m_vContexts;
    bool m_bResolved = false;
};
