#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

/// A picture with a second one turning on it, `offset` from its middle.
class ImageSpinner : public engine::Sprite {
public:
    static ImageSpinner* create(std::string_view baseImage, std::string_view turningImage, engine::Point offset = {}) {
        return engine::create<ImageSpinner>(baseImage, turningImage, offset);
    }
    using Sprite::init;
    bool init(std::string_view baseImage, std::string_view turningImage, engine::Point offset);

    void stop() { m_pTurning->stopAllActions(); }

private:
    Node* m_pTurning = nullptr;
};
