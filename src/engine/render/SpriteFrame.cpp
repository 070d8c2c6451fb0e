#include "engine/render/SpriteFrame.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Immortal.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(std::string_view file, const Rect& rect) {
    Texture* texture = TextureCache::sharedInstance()->addImage(file);
    return texture ? engine::create<SpriteFrame>(texture, rect) : nullptr;
}

SpriteFrameCache* SpriteFrameCache::sharedInstance() {
    return &immortal<SpriteFrameCache>();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
    if (frame) m_frames.insert_or_assign(std::string(name), frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view file) {
    std::erase_if(m_frames, [&](const auto& named) {
        const Texture* texture = named.second->getTexture();
        return texture && texture->getName() == file;
    });
}

}
