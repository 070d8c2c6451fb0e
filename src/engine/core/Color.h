#pragma once

#include <cstdint>

namespace engine {

/// A colour in bytes, not premultiplied. Where only a tint is wanted the alpha is ignored.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    /// From 0xRRGGBB, opaque.
    static constexpr Color rgb(uint32_t packed) { return rgba(packed << 8 | 0xFF); }
    /// From 0xRRGGBBAA.
    static constexpr Color rgba(uint32_t packed) {
        return {static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16),
                static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
    }
    static constexpr Color grey(uint8_t level) { return {level, level, level}; }

    constexpr uint32_t toRgb() const { return toRgba() >> 8; }
    constexpr uint32_t toRgba() const { return uint32_t{r} << 24 | uint32_t{g} << 16 | uint32_t{b} << 8 | a; }
    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite = Color::grey(255);
inline constexpr Color kBlack = Color::grey(0);
inline constexpr Color kTransparent = Color::rgba(0);

/// A colour with components from 0 to 1.
struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr ColorF() = default;
    constexpr ColorF(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr ColorF(Color color) : ColorF(color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f) {}

    /// Rounded and clamped; NaN gives 0.
    constexpr Color toColor() const { return {_toByte(r), _toByte(g), _toByte(b), _toByte(a)}; }
    constexpr bool operator==(const ColorF&) const = default;

private:
    static constexpr uint8_t _toByte(float level) {
        if (level >= 1) return 255;
        if (!(level > 0)) return 0;  // NaN too
        // Adding a half rounds well for a level above 0, and std::lround is not constexpr.
        return static_cast<uint8_t>(level * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    }
};

}
