#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderTarget;

/// A picture to draw into: `begin`, visit any nodes, `end`. That works at any time, also in mid-frame and inside
/// another render texture. One unit is one pixel, from the bottom left. It starts transparent and keeps what it is
/// given.
///
/// Its texture is upside down, so a sprite of it wants a y scale of -1. The texture may outlive it.
/// As a node it has size 0 and shows the picture centred on its position; children added to it are not drawn.
class RenderTexture : public Node {
public:
    /// Sides below 1 become 1. Null when it is too large for a texture.
    static RenderTexture* create(int width, int height) { return engine::create<RenderTexture>(width, height); }
    /// The size is cut to whole pixels.
    static RenderTexture* create(Size size);
    ~RenderTexture() override;
    bool init(int width, int height);

    void begin();
    /// The colour is stored as it stands, so it should be premultiplied.
    void beginWithClear(ColorF color = kTransparent);
    void end();
    void clear(ColorF color = kTransparent);

    /// Lays this many units over the picture in place of one for each pixel.
    void setDrawingSize(Size size);

    /// The child that shows the picture upright.
    Sprite* getSprite() const { return m_pSprite; }
    Texture* getTexture() const;
    int getPixelsWide() const { return getTexture()->getPixelsWide(); }
    int getPixelsHigh() const { return getTexture()->getPixelsHigh(); }

    /// Premultiplied RGBA, bottom row first, from (`x`, `y`) counted from the bottom left; what lies outside is
    /// transparent. Like `newImage`, it works both inside and outside of `begin` and `end`.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height);
    /// A premultiplied copy: upright, or else bottom row first.
    Ref<Image> newImage(bool upright = true);
    /// Saves it upright, as `Image::saveToFile` does.
    bool saveToFile(const std::string& path, bool keepAlpha = true);

protected:
    void visitContents() override;

private:
    using Node::init;

    Ref<RenderTarget> m_pTarget;
    Ref<Sprite> m_pSprite;
    int m_iOpenBegins = 0;
};

}
