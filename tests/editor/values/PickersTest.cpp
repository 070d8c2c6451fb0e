/*
 * Exercises the choosers that write an angle, a colour or an asset key into a block's socket.
 * Tests tap a socket, or create a picker for it, wait for the opening movement, act on the dialog
 * and then compare the stored text and the undo count. Ways of leaving that choose nothing must
 * keep the stored value and add no undo step. The asset tables and the picture names built from
 * their keys are checked without any dialog, and a second fixture repeats the layout-dependent
 * parts on a phone.
 */
#include "editor/values/numbers/AngleChooser.h"
#include "editor/values/pickers/AssetLists.h"
#include "editor/values/pickers/AssetPicker.h"
#include "editor/values/pickers/ColorPicker.h"
#include "engine/ui/ColorWheel.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::AngleChooser;
using editor::AssetPicker;
using editor::ColorPicker;
using editor::RenderBlock;

namespace test {

namespace {

class PickersTest : public ValueEditorTest {
protected:
    AngleChooser* chooser() const { return openDialog<AngleChooser>(); }
    // This and dialCentre() dereference the open chooser, so they may only be called while
    // chooser() is not null.
    Point handleAt() const { return chooser()->getHandle()->getWorldBoundingBox().center(); }
    Point dialCentre() const { return chooser()->getDial()->getWorldBoundingBox().center(); }
};

TEST_F(PickersTest, ADirectionOpensWithTheHandleOnItsSide) {
    struct Case {
        std::string_view value;
        std::string_view shown;
        // Unit vector from the dial's centre to where the handle belongs: 0 degrees points along
        // +y and 90 along +x.
        Point side;
    };
    RenderBlock* point = showScript("motionPointDirection 90");
    // 270 is shown folded to -90, while -270 keeps its text although its handle sits where 90
    // does, because -270 + 360 = 90. A word such as "north" counts as 0.
    for (const Case& each : {Case{"90", "90", {1, 0}}, Case{"0", "0", {0, 1}}, Case{"270", "-90", {-1, 0}},
                             Case{"-270", "-270", {1, 0}}, Case{"north", "0", {0, 1}}}) {
        socketOf(point, 0)->setValue(runtime::BlockValue(each.value));
        tapSocket(point, 0);
        ASSERT_NE(chooser(), nullptr);
        seconds(0.4);
        EXPECT_EQ(chooser()->getNumberField()->getText(), each.shown) << each.value;
        const Point toward = handleAt() - dialCentre();
        // The dot product is the handle's distance from the centre along the expected side. It is
        // negative on the opposite side and near zero at a right angle, so one limit checks both
        // direction and reach.
        EXPECT_GT(toward.x * each.side.x + toward.y * each.side.y, dp(100)) << each.value;
        chooser()->dismiss();
        settle();
    }
}

TEST_F(PickersTest, DraggingTheHandleStoresWholeDegreesAndTheFaceClosesUnchanged) {
    RenderBlock* point = showScript("motionPointDirection 90");
    tapSocket(point, 0);
    seconds(0.4);
    // The drop point lies straight left of the centre, which is -90. Letting go stores the angle,
    // closes the chooser and makes one undo step.
    drag(handleAt(), dialCentre() - Point(dp(150), 0));
    settle();
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(stored(point, 0), "-90");
    EXPECT_EQ(host.undos, 1);

    tapSocket(point, 0);
    seconds(0.4);
    // This point is on the face, away from the handle at the left. The tap closes the chooser
    // without taking the angle under the finger.
    tap(dialCentre() + Point(dp(60), dp(60)));
    settle();
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(stored(point, 0), "-90");
    EXPECT_EQ(host.undos, 1);
}

TEST_F(PickersTest, ATypedAngleIsStoredToHundredthsAndAMathsAngleIsNotFolded) {
    RenderBlock* point = showScript("motionPointDirection 90");
    // At two decimals 12.504 becomes 12.50 and 12.004 becomes 12.00; trailing zeros are then
    // dropped, which gives "12.5" and "12".
    for (const auto& [typed, kept] : {std::pair{"12.504", "12.5"}, std::pair{"12.004", "12"}}) {
        tapSocket(point, 0);
        seconds(0.4);
        tap(chooser()->getNumberField()->getWorldBoundingBox().center());
        // A tap on the number must start editing rather than close the chooser as a tap on the
        // face does.
        ASSERT_NE(chooser(), nullptr);
        perform(EditCommand::SelectAll);
        type(typed);
        pressReturn();
        settle();
        EXPECT_EQ(stored(point, 0), kept);
    }

    // The second argument turns folding off: 400 stays 400, where a folded direction would come
    // out as 40. No socket is needed to set and read an angle.
    auto* maths = AngleChooser::create(nullptr, false);
    maths->setAngle(400);
    EXPECT_EQ(maths->getAngle(), 400);
    EXPECT_EQ(maths->getNumberField()->getText(), "400");
}

TEST_F(PickersTest, AnAngleThatIsNoNumberOpensAtNoughtAndIsStoredSo) {
    RenderBlock* point = showScript("motionPointDirection 90");
    // Usual number parsing accepts "nan" and "inf", so these need a check of their own besides the
    // one for text that fails to parse, like "banana".
    for (const char* unreadable : {"nan", "inf", "-inf", "banana"}) {
        socketOf(point, 0)->setValue(runtime::BlockValue(unreadable));
        tapSocket(point, 0);
        seconds(0.4);
        ASSERT_NE(chooser(), nullptr) << unreadable;
        EXPECT_EQ(chooser()->getNumberField()->getText(), "0") << unreadable;
        tap(chooser()->getNumberField()->getWorldBoundingBox().center());
        // Return is pressed without typing anything, so the "0" that was shown replaces the
        // unreadable text in the socket and on the block.
        pressReturn();
        settle();
        EXPECT_EQ(stored(point, 0), "0") << unreadable;
        EXPECT_EQ(socketOf(point, 0)->getDisplayText(), "0") << unreadable;
    }
}

TEST_F(PickersTest, ASwatchWritesItsColourAndTheWheelWaitsForThePreview) {
    RenderBlock* stage = showScript("looksBackgroundColor");
    socketOf(stage, 0)->setValue(runtime::BlockValue::emptyText());
    tapSocket(stage, 0);
    auto* picker = openDialog<ColorPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getHexField()->getText(), "#FF9999");
    EXPECT_EQ(ColorPicker::colorText(picker->getWheel()->getColor()), "#FF9999");

