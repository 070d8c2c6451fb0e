// A frame of the window's view is held back and sent only when it shows other than the last frame sent: every change
// to what the view would show sends the next frame, and a frame sent shows what drawing it as it came would have.

#include <functional>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

class RedLevelSprite : public Sprite {
public:
    explicit RedLevelSprite(float level) : m_fLevel(level) { setContentSize({20, 20}); }
    void setLevel(float level) { m_fLevel = level; }

protected:
    void configureShader(ShaderProgram& program) override { program.setUniform("u_level", m_fLevel); }

private:
    float m_fLevel;
};

/// Draws into a render texture while the view's frame is being drawn, between what is drawn on the view before it and
/// after it, and cuts what it draws itself to its lower half.
class DrawsIntoATarget : public Node {
public:
    explicit DrawsIntoATarget(RenderTexture& target) : m_target(target) { setContentSize({100, 100}); }
    int m_iRound = 0;

protected:
    void draw() override {
        m_target.beginWithClear(m_iRound % 2 ? ColorF(0, 0, 1) : ColorF(0, 1, 0));
        m_target.end();
        const ScissorScope lowerHalf(Rect(0, 0, 100, 50));
        Renderer::sharedInstance()->drawQuad({}, makeQuad({{}, getContentSize()}, kWholeTexture, kRed));
    }

private:
    RenderTexture& m_target;
};

/// Frames are seen, as in a window.
class HeldFrameTest : public DrawingTest {
protected:
    HeldFrameTest() { setWatching(true); }
    ~HeldFrameTest() override { setWatching(false); }

    static const Renderer::Statistics& statistics() { return Renderer::sharedInstance()->getStatistics(); }

    /// What the view holds now, without drawing.
    Ref<Image> onTheView() const {
        const Size size = Director::sharedInstance()->getOpenGLView()->getFrameSize();
        const auto width = static_cast<int>(size.width);
        const auto height = static_cast<int>(size.height);
        return Image::fromPixels(width, height, Renderer::sharedInstance()->readPixels(0, 0, width, height),
                                 AlphaMode::Premultiplied);
    }

    /// One frame, which must be sent, and show what drawing it as it comes does; with nothing changed after it, the
    /// frame after the next is kept.
    void expectSentAsDrawn(std::string_view what, bool thenKept = true) {
        frames(1);
        EXPECT_FALSE(statistics().kept) << what;
        EXPECT_GT(statistics().draws, 0u) << what;
        const Ref<Image> sent = onTheView();
        Director::sharedInstance()->drawScene();
        test::expectSamePixels(*sent, *onTheView(), what);
        // The frame drawn to look at is not one that was held: the next is sent, and the one after it kept.
        frames(1);
        EXPECT_FALSE(statistics().kept) << what;
        if (thenKept) expectKept(what);
    }

    void expectKept(std::string_view what) {
        const Ref<Image> before = onTheView();
        frames(1);
        EXPECT_TRUE(statistics().kept) << what;
        EXPECT_EQ(statistics().draws, 0u) << what;
        test::expectSamePixels(*onTheView(), *before, what);
    }
};

TEST_F(HeldFrameTest, AFrameIsSentOnlyWhenItShowsOtherThanTheLastAndEachChangeSendsOne) {
    place(LayerColor::create(Color(kBlue), {400, 300}));
    Sprite* sprite = show(Sprite::create(writeQuarters()), {100, 100});
    auto* level = place(create<RedLevelSprite>(0.25f), {300, 20});
    level->setShaderProgram(ShaderProgram::create(
        "precision mediump float; uniform float u_level; void main() { gl_FragColor = vec4(u_level, 0, 0, 1); }"));
    RenderTexture* canvas = show(RenderTexture::create(60, 40), {300, 200});
    canvas->beginWithClear({1, 1, 0, 1});
    canvas->end();
    expectSentAsDrawn("the first frame");

    struct Case {
        std::string_view name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moved",
         [&] {
             sprite->setPosition({100.5f, 100});
         }},
        {"tinted",
         [&] {
             sprite->setColor({200, 100, 50});
         }},
        {"filtered otherwise", [&] { sprite->getTexture()->setFilter(TextureFilter::Nearest); }},
        {"another picture of the same size",
         [&] { sprite->setTexture(Texture::createWithPixels(std::vector<uint8_t>(40 * 40 * 4, 200), 40, 40)); }},
        {"a value of its program", [&] { level->setLevel(0.75f); }},
        {"a render texture drawn into between frames",
         [&] {
             canvas->beginWithClear({0, 1, 1, 1});
             canvas->end();
         }},
        {"the view's frame forgotten", [] { Renderer::sharedInstance()->forgetShownFrame(); }},
        {"a lost context", [&] { loseContext(); }},
        {"hidden", [&] { sprite->setVisible(false); }},
    };
    for (const Case& test : cases) {
        test.change();
        expectSentAsDrawn(test.name);
    }
}

// What is held goes to GL in its order, each draw under its scissor, before a render target is drawn into in the
// middle of the frame; the render texture drawn in every frame sends every frame.
TEST_F(HeldFrameTest, DrawingIntoATargetInTheFrameSendsWhatWasHeldInItsOrder) {
    place(LayerColor::create(Color(kBlue), {400, 300}));
    show(Sprite::create(writeQuarters()), {80, 80});
    // Shown after the drawing into it, so that a frame drawn again shows what it drew.
    RenderTexture* target = RenderTexture::create(50, 50);
    auto* drawer = place(create<DrawsIntoATarget>(*target), {150, 150});
    show(target, {300, 100});
    for (int round = 0; round < 3; ++round) {
        drawer->m_iRound = round;
        expectSentAsDrawn(round == 0 ? "first" : "again", false);
    }
}

}
}
