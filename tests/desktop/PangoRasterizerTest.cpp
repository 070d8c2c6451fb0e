/*
 * Checks the host's text rasterizer: which face a font name leads to, how text is measured,
 * wrapped, aligned and outlined, and what unusable fonts or text do. The tests compare sizes and
 * pixels from the same rasterizer with each other, so they need no stored pictures. Fonts made
 * during a test are written below _app in its folder and then used by file name. The language
 * stays set on the rasterizer between calls, so tests that change it end by setting "en" again.
 */
#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/LogCapture.h"

namespace desktop {
namespace {

using namespace engine;

class PangoRasterizerTest : public test::EngineTest {
protected:
    Size measure(std::string_view text, const TextStyle& style) { return host().getRasterizer().measure(text, style); }
    TextBitmap draw(std::string_view text, const TextStyle& style) {
        return host().getRasterizer().rasterize(text, style);
    }

    /// Exo Bold under another family name of three letters, as the font's table of names spells it in one byte and
    /// in two a letter.
    static std::string renamedExo(std::string_view family) {
        std::string font = FileUtils::sharedInstance()->getFileData("fonts/exo-bold.ttf").value();
        // Reads an unsigned number with its highest byte first, as font files store them: the
        // bytes 01 02 give 1 * 256 + 2 = 258.
        const auto number = [&](size_t at, size_t width) {
            size_t value = 0;
            for (size_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(font.at(at + i));
            return value;
        };
        // Two bytes a letter with the high byte first, so "X01" becomes 0 X 0 0 0 1, where each
        // letter follows a zero byte.
        std::string wide;
        for (const char letter : family) wide += {'\0', letter};
        // Goes on behind the inserted text, so a replacement is never searched again.
        const auto replaceAll = [](std::string& text, std::string_view from, std::string_view to) {
            for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
                text.replace(at, from.size(), to);
        };
        // The table count is at byte 4 and the records of 16 bytes start at byte 12, each with its
        // tag first, the table's offset at +8 and its length at +12. The third record is thus at
        // 44, with its offset at 52 and its length at 56.
        for (size_t table = 0, record = 12; table < number(4, 2); ++table, record += 16) {
            if (font.compare(record, 4, "name") != 0) continue;
            const size_t start = number(record + 8, 4);
            std::string names = font.substr(start, number(record + 12, 4));
            replaceAll(names, "Exo", family);
            // The length is given because the literal starts with a zero byte, which would
            // otherwise end it at once.
            replaceAll(names, std::string("\0E\0x\0o", 6), wide);
            // A family of three letters keeps the table's size, so the offsets of the other tables
            // still hold. A longer or shorter name would shift them.
            font.replace(start, names.size(), names);
        }
        return font;
    }

    /// The box around all that is not transparent, y down.
    static Rect inkOf(const TextBitmap& bitmap) {
        std::optional<Rect> ink;
        // Pixels run row by row: with a width of 10, index 23 is x 3, y 2. The fourth of a pixel's
        // four bytes is its alpha.
        for (int index = 0; index < bitmap.width * bitmap.height; ++index) {
            const Rect pixel(index % bitmap.width, index / bitmap.width, 1, 1);
            // The first inked pixel starts the box. Starting from an empty Rect would stretch it
            // to the corner at 0, 0.
            if (bitmap.pixels[index * 4 + 3]) ink = ink.value_or(pixel).united(pixel);
        }
        return ink.value_or(Rect());
    }
};

TEST_F(PangoRasterizerTest, EachFontNameHasItsOwnFace) {
    show(LayerColor::create(Color::rgb(0x1F2547)));
    std::set<std::vector<uint8_t>> looks;
    for (const char* font : {"exo-bold.ttf", "exo-blackitalic.ttf", "hammersmith.ttf", "happysans.ttf",
                             "minisystem.ttf", "Helvetica", "Arial-BoldMT", "Bitstream Vera Sans Mono"}) {
        // The insertion fails if an earlier font gave the same pixels, which would mean that two
        // names share a face.
        EXPECT_TRUE(looks.insert(draw("Jiffy quartz", {font, 40}).pixels).second) << font;
        // The set grows with each new look, so the rows move down: the first at 0.89 of the
        // height, the eighth at 0.12.
        show(Label::create(fmt::format("{}: jiffy Café 你好 こんにちは 안녕 สวัสดี", font), font, 56),
             winSize().at({0.5, 1 - 0.11 * looks.size()}));
    }
    EXPECT_THAT(MissingAssets::all(), testing::IsEmpty());
    shot();
}

TEST_F(PangoRasterizerTest, UnusableFontsFallBack) {
    folder().write("_app/broken.ttf", "no font");
    const std::string real = FileUtils::sharedInstance()->getFileData("fonts/exo-bold.ttf").value();
    folder().write("_app/cut.ttf", real.substr(0, real.size() / 3));
    const auto plain = draw("Hello", {"Helvetica", 30}).pixels;
    for (const char* font : {"", "No Such Family", "absent.ttf", "broken.ttf", "\xFF\xFE"})
        EXPECT_TRUE(draw("Hello", {font, 30}).pixels == plain) << font;
    // Only a file name without a file counts as missing; an unknown family and a file that is no
    // font do not.
    EXPECT_THAT(MissingAssets::all(), testing::ElementsAre("absent.ttf"));

    for (const char* font : {"absent2.ttf", "cut.ttf"}) {
        // The font is used three times, twice by draw and once by the label, yet leaves one line
        // in the log. A name not used above is needed, since absent.ttf may have been reported
        // already.
        const test::LogCapture log;
        for (int time = 0; time < 2; ++time) draw("Hello", {font, 30});
        EXPECT_FALSE(show(Label::create("Hello", font, 30))->getContentSize().isEmpty()) << font;
        EXPECT_EQ(log.lines().size(), 1u) << font;
        EXPECT_TRUE(draw("Hello", {font, 30}).pixels == plain) << font;
    }
}

// Four letters of one em at size 50 make the expected 200.
TEST_F(PangoRasterizerTest, OtherScriptsComeFromOtherFonts) {
    // A Chinese or Japanese letter is one em wide, and Thai vowel signs take no room. Neither holds of empty boxes.
    EXPECT_NEAR(measure("你好こん", {"exo-bold.ttf", 50}).width, 200, 1);
    // Both texts have the same four consonants; the first adds two vowel signs, which may widen it
    // by less than 5.
    EXPECT_LT(measure("สวัสดี", {"exo-bold.ttf", 50}).width, measure("สวสด", {"exo-bold.ttf", 50}).width + 5);
}

TEST_F(PangoRasterizerTest, HanLettersTakeTheFormsOfTheLanguage) {
    // "直" and "骨" are drawn differently in Chinese and in Japanese; Simplified and Hong Kong forms differ too.
    auto& text = host().getRasterizer();
    const TextStyle style{"exo-bold.ttf", 50};
    const auto pixels = [&](const char* code) {
        text.setLanguage(code);
        return text.rasterize("直骨", style).pixels;
    };
    const auto chinese = pixels("zh-CN");
    const auto japanese = pixels("ja");
    const auto hongKong = pixels("zh-HK");
    // Asking again after two other languages shows that going back brings the first forms back.
    EXPECT_EQ(chinese, pixels("zh-CN"));
    EXPECT_NE(chinese, japanese);
    EXPECT_NE(chinese, hongKong);
    text.setLanguage("en");
}

TEST_F(PangoRasterizerTest, WrapsAtTheWidthAndCountsTrailingSpaces) {
    const Size line = measure("word", {"Helvetica", 20});
    EXPECT_GT(measure("word ", {"Helvetica", 20}).width, line.width + 3);

    // The box has room for one word but not for two, so three lines are expected. The measured
    // width is that of the box, and a height of 0 leaves the height free.
    const Size wrapped = measure("word word word", {"Helvetica", 20, {line.width + 10, 0}});
    EXPECT_EQ(wrapped.width, line.width + 10);
    EXPECT_NEAR(wrapped.height, 3 * line.height, 2);
    EXPECT_GT(measure("unbreakable", {"Helvetica", 20, {line.width, 0}}).height, 2 * line.height);
    // A box with both sides set is returned as it is, whatever the text would need.
    EXPECT_EQ(measure("word word word", {"Helvetica", 20, {50, 30}}), Size(50, 30));
}

TEST_F(PangoRasterizerTest, ATextFitsOnOneLineOfItsOwnWidth) {
    // Steps of 7 percent give many fractional sizes. A width rounded down at one of them would
    // push the last word onto a second line.
    for (float size = 5; size < 150; size *= 1.07f) {
        const Size line = measure("Move ten steps", {"hammersmith.ttf", size});
        EXPECT_EQ(measure("Move ten steps", {"hammersmith.ttf", size, {line.width, 0}}), line) << size;
    }
}

TEST_F(PangoRasterizerTest, AlignsWithinTheBox) {
    for (const int place : {0, 1, 2}) {
        const TextStyle style{"Helvetica", 20, {220, 220}, TextAlignment(place), VerticalTextAlignment(place)};
        // The same number picks both alignments. In the box of 220 the letter's centre is expected
        // at 10, 110 and 210 on both axes.
        EXPECT_THAT(inkOf(draw("H", style)).center(), test::IsNear(Point(10 + 100 * place, 10 + 100 * place), 5));
    }
}

TEST_F(PangoRasterizerTest, OutlinesGrowTheBitmapAndKeepTheirColour) {
    const TextStyle plain{.fontName = "exo-bold.ttf", .fontSize = 80, .color = Color::rgb(0xFF0000)};
    TextStyle outlined = plain;
    outlined.outlineWidth = 4;
    outlined.outlineColor = Color::rgb(0x0000FF);

    const TextBitmap bitmap = draw("I", outlined);
    const Rect ink = inkOf(bitmap);
    EXPECT_EQ(Size(bitmap.width, bitmap.height), measure("I", plain) + Size(8, 8));
    // The outline adds 4 on each side, and the bitmap's origin moves by 4 as well. Plain ink from
    // x 5 to 20 becomes 1 to 24, then 5 to 28.
    EXPECT_THAT(ink, test::IsNear(inkOf(draw("I", plain)).inset(-4, -4).moved({4, 4}), 1.5));

    const auto image = Image::fromPixels(bitmap.width, bitmap.height, bitmap.pixels, AlphaMode::Premultiplied);
    const auto colorAt = [&](float x) { return image->getPixel(static_cast<int>(x), static_cast<int>(ink.midY())); };
    EXPECT_EQ(colorAt(ink.midX()), plain.color);
    // Two pixels in from the edge is the middle of the 4 pixel outline.
    EXPECT_EQ(colorAt(ink.minX() + 2), outlined.outlineColor);
}

TEST_F(PangoRasterizerTest, BearsBrokenAndEnormousText) {
    // The length is given because of the zero byte inside. Both sequences around it are incomplete
    // UTF-8.
    EXPECT_FALSE(inkOf(draw(std::string("a\xC3\0\xF0\x9F", 5), {"Helvetica", 20})).isEmpty());
    for (const float size : {1.f, 300.f, 1e30f}) {
        const Size measured = measure(std::string(1 << 20, 'W'), {"Helvetica", size});
        EXPECT_GT(measured.width, 10000) << size;
        EXPECT_GT(measured.height, 0) << size;
    }
}

TEST_F(PangoRasterizerTest, MetricsAddUpToTheLine) {
    const auto metrics = host().getRasterizer().getFontMetrics("exo-bold.ttf", 100);
    EXPECT_NEAR(metrics.ascent + metrics.descent, measure("H", {"exo-bold.ttf", 100}).height, 1);
    // "H" has no part below the baseline, so with y down its lowest ink lies as far from the top
    // as the ascent.
    EXPECT_NEAR(inkOf(draw("H", {"exo-bold.ttf", 100})).maxY(), metrics.ascent, 1);
}

TEST_F(PangoRasterizerTest, FontFilesThatComeLaterAreDrawnInTheirOwnFace) {
    // Pango goes on looking fonts up on threads of its own after a text is set, so each new file, in a new language
    // too, comes while they may still be at work.
    auto& text = host().getRasterizer();
    const auto looks = draw("Jiffy", {"exo-bold.ttf", 30}).pixels;
    // Before its file exists the family falls back to another face. Without this difference the
    // comparisons below would prove nothing.
    EXPECT_FALSE(draw("Jiffy", {"X00", 30}).pixels == looks);
    const test::LogCapture log;
    for (int round = 0; round < 8; ++round) {
        // A family of its own, which no font map had before.
        const std::string family = fmt::format("X{:02}", round);
        const std::string late = family + ".ttf";
        // The letters are those of Exo Bold, so equal pixels show that the new file itself was
        // used and not a fallback.
        folder().write("_app/" + late, renamedExo(family));
        text.setLanguage(round % 2 ? "ja" : "zh-HK");
        draw("你好 こんにちは สวัสดี", {"hammersmith.ttf", 30});
        EXPECT_TRUE(draw("Jiffy", {late, 30}).pixels == looks) << late;
    }
    text.setLanguage("en");
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

}
}
