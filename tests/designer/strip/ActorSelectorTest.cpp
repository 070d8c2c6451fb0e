/*
 * Drives the strip of actor tiles with a recording designer in place of the real editor. The
 * fixture registers that designer with the shared Studio, and makeStrip() builds a strip over the
 * actors a test has added. Taps, menu operations and drops then go in at the strip, and the
 * results are read from the tiles, from the designer's edited actor and list of calls, or from a
 * listener that collects dropped scripts. Actors and the edited actor have to be set before
 * makeStrip(), which reads them once. A last test takes pictures of the strip on both devices.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/Studio.h"
#include "designer/dnd/DragObject.h"
#include "designer/strip/ActorSelector.h"
#include "designer/strip/ActorSelectorItem.h"
#include "editor/blocks/RenderBlock.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "tests/designer/support/RecordingDesigner.h"
#include "tests/runtime/support/StageTest.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenu.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

using namespace engine;
using editor::ActorSelector;
using editor::ActorSelectorItem;
using testing::ElementsAre;

namespace {

/// Records what the strip hands on.
class Listener : public editor::ActorSelectorListener {
public:
    // The copy goes into a Ref, so a test can still look at it after drop() has returned.
    void onActorSelectorCodeDropped(runtime::Block* copy, editor::DragObject*, int index) override {
        drops.emplace_back(copy, index);
    }
    std::vector<std::pair<Ref<runtime::Block>, int>> drops;
};

/// A view that gave a payload, and hears whether it is to take it back.
class Source : public editor::Draggable {
public:
    Node* getEditNode(int, int) override { return nullptr; }
    void edit(Node*, int, int) override {}
    bool canDrag(int, int) override { return false; }
    editor::DragObject* getDragObject(int, int) override { return nullptr; }
    void dragOver(editor::DragObject*, int, int) override {}
    bool canDrop(editor::DragObject*, int, int) override { return false; }
    bool drop(editor::DragObject*, int, int) override { return false; }
    // Keeps the flag of each call in order, so a test sees both how often the payload came back
    // and whether it was animated. The other overrides are inert: this source starts no drag of
    // its own.
    void dragCanceled(editor::DragObject*, bool animated) override { cancels.push_back(animated); }
    bool viewVisible() override { return true; }
    Rect getBounds() override { return {}; }
    void dragReset() override {}
    bool onTouchBegan(const Touch&) override { return false; }
    void onTouchMoved(const Touch&) override {}
    void onTouchEnded(const Touch&) override {}
    void onTouchCancelled(const Touch*) override {}
    std::vector<bool> cancels;
};

class ActorSelectorTest : public test::StageTest {
protected:
    // The language is fixed because a test compares a tile's label with the English word "Stage".
    explicit ActorSelectorTest(test::Device device = test::Device::Tablet) : StageTest(device) {
        VexlorI18N::setLanguage("en");
        m_pDesigner = test::RecordingDesigner::create();
        editor::Studio::sharedInstance()->setProjectEditor(m_pDesigner);
    }
    // Studio is a shared instance that outlives the test, so it has to let go of the designer
    // before the member Ref below is destroyed.
    ~ActorSelectorTest() override { editor::Studio::sharedInstance()->setProjectEditor(nullptr); }

    // A width of 0 stands for the window's full width. With no edited actor, selectSprite() gets
    // null and the stage's tile becomes the selected one. The strip sits at the top edge of the
    // window, so its own bottom is y 0 in the coordinates that drops use.
    ActorSelector* makeStrip(float width = 0) {
        ActorSelector* strip = ActorSelector::create();
        strip->setContentSize({width > 0 ? width : winSize().width, dp(100) + dp(16)});
        show(strip, {0, winSize().height - strip->getContentSize().height});
        strip->refresh();
        strip->selectSprite(m_pDesigner->edited);
        return strip;
    }

    // Gives the tags in the order of the strip. The stage has tag -1 and an actor has its index in
    // the project, so the tags have a gap where an actor got no tile: Cat, Ghost without a costume
    // and Dog give -1, 0, 2.
    static std::vector<int> tags(const ActorSelector& strip) {
        std::vector<int> tags;
        for (const auto& item : strip.getItems()) tags.push_back(item->getTag());
        return tags;
    }
    // Looks up by tag and not by position, since the stage's tile comes first and the two differ:
    // the actor with tag 0 is the second item.
    static SpriteButton* button(const ActorSelector& strip, int tag) {
        for (const auto& item : strip.getItems()) {
            if (item->getTag() == tag) return item;
        }
        return nullptr;
    }
    static ActorSelectorItem* tile(const ActorSelector& strip, int tag) {
        return ActorSelector::tileOf(button(strip, tag));
    }
    // A bounding box is given in the parent's space, so it is the parent that converts it to the
    // world point press() and moveTo() work with. The node must already have a parent.
    static Point centreOf(const Node* node) {
        return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
    }
    // Asks the menu for tags 0 to 7 in turn, so the result is ascending whatever the order of the
    // menu's rows. An operation with a tag above 7 would go unnoticed here, and a tile without a
    // more button gives an empty list.
    std::vector<int> menuTags(ActorSelectorItem* item) {
        std::vector<int> tags;
        for (int tag = 0; tag <= 7; ++tag) {
            if (item->getMoreButton() && item->getMoreButton()->hasItem(tag)) tags.push_back(tag);
        }
        return tags;
    }

    runtime::Sprite* addCat(std::string_view name, Point place = {200, 150}) {
        return addActor(name, {40, 40}, Color::rgb(0xFF8800), place);
    }

    // Holds the designer for the whole test, while Studio and the strip work with it.
    Ref<test::RecordingDesigner> m_pDesigner;
};

TEST_F(ActorSelectorTest, GivesTheStageAndEachActorWithACostumeATile) {
    runtime::Sprite* cat = addCat("Cat");
    addBareActor("Ghost");  // no costume: no tile
    runtime::Sprite* dog = addCat("Dog");
    m_pDesigner->edited = dog;
    ActorSelector* strip = makeStrip();

    // Ghost has index 1 in the project, and that number is missing: the tags are not renumbered to
    // close the gap.
    EXPECT_THAT(tags(*strip), ElementsAre(-1, 0, 2));
    EXPECT_EQ(tile(*strip, -1)->getLabel(), "Stage");
    EXPECT_EQ(tile(*strip, 0)->getLabel(), cat->getLabel());
    EXPECT_TRUE(tile(*strip, 2)->isSelected());
    EXPECT_FALSE(tile(*strip, 0)->isSelected());

    // Tiles are one box wide with 8 points between them, the first 8 points in, all at the strip's top.
    const Size box = strip->getBoxSize();
    const float top = strip->getContentSize().height;
    // Runs along with the expected left edge. The third tile, for example, must start two box
    // widths and three gaps of 8 points from the strip's left.
    float left = dp(8);
    for (const auto& item : strip->getItems()) {
        const Rect bounds = item->getBoundingBox();
        EXPECT_NEAR(bounds.minX(), left, 1);
        EXPECT_NEAR(bounds.maxY(), top, 1);
        EXPECT_NEAR(bounds.size.width, box.width, 1);
        left += box.width + dp(8);
    }
}

TEST_F(ActorSelectorTest, SelectsATappedTileButOnlyScrollsOnASwipe) {
    addCat("Cat");
    runtime::Sprite* dog = addCat("Dog");
    ActorSelector* strip = makeStrip();
    EXPECT_TRUE(tile(*strip, -1)->isSelected()) << "nothing edited: the stage";

    const Point dogCentre = centreOf(button(*strip, 1));
    press(dogCentre);
    // A finger that strays by 20 points each way still counts as a tap. The swipe further down
    // moves 60 points sideways.
    moveTo(dogCentre + Point(dp(20), dp(20)));
    release();
    frames(2);
    EXPECT_EQ(m_pDesigner->edited, dog);
    EXPECT_TRUE(tile(*strip, 1)->isSelected());
    EXPECT_FALSE(tile(*strip, -1)->isSelected());

    // Cat's tile is pressed while Dog is selected, so a swipe wrongly taken for a tap would show
    // as a changed edited actor.
    press(centreOf(button(*strip, 0)));
    moveTo(centreOf(button(*strip, 0)) + Point(dp(60), 0));
    release();
    frames(2);
    EXPECT_EQ(m_pDesigner->edited, dog);

    // An actor that is not in the project selects the stage.
    Ref<runtime::Sprite> stranger = engine::makeRef<runtime::Sprite>();
    strip->selectSprite(stranger);
    EXPECT_TRUE(tile(*strip, -1)->isSelected());
    EXPECT_FALSE(tile(*strip, 1)->isSelected());
}

TEST_F(ActorSelectorTest, ScrollsTheSelectedTileIntoView) {
    // Together with the stage this makes 13 tiles, and the strip is narrowed to 600 points, so the
    // last one starts outside the view.
    for (int i = 0; i < 12; ++i) addCat("Cat" + std::to_string(i));
    ActorSelector* strip = makeStrip(dp(600));
    strip->selectSprite(runtime().getSprite(11));
    const Rect shown = button(*strip, 11)->getBoundingBox();
    const float offset = strip->getScrollView()->getContentOffset().x;
    // The box is in the scrolled content's space; adding the content offset gives the place in the
    // view. A tile at 1400 under an offset of -900, for instance, shows at 500. Both edges must
    // lie within the view, give or take one unit.
    EXPECT_GE(shown.minX() + offset, -1);
    EXPECT_LE(shown.maxX() + offset, strip->getScrollView()->getViewSize().width + 1);
}

TEST_F(ActorSelectorTest, OffersWhatSuitsTheStageAndAnActor) {
    addCat("Cat");
    ActorSelector* strip = makeStrip();
    // The stage can be neither deleted nor duplicated, so its menu holds its properties alone.
    EXPECT_THAT(menuTags(tile(*strip, -1)), ElementsAre(ActorSelectorItem::kOpStageProperties));
    EXPECT_THAT(menuTags(tile(*strip, 0)), ElementsAre(ActorSelectorItem::kOpDelete, ActorSelectorItem::kOpDuplicate,
                                                       ActorSelectorItem::kOpProperties));
    // The selected tile alone shows its more button.
    EXPECT_TRUE(tile(*strip, -1)->getActionMenu()->isVisible());
    EXPECT_FALSE(tile(*strip, 0)->getActionMenu()->isVisible());

    // No device links on this platform: no badges.
    EXPECT_EQ(tile(*strip, 0)->getConnectionBadge(), nullptr);
    EXPECT_EQ(tile(*strip, 0)->getBatteryBadge(), nullptr);
}

TEST_F(ActorSelectorTest, RunsTheChosenOperationOnTheEditor) {
    addCat("Cat");
    m_pDesigner->edited = runtime().getSprite(0);
    ActorSelector* strip = makeStrip();
    // The handler picks the operation from the item's tag, so a bare item with a tag stands in for
    // a row of the menu.
    const auto choose = [&](int tag) {
        MenuItem* item = MenuItem::create();
        item->setTag(tag);
        strip->onActorOpInvoked(item);
    };
    choose(ActorSelectorItem::kOpDuplicate);
    choose(ActorSelectorItem::kOpDelete);
    choose(ActorSelectorItem::kOpProperties);
    // A tag that belongs to no operation must do nothing: the list below has no entry for it.
    choose(99);
    EXPECT_THAT(m_pDesigner->calls, ElementsAre("clone", "dirty", "delete", "properties"));
}

TEST_F(ActorSelectorTest, DevicesOpensThePairingGuideAtTheActorsDevice) {
    // Takes the place of the real navigation and notes the page asked for, so that no guide has to
    // be shown.
    struct Guides : editor::DesignerNavigation {
        void showPairingGuide(engine::Node* parent, int page) override { opened.emplace_back(parent, page); }
        std::vector<std::pair<engine::Node*, int>> opened;
    } guides;
    editor::DesignerNavigation::install(&guides);
    addCat("Sumo");
    // This variable is what ties the actor to a device. The handler must find it on the edited
    // actor and turn it into a page number, here 1.
    runtime().getSprite(0)->getVariables().set("hardware_jumping_sumo_id", "JS_1");
    m_pDesigner->edited = runtime().getSprite(0);
    ActorSelector* strip = makeStrip();
    MenuItem* item = MenuItem::create();
    item->setTag(ActorSelectorItem::kOpDevices);
    strip->onActorOpInvoked(item);
    // Guides is a local of this test, so it must be uninstalled before it goes out of scope. That
    // happens ahead of the ASSERT, because a failing ASSERT leaves the function at once.
    editor::DesignerNavigation::install(nullptr);
    ASSERT_EQ(guides.opened.size(), 1u);
    EXPECT_EQ(guides.opened[0].second, 1) << "the Jumping Sumo's own page";
}

TEST_F(ActorSelectorTest, BucketsTheBatteryLevel) {
    // A level is rounded up to the next multiple of 25, and the pairs sit on both sides of each
    // limit: 75 stays 75 while 76 becomes 100. Level 0 is the exception, as it shares the lowest
    // bucket, 25.
    const std::pair<int, int> cases[] = {{100, 100}, {76, 100}, {75, 75}, {51, 75},
                                         {50, 50},   {26, 50},  {25, 25}, {0, 25}};
    for (const auto& [level, bucket] : cases) EXPECT_EQ(ActorSelectorItem::batteryBucket(level), bucket) << level;

    runtime::Sprite* cat = addCat("Cat");
    // The tile is made by hand, outside a strip, so that its level and connection can be set
    // without a device.
    ActorSelectorItem* item =
        ActorSelectorItem::create(cat, "common/defaultbg.jpg", {dp(133), dp(100)}, nullptr, {}, {});
    // Without a connection badge the battery badge sits 8 points in from the left.
    item->setBatteryLevel(60);
    ASSERT_NE(item->getBatteryBadge(), nullptr);
    EXPECT_NEAR(item->getBatteryBadge()->getPositionX(), dp(8), 0.5);
    item->setConnected(ActorSelectorItem::kConnected);
    item->setBatteryLevel(60);
    // With a connection badge the battery badge moves right by that badge's width and another 8
    // points: 8 to the first badge and 8 between the two.
    EXPECT_NEAR(item->getBatteryBadge()->getPositionX(), dp(16) + item->getConnectionBadge()->getContentSize().width,
                0.5);
    // A negative level means that there is none to show and removes the badge, whereas 0 is a real
    // level with a bucket of its own.
    item->setBatteryLevel(-1);
    EXPECT_EQ(item->getBatteryBadge(), nullptr);
    item->setConnected(ActorSelectorItem::kNoLink);
    EXPECT_EQ(item->getConnectionBadge(), nullptr);
}

TEST_F(ActorSelectorTest, CopiesADroppedScriptToTheTilesActor) {
    addCat("Cat");
    addCat("Dog");
    ActorSelector* strip = makeStrip();
    Listener listener;
    strip->setListener(&listener);
    Source source;

    // Two blocks in a row, so that the test can tell a copy of the whole script from a copy of its
    // first block.
    Ref<runtime::Block> script(runtime::Block::create("blockMotionMove"));
    script->setNext(runtime::Block::create("blockControlWait"));
    auto* view = editor::RenderBlock::create(script);
    Ref<editor::DragObject> drag(editor::DragObject::create(view, editor::DragObjectType::Block, &source, true));

    // The middle of Dog's tile, whose index in the project is 1. The listener must get that same
    // index.
    const Rect dogBox = button(*strip, 1)->getBoundingBox();
    const int x = static_cast<int>(dogBox.midX());
    const int y = static_cast<int>(dogBox.midY());
    strip->dragOver(drag, x, y);
    EXPECT_TRUE(tile(*strip, 1)->isHilighted());
    EXPECT_FALSE(tile(*strip, 0)->isHilighted());
    EXPECT_TRUE(strip->canDrop(drag, x, y));
    // The strip's bottom is at y 0, so this point lies 50 points below it, under no tile.
    EXPECT_FALSE(strip->canDrop(drag, x, static_cast<int>(-dp(50))));

    // True tells the drag that the drop was taken. The strip hands the listener a copy and gives
    // the payload itself back to its source.
    EXPECT_TRUE(strip->drop(drag, x, y));
    ASSERT_EQ(listener.drops.size(), 1u);
    EXPECT_EQ(listener.drops[0].second, 1);
    EXPECT_NE(listener.drops[0].first.get(), script.get()) << "a copy";
    ASSERT_NE(listener.drops[0].first->getNext(), nullptr) << "with the blocks below it";
    EXPECT_EQ(listener.drops[0].first->getNext()->getStepName(), "blockControlWait");
    EXPECT_THAT(source.cancels, ElementsAre(false)) << "the payload goes back without animation";

    strip->dragReset();
    EXPECT_FALSE(tile(*strip, 1)->isHilighted());
    // A drop between tiles still counts as taken, and copies nothing.
    EXPECT_TRUE(strip->drop(drag, x, static_cast<int>(-dp(50))));
    // Still the one drop from before. The point is the one canDrop() refused above: drop() answers
    // true for it but does not reach the listener.
    EXPECT_EQ(listener.drops.size(), 1u);
}

class ActorSelectorLookTest : public testing::WithParamInterface<test::Device>, public ActorSelectorTest {
protected:
    // The parameter is set before the fixture is constructed, so it can be passed on to the base
    // constructor here.
    ActorSelectorLookTest() : ActorSelectorTest(GetParam()) {}
};

TEST_P(ActorSelectorLookTest, ShowsItsTiles) {
    addCat("Cat");
    addCat("A very long actor name indeed");
    addCat("Dog");
    m_pDesigner->edited = runtime().getSprite(1);
    ActorSelector* strip = makeStrip();
    frames(3);
    for (const auto& item : strip->getItems()) {
        ActorSelectorItem* tile = ActorSelector::tileOf(item);
        const Rect band = tile->getNameStrip()->getBoundingBox();
        // Holds for the long name too: the band must stay within its tile however long the label
        // is.
        EXPECT_LE(band.size.width, tile->getContentSize().width);
    }
    shot();
    tile(*strip, 1)->getMoreButton()->activate();
    // Gives the menu time to open before the second picture is taken.
    frames(20);
    shot("menu");
}

// The empty first argument leaves the names without a prefix; deviceName supplies the part that
// tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(, ActorSelectorLookTest, test::kBothDevices, test::deviceName);

}
