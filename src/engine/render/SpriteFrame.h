#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture, in pixels from its top left: one picture of a sheet, or one step of an animation.
class SpriteFrame : public Object {
public:
    /// Null when the file is missing or broken.
    static SpriteFrame* create(std::string_view file, const Rect& rect);

    SpriteFrame(Texture* texture, const Rect& rect) : m_pTexture(texture), m_rect(rect) {}

    Texture* getTexture() const { return m_pTexture; }
    const Rect& getRect() const { return m_rect; }

private:
    Ref<Texture> m_pTexture;
    Rect m_rect;
};

/// Sprite frames by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* sharedInstance();

    void addSpriteFrame(SpriteFrame* frame, std::string_view name);
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    /// Drops the frames cut from this picture file, if there are any.
    void removeSpriteFramesFromFile(std::string_view file);

private:
    std::map<std::string, Ref<SpriteFrame>, std::less<>> m_frames;
};

}
