#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

/// Covers its content size with a picture, and cuts off what sticks out. It starts at the picture's size.
class ClipToFitSprite : public engine::Node {
public:
    /// Null when the picture is missing or broken.
    static ClipToFitSprite* create(std::string_view file = "blank.png") {
        return engine::create<ClipToFitSprite>(engine::Sprite::create(file));
    }
    static ClipToFitSprite* createWithTexture(engine::Texture* texture) {
        return engine::create<ClipToFitSprite>(texture ? engine::Sprite::createWithTexture(texture) : nullptr);
    }
    using Node::init;
    bool init(engine::Sprite* image);

    void setContentSize(engine::Size size) override;

private:
    engine::Sprite* m_pImage = nullptr;
};
