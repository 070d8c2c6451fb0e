#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class Block;
}

namespace editor {

enum class CodeType { Blocks, JavaScript, Python, Swift };

/// The look in which all blocks are drawn: as blocks, or worded like a text language.
class RenderCode {
public:
    static CodeType getCodeType() { return m_eCodeType; }
    /// Views that exist keep their wording: build them anew.
    static void setCodeType(CodeType type) { m_eCodeType = type; }
    static bool isTextCode() { return m_eCodeType != CodeType::Blocks; }

    /// The markup of a block's label.
    static std::string getCodeStartLabel(const runtime::Block* block);
    /// The plain text on the bar that closes a block's mouth.
    static std::string getCodeEndLabel(const runtime::Block* block);
    static std::string getElseIfLabel();
    static std::string getElseLabel();
    /// Whether the block is a hat whose script is drawn inside a bracket.
    static bool startRequiresClosingBracket(const runtime::Block* block);

    /// "jump {number} times" gives "jumpTimes".
    static std::string ensureIdentifier(std::string_view text);
    /// The types of the sockets in `markup`.
    static std::vector<std::string> getNamedParameters(std::string_view markup);

private:
    static inline CodeType m_eCodeType = CodeType::Blocks;
};

}
