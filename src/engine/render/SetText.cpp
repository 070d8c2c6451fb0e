/*
 * Equal requests, by content and limited style, end in one shared object. The cache keeps two
 * views of the texts: a map of raw pointers to those alive, and a queue of owning references to
 * the latest ones made. A text's destructor takes it out of the map, so the map needs no
 * ownership. Pixels are made only by _rasterize(), which both getTexture() and hasOwnColors() call
 * first.
 */
#include "engine/render/SetText.h"

#include <deque>
#include <unordered_map>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr size_t kMaxRecentTexts = 512;
constexpr float kMaxRecentPixels = 8 << 20;
constexpr float kMaxFontSize = 2048;
constexpr float kMaxOutlineWidth = 256;
constexpr float kMaxBoxSide = 1 << 19;

struct KeyHash {
    size_t operator()(const SetText::Key& key) const {
        // The added half keeps a width equal to the font size from cancelling it: 24 and 24 would
        // XOR to zero. Style fields that are not hashed are still told apart by the key's
        // equality.
        return std::hash<std::string>()(key.text) ^ std::hash<float>()(key.style.fontSize) ^
               std::hash<float>()(key.style.dimensions.width + 0.5f) ^ key.style.color.toRgba();
    }
};

class TextCache {
public:
    SetText* find(const SetText::Key& key) const {
        const auto found = m_living.find(key);
        return found == m_living.end() ? nullptr : found->second;
    }

    void add(const SetText::Key& key, SetText* text) {
        m_living.emplace(key, text);
        m_recent.emplace_back(text);
        m_fRecentPixels += _areaOf(*text);
        // The oldest made go first; a lookup does not move a text back in the queue. The newest
        // stays even if it is over the pixel limit by itself.
        while (m_recent.size() > kMaxRecentTexts || (m_fRecentPixels > kMaxRecentPixels && m_recent.size() > 1)) {
            m_fRecentPixels -= _areaOf(*m_recent.front());
            m_recent.pop_front();
        }
    }

    void remove(const SetText::Key& key, const SetText* text) {
        // After clear(), a new text may hold the same key while the old one lives on in a label.
        // The old one's death must not erase the new entry.
        if (find(key) == text) m_living.erase(key);
    }

    void clear() {
        m_living.clear();
        forgetRecent();
    }

    void forgetRecent() {
        // Those that die now leave `m_living` from their destructor, which must not find the list half cleared.
        std::deque<Ref<SetText>> recent = std::exchange(m_recent, {});
        m_fRecentPixels = 0;
    }

private:
    static double _areaOf(const SetText& text) { return double{text.getSize().width} * text.getSize().height; }

    std::unordered_map<SetText::Key, SetText*, KeyHash> m_living;
    std::deque<Ref<SetText>> m_recent;
    double m_fRecentPixels = 0;
};

/// From 0 to `limit`; NaN gives 0.
float limited(float value, float limit) {
    return value > 0 ? std::min(value, limit) : 0;
}

TextStyle withinLimits(TextStyle style) {
    // A NaN in a key would make it unequal to itself, so that it could be neither found nor
    // removed. The font size cannot be NaN here, because get() turns that away.
    style.fontSize = std::clamp(style.fontSize, 1.f, kMaxFontSize);
    style.dimensions = {limited(style.dimensions.width, kMaxBoxSide), limited(style.dimensions.height, kMaxBoxSide)};
    style.outlineWidth = limited(style.outlineWidth, kMaxOutlineWidth);
    return style;
}

Ref<Image> rasterize(const SetText::Key& key) {
    TextRasterizer* rasterizer = TextRasterizer::sharedInstance();
    if (!rasterizer) return nullptr;
    TextBitmap bitmap = rasterizer->rasterize(key.text, key.style);
    return Image::fromPixels(bitmap.width, bitmap.height, std::move(bitmap.pixels), AlphaMode::Premultiplied);
}

bool isAllWhite(std::span<const uint8_t> rgba) {
    for (size_t i = 0; i < rgba.size(); i += Image::kBytesPerPixel) {
        const uint8_t* pixel = &rgba[i];
        // Premultiplied white has each colour equal to its alpha: 128, 128, 128, 128 is white at
        // half opacity. Fully clear pixels pass too.
        if (pixel[0] != pixel[3] || pixel[1] != pixel[3] || pixel[2] != pixel[3]) return false;
    }
    return true;
}

}

Ref<SetText> SetText::get(std::string_view text, const TextStyle& style) {
    TextRasterizer* rasterizer = TextRasterizer::sharedInstance();
    if (!rasterizer || text.empty() || !(style.fontSize > 0)) return nullptr;

    const Key key{std::string(text), withinLimits(style)};
    TextCache& cache = immortal<TextCache>();
    if (SetText* known = cache.find(key)) return known;

    const Ref<SetText> fresh = makeRef<SetText>(key, rasterizer->measure(key.text, key.style));
    cache.add(key, fresh);
    return fresh;
}

void SetText::forgetAll() {
    immortal<TextCache>().clear();
}

void SetText::forgetRecent() {
    immortal<TextCache>().forgetRecent();
}

SetText::~SetText() {
    immortal<TextCache>().remove(m_key, this);
}

Texture* SetText::getTexture() {
    _rasterize();
    return m_pTexture;
}

bool SetText::hasOwnColors() {
    _rasterize();
    return m_bOwnColors;
}

void SetText::_rasterize() {
    // The flag is set before any check, so a text that fails below keeps its null texture and is
    // not tried again.
    if (std::exchange(m_bRasterized, true) || m_size.isEmpty()) return;
    if (std::max(m_size.width, m_size.height) > Texture::getMaxSize() ||
        m_size.width * m_size.height > Image::kMaxPixels) {
        return log("A text of {} by {} pixels is too large to draw", m_size.width, m_size.height);
    }

    Ref<Image> image = rasterize(m_key);
    if (!image) return;
    m_bOwnColors = !isAllWhite(image->getPixels());
    // The pixels are let go at the first upload; after a lost context the text is rasterised again.
    m_pTexture = makeRef<Texture>(image->getWidth(), image->getHeight(), [image, key = m_key]() mutable {
        // The lambda owns a copy of the key instead of using the text, because the texture can
        // outlive it.
        return image ? std::exchange(image, nullptr) : rasterize(key);
    });
}

}
