#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// Whether the colour of a pixel has been multiplied by its alpha. Files are straight; all that is drawn is
/// premultiplied.
enum class AlphaMode { Straight, Premultiplied };

enum class ImageFormat { Png, PngWithoutAlpha, Jpeg };

/// A picture in memory: RGBA bytes, top row first, rows not padded. It needs no GL and may be made on any thread.
class Image : public Object {
public:
    static constexpr int kBytesPerPixel = 4;
    static constexpr int kMaxSide = 8192;
    static constexpr int kMaxPixels = 32 << 20;

    /// Decodes PNG, JPEG or the first frame of a GIF, whichever the data is, to straight alpha.
    /// Null, and one log line, when it is broken, cut short or too large.
    static Ref<Image> decode(std::string_view data);
    /// As `decode`, for a file found through the search paths.
    static Ref<Image> load(std::string_view file);
    /// Null when the size is not allowed or `pixels` is not of that size.
    static Ref<Image> fromPixels(int width, int height, std::vector<uint8_t> pixels, AlphaMode alpha);

    static bool isAllowedSize(int64_t width, int64_t height);

    /// Transparent. The size must be allowed.
    Image(int width, int height, AlphaMode alpha);

    int getWidth() const { return m_iWidth; }
    int getHeight() const { return m_iHeight; }
    Size getSize() const { return {m_iWidth, m_iHeight}; }
    AlphaMode getAlphaMode() const { return m_alpha; }

    std::span<uint8_t> getPixels() { return m_vPixels; }
    std::span<const uint8_t> getPixels() const { return m_vPixels; }
    /// The bytes as they are stored, `y` counted from the top. Transparent outside the picture.
    Color getPixel(int x, int y) const;
    /// Whether no pixel shows at all: every one has an alpha of 0.
    bool isTransparent() const;
    /// Whether every pixel has an alpha of 255.
    bool isOpaque() const;

    Ref<Image> clone() const;
    void convertTo(AlphaMode alpha);
    void flipVertically();

    /// The bytes of a file, with straight alpha. Equal pictures give equal bytes. Without alpha they lie on black.
    std::optional<std::string> encode(ImageFormat format) const;
    /// Replaces the file at `path` in one step: a JPEG when the name ends in ".jpg" or ".jpeg", else a PNG.
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;

private:
    int m_iWidth;
    int m_iHeight;
    AlphaMode m_alpha;
    std::vector<uint8_t> m_vPixels;
};

}
