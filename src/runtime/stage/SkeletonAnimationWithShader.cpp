/*
 * Ties the effect state to a skeleton: `configureShader` passes the current value to the shader,
 * so a new value needs no new program.
 */
#include "runtime/stage/SkeletonAnimationWithShader.h"

#include "runtime/stage/VexlorShader.h"

namespace runtime {
namespace {

/// What effects take each part to measure, whatever its size on the screen.
constexpr engine::Size kNominalSize{400, 400};

}

SkeletonAnimationWithShader* SkeletonAnimationWithShader::createWithFile(std::string_view file) {
    return engine::create<SkeletonAnimationWithShader>(file);
}

void SkeletonAnimationWithShader::clone(const SkeletonAnimationWithShader* source) {
    // Asks for the shader, not the name: an effect that `source` remembers but does not show is
    // not copied, and this skeleton then forgets its own.
    if (const VexlorShader* shader = source->getShader()) {
        setVisualEffect(shader->getId(), source->getVisualEffectValue());
    } else {
        clearVisualEffect(true);
    }
}

void SkeletonAnimationWithShader::configureShader(engine::ShaderProgram& program) {
    if (m_pShader) m_pShader->configureShaderOnDraw(program, getVisualEffectValue(), kNominalSize);
}

}
