/*
 * Builds GL programs from one fixed vertex stage and a fragment source, and feeds them their
 * uniforms. Values set by setUniform() are only stored and marked stale; isValid() compiles and
 * links when there is a new GL object, and _use() then uploads what is stale. That order lets
 * uniforms be set before the program exists in GL and restores them after a lost context. The
 * cache joins a common prologue to each of four main functions and keeps the programs by name.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <array>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The place in this list is the attribute's location, so the order must match the one in which
// vertex data is supplied.
constexpr const char* kAttributes[] = {"a_position", "a_color", "a_texCoord"};
// Indexed by the number of components less one.
constexpr std::array kUniformSetters = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};

// The projection has only scale (xy) and offset (zw), so it cannot rotate or skew. With scale
// 0.0025 and offset -1, x = 800 lands on 800 * 0.0025 - 1 = 1, the right edge of clip space.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

// The bias picks the mipmap that is one to two times the size shown, which is the sharpest that does not alias.
constexpr std::string_view kFragmentPrologue = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

vec4 shade() {
    return v_fragmentColor * texture2D(u_texture, v_texCoord, -0.6);
})";

constexpr std::string_view kStandardMain = R"(
void main() {
    gl_FragColor = shade();
})";

constexpr std::string_view kTextureMain = R"(
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
})";

constexpr std::string_view kColorMain = R"(
void main() {
    gl_FragColor = v_fragmentColor;
})";

// The alpha tested includes the opacity of the vertex colour. An alpha equal to the threshold is
// discarded too; a threshold that was not set is 0 in GL, which drops just the fully clear
// fragments.
constexpr std::string_view kAlphaTestMain = R"(
uniform float u_alphaThreshold;

void main() {
    vec4 color = shade();
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
})";

void logFailure(GLuint object, decltype(glGetShaderInfoLog) getLog) {
    std::array<char, 1024> text{};
    // GL cuts a longer log to fit and ends it with a zero.
    getLog(object, text.size(), nullptr, text.data());
    log("A shader does not build: {}", text.data());
}

bool attachStage(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) logFailure(shader, glGetShaderInfoLog);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so nobody has to keep its name.
    glDeleteShader(shader);
    return compiled;
}

}

ShaderProgram* ShaderProgram::create(std::string fragmentSource) {
    // Qualified, because the plain name would find this member function instead of the engine's
    // template.
    return engine::create<ShaderProgram>(std::move(fragmentSource));
}

void ShaderProgram::setUniform(std::string_view name, std::span<const float> values, int components) {
    if (!expect(components >= 1 && components <= std::ssize(kUniformSetters))) return;
    auto uniform = std::ranges::find(m_vUniforms, name, &Uniform::name);
    // An unchanged value returns before the renderer is told, so setting the same value every
    // frame costs no flush.
    if (uniform != m_vUniforms.end() && std::ranges::equal(uniform->values, values)) return;

    // What is waiting to be drawn was meant to have the old value.
    Renderer::sharedInstance()->beforeDrawingChanges();
    m_look.renew();
    // The insertion may move the whole vector, so the iterator it returns replaces the old one.
    if (uniform == m_vUniforms.end()) uniform = m_vUniforms.insert(uniform, {std::string(name)});
    uniform->values.assign(values.begin(), values.end());
    uniform->components = components;
    uniform->stale = true;
}

bool ShaderProgram::isValid() {
    if (m_program.ensure()) {
        // A new GL object has no code and its uniforms start at zero, so everything sent to the
        // old one must be sent again. A failed link is remembered too, and is not retried until
        // the object is made anew.
        m_bLinked = _link();
        m_projection.reset();
        for (Uniform& uniform : m_vUniforms) uniform.stale = true;
    }
    return m_bLinked;
}

bool ShaderProgram::_link() {
    const GLuint program = m_program.getName();
    if (!attachStage(program, GL_VERTEX_SHADER, kVertexSource) ||
        !attachStage(program, GL_FRAGMENT_SHADER, m_sFragmentSource.c_str()))
        return false;

    // Locations take effect at the next link, so they must be bound before it.
    for (GLuint index = 0; index < std::size(kAttributes); ++index)
        glBindAttribLocation(program, index, kAttributes[index]);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) logFailure(program, glGetProgramInfoLog);
    return linked;
}

void ShaderProgram::_use(const Transform& projection) {
    const GLuint program = m_program.getName();
    // The glUniform calls act on the current program, so this comes before them.
    glUseProgram(program);
    if (m_projection != projection) {
        m_projection = projection;
        glUniform4f(glGetUniformLocation(program, "u_projection"), projection.a, projection.d, projection.tx,
                    projection.ty);
    }
    for (Uniform& uniform : m_vUniforms) {
        if (!std::exchange(uniform.stale, false)) continue;
        // GL counts vectors, not floats: 8 values of 4 components make a count of 2. A name the
        // program lacks gets location -1, which GL ignores.
        const auto count = static_cast<GLsizei>(uniform.values.size()) / uniform.components;
        kUniformSetters[uniform.components - 1](glGetUniformLocation(program, uniform.name.c_str()), count,
                                                uniform.values.data());
    }
}

ShaderCache* ShaderCache::sharedInstance() {
    return &immortal<ShaderCache>();
}

ShaderCache::ShaderCache() {
    // The prologue must come first: it declares the texture, the varyings and shade(), which the
    // main functions use.
    const auto build = [](std::string_view main) {
        return makeRef<ShaderProgram>(std::string(kFragmentPrologue).append(main));
    };
    addProgram(build(kStandardMain), kShaderPositionTextureColor);
    addProgram(build(kColorMain), kShaderPositionColor);
    addProgram(build(kTextureMain), kShaderPositionTexture);
    addProgram(build(kAlphaTestMain), kShaderPositionTextureColorAlphaTest);
}

ShaderProgram* ShaderCache::programForKey(std::string_view key) const {
    const auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void ShaderCache::addProgram(ShaderProgram* program, std::string_view key) {
    // A null program leaves the present entry as it is; any other replaces it, and the cache lets
    // go of the earlier one.
    if (program) m_programs.insert_or_assign(std::string(key), program);
}

}
