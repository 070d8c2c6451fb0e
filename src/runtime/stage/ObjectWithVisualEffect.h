#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ShaderProgram;
}

namespace runtime {

class VexlorShader;

/// Remembers one visual effect: its name and a value from 0 to 1.
class ObjectWithVisualEffectState {
public:
    virtual ~ObjectWithVisualEffectState() = default;

    virtual void setVisualEffect(std::string_view name, float value);
    /// Without `reset` the effect is only taken off the screen and stays remembered.
    virtual void clearVisualEffect(bool reset);

    bool hasVisualEffect() const { return !m_sEffect.empty(); }
    const std::string& getVisualEffectName() const { return m_sEffect; }
    float getVisualEffectValue() const { return m_fEffectValue; }

private:
    std::string m_sEffect;
    float m_fEffectValue = 0;
};

/// A node that shows its visual effect with a shader. A name that has no shader is remembered and shows nothing.
class ObjectWithVisualEffect : public ObjectWithVisualEffectState {
public:
    ObjectWithVisualEffect();
    ~ObjectWithVisualEffect() override;

    void setVisualEffect(std::string_view name, float value) override;
    void clearVisualEffect(bool reset) override;
    /// Null while the effect, if any, has none.
    const VexlorShader* getShader() const { return m_pShader.get(); }

protected:
    /// Null stands for the standard program.
    virtual void updateVEShaderProgram(engine::ShaderProgram* program) = 0;

    std::unique_ptr<VexlorShader> m_pShader;
};

}
