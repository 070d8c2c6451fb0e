#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/GLObject.h"

namespace engine {

class Image;

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { ClampToEdge, Repeat };

/// A picture for drawing, with premultiplied alpha. It reaches the GPU when it is first drawn, and again after a lost
/// context, so making one needs no GL.
class Texture : public Object {
public:
    /// Gives the picture whenever it has to be uploaded; null leaves the texture blank.
    using Source = std::function<Ref<Image>()>;

    /// Keeps `image`, which must not change afterwards. Null for a null or oversized image.
    static Texture* createWithImage(Image* image);
    /// The bytes are used unchanged; the first row shows on top. `nominalSize`, when given, is the size that the
    /// texture claims and is stretched to. Null when the bytes are too few.
    static Texture* createWithPixels(std::span<const uint8_t> rgba, int width, int height, Size nominalSize = {});
    /// A texture of its own, not the cache's. Null when the file is missing or broken.
    static Texture* createWithFile(std::string_view file);

    /// The longest side that a texture can have, in pixels.
    static int getMaxSize();

    Texture(int width, int height, Source source);
    ~Texture() override;

    /// The size in points: that in pixels, unless a nominal size was given.
    Size getContentSize() const { return m_contentSize; }
    int getPixelsWide() const { return m_iWidth; }
    int getPixelsHigh() const { return m_iHeight; }

    /// The file name or key that it was asked for by; empty for one made from pixels.
    const std::string& getName() const { return m_sName; }
    void setName(std::string name) { m_sName = std::move(name); }

    /// Whether its picture is known to show nothing: every pixel transparent. Only pictures that never change can
    /// know it, so a render target never does.
    bool isClear() const { return m_bClear; }
    /// Whether its picture is known to hide what lies beneath it: every pixel opaque.
    bool isOpaque() const { return m_bOpaque; }

    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return m_filter; }
    void setWrap(TextureWrap wrap);

    /// One made from a file and not drawn yet lets go of the pixels decoded for it: they are decoded again from the
    /// file when it is first drawn, which a picture that lies off the screen may never be.
    void forgetPixelsNotDrawn();

    /// Says how many pixels of the target a point of the texture is about to cover. A texture that gets drawn at
    /// less than half its size makes mipmaps, to stay smooth.
    void prepareForScale(float scale) {
        if (scale < kMipmapScale && m_bMayMipmap) _wantMipmaps();
    }

private:
    friend class Renderer;
    friend class RenderTarget;

    static constexpr float kMipmapScale = 0.45f;

    /// Binds it to unit 0, uploading it first if need be.
    void _bind();
    void _upload();
    void _applyParameters();
    void _wantMipmaps();
    void _learnCoverage(const Image& image);

    GLObject m_texture{GLObject::Kind::Texture};
    /// Its pixels, filtering and wrapping.
    LookStamp m_look;
    Source m_source;
    Ref<Image> m_pDecoded;  ///< a file's pixels, decoded to learn its size, until the first upload
    std::string m_sName;
    int m_iWidth;
    int m_iHeight;
    Size m_contentSize;
    TextureFilter m_filter = TextureFilter::Linear;
    TextureWrap m_wrap = TextureWrap::ClampToEdge;
    bool m_bMayMipmap = true;
    bool m_bWantsMipmaps = false;
    bool m_bParametersStale = true;
    bool m_bClear = false;
    bool m_bOpaque = false;
};

}
