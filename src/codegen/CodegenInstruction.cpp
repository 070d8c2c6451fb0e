#include "codegen/CodegenInstruction.h"

#include <fmt/format.h>

#include <array>

#include "codegen/Codegen.h"
#include "codegen/CodegenBuffer.h"

namespace {

constexpr std::array<const char*, OP_COUNT> kNames = {
    "OP_SUSPEND",  "OP_HALT",     "OP_NOP",     "OP_PUSH",      "OP_PUSH32",     "OP_PEEK",       "OP_PUSHOBJ",
    "OP_PUSHVAR",  "OP_STOREVAR", "OP_POP",     "OP_PUSHLOCAL", "OP_STORELOCAL", "OP_PUSHARG",    "OP_STOREARG",
    "OP_INC",      "OP_JMP",      "OP_JMPTRUE", "OP_JMPFALSE",  "OP_CALL",       "OP_INITLOCALS", "OP_RETURN",
    "OP_LT",       "OP_LTE",      "OP_EQ",      "OP_NE",        "OP_GT",         "OP_GTE",        "OP_NOT",
    "OP_AND",      "OP_OR",       "OP_BNOT",    "OP_BAND",      "OP_BOR",        "OP_XOR",        "OP_SHL",
    "OP_SHR",      "OP_ADD",      "OP_SUB",     "OP_MUL",       "OP_DIV",        "OP_MOD",        "OP_NEG",
    "OP_INVOKE",   "OP_IO_SET",   "OP_IO_GET",  "OP_AD_SET",    "OP_AD_GET",     "OP_I2C_SET",    "OP_I2C_GET",
    "OP_SPI_SEND", "OP_SPI_RECV",
};

// Listings keep each line of an item within 99 characters.
std::string cut(std::string text) {
    if (text.size() > 99) text.resize(99);
    return text;
}

}

const char* CodegenInstruction::OP2STR(int opcode) {
    return opcode >= 0 && opcode < OP_COUNT ? kNames[static_cast<size_t>(opcode)] : "UNKNOWN";
}

std::string CodegenInstruction::toString() const {
    if (m_iOpcode == OP_CONSTANT) return cut(fmt::format("    CONSTANT ({})", m_iValue));
    if (m_pTarget && m_pTarget->getType() == kLabel) {
        return cut(fmt::format("    {}({}) - Label: \"{}\"", OP2STR(m_iOpcode), m_iValue,
                               static_cast<const CodegenLabel*>(m_pTarget)->getLabelText()));
    }
    if (m_pTarget && m_pTarget->getType() == kText) {
        return cut(fmt::format("    {}({}) - Constant: \"{}\"", OP2STR(m_iOpcode), m_iValue,
                               static_cast<const CodegenText*>(m_pTarget)->getText()));
    }
    return cut(fmt::format("    {}({})", OP2STR(m_iOpcode), m_iValue));
}

void CodegenInstruction::emit(CodegenBuffer* buffer) const {
    if (m_iOpcode == OP_CONSTANT) {
        buffer->addWord(static_cast<uint32_t>(m_iValue));
    } else {
        buffer->addWord((static_cast<uint32_t>(m_iValue) << 8) | (static_cast<uint32_t>(m_iOpcode) & 0xFF));
    }
}

std::string CodegenScript::toString() const {
    static constexpr std::array<const char*, 12> kKinds = {
        "end of scripts",     "define start",        "define function",   "define broadcast",
        "define button A",    "define button B",     "define button A+B", "define gesture",
        "define radio event", "define system event", "define logo",       "define mic",
    };
    if (m_iScriptType < 0 || m_iScriptType >= static_cast<int>(kKinds.size())) return "define unknown:";
    return cut(fmt::format("{}: {}", kKinds[static_cast<size_t>(m_iScriptType)], m_iStartOffset));
}

void CodegenScript::emitScriptHeader(CodegenBuffer* buffer) const {
    buffer->addWord(static_cast<uint32_t>(m_iScriptType) | (static_cast<uint32_t>(m_iStartOffset) << 8));
}

void CodegenScript::end(const Codegen* codegen) {
    m_iLength = codegen->getCurrentOffset() - getOffset();
}

CodegenText::CodegenText(std::string text)
    : m_sText(std::move(text)), m_iSize(1 + static_cast<int>((m_sText.size() + 1 + 3) / 4)) {}

std::string CodegenText::toString() const {
    return cut(fmt::format("String constant ({}): \"{}\"", m_iSize, m_sText));
}

void CodegenText::emit(CodegenBuffer* buffer) const {
    const int dataWords = m_iSize - 1;
    buffer->addWord(Codegen::OBJ_HEADER(CLASS_TEXT, dataWords));
    for (int word = 0; word < dataWords; ++word) {
        uint32_t packed = 0;
        for (int k = 0; k < 4; ++k) {
            const size_t index = static_cast<size_t>(word) * 4 + k;
            const uint8_t byte = index < m_sText.size() ? static_cast<uint8_t>(m_sText[index]) : 0;
            packed |= static_cast<uint32_t>(byte) << (8 * k);
        }
        buffer->addWord(packed);
    }
}
