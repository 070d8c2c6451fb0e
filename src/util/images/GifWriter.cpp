#include "util/images/GifWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace util {

namespace {

constexpr int kPaletteSize = 256;
/// Frames go to the file in pieces of about this size.
constexpr size_t kFlushBytes = 256 << 10;
constexpr uint8_t kTransparent = 0;
constexpr int kMinCodeSize = 8;
constexpr int kMaxCodes = 4096;

uint32_t key(GifWriter::Color c) {
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

GifWriter::Color colourAt(const uint8_t* rgba, size_t pixel) {
    return {rgba[pixel * 4], rgba[pixel * 4 + 1], rgba[pixel * 4 + 2]};
}

struct Box {
    size_t begin;
    size_t end;
};

/// Appends codes of a varying width to a byte stream, least significant bit first.
class BitPacker {
public:
    void put(int code, int width) {
        m_buffer |= static_cast<uint32_t>(code) << m_iBits;
        m_iBits += width;
        while (m_iBits >= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_iBits -= 8;
        }
    }
    std::vector<uint8_t> finish() {
        if (m_iBits > 0) m_bytes.push_back(static_cast<uint8_t>(m_buffer & 0xFF));
        return std::move(m_bytes);
    }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_buffer = 0;
    int m_iBits = 0;
};

}

std::vector<GifWriter::Color> GifWriter::choosePalette(const std::vector<Color>& colours, size_t count) {
    std::vector<Color> distinct;
    {
        std::unordered_map<uint32_t, bool> seen;
        for (const Color& c : colours) {
            if (seen.emplace(key(c), true).second) distinct.push_back(c);
        }
    }
    if (distinct.size() <= count) return distinct;

    // Median cut: split the box with the longest side at its median until there are enough boxes.
    std::vector<Color> all = colours;
    std::vector<Box> boxes{{0, all.size()}};
    auto longestSide = [&](const Box& box, int& channel) {
        std::array<int, 3> low{255, 255, 255};
        std::array<int, 3> high{0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            const int values[3] = {all[i].r, all[i].g, all[i].b};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], values[c]);
                high[c] = std::max(high[c], values[c]);
            }
        }
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            if (high[c] - low[c] > best) {
                best = high[c] - low[c];
                channel = c;
            }
        }
        return best;
    };
    while (boxes.size() < count) {
        int widest = -1;
        int channel = 0;
        size_t chosen = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            int side = 0;
            const int length = boxes[b].end - boxes[b].begin > 1 ? longestSide(boxes[b], side) : 0;
            if (length > widest) {
                widest = length;
                channel = side;
                chosen = b;
            }
        }
        if (widest <= 0) break;
        const Box box = boxes[chosen];
        auto value = [channel](const Color& c) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; };
        const auto middle = all.begin() + static_cast<std::ptrdiff_t>((box.begin + box.end) / 2);
        std::nth_element(all.begin() + static_cast<std::ptrdiff_t>(box.begin), middle,
                         all.begin() + static_cast<std::ptrdiff_t>(box.end),
                         [&](const Color& a, const Color& b) { return value(a) < value(b); });
        const size_t split = static_cast<size_t>(middle - all.begin());
        boxes[chosen] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<Color> palette;
    for (const Box& box : boxes) {
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            sum[0] += all[i].r;
            sum[1] += all[i].g;
            sum[2] += all[i].b;
        }
        const uint64_t n = std::max<uint64_t>(1, box.end - box.begin);
        palette.push_back({static_cast<uint8_t>((sum[0] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
                           static_cast<uint8_t>((sum[2] + n / 2) / n)});
    }
    return palette;
}

