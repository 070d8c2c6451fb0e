/*
 * Checks how texts are cut to a limit, wrapped in a rich text and laid out beside an icon. The
 * rich text tests format a text at a fixed width through wrapped(), then read back the pieces it
 * was broken into, singly or joined into lines. Many samples use characters of several bytes,
 * invalid bytes or combining marks, where a cut at the wrong byte shows up.
 */
#include "tests/engine/support/EngineTest.h"
#include "util/text/Text.h"
#include "util/text/Utf8.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"
#include "widgets/text/VexlorRichText.h"

using namespace engine;
using namespace appui;

namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    while (times-- > 0) text += piece;
    return text;
}

class TextTest : public test::EngineTest {
protected:
    TextTest() : EngineTest(test::Device::Exact) {}

    static VexlorRichText* wrapped(std::string_view text, float width) {
        auto* rich = VexlorRichText::create();
        // If the rich text took its size from its content, the width set next would not make it
        // wrap.
        rich->ignoreContentAdaptWithSize(false);
        rich->setSize({width, 1000});
        rich->pushBackElement(RichElementText::create(0, kWhite, 255, text, fonts::kBold, 20));
        // The pieces are made by formatting, and the helpers below read them without waiting for a
        // frame.
        rich->formatText();
        return rich;
    }

    static const Node::Children& piecesOf(const VexlorRichText* rich) { return rich->getChildren()[0]->getChildren(); }

    /// The text of each line, from the top.
    static std::vector<std::string> linesOf(const VexlorRichText* rich) {
        std::vector<std::string> lines;
        for (const Node* piece : piecesOf(rich)) {
            // A piece at x 0 opens a line. The very first piece must be at 0, or `lines.back()`
            // would be called on an empty list.
            if (piece->getPositionX() == 0) lines.emplace_back();
            // Casting to a reference throws if a piece is not a label, so only rich texts made
            // purely of text can be read this way.
            lines.back() += dynamic_cast<const Label&>(*piece).getString();
        }
        return lines;
    }
};

TEST(EllipsizerTest, CutsToBytesBetweenCharacters) {
    // The limit counts bytes of the text, and the dots come on top: 4 bytes are kept and 7
    // returned.
    EXPECT_EQ(Ellipsizer::ellipsize("rocket", 4), "rock...");
    EXPECT_EQ(Ellipsizer::ellipsize("rocket", 6), "rocket");
    // Each character takes 3 bytes, so a limit of 7 holds two of them (6 bytes); the third would
    // end at 9.
    EXPECT_EQ(Ellipsizer::ellipsize("火箭飞船", 7), "火箭...");
    // With the last argument true, this text of 12 bytes comes back whole in spite of the limit.
    EXPECT_EQ(Ellipsizer::ellipsize("fusée rouge", 4, true), "fusée rouge");
}

TEST_F(TextTest, AnyLongTextFitsItsWidthOrBoxAndEndsInDots) {
    // Covers characters of one to four bytes, bytes that are not valid UTF-8, and a Thai letter
    // followed by two marks.
    for (const char* piece : {"word ", "é", "火箭", "🚀", "a\xFF\xC3", "\u0E01\u0E35\u0E48"}) {
        Label* line = makeLabel({}, 20);
        Label* box = makeLabel({}, 20, {.width = 150});
        const std::string text = repeated(piece, 400);
        EXPECT_EQ(Ellipsizer::ellipsize(text, line, 150.f), line->getString());
        Ellipsizer::ellipsize(text, box, Size(150, 70));

        // The lower bound matters: without it, a result of nothing but dots would pass.
        EXPECT_THAT(widthOf(line), testing::AllOf(testing::Gt(75), testing::Le(150))) << piece;
        EXPECT_LE(heightOf(box), 70) << piece;
        for (const Label* label : {line, box}) {
            EXPECT_TRUE(label->getString().ends_with("...") && util::utf8::isValid(label->getString())) << piece;
            // No letter is shown without the marks that follow it.
            const size_t kept = label->getString().size() - 3;
            // `kept` is the length without the three dots, used as an offset into the full text.
            // At the start of a letter letterStart() returns the same offset; inside one it would
            // return a smaller offset.
            EXPECT_EQ(util::utf8::letterStart(text, kept), kept) << piece;
        }
    }
}

