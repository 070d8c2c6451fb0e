#pragma once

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

}
