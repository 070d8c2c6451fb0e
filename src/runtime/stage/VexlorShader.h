#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class ShaderProgram;
}

namespace runtime {

/// One of the visual effects: its fragment stage, and how a value from 0 to 1 becomes that stage's uniforms.
class VexlorShader {
public:
    using Configure = void (*)(engine::ShaderProgram& program, float value, engine::Size size);

    /// Null for a name that has none.
    static const VexlorShader* getShader(std::string_view name);

    constexpr VexlorShader(std::string_view id, std::string_view source, Configure configure = nullptr)
        : m_sId(id), m_sSource(source), m_configure(configure) {}

    std::string_view getId() const { return m_sId; }
    /// Built once, and shared by all nodes with this effect.
    engine::ShaderProgram* getShaderProgram() const;
    /// `size` is that of what is about to be drawn.
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const;

private:
    std::string_view m_sId;
    std::string_view m_sSource;
    Configure m_configure;
};

}
