#pragma once

#include "engine/render/Sprite.h"
#include "runtime/stage/ObjectWithVisualEffect.h"

namespace runtime {

/// A picture that can show a visual effect.
class SpriteWithShader : public engine::Sprite, public ObjectWithVisualEffect {
public:
    /// Never null: without a picture the sprite is empty.
    static SpriteWithShader* create(std::string_view file);
    static SpriteWithShader* createWithTexture(engine::Texture* texture);

protected:
    void updateVEShaderProgram(engine::ShaderProgram* program) override { setShaderProgram(program); }
    void configureShader(engine::ShaderProgram& program) override;
};

}
