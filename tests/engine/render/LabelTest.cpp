/*
 * Creates labels and checks their size, their sharing of textures and their colours on the drawn
 * frame. Sizes are read straight from the label, while colours are judged by counting the pixels
 * of a captured frame, since the exact shape of the glyphs is not known here. Labels have to stay
 * usable objects even when their text, font or size cannot be drawn.
 */
#include "engine/render/Label.h"

#include "engine/render/Renderer.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

constexpr std::string_view kFont = "DejaVu Sans";

class LabelTest : public DrawingTest {
protected:
    /// How many pixels of the frame have about this colour.
    int count(Color color) {
        const Ref<Image> frame = capture();
        const auto near = [](int a, int b) { return std::abs(a - b) < 8; };
        int found = 0;
        for (int i = 0; i < frame->getWidth() * frame->getHeight(); ++i) {
            const Color pixel = frame->getPixel(i % frame->getWidth(), i / frame->getWidth());
            found += near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
        }
        return found;
    }
};

TEST_F(LabelTest, ReportsItsSizeAtOnce) {
    Label* label = Label::create("one two three four", kFont, 20);
    const Size line = label->getContentSize();
    EXPECT_EQ(label->getTexture()->getContentSize(), line);

    label->setScale(2);
    EXPECT_EQ(label->getBoundingBox().size, line * 2);
    label->setDimensions({70, 0});
    EXPECT_EQ(label->getContentSize().width, 70);
    // A width of 70 wraps the four words, and a height of 0 leaves the height to the text. More
    // than 2.5 lines means at least three.
    EXPECT_GT(label->getContentSize().height, 2.5f * line.height);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(LabelTest, EqualTextsShareATextureAndADrawWhateverTheirColor) {
    Label* white = place(Label::create("Hello", kFont, 60));
    Label* red = place(Label::create("Hello", kFont, 60), {0, 100});
    red->setColor(kRed);
    EXPECT_EQ(white->getTexture(), red->getTexture());

    const int inked = count(kRed);
    EXPECT_GT(inked, 500);
    EXPECT_EQ(count(kWhite), inked);
    // The statistics belong to the frame that count() has just captured. Both labels, tinted
    // differently, went out in one draw.
    EXPECT_EQ(Renderer::sharedInstance()->getStatistics().draws, 1u);

    loseContext();
    EXPECT_EQ(count(kRed), inked);
}

TEST_F(LabelTest, LabelMadeAnewEachFrameIsRasterisedOnce) {
    const WeakRef<Texture> first = Label::create("Hmm...", kFont, 20)->getTexture();
    frames();
    ASSERT_TRUE(first);
    // No label was kept in a scene, yet the texture outlived a frame, so making the label again
    // finds it.
    EXPECT_EQ(Label::create("Hmm...", kFont, 20)->getTexture(), first);

    // Enough other texts push the unused one out, so the reuse above does not keep textures for
    // ever.
    for (int i = 0; i < 600; ++i) Label::create(std::to_string(i), kFont, 20);
    frames();
    EXPECT_FALSE(first);
}

TEST_F(LabelTest, OutlineKeepsItsOwnColor) {
    Label* label = place(Label::create("Hello", kFont, 80));
    label->setOutline(kGreen, 4);
    label->setColor(kRed);
    EXPECT_GT(count(kRed), 500);
    EXPECT_GT(count(kGreen), 500);
}

TEST_F(LabelTest, EmojiKeepsItsOwnColorsInBlackText) {
    place(Label::create("🦊", kFont, 100))->setColor(kBlack);
    // The frame has 400 * 300 = 120,000 pixels and a black background. Black text adds no other
    // colour, so the more than 2,000 pixels that are not black come from the emoji.
    EXPECT_LT(count(kBlack), 400 * 300 - 2000);
}

TEST_F(LabelTest, BearsBadInput) {
    EXPECT_EQ(place(Label::create("text", kFont, 0))->getContentSize(), Size());
    EXPECT_EQ(place(Label::create("text", kFont, std::nanf("")))->getContentSize(), Size());
    EXPECT_FALSE(
        place(Label::create("a\xC3(\xFF", "No Such Font", 20, {-5, std::nanf("")}))->getContentSize().isEmpty());
    EXPECT_FALSE(place(Label::create(std::string(5000, 'W'), kFont, 40))->getTexture());
    EXPECT_FALSE(place(Label::create("text text", kFont, 1e30f, {1e30f, 0}))->getTexture());
    // Draws the labels placed above, including those without a texture.
    frames();
}

}
}
