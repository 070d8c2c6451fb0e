/*
 * Decodes PNG, JPEG and GIF data to straight RGBA, and encodes PNG and JPEG, through libpng's
 * simplified API, libjpeg and giflib. Each library's state sits in a small class whose destructor
 * releases it, so that every early return and error jump cleans up. The decoders check the size
 * the file claims before allocating a picture for it, and hand out a picture only when its
 * decoding succeeded.
 */
#include "engine/render/ImageCodecs.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// These need <cstdio> first, and one another in this order.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace engine::codecs {

namespace {

constexpr int kJpegQuality = 90;

// The product is made in `size_t`, so it is not limited to the range of `int`. Row 3 of a picture
// 10 wide starts at byte 120.
size_t rowOffset(const Image& image, size_t row) {
    return row * static_cast<size_t>(image.getWidth()) * Image::kBytesPerPixel;
}

// libpng wants the struct zeroed with its version set before use. The destructor also covers a
// read that was begun but not finished, as when the size is refused.
struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(this); }
};

std::vector<uint8_t> withoutAlpha(std::span<const uint8_t> rgba) {
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size());
    // Copies bytes i to i + 2 and skips the alpha at i + 3, so 8 bytes become 6.
    for (size_t i = 0; i < rgba.size(); i += Image::kBytesPerPixel) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    return rgb;
}

/// libjpeg reports an error by jumping out, so whatever needs destroying lives outside the function that sets `escape`.
struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf escape;

    // Replaces libjpeg's default error handler, which would end the process. `escape` must have
    // been set by `setjmp` before a libjpeg call can fail.
    JpegErrors() {
        jpeg_std_error(this);
        error_exit = [](j_common_ptr codec) { std::longjmp(static_cast<JpegErrors*>(codec->err)->escape, 1); };
        // To libjpeg a file that ends early is only worth a warning.
        emit_message = [](j_common_ptr codec, int) {
            // Only this warning becomes an error. Others are dropped silently and decoding goes
            // on.
            if (codec->err->msg_code == JWRN_JPEG_EOF) codec->err->error_exit(codec);
        };
    }
};

class JpegReader {
public:
    // `m_codec` starts zeroed, so this does nothing if the decompressor was never created.
    ~JpegReader() { jpeg_destroy_decompress(&m_codec); }

    // After an error `m_pImage` may hold a half-filled picture, which is not returned.
    Ref<Image> read(std::string_view data) { return _tryToRead(data) ? m_pImage : nullptr; }

private:
    bool _tryToRead(std::string_view data) {
        m_codec.err = &m_errors;
        if (setjmp(m_errors.escape)) return false;
        jpeg_create_decompress(&m_codec);
        jpeg_mem_src(&m_codec, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        jpeg_read_header(&m_codec, TRUE);
        // The header alone decides this, before any memory is taken for pixels.
        if (!Image::isAllowedSize(m_codec.image_width, m_codec.image_height)) return false;

        // Must come after `jpeg_read_header`, which sets a default, and before decompression
        // starts. In this format the library fills the alpha bytes with 255.
        m_codec.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&m_codec);
        m_pImage = makeRef<Image>(m_codec.output_width, m_codec.output_height, AlphaMode::Straight);
        // `jpeg_read_scanlines` advances `output_scanline`, so each row is decoded straight into
        // its place.
        while (m_codec.output_scanline < m_codec.output_height) {
            JSAMPROW row = &m_pImage->getPixels()[rowOffset(*m_pImage, m_codec.output_scanline)];
            jpeg_read_scanlines(&m_codec, &row, 1);
        }
        return true;
    }

    JpegErrors m_errors;
    jpeg_decompress_struct m_codec{};
    Ref<Image> m_pImage;
};

class JpegWriter {
public:
    ~JpegWriter() {
        jpeg_destroy_compress(&m_codec);
        // `jpeg_mem_dest` lets libjpeg allocate the buffer, but freeing it is left to the caller,
        // after a failed write too.
        std::free(m_pBytes);
    }

    std::optional<std::string> write(const Image& image) {
        if (!_tryToWrite(image)) return std::nullopt;
        return std::string(m_pBytes, m_pBytes + m_iSize);
    }

private:
    bool _tryToWrite(const Image& image) {
        m_codec.err = &m_errors;
        if (setjmp(m_errors.escape)) return false;
        jpeg_create_compress(&m_codec);
        jpeg_mem_dest(&m_codec, &m_pBytes, &m_iSize);
        m_codec.image_width = image.getWidth();
        m_codec.image_height = image.getHeight();
        m_codec.input_components = Image::kBytesPerPixel;
        // Must be set before `jpeg_set_defaults`, which derives the file's colour space from it.
        // The alpha byte is skipped, so the colours go in as they stand.
        m_codec.in_color_space = JCS_EXT_RGBA;
        jpeg_set_defaults(&m_codec);
        jpeg_set_quality(&m_codec, kJpegQuality, TRUE);

        jpeg_start_compress(&m_codec, TRUE);
        while (m_codec.next_scanline < m_codec.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(&image.getPixels()[rowOffset(image, m_codec.next_scanline)]);
            jpeg_write_scanlines(&m_codec, &row, 1);
        }
        // Writes out what is still buffered; only then are `m_pBytes` and `m_iSize` final.
        jpeg_finish_compress(&m_codec);
        return true;
    }

    JpegErrors m_errors;
    jpeg_compress_struct m_codec{};
    unsigned char* m_pBytes = nullptr;
    unsigned long m_iSize = 0;
};

