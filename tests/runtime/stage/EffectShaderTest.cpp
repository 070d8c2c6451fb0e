// The visual effects: which names have a shader, and how switching between them shows.

#include "runtime/stage/VexlorShader.h"

#include "engine/render/Image.h"
#include "runtime/model/Costume.h"
#include "tests/engine/support/Matchers.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using test::IsColor;

constexpr Color kRed = Color::rgb(0xFF0000);
constexpr Color kBlue = Color::rgb(0x0000FF);

class EffectShaderTest : public test::StageTest {
protected:
    /// 40 by 40, red on the left half and blue on the right.
    Sprite* addHalves() {
        engine::Image image(40, 40, engine::AlphaMode::Straight);
        const auto pixels = image.getPixels();
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color color = x < 20 ? kRed : kBlue;
                // Pixels are stored row by row with four bytes each, so the pixel at x 20, y 1
                // starts at byte (1 * 40 + 20) * 4 = 240.
                std::ranges::copy(std::array{color.r, color.g, color.b, color.a},
                                  &pixels[static_cast<size_t>(y * 40 + x) * 4]);
            }
        }
        folder().write("project/assets/halves.png", image.encode(engine::ImageFormat::Png).value_or(""));
        Sprite* actor = addActor("box", {40, 40}, kRed, {200, 150});
        actor->addCostume(engine::makeRef<Costume>("halves", "halves.png"));
        // The actor already has the plain red costume from addActor at index 0, so the
        // two-coloured one is number 1.
        actor->setCostume(1);
        return actor;
    }
};

TEST_F(EffectShaderTest, EachEffectHasAShaderOfItsOwnAndItsProgramIsShared) {
    for (const std::string_view name :
         {"color", "brightness", "lens", "fisheye", "whirl", "emboss", "diffusion", "pixelate", "blur", "grayscale"}) {
        const std::unique_ptr<VexlorShader> shader = VexlorShader::getShader(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->getId(), name);
        // Each call hands out a shader object that its caller owns, and the second one here is
        // gone after this line. Equal programs therefore mean that the objects share one instead
        // of each building its own.
        EXPECT_EQ(shader->getShaderProgram(), VexlorShader::getShader(name)->getShaderProgram()) << name;
        EXPECT_NE(shader->getFragmentShaderCode().find("u_texture"), std::string::npos) << name;
    }
    // Names must match exactly, case included: "color" has a shader and "Color" has none.
    for (const std::string_view none : {"mosaic", "ghost", "opacity", "", "Color"})
        EXPECT_EQ(VexlorShader::getShader(none), nullptr) << none;

    // Two programs of one source.
    const auto lens = VexlorShader::getShader("lens");
    const auto fisheye = VexlorShader::getShader("fisheye");
    EXPECT_EQ(lens->getFragmentShaderCode(), fisheye->getFragmentShaderCode());
    // Equal source is not enough to share a program: it goes with the effect's name, so lens and
    // fisheye each keep their own.
    EXPECT_NE(lens->getShaderProgram(), fisheye->getShaderProgram());
}

TEST_F(EffectShaderTest, AnotherEffectReplacesTheShaderAndOneWithoutShowsThePlainPicture) {
    Sprite* box = addActor("box", {40, 40}, kRed, {200, 150});
    SpriteObj& node = nodeOf(box);
    showOnWhite();
    run("looksSetEffect whirl 30; looksSetEffect color 25", box);
    ASSERT_NE(node.getShader(), nullptr);
    EXPECT_EQ(node.getShader()->getId(), "color");
    // The script's 25 reaches the node as 25 / 100. At that value the hue turns by 180 degrees,
    // which takes red to cyan.
    EXPECT_FLOAT_EQ(node.getVisualEffectValue(), 0.25f);
    EXPECT_THAT(canvasAt({200, 150}), IsColor(Color(0, 255, 255), 4)) << "half a turn of the hue";

    run("looksSetEffect mosaic 30", box);
    // The node still remembers the effect's name although no shader goes with it. Code that wants
    // to know whether an effect is visible has to ask for the shader, not for hasVisualEffect().
    EXPECT_EQ(node.getShader(), nullptr);
    EXPECT_TRUE(node.hasVisualEffect());
    EXPECT_EQ(node.getVisualEffectName(), "mosaic");
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed));
}

TEST_F(EffectShaderTest, BlurMixesColoursAcross) {
    Sprite* halves = addHalves();
    showOnWhite();
    // 5 pixels left of the middle, 20 from the left edge.
    EXPECT_THAT(canvasAt({195, 150}), IsColor(kRed));
    run("looksSetEffect blur 50", halves);
    const Color mixed = canvasAt({195, 150});
    EXPECT_GT(mixed.r, 120) << "mostly red";
    EXPECT_LT(mixed.r, 220);
    EXPECT_GT(mixed.b, 40) << "with the blue beside it";
    EXPECT_LT(mixed.b, 140);
    // Neither half has any green but the white backdrop does, so zero here shows that the blur
    // took in no backdrop at this point.
    EXPECT_EQ(mixed.g, 0);
    // Both points lie on the seam between the colours, 15 pixels from the centre and 5 inside the
    // upper and lower edges.
    EXPECT_THAT(canvasAt({200, 135}), IsColor(canvasAt({200, 165}))) << "not up and down";
    shot("blurred");
}

}
}
