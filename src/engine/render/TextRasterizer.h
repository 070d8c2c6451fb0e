#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalTextAlignment { Top = 0, Center = 1, Bottom = 2 };

/// How a text is set. All lengths are pixels.
struct TextStyle {
    /// A font file, to be found through the search paths, or a family name. An unknown one falls back.
    std::string fontName;
    /// The height of the em square.
    float fontSize = 0;
    /// The box. Lines wrap at its width and are cut at its height; a side of 0 is as long as the text needs.
    Size dimensions;
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    Color color = kWhite;
    /// How far the outline reaches beyond the glyphs; 0 for none. Sides that are not fixed grow to hold it.
    float outlineWidth = 0;
    Color outlineColor;

    bool operator==(const TextStyle&) const = default;
};

/// A set text: premultiplied RGBA, top row first, rows not padded.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Turns text into pixels; implemented by the host. Main thread only.
///
/// The text is never empty but may be invalid UTF-8. The font size and the box are finite, the size at least 1.
class TextRasterizer {
public:
    /// Null until the host sets one; labels are then empty.
    static TextRasterizer* sharedInstance();
    /// The host keeps it alive.
    static void setSharedInstance(TextRasterizer* rasterizer);

    virtual ~TextRasterizer() = default;

    /// The size of the bitmap, in whole pixels, trailing spaces included. It does not depend on the colours.
    virtual Size measure(std::string_view text, const TextStyle& style) = 0;

    /// A bitmap of the measured size. It is asked for only when that size fits a texture.
    virtual TextBitmap rasterize(std::string_view text, const TextStyle& style) = 0;
};

}
