/*
 * Makes sprites from a file or a texture, and passes the effect's value and the drawn size to its
 * shader.
 */
#include "runtime/stage/SpriteWithShader.h"

#include "engine/render/TextureCache.h"
#include "runtime/stage/VexlorShader.h"

namespace runtime {

SpriteWithShader* SpriteWithShader::create(std::string_view file) {
    return createWithTexture(engine::TextureCache::sharedInstance()->addImage(file));
}

SpriteWithShader* SpriteWithShader::createWithTexture(engine::Texture* texture) {
    auto* sprite = engine::create<SpriteWithShader>();
    sprite->showTexture(texture);
    return sprite;
}

// The size is that of the bounding box; without an effect, or with an empty box, nothing is
// configured.
void SpriteWithShader::configureShader(engine::ShaderProgram& program) {
    const engine::Size size = getBoundingBox().size;
    if (m_pShader && !size.isEmpty()) m_pShader->configureShaderOnDraw(program, getVisualEffectValue(), size);
}

}
