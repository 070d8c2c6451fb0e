/*
 * Describes a block's picture as lists of shapes and texts and draws them without a node for each.
 * Between `begin` and `end`, each added item is compared with the one in the same slot from the
 * previous round, and any difference sets a flag. `end` drops the slots left over and tells the
 * owner only if the flag is set, so describing the same picture again costs little. Drawing,
 * bounds and hit tests all read these lists.
 */
#include "editor/blocks/Sketch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "editor/blocks/RenderBlock.h"
#include "engine/render/Material.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "util/Dp.h"
#include "util/RenderConstants.h"

namespace editor {

using engine::Color;
using engine::Point;
using engine::Rect;

namespace {

/// In points: how far the ring of an outlined shape reaches past its edges.
constexpr float kRingWidth = 3;
constexpr Color kRingColor = engine::kWhite;

/// The picture of a shape. Shapes are the app's own pictures, which never change while it runs, so each is found once
/// for the multiplier in use: a long script asks for thousands of them, and each search of the folders costs.
const engine::SlicedPicture& pictureOf(const Shape& shape) {
    struct Found {
        engine::SlicedPicture picture;
        int multiplier = 0;
    };
    // Keyed by address, so a shape must outlive its use here, as the constants in `shapes` do.
    // References into the map stay valid when it grows.
    static std::unordered_map<const Shape*, Found> found;
    Found& entry = found[&shape];
    const int multiplier = RenderConstants::getMultiplier();
    // A picture without a texture is looked for again on each call.
    if (!entry.picture.texture || entry.multiplier != multiplier) {
        // Without a stretch size, a middle part of 1 by 1 is stretched.
        const engine::Size stretch = shape.stretchSize.isEmpty()
                                         ? engine::Size(1, 1)
                                         : dpSize(shape.stretchSize.width, shape.stretchSize.height);
        engine::Texture* texture = engine::TextureCache::sharedInstance()->addImage(shape.file);
        entry = {engine::SlicedPicture::of(texture, {}, {dpPoint(shape.stretch.x, shape.stretch.y), stretch}),
                 multiplier};
    }
    return entry.picture;
}

/// The style of the texts of `engine::Label::create`, so that labels and views share the pixels of equal texts.
engine::TextStyle styleOf(BlockFont font) {
    return {std::string(font.name), dp(font.points), {}, engine::TextAlignment::Center};
}

// The item's own alpha is replaced, so transparency comes from `shown` alone.
Color shownColor(Color own, Color shown) {
    return engine::premultiplied(engine::modulated(own.withAlpha(255), shown));
}

}

// Texts

engine::Size Sketch::measure(std::string_view text, BlockFont font) {
    const engine::Ref<engine::SetText> found = set(text, font);
    return found ? found->getSize() : engine::Size();
}

engine::Ref<engine::SetText> Sketch::set(std::string_view text, BlockFont font) {
    return engine::SetText::get(text, styleOf(font));
}

engine::Size Sketch::Text::getContentSize() const {
    return m_pText ? m_pText->getSize() : engine::Size();
}

std::string_view Sketch::Text::getString() const {
    return m_pText ? std::string_view(m_pText->getKey().text) : std::string_view();
}

// Only sets the flag; the owner hears of the move at the next `end`.
void Sketch::Text::setPosition(Point position) {
    if (position == m_position) return;
    m_position = position;
    m_pSketch->_changed();
}

Rect Sketch::Text::getBox() const {
    const engine::Size size = getContentSize();
    // The position is the middle of the left edge: at (10, 0), a text of 50 by 20 covers x from 10
    // to 60 and y from -10 to 10.
    return Rect(m_position - Point(0, size.height / 2), size);
}

// Describing

void Sketch::addShape(const Shape& shape, Color tint, Point topLeft, int width, int height) {
    // Items are matched by order alone, so callers that add them in a steady order cause the
    // fewest changes.
    const auto add = [&](const DrawnShape& drawn) {
        if (m_iShapesUsed == m_vShapes.size()) {
            m_vShapes.push_back(drawn);
            m_bChanged = true;
        } else if (DrawnShape& former = m_vShapes[m_iShapesUsed];
                   former.shape != drawn.shape || former.tint != drawn.tint || former.box != drawn.box ||
                   former.isRing != drawn.isRing) {
            former = drawn;
            m_bChanged = true;
        }
        ++m_iShapesUsed;
    };

    // The y axis points up and a box starts at its bottom left: a top of 17 and a height of 34
    // give y from -17 to 17.
    const Rect box(topLeft - Point(0, static_cast<float>(height)), engine::Size(width, height));
    if (m_bOutlined) {
        // Eight copies around the shape make a ring of even width, notches and tabs included.
        const float across = dp(kRingWidth);
        // The diagonal copies move by the same distance overall: 3 units across become 2.12 along
        // each axis, rounded to 2.
        const float slant = std::round(across * 0.7071f);
        const Point around[] = {{across, 0},    {-across, 0},    {0, across},     {0, -across},
                                {slant, slant}, {slant, -slant}, {-slant, slant}, {-slant, -slant}};
        // An outlined shape fills nine slots, so switching the outline on or off also moves the
        // shapes after it to other slots.
        for (const Point offset : around) add({&shape, kRingColor, box.moved(offset), true});
    }
    add({&shape, tint, box, false});
}

Sketch::Text& Sketch::addText(std::string_view text, BlockFont font, Color color, bool ofPiece) {
    Text& drawn = _nextText();
    const engine::TextStyle style = styleOf(font);
    // Reuses the text in the slot and saves a lookup. A slot without a text matches an empty one.
    const bool isSame =
        drawn.m_pText ? drawn.m_pText->getKey().text == text && drawn.m_pText->getKey().style == style : text.empty();
    return _setText(drawn, isSame ? drawn.m_pText : engine::SetText::get(text, style), color, ofPiece);
}

Sketch::Text& Sketch::addText(engine::Ref<engine::SetText> text, Color color, bool ofPiece) {
    return _setText(_nextText(), std::move(text), color, ofPiece);
}

Sketch::Text& Sketch::_nextText() {
    if (m_iTextsUsed == m_vTexts.size()) {
        m_vTexts.emplace_back();
        // The text needs its sketch to report a later move.
        m_vTexts.back().m_pSketch = this;
        m_bChanged = true;
    }
    // A reused slot keeps its former position until the caller sets a new one.
    return m_vTexts[m_iTextsUsed++];
}

Sketch::Text& Sketch::_setText(Text& drawn, engine::Ref<engine::SetText> text, Color color, bool ofPiece) {
    if (drawn.m_pText.get() != text.get()) {
        drawn.m_pText = std::move(text);
        // The recoloured copy was made from the old text.
        drawn.m_pPainted = nullptr;
        m_bChanged = true;
    }
    if (drawn.m_color != color) {
        drawn.m_color = color;
        m_bChanged = true;
    }
    drawn.m_bOfPiece = ofPiece;
    return drawn;
}

void Sketch::end() {
    // Must come before the lists are cut: if three shapes were drawn last time and two now, this
    // is the only sign of the change.
    if (m_vShapes.size() > m_iShapesUsed || m_vTexts.size() > m_iTextsUsed) m_bChanged = true;
    m_vShapes.resize(m_iShapesUsed);
    m_vTexts.resize(m_iTextsUsed);
    // Clears the flag as it reads it, so the owner is told once for each change.
    if (std::exchange(m_bChanged, false)) m_owner._sketchChanged();
}

void Sketch::setOwnOpacity(uint8_t opacity) {
    m_iOwnOpacity = opacity;
}

void Sketch::_changed() {
    m_bChanged = true;
}

bool Sketch::anyShapeContains(Point point) const {
    // Tests whole boxes, not pixels. Rings are left out, so an outline does not widen the area
    // that can be touched.
    return std::ranges::any_of(m_vShapes,
                               [&](const DrawnShape& drawn) { return !drawn.isRing && drawn.box.contains(point); });
}

// Drawing

void Sketch::draw(Color shown) {
    if (shown.a == 0) return;
    // The sketch's own opacity fades shapes and the texts that belong to the block itself; texts
    // of pieces below use `shown` without it.
    const Color own = shown.withAlpha(engine::multiplyLevels(shown.a, m_iOwnOpacity));
    // Rings behind shapes, and texts over both, as if each were a node of its own at that depth.
    for (const bool rings : {true, false}) {
        for (const DrawnShape& drawn : m_vShapes) {
            if (drawn.isRing == rings) pictureOf(*drawn.shape).draw(drawn.box, shownColor(drawn.tint, own));
        }
    }

    engine::Renderer* renderer = engine::Renderer::sharedInstance();
    for (Text& drawn : m_vTexts) {
        if (!drawn.m_pText) continue;
        engine::SetText* text = drawn.m_pText;
        const Color color = engine::modulated(drawn.m_color.withAlpha(255), drawn.m_bOfPiece ? shown : own);
        Color tint = engine::premultiplied(color);
        // Tinting would also discolour a text that brings its own colours. Such a text is set anew
        // in the wanted colour and drawn with a white tint that carries only the alpha.
        if (color.withAlpha(255) != engine::kWhite && text->hasOwnColors()) {
            // Compared without alpha, so a fade reuses the same copy.
            if (!drawn.m_pPainted || drawn.m_pPainted->getColor() != color.withAlpha(255)) {
                engine::TextStyle style = text->getKey().style;
                style.color = color.withAlpha(255);
                drawn.m_pPainted = engine::SetText::get(text->getKey().text, style);
            }
            text = drawn.m_pPainted;
            tint = engine::premultiplied(engine::kWhite.withAlpha(color.a));
        }
        engine::Texture* texture = text ? text->getTexture() : nullptr;
        if (!texture) continue;
        texture->prepareForScale(renderer->getPixelsPerUnit());
        renderer->drawQuad({texture}, engine::makeQuad(drawn.getBox(), engine::kWholeTexture, tint));
    }
}

std::optional<Rect> Sketch::getBounds() const {
    // Stays empty when nothing is drawn. Rings count here, unlike in the hit test.
    std::optional<Rect> bounds;
    const auto add = [&](const Rect& box) { bounds = bounds ? bounds->united(box) : box; };
    for (const DrawnShape& drawn : m_vShapes) add(drawn.box);
    for (const Text& drawn : m_vTexts) {
        if (drawn.m_pText) add(drawn.getBox());
    }
    return bounds;
}

void Sketch::listParts(std::vector<engine::ShowsOwnParts::Part>& parts) const {
    // What a fade has made invisible is not shown.
    for (const bool rings : {true, false}) {
        for (const DrawnShape& drawn : m_vShapes) {
            // Parts are listed in the order they are drawn: rings, shapes, then texts.
            if (drawn.isRing == rings && m_iOwnOpacity > 0)
                parts.push_back({{}, pictureOf(*drawn.shape).texture, drawn.box});
        }
    }
    for (const Text& drawn : m_vTexts) {
        // An own opacity of zero hides the block's texts, but those of its pieces are still
        // listed, as `draw` still shows them.
        if (drawn.m_bOfPiece || m_iOwnOpacity > 0) parts.push_back({drawn.getString(), nullptr, drawn.getBox()});
    }
}

}
