/*
 * Keeps one child picture centred and scaled to cover the node, again at each resize. `init`
 * stores the picture before the first `setContentSize`, which needs it.
 */
#include "widgets/pictures/ClipToFitSprite.h"

#include "widgets/layout/Layout.h"

bool ClipToFitSprite::init(engine::Sprite* image) {
    if (!image) return false;
    addChild(m_pImage = image);
    setAnchorPoint(Anchor::Center);
    setClipsToBounds(true);
    setCascadeOpacityEnabled(true);
    setContentSize(image->getContentSize());
    return true;
}

void ClipToFitSprite::setContentSize(engine::Size size) {
    Node::setContentSize(size);
    scaleToCover(pin(m_pImage, size, Anchor::Center), size);
}
