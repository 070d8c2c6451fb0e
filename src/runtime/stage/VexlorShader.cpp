/*
 * Builds the fragment stages of the visual effects and feeds them their uniforms. `getShader`
 * looks a name up in a table and makes the matching object. `getShaderProgram` then takes the
 * program stored under that object's id from the shared cache, or compiles the common part joined
 * to the effect's own text and stores the result. Before a draw, `configureShaderOnDraw` turns the
 * effect's value and the drawn size into uniforms.
 */
#include "runtime/stage/VexlorShader.h"

#include <string>

#include "engine/render/ShaderProgram.h"
#include "util/RenderConstants.h"

namespace runtime {
namespace {

using engine::ShaderProgram;
using engine::Size;

// Each effect defines `effect`, which gives a premultiplied colour. Those that change colours work on straight ones,
// or the smooth edges of a picture would get a rim.
constexpr std::string_view kCommon = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

vec4 texel(vec2 at) {
    return texture2D(u_texture, at);
}

vec3 toHsv(vec4 color) {
    const float tiny = 1.0e-10;
    vec3 c = color.rgb / max(color.a, 0.001);
    float value = max(c.r, max(c.g, c.b));
    float range = value - min(c.r, min(c.g, c.b));
    vec2 sector = value == c.r ? vec2(0.0, c.g - c.b) : value == c.g ? vec2(2.0, c.b - c.r) : vec2(4.0, c.r - c.g);
    return vec3(fract((sector.x + sector.y / (range + tiny)) / 6.0), range / (value + tiny), value);
}

vec4 fromHsv(vec3 hsv, float alpha) {
    vec3 pure = clamp(abs(mod(hsv.x * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return vec4(hsv.z * mix(vec3(1.0), pure, hsv.y), 1.0) * alpha;
}

vec4 effect(vec2 at);

void main() {
    gl_FragColor = v_fragmentColor * effect(v_texCoord);
})";

// `mod` wraps the sum, so a hue pushed past 1 comes round to the start of the colour circle.
constexpr std::string_view kColorShader = R"(
uniform float u_hue;

vec4 effect(vec2 at) {
    vec4 color = texel(at);
    vec3 hsv = toHsv(color);
    return fromHsv(vec3(mod(hsv.x + u_hue, 1.0), hsv.yz), color.a);
})";

constexpr std::string_view kBrightnessShader = R"(
uniform float u_brightness;

vec4 effect(vec2 at) {
    vec4 color = texel(at);
    vec3 hsv = toHsv(color);
    return fromHsv(vec3(hsv.xy, clamp(hsv.z + u_brightness, 0.0, 1.0)), color.a);
})";

// In the middle the picture is enlarged about 1.57 times: a small `reach` r samples at r / 180° in
// radians instead of r / 2. At a reach of 1 the sample lies at 89 / 180 = 0.494, almost where it
// was, so the bulge meets the untouched corners. The test for 0 avoids a division by zero, and
// `min` keeps rounding from taking `asin` out of its domain.
constexpr std::string_view kLensShader = R"(
vec4 effect(vec2 at) {
    float halfAperture = sin(radians(89.0));
    vec2 offset = 2.0 * at - 1.0;
    float reach = length(offset);
    if (reach > 0.0 && reach < 2.0 - halfAperture) {
        float bent = asin(min(reach * halfAperture, 1.0)) / radians(180.0);
        at = 0.5 + offset / reach * bent;
    }
    return texel(at);
})";

// The offset is turned in units of the drawn size and only then scaled back, or a picture that is
// not square would be skewed. The turn fades with the square of the nearness: in a 100 by 100
// picture a corner is 70.7 away, has a nearness of 0.29 and gets 0.09 of the angle.
constexpr std::string_view kWhirlShader = R"(
uniform float u_angle;
uniform float u_width;
uniform float u_height;

vec4 effect(vec2 at) {
    vec2 size = vec2(u_width, u_height);
    vec2 offset = (at - 0.5) * size;
    float nearness = max(1.0 - length(offset) / max(u_width, u_height), 0.0);
    float turn = nearness * nearness * u_angle;
    return texel(mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * offset / size + 0.5);
})";