    picker->getWheel()->setColor(Color::rgb(0x123456));
    // The handler is called by hand, in place of a finger on the wheel. It updates the hex field
    // but leaves the socket alone.
    picker->colorValueChanged(picker->getWheel());
    EXPECT_EQ(picker->getHexField()->getText(), "#123456");
    EXPECT_EQ(stored(stage, 0), "");
    picker->editBoxReturn(picker->getHexField());

    auto* swatches = picker->getChildByTag(ColorPicker::kSwatchesTag);
    seconds(0.4);
    // Each swatch looked up here is found by its colour as the tag: 0x0096FF is the one that
    // stores "#0096FF". The undo count of 1 afterwards shows that the wheel and Return recorded
    // nothing.
    Node* blue = swatches->getChildByTag(0x0096FF);
    tap(blue->getWorldBoundingBox().center());
    settle();
    EXPECT_EQ(stored(stage, 0), "#0096FF");
    EXPECT_EQ(host.undos, 1);

    tapSocket(stage, 0);
    picker = openDialog<ColorPicker>();
    seconds(0.4);
    tap(picker->getHexField()->getWorldBoundingBox().center());
    perform(EditCommand::SelectAll);
    type("#00ff00");
    pressReturn();
    // Return has only taken over the typed colour; tapping the preview is what stores it, with the
    // letters in upper case.
    tap(picker->getChildByTag(ColorPicker::kPreviewTag)->getChildren().front()->getWorldBoundingBox().center());
    settle();
    EXPECT_EQ(stored(stage, 0), "#00FF00");