TEST_F(TextTest, FittingAtTheExtremes) {
    Label* label = makeLabel("before", 20);
    // A negative width gives an empty result and leaves the label untouched, while a width of 0
    // still gives the dots. An empty text stays empty and gets no dots.
    EXPECT_EQ(Ellipsizer::ellipsize("text", label, -1.f), "");
    EXPECT_EQ(label->getString(), "before");
    EXPECT_EQ(Ellipsizer::ellipsize("text", label, 500.f), "text");
    EXPECT_EQ(Ellipsizer::ellipsize("text", label, 0.f), "...");
    EXPECT_EQ(Ellipsizer::ellipsize("", label, 0.f), "");
}

TEST_F(TextTest, RichTextBreaksAtNewlinesAndSpaces) {
    EXPECT_THAT(linesOf(wrapped("one\ntwo", 300)), testing::ElementsAre("one", "two"));

    const auto lines = linesOf(wrapped(repeated("jump ", 40), 200));
    EXPECT_GT(lines.size(), 5);
    // The whole line must match, so no word is split and no line starts with a space, though one
    // may end with a space.
    EXPECT_THAT(lines, testing::Each(testing::MatchesRegex("jump( jump)* ?")));
}

TEST_F(TextTest, RichTextBreaksOverlongWordsBetweenCharactersAndLosesNothing) {
    for (const std::string& text : {repeated("w", 40), repeated("w", 130), repeated("火箭", 30), repeated("é", 45)}) {
        for (const float width : {0.f, 100.f}) {
            const VexlorRichText* rich = wrapped(text, width);
            std::string joined;
            for (const std::string& line : linesOf(rich)) joined += line;
            EXPECT_EQ(joined, text);

            for (const Node* piece : piecesOf(rich)) {
                EXPECT_TRUE(util::utf8::isValid(dynamic_cast<const Label&>(*piece).getString()));
                // A piece holds at least one character even at width 0, where none fits; 25 leaves
                // room for one at font size 20.
                EXPECT_LE(piece->getBoundingBox().maxX(), std::max(width, 25.f));
            }
        }
    }
}

TEST_F(TextTest, RichTextBreaksThaiBetweenPhrasesAndNeverBeforeAMark) {
    // Thai has no spaces between words, only between phrases: a line holds whole phrases while they fit it.
    const std::string phrase =
        "\u0E2A\u0E23\u0E49\u0E32\u0E07\u0E1A\u0E25\u0E47\u0E2D\u0E01\u0E02\u0E2D\u0E07"
        "\u0E40\u0E18\u0E2D\u0E40\u0E2D\u0E07";
    std::string text;
    for (int i = 0; i < 8; ++i) text += (i > 0 ? " " : "") + phrase;
    const auto lines = linesOf(wrapped(text, 500));
    EXPECT_GT(lines.size(), 2);
    for (const std::string& line : lines) {
        for (const std::string& word : runtime::Utils::split(line, " ")) {
            // Spaces next to a line break can leave empty words after the split.
            if (!word.empty()) {
                EXPECT_EQ(word, phrase);
            }
        }
    }

    // A phrase longer than the line breaks where it must, but never between a letter and its marks.
    const std::string marked = repeated("\u0E01\u0E35\u0E48", 60);
    for (const float width : {0.f, 100.f}) {
        const VexlorRichText* rich = wrapped(marked, width);
        std::string joined;
        for (const Node* piece : piecesOf(rich)) {
            const std::string& shown = dynamic_cast<const Label&>(*piece).getString();
            // At the start of a letter, offset 0 is its own end; leading marks would push the
            // result past them.
            EXPECT_EQ(util::utf8::letterEnd(shown, 0), 0) << "a piece starts with a mark";
            joined += shown;
        }
        EXPECT_EQ(joined, marked);
    }
}

TEST_F(TextTest, RichTextHangsPiecesFromTheTopOfTheirLine) {
    VexlorRichText* rich = wrapped("Tap", 200);
    Node* tall = makeGroup({100, 80});
    Node* next = makeGroup({100, 30});
    for (Node* node : {tall, next}) rich->pushBackElement(RichElementCustomNode::create(0, kWhite, 255, node));
    rich->setVerticalSpace(5);
    // wrapped() has already formatted once, so the added elements and the new spacing need another
    // pass.
    rich->formatText();

    // The box is 1000 high and the spacing also applies above the first line: 1000 - 5 = 995.
    EXPECT_EQ(piecesOf(rich)[0]->getBoundingBox().maxY(), 995);
    EXPECT_EQ(tall->getBoundingBox().maxY(), 995);
    // The text and the first group leave less than 100 of the 200 units, so this group wraps. Its
    // bottom is at 995 - 80 - 5 - 30 = 880.
    EXPECT_EQ(next->getBoundingBox(), Rect(0, 880, 100, 30));
    // Both lines and the one space between them: 80 + 5 + 30. The space above the first line is
    // not counted.
    EXPECT_EQ(rich->getHeight(), 115);
}