// Two samples on opposite sides of the point are subtracted, so flat areas become mid grey and
// edges lighter or darker. The alpha is that of the point itself, which keeps the outline in
// place.
constexpr std::string_view kEmbossShader = R"(
uniform float u_x;
uniform float u_y;

vec4 effect(vec2 at) {
    vec2 slant = vec2(u_x, u_y);
    vec3 relief = 0.5 + 5.0 * (texel(at + slant).rgb - texel(at - slant).rgb);
    float grey = clamp((relief.r + relief.g + relief.b) / 3.0, 0.0, 1.0);
    return vec4(vec3(grey), 1.0) * texel(at).a;
})";

// The noise depends on the position alone, so a still picture does not flicker from frame to
// frame.
constexpr std::string_view kFrostedGlassShader = R"(
uniform float u_scale;

vec4 effect(vec2 at) {
    float noise = fract(sin(dot(at, vec2(92.0, 80.0))) + cos(dot(at, vec2(41.0, 62.0))) * 5.1);
    return texel(at + noise * u_scale);
})";

// The bias keeps the jump at each block's edge from choosing a blurred mipmap.
constexpr std::string_view kPixelateShader = R"(
uniform float u_width;
uniform float u_height;

vec4 effect(vec2 at) {
    return texture2D(u_texture, at - mod(at, vec2(u_width, u_height)), -16.0);
})";

// The seven weights add up to 1, so the blur keeps the overall brightness.
constexpr std::string_view kBlurShader = R"(
uniform float u_scale_x;
uniform vec2 u_gauss_filter[7];

vec4 effect(vec2 at) {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 7; ++i)
        sum += texel(at + vec2(u_gauss_filter[i].x * 2.0 * u_scale_x, 0.0)) * u_gauss_filter[i].y;
    return sum;
})";

// A weighted sum scales with alpha, so this one can work on the premultiplied colour directly.
constexpr std::string_view kGrayscaleShader = R"(
vec4 effect(vec2 at) {
    vec4 color = texel(at);
    return vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
})";

/// Pairs of an offset and its weight.
constexpr float kGaussFilter[] = {-3,        1 / 64.f, -2,        6 / 64.f, -1,       15 / 64.f, 0,
                                  20 / 64.f, 1,        15 / 64.f, 2,        6 / 64.f, 3,         1 / 64.f};
constexpr float kWidestBlur = 10;
constexpr float kLargestBlock = 100;

float multiplier() {
    return static_cast<float>(editor::RenderConstants::getMultiplier());
}

// The common part goes first because the effects call its helpers. It declares `effect` ahead of
// `main`, which lets the definition follow.
std::string withCommonPart(std::string_view effect) {
    return std::string(kCommon).append(effect);
}

// Gives makers of different classes one function type, so that they fit in the table.
template <class Shader>
std::unique_ptr<VexlorShader> make() {
    return std::make_unique<Shader>();
}

struct Effect {
    std::string_view name;
    std::unique_ptr<VexlorShader> (*make)();
};

// The two lens entries pass their own names because the id is also the key in the program cache.
constexpr Effect kEffects[] = {
    {"color", make<ColorShader>},
    {"brightness", make<BrightnessShader>},
    {"lens", [] { return std::unique_ptr<VexlorShader>(std::make_unique<LensShader>("lens")); }},
    {"fisheye", [] { return std::unique_ptr<VexlorShader>(std::make_unique<LensShader>("fisheye")); }},
    {"whirl", make<WhirlShader>},
    {"emboss", make<EmbossShader>},
    {"diffusion", make<FrostedGlassShader>},
    {"pixelate", make<PixelateShader>},
    {"blur", make<BlurShader>},
    {"grayscale", make<GrayscaleShader>},
};

}

std::unique_ptr<VexlorShader> VexlorShader::getShader(std::string_view name) {
    const auto* found = std::ranges::find(kEffects, name, &Effect::name);
    return found == std::end(kEffects) ? nullptr : found->make();
}

