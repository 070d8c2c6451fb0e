#include "runtime/stage/ObjectWithVisualEffect.h"

#include "runtime/stage/VexlorShader.h"

namespace runtime {

void ObjectWithVisualEffectState::setVisualEffect(std::string_view name, float value) {
    m_sEffect = name;
    m_fEffectValue = value;
}

void ObjectWithVisualEffectState::clearVisualEffect(bool reset) {
    if (reset) ObjectWithVisualEffectState::setVisualEffect("", 0);
}

void ObjectWithVisualEffect::setVisualEffect(std::string_view name, float value) {
    ObjectWithVisualEffectState::setVisualEffect(name, value);
    m_pShader = VexlorShader::getShader(getVisualEffectName());
    updateVEShaderProgram(m_pShader ? m_pShader->getShaderProgram() : nullptr);
}

void ObjectWithVisualEffect::clearVisualEffect(bool reset) {
    ObjectWithVisualEffectState::clearVisualEffect(reset);
    m_pShader = nullptr;
    updateVEShaderProgram(nullptr);
}

}
