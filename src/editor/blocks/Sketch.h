#pragma once

#include <string_view>
#include <vector>

#include "editor/blocks/BlockStyle.h"
#include "engine/core/Geometry.h"

namespace engine {
class Label;
class NineSlice;
class Node;
}

namespace editor {

/// A nine-slice picture and its stretched centre, in points from its top left. Told apart by address.
struct Shape {
    std::string_view file;
    engine::Point stretch;
    /// In points. Empty for one pixel.
    engine::Size stretchSize = {};
};

/// The shapes and texts of one block view. The view describes them all at every redraw, between `begin` and `end`,
/// and the sketch reuses the nodes of the last time: a redraw that changes nothing makes nothing.
class Sketch {
public:
    /// The z order of whatever else the view shows: above its shapes and below its texts.
    static constexpr int kContentDepth = 1;

    explicit Sketch(engine::Node& owner) : m_owner(owner) {}

    void begin() { m_iShapesUsed = m_iTextsUsed = 0; }
    /// Shapes added from now on carry a light ring, so that a drop preview shows on a dark canvas as on a pale one.
    void setOutlined(bool outlined) { m_bOutlined = outlined; }
    void addShape(const Shape& shape, engine::Color tint, engine::Point topLeft, int width, int height);
    /// Anchored at the middle of its left edge, for the caller to place.
    engine::Label& addText(std::string_view text, BlockFont font, engine::Color color);
    void end();

    bool anyShapeContains(engine::Point point) const;

private:
    struct DrawnShape {
        const Shape* shape = nullptr;
        engine::NineSlice* node = nullptr;
        /// Copies of the shape around it, behind it; empty unless outlined.
        std::vector<engine::NineSlice*> ring;
    };

    void _removeRing(DrawnShape& drawn);

    engine::Node& m_owner;
    std::vector<DrawnShape> m_vShapes;
    std::vector<engine::Label*> m_vTexts;
    size_t m_iShapesUsed = 0;
    size_t m_iTextsUsed = 0;
    bool m_bOutlined = false;
};

}
