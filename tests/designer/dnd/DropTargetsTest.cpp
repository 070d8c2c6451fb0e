/*
 * Drags blocks onto the trash and the help avatar and checks what becomes of them: deleted,
 * undefined after a question, explained or returned. The fixture registers both targets and a fake
 * palette with the drag layer ahead of the canvas, and listens to the trash itself. RecordingHost
 * tells two outcomes apart, as deleting a canvas block makes an undo step, while undefining a name
 * marks the project as changed. Several tests also compare the canvas with the actor's scripts,
 * since the two have to stay in step.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragObject.h"
#include "designer/dnd/HelpDropTarget.h"
#include "designer/dnd/TrashListener.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabel.h"
#include "engine/core/FileUtils.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "tests/designer/support/CanvasFixture.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {
namespace {

using engine::Point;

// Takes the real host's place during a test. It counts calls instead of acting on them, and names
// the sprite being edited.
class RecordingHost : public EditorHost {
public:
    void setDirty() override { ++dirty; }
    void saveUndo() override { ++undos; }
    runtime::Sprite* getEditingSprite() override { return actor; }
    runtime::Sprite* actor = nullptr;
    int dirty = 0, undos = 0;
};

/// Hands out a fresh variable reporter, as the palette does, and discards what comes back.
class FakePalette : public Draggable {
public:
    explicit FakePalette(engine::Rect bounds) : m_bounds(bounds) {}
    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int, int) override { return true; }
    DragObject* getDragObject(int x, int y) override {
        const engine::Ref<runtime::Block> block = runtime::Block::create("valueVar");
        block->setName("score");
        auto* view = RenderLabel::create(block);
        view->render();
        view->setPosition({x - 10, y + 10});
        return DragObject::create(view, DragObjectType::Block, this, true);
    }
    void dragOver(DragObject*, int, int) override {}
    // Takes no drops, so a payload let go over the palette's strip is left to the other views.
    bool canDrop(DragObject*, int, int) override { return false; }
    bool drop(DragObject*, int, int) override { return false; }
    void dragCanceled(DragObject* drag, bool animated) override {
        ++canceled;
        drag->discard(animated);
    }
    bool viewVisible() override { return true; }
    engine::Rect getBounds() override { return m_bounds; }
    void dragReset() override {}
    bool onTouchBegan(const engine::Touch&) override { return false; }
    void onTouchMoved(const engine::Touch&) override {}
    void onTouchEnded(const engine::Touch&) override {}
    void onTouchCancelled(const engine::Touch*) override {}
    int canceled = 0;

private:
    engine::Rect m_bounds;
};

// Acts as the trash's listener, so the names it reports as undefined end up in lists that the
// tests read.
class DropTargetsTest : public test::CanvasFixture, public TrashListener {
protected:
    DropTargetsTest() {
        host.actor = hero;
        // The host is global. The earlier one is kept so that the destructor can put it back
        // before this fixture's own host is destroyed.
        m_pPreviousHost = &EditorHost::current();
        EditorHost::install(&host);
        help = show(HelpDropTarget::create(), {winSize().width - 200, 100});
        trash = show(DeleteDropTarget::create());
        trash->setContentSize(winSize());
        // As wide as the palette's strip, 600, so a drop meant for the trash is over both views.
        trash->setDeleteSize({600, winSize().height - 150});
        trash->setDeletePosition({300, -(winSize().height - 150)});
        trash->setListener(this);
        // The layer asks views in the order of registration, so the canvas is taken out and added
        // again as the last. Otherwise it would be asked before the views that lie over it.
        layer->removeDraggable(canvas);
        layer->addDraggable(help);
        layer->addDraggable(trash);
        layer->addDraggable(&palette);
        layer->addDraggable(canvas);
        data::Prefs::prefs()->setValue(HelpDropTarget::kSeenHelpKey, "");
    }
    ~DropTargetsTest() override {
        // The layer was given the address of palette, which is a member and dies before the base
        // fixture does, so it has to be taken out here.
        layer->removeDraggable(help);
        layer->removeDraggable(trash);
        layer->removeDraggable(&palette);
        EditorHost::install(m_pPreviousHost);
    }

    // Tells the trash where a variable reporter came from: one from the palette has its variable
    // undefined, one from the canvas is just a block to delete.
    bool isPalette(const Draggable* view) override { return view == &palette; }
    void variableUndefined(const std::string& name) override { undefinedVariables.push_back(name); }
    void functionUndefined(const std::string& name) override { undefinedFunctions.push_back(name); }

    appui::InfoDialog* question() const { return trash->getQuestion(); }
    /// Somewhere over the trash panel, which lies over the palette's strip.
    static Point overTrash() { return {250, 700}; }

    RecordingHost host;
    EditorHost* m_pPreviousHost = nullptr;
    HelpDropTarget* help = nullptr;
    DeleteDropTarget* trash = nullptr;
    FakePalette palette{{{0, 0}, {600, 1536}}};
    std::vector<std::string> undefinedVariables, undefinedFunctions;
};

TEST_F(DropTargetsTest, TheTrashShowsDuringADragAndDeletesACanvasBlockWithAnUndoStep) {
    showProgram("start; motionMove 10; motionTurnCW 15");
    const Point from = grip(viewOf("blockMotionTurnCW"));
    press(from);
    // The press has to be held past the layer's delay before a move carries the block along.
    frames(10);
    moveTo(from + Point{30, -30});
    ASSERT_NE(layer->getDragObject(), nullptr);
    EXPECT_TRUE(trash->isPanelShown()) << "any block drag slides it in";
    moveTo(overTrash());
    frames(2);
    shot("over");
    release();
    seconds(1);
    EXPECT_FALSE(trash->isPanelShown());
    EXPECT_THAT(actorScripts(), testing::ElementsAre("registerFlagTrigger blockMotionMove"));
    expectCanvasMatchesActor();
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(question(), nullptr) << "a block is deleted without asking";
}

TEST_F(DropTargetsTest, ADefinitionAsksFirstAndNoFliesItBack) {
    showProgram("def:twice %x\nreturn (* %x 2)\nstart; motionMove 1");
    const std::vector<std::string> before = actorScripts();
    RenderBlock* definition = viewOf("registerFunction");
    ASSERT_NE(definition, nullptr);
    drag(grip(definition), overTrash());
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(trash->getPendingName(), "twice");
    question()->cancel();
    seconds(2);
    // The refused definition comes back at the end of the list, so the comparison ignores the
    // order.
    EXPECT_THAT(actorScripts(), testing::UnorderedElementsAreArray(before)) << "back, as the newest script";
    expectCanvasMatchesActor();
    EXPECT_TRUE(undefinedFunctions.empty());

    drag(grip(viewOf("registerFunction")), overTrash());
    ASSERT_NE(question(), nullptr);
    question()->accept();
    seconds(2);
    EXPECT_EQ(undefinedFunctions, std::vector<std::string>{"twice"});
    EXPECT_THAT(actorScripts(), testing::ElementsAre("registerFlagTrigger blockMotionMove"));
    expectCanvasMatchesActor();
    // Loads the actor's scripts onto the canvas again, which would bring the definition back if it
    // had gone from the view alone.
    canvas->editSprite(hero);
    EXPECT_THAT(actorScripts(), testing::ElementsAre("registerFlagTrigger blockMotionMove")) << "gone for good";
    EXPECT_GE(host.dirty, 1) << "undefining marks the project changed";
}

TEST_F(DropTargetsTest, AVariableFromThePaletteIsUndefinedOnTheActorOnly) {
    // The same name on the actor and on the background, with the values 1 and 2, shows which of
    // the two gets undefined.
    declare("score", runtime::BlockValue(1), hero);
    declare("score", runtime::BlockValue(2), background());
    // Starts in the palette's strip and ends at (250, 600), still inside it. The trash gets the
    // drop because it is asked before the palette.
    drag(Point{100, 900}, overTrash() + Point{0, -100});
    ASSERT_NE(question(), nullptr);
    question()->accept();
    seconds(2);
    EXPECT_FALSE(hero->getVariables().contains("score"));
    EXPECT_TRUE(background()->getVariables().contains("score"));
    EXPECT_EQ(undefinedVariables, std::vector<std::string>{"score"});
    EXPECT_EQ(host.undos, 0);
    EXPECT_GE(host.dirty, 1) << "undefining marks the project changed";
}

TEST_F(DropTargetsTest, AVariableReporterFromTheCanvasIsOnlyDeletedAsABlock) {
    declare("score", runtime::BlockValue(1), hero);
    showProgram("start; motionMove $score");
    drag(grip(viewOf("valueVar")), overTrash());
    seconds(1);
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(hero->getVariables().contains("score"));
    // Unlike undefining a palette variable, this removal makes one undo step and leaves the
    // variable declared.
    EXPECT_EQ(host.undos, 1);
    expectCanvasMatchesActor();
}

TEST_F(DropTargetsTest, ABlockDroppedOnTheAvatarShowsItsHelpAndGoesBack) {
    // The first entry has no parameters and no sample code and the second has both, to compare how
    // many help items each gives.
    folder().write("blocks.json", R"([
        {"func": "blockMotionTurnCW", "blockname": "Turn", "answer": "Turns the actor."},
        {"func": "blockMotionMove", "blockname": "Move", "answer": "Moves.", "parameters": ["How far"],
         "code": ["{\"func\": \"blockMotionMove\", \"values\": [], \"containers\": []}"]}
    ])");
    auto* files = engine::FileUtils::sharedInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // First in the list, so this blocks.json is found before the shipped one.
    paths.insert(paths.begin(), folder().path() + "/");
    files->setSearchPaths(paths);

    VexlorI18N::setLanguage("en");
    EXPECT_EQ(HelpDropTarget::helpItems("blockMotionTurnCW").size(), 4u) << "title, block, heading, text";
    // The parameter and the sample code bring four items more than the 4 of the plain entry.
    EXPECT_EQ(HelpDropTarget::helpItems("blockMotionMove").size(), 8u);
    // This block has no entry in the file, yet it still gets two items, the first with a title.
    const appui::InfoItems none = HelpDropTarget::helpItems("blockLooksShow");
    ASSERT_EQ(none.size(), 2u);
    EXPECT_TRUE(none[0].title.has_value());

    showProgram("start; motionMove 10; motionTurnCW 15");
    const std::vector<std::string> before = actorScripts();
    const Point from = grip(viewOf("blockMotionTurnCW"));
    press(from);
    frames(10);
    moveTo(from + Point{20, -20});
    EXPECT_TRUE(help->isOpen());
    EXPECT_TRUE(help->isBubbleShown());
    moveTo(Point{winSize().width - 300, 900});
    release();
    // Three frames are too few for an animated return, so the block has to be back in its old
    // place by now.
    frames(3);
    EXPECT_EQ(actorScripts(), before) << "at once, not after a flight";
    expectCanvasMatchesActor();
    EXPECT_FALSE(help->isOpen());
    seconds(1);
    EXPECT_TRUE(shows("Turns the actor."));
    EXPECT_EQ(data::Prefs::prefs()->getValue(HelpDropTarget::kSeenHelpKey), "true");
    shot("help");

    // Drops the folder that was put in front above, so later tests find the shipped help again.
    files->setSearchPaths(std::vector<std::string>(paths.begin() + 1, paths.end()));
}

TEST_F(DropTargetsTest, TheAvatarTakesNothingOnTheLeftOrBelowItsBase) {
    showProgram("start; motionMove 10; motionTurnCW 15");
    DragObject* probe = nullptr;
    {
        const engine::Ref<runtime::Block> block = runtime::Block::create("blockMotionMove");
        auto* view = RenderBlock::create(block);
        view->render();
        // Has no source view and goes on no layer, because the test asks the target directly
        // instead of playing a gesture.
        probe = DragObject::create(view, DragObjectType::Block, nullptr, true);
    }
    // No parent node keeps the payload alive, so this Ref does until the test ends.
    const engine::Ref<DragObject> keep = probe;
    const int right = static_cast<int>(winSize().width) - 10;
    EXPECT_TRUE(help->canDrop(probe, right, 500));
    EXPECT_FALSE(help->canDrop(probe, 100, 500));
    // The fixture put the avatar at y = 100, so 50 lies below its base and 500 above it.
    EXPECT_FALSE(help->canDrop(probe, right, 50)) << "below the avatar's base";
    help->setPopupBubble(false);
    help->dragOver(probe, right, 500);
    EXPECT_FALSE(help->isBubbleShown());
}

}
}

namespace editor {
namespace {

// Writes no help file of its own, so the items come from the shipped one.
TEST_F(DropTargetsTest, TheShippedHelpExplainsABlockWithAScriptToTry) {
    VexlorI18N::setLanguage("en");
    const appui::InfoItems items = HelpDropTarget::helpItems("blockControlRepeat");
    ASSERT_GE(items.size(), 7u);
    EXPECT_EQ(items[0].title, "Repeat");
    ASSERT_NE(items.back().code, nullptr) << "ends with the sample script";
    // The sample is a script with more in it than the block shown alone, which is item 1, right
    // after the title.
    EXPECT_GT(items.back().code->getContentSize().height, items[1].code->getContentSize().height);
    auto* dialog = show(appui::InfoDialog::create({.scrollbar = true}));
    dialog->show(items, true);
    seconds(1);
    shot("repeat");
    // Moves the content up by 1000, to bring the sample script at its end into view.
    swipe(engine::Point{winSize().width / 2, 300}, engine::Point{winSize().width / 2, 1300});
    seconds(1);
    shot("sample");
}

}
}
