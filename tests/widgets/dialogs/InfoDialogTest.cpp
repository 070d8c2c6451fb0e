/*
 * Presents info dialogs on a test screen and checks their layout, their answers and how project
 * JSON becomes items. A dialog opened through the fixture reports to a shared list of events,
 * while taps and keys that reach the screen behind it turn up in the app's own record. Timing
 * matters: a dialog settles before it is touched, and its answer may come well after the press
 * that caused it.
 */
#include "widgets/dialogs/InfoDialog.h"

#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/model/BlockPictures.h"
#include "tests/widgets/support/ScreenTest.h"
#include "util/JsonUtils.h"

using namespace appui;
using namespace engine;
using testing::ElementsAre;

namespace {

class InfoDialogTest : public test::ScreenTest {
protected:
    // Content may be JSON text or ready-made items. Settling first means that boxes and taps refer
    // to the dialog's final place.
    template <class Content>
    InfoDialog* open(const Content& content) {
        InfoDialog* dialog = screen->presentDialog(InfoDialog::create());
        dialog->setAcceptTarget([this](InfoDialog*) { events.emplace_back("accepted"); });
        dialog->setDismissTarget([this](InfoDialog*) { events.emplace_back("dismissed"); });
        dialog->show(content);
        settle();
        return dialog;
    }
    Rect boxOf(const char* name) { return wait(name).node->getWorldBoundingBox(); }

    static InfoItems read(const std::string& json) {
        util::JsonDocument document;
        EXPECT_TRUE(util::JsonUtils::readFromString(document, json));
        return readInfoItems(document);
    }

    std::vector<std::string> events;
};

TEST_F(InfoDialogTest, ShowsAProjectsItemsAndAnswersOnceItHasGone) {
    InfoDialog* dialog = open(R"([{"title":"Hi"},{"text":"Go"}])");
    // y grows upwards, so the title's lower edge must lie above the text's upper edge.
    EXPECT_GT(boxOf("Hi").minY(), boxOf("Go").maxY());
    EXPECT_GT(boxOf("Hi").size.height, 1.5 * boxOf("Go").size.height);

    press("dialog-close.png");
    release();
    // The dialog is already closing, so this late accept must neither add an answer nor replace
    // the dismissal, which arrives between 0.7 and 0.9 seconds after the press.
    dialog->accept();
    seconds(0.7);
    EXPECT_THAT(events, ElementsAre());
    seconds(0.2);
    EXPECT_THAT(events, ElementsAre("dismissed"));
    EXPECT_FALSE(screen->_isDialogOpen());
}

TEST_F(InfoDialogTest, WhileItSlidesAwayTheScreensTapsGoThroughAndItsButtonsAreDead) {
    InfoDialog* dialog = screen->_okPrompt("A note", {.accepted = [this] { events.emplace_back("accepted"); }});
    settle();
    // The spot is kept because the button moves away with its dialog; the second tap there must
    // not accept again.
    const Point ok = boxOf("OK").center();
    tap(ok);
    ASSERT_TRUE(dialog->isClosing());
    frames(2);
    tap(ok);
    tap("button-back.png");
    seconds(1);
    EXPECT_THAT(app.take(), ElementsAre("back"));
    EXPECT_THAT(events, ElementsAre("accepted"));
}

TEST_F(InfoDialogTest, AnyOtherTextIsShownPlainlyAndCutBetweenCharacters) {
    // The start is 511 bytes long and "é" takes two in UTF-8, so a cut at 512 would split the
    // letter. The unclosed bracket also keeps this from being valid JSON, so it is shown as text.
    const std::string start = "[" + std::string(510, 'a');
    open(start + "éé");
    EXPECT_TRUE(shows(start + "..."));
}

TEST_F(InfoDialogTest, WithNothingToShowItLeavesNoMaskBehind) {
    screen->_okPrompt("");
    InfoDialog* shownFirst = InfoDialog::create();
    shownFirst->show("[]");
    screen->presentDialog(shownFirst);
    frames(2);
    EXPECT_FALSE(screen->_isDialogOpen());
    key(Key::Back);
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(InfoDialogTest, AProjectsLinksLeadOnlyToTheWeb) {
    // Replaces the Java call, so an opened address lands in the events. Both dialogs accept, but
    // just the web link gets this far, after its accept and with its capitals and space unchanged.
    java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                       [this](std::string url) { events.push_back(url); });
    for (const std::string link : {"file:///etc/passwd", "HTTPS://example.com/a b"}) {
        open(R"([{"linktext":"More","link":")" + link + R"("}])");
        tap("More");
        settle();
    }
    EXPECT_THAT(events, ElementsAre("accepted", "accepted", "HTTPS://example.com/a b"));
}

TEST_F(InfoDialogTest, AProjectsImagesStayWithinItsFolders) {
    // The first two names lead to the picture that is accepted below, so they are refused for
    // their form. The item's text goes with the refused image.
    const std::string absolute = FileUtils::sharedInstance()->fullPathForFilename("controls/dialog.png");
    for (const std::string& name : {absolute, std::string("controls/../controls/dialog.png"), std::string("no.png")}) {
        EXPECT_TRUE(read(R"([{"text":"Hi","image":")" + name + R"("}])").empty()) << name;
    }
    // The number is not an item and is skipped, which puts the picture at index 0.
    EXPECT_TRUE(read(R"([7, {"image":"controls/dialog.png"}])").at(0).image);
}

TEST_F(InfoDialogTest, AWideBlockLeavesRoomForItsTextAndAnUnknownOneIsLeftOut) {
    struct WideBlocks : runtime::BlockPictures {
        Ref<Image> draw(std::string_view code, float) override {
            return code == R"({"func":"known"})" ? picture : nullptr;
        }
        Ref<Image> picture;
    } blocks;
    blocks.picture = capture();
    runtime::BlockPictures::install(&blocks);
    open(R"([{"code":{"func":"known"},"text":"Beside"},{"code":{"func":"other"},"text":"Alone"}])");
    // The installed pointer refers to a local object, so it is taken back before that object goes
    // out of scope.
    runtime::BlockPictures::install(nullptr);

    EXPECT_NEAR(boxOf("Beside").size.width, dp(550) / 3, 2);
    EXPECT_NEAR(boxOf("Alone").size.width, dp(550 - 16), 2);
}

TEST_F(InfoDialogTest, SplitsLinesAndIndentsThoseWithATab) {
    // The final newline still starts a third, empty line.
    const InfoItems items = InfoDialog::getLines("one\n\ttwo\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "one");
    EXPECT_EQ(items[1].indent, "two");
    EXPECT_EQ(items[2].text, "");
}

TEST_F(InfoDialogTest, AButtonBelowTheFoldIsPressedOnlyOnceScrolledTo) {
    InfoItems items(8, {.text = "Line"});
    items.push_back({.linkText = "Done"});
    InfoDialog* dialog = open(items);

    tap(Point(winSize().width / 2, dp(90)));
    EXPECT_FALSE(dialog->isClosing());
    // Dragging upwards brings the lower items into view.
    swipe(winSize().center(), winSize().center() + dpPoint(0, 200));
    settle();
    tap("Done");
    EXPECT_TRUE(dialog->isClosing());
}

}
