#pragma once

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

/// Shows all of a picture, as large as fits its content size less a padding. It starts at the picture's size.
class ScaledSprite : public engine::Node {
public:
    /// A deferred one is blank until `load`. Any other is null when the picture is missing or broken.
    static ScaledSprite* create(std::string_view file = kBlank, bool deferred = false);
    static ScaledSprite* createWithTexture(engine::Texture* texture);
    using Node::init;
    bool init(engine::Sprite* image);

    void setContentSize(engine::Size size) override;
    void setPadding(float padding);

    /// Loads the deferred picture, once.
    void load();
    /// `file` may also be a key of the texture cache. One that cannot be read shows blank.
    void setImage(std::string_view file);
    void setTexture(engine::Texture* texture);

private:
    static constexpr std::string_view kBlank = "blank.png";

    void _fit();

    std::string m_sDeferredImage;
    engine::Sprite* m_pImage = nullptr;
    float m_fPadding = 0;
};
