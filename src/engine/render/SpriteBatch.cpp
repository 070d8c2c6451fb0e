#include "engine/render/SpriteBatch.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatch* SpriteBatch::create(std::string_view file) {
    return createWithTexture(TextureCache::sharedInstance()->addImage(file));
}

SpriteBatch* SpriteBatch::createWithTexture(Texture* texture) {
    return texture ? engine::create<SpriteBatch>(texture) : nullptr;
}

// The renderer joins sprites of one texture into one draw by itself.
void SpriteBatch::addChild(Node* child, int zOrder, int tag) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setSeamless(true);
    Node::addChild(child, zOrder, tag);
}

}
