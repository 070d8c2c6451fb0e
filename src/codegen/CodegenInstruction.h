#pragma once

// The items of the board compiler's instruction list: instructions and raw words, script headers, texts, labels
// and comments. The compiler owns them all; an instruction's target is borrowed from it.

#include <cstdint>
#include <string>

class CodegenBuffer;
class Codegen;

/// The board machine's instructions, by their number in the low byte of a word.
enum Opcode_t : int {
    OP_CONSTANT = -1,  ///< not an instruction: a raw word
    OP_SUSPEND = 0,
    OP_HALT,
    OP_NOP,
    OP_PUSH,
    OP_PUSH32,
    OP_PEEK,
    OP_PUSHOBJ,
    OP_PUSHVAR,
    OP_STOREVAR,
    OP_POP,
    OP_PUSHLOCAL,
    OP_STORELOCAL,
    OP_PUSHARG,
    OP_STOREARG,
    OP_INC,
    OP_JMP,
    OP_JMPTRUE,
    OP_JMPFALSE,
    OP_CALL,
    OP_INITLOCALS,
    OP_RETURN,
    OP_LT,
    OP_LTE,
    OP_EQ,
    OP_NE,
    OP_GT,
    OP_GTE,
    OP_NOT,
    OP_AND,
    OP_OR,
    OP_BNOT,
    OP_BAND,
    OP_BOR,
    OP_XOR,
    OP_SHL,
    OP_SHR,
    OP_ADD,
    OP_SUB,
    OP_MUL,
    OP_DIV,
    OP_MOD,
    OP_NEG,
    OP_INVOKE,
    OP_IO_SET,
    OP_IO_GET,
    OP_AD_SET,
    OP_AD_GET,
    OP_I2C_SET,
    OP_I2C_GET,
    OP_SPI_SEND,
    OP_SPI_RECV,
    OP_COUNT
};

/// Kinds of script header, the low byte of a header word.
enum Script_t : int {
    SCRIPT_END = 0,
    SCRIPT_START = 1,
    SCRIPT_FUNCTION = 2,
    SCRIPT_BROADCAST = 3,
    SCRIPT_BUTTON_A = 4,
    SCRIPT_BUTTON_B = 5,
    SCRIPT_BUTTON_AB = 6,
    SCRIPT_GESTURE = 7,
    SCRIPT_RADIO = 8,
    SCRIPT_SYSTEM = 9,
    SCRIPT_LOGO = 10,
    SCRIPT_MIC = 11,
};

/// Object classes of the board machine; texts are the only objects a program carries.
enum Class_t : int { CLASS_TEXT = 4 };

class CodegenInstruction {
public:
    enum Type { kInstruction = 0, kScript = 1, kText = 2, kLabel = 3, kComment = 4 };

    CodegenInstruction() = default;
    CodegenInstruction(int opcode, int value) : m_iOpcode(opcode), m_iValue(value) {}
    CodegenInstruction(int opcode, CodegenInstruction* target) : m_iOpcode(opcode), m_pTarget(target) {}
    CodegenInstruction(const CodegenInstruction&) = delete;
    CodegenInstruction& operator=(const CodegenInstruction&) = delete;
    virtual ~CodegenInstruction() = default;

    virtual std::string toString() const;
    virtual void emit(CodegenBuffer* buffer) const;
    void setValue(int value) { m_iValue = value; }
    int getValue() const { return m_iValue; }
    void setOffset(int offset) { m_iOffset = offset; }
    int getOffset() const { return m_iOffset; }
    CodegenInstruction* getLabel() const { return m_pTarget; }
    int getOpcode() const { return m_iOpcode; }
    virtual Type getType() const { return kInstruction; }

    /// The name that listings show, "OP_PUSH"; "UNKNOWN" for a number that is no instruction.
    static const char* OP2STR(int opcode);

private:
    int m_iOffset = 0;
    int m_iOpcode = OP_NOP;
    int m_iValue = 0;
    CodegenInstruction* m_pTarget = nullptr;
};

/// A script header. Its own word is written by `emitScriptHeader`; in the code it takes no room.
class CodegenScript : public CodegenInstruction {
public:
    explicit CodegenScript(int scriptType) : m_iScriptType(scriptType) {}

    std::string toString() const override;
    void emit(CodegenBuffer*) const override {}
    Type getType() const override { return kScript; }

    void emitScriptHeader(CodegenBuffer* buffer) const;
    /// Records the script's length in words.
    void end(const Codegen* codegen);
    void setStartingInstruction(CodegenInstruction* item) { m_pStart = item; }
    CodegenInstruction* getStartingInstruction() const { return m_pStart; }
    void setStartingInstructionOffset(int offset) { m_iStartOffset = offset; }
    int getStartingInstructionOffset() const { return m_iStartOffset; }
    int getScriptType() const { return m_iScriptType; }
    int getLength() const { return m_iLength; }

private:
    int m_iScriptType;
    int m_iLength = 0;
    CodegenInstruction* m_pStart = nullptr;
    int m_iStartOffset = 0;
};

/// A text constant: a header word, then the bytes and a NUL, four to a word, the first in the lowest byte.
class CodegenText : public CodegenInstruction {
public:
    explicit CodegenText(std::string text);

    std::string toString() const override;
    void emit(CodegenBuffer* buffer) const override;
    Type getType() const override { return kText; }
    const std::string& getText() const { return m_sText; }
    int getSize() const { return m_iSize; }

private:
    std::string m_sText;
    int m_iSize;
};

/// A position in the code, found by its text.
class CodegenLabel : public CodegenInstruction {
public:
    explicit CodegenLabel(std::string text) : m_sText(std::move(text)) {}

    std::string toString() const override { return m_sText + ":"; }
    void emit(CodegenBuffer*) const override {}
    Type getType() const override { return kLabel; }
    const std::string& getLabelText() const { return m_sText; }

private:
    std::string m_sText;
};

/// A note for the listing.
class CodegenComment : public CodegenInstruction {
public:
    explicit CodegenComment(std::string text) : m_sText(std::move(text)) {}

    std::string toString() const override { return "  // " + m_sText; }
    void emit(CodegenBuffer*) const override {}
    Type getType() const override { return kComment; }
    const std::string& getText() const { return m_sText; }

private:
    std::string m_sText;
};
