/*
 * Makes frames from files through the shared texture cache, so that frames of one sheet share its
 * texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(std::string_view file, const Rect& rect) {
    Texture* texture = TextureCache::sharedInstance()->addImage(file);
    return texture ? engine::create<SpriteFrame>(texture, rect) : nullptr;
}

}