class GifReader {
public:
    // `DGifOpen` reads the file's header at once through `_feed`, so `m_sRest` has to be declared,
    // and thereby initialised, before `m_pFile`. On failure `m_pFile` is null and no frame is
    // read.
    explicit GifReader(std::string_view data) : m_sRest(data), m_pFile(DGifOpen(this, &_feed, nullptr)) {}
    ~GifReader() {
        if (m_pFile) DGifCloseFile(m_pFile, nullptr);
    }

    Ref<Image> readFirstFrame() {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        while (m_pFile && DGifGetRecordType(m_pFile, &record) == GIF_OK) {
            // Extensions ahead of the first frame are read on the way, because one of them may
            // name its transparent colour.
            if (record == IMAGE_DESC_RECORD_TYPE) return _readFrame();
            if (record != EXTENSION_RECORD_TYPE || !_readExtension()) break;
        }
        return nullptr;
    }

private:
    struct Pass {
        int firstRow;
        int step;
    };
    static constexpr Pass kPlain[] = {{0, 1}};
    // Interlaced rows are stored in four passes. For 8 rows the order is 0, 4, 2, 6, 1, 3, 5, 7.
    static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

    // At the end of the data it returns fewer bytes than wanted, which giflib treats as a read
    // error.
    static int _feed(GifFileType* file, GifByteType* buffer, int wanted) {
        std::string_view& rest = static_cast<GifReader*>(file->UserData)->m_sRest;
        const size_t count = rest.copy(reinterpret_cast<char*>(buffer), wanted);
        rest.remove_prefix(count);
        return static_cast<int>(count);
    }

    bool _readExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(m_pFile, &code, &block) != GIF_OK) return false;
        GraphicsControlBlock control{};
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            m_iTransparent = control.TransparentColor;
        // All remaining sub-blocks have to be consumed, or the next record would be looked for in
        // the middle of this one.
        while (block) {
            if (DGifGetExtensionNext(m_pFile, &block) != GIF_OK) return false;
        }
        return true;
    }

    Ref<Image> _readFrame() {
        if (DGifGetImageDesc(m_pFile) != GIF_OK) return nullptr;
        const GifImageDesc& frame = m_pFile->Image;
        const ColorMapObject* palette = frame.ColorMap ? frame.ColorMap : m_pFile->SColorMap;
        // The picture grows where the frame sticks out of the screen, so painted rows stay inside
        // it: a screen 10 wide with a frame 8 wide at left 4 gives 12.
        const int width = std::max(m_pFile->SWidth, frame.Left + frame.Width);
        const int height = std::max(m_pFile->SHeight, frame.Top + frame.Height);
        if (!palette || frame.Width < 1 || !Image::isAllowedSize(width, height)) return nullptr;

        const Ref<Image> image = makeRef<Image>(width, height, AlphaMode::Straight);
        std::vector<GifPixelType> line(frame.Width);
        for (const Pass& pass : frame.Interlace ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kPlain)) {
            for (int row = pass.firstRow; row < frame.Height; row += pass.step) {
                if (DGifGetLine(m_pFile, line.data(), frame.Width) != GIF_OK) return nullptr;
                const size_t start =
                    rowOffset(*image, frame.Top + row) + static_cast<size_t>(frame.Left) * Image::kBytesPerPixel;
                _paint(line, *palette, image->getPixels().subspan(start));
            }
        }
        return image;
    }

    void _paint(std::span<const GifPixelType> line, const ColorMapObject& palette, std::span<uint8_t> rgba) const {
        for (size_t x = 0; x < line.size(); ++x) {
            // Skipped pixels keep the zero bytes the picture was made with and so stay
            // transparent. An index beyond the palette is skipped too, such as 5 among 4 colours.
            if (line[x] == m_iTransparent || line[x] >= palette.ColorCount) continue;
            const GifColorType& entry = palette.Colors[line[x]];
            const uint8_t pixel[] = {entry.Red, entry.Green, entry.Blue, 255};
            std::ranges::copy(pixel, &rgba[x * Image::kBytesPerPixel]);
        }
    }

    std::string_view m_sRest;
    GifFileType* m_pFile;
    int m_iTransparent = NO_TRANSPARENT_COLOR;
};

}

Ref<Image> decodePng(std::string_view data) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return nullptr;
    if (!Image::isAllowedSize(png.width, png.height)) return nullptr;

    png.format = PNG_FORMAT_RGBA;
    // Has 16-bit files without colour information read as sRGB instead of linear. It is set after
    // the read has begun, as that step fills in the flags.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const Ref<Image> image = makeRef<Image>(png.width, png.height, AlphaMode::Straight);
    return png_image_finish_read(&png, nullptr, image->getPixels().data(), 0, nullptr) ? image : nullptr;
}

Ref<Image> decodeJpeg(std::string_view data) {
    return JpegReader().read(data);
}

Ref<Image> decodeGif(std::string_view data) {
    return GifReader(data).readFirstFrame();
}

std::optional<std::string> encodePng(const Image& image, bool keepAlpha) {
    PngImage png;
    png.width = image.getWidth();
    png.height = image.getHeight();
    png.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    const std::vector<uint8_t> rgb = keepAlpha ? std::vector<uint8_t>() : withoutAlpha(image.getPixels());
    const uint8_t* pixels = keepAlpha ? image.getPixels().data() : rgb.data();
    // An upper bound for the buffer; the write then sets `size` to the bytes really used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    if (!png_image_write_to_memory(&png, buffer.get(), &size, 0, pixels, 0, nullptr)) return std::nullopt;
    return std::string(buffer.get(), size);
}

std::optional<std::string> encodeJpeg(const Image& image) {
    return JpegWriter().write(image);
}

}