    tapSocket(stage, 0);
    seconds(0.4);
    tap("dialog-close.png");
    settle();
    EXPECT_EQ(stored(stage, 0), "#00FF00");
    // One step for the swatch and one for the preview; the close button adds none.
    EXPECT_EQ(host.undos, 2);
}

TEST_F(PickersTest, AnAssetCellWritesItsNameAndAMissingPictureStillSelects) {
    RenderBlock* say = showScript("looksSay Hello");
    // Each entry is a key followed by a title. The cell is found by its title, "red wool", but the
    // key "wool:14" is what gets stored.
    const std::array<editor::AssetInfo, 7> table = {
        {{"wool:14", "red wool"}, {"stone", "stone"}, {"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"e", "e"}}};
    auto* picker = AssetPicker::create(socketOf(say, 0), table, "mc/blocks/");
    hubNode->addChild(picker, 200);
    seconds(0.4);
    tap("red wool");
    settle();
    EXPECT_EQ(stored(say, 0), "wool:14");
    EXPECT_EQ(host.undos, 1);

    // There is no picture of "c".
    hubNode->addChild(AssetPicker::create(socketOf(say, 0), table, "mc/blocks/"), 200);
    seconds(0.4);
    tap("c");
    settle();
    EXPECT_EQ(stored(say, 0), "c");
}

TEST(AssetListsTest, HoldTheFourTablesAndPicturesAreNamedAfterTheKeys) {
    EXPECT_EQ(editor::getAssets(0).size(), 235u);
    EXPECT_EQ(editor::getAssets(1).size(), 368u);
    EXPECT_EQ(editor::getAssets(2).size(), 58u);
    EXPECT_EQ(editor::getAssets(3).size(), 66u);
    // Indices outside 0 to 3, negative ones included, give an empty list instead of reading past
    // the tables.
    EXPECT_TRUE(editor::getAssets(4).empty());
    EXPECT_TRUE(editor::getAssets(-1).empty());

    const auto entities = editor::getAssets(2);
    const auto zombie = std::ranges::find(entities, "zombie_villager", &editor::AssetInfo::key);
    ASSERT_NE(zombie, entities.end());
    EXPECT_EQ(zombie->title, "zombie_villager");
    const auto leds = editor::getAssets(3);
    EXPECT_EQ(leds.front().key, "4674692");
    EXPECT_NE(std::ranges::find(leds, "Eigth Note", &editor::AssetInfo::title), leds.end());

    EXPECT_EQ(AssetPicker::pictureFile("mc/blocks/", "wool:1"), "mc/blocks/wool-d1.png");
    EXPECT_EQ(AssetPicker::pictureFile("mc/items/", "apple"), "mc/items/apple.png");
    // Only the first colon becomes "-d"; a later one stays in the file name. An empty folder adds
    // no prefix.
    EXPECT_EQ(AssetPicker::pictureFile("", "a:1:2"), "a-d1:2.png");
}

}

}

namespace test {

namespace {

class PhonePickersTest : public ValueEditorTest {
protected:
    PhonePickersTest() : ValueEditorTest(Device::Phone) {}
};

TEST_F(PhonePickersTest, TheColourPickerOpensOnTheWheelAndShowsTheSwatchesUnderTheirTab) {
    RenderBlock* stage = showScript("looksBackgroundColor");
    tapSocket(stage, 0);
    auto* picker = openDialog<ColorPicker>();
    ASSERT_NE(picker, nullptr);
    seconds(0.4);
    EXPECT_TRUE(picker->getWheel()->isVisible());
    // The phone shows one half at a time, so wheel and swatches must swap visibility when the tab
    // is tapped.
    EXPECT_FALSE(picker->getChildByTag(ColorPicker::kSwatchesTag)->isVisible());
    tap("Swatches");
    EXPECT_FALSE(picker->getWheel()->isVisible());
    EXPECT_TRUE(picker->getChildByTag(ColorPicker::kSwatchesTag)->isVisible());
    EXPECT_LE(picker->getFrame()->getWorldBoundingBox().maxY(), winSize().height + 1);
}

TEST_F(PhonePickersTest, AFingerThatStraysScrollsTheGridAndATapBesideItCloses) {
    RenderBlock* say = showScript("looksSay Hello");
    auto* picker = AssetPicker::create(socketOf(say, 0), editor::getAssets(3), "vexlorvm/imgs/");
    hubNode->addChild(picker, 200);
    seconds(0.4);
    const Point start = wait("Paper").box.center();
    // The finger goes down and comes up near the same cell, but 25 dp of travel makes it a scroll,
    // so nothing is chosen and the picker stays open.
    drag(start, start + Point(0, dp(25)));
    settle();
    EXPECT_EQ(stored(say, 0), "Hello");
    EXPECT_NE(openDialog<AssetPicker>(), nullptr);
    // A point by the corner of the screen lies outside the dialog; tapping there closes it and
    // leaves "Hello" in the socket.
    tap(Point(dp(5), dp(5)));
    settle();
    EXPECT_EQ(openDialog<AssetPicker>(), nullptr);
    EXPECT_EQ(stored(say, 0), "Hello");
}

}

}
