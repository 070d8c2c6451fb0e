#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/blocks/BlockStyle.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/OwnParts.h"
#include "engine/render/SetText.h"

namespace editor {

class RenderBlock;

/// A nine-slice picture and its stretched centre, in points from its top left. Told apart by address.
struct Shape {
    std::string_view file;
    engine::Point stretch;
    /// In points. Empty for one pixel.
    engine::Size stretchSize = {};
};

/// The shapes and texts of one block view, which the view draws itself: a script of thousands of blocks would
/// otherwise be several times as many nodes, each to be made, entered, left and freed. The view describes them all at
/// every redraw, between `begin` and `end`; a redraw that changes nothing makes nothing.
///
/// They are drawn before the view's children: the rings of outlined shapes, then the shapes, then the texts.
class Sketch {
public:
    /// The z order of the parts that a view holds as children: above its own shapes and texts.
    static constexpr int kContentDepth = 1;

    struct DrawnShape {
        const Shape* shape = nullptr;
        engine::Color tint;
        /// In the view's space.
        engine::Rect box;
        /// One of the copies that ring an outlined shape.
        bool isRing = false;
    };

    /// A text anchored at the middle of its left edge.
    class Text {
    public:
        engine::Size getContentSize() const;
        std::string_view getString() const;
        engine::Color getColor() const { return m_color; }
        engine::Point getPosition() const { return m_position; }
        void setPosition(engine::Point position);
        engine::Rect getBox() const;

    private:
        friend class Sketch;

        engine::Ref<engine::SetText> m_pText;
        /// The text with its colour painted in, for an emoji, which a tint would spoil.
        engine::Ref<engine::SetText> m_pPainted;
        engine::Point m_position;
        engine::Color m_color;
        Sketch* m_pSketch = nullptr;
        bool m_bOfPiece = false;
    };

    explicit Sketch(RenderBlock& owner) : m_owner(owner) {}

    /// The size of a text as `addText` would draw it.
    static engine::Size measure(std::string_view text, BlockFont font);
    /// The text as `addText` would draw it; null when there is nothing to draw.
    static engine::Ref<engine::SetText> set(std::string_view text, BlockFont font);

    void begin() { m_iShapesUsed = m_iTextsUsed = 0; }
    /// Shapes added from now on carry a light ring, so that a drop preview shows on a dark canvas as on a pale one.
    void setOutlined(bool outlined) { m_bOutlined = outlined; }
    void addShape(const Shape& shape, engine::Color tint, engine::Point topLeft, int width, int height);
    /// Anchored at the middle of its left edge, where the caller places it. The text of a piece
    /// that the view draws for it keeps its opacity when the view's own shapes and texts fade.
    Text& addText(std::string_view text, BlockFont font, engine::Color color, bool ofPiece = false);
    /// The same with the text already set, as measuring it gave it.
    Text& addText(engine::Ref<engine::SetText> text, engine::Color color, bool ofPiece = false);
    /// Of the view's own shapes and texts, below that of the node.
    void setOwnOpacity(uint8_t opacity);
    void end();

    bool anyShapeContains(engine::Point point) const;
    const std::vector<DrawnShape>& getShapes() const { return m_vShapes; }
    const std::vector<Text>& getTexts() const { return m_vTexts; }

    /// `shown` multiplies the colours, and its alpha the opacity.
    void draw(engine::Color shown);
    /// What `draw` may touch; nothing when it draws nothing.
    std::optional<engine::Rect> getBounds() const;
    void listParts(std::vector<engine::ShowsOwnParts::Part>& parts) const;

private:
    void _changed();
    Text& _nextText();
    Text& _setText(Text& drawn, engine::Ref<engine::SetText> text, engine::Color color, bool ofPiece);

    RenderBlock& m_owner;
    std::vector<DrawnShape> m_vShapes;
    std::vector<Text> m_vTexts;
    uint8_t m_iOwnOpacity = 255;
    uint16_t m_iShapesUsed = 0;
    uint16_t m_iTextsUsed = 0;
    bool m_bOutlined = false;
    bool m_bChanged = false;
};

}
