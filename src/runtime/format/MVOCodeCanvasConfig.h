#pragma once

#include <string_view>

namespace editor {

enum class CodeAlignmentStyle { CodeAlignmentNone, CodeAlignment2D, CodeAlignmentLine };

/// How the editor lays out a project's scripts. Only the style is saved with the project.
class MVOCodeCanvasConfig {
public:
    /// "2D", "line", or empty for none.
    std::string_view getCodeAlignmentStyleAsString() const;
    void setCodeAlignmentStyleUsingString(std::string_view word);

    void enableLineLayoutStyle(bool enabled);
    /// The line layout exists in English only.
    bool isLineLayoutStyle() const;

    bool isPuzzle() const { return m_bPuzzle; }
    void setPuzzle(bool puzzle) { m_bPuzzle = puzzle; }

    bool m_bHalfWidthSeparator = false;
    /// Else only the scripts that begin with a hat are stacked.
    bool m_bAllScriptsInLineSection = true;
    bool m_bLineSectionOnRight = false;

private:
    CodeAlignmentStyle m_eCodeAlignmentStyle = CodeAlignmentStyle::CodeAlignmentNone;
    bool m_bPuzzle = false;
};

}
