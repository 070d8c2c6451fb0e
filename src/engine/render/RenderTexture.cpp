/*
 * Lets nodes be drawn into a texture and shows the result through a sprite. `begin` and `end` push
 * and pop the target on the shared renderer's stack, so pairs must nest properly with those of
 * others. Clearing and reading open a pair of their own, which is why they work inside and outside
 * of one.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(Size size) {
    const auto toPixels = [](float side) {
        // 12.7 becomes 12, while NaN and sides below 1 become 0, which `init` raises to 1. A huge
        // side is capped just beyond the limit, so the cast cannot overflow and the size is still
        // refused.
        return side >= 1 ? static_cast<int>(std::fmin(side, Image::kMaxSide + 1)) : 0;
    };
    return create(toPixels(size.width), toPixels(size.height));
}

bool RenderTexture::init(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!Image::isAllowedSize(width, height) || std::max(width, height) > Texture::getMaxSize()) {
        log("A render texture of {} by {} pixels is too large", width, height);
        return false;
    }

    m_pTarget = RenderTarget::make(width, height);
    m_pSprite = Sprite::createWithTexture(getTexture());
    // The target's first row is its bottom one, but a sprite shows the first row at the top.
    m_pSprite->setScaleY(-1);
    addChild(m_pSprite);
    return true;
}

// Members are destroyed after this body, so the target still exists while open pairs are popped.
RenderTexture::~RenderTexture() {
    while (m_iOpenBegins > 0) end();
}

void RenderTexture::begin() {
    ++m_iOpenBegins;
    Renderer::sharedInstance()->pushTarget(*m_pTarget);
}

void RenderTexture::beginWithClear(ColorF color) {
    begin();
    Renderer::sharedInstance()->clear(color);
}

void RenderTexture::end() {
    // A surplus `end` must not pop a target that someone else pushed.
    if (m_iOpenBegins == 0) return;
    --m_iOpenBegins;
    Renderer::sharedInstance()->popTarget();
}

void RenderTexture::clear(ColorF color) {
    beginWithClear(color);
    end();
}

void RenderTexture::setDrawingSize(Size size) {
    m_pTarget->setSize(size);
}

Texture* RenderTexture::getTexture() const {
    return m_pTarget->getTexture();
}

std::vector<uint8_t> RenderTexture::readPixels(int x, int y, int width, int height) {
    // Pushing first sends what is still collected, so the pixels include it. It also binds the
    // target, which drops the texture's backup even though nothing is drawn.
    begin();
    std::vector<uint8_t> pixels = Renderer::sharedInstance()->readPixels(x, y, width, height);
    end();
    return pixels;
}

Ref<Image> RenderTexture::newImage(bool upright) {
    const int width = getPixelsWide();
    const int height = getPixelsHigh();
    const Ref<Image> image =
        Image::fromPixels(width, height, readPixels(0, 0, width, height), AlphaMode::Premultiplied);
    if (upright) image->flipVertically();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool keepAlpha) {
    return newImage()->saveToFile(path, keepAlpha);
}

void RenderTexture::visitContents() {
    m_pSprite->visit();
}

}
