#include "engine/render/ViewCopy.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <span>
#include <unordered_map>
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

/// Cells of this many pixels a side make up the boxes that differ from a plain copy's colour.
constexpr int kCell = 8;
/// A copy is plain where at most one in this many of its cells holds another colour: beyond that, copying those cells
/// costs nearly as much as copying all.
constexpr size_t kMostCellsNotPlain = 2;

uint32_t pixelAt(std::span<const uint8_t> pixels, int width, int x, int y) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, &pixels[(static_cast<size_t>(y) * width + x) * Image::kBytesPerPixel], sizeof pixel);
    return pixel;
}

/// The colour of most of `pixels`, sampled, and the cells where any other shows, merged into boxes: a run of cells
/// along a row, and the same run in the rows above it.
std::optional<ViewCopy::Plain> findPlain(std::span<const uint8_t> pixels, const PixelBox& box) {
    std::unordered_map<uint32_t, int> counts;
    for (int y = kCell / 2; y < box.height; y += kCell)
        for (int x = kCell / 2; x < box.width; x += kCell) ++counts[pixelAt(pixels, box.width, x, y)];
    if (counts.empty()) return std::nullopt;
    const uint32_t plain = std::ranges::max_element(counts, {}, &std::pair<const uint32_t, int>::second)->first;

    const int columns = (box.width + kCell - 1) / kCell;
    const int rows = (box.height + kCell - 1) / kCell;
    std::vector<bool> differs(static_cast<size_t>(columns) * rows);
    size_t differing = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const size_t cell = static_cast<size_t>(y / kCell) * columns + x / kCell;
            if (differs[cell] || pixelAt(pixels, box.width, x, y) == plain) continue;
            differs[cell] = true;
            if (++differing * kMostCellsNotPlain > differs.size()) return std::nullopt;
        }
    }

    ViewCopy::Plain found;
    const auto plainCell = std::ranges::find(differs, false);
    if (plainCell == differs.end()) return std::nullopt;
    const auto cell = static_cast<int>(plainCell - differs.begin());
    const int cellX = cell % columns * kCell;
    const int cellY = cell / columns * kCell;
    found.plainCell = {box.x + cellX, box.y + cellY, std::min(kCell, box.width - cellX),
                       std::min(kCell, box.height - cellY)};
    std::array<uint8_t, 4> rgba{};
    std::memcpy(rgba.data(), &plain, sizeof plain);
    found.color = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    // The boxes still open, by the run of columns that they span.
    std::map<std::pair<int, int>, size_t> open;
    for (int row = 0; row < rows; ++row) {
        std::map<std::pair<int, int>, size_t> continued;
        for (int column = 0; column < columns;) {
            if (!differs[static_cast<size_t>(row) * columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && differs[static_cast<size_t>(row) * columns + column]) ++column;
            const int top = std::min(box.height, (row + 1) * kCell);
            if (const auto above = open.find({first, column}); above != open.end()) {
                found.rest[above->second].height = top - found.rest[above->second].y + box.y;
                continued.emplace(above->first, above->second);
            } else {
                const int right = std::min(box.width, column * kCell);
                found.rest.push_back(
                    {box.x + first * kCell, box.y + row * kCell, right - first * kCell, top - row * kCell});
                continued.emplace(std::pair(first, column), found.rest.size() - 1);
            }
        }
        open = std::move(continued);
    }
    return found;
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
    m_plain = findPlain(pixels, box);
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
    m_plain.reset();
    m_texture.reset();
    m_bServed = false;
}

}