std::vector<uint8_t> GifWriter::encode(const std::vector<uint8_t>& indices) {
    const int clear = 1 << kMinCodeSize;
    const int stop = clear + 1;
    BitPacker bits;
    // The dictionary: a string is its prefix's code and one more index.
    std::unordered_map<uint32_t, int> codes;
    int next = stop + 1;
    int width = kMinCodeSize + 1;
    int limit = 1 << width;
    // A code goes out at the width in force; the width grows once the next new code would not fit, as the decoder
    // expects.
    auto output = [&](int code) {
        bits.put(code, width);
        if (next >= limit && code < kMaxCodes && width < 12) limit = 1 << ++width;
    };
    output(clear);
    if (!indices.empty()) {
        int prefix = indices[0];
        for (size_t i = 1; i < indices.size(); ++i) {
            const uint8_t index = indices[i];
            const uint32_t entry = (static_cast<uint32_t>(prefix) << 8) | index;
            if (const auto found = codes.find(entry); found != codes.end()) {
                prefix = found->second;
                continue;
            }
            output(prefix);
            prefix = index;
            if (next >= kMaxCodes - 1) {
                output(clear);
                codes.clear();
                next = stop + 1;
                width = kMinCodeSize + 1;
                limit = 1 << width;
            } else {
                codes.emplace(entry, next++);
            }
        }
        output(prefix);
    }
    output(stop);
    const std::vector<uint8_t> stream = bits.finish();

    std::vector<uint8_t> blocks;
    blocks.push_back(kMinCodeSize);
    for (size_t at = 0; at < stream.size(); at += 255) {
        const size_t size = std::min<size_t>(255, stream.size() - at);
        blocks.push_back(static_cast<uint8_t>(size));
        blocks.insert(blocks.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                      stream.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    blocks.push_back(0);
    return blocks;
}

GifWriter::~GifWriter() {
    end();
}

bool GifWriter::_put(const void* bytes, size_t size) {
    if (!m_pFile || m_bFailed) return false;
    m_sPending.append(static_cast<const char*>(bytes), size);
    if (m_sPending.size() >= kFlushBytes) {
        if (!m_pFile->write(m_sPending)) m_bFailed = true;
        m_sPending.clear();
    }
    return !m_bFailed;
}

bool GifWriter::_word(int value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF)};
    return _put(bytes, 2);
}

bool GifWriter::begin(const std::string& path, int width, int height, int delayHundredths) {
    end();
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return false;
    m_pFile = std::make_unique<FileReplacement>(path);
    m_sPending.clear();
    if (!m_pFile->write({})) {
        m_pFile.reset();
        return false;
    }
    m_iWidth = width;
    m_iHeight = height;
    m_bFailed = false;
    m_previous.clear();
    _put("GIF89a", 6);
    _word(width);
    _word(height);
    // A global table of two black entries; the frames bring their own.
    _byte(0xF0);
    _byte(0);
    _byte(0);
    const uint8_t black[6] = {};
    _put(black, sizeof black);
    if (delayHundredths != 0) {
        // Loop for ever.
        const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
        _put(loop, sizeof loop);
    }
    return !m_bFailed;
}

bool GifWriter::writeFrame(const uint8_t* rgba, int delayHundredths) {
    if (!m_pFile || !rgba) return false;
    const size_t count = static_cast<size_t>(m_iWidth) * m_iHeight;
    const bool first = m_previous.empty();
    std::vector<bool> changed(count, true);
    std::vector<Color> colours;
    colours.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!first && std::memcmp(rgba + i * 4, m_previous.data() + i * 4, 3) == 0) {
            changed[i] = false;
            continue;
        }
        colours.push_back(colourAt(rgba, i));
    }
    // Index 0 stays for the unchanged pixels.
    std::vector<Color> palette = choosePalette(colours, kPaletteSize - 1);
    std::unordered_map<uint32_t, uint8_t> nearest;
    auto indexOf = [&](Color c) {
        const uint32_t k = key(c);
        if (const auto found = nearest.find(k); found != nearest.end()) return found->second;
        int best = 0;
        int bestDistance = 1 << 30;
        for (size_t p = 0; p < palette.size(); ++p) {
            const int dr = c.r - palette[p].r;
            const int dg = c.g - palette[p].g;
            const int db = c.b - palette[p].b;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(p);
            }
        }
        const auto index = static_cast<uint8_t>(best + 1);
        nearest.emplace(k, index);
        return index;
    };
    std::vector<uint8_t> indices(count, kTransparent);
    for (size_t i = 0; i < count; ++i) {
        if (changed[i]) indices[i] = indexOf(colourAt(rgba, i));
    }

    // Graphic control: keep the frame below, index 0 shows it through.
    const uint8_t control[] = {0x21, 0xF9, 0x04, 0x05};
    _put(control, sizeof control);
    _word(delayHundredths);
    _byte(kTransparent);
    _byte(0);
    _byte(0x2C);
    _word(0);
    _word(0);
    _word(m_iWidth);
    _word(m_iHeight);
    _byte(0x87);  // a local table of 256 entries
    std::vector<uint8_t> table(static_cast<size_t>(kPaletteSize) * 3, 0);
    for (size_t p = 0; p < palette.size(); ++p) {
        table[(p + 1) * 3] = palette[p].r;
        table[(p + 1) * 3 + 1] = palette[p].g;
        table[(p + 1) * 3 + 2] = palette[p].b;
    }
    _put(table.data(), table.size());
    const std::vector<uint8_t> code = encode(indices);
    _put(code.data(), code.size());
    m_previous.assign(rgba, rgba + count * 4);
    return !m_bFailed;
}

bool GifWriter::end() {
    if (!m_pFile) return false;
    _byte(0x3B);
    const bool written = !m_bFailed && m_pFile->write(m_sPending) && m_pFile->commit();
    m_pFile.reset();
    m_sPending.clear();
    m_previous.clear();
    return written;
}

}
