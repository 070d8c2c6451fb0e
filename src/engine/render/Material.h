#pragma once

// What geometry is made of, and what it is drawn with.

#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class ShaderProgram;
class Texture;

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

/// How what is drawn (the source, which is premultiplied) combines with what is already there.
struct BlendFunc {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;

    bool operator==(const BlendFunc&) const = default;
};

inline constexpr BlendFunc kBlendNormal;
/// Rubs out in proportion to the source's alpha.
inline constexpr BlendFunc kBlendErase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendReplace{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc kBlendAdd{BlendFactor::One, BlendFactor::One};

/// Consecutive geometry with equal materials goes out in one draw.
struct Material {
    /// Null for plain colour.
    Texture* texture = nullptr;
    /// Null for the standard program.
    ShaderProgram* program = nullptr;
    BlendFunc blend;
    /// Drawn the same way from one frame to the next, as a ground is: the renderer may keep what it drew on the view
    /// and copy that (`ViewCopy`).
    bool still = false;

    bool operator==(const Material&) const = default;
};

struct Vertex {
    Point position;
    /// (0, 0) is the top left of the picture and (1, 1) its bottom right.
    Point texCoord;
    /// Premultiplied; the texture is multiplied by it.
    Color color = kWhite;
};

/// Four corners, in order around the edge.
using Quad = std::array<Vertex, 4>;

inline constexpr Rect kWholeTexture{0, 0, 1, 1};

/// `area` showing `texCoords` upright. The corners run anticlockwise from the bottom left.
constexpr Quad makeQuad(const Rect& area, const Rect& texCoords, Color color) {
    return {{{{area.minX(), area.minY()}, {texCoords.minX(), texCoords.maxY()}, color},
             {{area.maxX(), area.minY()}, {texCoords.maxX(), texCoords.maxY()}, color},
             {{area.maxX(), area.maxY()}, {texCoords.maxX(), texCoords.minY()}, color},
             {{area.minX(), area.maxY()}, {texCoords.minX(), texCoords.minY()}, color}}};
}

/// The product of two levels on the scale of 0 to 255, rounded.
constexpr uint8_t multiplyLevels(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

constexpr Color premultiplied(Color color) {
    return {multiplyLevels(color.r, color.a), multiplyLevels(color.g, color.a), multiplyLevels(color.b, color.a),
            color.a};
}

/// Each component of one times that of the other.
constexpr Color modulated(Color color, Color by) {
    return {multiplyLevels(color.r, by.r), multiplyLevels(color.g, by.g), multiplyLevels(color.b, by.b),
            multiplyLevels(color.a, by.a)};
}

/// The colour `fraction` of the way from one to the other.
constexpr ColorF mix(ColorF from, ColorF to, float fraction) {
    return {std::lerp(from.r, to.r, fraction), std::lerp(from.g, to.g, fraction), std::lerp(from.b, to.b, fraction),
            std::lerp(from.a, to.a, fraction)};
}

}