// The constant uniforms are set only on the path that builds the program. Later calls, from other
// objects with the same id too, get it from the cache with those values in place.
ShaderProgram* VexlorShader::getShaderProgram() const {
    engine::ShaderCache& cache = *engine::ShaderCache::sharedInstance();
    if (ShaderProgram* program = cache.programForKey(m_sId)) return program;
    ShaderProgram* program = ShaderProgram::create(getFragmentShaderCode());
    cache.addProgram(program, m_sId);
    _cacheUniformLocations(*program);
    return program;
}

// The effects

std::string ColorShader::getFragmentShaderCode() const {
    return withCommonPart(kColorShader);
}

void ColorShader::configureShaderOnDraw(ShaderProgram& program, float value, Size) const {
    // A value of 0.25 gives 0.5, half a turn, which takes red to cyan.
    program.setUniform("u_hue", 2 * value);
}

std::string BrightnessShader::getFragmentShaderCode() const {
    return withCommonPart(kBrightnessShader);
}

void BrightnessShader::configureShaderOnDraw(ShaderProgram& program, float value, Size) const {
    // Maps 0 to 1 onto -1 to 1, which is added to the HSV value: 0.75 adds 0.5, and the shader
    // clamps the sum.
    program.setUniform("u_brightness", 2 * value - 1);
}

std::string LensShader::getFragmentShaderCode() const {
    return withCommonPart(kLensShader);
}

std::string WhirlShader::getFragmentShaderCode() const {
    return withCommonPart(kWhirlShader);
}

void WhirlShader::configureShaderOnDraw(ShaderProgram& program, float value, Size size) const {
    program.setUniform("u_angle", engine::toRadians(360 * value));
    program.setUniform("u_width", size.width);
    program.setUniform("u_height", size.height);
}

std::string EmbossShader::getFragmentShaderCode() const {
    return withCommonPart(kEmbossShader);
}

void EmbossShader::configureShaderOnDraw(ShaderProgram& program, float, Size size) const {
    // One multiplier's length as a fraction of the picture, since the shader samples in texture
    // coordinates.
    program.setUniform("u_x", multiplier() / size.width);
    program.setUniform("u_y", multiplier() / size.height);
}

std::string FrostedGlassShader::getFragmentShaderCode() const {
    return withCommonPart(kFrostedGlassShader);
}

void FrostedGlassShader::configureShaderOnDraw(ShaderProgram& program, float value, Size) const {
    program.setUniform("u_scale", value);
}

std::string PixelateShader::getFragmentShaderCode() const {
    return withCommonPart(kPixelateShader);
}

void PixelateShader::configureShaderOnDraw(ShaderProgram& program, float value, Size size) const {
    // The lower limit of 1 keeps the block from being empty at value 0, where the shader would
    // take `mod` by zero. A value of 0.25 gives 25 times the multiplier.
    const float block = std::max(kLargestBlock * value, 1.f) * multiplier();
    program.setUniform("u_width", block / size.width);
    program.setUniform("u_height", block / size.height);
}

std::string BlurShader::getFragmentShaderCode() const {
    return withCommonPart(kBlurShader);
}

void BlurShader::_cacheUniformLocations(ShaderProgram& program) const {
    // The 2 groups the fourteen floats into the seven `vec2` elements the shader declares.
    program.setUniform("u_gauss_filter", kGaussFilter, 2);
}

void BlurShader::configureShaderOnDraw(ShaderProgram& program, float value, Size size) const {
    // The shader doubles this and multiplies it by offsets from -3 to 3. At value 0.5 neighbouring
    // samples are 10 units of `size` apart.
    program.setUniform("u_scale_x", kWidestBlur * value / size.width);
    program.setUniform("u_scale_y", 1 / size.height);
}

std::string GrayscaleShader::getFragmentShaderCode() const {
    return withCommonPart(kGrayscaleShader);
}

void GrayscaleShader::configureShaderOnDraw(ShaderProgram& program, float value, Size) const {
    program.setUniform("u_percent_gray", value);
}

}
