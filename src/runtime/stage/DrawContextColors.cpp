// The colour texts of projects, and colours by hue.

#include "runtime/stage/DrawContext.h"
#include "util/text/Numbers.h"

namespace runtime {
namespace {

using engine::Color;

constexpr float kFullLevel = 255;
constexpr int kSectors = 6;
constexpr float kPenHues = 200;
constexpr float kPureShade = 50;

/// Truncated and clamped; NaN gives 0.
uint8_t toLevel(double fraction) {
    // The order matters for NaN: `fmax` turns it into 0, whereas an inner `fmin` would turn it
    // into 1 and so into 255.
    return static_cast<uint8_t>(std::fmin(std::fmax(fraction, 0), 1) * kFullLevel);
}

/// Takes the text up to the next comma off the front of `rest`.
std::string_view takeComponent(std::string_view& rest) {
    const std::string_view component = rest.substr(0, rest.find(','));
    // The extra one takes the comma; the last component has none, so the minimum stops at the end
    // of the text.
    rest.remove_prefix(std::min(component.size() + 1, rest.size()));
    return component;
}

uint32_t parseComponents(std::string_view text, bool hasAlpha) {
    text.remove_prefix(text.find('(') + 1);
    const auto takeLevel = [&] { return static_cast<uint8_t>(Utils::parseInt(takeComponent(text))); };
    // Braces evaluate from left to right, so the three calls take red, green and blue in that
    // order. Each level keeps its low eight bits: 256 becomes 0.
    const Color color{takeLevel(), takeLevel(), takeLevel()};
    return (hasAlpha ? color.withAlpha(toLevel(Utils::parseFloat(text))) : color).toRgba();
}

}

uint32_t DrawContext::parseRGBA(std::string_view text) {
    if (text.size() < 2) return 0;
    if (text.starts_with("rgba(") && text.ends_with(')')) return parseComponents(text, true);
    if (text.starts_with("rgb(") && text.ends_with(')')) return parseComponents(text, false);
    // For example, "16711680" is 0xFF0000, an opaque red.
    if (!text.starts_with('#')) return Color::rgb(static_cast<uint32_t>(Utils::parseLong(text))).toRgba();
    return text.size() < std::string_view("#RRGGBB").size() ? 0 : Color::rgb(Utils::parseHex(text.substr(1))).toRgba();
}

Color DrawContext::parseRGBAToCc3(std::string_view text) {
    return Color::rgb(Color::rgba(parseRGBA(text)).toRgb());
}

Hsv DrawContext::rgbToHsv(uint8_t red, uint8_t green, uint8_t blue) {
    const auto [least, most] = std::minmax({red, green, blue});
    const float value = most / kFullLevel;
    // Greys leave here with hue and saturation 0, which also keeps the divisions below from
    // dividing by zero, black included.
    if (least == most) return {.value = value};

    const float range = static_cast<float>(most - least);
    // Red, green and blue sit at sectors 0, 2 and 4. Reds that lean to blue would be negative and
    // get 6 added: (255, 0, 128) gives -0.5 + 6 = 5.5, a hue of about 0.92.
    const float sector = most == red     ? (green - blue) / range + (green < blue ? kSectors : 0)
                         : most == green ? (blue - red) / range + 2
                                         : (red - green) / range + 4;
    return {sector / kSectors, range / most, value};
}

ColorComponents DrawContext::getColorComponents(uint32_t color) {
    const Color levels = Color::rgba(color);
    const auto [hue, saturation, value] = rgbToHsv(levels.r, levels.g, levels.b);
    // Below full value the shade follows the value, from 0 to 50; at full value it rises as
    // saturation falls. Pure red gives 50, white 100, and (128, 0, 0) about 25.
    return {color, hue * kPenHues, (value < 1 ? value : 2 - saturation) * kPureShade};
}

uint32_t DrawContext::hsvToRgb(float hue, float saturation, float value) {
    // Whole turns drop out, so hue 1 is red again like hue 0. Hue 0.25 gives 1.5: sector 1,
    // halfway along, which at full saturation and value is (127, 255, 0).
    const float turn = std::isfinite(hue * kSectors) ? std::fmod(hue * kSectors, float{kSectors}) : 0;
    const float along = turn - std::trunc(turn);
    const uint8_t high = toLevel(value);
    const uint8_t low = toLevel(value * (1 - saturation));
    const uint8_t falling = toLevel(value * (1 - along * saturation));
    const uint8_t rising = toLevel(value * (1 - (1 - along) * saturation));
    const Color sectors[kSectors] = {{high, rising, low},  {falling, high, low}, {low, high, rising},
                                     {low, falling, high}, {rising, low, high},  {high, low, falling}};
    // `fmod` keeps the sign, so the index is held at 0 for negative hues.
    return sectors[std::max(static_cast<int>(turn), 0)].toRgba();
}

}