TEST_F(TextTest, IconLabelKeepsItsBackgroundAroundANewTextAndOneBadge) {
    NineSlice* frame = makeFrame("controls/button-trans.png", {});
    auto* label = IconLabel::create("controls/checked.png", "A", 20, {.spacing = 7, .background = frame});
    label->setText("Longer");
    EXPECT_EQ(sizeOf(label), Size(dp(32 + 24) + 7 + widthOf(makeLabel("Longer", 20)), dp(32 + 24)));
    EXPECT_EQ(frame->getBoundingBox(), Rect({}, sizeOf(label)));

    // Taken before any badge is shown. Showing twice must add a single child and hiding twice must
    // remove just that one; `show` counts as 1 or 0 in the sum.
    const size_t parts = label->getChildrenCount();
    for (const bool show : {true, true, false, false}) {
        label->showFeatureIcon(show, vxlrapp::NewFeatureIconPosition::RightSide);
        EXPECT_EQ(label->getChildrenCount(), parts + show);
    }
}

TEST_F(TextTest, IconLabelLaysOutByItsGravityAndKeepsTheColourItWasMadeWith) {
    constexpr const char* kIcon = "controls/checked.png";
    // The labels below have no background, and their first two children are the icon and then the
    // text.
    const auto partsOf = [](IconLabel* label) {
        return std::pair(label->getChildren()[0].get(), dynamic_cast<Label*>(label->getChildren()[1].get()));
    };

    auto* plain = IconLabel::create(kIcon, "Go", 20, {.gravity = GravityType::Plain});
    const auto [icon, text] = partsOf(plain);
    // The argument is not what comes back: this gravity gives dp(5), and a label made without one
    // gives 0 further down.
    EXPECT_EQ(plain->getDrawableSpacing(99), dp(5));
    EXPECT_EQ(text->getPosition(), Point(widthOf(icon) + dp(5), -dp(5)));
    EXPECT_EQ(sizeOf(plain), Size(widthOf(icon) + dp(5) + widthOf(text), std::max(heightOf(icon), heightOf(text))));
    plain->setText("Go on");
    // A new text is centred in the taller of the two heights, unlike the first one, which sat at
    // -dp(5). If the text is the taller, this is 0.
    EXPECT_FLOAT_EQ(text->getPositionY(), (std::max(heightOf(icon), heightOf(text)) - heightOf(text)) / 2);

    EXPECT_EQ(IconLabel::create(kIcon, "Go", 20)->getDrawableSpacing(99), 0);

    auto* column = IconLabel::create(kIcon, "Go", 20, {.orientation = OrientationType::Vertical});
    const float width = widthOf(column);
    // A minimum below the natural width changes nothing. A larger one widens the label, still
    // holds after a shorter text is set, and the icon is centred in the new width.
    column->setMinWidth(width - 1);
    EXPECT_EQ(widthOf(column), width);
    column->setMinWidth(width + 50);
    EXPECT_EQ(widthOf(column), width + 50);
    column->setText("G");
    EXPECT_EQ(widthOf(column), width + 50);
    EXPECT_FLOAT_EQ(partsOf(column).first->getBoundingBox().midX(), (width + 50) / 2);

    auto* tinted = IconLabel::create(kIcon, "Go", 20, {.color = colors::kSky});
    tinted->setDisabledColor(colors::kSteel);
    tinted->setIconAndFontEnabled(false);
    EXPECT_EQ(tinted->getFontColor(), colors::kSteel);
    tinted->setIconAndFontColor(colors::kCoral);
    // Enabling brings back the colour given at creation, not the one set while the label was
    // disabled.
    tinted->setIconAndFontEnabled(true);
    EXPECT_EQ(tinted->getFontColor(), colors::kSky);
    EXPECT_EQ(partsOf(tinted).first->getColor(), colors::kSky);
}

}
