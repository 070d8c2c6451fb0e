#include "engine/render/ViewCopy.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

namespace {

bool sameCorners(const Quad& one, const Quad& other) {
    for (size_t i = 0; i < one.size(); ++i) {
        const Vertex& a = one[i];
        const Vertex& b = other[i];
        if (a.position != b.position || a.texCoord != b.texCoord || a.color != b.color) return false;
    }
    return true;
}

/// A multisampled view's pixels are the resolve of several samples, which a copy could not cover the same way.
bool viewHasSinglePixels() {
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return sampleBuffers == 0;
}

}

PixelBox PixelBox::intersection(const PixelBox& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int top = std::min(y + height, other.y + other.height);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

bool ViewCopy::Draw::operator==(const Draw& other) const {
    // A picture that died may have left its address to another.
    const Texture* picture = texture.get();
    return picture && picture == other.texture.get() && filter == other.filter && wrap == other.wrap &&
           mipmapped == other.mipmapped && sameCorners(corners, other.corners) && viewport == other.viewport &&
           size == other.size && clip == other.clip;
}

bool ViewCopy::isCopyOf(const Draw& draw, const PixelBox& box) const {
    return m_copied && *m_copied == draw && box == m_box && m_texture && m_texture->getName() != 0;
}

void ViewCopy::bind(bool serving) {
    m_bServed = m_bServed || serving;
    glBindTexture(GL_TEXTURE_2D, m_texture->getName());
}

Point ViewCopy::texCoordAt(Point pixel) const {
    return {(pixel.x - static_cast<float>(m_box.x)) / static_cast<float>(m_box.width),
            (pixel.y - static_cast<float>(m_box.y)) / static_cast<float>(m_box.height)};
}

bool ViewCopy::drawn(const Draw& draw, const PixelBox& box) {
    const bool again = m_lastDrawn && *m_lastDrawn == draw;
    m_lastDrawn = draw;
    return !box.isEmpty() && (again || !m_copied || m_bServed) && _readBack(draw, box);
}

bool ViewCopy::_readBack(const Draw& draw, const PixelBox& box) {
    forget();
    if (!viewHasSinglePixels() || !Image::isAllowedSize(box.width, box.height)) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(box.width) * box.height * Image::kBytesPerPixel);
    glReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    m_texture.emplace(GLObject::Kind::Texture);
    if (!m_texture->ensure()) {
        forget();
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture->getName());
    // The rows go up from the box's bottom, as read: a texture coordinate is then a pixel's place in the box.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, box.width, box.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_copied = draw;
    m_box = box;
    m_bServed = false;
    return true;
}

void ViewCopy::forgetIfGone() {
    if (m_copied && !m_copied->texture.get()) forget();
    if (m_lastDrawn && !m_lastDrawn->texture.get()) m_lastDrawn.reset();
}

void ViewCopy::forget() {
    m_copied.reset();
    m_texture.reset();
    m_bServed = false;
}

}
