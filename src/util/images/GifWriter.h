#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/files/FileReplacement.h"

namespace util {

/// Writes an animated GIF89a that loops for ever, one frame at a time. Each frame gets a palette of 256 colours of
/// its own, chosen from the pixels that changed since the frame before; pixels that did not change are left
/// transparent (index 0), so a still picture costs little.
class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter();

    /// Starts a new file and writes the header. False when it cannot be created.
    bool begin(const std::string& path, int width, int height, int delayHundredths);
    /// `rgba` is width x height pixels, top row first, 4 bytes each; alpha is not looked at. False when the writer is
    /// closed or the file cannot be written.
    bool writeFrame(const uint8_t* rgba, int delayHundredths);
    /// Writes the trailer and only then puts the file in place of any older one. Does nothing when it is closed.
    bool end();
    bool isOpen() const { return m_pFile != nullptr; }

    struct Color {
        uint8_t r, g, b;
        bool operator==(const Color&) const = default;
    };
    /// At most `count` colours that stand for `colours`: the same ones when they are few enough, else the mean of
    /// each box of a median cut.
    static std::vector<Color> choosePalette(const std::vector<Color>& colours, size_t count);
    /// The LZW code of `indices` in GIF's sub-blocks, minimum code size 8.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& indices);

private:
    bool _put(const void* bytes, size_t size);
    bool _byte(uint8_t value) { return _put(&value, 1); }
    bool _word(int value);

    std::unique_ptr<FileReplacement> m_pFile;
    std::string m_sPending;
    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bFailed = false;
    std::vector<uint8_t> m_previous;
};

}
