#include "editor/blocks/Sketch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/TextureCache.h"
#include "util/Dp.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

constexpr int kShapeDepth = Sketch::kContentDepth - 1;
constexpr int kRingDepth = kShapeDepth - 1;
/// In points: how far the ring of an outlined shape reaches past its edges.
constexpr float kRingWidth = 3;
constexpr engine::Color kRingColor = engine::kWhite;
constexpr int kTextDepth = Sketch::kContentDepth + 1;

/// The picture of a shape. Shapes are the app's own pictures, which never change while it runs, so each is found once
/// for the multiplier in use: a long script asks for thousands of them, and each search of the folders costs.
engine::Texture* textureOf(const Shape& shape) {
    struct Found {
        engine::Ref<engine::Texture> texture;
        int multiplier = 0;
    };
    static std::unordered_map<const Shape*, Found> found;
    Found& entry = found[&shape];
    const int multiplier = RenderConstants::getMultiplier();
    if (!entry.texture || entry.multiplier != multiplier) {
        entry = {engine::TextureCache::sharedInstance()->addImage(shape.file), multiplier};
    }
    return entry.texture;
}

engine::NineSlice* makeSlice(const Shape& shape) {
    const engine::Size stretch =
        shape.stretchSize.isEmpty() ? engine::Size(1, 1) : dpSize(shape.stretchSize.width, shape.stretchSize.height);
    auto* slice = engine::create<engine::NineSlice>();  // unseen without its picture, but it still takes touches
    slice->initWithTexture(textureOf(shape), {}, {dpPoint(shape.stretch.x, shape.stretch.y), stretch});
    slice->setAnchorPoint({0, 1});
    return slice;
}

}

void Sketch::addShape(const Shape& shape, engine::Color tint, engine::Point topLeft, int width, int height) {
    if (m_iShapesUsed == m_vShapes.size()) m_vShapes.emplace_back();
    DrawnShape& drawn = m_vShapes[m_iShapesUsed++];
    if (drawn.shape != &shape) {
        m_owner.removeChild(drawn.node);
        _removeRing(drawn);
        drawn = {&shape, makeSlice(shape), {}};
        m_owner.addChild(drawn.node, kShapeDepth);
    }
    drawn.node->setColor(tint);
    drawn.node->setPosition(topLeft);
    drawn.node->setContentSize(engine::Size(width, height));

    if (!m_bOutlined) return _removeRing(drawn);
    // Eight copies around the shape make a ring of even width, notches and tabs included.
    const float across = dp(kRingWidth);
    const float slant = std::round(across * 0.7071f);
    const engine::Point around[] = {{across, 0},    {-across, 0},    {0, across},     {0, -across},
                                    {slant, slant}, {slant, -slant}, {-slant, slant}, {-slant, -slant}};
    for (size_t i = 0; i < std::size(around); ++i) {
        if (i == drawn.ring.size()) {
            drawn.ring.push_back(makeSlice(shape));
            m_owner.addChild(drawn.ring.back(), kRingDepth);
        }
        engine::NineSlice* copy = drawn.ring[i];
        copy->setColor(kRingColor);
        copy->setPosition(topLeft + around[i]);
        copy->setContentSize(engine::Size(width, height));
    }
}

void Sketch::_removeRing(DrawnShape& drawn) {
    for (engine::NineSlice* copy : drawn.ring) m_owner.removeChild(copy);
    drawn.ring.clear();
}

engine::Label& Sketch::addText(std::string_view text, BlockFont font, engine::Color color) {
    if (m_iTextsUsed == m_vTexts.size()) {
        m_vTexts.push_back(engine::Label::create(text, font.name, dp(font.points)));
        m_vTexts.back()->setAnchorPoint({0, 0.5f});
        m_owner.addChild(m_vTexts.back(), kTextDepth);
    }
    engine::Label& label = *m_vTexts[m_iTextsUsed++];
    label.setString(text);
    label.setFontName(font.name);
    label.setFontSize(dp(font.points));
    label.setColor(color);
    return label;
}

void Sketch::end() {
    for (; m_vShapes.size() > m_iShapesUsed; m_vShapes.pop_back()) {
        m_owner.removeChild(m_vShapes.back().node);
        _removeRing(m_vShapes.back());
    }
    for (; m_vTexts.size() > m_iTextsUsed; m_vTexts.pop_back()) m_owner.removeChild(m_vTexts.back());
}

bool Sketch::anyShapeContains(engine::Point point) const {
    return std::ranges::any_of(m_vShapes,
                               [&](const DrawnShape& drawn) { return drawn.node->getBoundingBox().contains(point); });
}

}
