#pragma once

// The picture file formats, for `Image`. A decoder gives null for data that is broken, cut short or too large.

#include "engine/render/Image.h"

namespace engine::codecs {

Ref<Image> decodePng(std::string_view data);
Ref<Image> decodeJpeg(std::string_view data);
/// The first frame.
Ref<Image> decodeGif(std::string_view data);

/// The bytes are written as they stand, whatever the image's alpha mode.
std::optional<std::string> encodePng(const Image& image, bool keepAlpha);
std::optional<std::string> encodeJpeg(const Image& image);

}
