/*
 * Keeps an effect's name and value apart from the shader that shows it, so that an effect can
 * leave the screen and still be remembered. Setting one stores it first, then looks up a shader by
 * the stored name.
 */
#include "runtime/stage/ObjectWithVisualEffect.h"

#include "runtime/stage/VexlorShader.h"

namespace runtime {

void ObjectWithVisualEffectState::setVisualEffect(std::string_view name, float value) {
    m_sEffect = name;
    m_fEffectValue = value;
}

void ObjectWithVisualEffectState::clearVisualEffect(bool reset) {
    // The qualified call stores the empty effect without running an override, which would look for
    // a shader.
    if (reset) ObjectWithVisualEffectState::setVisualEffect("", 0);
}

ObjectWithVisualEffect::ObjectWithVisualEffect() = default;
ObjectWithVisualEffect::~ObjectWithVisualEffect() = default;

void ObjectWithVisualEffect::setVisualEffect(std::string_view name, float value) {
    ObjectWithVisualEffectState::setVisualEffect(name, value);
    // The same effect takes its new value at the next draw.
    if (m_pShader && m_pShader->getId() == getVisualEffectName()) return;
    if (m_pShader) {
        // The node goes back to the standard program before its shader is destroyed.
        updateVEShaderProgram(nullptr);
        m_pShader.reset();
    }
    m_pShader = VexlorShader::getShader(getVisualEffectName());
    if (m_pShader) updateVEShaderProgram(m_pShader->getShaderProgram());
}

void ObjectWithVisualEffect::clearVisualEffect(bool reset) {
    ObjectWithVisualEffectState::clearVisualEffect(reset);
    if (!m_pShader) return;
    updateVEShaderProgram(nullptr);
    m_pShader.reset();
}

}
