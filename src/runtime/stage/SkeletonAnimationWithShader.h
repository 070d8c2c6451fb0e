#pragma once

#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/stage/ObjectWithVisualEffect.h"

namespace runtime {

/// A skeleton that can show a visual effect.
class SkeletonAnimationWithShader : public engine::SkeletonAnimation, public ObjectWithVisualEffect {
public:
    /// Null when the rig is missing or broken.
    static SkeletonAnimationWithShader* createWithFile(std::string_view file);

    /// Takes over the effect of `source`.
    void clone(const SkeletonAnimationWithShader* source);

protected:
    void updateVEShaderProgram(engine::ShaderProgram* program) override { setShaderProgram(program); }
    void configureShader(engine::ShaderProgram& program) override;
};

}
