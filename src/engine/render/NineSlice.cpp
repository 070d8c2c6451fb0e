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
    const Span fitted{std::max(wanted.start, 0.f), std::min(wanted.end, length)};
    return fitted.length() > 0 ? fitted : Span{length / 3, length * 2 / 3};
}

std::array<Band, 3> slice(Span source, Span center, float length) {
    const float before = center.start - source.start;
    const float after = source.end - center.end;
    const float shrink = before + after > length ? length / (before + after) : 1;
    const Span middle{before * shrink, length - after * shrink};

    // Stretching magnifies what filtering picks up from next door, so the centre keeps half a pixel clear of it.
    const float margin = std::min(0.5f, center.length() / 2);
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

bool NineSlice::initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return false;
    const Rect whole({}, texture->getContentSize());
    m_pTexture = texture;
    m_rect = rect.intersection(whole);
    if (m_rect.isEmpty()) m_rect = whole;
    setCapInsets(capInsets);
    Node::setContentSize(rect.isEmpty() ? whole.size : rect.size);
    return true;
}

void NineSlice::setCapInsets(const Rect& capInsets) {
    const Span across = fitCenter({capInsets.minX(), capInsets.maxX()}, m_rect.size.width);
    const Span down = fitCenter({capInsets.minY(), capInsets.maxY()}, m_rect.size.height);
    m_capInsets = Rect::fromEdges(across.start, down.start, across.end, down.end);
}

void NineSlice::drawSelf() {
    const Size size = getContentSize();
    if (!m_pTexture || size.isEmpty() || getDisplayedOpacity() == 0) return;

    const Rect center = m_capInsets.moved(m_rect.origin);
    const auto columns = slice({m_rect.minX(), m_rect.maxX()}, {center.minX(), center.maxX()}, size.width);
    const auto rows = slice({m_rect.minY(), m_rect.maxY()}, {center.minY(), center.maxY()}, size.height);
    const Size whole = m_pTexture->getContentSize();
    const Color color = getVertexColor();

    for (const Band& row : rows) {
        for (const Band& column : columns) {
            if (row.shown.length() <= 0 || column.shown.length() <= 0) continue;
            // Neighbours get the very same edge values, which a rectangle's origin and size would not keep.
            const auto corner = [&](float Span::*x, float Span::*y) {
                return Vertex{{column.shown.*x, size.height - row.shown.*y},
                              {column.source.*x / whole.width, row.source.*y / whole.height},
                              color};
            };
            Renderer::sharedInstance()->drawQuad({m_pTexture},
                                                 {corner(&Span::start, &Span::start), corner(&Span::end, &Span::start),
                                                  corner(&Span::end, &Span::end), corner(&Span::start, &Span::end)});
        }
    }
}

}
