#pragma once

#include <string_view>
#include <vector>

#include "widgets/layout/Layout.h"
#include "widgets/text/RichElement.h"

namespace appui {

/// Breaks rich elements into lines of one width. Text breaks at "\n" and at spaces, and inside a word only when that
/// is wider than a whole line. The nodes live until the end of the frame.
class RichTextLines {
public:
    explicit RichTextLines(float width) : m_fWidth(width) { _startLine(); }

    void add(const RichElement& element);
    const std::vector<NodeList>& get() const { return m_vLines; }

private:
    void _addText(const RichElementText& text);
    void _addChunk(const RichElementText& text, std::string_view chunk);
    size_t _findBreak(const RichElementText& text, std::string_view run, float runWidth) const;
    void _append(engine::Node* node);
    void _startLine();

    std::vector<NodeList> m_vLines;
    float m_fWidth;
    float m_fSpaceLeft = 0;
};

}
