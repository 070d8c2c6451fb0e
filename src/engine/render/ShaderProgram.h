#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/GLObject.h"

namespace engine {

/// A GLSL ES fragment stage behind the engine's vertex stage. It is compiled when first drawn with, and again after a
/// lost context. One that does not compile logs why, and the standard program draws in its place.
///
/// The vertex stage reads "a_position" (0), "a_color" (1) and "a_texCoord" (2), and passes on the varyings "v_texCoord"
/// and "v_fragmentColor" (tint and opacity). The sampler "u_texture" is the picture. All colours are premultiplied.
class ShaderProgram : public Object {
public:
    static ShaderProgram* create(std::string fragmentSource);
    explicit ShaderProgram(std::string fragmentSource) : m_sFragmentSource(std::move(fragmentSource)) {}

    /// The value holds for what is drawn from now on. A name that the program does not use is ignored.
    void setUniform(std::string_view name, float value) { setUniform(name, std::span(&value, 1), 1); }
    /// An array, or one vector, whose elements have 1 to 4 `components`.
    void setUniform(std::string_view name, std::span<const float> values, int components);

    /// Whether it compiles and links in the current context.
    bool isValid();

private:
    friend class Renderer;

    struct Uniform {
        std::string name;
        std::vector<float> values;
        int components = 1;
        bool stale = true;
    };

    /// Makes it current, with `projection` mapping the vertices to clip space. It must be valid.
    void _use(const Transform& projection);
    bool _link();

    GLObject m_program{GLObject::Kind::Program};
    /// Its source and the values of its uniforms.
    LookStamp m_look;
    std::string m_sFragmentSource;
    std::vector<Uniform> m_vUniforms;
    std::optional<Transform> m_projection;
    bool m_bLinked = false;
};

/// The key of the standard program, which draws the texture times the vertex colour.
inline constexpr std::string_view kShaderPositionTextureColor = "ShaderPositionTextureColor";
/// The same, but it leaves out fragments whose alpha is not above the uniform "u_alphaThreshold".
inline constexpr std::string_view kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
/// Only the vertex colour, which is quicker where there is no texture.
inline constexpr std::string_view kShaderPositionColor = "ShaderPositionColor";
/// Only the texture, as it is: for copies of pixels, which a software renderer fills quicker without the colour.
inline constexpr std::string_view kShaderPositionTexture = "ShaderPositionTexture";

/// Programs by name, kept for the life of the process.
class ShaderCache {
public:
    static ShaderCache* sharedInstance();
    ShaderCache();

    ShaderProgram* programForKey(std::string_view key) const;
    void addProgram(ShaderProgram* program, std::string_view key);

private:
    std::map<std::string, Ref<ShaderProgram>, std::less<>> m_programs;
};

}
