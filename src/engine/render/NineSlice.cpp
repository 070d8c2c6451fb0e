/*
 * Draws a picture as up to nine quads, so that its borders keep their size while the centre
 * stretches. `SlicedPicture::of` fits the rectangle and the centre to the texture once, and `draw`
 * works out the bands from them at each drawing, so a new size needs no preparation. The node only
 * holds a `SlicedPicture` and hands it its content size and colour. Pixels of the picture count
 * down from its top, while the node's space counts up from its bottom; `draw` turns one into the
 * other.
 */
#include "engine/render/NineSlice.h"

#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

struct Span {
    float start = 0;
    float end = 0;

    float length() const { return end - start; }
};

/// One of the three bands along an axis: where it is drawn, and which pixels it shows.
struct Band {
    Span shown;
    Span source;
};

/// The stretched centre along an axis of `length` pixels.
Span fitCenter(Span wanted, float length) {
    // For a length of 90, a wanted span of 20 to 200 becomes 20 to 90, and an empty one of 0 to 0
    // becomes 30 to 60.
    const Span fitted{std::max(wanted.start, 0.f), std::min(wanted.end, length)};
    return fitted.length() > 0 ? fitted : Span{length / 3, length * 2 / 3};
}

// With a source of 0 to 90 and a centre of 30 to 60, a length of 120 puts the middle at 30 to 90.
// A length of 40 is less than the borders' 60, so both shrink by 2/3 and meet at 20, which leaves
// the middle empty.
std::array<Band, 3> slice(Span source, Span center, float length) {
    const float before = center.start - source.start;
    const float after = source.end - center.end;
    const float shrink = before + after > length ? length / (before + after) : 1;
    const Span middle{before * shrink, length - after * shrink};

    // Stretching magnifies what filtering picks up from next door, so the centre keeps half a pixel clear of it.
    const float margin = std::min(0.5f, center.length() / 2);
    // The margin is at most half the centre, so its ends cannot cross: a centre one pixel wide is
    // sampled at that pixel's middle.
    return {{{{0, middle.start}, {source.start, center.start}},
             {middle, {center.start + margin, center.end - margin}},
             {{middle.end, length}, {center.end, source.end}}}};
}

}

NineSlice* NineSlice::create(std::string_view file, const Rect& rect, const Rect& capInsets) {
    NineSlice* frame = engine::create<NineSlice>();
    return frame->initWithFile(file, rect, capInsets) ? frame : nullptr;
}

NineSlice::NineSlice() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool NineSlice::initWithFile(std::string_view file, const Rect& rect, const Rect& capInsets) {
    return initWithTexture(TextureCache::sharedInstance()->addImage(file), rect, capInsets);
}

SlicedPicture SlicedPicture::of(Texture* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return {};
    const Rect whole({}, texture->getContentSize());
    SlicedPicture picture{texture, rect.intersection(whole), {}};
    // A rectangle that misses the picture altogether counts as an empty one.
    if (picture.rect.isEmpty()) picture.rect = whole;
    // Fitted to the rectangle as it was cut, not as it was asked for, so this has to follow the
    // lines above.
    const Span across = fitCenter({capInsets.minX(), capInsets.maxX()}, picture.rect.size.width);
    const Span down = fitCenter({capInsets.minY(), capInsets.maxY()}, picture.rect.size.height);
    picture.capInsets = Rect::fromEdges(across.start, down.start, across.end, down.end);
    return picture;
}

void SlicedPicture::draw(const Rect& area, Color color) const {
    if (!texture || area.size.isEmpty()) return;

    // `slice` needs both spans in the texture's pixels, but the insets count from the corner of
    // `rect`.
    const Rect center = capInsets.moved(rect.origin);
    const auto columns = slice({rect.minX(), rect.maxX()}, {center.minX(), center.maxX()}, area.size.width);
    const auto rows = slice({rect.minY(), rect.maxY()}, {center.minY(), center.maxY()}, area.size.height);
    const Size whole = texture->getContentSize();
    const Point origin = area.origin;

    for (const Band& row : rows) {
        for (const Band& column : columns) {
            if (row.shown.length() <= 0 || column.shown.length() <= 0) continue;
            // Neighbours get the very same edge values, which a rectangle's origin and size would not keep.
            const auto corner = [&](float Span::*x, float Span::*y) {
                // In an area 100 high, a top row shown from 0 to 30 lies at 70 to 100.
                return Vertex{{origin.x + column.shown.*x, origin.y + area.size.height - row.shown.*y},
                              {column.source.*x / whole.width, row.source.*y / whole.height},
                              color};
            };
            Renderer::sharedInstance()->drawQuad({texture},
                                                 {corner(&Span::start, &Span::start), corner(&Span::end, &Span::start),
                                                  corner(&Span::end, &Span::end), corner(&Span::start, &Span::end)});
        }
    }
}

bool NineSlice::initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return false;
    m_picture = SlicedPicture::of(texture, rect, capInsets);
    // Taken from the rectangle as asked for, before it is cut to the texture.
    Node::setContentSize(rect.isEmpty() ? Rect({}, texture->getContentSize()).size : rect.size);
    return true;
}

void NineSlice::setCapInsets(const Rect& capInsets) {
    // The stored rectangle already fits, so only the centre changes.
    m_picture = SlicedPicture::of(m_picture.texture, m_picture.rect, capInsets);
}

void NineSlice::drawSelf() {
    if (getDisplayedOpacity() == 0) return;
    m_picture.draw(Rect({}, getContentSize()), getVertexColor());
}

}
