#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Label;
class Sprite;

/// Draws the inside of an edit box: as much of one line as fits, scrolled so that the caret shows.
/// Only that much is ever set, so a text of any length is cheap. Places are byte offsets into the text.
class TextLine : public Node {
public:
    struct Span {
        size_t start = 0;
        size_t end = 0;
    };

    struct Contents {
        std::string text;
        /// Without a caret the line shows its start.
        std::optional<size_t> caret;
        Span selection;
        /// Underlined.
        Span composition;
        /// Shows a dot for each character.
        bool masked = false;
    };

    struct Style {
        std::string fontName;
        float fontSize = 0;
        Color color;
    };

    bool init() override;

    void show(Contents contents, const Style& style);
    /// The place nearest to `x`. Beyond either side it is just out of view, so that dragging there scrolls.
    size_t placeAt(float x) const;
    /// In the line's own space.
    Rect getCaretRect() const;

private:
    std::string _shown(size_t firstStop, size_t lastStop) const;
    float _width(size_t firstStop, size_t lastStop) const;
    size_t _stopAt(size_t place) const;
    float _xOf(size_t place) const;
    void _scrollToCaret();
    void _mark(Sprite& mark, Span span, float bottom, float height, Color color);
    void _showCaret(Color color);

    Contents m_contents;
    std::vector<size_t> m_vStops{0};
    size_t m_iFirstStop = 0;  // the range of stops that is drawn
    size_t m_iLastStop = 0;

    Ref<Label> m_pRuler;
    Label* m_pLabel = nullptr;
    Sprite* m_pSelection = nullptr;
    Sprite* m_pUnderline = nullptr;
    Sprite* m_pCaret = nullptr;
};

}
