/*
 * Shows one child sprite scaled to fit inside the node. A new size, padding or texture ends in
 * `_fit`, which places and scales the child again. Files go through the texture cache, and a
 * deferred name waits in `m_sDeferredImage` until `load` passes it to `setImage`.
 */
#include "widgets/pictures/ScaledSprite.h"

#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "widgets/layout/Layout.h"

using namespace engine;

ScaledSprite* ScaledSprite::create(std::string_view file, bool deferred) {
    auto* sprite = engine::create<ScaledSprite>(Sprite::create(deferred ? kBlank : file));
    if (sprite && deferred) sprite->m_sDeferredImage = file;
    return sprite;
}

ScaledSprite* ScaledSprite::createWithTexture(Texture* texture) {
    return texture ? engine::create<ScaledSprite>(Sprite::createWithTexture(texture)) : nullptr;
}

bool ScaledSprite::init(Sprite* image) {
    if (!image) return false;
    addChild(m_pImage = image);
    setAnchorPoint(Anchor::Center);
    setCascadeOpacityEnabled(true);
    setContentSize(image->getContentSize());
    return true;
}

void ScaledSprite::setContentSize(Size size) {
    Node::setContentSize(size);
    _fit();
}

void ScaledSprite::setPadding(float padding) {
    m_fPadding = padding;
    _fit();
}

void ScaledSprite::load() {
    // The name is emptied before the picture is set, so a second call finds nothing to do.
    if (!m_sDeferredImage.empty()) setImage(std::exchange(m_sDeferredImage, {}));
}

void ScaledSprite::setImage(std::string_view file) {
    TextureCache* cache = TextureCache::sharedInstance();
    Texture* texture = cache->textureForKey(file);
    // A file is asked for even when cached, so that a rewritten one is read again.
    if (!texture || FileUtils::sharedInstance()->isFileExist(file)) texture = cache->addImage(file);
    // A key with no file behind it keeps its cached texture; blank is used only when both the
    // cache and the file fail.
    setTexture(texture ? texture : cache->addImage(kBlank));
}

void ScaledSprite::setTexture(Texture* texture) {
    m_pImage->showTexture(texture);
    _fit();
}

void ScaledSprite::_fit() {
    // The padding counts on both sides: 100 x 80 with a padding of 10 leaves 80 x 60. The picture
    // is hidden when nothing is left.
    const Size room = getContentSize() - Size(m_fPadding, m_fPadding) * 2;
    pin(m_pImage, getContentSize(), Anchor::Center)->setVisible(!room.isEmpty());
    scaleToFit(m_pImage, room);
}
