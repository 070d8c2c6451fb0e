/*
 * Checks the paint editor's strip of frames and its animation preview, first each alone and then
 * inside a whole editor. The strip fixture owns an image manager, shows a selector over it and
 * records the listener's calls as strings, which a test compares after driving the strip. Where a
 * test alters the manager behind a shown strip, it calls onDataChanged() before it reads the strip
 * again. The preview tests hand frame pointers to the dialog, let time pass and compare the
 * texture shown and the place of the frame's centre. The editor tests open a real editor, so that
 * the strip, the toggle and the preview are wired by the editor itself.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/ShownNodes.h"
#include "editor/paint/AnimationDialog.h"
#include "editor/paint/ImageSelectorFlyoutMenu.h"
#include "editor/paint/ImageSelectorToggle.h"
#include "editor/paint/PaintEditor.h"
#include "editor/paint/PaintEditorImageSelector.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/MenuItem.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Dp.h"

namespace editor {
namespace {

using testing::ElementsAre;

/// Notes what the strip asks for.
struct RecordingListener : PaintEditorImageSelectorListener {
    void onEditImage(int id) override { calls.push_back("edit " + std::to_string(id)); }
    void onImportImages(int id) override { calls.push_back("import " + std::to_string(id)); }
    void onAnimateImages() override { calls.push_back("animate"); }
    void onDeleteImage(int id) override { calls.push_back("delete " + std::to_string(id)); }
    void onRenameImage(int id) override { calls.push_back("rename " + std::to_string(id)); }
    void onDuplicateImage(int id, int position) override {
        calls.push_back("duplicate " + std::to_string(id) + " at " + std::to_string(position));
    }
    void onReorderImage(int id, int direction) override {
        calls.push_back("reorder " + std::to_string(id) + " by " + std::to_string(direction));
    }
    // Keeps the requests in order of arrival and is not cleared between steps, so an expectation
    // late in a test must list the earlier requests too.
    std::vector<std::string> calls;
};

engine::Sprite* boxSprite(int width, int height) {
    // The cast comes first so that the whole product is computed as size_t. A box of 40 by 30
    // takes 4800 bytes, all 255, which makes it opaque white.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    engine::Texture* texture = engine::Texture::createWithPixels({pixels.data(), pixels.size()}, width, height);
    return engine::Sprite::createWithTexture(texture);
}

class FrameSelectorTest : public test::EngineTest {
protected:
    FrameSelectorTest() { VexlorI18N::initAppLanguage(); }

    /// A strip over `count` frames, the first selected.
    PaintEditorImageSelector* strip(int count) {
        std::vector<std::unique_ptr<PaintEditorImage>> list;
        for (int i = 0; i < count; ++i) {
            // The centre (20, 15) is the middle of the 40 by 30 picture. The names run f0, f1 and
            // so on.
            list.push_back(
                std::make_unique<PaintEditorImage>(boxSprite(40, 30), "f" + std::to_string(i), 20, 15, -1, -1));
        }
        // The selector gets a raw pointer, so the fixture must keep the manager for as long as the
        // strip is in use. A test therefore calls strip() once.
        manager = std::make_unique<PaintEditorImageManager>(std::move(list));
        // A list given to the constructor is numbered from 0, so id 0 is the first frame and ids
        // equal positions in these tests. An empty list has nothing to select.
        if (count > 0) manager->setSelectedId(0);
        selector = show(PaintEditorImageSelector::create(manager.get(), static_cast<int>(dp(432)), 200));
        selector->setListener(&listener);
        frames(2);
        return selector;
    }
    /// The enabled state of the four items of the selected frame's menu.
    std::vector<bool> menuOf(int id) {
        // Opens the menu, copies the enabled flags and dismisses it, so that the next call starts
        // with no menu open. The flags stand for moving earlier, moving later, renaming and
        // deleting, in that order.
        selector->onCardContextMenuSelected(id);
        std::vector<bool> enabled;
        for (const auto& item : selector->getContextMenu()->getItems()) enabled.push_back(item->isEnabled());
        selector->_menuDismiss();
        return enabled;
    }

    std::unique_ptr<PaintEditorImageManager> manager;
    PaintEditorImageSelector* selector = nullptr;
    RecordingListener listener;
};

TEST_F(FrameSelectorTest, OneFrameCanBeNeitherPlayedNorMovedNorDeleted) {
    strip(1);
    EXPECT_FALSE(selector->getPlayButton()->isEnabled());
    // A single frame has no place to move to and may not be deleted, so renaming is the one choice
    // left.
    EXPECT_THAT(menuOf(0), ElementsAre(false, false, true, false));
}

TEST_F(FrameSelectorTest, TheMenuOffersOnlyTheMovesThatThePlaceAllows) {
    strip(3);
    EXPECT_TRUE(selector->getPlayButton()->isEnabled());
    // The first of three frames has nowhere earlier to go, so item 0 is off. The last one, asked
    // for below, has nowhere later to go, so item 1 is off instead.
    EXPECT_THAT(menuOf(0), ElementsAre(false, true, true, true));
    manager->setSelectedId(2);
    // The selection was changed in the manager directly, so the strip has to be told before its
    // menu is opened for frame 2.
    selector->onDataChanged(manager.get());
    EXPECT_THAT(menuOf(2), ElementsAre(true, false, true, true));

    // The menu is opened again before each choice, because a choice closes it and getContextMenu()
    // then returns null, leaving no items to pick from.
    selector->onCardContextMenuSelected(2);
    selector->_onMenuItemSelected(selector->getContextMenu()->getItems()[0].get());
    selector->onCardContextMenuSelected(2);
    selector->_onMenuItemSelected(selector->getContextMenu()->getItems()[2].get());
    selector->onCardContextMenuSelected(2);
    selector->_onMenuItemSelected(selector->getContextMenu()->getItems()[3].get());
    EXPECT_THAT(listener.calls, ElementsAre("reorder 2 by -1", "rename 2", "delete 2"));
    EXPECT_EQ(selector->getContextMenu(), nullptr) << "a choice closes the menu";
}

TEST_F(FrameSelectorTest, ACardTapEditsAnotherFrameAndMovesTheMarkButTheMarkedCardSendsNothing) {
    strip(3);
    selector->onCardTouched(0);
    EXPECT_THAT(listener.calls, testing::IsEmpty());
    selector->onCardTouched(1);
    EXPECT_THAT(listener.calls, ElementsAre("edit 1"));
    // The recording listener does nothing with the edit request, so the moved selection is the
    // work of the strip alone.
    EXPECT_TRUE(manager->findImage(1)->isSelected());
    EXPECT_FALSE(manager->findImage(0)->isSelected());
    EXPECT_EQ(selector->getSelectedId(), 1);
    auto* card = selector->_findCardByIndex(1);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->getMoreButton(), nullptr) << "only the marked card has a menu button";
    EXPECT_EQ(selector->_findCardByIndex(0)->getMoreButton(), nullptr);
}

TEST_F(FrameSelectorTest, DuplicatingCountsDeletedFramesAndTheFooterNamesTheLastFrameLeft) {
    strip(4);
    manager->findImage(0)->setMarkedForDelete(true);
    manager->setSelectedId(2);
    selector->onDataChanged(manager.get());
    // Frame 2 stands at position 2 with the deleted frame 0 counted, so its copy is asked for at 2
    // + 1 = 3. Skipping deleted frames would give 2.
    selector->getDuplicateButton()->activate();
    selector->onFooterSelected();
    manager->markAllForDeletion();
    selector->onDataChanged(manager.get());
    // With all frames marked for deletion there is no last frame to name, and the footer passes -1
    // in place of an id.
    selector->onFooterSelected();
    // Activating the disabled play button must send nothing: "animate" is absent from the calls
    // below.
    selector->getPlayButton()->activate();
    EXPECT_THAT(listener.calls, ElementsAre("duplicate 2 at 3", "import 3", "import -1"));
    EXPECT_FALSE(selector->getPlayButton()->isEnabled());
}

TEST_F(FrameSelectorTest, AFadeReachesEveryPartAndTheBackgroundKeepsItsShare) {
    strip(2);
    selector->setOpacity(0);
    EXPECT_EQ(selector->getOpacity(), 0);
    selector->setOpacity(255);
    EXPECT_EQ(selector->getOpacity(), 255);
    // The first child is the background. At full strip opacity it stands at 200, not 255, so a
    // fade to 0 and back has to scale its share again and not copy the strip's value.
    EXPECT_EQ(selector->getChildren().front()->getOpacity(), 200);
}

class AnimationDialogTest : public test::EngineTest {
protected:
    AnimationDialog* open(std::vector<PaintEditorImage*> frames, engine::Size size = {}) {
        // A width of 0 means that the caller gave no size, and the dialog then takes nine tenths
        // of the window each way.
        if (size.width == 0) size = {winSize().width * 0.9f, winSize().height * 0.9f};
        dialog = show(AnimationDialog::create(size, std::move(frames)));
        dialog->startAnimation();
        return dialog;
    }
    engine::Point shownCentre() const {
        // The top left corner of the picture shown, in the dialog's body.
        const engine::Sprite* display = dialog->getDisplaySprite();
        const engine::Size size = display->getTextureRect().size;
        // The sprite's position is its middle and y grows upwards, so the corner lies half the
        // width to the left and half the height up. For a picture of 40 by 30 at scale 1 that is
        // (-20, +15).
        return display->getPosition() + engine::Point{-size.width / 2, size.height / 2} * dialog->getCommonScale();
    }
    AnimationDialog* dialog = nullptr;
};

TEST_F(AnimationDialogTest, EachFrameKeepsItsCentreInTheMiddleForHalfASecond) {
    PaintEditorImage a(boxSprite(40, 30), "a", 10, 5, -1, -1);
    PaintEditorImage b(boxSprite(60, 20), "b", 50, 18, -1, -1);
    open({&a, &b});
    frames(1);
    EXPECT_FLOAT_EQ(dialog->getCommonScale(), dp(1)) << "small frames show at their own size";
    const engine::Point middle = dialog->getBodySize().center();
    // A frame's centre is measured from the picture's top left corner with y downwards, so cy is
    // negated here. For frame a, (10, 5) in 40 by 30, the sprite must stand 10 to the right of the
    // middle and 10 below it, times the scale.
    auto centreOf = [&](const PaintEditorImage& frame) {
        return shownCentre() + engine::Point{static_cast<float>(frame.getCx()), static_cast<float>(-frame.getCy())} *
                                   dialog->getCommonScale();
    };
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), a.getSprite()->getTexture());
    EXPECT_NEAR(centreOf(a).x, middle.x, 0.5);
    EXPECT_NEAR(centreOf(a).y, middle.y, 0.5);
    seconds(0.5);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), b.getSprite()->getTexture());
    EXPECT_NEAR(centreOf(b).x, middle.x, 0.5);
    EXPECT_NEAR(centreOf(b).y, middle.y, 0.5);
    seconds(0.5);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), a.getSprite()->getTexture()) << "round again";

    dialog->stopAnimation();
    seconds(0.5);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), a.getSprite()->getTexture()) << "stopped for good";
    // A start after a stop has no effect: 0.6 seconds would be enough to reach b, yet a is still
    // expected.
    dialog->startAnimation();
    seconds(0.6);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), a.getSprite()->getTexture());
}

TEST_F(AnimationDialogTest, StartingAgainRestartsTheOneLoop) {
    PaintEditorImage a(boxSprite(40, 30), "a", 10, 5, -1, -1);
    PaintEditorImage b(boxSprite(60, 20), "b", 50, 18, -1, -1);
    PaintEditorImage c(boxSprite(30, 30), "c", 15, 15, -1, -1);
    open({&a, &b, &c});
    frames(1);
    // The second start has to replace the running loop. With two loops alive the picture would
    // step twice in each half second and could pass b on the way to c.
    dialog->startAnimation();
    frames(1);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), a.getSprite()->getTexture()) << "from the first frame";
    seconds(0.5);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), b.getSprite()->getTexture()) << "one frame each half second";
    seconds(0.5);
    EXPECT_EQ(dialog->getDisplaySprite()->getTexture(), c.getSprite()->getTexture());
}

TEST_F(AnimationDialogTest, FramesWiderThanTheRoomShrinkTogether) {
    const float room = 400;
    // At dp(1) to a pixel this picture would be 800 wide, twice the 400 that the dialog leaves
    // after dp(20), and its centre is its middle. The common scale must therefore halve.
    PaintEditorImage wide(boxSprite(static_cast<int>(room / dp(1) * 2), 10), "w", room / dp(1), 5, -1, -1);
    open({&wide}, {room + dp(20), room + dp(20)});
    EXPECT_NEAR(dialog->getCommonScale(), dp(1) * 0.5f, 0.01);
}

TEST_F(AnimationDialogTest, ADrawingFarFromItsCanvasCentreShowsWhole) {
    // Drawn high on the canvas: the centre point lies well below the picture, and stays in the middle.
    const float room = 400;
    // At dp(1) to a pixel the picture is 200 high, and its centre lies 400 below its top. With
    // that centre in the middle, the picture would span 200 to 400 above it, where there is room
    // for 200. Half the scale brings this to 100 to 200.
    const int tall = static_cast<int>(room / dp(1) / 2);
    PaintEditorImage high(boxSprite(20, tall), "h", 10, tall * 2, -1, -1);
    open({&high}, {room + dp(20), room + dp(20)});
    frames(1);
    const engine::Rect shown = dialog->getDisplaySprite()->getBoundingBox();
    const engine::Size body = dialog->getBodySize();
    // The room is centred in the body, so the height beyond 400 splits equally above and below it.
    const float inset = (body.height - room) / 2;
    EXPECT_GE(shown.minY(), inset - 0.5f);
    EXPECT_LE(shown.maxY(), body.height - inset + 0.5f) << "the top of the drawing is not cut off";
    EXPECT_NEAR(shown.minY(), body.height / 2 + tall * dialog->getCommonScale(), 0.5)
        << "its centre stays in the middle";
}

class PaintSelectorInEditorTest : public test::EngineTest {
protected:
    // The device is a parameter so that the phone fixture and the suite for both devices can reuse
    // the same helpers.
    explicit PaintSelectorInEditorTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::initAppLanguage();
    }
    /// An editor on one new drawing.
    PaintEditor* openOnADrawing() {
        auto frames = std::make_unique<PaintEditorImageManager>();
        frames->addBlankPaintEditorImage();
        return show(PaintEditor::create(std::move(frames)));
    }
};

TEST_F(PaintSelectorInEditorTest, TheToggleHidesTheStripAndTheEditorRemembersIt) {
    // Set here so that the first editor opens with its strip shown, whatever the stored value was.
    data::Prefs::prefs()->setValue(PaintEditor::kSelectorShownKey, 1);
    engine::Ref<PaintEditor> paint = show(PaintEditor::create(std::make_unique<PaintEditorImageManager>()));
    frames(1);
    ASSERT_NE(paint->getImageSelector(), nullptr);
    EXPECT_EQ(paint->getImageSelector()->getOpacity(), 255);
    paint->getImageSelectorToggle()->activate();
    seconds(1);
    EXPECT_EQ(paint->getImageSelector()->getOpacity(), 0);
    EXPECT_GT(paint->getImageSelector()->getPositionX(), winSize().width);
    paint->removeFromParent();
    // The default of 1 makes a value that was never written fail, since only a stored 0 passes.
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(PaintEditor::kSelectorShownKey, 1), 0);

    engine::Ref<PaintEditor> again = show(PaintEditor::create(std::make_unique<PaintEditorImageManager>()));
    frames(1);
    EXPECT_EQ(again->getImageSelector()->getOpacity(), 0) << "opens hidden";
    again->getImageSelectorToggle()->activate();
    seconds(1);
    EXPECT_EQ(again->getImageSelector()->getOpacity(), 255);
}

TEST_F(PaintSelectorInEditorTest, FrameOperationsShowInTheStripAndPlayOpensThePreview) {
    engine::Ref<PaintEditor> paint = openOnADrawing();
    frames(1);
    PaintEditorImageSelector* strip = paint->getImageSelector();
    EXPECT_FALSE(strip->getPlayButton()->isEnabled());
    // Adds a second frame, which makes playing possible. The test does not notify the strip, so
    // the editor has to.
    paint->onMediaChooserPaintSelected();
    EXPECT_TRUE(strip->getPlayButton()->isEnabled());
    EXPECT_EQ(strip->getSelectedId(), paint->getImageBeingEdited()->getImageId());
    strip->getPlayButton()->activate();
    frames(1);
    auto* preview = dynamic_cast<AnimationDialog*>(scene()->getChildByTag(PaintEditor::kAnimationTag));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(paint->onAppEnterBackground(nullptr)) << "blank frames are not saved";
    // Going to the background must also stop the preview, leaving no action on its picture.
    EXPECT_TRUE(preview->getDisplaySprite()->numberOfRunningActions() == 0);

    engine::Ref<PaintEditor> other = openOnADrawing();
    other->onRenameImage(other->getImageBeingEdited()->getImageId());
    seconds(1);
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_PROJECTS_TILE_RENAME")));
    shot("rename");
}

class PhonePaintSelectorTest : public PaintSelectorInEditorTest {
protected:
    PhonePaintSelectorTest() : PaintSelectorInEditorTest(test::Device::Phone) {}
};

TEST_F(PhonePaintSelectorTest, AFrameAddedAtTheEndShowsWithTheAddButtonBelowIt) {
    // Converts both corners, and not just the origin, so that any scaling between the node and the
    // window shows in the box's size.
    const auto worldBox = [](const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point low = node->convertToWorldSpace({0, 0});
        const engine::Point high = node->convertToWorldSpace({size.width, size.height});
        return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    };
    engine::Ref<PaintEditor> paint = openOnADrawing();
    frames(1);
    PaintEditorImageSelector* strip = paint->getImageSelector();
    // Three additions take the list from one frame to four. After each, the table must have
    // scrolled so that the add button in its footer lies wholly in view.
    for (int added = 1; added <= 3; ++added) {
        paint->onMediaChooserPaintSelected();
        seconds(1);
        const engine::Rect view = worldBox(strip->getTable());
        const engine::Rect button = worldBox(strip->getFooter()->getAddButton());
        EXPECT_GE(button.minY(), view.minY()) << added;
        EXPECT_LE(button.maxY(), view.maxY()) << added;
    }
    shot("added");
}

class FrameListAtBothSizes : public test::OnBothDevices<PaintSelectorInEditorTest> {};

TEST_P(FrameListAtBothSizes, NoCardShowsUnderTheButtons) {
    auto list = std::make_unique<PaintEditorImageManager>();
    for (int i = 0; i < 4; ++i) list->addBlankPaintEditorImage();
    // The id is read from the list and not assumed, because ids need not equal positions for
    // frames added one by one.
    list->setSelectedId(list->getImages()[1]->getImageId());
    engine::Ref<PaintEditor> paint = show(PaintEditor::create(std::move(list)));
    seconds(1);
    PaintEditorImageSelector* strip = paint->getImageSelector();
    // World y grows upwards, so a card is clear of the buttons when its highest visible point is
    // under their lowest.
    const engine::Rect buttons = strip->getPlayButton()->getWorldBoundingBox();
    for (const desktop::ShownNode& shown : desktop::listShownNodes()) {
        if (shown.picture != "paint/image-card-bg-9-slice.png") continue;
        // A card scrolled up is cut where the list begins, below the buttons.
        EXPECT_LT(shown.visiblePart.maxY(), buttons.minY());
    }
    shot();
}

INSTANTIATE_TEST_SUITE_P(, FrameListAtBothSizes, test::kBothDevices, test::deviceName);

}
}
