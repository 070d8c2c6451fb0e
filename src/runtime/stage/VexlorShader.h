#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class ShaderProgram;
}

namespace runtime {

/// One of the visual effects: its fragment stage, and how a value from 0 to 1 becomes that stage's uniforms.
///
/// Programs are built once for each effect's name and shared by every node that shows it. The program finds the
/// locations of its uniforms itself, whenever it is linked.
class VexlorShader {
public:
    /// A new one, or null for a name that has none.
    static std::unique_ptr<VexlorShader> getShader(std::string_view name);

    explicit VexlorShader(std::string_view id) : m_sId(id) {}
    virtual ~VexlorShader() = default;

    const std::string& getId() const { return m_sId; }
    engine::ShaderProgram* getShaderProgram() const;
    /// The whole fragment stage.
    virtual std::string getFragmentShaderCode() const = 0;
    /// Before each draw. `size` is that of what is about to be drawn, and never empty.
    virtual void configureShaderOnDraw(engine::ShaderProgram& /*program*/, float /*value*/,
                                       engine::Size /*size*/) const {}

protected:
    /// Once, when the program is built: the uniforms that never change.
    virtual void _cacheUniformLocations(engine::ShaderProgram& /*program*/) const {}

private:
    std::string m_sId;
};

/// Turns the hue: 0.5 is a whole turn.
class ColorShader : public VexlorShader {
public:
    ColorShader() : VexlorShader("color") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// 0 is black, 0.5 leaves the picture as it is, and 1 is as bright as its hue allows.
class BrightnessShader : public VexlorShader {
public:
    BrightnessShader() : VexlorShader("brightness") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// Bulges the middle, whatever the value. Both "lens" and "fisheye" are this.
class LensShader : public VexlorShader {
public:
    explicit LensShader(std::string_view id) : VexlorShader(id) {}
    std::string getFragmentShaderCode() const override;
};

/// Twists the middle most, by up to a whole turn.
class WhirlShader : public VexlorShader {
public:
    WhirlShader() : VexlorShader("whirl") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// A grey relief, whatever the value.
class EmbossShader : public VexlorShader {
public:
    EmbossShader() : VexlorShader("emboss") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// Scatters the pixels, as frosted glass does.
class FrostedGlassShader : public VexlorShader {
public:
    FrostedGlassShader() : VexlorShader("diffusion") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// Blocks of up to 100 pixels, each of one colour.
class PixelateShader : public VexlorShader {
public:
    PixelateShader() : VexlorShader("pixelate") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

/// Blurs across, up to 10 pixels each way.
class BlurShader : public VexlorShader {
public:
    BlurShader() : VexlorShader("blur") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;

protected:
    void _cacheUniformLocations(engine::ShaderProgram& program) const override;
};

/// Wholly grey, whatever the value.
class GrayscaleShader : public VexlorShader {
public:
    GrayscaleShader() : VexlorShader("grayscale") {}
    std::string getFragmentShaderCode() const override;
    void configureShaderOnDraw(engine::ShaderProgram& program, float value, engine::Size size) const override;
};

}
