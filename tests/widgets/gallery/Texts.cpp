/*
 * Pictures the text widgets: outlined titles, mixed sizes on one baseline, shortened labels,
 * labels with icons and rich text. Font descents normally asked of Java are supplied by the test
 * host, which has to be arranged before the texts are made.
 */
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/widgets/support/Gallery.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/FancyText.h"
#include "widgets/text/IconLabel.h"
#include "widgets/text/TextLineLayout.h"
#include "widgets/text/VexlorRichText.h"

namespace test {

TEST_P(Gallery, Texts) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getFontDescender",
                               [this](const std::string& font, int size) {
                                   // Uses the host's own rasterizer, so the descent matches the
                                   // font and size the text is drawn with.
                                   return host().getRasterizer().getFontMetrics(font, size).descent;
                               });

    exhibit("title", FancyText::create("My Projects", fonts::kBold, dp(36)));
    exhibit("one baseline", TextLineLayout::create({makeLabel("12", dp(48)), makeLabel("/20 stars", dp(18))}));

    for (const char* text : {"The great space adventure", "我的第一个太空冒险游戏和故事", "Приключение в космосе"}) {
        // The label starts empty because ellipsize() fills it, shortening the text to 160 wide.
        auto* label = makeLabel({}, dp(20));
        Ellipsizer::ellipsize(text, label, dp(160));
        exhibit("cut", label);
    }

    const char* icon = "projects/likes-icon.png";
    exhibit("plain", IconLabel::create("ide/label-sign-out.png", "Sign out", dp(20), {.gravity = GravityType::Plain}));
    exhibit("vertical", IconLabel::create(icon, "128", dp(16), {.orientation = OrientationType::Vertical}));
    auto* frame = makeFrame("controls/search-tag-refinement.png", {});
    exhibit("background", IconLabel::create(icon, "Liked", dp(20), {.spacing = dp(6), .background = frame}));

    auto* rich = appui::VexlorRichText::create();
    // Turns off sizing by content, so that the size set next holds and gives the lines a width to
    // wrap at.
    rich->ignoreContentAdaptWithSize(false);
    rich->setSize(dpSize(320, 170));
    // Appends a run of text; runs and the icon are read in the order they are pushed.
    const auto say = [&](std::string_view text, engine::Color color) {
        rich->pushBackElement(appui::RichElementText::create(0, color, 255, text, fonts::kBold, dp(20)));
    };
    say("How many times does Vex jump when you tap the ", colors::kWhite);
    rich->pushBackElement(appui::RichElementImage::create(0, colors::kWhite, 255, icon));
    say(" heart?\n", colors::kSun);
    // With no spaces in this sentence, lines have to break between characters.
    say("点击爱心的时候角色会跳几次呢请仔细看看下面的积木再回答这个问题", colors::kWhite);
    // Lays out the elements, so it comes after the last of them.
    rich->formatText();
    exhibit("rich text", rich);

    exhibit("new", IconLabel::create(icon, "Stickers", dp(20), {.spacing = dp(6)}))
        ->showFeatureIcon(true, vxlrapp::NewFeatureIconPosition::RightSide);
    hang();
}

}
