/*
 * Writes small projects to disk, opens them in a real ProjectEditor and checks how a tutorial
 * steers it. project() writes an index.json whose notes are the tutorial's pages, page() marks a
 * page with the view and actor it wants, and open() starts the editor in the shared Studio and
 * lets a second pass. The tests then change the view or actor, or work the panel, and read the
 * current step, whether the editor is off track, and what is visible. Studio and
 * DesignerNavigation are shared, so the fixture withdraws its own objects from them at the end.
 */
#include <gmock/gmock.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>

#include "command/ProjectEditorCommandManager.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorActors.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/DragObject.h"
#include "designer/dnd/HelpDropTarget.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/ActorSelector.h"
#include "designer/tutorial/TutorialDropdown.h"
#include "designer/tutorial/TutorialToolWindow.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;

// Lets the editor ask to leave or to reopen a project without anything happening, as no router
// runs in these tests.
struct QuietNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<ProjectBackgroundForegroundState>) override {}
};

// The JSON is full of double quotes, so a page has to put it into an attribute with single quotes.
constexpr std::string_view kBlock = R"({"func":"blockMotionMove","values":[{"type":"number","value":10}]})";

/// A project with the actors Hero and Cat whose tutorial has these pages.
std::string project(std::string_view id, const std::vector<std::string>& pages) {
    // The folder is emptied first, so that nothing from an earlier run with the same id is read.
    // The path ends in a slash, and callers append file names to it directly.
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + std::string(id) + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string notes;
    for (const std::string& page : pages) {
        util::JsonDocument text;
        // A page is markup with quotes in it, which would break the JSON around it. Writing it as
        // a JSON string value escapes them; the buffer then holds the text with its enclosing
        // quotes, which is why none are added below.
        text.SetString(page.data(), static_cast<rapidjson::SizeType>(page.size()), text.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        text.Accept(writer);
        // The comma goes before every note but the first. With no pages at all the array stays
        // empty, and the project has no tutorial.
        notes += (notes.empty() ? "" : ",") + std::string(R"({"comment":)") + buffer.GetString() + R"(,"audio":""})";
    }
    const std::string actor = R"({"label":"%s","costumes":[],"sounds":[],"scripts":[],"x":0,"y":0})";
    std::string hero = actor;
    // The template holds a single "%s", two characters long, which gives way to the label.
    hero.replace(hero.find("%s"), 2, "Hero");
    std::string cat = actor;
    cat.replace(cat.find("%s"), 2, "Cat");
    runtime::Utils::write(
        dir + "index.json",
        R"({"project":{"projectName":"Steps","name":"Level 1","background":{"width":1024,"height":768,)"
        R"("backgrounds":[],"sounds":[],"scripts":[]},"sprites":[)" +
            hero + "," + cat + R"(]},"notes":[)" + notes + R"(],"v":2})");
    return dir;
}

// The context is "code" or "stage", the view the step wants. The actor is a label, or "*" if any
// will do. Both are pasted in unescaped, so they must not contain double quotes.
std::string page(std::string_view context, std::string_view actor, std::string_view body) {
    return "<body><div data-context=\"" + std::string(context) + "\" data-actor=\"" + std::string(actor) + "\"/>" +
           std::string(body) + "</body>";
}

class TutorialInEditorTest : public test::EngineTest {
protected:
    TutorialInEditorTest() { DesignerNavigation::install(&m_navigation); }
    // Runs before the member m_navigation is destroyed, so nothing shared is left pointing at the
    // fixture's objects.
    ~TutorialInEditorTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    // The editor is registered with Studio before start(), and the scene is shown after it. The
    // second that passes lets the scene enter, which is when the tutorial shows its first step. A
    // test that needs another order does these steps itself.
    ProjectEditor* open(const std::string& dir) {
        ProjectEditor* editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        seconds(1);
        return editor;
    }

    QuietNavigation m_navigation;
};

TEST_F(TutorialInEditorTest, AProjectWithoutATutorialKeepsThePaletteAndShowsNoPanel) {
    ProjectEditor* editor = open(project("none", {}));
    EXPECT_FALSE(editor->hasTutorial());
    EXPECT_EQ(editor->getNumTutorialSteps(), 0);
    // Both calls are made for every project, with or without a tutorial, and must find nothing to
    // do here.
    editor->_onEditorStateChangedByUser(EditorStateChangeType::ActorChanged);
    editor->layoutTutorials();
    EXPECT_FALSE(editor->getTutorialDropdown()->isToggled());
    EXPECT_TRUE(editor->getTools()->isEnabled());
}

TEST_F(TutorialInEditorTest, TheFirstStepShowsOverThePaletteWithItsActorAndView) {
    ProjectEditor* editor = open(project(
        "first", {page("code", "Cat", "<h1>Move</h1><p>Drag it in.</p>"), page("stage", "*", "<p>Now play.</p>")}));
    ASSERT_TRUE(editor->hasTutorial());
    EXPECT_EQ(editor->getNumTutorialSteps(), 2);
    EXPECT_EQ(editor->getCurrentTutorialStep(), 0);
    EXPECT_TRUE(editor->isShowingCode());
    // Hero is the project's first actor, so Cat can only be selected because the page names it.
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Cat");
    EXPECT_TRUE(editor->getTutorialDropdown()->isToggled());
    // The panel lies over the palette, so the palette is off while the panel shows.
    EXPECT_FALSE(editor->getTools()->isEnabled());
    EXPECT_TRUE(editor->getTutorialWindow()->viewVisible());
    EXPECT_FALSE(editor->getTutorialWindow()->getBackButton()->isEnabled());
    shot("tutorial-first-step");
}

TEST_F(TutorialInEditorTest, SwitchingToTheViewOfTheNextStepMovesOnAndAnyOtherChangeHidesThePanel) {
    ProjectEditor* editor =
        open(project("advance", {page("code", "Cat", "<p>One</p>"), page("stage", "*", "<p>Two</p>"),
                                 page("code", "*", "<p>Three</p>")}));
    // The next step wants the stage: switching there moves the tutorial on.
    editor->showEditor(false);
    // The change of view is reported by hand, as the editor does when the user taps the switch.
    // Step 1 wants the stage, so the report counts as having reached it.
    editor->_onEditorStateChangedByUser(EditorStateChangeType::ModeToggled);
    EXPECT_EQ(editor->getCurrentTutorialStep(), 1);
    EXPECT_FALSE(editor->isOffTrack());

    // Picking an actor that the step does not name is fine for "*"; a wrong view hides the panel.
    editor->getTutorialWindow()->advanceStepTo(0);
    // Going to a step by its number also brings back the view it wants: the stage was on display
    // until now.
    EXPECT_TRUE(editor->isShowingCode());
    editor->onSpriteSelected(Runtime::sharedInstance()->getSpriteByName("Hero"));
    // Step 0 wants Cat and step 1 wants the stage, so Hero in the code view fits neither. The
    // panel hides, which frees the palette again, but the step is kept.
    EXPECT_TRUE(editor->isOffTrack());
    EXPECT_FALSE(editor->getTutorialDropdown()->isToggled());
    EXPECT_FALSE(editor->getTutorialWindow()->viewVisible());
    EXPECT_TRUE(editor->getTools()->isEnabled());

    // Back on the step's actor, the panel shows again at the same step.
    editor->onSpriteSelected(Runtime::sharedInstance()->getSpriteByName("Cat"));
    EXPECT_FALSE(editor->isOffTrack());
    EXPECT_TRUE(editor->getTutorialDropdown()->isToggled());
    EXPECT_EQ(editor->getCurrentTutorialStep(), 0);

    // Tapping the toggle while off the path brings back the step's actor and view.
    editor->onSpriteSelected(Runtime::sharedInstance()->getSpriteByName("Hero"));
    editor->getTutorialDropdown()->activate();
    // While off track, the toggle does not close the tutorial; it puts the editor back to what the
    // step asks for.
    EXPECT_FALSE(editor->isOffTrack());
    EXPECT_TRUE(editor->getTutorialDropdown()->isToggled());
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Cat");
}

TEST_F(TutorialInEditorTest, DeletingTheActorThatLeftTheStepCountsOnceItHasGone) {
    // Opened just to learn the label of the stage, which the page of the second project has to
    // name as its actor.
    open(project("probe", {page("code", "*", "<p>One</p>")}));
    const std::string stage = Runtime::sharedInstance()->getBackground()->getLabel();
    // With an empty label the next page would name no actor, and the test would prove nothing.
    ASSERT_FALSE(stage.empty());
    ProjectEditor* editor = open(project("gone", {page("code", stage, "<p>One</p>")}));
    ASSERT_TRUE(editor->isShowingCode());
    editor->onSpriteSelected(Runtime::sharedInstance()->getSpriteByName("Hero"));
    // Hero is selected while the step wants the stage. Deleting Hero is now the way back onto the
    // path.
    ASSERT_TRUE(editor->isOffTrack());

    // As the answer yes to the question does.
    editor->getActorOps()._deleteCurrentActor();
    // Checked first because the order matters: the step has to be compared after Hero has gone and
    // the selection has moved to the stage.
    EXPECT_EQ(Runtime::sharedInstance()->getSpriteByName("Hero"), nullptr);
    // The stage that the step names is the one edited now.
    EXPECT_FALSE(editor->isOffTrack());
}

TEST_F(TutorialInEditorTest, TheStagesCodeButtonIsAViewSwitchThatMovesTheTutorialOn) {
    ProjectEditor* editor =
        open(project("stagebutton", {page("stage", "Cat", "<p>Look</p>"), page("code", "Cat", "<p>Code</p>")}));
    ASSERT_FALSE(editor->isShowingCode());
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    // Selecting the actor on the stage brings up its overlay with the code button. The short wait
    // lets the overlay appear.
    viewer->selectSpriteByName("Cat");
    seconds(0.2);
    ASSERT_TRUE(viewer->getCodeButton()->isVisible());
    viewer->getCodeButton()->activate();
    seconds(0.5);
    EXPECT_TRUE(editor->isShowingCode());
    // The button leads to Cat's code, exactly what step 1 names, so the switch moves the tutorial
    // on instead of taking it off track.
    EXPECT_EQ(editor->getCurrentTutorialStep(), 1);
    EXPECT_FALSE(editor->isOffTrack());
}

TEST_F(TutorialInEditorTest, SelectingTheStageForAStepHidesTheActorsOverlay) {
    ProjectEditor* editor = open(project("stageselect", {page("stage", "Cat", "<p>Look</p>")}));
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->selectSpriteByName("Cat");
    seconds(0.2);
    // Makes sure that there is an overlay to hide; without it the last two checks would hold from
    // the start.
    ASSERT_TRUE(viewer->getOutline()->isVisible());
    editor->selectBackground();
    EXPECT_EQ(editor->getSelectedActor(), Runtime::sharedInstance()->getBackground());
    // The editor's selection and the overlay belong to different objects, so selectBackground()
    // must change both.
    EXPECT_FALSE(viewer->getOutline()->isVisible());
    EXPECT_FALSE(viewer->getCodeButton()->isVisible());
}

TEST_F(TutorialInEditorTest, AProjectOpenedWhileTheEditorIsOnDisplayStartsItsTutorial) {
    open(project("before", {}));
    // The case depends on this: with Studio already on display, the new editor will not get the
    // entry that normally starts a tutorial.
    ASSERT_TRUE(Studio::isOnDisplay());
    // As the router does for a project opened from within the editor: the editor joins the hub on display, so its
    // entry has passed before it was started.
    ProjectEditor* editor =
        ProjectEditor::create(project("after", {page("code", "Cat", "<p>One</p>"), page("code", "Hero", "<p>Two</p>")}),
                              false, false, false, nullptr, false, false);
    Studio::sharedInstance()->setProjectEditor(editor);
    ASSERT_TRUE(editor->start());
    // Moves off the first step on purpose. Were the tutorial at step 0 already, the check below
    // could not tell whether the simulated entry had started it.
    editor->getTutorialWindow()->advanceStepTo(1);
    editor->simulateOnEnterForTutorials();
    seconds(0.5);
    EXPECT_EQ(editor->getCurrentTutorialStep(), 0);
    EXPECT_TRUE(editor->isShowingCode());
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Cat");
}

TEST_F(TutorialInEditorTest, BackIsOffOnTheFirstStepDoneEndsOnTheLastAndStepsStayInRange) {
    ProjectEditor* editor = open(project("nav", {page("code", "*", "<p>One</p>"), page("code", "*", "<p>Two</p>")}));
    TutorialToolWindow* window = editor->getTutorialWindow();
    EXPECT_FALSE(window->getBackButton()->isEnabled());
    // Steps outside the range are brought to the nearest end: with two steps, -3 becomes 0 and 9
    // becomes 1.
    window->advanceStepTo(-3);
    EXPECT_EQ(window->getCurrentStep(), 0);
    window->advanceStepTo(9);
    EXPECT_EQ(window->getCurrentStep(), 1);
    EXPECT_EQ(window->getNextButton()->getText(), tr("TEXT_TUTORIAL_DONE"));
    // The last step has no successor, and this mode says so; it matches neither the code view nor
    // the stage.
    EXPECT_EQ(window->getEditorStateForNextStep().getMode(), "invalid");
    // On the last step the button ends the tutorial. The step number stays at 1 and does not run
    // past the end.
    window->onNext();
    EXPECT_EQ(window->getCurrentStep(), 1);
    EXPECT_TRUE(editor->isTutorialClosed());
    EXPECT_FALSE(editor->getTutorialDropdown()->isToggled());
}

TEST_F(TutorialInEditorTest, ALockedBlockCannotBeDraggedOutButAnUnlockedOneCan) {
    const std::string locked = "<p><img data-block='" + std::string(kBlock) + "' data-locked=\"true\"/></p>";
    const std::string free = "<p><img data-block='" + std::string(kBlock) + "'/></p>";
    ProjectEditor* editor = open(project("drag", {page("code", "*", locked + free)}));
    TutorialToolWindow* window = editor->getTutorialWindow();
    ASSERT_EQ(window->getRenderedBlocks().size(), 2u);
    // Picks a point 8 points in from the block's left edge at half its height. It goes through
    // world coordinates because the block lies deep inside the window, while canDrag() expects
    // whole numbers in the window's own space.
    const auto pointIn = [&](const RenderBlock* view) {
        const engine::Point world = view->convertToWorldSpace({dp(8), view->getContentSize().height / 2});
        const engine::Point local = window->convertToNodeSpace(world);
        return std::pair{static_cast<int>(local.x), static_cast<int>(local.y)};
    };
    const auto [lx, ly] = pointIn(window->getRenderedBlocks()[0]);
    EXPECT_FALSE(window->canDrag(lx, ly));
    const auto [fx, fy] = pointIn(window->getRenderedBlocks()[1]);
    EXPECT_TRUE(window->canDrag(fx, fy));
    // The Ref holds the drag object while the test looks at what it carries.
    const engine::Ref<DragObject> drag = window->getDragObject(fx, fy);
    ASSERT_NE(drag, nullptr);
    // The payload is a general node, so the cast also checks that a block's view was handed out
    // and not something else.
    auto* copy = dynamic_cast<RenderBlock*>(drag->getObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getBlock()->getStepInfo().name, "blockMotionMove");
    // No drop follows, so the test has to end the drag itself.
    drag->discard(false);
}

TEST_F(TutorialInEditorTest, ThePanelIsAskedAfterTheStripAndBeforeEveryViewItCovers) {
    ProjectEditor* editor = open(project("order", {page("code", "*", "<p>One</p>")}));
    // The draggables are read after a layout, in the state that the editor gives them when all its
    // parts are in place.
    editor->layout();
    DragLayer* layer = editor->getDragLayer();
    std::vector<std::string> order;
    for (int i = 0; i < layer->getDraggableCount(); ++i) {
        Draggable* view = layer->getDraggableAt(i);
        // Turns each view into a word by its type. A view of another type shows up as "other" and
        // fails the comparison, so a newly added draggable has to be given its place here.
        order.push_back(dynamic_cast<ActorSelector*>(view)        ? "strip"
                        : dynamic_cast<TutorialToolWindow*>(view) ? "tutorial"
                        : dynamic_cast<HelpDropTarget*>(view)     ? "help"
                        : dynamic_cast<DeleteDropTarget*>(view)   ? "trash"
                        : dynamic_cast<ToolsPalette*>(view)       ? "palette"
                        : dynamic_cast<CodeCanvas*>(view)         ? "canvas"
                                                                  : "other");
    }
    // Behind the panel lie the trash's panel and the canvas: a block let go over the panel is the panel's.
    EXPECT_THAT(order, testing::ElementsAre("strip", "tutorial", "help", "trash", "palette", "canvas"));
}

TEST_F(TutorialInEditorTest, TheClosedPanelTakesNoDrops) {
    ProjectEditor* editor = open(project("closed", {page("code", "*", "<p>One</p>")}));
    TutorialToolWindow* window = editor->getTutorialWindow();
    EXPECT_TRUE(window->viewVisible());
    // The step is on track and the panel open, so this tap closes it. Off track, the same tap
    // would bring the step back instead.
    editor->getTutorialDropdown()->activate();
    EXPECT_TRUE(editor->isTutorialClosed());
    EXPECT_FALSE(window->viewVisible());
}

TEST_F(TutorialInEditorTest, CodeFromTheCanvasDroppedOnThePanelIsAnUndoableChangeAndCodeFromElsewhereIsNot) {
    ProjectEditor* editor = open(project("dropped", {page("code", "*", "<p>One</p>")}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    // The count is taken after opening and compared relatively, so the test does not depend on
    // what opening a project leaves in the history.
    const size_t before = history.getUndoCount();
    TutorialToolWindow* window = editor->getTutorialWindow();

    // The third argument is the view the drag came from, and it alone decides here: the payloads
    // are empty nodes in both cases. Dragging a block back onto the panel it came from changes no
    // script, so it leaves no undo entry.
    auto* fromTutorial = DragObject::create(engine::Node::create(), DragObjectType::Block, window, false);
    editor->onTutorialToolWindowCodeDropped(fromTutorial);
    EXPECT_EQ(history.getUndoCount(), before);
    EXPECT_FALSE(editor->isDirty());

    auto* fromCanvas = DragObject::create(engine::Node::create(), DragObjectType::Block, editor->getEditor(), false);
    editor->onTutorialToolWindowCodeDropped(fromCanvas);
    // Code taken from the canvas is missing from the actor afterwards. That makes it a change of
    // the project: one more undo entry and the dirty flag.
    EXPECT_EQ(history.getUndoCount(), before + 1);
    EXPECT_TRUE(editor->isDirty());
}

TEST_F(TutorialInEditorTest, OnlyAStepWithAVoiceOverShowsTheReplayButton) {
    const std::string dir = project("voice", {page("code", "*", "<p>One</p>"), page("code", "*", "<p>Two</p>")});
    // The second step has a recording.
    std::string text = runtime::Utils::readFile(dir + "index.json");
    // Both notes were written with an empty audio entry, and the search from the end finds the
    // second one. The 10 characters replaced are the whole entry, "audio" with its quotes, the
    // colon and the empty string. The file must be changed before open() reads it.
    const size_t second = text.rfind(R"("audio":"")");
    text.replace(second, 10, R"("audio":"hello.mp3")");
    runtime::Utils::write(dir + "index.json", text);
    ProjectEditor* editor = open(dir);
    TutorialToolWindow* window = editor->getTutorialWindow();
    EXPECT_FALSE(window->getReplayButton()->isVisible());
    window->advanceStep();
    EXPECT_TRUE(window->getReplayButton()->isVisible());
    EXPECT_TRUE(window->isAccessibilityElement());
    // Going back has to hide the button again: its state follows the step and does not stick once
    // a recording has been seen.
    window->onBack();
    EXPECT_FALSE(window->getReplayButton()->isVisible());
}

TEST_F(TutorialInEditorTest, AStepLongerThanThePanelScrollsAboveTheButtonsAndSaysSoUntilItsEnd) {
    std::string longPage;
    // Thirty paragraphs are more than the panel can show at once, which the sign checked below
    // confirms.
    for (int i = 0; i < 30; ++i) longPage += "<p>Line " + std::to_string(i) + "</p>";
    ProjectEditor* editor = open(project("long", {page("code", "*", longPage), page("code", "*", "<p>Short</p>")}));
    TutorialToolWindow* window = editor->getTutorialWindow();
    engine::ScrollView* scroll = window->getScrollView();
    // Nothing of the step lies behind Back and Next.
    const engine::Rect next = window->getNextButton()->getBoundingBox();
    // The lower edge of the scroll view must not be below the upper edge of the Next button; y
    // grows upwards.
    EXPECT_GE(scroll->getPositionY(), next.maxY());
    EXPECT_TRUE(window->getMoreBelowSign()->isVisible());
    shot("tutorial-long-step");

    // The largest offset is the end of the step, where nothing more lies below, and the smallest
    // is its beginning. The sign must follow both ways, not just disappear once.
    scroll->setContentOffset(scroll->maxContainerOffset(), false);
    EXPECT_FALSE(window->getMoreBelowSign()->isVisible());
    scroll->setContentOffset(scroll->minContainerOffset(), false);
    EXPECT_TRUE(window->getMoreBelowSign()->isVisible());

    window->advanceStep();
    // The short page fits into the panel, so the sign left on by the long one has to go.
    EXPECT_FALSE(window->getMoreBelowSign()->isVisible());
}

}
}
