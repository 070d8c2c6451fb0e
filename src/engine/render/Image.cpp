/*
 * Turns picture files into RGBA pixels in memory and back. Loading picks a codec by the data's
 * first bytes, while saving picks the format by the file's name. Between the two, the pixels can
 * be tested, flipped and converted between straight and premultiplied alpha; `encode` makes the
 * conversion its format needs on a copy, so saving leaves the picture as it was.
 */
#include "engine/render/Image.h"

#include <cctype>
#include <cstdio>

#include "engine/core/DurableFiles.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

constexpr size_t kAlpha = 3;

struct Decoder {
    std::string_view signature;
    Ref<Image> (*decode)(std::string_view);
};

// No two signatures share a first byte, so at most one decoder runs for given data.
constexpr Decoder kDecoders[] = {
    {"\x89PNG", codecs::decodePng},
    {"\xFF\xD8", codecs::decodeJpeg},
    {"GIF8", codecs::decodeGif},
};

Ref<Image> decodeNamed(std::string_view data, std::string_view name) {
    Ref<Image> image;
    for (const Decoder& decoder : kDecoders) {
        if (data.starts_with(decoder.signature)) image = decoder.decode(data);
    }
    if (!image) log("Cannot read {}: it is no picture, is damaged or is too large", name);
    return image;
}

// Undoes the multiplication by alpha, rounding to nearest: level 64 at alpha 128 gives (16320 +
// 64) / 128 = 128. A level above its alpha is capped at 255, and alpha 0 gives 0, as the colour
// cannot be recovered.
uint8_t divideLevels(uint8_t level, uint8_t alpha) {
    return alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, (level * 255 + alpha / 2) / alpha));
}

bool hasJpegName(std::string path) {
    // `tolower` is undefined for negative values, which a plain `char` may hold for non-ASCII
    // bytes.
    for (char& letter : path) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return path.ends_with(".jpg") || path.ends_with(".jpeg");
}

}

Ref<Image> Image::decode(std::string_view data) {
    return decodeNamed(data, "a picture's data");
}

// A file that cannot be read gives null without a log line from here; only failed decoding logs
// one.
Ref<Image> Image::load(std::string_view file) {
    const std::optional<std::string> data = FileUtils::sharedInstance()->getFileData(file);
    return data ? decodeNamed(*data, file) : nullptr;
}

Ref<Image> Image::fromPixels(int width, int height, std::vector<uint8_t> pixels, AlphaMode alpha) {
    if (!isAllowedSize(width, height) || std::ssize(pixels) != std::ptrdiff_t{width} * height * kBytesPerPixel)
        return nullptr;
    // Starting at 0 by 0 avoids filling a buffer that the given pixels would replace at once.
    const Ref<Image> image = makeRef<Image>(0, 0, alpha);
    image->m_iWidth = width;
    image->m_iHeight = height;
    image->m_vPixels = std::move(pixels);
    return image;
}

// The 64-bit arguments keep the product from overflowing and let unsigned sizes from file headers
// arrive unchanged. 8192 by 4096 is exactly the limit of 33554432 pixels; 8192 by 8192 passes the
// side check but not this one.
bool Image::isAllowedSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

Image::Image(int width, int height, AlphaMode alpha)
    : m_iWidth(width),
      m_iHeight(height),
      m_alpha(alpha),
      m_vPixels(static_cast<size_t>(width) * height * kBytesPerPixel) {}

Color Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return kTransparent;
    // In a picture 10 wide, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* pixel = &m_vPixels[(static_cast<size_t>(y) * m_iWidth + x) * kBytesPerPixel];
    return {pixel[0], pixel[1], pixel[2], pixel[kAlpha]};
}

Ref<Image> Image::clone() const {
    return fromPixels(m_iWidth, m_iHeight, m_vPixels, m_alpha);
}

bool Image::isTransparent() const {
    // A picture that shows anything mostly does so early on, so this is short for all but the clear ones.
    for (size_t alpha = kAlpha; alpha < m_vPixels.size(); alpha += kBytesPerPixel)
        if (m_vPixels[alpha] != 0) return false;
    return true;
}

bool Image::isOpaque() const {
    for (size_t alpha = kAlpha; alpha < m_vPixels.size(); alpha += kBytesPerPixel)
        if (m_vPixels[alpha] != 255) return false;
    return true;
}

// Works in place, and does nothing when the mode is already right. Going to premultiplied and back
// loses precision at low alpha, and the whole colour at alpha 0.
void Image::convertTo(AlphaMode alpha) {
    if (std::exchange(m_alpha, alpha) == alpha) return;
    const auto convert = alpha == AlphaMode::Premultiplied ? multiplyLevels : divideLevels;
    uint8_t* const end = m_vPixels.data() + m_vPixels.size();
    for (uint8_t* pixel = m_vPixels.data(); pixel != end; pixel += kBytesPerPixel) {
        if (pixel[kAlpha] == 255) continue;
        for (size_t channel = 0; channel < kAlpha; ++channel) pixel[channel] = convert(pixel[channel], pixel[kAlpha]);
    }
}

void Image::flipVertically() {
    const int stride = m_iWidth * kBytesPerPixel;
    // With an odd height the middle row stays: for 5 rows, 0 swaps with 4 and 1 with 3.
    for (int top = 0, bottom = m_iHeight - 1; top < bottom; ++top, --bottom) {
        uint8_t* row = &m_vPixels[static_cast<size_t>(top) * stride];
        std::swap_ranges(row, row + stride, &m_vPixels[static_cast<size_t>(bottom) * stride]);
    }
}

std::optional<std::string> Image::encode(ImageFormat format) const {
    // Premultiplied colours are those of the picture lying on black.
    const AlphaMode wanted = format == ImageFormat::Png ? AlphaMode::Straight : AlphaMode::Premultiplied;
    if (m_alpha != wanted) {
        const Ref<Image> converted = clone();
        converted->convertTo(wanted);
        // The copy now has the wanted mode, so this recursion goes one level deep.
        return converted->encode(format);
    }
    return format == ImageFormat::Jpeg ? codecs::encodeJpeg(*this)
                                       : codecs::encodePng(*this, format == ImageFormat::Png);
}

bool Image::saveToFile(const std::string& path, bool keepAlpha) const {
    const ImageFormat png = keepAlpha ? ImageFormat::Png : ImageFormat::PngWithoutAlpha;
    // A JPEG name wins over `keepAlpha`, which matters only for PNG.
    const std::optional<std::string> bytes = encode(hasJpegName(path) ? ImageFormat::Jpeg : png);
    if (bytes && durable::replaceFile(path, *bytes)) return true;
    log("Cannot save the picture {}", path);
    return false;
}

}
