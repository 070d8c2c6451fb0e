/*
 * Draws a rectangle of a texture as one quad stretched over the node's content size. The factories
 * and the file initialiser get their textures from the shared cache, and a null texture yields no
 * sprite. Texture, rectangle and content size are separate state: setting a rectangle also resets
 * the size, while setting a texture alone touches neither. At draw time the rectangle becomes
 * texture coordinates and the size becomes the quad's corners.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Sprite* createShowing(Texture* texture, std::optional<Rect> rect) {
    if (!texture) return nullptr;
    Sprite* sprite = Sprite::create();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

Rect wholeOf(const Texture* texture) {
    return texture ? Rect({}, texture->getContentSize()) : Rect();
}

}

Sprite* Sprite::create(std::string_view file) {
    return createWithTexture(TextureCache::sharedInstance()->addImage(file));
}

Sprite* Sprite::create(std::string_view file, const Rect& rect) {
    return createWithTexture(TextureCache::sharedInstance()->addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createShowing(texture, std::nullopt);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createShowing(texture, rect);
}

Sprite::Sprite() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::initWithFile(std::string_view file, std::optional<Rect> rect) {
    return initWithTexture(TextureCache::sharedInstance()->addImage(file), rect);
}

bool Sprite::initWithTexture(Texture* texture, std::optional<Rect> rect) {
    if (!texture) return false;
    m_pTexture = texture;
    m_textureRect = rect.value_or(wholeOf(texture));
    // The qualified call runs Node's own version, so a subclass's override is not entered during
    // initialisation, unlike in setTextureRect.
    Node::setContentSize(m_textureRect.size);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::showTexture(Texture* texture) {
    setTexture(texture);
    setTextureRect(wholeOf(texture));
}

void Sprite::setDisplayFrame(const SpriteFrame* frame) {
    if (!frame) return;
    // setTexture leaves the old rectangle in place, so the frame's own has to follow.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    // The standard program is stored as null, so drawSelf does not call configureShader for it and
    // getShaderProgram returns null.
    const bool isStandard = program == ShaderCache::sharedInstance()->programForKey(kShaderPositionTextureColor);
    m_pProgram = isStandard ? nullptr : program;
}

void Sprite::drawSelf() {
    const Size size = getContentSize();
    if (size.isEmpty() || (getDisplayedOpacity() == 0 && m_blend == kBlendNormal)) return;

    Renderer* renderer = Renderer::sharedInstance();
    // Mipmaps of a sheet would mix its pictures.
    if (m_pTexture && m_textureRect == wholeOf(m_pTexture)) {
        // The less shrunken axis decides: a 200 by 100 picture shown at 50 by 80 gives max(0.25,
        // 0.8) = 0.8, which at one pixel per unit asks for no mipmaps.
        const float stretch = std::max(size.width / m_textureRect.size.width, size.height / m_textureRect.size.height);
        m_pTexture->prepareForScale(renderer->getPixelsPerUnit() * stretch);
    }
    if (m_pProgram) configureShader(*m_pProgram);
    renderer->drawQuad({m_pTexture, m_pProgram, m_blend, m_bStill},
                       makeQuad({{}, size}, _getTexCoords(), getVertexColor()));
}

Rect Sprite::_getTexCoords() const {
    if (!m_pTexture) return kWholeTexture;
    const bool bleeds = m_bSeamless && m_pTexture->getFilter() == TextureFilter::Linear;
    // Half a pixel inwards, linear filtering samples the centres of the edge pixels and blends in
    // no neighbour: pixels 0 to 32 of a 64 pixel wide sheet become 0.5/64 to 31.5/64.
    const Rect rect = bleeds ? m_textureRect.inset(0.5f, 0.5f) : m_textureRect;
    const Size whole = m_pTexture->getContentSize();

    Point first(rect.minX() / whole.width, rect.minY() / whole.height);
    Point last(rect.maxX() / whole.width, rect.maxY() / whole.height);
    if (m_bFlipX) std::swap(first.x, last.x);
    if (m_bFlipY) std::swap(first.y, last.y);
    return Rect::fromEdges(first.x, first.y, last.x, last.y);
}

}
