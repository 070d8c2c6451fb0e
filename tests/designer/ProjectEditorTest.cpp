/*
 * Tests the project editor as a whole: opening, editing, undo and redo, saving, leaving, going to
 * the background and the dialogs on the way. A test writes a project folder, opens it in the
 * shared Studio hub, acts by touch or through the editor's handlers, and compares the runtime's
 * actors, the files on disk and g_log. A recording navigation stands where the app's screens would
 * be, so leaving or reopening shows up as an entry in g_log. Derived fixtures add the preferences
 * dialog, both devices and a block held in the air. The singletons outlive a test, so state set on
 * them has to be put back.
 */
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorActors.h"
#include "designer/ProjectEditorMenu.h"
#include "designer/Studio.h"
#include "designer/canvas/CanvasOverview.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dialogs/MVOProjectEditorPrefsDialog.h"
#include "designer/dialogs/ProjectSaveDialog.h"
#include "designer/dnd/DragLayer.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/ActorSelector.h"
#include "designer/strip/ActorSelectorItem.h"
#include "desktop/host/automation/Target.h"
#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/commands/AddMCSkinActorCommand.h"
#include "editor/media/MediaChooser.h"
#include "editor/paint/PaintEditorImage.h"
#include "editor/values/inline/InputDropDown.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Containers.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "tests/util/support/FileFaults.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;

// One log for the navigation and the recording editor, so that their entries keep a common order.
// The fixture empties it at the start; a test that compares the whole log after a second stage
// empties it again itself.
std::vector<std::string> g_log;

/// Notes where the editor asks to go.
struct RecordingNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view dir) override { g_log.push_back("back " + std::string(dir)); }
    void goBackFromProjectEditorAfterSavingProject() override { g_log.push_back("saved"); }
    void tellOnNextScreen(std::string_view key) override { g_log.push_back("tell " + std::string(key)); }
    // The entry is built before the state is moved, because the actor's name is read from it. A
    // missing state is logged as "-". The state is kept so that a test can hand it to the next
    // editor, as the app would.
    void reopenProject(std::string_view dir, std::unique_ptr<ProjectBackgroundForegroundState> state) override {
        g_log.push_back("reopen " + std::string(dir) + " " + (state ? state->actorName : "-"));
        reopened = std::move(state);
    }
    void showMinecraftGuide(engine::Node* /*parent*/, const std::string& command) override {
        // The brackets make an empty command visible: it is logged as "minecraft guide []".
        g_log.push_back("minecraft guide [" + command + "]");
    }

    // Filled by reopenProject and null otherwise. Creating the next editor moves it out again.
    std::unique_ptr<ProjectBackgroundForegroundState> reopened;
};

/// Notes the order of its life.
class RecordingEditor : public ProjectEditor {
public:
    static RecordingEditor* create(std::string_view dir) {
        return engine::create<RecordingEditor>(dir, false, false, false, nullptr, false, false);
    }

protected:
    void afterOnEnter() override { g_log.push_back("enter"); }
    void afterOnEnterTransitionDidFinish() override { g_log.push_back("shown"); }
    // Calls the base class as well, because the usual end of the start is what selects the actor
    // that the test asks for.
    void afterStart() override {
        g_log.push_back("start");
        ProjectEditor::afterStart();
    }
};

// Shared by nearly all tests here: makeProject writes a folder, open shows it, and savedActors and
// actorNames compare what is on disk with what is in memory.
class ProjectEditorTest : public test::EngineTest {
protected:
    explicit ProjectEditorTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        // The texts of the app, as a child sees them, whichever test ran before; a key taps its English text.
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        g_log.clear();
        DesignerNavigation::install(&m_navigation);
    }
    // The hub gives up its editor while the navigation is still installed. The navigation is a
    // member, so its address must be withdrawn before it is destroyed.
    ~ProjectEditorTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    /// A project folder whose document has these actors.
    std::string makeProject(std::string_view id, std::vector<std::string> actors, bool temporary = false) {
        // The parent folder decides how the project is treated on leaving: a temporary one is
        // moved to the user's projects when saved and deleted when left unchanged.
        const std::string parent =
            temporary ? data::ProjectPaths::getTempProjectParentDir() : data::ProjectPaths::getUserProjectParentDir();
        const std::string dir = parent + std::string(id) + "/";
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        // Clears what an earlier test left in the shared runtime before this project's title and
        // actors are set.
        test::ProgramRunner::forgetProject();
        runtime->setTitle("Space Race");
        for (const std::string& label : actors) runtime::Sprite::addSprite({.label = label});
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        // Empties the runtime again, so that the actors a test finds after open have come from the
        // document.
        runtime->reset(true);
        return dir;
    }

    // Returns a bare pointer and keeps no reference. The hub holds the editor, so the pointer is
    // good until another editor takes its place, or until the end of that frame.
    ProjectEditor* open(const std::string& dir) {
        ProjectEditor* editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames();
        return editor;
    }

    // The false leaves the stage out: a project with two actors gives exactly two names.
    static std::vector<std::string> actorNames() { return Runtime::sharedInstance()->getSpriteNames(false); }

    // Reads the document in the folder and not the runtime, so it shows what a save really wrote.
    // A document that cannot be read fails the check and gives an empty list.
    static std::vector<std::string> savedActors(const std::string& dir) {
        util::JsonDocument document;
        EXPECT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
        std::vector<std::string> names;
        // Asking a rapidjson value that is no object for a member is not allowed, so the function
        // stops before it gets that far.
        if (!document.IsObject()) return names;
        const auto& project = document["project"];
        for (const auto& actor : project["sprites"].GetArray()) names.push_back(actor["label"].GetString());
        return names;
    }

    /// The editor that the save on going away asked for, on the folder that it moved the project to, with the app
    /// back in front.
    ProjectEditor* reopenMoved(const std::string& moved) {
        // Moves the recorded state into the new editor, so this works once for each reopening that
        // was logged.
        ProjectEditor* reopened =
            ProjectEditor::create(moved, false, false, false, std::move(m_navigation.reopened), false, false);
        Studio::sharedInstance()->setProjectEditor(reopened);
        EXPECT_TRUE(reopened->start());
        Studio::sharedInstance()->onAppEnterForeground();
        // The "reopen" entry has been checked by now; without this it would stand in front of what
        // the test expects next.
        g_log.clear();
        return reopened;
    }

    /// Back, and "Don't save".
    void leaveWithoutSaving(ProjectEditor* editor) {
        // Needs an editor with unsaved changes, since an unchanged one leaves without asking and
        // there would be no button to tap. The seconds let the question slide in and the answer be
        // carried out.
        editor->_handleBack();
        seconds(1);
        tap("TEXT_NOSAVE");
        seconds(1);
    }

    RecordingNavigation m_navigation;
};

// When the hub is already on the screen, setting an editor enters it at once. The test fixes the
// order: both enter steps have happened before start is called.
TEST_F(ProjectEditorTest, AHubOnDisplayEntersItsNewEditorBeforeStartingIt) {
    const std::string dir = makeProject("p1", {"Cat"});
    // The project under test is written first, because makeProject empties the runtime that the
    // editor opened here is going to use.
    open(makeProject("p0", {}));
    g_log.clear();

    RecordingEditor* editor = RecordingEditor::create(dir);
    Studio::sharedInstance()->setProjectEditor(editor);
    EXPECT_THAT(g_log, testing::ElementsAre("enter", "shown"));
    ASSERT_TRUE(editor->start());
    EXPECT_THAT(g_log, testing::ElementsAre("enter", "shown", "start"));
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Cat");
}

// A replaced editor may still be running one of its own callbacks, so it must not vanish in the
// middle of the frame. The weak reference sees it alive right after the change and gone once
// frames have passed.
TEST_F(ProjectEditorTest, TheOldEditorLivesOnToTheEndOfTheFrameThatReplacedIt) {
    engine::WeakRef<ProjectEditor> first = open(makeProject("p1", {}));
    Studio::sharedInstance()->setProjectEditor(
        ProjectEditor::create(makeProject("p2", {}), false, false, false, nullptr, false, false));
    EXPECT_TRUE(first.lock());
    frames();
    EXPECT_FALSE(first.lock());
}

// Opening a project takes the first snapshot, so the history is initialized, but there is nothing
// before that snapshot to go back to.
TEST_F(ProjectEditorTest, ABlankProjectOpensOnTheStageWithTheBackgroundEditedAndNothingToUndo) {
    ProjectEditor* editor = open(makeProject("blank", {}));
    EXPECT_FALSE(editor->isShowingCode());
    EXPECT_TRUE(editor->isBackgroundSelected());
    EXPECT_FALSE(editor->isDirty());
    EXPECT_TRUE(editor->_getCommandManager()->initialized());
    EXPECT_FALSE(editor->_getCommandManager()->canUndo());
    EXPECT_TRUE(shows("ide/play.png"));
    EXPECT_TRUE(shows("ide/stage-selected.png"));

    // The stage's tile is selected already, and tapping a selected tile goes on to its code.
    tap("ide/stage-selected.png");
    seconds(0.5);
    EXPECT_TRUE(editor->isShowingCode());
    EXPECT_TRUE(shows("Space Race"));
}

TEST_F(ProjectEditorTest, AProjectShowsBlocksWhateverLookAPuzzleLeftBehind) {
    // The code type is a static setting that would outlive the puzzle which set it, so opening a
    // project has to put it back to blocks.
    RenderCode::setCodeType(CodeType::Python);
    open(makeProject("after-puzzle", {"Cat"}));
    EXPECT_EQ(RenderCode::getCodeType(), CodeType::Blocks);
}

TEST_F(ProjectEditorTest, ATemplateWithActorsOpensOnItsFirstActor) {
    ProjectEditor* editor = open(makeProject("template", {"Rocket", "Moon"}));
    EXPECT_THAT(actorNames(), testing::ElementsAre("Rocket", "Moon"));
    ASSERT_NE(editor->getSelectedActor(), nullptr);
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Rocket");
}

// The start must fail without touching the folder. The broken document and the picture are
// compared afterwards, and so is a save, which must not put an empty project in the place of a
// document that was never read.
TEST_F(ProjectEditorTest, AnUnreadableProjectIsNotOpenedAndItsFilesAreLeftAlone) {
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "broken/";
    fs::create_directories(dir + "assets");
    runtime::Utils::write(dir + "index.json", "{ not json");
    runtime::Utils::write(dir + "assets/cat.png", "picture");
    // The recorder stays in place after the test, so it owns what it records.
    auto views = std::make_shared<std::vector<std::string>>();
    // Replaces the analytics call with one that notes the view's name. The lambda holds the list
    // by shared pointer, which is what keeps the list alive for later calls.
    engine::java::defineStatic(data::cppVexlorAnalyticsHelper.classPath(), "logView",
                               [views](std::string view) { views->push_back(view); });

    ProjectEditor* editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
    Studio::sharedInstance()->setProjectEditor(editor);
    EXPECT_FALSE(editor->start());
    EXPECT_THAT(*views, testing::ElementsAre(testing::StartsWith("errorunloadableprojectfile-")));
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), "{ not json");
    EXPECT_TRUE(fs::exists(dir + "assets/cat.png"));
    // A save after the failed start has to fail as well and say so, leaving the text on disk as it
    // was.
    editor->saveProject();
    EXPECT_TRUE(editor->lastSaveFailed());
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), "{ not json");
}

// Three copies give four actors. Undoing one at a time leaves 3, 2 and 1, redoing brings back the
// same names in the same order, and a new edit made after an undo cuts off what could have been
// redone.
TEST_F(ProjectEditorTest, UndoGoesBackToTheStartAndRedoReplaysEveryEditUntilANewOne) {
    ProjectEditor* editor = open(makeProject("undo", {"Cat"}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    for (int i = 0; i < 3; ++i) editor->cloneCurrentActor();
    const std::vector<std::string> last = actorNames();
    ASSERT_EQ(last.size(), 4u);

    std::vector<size_t> counts;
    while (history.canUndo()) {
        editor->undoButtonPressed();
        counts.push_back(actorNames().size());
    }
    EXPECT_THAT(counts, testing::ElementsAre(3, 2, 1));
    EXPECT_THAT(actorNames(), testing::ElementsAre("Cat"));
    // The copy that was edited has gone with its snapshot.
    EXPECT_TRUE(editor->isBackgroundSelected());

    while (history.canRedo()) editor->redoButtonPressed();
    EXPECT_EQ(actorNames(), last);
    EXPECT_TRUE(editor->isDirty());

    editor->undoButtonPressed();
    ASSERT_TRUE(history.canRedo());
    // The undo took away the copy that was being edited and left the background selected, so an
    // actor has to be chosen again before it can be copied.
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
    editor->cloneCurrentActor();
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.canUndo());
}

TEST_F(ProjectEditorTest, EveryRecordedChangeHasTheOverviewDrawnAgainAValueTypedIntoASocketToo) {
    ProjectEditor* editor = open(makeProject("overview", {"Cat"}));
    CodeCanvas* canvas = editor->getEditor();
    ASSERT_NE(canvas, nullptr);
    // The picture is drawn before the next frame, which leaves it clean.
    canvas->getOverview()->draw();
    frames(2);
    ASSERT_FALSE(canvas->isOverviewDirty());
    // The value editors end with one undo step through the hub, and nothing else tells the canvas.
    Studio::sharedInstance()->saveUndo();
    EXPECT_TRUE(canvas->isOverviewDirty());
}

TEST_F(ProjectEditorTest, TextTypedIntoASocketHasTheOverviewDrawnAgainThoughItRecordsNoUndoStep) {
    ProjectEditor* editor = open(makeProject("overview-text", {"Cat"}));
    runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
    ASSERT_NE(cat, nullptr);
    // Puts the script straight into the actor in memory. This comes before editSprite, so that the
    // canvas is laid out with it.
    test::ProgramRunner::load("start; looksSay Hello", cat);
    editor->editSprite(cat);
    editor->showEditor(true);
    seconds(0.5);
    CodeCanvas* canvas = editor->getEditor();
    ASSERT_EQ(canvas->getNumScripts(), 1);
    // A scroll brings the overview up and has it drawn, and the wait then leaves it clean before
    // the typing starts.
    canvas->setViewState(canvas->getViewState() + engine::Point{-100, 200});
    seconds(2);
    ASSERT_FALSE(canvas->isOverviewDirty());
    // Remembered because the typing must leave it as it is: the change is in the program, but no
    // undo step belongs to it.
    const bool couldUndo = editor->_getCommandManager()->canUndo();

    // The script is a hat with one block below it. getNext steps over the hat to that block, whose
    // first socket holds "Hello".
    RenderLabelInput* socket = canvas->getScripts().front()->getNext()->getLabel()->getSocketAt(0);
    ASSERT_NE(socket, nullptr);
    // Blocks lie with their origin at the top left and the y axis pointing up, so the middle is
    // half the width to the right and half the height down, which is negative.
    const engine::Point middle{static_cast<float>(socket->getBlockWidth()) / 2,
                               -static_cast<float>(socket->getBlockHeight()) / 2};
    tap(canvas->getContainer()->convertToWorldSpace(socket->getBlockPosition() + middle));
    type(" there, my friend");
    key(engine::Key::Enter);
    seconds(0.5);
    // The typed text was added to the end of the word already in the socket, and the runtime's
    // copy of the program has it too.
    ASSERT_EQ(cat->getScripts()[0]->getNext()->getLabel()->getSocketAt(0)->getValue().getString(),
              "Hello there, my friend");
    EXPECT_EQ(editor->_getCommandManager()->canUndo(), couldUndo);
    // The block is longer now, and the next scroll shows it so in the picture.
    EXPECT_TRUE(canvas->isOverviewDirty());
    // The change marks the overview as dirty, and the next scroll draws it again and clears the
    // mark.
    canvas->setViewState(canvas->getViewState() + engine::Point{0, -50});
    frames(2);
    EXPECT_FALSE(canvas->isOverviewDirty());
}

// Adding the skin makes an actor with eight costumes, yet it must count as one step, so that a
// single undo takes the whole actor away.
TEST_F(ProjectEditorTest, AMinecraftSkinBecomesAnActorOfTheProjectThatOneUndoRemoves) {
    ProjectEditor* editor = open(makeProject("skin", {"Cat"}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    const size_t before = history.getUndoCount();
    engine::Image skin(64, 64, engine::AlphaMode::Straight);
    // Every byte gets the same value, alpha included, so the skin is one even, partly see-through
    // colour with no empty area.
    for (uint8_t& byte : skin.getPixels()) byte = 180;
    const std::string file = data::CppUtil::getTempDir() + "_tmpImportImage.png";
    ASSERT_TRUE(skin.saveToFile(file));
    command::AddMCSkinActorCommand("Blocky", file).execute();
    frames(2);
    EXPECT_THAT(actorNames(), testing::ElementsAre("Cat", "Blocky"));
    EXPECT_EQ(Runtime::sharedInstance()->getSpriteByName("Blocky")->getNumCostumes(), 8);
    EXPECT_TRUE(editor->isDirty());
    EXPECT_EQ(history.getUndoCount(), before + 1);
    editor->undoButtonPressed();
    EXPECT_THAT(actorNames(), testing::ElementsAre("Cat"));
}

TEST_F(ProjectEditorTest, ASnapshotThatCannotBeWrittenIsNotRecorded) {
    ProjectEditor* editor = open(makeProject("nowrite", {"Cat"}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    const size_t before = history.getUndoCount();

    // A file where the folder of the snapshots should be makes every write fail.
    const std::string undoDir = data::CppUtil::getTempDir() + "ur";
    // The folder exists by now, because opening the project wrote the first snapshot into it. It
    // has to go before a file can take its name.
    fs::remove_all(undoDir);
    runtime::Utils::write(undoDir, "in the way");
    editor->cloneCurrentActor();
    // The copy itself is made and stays, as the two actors below show. What must not happen is a
    // step in the history with no snapshot behind it, since undoing to it could not work.
    EXPECT_EQ(history.getUndoCount(), before);
    EXPECT_FALSE(history.canUndo());
    EXPECT_THAT(actorNames(), testing::SizeIs(2));
}

TEST_F(ProjectEditorTest, UndoWithAnUnreadableSnapshotChangesNothing) {
    ProjectEditor* editor = open(makeProject("lost", {"Cat"}));
    editor->cloneCurrentActor();
    // "ur.0" is the snapshot of the project as it was opened, the one that this undo has to read.
    runtime::Utils::write(data::CppUtil::getTempDir() + "ur/ur.0", "garbage");
    editor->undoButtonPressed();
    EXPECT_THAT(actorNames(), testing::SizeIs(2));
    // The position in the history must not move when the snapshot fails to load: undo is still
    // offered, and redo is not, because nothing was undone.
    EXPECT_TRUE(editor->_getCommandManager()->canUndo());
    EXPECT_FALSE(editor->_getCommandManager()->canRedo());
}

TEST_F(ProjectEditorTest, SavingReplacesTheDocumentAndLeavesNothingBesideIt) {
    const std::string dir = makeProject("save", {"Cat"});
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    ASSERT_TRUE(editor->isDirty());

    editor->saveProject();
    EXPECT_FALSE(editor->lastSaveFailed());
    EXPECT_FALSE(editor->isDirty());
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));
    // Lists the folder after the save. A name such as "index.json." with something after the dot
    // would be a half-finished copy left next to the document.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    EXPECT_THAT(files, testing::Not(testing::Contains(testing::HasSubstr("index.json."))));
}

TEST_F(ProjectEditorTest, AFailedSaveSaysSoAndKeepsTheEditorOpenAndDirty) {
    const std::string dir = makeProject("full", {"Cat"});
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    // A folder in the document's place cannot be renamed over.
    fs::remove(dir + "index.json");
    // A folder with something in it stands where the document should be, so that replacing it with
    // the newly written file fails.
    fs::create_directories(dir + "index.json/inside");

    editor->_handleBack();
    seconds(1);
    tap("TEXT_SAVE");
    // The question slides away before the answer is acted on, and the message slides in.
    seconds(3);
    EXPECT_TRUE(shows("TEXT_PROJECT_SAVE_FAILED"));
    // After a failed save the work exists in memory only. The editor therefore stays in the hub,
    // still counts as changed, and nothing is logged as left.
    EXPECT_TRUE(editor->isDirty());
    EXPECT_EQ(Studio::sharedInstance()->getProjectEditor(), editor);
    EXPECT_THAT(g_log, testing::IsEmpty());
    EXPECT_TRUE(fs::is_directory(dir + "index.json/inside"));
    // Nor does the picture of what was not saved take the saved picture's place.
    EXPECT_FALSE(fs::exists(dir + "screenshot.png"));

    // Once the message is closed, the editor answers again.
    tap("TEXT_OK");
    seconds(2);
    EXPECT_FALSE(shows("TEXT_PROJECT_SAVE_FAILED"));
    // Opening the media chooser is used as proof that touches reach the editor again after the
    // message has gone.
    tap("ide/add.png");
    seconds(1);
    // The chooser hangs in the running scene and not inside the editor, so the search is made
    // among the scene's children.
    const auto& shown = engine::Director::sharedInstance()->getRunningScene()->getChildren();
    EXPECT_TRUE(std::ranges::any_of(shown, [](const auto& child) { return dynamic_cast<MediaChooser*>(child.get()); }));
}

/// The fixture: an actor whose stored picture does not read, with its centre, and the project's picture from before.
TEST_F(ProjectEditorTest, APictureThatDoesNotReadKeepsItsCentreAndTheLastGoodScreenshot) {
    // Written by hand and not by makeProject, because the costume needs a centre of its own and a
    // file that is no picture. The centre (40, 30) must come through the save even though the
    // picture's size is unknown.
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "painted/";
    fs::create_directories(dir + "commit");
    runtime::Utils::write(dir + "index.json", R"({"project":{"projectName":"Painted Cat","background":{},
        "sprites":[{"label":"Cat","scale":1,"costumes":[{"cx":40,"cy":30,"name":"cat","img":"cat.png"}],
        "currentCostume":1}]},"v":2})");
    runtime::Utils::write(dir + "commit/cat.png", "this is not a picture");
    // A real PNG, kept as a string so that the file can be compared byte for byte at the end.
    const std::string lastGood =
        engine::Image(56, 40, engine::AlphaMode::Straight).encode(engine::ImageFormat::Png).value_or("");
    runtime::Utils::write(dir + "screenshot.png", lastGood);
    ProjectEditor* editor = open(dir);
    const runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
    ASSERT_TRUE(cat);
    EXPECT_TRUE(cat->getCostume(0)->isPictureMissing());
    const engine::Size marker = engine::Image::load(runtime::Costume::kMissingUrl)->getSize();
    EXPECT_EQ(engine::Size(cat->getWidth(), cat->getHeight()), marker) << "the actor shows that its picture is missing";

    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    // The question shows the picture that the save keeps.
    EXPECT_TRUE(shows("painted/screenshot.png"));
    tap("TEXT_SAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("saved"));
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    // Runs over the actor and its copy. Both must be saved with the centre they were loaded with,
    // and not with one taken from the marker.
    for (const auto& actor : document["project"]["sprites"].GetArray()) {
        EXPECT_EQ(actor["costumes"][0]["cx"].GetDouble(), 40);
        EXPECT_EQ(actor["costumes"][0]["cy"].GetDouble(), 30);
    }
    EXPECT_EQ(runtime::Utils::readFile(dir + "screenshot.png"), lastGood);
    EXPECT_EQ(runtime::Utils::readFile(dir + "commit/cat.png"), "this is not a picture");
}

/// The fixture: where the user's projects belong there is a file, so a new project cannot go there.
TEST_F(ProjectEditorTest, ANewProjectThatCannotJoinTheOthersIsKeptAndSaysSo) {
    // Made among the temporary projects, since it is the move from there to the user's projects
    // that must fail here.
    const std::string dir = makeProject("aside", {"Cat"}, true);
    const std::string projects = data::ProjectPaths::getUserProjectParentDir();
    fs::remove_all(projects);
    // The path ends in a slash, which would name a folder. The last character is cut off so that a
    // plain file can be written under that name.
    runtime::Utils::write(projects.substr(0, projects.size() - 1), "not a folder");
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();

    editor->_handleBack();
    seconds(1);
    tap("TEXT_SAVE");
    seconds(3);
    EXPECT_TRUE(shows("TEXT_PROJECT_SAVE_KEPT_ASIDE"));
    EXPECT_THAT(g_log, testing::IsEmpty());
    // The move failed but the save did not: the document in the temporary folder has both actors,
    // and so the editor no longer counts as changed.
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));
    EXPECT_FALSE(editor->isDirty());
    tap("TEXT_OK");
    seconds(2);

    // Back now leaves, and the saved work waits among the temporary projects for a place.
    editor->_handleBack();
    // With nothing unsaved, back leaves at once and asks no question.
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));
    // This cleans up temporary projects, yet a saved one that is waiting for its place must
    // survive it while the way is still blocked.
    data::ProjectLifecycle::purgeTempProjectsStatic();
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));

    // Once there is room, the next list takes it in.
    fs::remove(projects.substr(0, projects.size() - 1));
    // With the file out of the way, the same call now moves the project, so it is gone from the
    // temporary folder and found among the user's.
    data::ProjectLifecycle::purgeTempProjectsStatic();
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_THAT(savedActors(data::ProjectPaths::getUserProjectParentDir() + "aside/"), testing::SizeIs(2));
}

// The answer "save" must both write the change and move the folder, so the temporary one no longer
// exists and the saved document has the two actors.
TEST_F(ProjectEditorTest, LeavingAChangedTemporaryProjectWithSaveMovesItToTheUsersProjects) {
    const std::string dir = makeProject("t1", {"Cat"}, true);
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();

    editor->_handleBack();
    seconds(1);
    ASSERT_TRUE(shows("TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO"));
    tap("TEXT_SAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("saved"));
    EXPECT_FALSE(fs::exists(dir));
    const std::string saved = data::ProjectPaths::getUserProjectParentDir() + "t1/";
    EXPECT_THAT(savedActors(saved), testing::SizeIs(2));

    // The editor is on its way out: a second back does nothing.
    editor->_handleBack();
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("saved"));
}

// The sixth argument of create is the one that differs from open, and it makes a save send the
// project to the server. The editor must not leave before the reply, so the server is allowed to
// settle before the log is read.
TEST_F(ProjectEditorTest, AnEditorThatSendsOnSaveUploadsBeforeItLeaves) {
    test::LocalService server;
    const std::string dir = makeProject("0123456789abcdef01234567", {"Cat"});
    ProjectEditor* editor = ProjectEditor::create(dir, false, false, false, nullptr, true, false);
    Studio::sharedInstance()->setProjectEditor(editor);
    ASSERT_TRUE(editor->start());
    engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
    frames();
    editor->cloneCurrentActor();

    editor->_handleBack();
    seconds(1);
    tap("TEXT_SAVE");
    server.settle();
    seconds(1);
    // Leaves with "back" and the folder here, where a plain save logs "saved".
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    // No sync state remains and a remote state exists, so the project counts as sent. One request
    // means that it was not sent twice.
    EXPECT_EQ(data::ProjectFolder::readSyncState(dir), data::ProjectSyncState::None);
    EXPECT_TRUE(data::ProjectFolder::readRemoteState(dir).exists);
    EXPECT_EQ(server.requests("/app/saveproject").size(), 1u);
}

TEST_F(ProjectEditorTest, AnUploadThatAnswersAfterTheEditorHasGoneTakesTheChildNowhere) {
    test::LocalService server;
    const std::string dir = makeProject("0123456789abcdef76543210", {"Cat"});
    // The reference keeps the editor in memory after the hub has let it go. The reply then reaches
    // an object that still exists but is no longer shown, and that must not navigate.
    const engine::Ref<ProjectEditor> editor = ProjectEditor::create(dir, false, false, false, nullptr, true, false);
    Studio::sharedInstance()->setProjectEditor(editor);
    ASSERT_TRUE(editor->start());
    engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
    frames();
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_TRUE(dialog);
    // Replies arrive between frames: the editor is replaced before its upload can answer, yet stays in memory.
    editor->_handleSaveDialogYes(dialog);
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);
    server.settle();
    seconds(1);
    EXPECT_TRUE(g_log.empty());
}

// The document is compared as text with what it was before opening, so even a rewrite with the
// same actors but another layout would be noticed.
TEST_F(ProjectEditorTest, LeavingWithoutSavingKeepsTheDocumentAsItWas) {
    const std::string dir = makeProject("nosave", {"Cat"});
    const std::string before = runtime::Utils::readFile(dir + "index.json");
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();

    editor->_handleBack();
    seconds(1);
    tap("TEXT_NOSAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), before);
}

TEST_F(ProjectEditorTest, TabAndEnterAnswerTheSaveQuestion) {
    struct Case {
        int tabs;
        const char* answer;
    };
    // One Tab reaches the save button and two reach "don't save"; Enter then presses the one with
    // the focus. Each round makes a project of its own, so the first answer cannot influence the
    // second.
    for (const Case c : {Case{1, "saved"}, Case{2, "back"}}) {
        SCOPED_TRACE(c.answer);
        g_log.clear();
        const std::string dir = makeProject(std::string("keys-") + c.answer, {"Cat"});
        ProjectEditor* editor = open(dir);
        editor->cloneCurrentActor();
        editor->_handleBack();
        seconds(1);
        ASSERT_TRUE(shows("TEXT_NOSAVE"));
        for (int i = 0; i < c.tabs; ++i) key(engine::Key::Tab);
        key(engine::Key::Enter);
        seconds(1);
        // Stops the test if nothing was logged, since back() on an empty vector is undefined.
        ASSERT_FALSE(g_log.empty());
        // Just the beginning is compared, because the "back" entry is followed by the folder.
        EXPECT_THAT(g_log.back(), testing::StartsWith(c.answer));
    }
}

TEST_F(ProjectEditorTest, BackWhileTheQuestionIsOpenClosesItAndTheEditorStays) {
    ProjectEditor* editor = open(makeProject("twice", {"Cat"}));
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    ASSERT_TRUE(shows("TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO"));
    // The back key first goes to the open dialog. It closes the question without an answer, so the
    // editor neither saves nor leaves.
    editor->keyBackClicked();
    seconds(1);
    EXPECT_FALSE(shows("TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO"));
    EXPECT_THAT(g_log, testing::IsEmpty());
}

// One press of back, with the dropdown open, has to show the question and close the menu, so that
// the two do not lie over each other.
TEST_F(ProjectEditorTest, TheSaveQuestionClosesTheEditorsMenuThatWasOpen) {
    ProjectEditor* editor = open(makeProject("menu", {"Cat"}));
    editor->cloneCurrentActor();
    ToolbarButtonDropdown* menu = editor->getMainMenu();
    ASSERT_NE(menu, nullptr);
    menu->showDropdown(true);
    seconds(0.5);
    ASSERT_TRUE(menu->isOpen());
    editor->keyBackClicked();
    seconds(1);
    EXPECT_TRUE(shows("TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO"));
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(ProjectEditorTest, BackClosesTheDialogOnTopAndLeavesTheOneBelowIt) {
    // As the user's published projects open over the media chooser: both are standard dialogs of the hub.
    ProjectEditor* editor = open(makeProject("stacked", {"Cat"}));
    engine::Node* hub = editor->getParent();
    ASSERT_NE(hub, nullptr);
    // Held by reference, so that the parent can still be asked for after the hub has removed the
    // node.
    const engine::Ref<engine::Node> below = engine::Node::create();
    const engine::Ref<engine::Node> above = engine::Node::create();
    below->setTag(tags::kStandardDialog);
    above->setTag(tags::kStandardDialog);
    // Both have the same tag and the same depth. What puts one on top is that it was added later,
    // and back must go by that and not simply take the first node with the tag.
    hub->addChild(below, depth::kDialog);
    hub->addChild(above, depth::kDialog);

    editor->keyBackClicked();
    EXPECT_EQ(above->getParent(), nullptr);
    EXPECT_EQ(below->getParent(), hub);
    editor->keyBackClicked();
    EXPECT_EQ(below->getParent(), nullptr);
    EXPECT_THAT(g_log, testing::IsEmpty());
}

// A new project in which nothing was done is thrown away without a question. No seconds pass
// before the checks, as no dialog is involved.
TEST_F(ProjectEditorTest, LeavingAnUnchangedTemporaryProjectDeletesIt) {
    const std::string dir = makeProject("t2", {}, true);
    ProjectEditor* editor = open(dir);
    editor->_handleBack();
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    EXPECT_FALSE(fs::exists(dir));
}

// Going to the background writes the document, so that the work is safe if the app does not come
// back, but it does not count as the child's decision to save. The editor stays changed and the
// question still comes.
TEST_F(ProjectEditorTest, TheBackgroundFindsTheProjectOnDisk) {
    const std::string dir = makeProject("bg", {"Cat"});
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    Studio::sharedInstance()->onAppEnterBackground();
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));
    EXPECT_TRUE(editor->isDirty()) << "Back still asks whether to save the change";
    EXPECT_THAT(g_log, testing::IsEmpty());

    // Once saved, nothing is left to ask about.
    editor->saveProject();
    // With no change left, a second trip to the background must not mark the project as changed.
    Studio::sharedInstance()->onAppEnterBackground();
    EXPECT_FALSE(editor->isDirty());
}

// Saving a temporary project moves its folder, which the open editor cannot follow, so the editor
// asks to be opened again on the new one.
TEST_F(ProjectEditorTest, ATemporaryProjectSavedInTheBackgroundReopensFromItsNewFolderOnItsActor) {
    const std::string dir = makeProject("t3", {"Cat", "Dog"}, true);
    ProjectEditor* editor = open(dir);
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Dog"));
    editor->cloneCurrentActor();
    // The copy's name is read before going away, because the log entry has to end with the actor
    // that was being edited.
    const std::string copy = editor->getSelectedActor()->getLabel();
    Studio::sharedInstance()->onAppEnterBackground();
    EXPECT_THAT(g_log, testing::ElementsAre("reopen " + data::ProjectPaths::getUserProjectParentDir() + "t3/ " + copy));
}

/// The child adds an actor, and the app goes to the background and comes back, which saves it.
void addAnActorAndGoAway(ProjectEditor* editor) {
    // Each call makes the actor count on disk grow by one, and leaves the editor changed.
    editor->cloneCurrentActor();
    Studio::sharedInstance()->onAppEnterBackground();
    Studio::sharedInstance()->onAppEnterForeground();
}

/// No version that the child chose to keep is still put aside.
bool nothingPutAside() {
    // A folder that is not there counts the same as an empty one. It has to be tested first,
    // because fs::is_empty throws for a path that does not exist.
    const std::string aside = data::CppUtil::getTempDir() + "chosen/";
    return !fs::exists(aside) || fs::is_empty(aside);
}

// Goes away twice, with one more actor each time. What "Don't save" brings back must be the
// version from before the first trip, so the second save must not put the first one's result aside
// in its place.
TEST_F(ProjectEditorTest, DontSaveAfterTheSaveOnGoingAwayBringsBackWhatWasKept) {
    // The save on going away keeps the change safe while the app is away; the child's answer comes after it.
    const std::string dir = makeProject("away", {"Cat"});
    const std::string before = runtime::Utils::readFile(dir + "index.json");
    ProjectEditor* editor = open(dir);
    addAnActorAndGoAway(editor);
    ASSERT_THAT(savedActors(dir), testing::SizeIs(2));
    addAnActorAndGoAway(editor);
    ASSERT_THAT(savedActors(dir), testing::SizeIs(3));

    editor->_handleBack();
    seconds(1);
    tap("TEXT_NOSAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    // The document has to be the same text as before the editor was opened, although three actors
    // were in it a moment ago.
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), before);
    EXPECT_FALSE(fs::exists(dir + "syncing.txt")) << "nothing is left to send";
    EXPECT_FALSE(fs::exists(dir + "local.txt"));
    EXPECT_TRUE(nothingPutAside());
}

/// A disk too full to put back every file of what was kept: the child hears of it where the editor goes, and the next
/// editor puts it back whole.
TEST_F(ProjectEditorTest, DontSaveThatCannotPutBackWhatWasKeptSaysSoAndFinishesLater) {
    // The steps are: the save on going away writes two actors, "Don't save" fails to bring the old
    // version back, and the next opening finishes the job before it reads the document.
    const std::string dir = makeProject("awayfull", {"Cat"});
    const std::string before = runtime::Utils::readFile(dir + "index.json");
    ProjectEditor* editor = open(dir);
    addAnActorAndGoAway(editor);
    ASSERT_THAT(savedActors(dir), testing::SizeIs(2));
    {
        // The block ends the disk trouble: when faults is destroyed, writing works again, as the
        // second opening needs.
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = dir});
        leaveWithoutSaving(editor);
        // Makes sure that the restore really ran into the refusal. Without it the test could pass
        // although nothing had gone wrong.
        EXPECT_GT(faults.failed(), 0);
    }
    // The message is queued before the editor leaves, because it is meant for the screen that
    // comes next.
    EXPECT_THAT(g_log, testing::ElementsAre("tell TEXT_PROJECT_RESTORE_FAILED", "back " + dir));
    EXPECT_TRUE(data::ProjectLifecycle::returnWaitsInto(dir));

    // No answer or tap is needed here: opening the project is enough to complete the restore, and
    // the runtime then holds the one actor that was kept.
    open(dir);
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), before);
    EXPECT_THAT(actorNames(), testing::ElementsAre("Cat"));
    EXPECT_TRUE(nothingPutAside());
}

TEST_F(ProjectEditorTest, DontSaveAfterANewProjectMovedOnGoingAwayKeepsItAsItWasMade) {
    const std::string dir = makeProject("awaynew", {"Cat"}, true);
    // The editor's pointer is not kept, since the move to the new folder means that another editor
    // takes over.
    open(dir)->cloneCurrentActor();
    Studio::sharedInstance()->onAppEnterBackground();
    const std::string moved = data::ProjectPaths::getUserProjectParentDir() + "awaynew/";
    ASSERT_THAT(g_log, testing::ElementsAre(testing::StartsWith("reopen " + moved)));
    // After the move the changed version is on disk. "Don't save" then takes back the added actor
    // but not the move.
    ASSERT_THAT(savedActors(moved), testing::SizeIs(2));
    leaveWithoutSaving(reopenMoved(moved));
    EXPECT_THAT(g_log, testing::ElementsAre("back " + moved));
    // Among the child's projects since the save on going away, it goes only where the child deletes it.
    EXPECT_THAT(savedActors(moved), testing::ElementsAre("Cat"));
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(nothingPutAside());
}

/// Reopened from its new folder after the save on going away, a new project still holds the pictures of the actors
/// that the child deleted: "Don't save" brings those actors back.
TEST_F(ProjectEditorTest, DontSaveAfterANewProjectMovedOnGoingAwayBringsBackTheActorsWithTheirPictures) {
    // Starts from an empty project and then writes the document again with two actors, each with a
    // picture file of its own, which makeProject does not offer.
    const std::string dir = makeProject("awaypictures", {}, true);
    fs::create_directories(dir + "commit");
    Runtime* runtime = Runtime::sharedInstance();
    runtime->init(dir);
    for (const std::string label : {"Cat", "Dog"}) {
        const std::string picture = label + ".png";
        // 4 by 4 pixels of four bytes make the 64 bytes of this small, evenly filled picture.
        ASSERT_TRUE(engine::Image::fromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 200), engine::AlphaMode::Straight)
                        ->saveToFile(dir + "commit/" + picture));
        runtime::Sprite* actor = runtime::Sprite::addSprite({.label = label});
        actor->addCostume(engine::makeRef<runtime::Costume>(label + "-look", picture, 2, 2));
        actor->setCostume(0, true);
    }
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
    runtime->reset(true);

    ProjectEditor* editor = open(dir);
    editor->editSprite(runtime->getSpriteByName("Dog"));
    // The strip's handler gets a bare menu item whose tag says which operation is wanted, as if
    // the button in the actor's menu had been tapped.
    engine::Ref<engine::MenuItem> remove = engine::MenuItem::create();
    remove->setTag(ActorSelectorItem::kOpDelete);
    editor->getActors()->onActorOpInvoked(remove);
    seconds(0.5);
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    ASSERT_EQ(runtime->getSpriteByName("Dog"), nullptr);

    Studio::sharedInstance()->onAppEnterBackground();
    const std::string moved = data::ProjectPaths::getUserProjectParentDir() + "awaypictures/";
    ASSERT_THAT(g_log, testing::ElementsAre(testing::StartsWith("reopen " + moved)));
    // The moved document no longer mentions the deleted actor, so nothing in it points to
    // "Dog.png". The file must still have come along, or the actor could not be brought back whole
    // below.
    ASSERT_THAT(savedActors(moved), testing::ElementsAre("Cat"));
    leaveWithoutSaving(reopenMoved(moved));
    EXPECT_THAT(g_log, testing::ElementsAre("back " + moved));
    EXPECT_THAT(savedActors(moved), testing::ElementsAre("Cat", "Dog"));
    EXPECT_TRUE(fs::exists(moved + "commit/Dog.png")) << "the picture of the actor that came back";
    EXPECT_TRUE(fs::exists(moved + "commit/Cat.png"));
    EXPECT_TRUE(nothingPutAside());
}

// The counterpart of the "Don't save" tests: the change stays, and the version that was put aside
// is dropped, since nobody can ask for it any more.
TEST_F(ProjectEditorTest, SaveAfterTheSaveOnGoingAwayKeepsTheChange) {
    const std::string dir = makeProject("awaysave", {"Cat"});
    ProjectEditor* editor = open(dir);
    addAnActorAndGoAway(editor);
    editor->_handleBack();
    seconds(1);
    tap("TEXT_SAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("saved"));
    EXPECT_THAT(savedActors(dir), testing::SizeIs(2));
    EXPECT_TRUE(nothingPutAside());
}

// First copies an asset by its plain name, which creates the target folder on the way. Then it
// tries names that lead upwards, an absolute path and an empty name; each must be refused with
// false, and nothing may appear beside the target's assets.
TEST_F(ProjectEditorTest, ACopiedAssetNeverLeavesTheFoldersItIsCopiedBetween) {
    const std::string from = folder().path("from/");
    const std::string to = folder().path("to/");
    fs::create_directories(from + "assets");
    runtime::Utils::write(from + "assets/cat.png", "cat");
    runtime::Utils::write(folder().path("secret.txt"), "secret");

    EXPECT_TRUE(ProjectEditorActors::copyProjectAsset("cat.png", from, to));
    EXPECT_EQ(runtime::Utils::readFile(to + "assets/cat.png"), "cat");
    for (const char* name : {"../secret.txt", "../../secret.txt", "/etc/passwd", ""}) {
        EXPECT_FALSE(ProjectEditorActors::copyProjectAsset(name, from + "assets/", to)) << name;
    }
    EXPECT_FALSE(fs::exists(to + "secret.txt"));
}

TEST_F(ProjectEditorTest, ARunningProjectsBottomControlsKeepClearOfPlayAndStop) {
    ProjectEditor* editor = open(makeProject("band", {"Cat"}));
    const engine::Rect band = Studio::sharedInstance()->getBottomRuntimeControlRectInScreenCoordinates();
    EXPECT_EQ(band.origin.y, dp(24));
    const engine::MenuItemToggle* toggle = editor->getPlayStopToggle();
    ASSERT_NE(toggle, nullptr);
    // The toggle's position is its middle, so half its width is taken off to get its left edge.
    // The band has to end at least dp(20) before that edge, with half a unit allowed for rounding.
    EXPECT_LE(band.origin.x + band.size.width, toggle->getPosition().x - widthOf(toggle) / 2 - dp(20) + 0.5f);
    EXPECT_GT(band.size.width, 0);
}

// The configuration mixes good entries with ones that must be passed over: an actor that does not
// exist, an unknown block, a choice that is a number and an option with text where true or false
// belongs.
TEST_F(ProjectEditorTest, AConfigurationPicksTheActorFillsItsValuesAndAddsItsScripts) {
    const std::string dir = makeProject("config", {"Rocket", "Moon"});
    // Read from the file beside the document when the editor starts, so it has to be written
    // before open.
    runtime::Utils::write(dir + "config.json", R"({
        "palette": [{"func": "blockMotionMove"}, {"func": "registerFlagTrigger"}],
        "choices": {"planet": [["mars", "Mars"], ["venus"], "earth", 3]},
        "data": {"Moon": {"variables": {"speed": 7}}, "Nobody": {"variables": {"x": 1}}},
        "options": {"studio.actors.select": "Moon", "studio.tools.hidden": false, "studio.hidden": "yes"},
        "code": {"Moon": [{"func": "registerFlagTrigger"}, {"func": "blockMotionMove"}, {"func": "nothing-like-it"}],
                 "Nobody": {"func": "registerFlagTrigger"}}
    })");
    ProjectEditor* editor = open(dir);

    runtime::Sprite* moon = Runtime::sharedInstance()->getSpriteByName("Moon");
    ASSERT_NE(moon, nullptr);
    // The configured actor stays chosen after the rest of the start.
    EXPECT_EQ(editor->getSelectedActor(), moon);
    // The number 7 in the file is read back as the text "7".
    EXPECT_EQ(moon->getVariables().get("speed").getString(), "7");
    // Three blocks are listed for this actor, and the one with the unknown name is skipped, which
    // leaves two scripts.
    EXPECT_THAT(moon->getScripts(), testing::SizeIs(2));
    // The missing actor's flag block must not have been registered under any other actor, so just
    // one flag trigger exists.
    EXPECT_THAT(Runtime::sharedInstance()->getTriggers(runtime::Trigger::Flag), testing::SizeIs(1));
    EXPECT_FALSE(editor->getOptions().toolsHidden);
    // "yes" is text and no truth value, so the option stays off.
    EXPECT_FALSE(editor->getOptions().studioHidden);

    // The configured blocks are the palette's common ones, and stay so when it lists another category first.
    ToolsPalette* palette = editor->getTools();
    palette->setCategory("motion");
    palette->setCategory("custom");
    EXPECT_EQ(palette->getNumBlocks(), 2u);

    // Of the four choices the number 3 is dropped. ["mars", "Mars"] is a value with a label, while
    // ["venus"] and the bare "earth" give a value alone, and for "venus" the label is then the
    // same text.
    const auto planets = InputDropDown::getType("planet");
    if (!planets) FAIL() << "no planets";
    ASSERT_EQ(planets->size(), 3u);
    EXPECT_EQ((*planets)[0].value, "mars");
    EXPECT_EQ((*planets)[0].label, "Mars");
    EXPECT_EQ((*planets)[1].label, "venus");
    EXPECT_EQ((*planets)[2].value, "earth");
    // The choices are kept in a static place, so they are cleared here or the next tests would see
    // them too.
    InputDropDown::resetOverrides();
}

TEST_F(ProjectEditorTest, OneDragOfAnActorOnTheStageIsOneUndoStep) {
    ProjectEditor* editor = open(makeProject("drag", {"Cat"}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    Runtime* runtime = Runtime::sharedInstance();

    runtime->broadcastRuntimeEvent("spritereleased");
    // The count is already 1 after opening, for the first snapshot. A release with no change
    // before it must not add to it.
    EXPECT_EQ(history.getUndoCount(), 1u);
    // While the finger moves there may be many change events, but the release is what closes the
    // step: two changes and one release raise the count from 1 to 2.
    runtime->broadcastRuntimeEvent("spritemodified");
    runtime->broadcastRuntimeEvent("spritemodified");
    runtime->broadcastRuntimeEvent("spritereleased");
    EXPECT_EQ(history.getUndoCount(), 2u);

    // While the project plays, the editor leaves it alone.
    runtime->setPlaying(true);
    runtime->broadcastRuntimeEvent("spritemodified");
    runtime->broadcastRuntimeEvent("spritereleased");
    runtime->setPlaying(false);
    EXPECT_EQ(history.getUndoCount(), 2u);

    // A name that no actor has leaves no actor edited, and the parts show the stage.
    runtime->broadcastRuntimeEvent("spriteclicked", "Nobody");
    EXPECT_EQ(editor->getSelectedActor(), nullptr);
    runtime->broadcastRuntimeEvent("spriteclicked", "Cat");
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Cat");
}

TEST_F(ProjectEditorTest, TheMenuOffersWhatCanBeDoneNow) {
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "menu/";
    fs::create_directories(dir);
    Runtime* runtime = Runtime::sharedInstance();
    runtime->init(dir);
    runtime->reset(true);
    runtime::Sprite* board = runtime::Sprite::addSprite({.label = "Board"});
    // A variable with this name is what makes the project count as one that uses the board; the
    // menu decides by it which guide to offer.
    board->getVariables().set("hardware_micro_bit_id", runtime::BlockValue(std::string("1")));
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
    runtime->reset(true);

    ProjectEditor* editor = open(dir);
    ToolbarButtonDropdown* menu = editor->getMainMenu();
    // An id with no entry in the menu gives a null item, so absent and hidden are treated alike.
    const auto visible = [menu](int id) { return menu->getMenuItem(id) && menu->getMenuItem(id)->isVisible(); };
    const auto enabled = [menu](int id) { return menu->getMenuItem(id) && menu->getMenuItem(id)->isEnabled(); };

    // Works out again what is shown and enabled. The menu does not follow the editor by itself, so
    // this is called before each group of checks.
    editor->onPrepareOptionsMenu();
    EXPECT_FALSE(enabled(ProjectEditorMenu::Undo));
    EXPECT_FALSE(enabled(ProjectEditorMenu::Redo));
    // Only a board: its own guide (which is in English only), and none for other devices.
    EXPECT_THAT(appui::DeviceUIHelper::getHardwareIds(), testing::Contains("hardware_micro_bit_id"));
    EXPECT_EQ(visible(ProjectEditorMenu::Microbit), VexlorI18N::isEnglish());
    EXPECT_FALSE(visible(ProjectEditorMenu::Devices));
    // On the stage, with an actor edited: reset and duplicate, but no tidying up.
    EXPECT_TRUE(visible(ProjectEditorMenu::ResetActors));
    EXPECT_TRUE(visible(ProjectEditorMenu::Copy));
    EXPECT_FALSE(visible(ProjectEditorMenu::Rearrange));

    // Copying makes undo possible, and undoing it swaps the two: undo is greyed out and redo is
    // offered.
    editor->cloneCurrentActor();
    editor->onPrepareOptionsMenu();
    EXPECT_TRUE(enabled(ProjectEditorMenu::Undo));
    editor->undoButtonPressed();
    editor->onPrepareOptionsMenu();
    EXPECT_FALSE(enabled(ProjectEditorMenu::Undo));
    EXPECT_TRUE(enabled(ProjectEditorMenu::Redo));

    // In the code view the entries for the stage give way to the one for tidying up the scripts.
    editor->showEditor(true);
    editor->onPrepareOptionsMenu();
    EXPECT_TRUE(visible(ProjectEditorMenu::Rearrange));
    EXPECT_FALSE(visible(ProjectEditorMenu::ResetActors));
    EXPECT_FALSE(visible(ProjectEditorMenu::Copy));
}

TEST_F(ProjectEditorTest, TheStageViewFramesTheEditedActorAndTheCodeViewDoesNot) {
    ProjectEditor* editor = open(makeProject("frame", {"Cat", "Dog"}));
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    // The frame counts as shown only if the outline and the info panel are both visible; the
    // answer is then the name on the panel.
    const auto framed = [viewer]() -> std::string {
        if (!viewer->getOutline()->isVisible() || !viewer->getInfoPanel()->isVisible()) return "(none)";
        return viewer->getInfoLabel()->getString();
    };
    Runtime* runtime = Runtime::sharedInstance();
    EXPECT_EQ(framed(), "Cat");
    EXPECT_TRUE(viewer->getCodeButton()->isVisible());

    editor->showEditor(true);
    EXPECT_EQ(framed(), "(none)");
    // Choosing another actor while the code is shown must not bring the frame up. It appears on
    // the new actor once the stage is back.
    editor->editSprite(runtime->getSpriteByName("Dog"));
    EXPECT_EQ(framed(), "(none)");
    editor->showEditor(false);
    seconds(0.5);
    EXPECT_EQ(framed(), "Dog");

    // A copy made on the stage is framed at once; undo takes it away, and with it the frame.
    editor->cloneCurrentActor();
    const std::string copy = editor->getSelectedActor()->getLabel();
    EXPECT_NE(copy, "Dog");
    EXPECT_EQ(framed(), copy);
    editor->undoButtonPressed();
    EXPECT_EQ(framed(), "(none)");
    // The redo brings the copy back, but the choice made in between is kept, so the frame stays on
    // "Dog".
    editor->editSprite(runtime->getSpriteByName("Dog"));
    editor->redoButtonPressed();
    EXPECT_EQ(framed(), "Dog");

    editor->editSprite(runtime->getBackground());
    EXPECT_EQ(framed(), "(none)");
    // Deleting on the stage asks first: no keeps the actor framed, yes takes it away with its frame.
    editor->editSprite(runtime->getSpriteByName("Cat"));
    ASSERT_TRUE(viewer->getDeleteButton()->isVisible());
    viewer->getDeleteButton()->activate();
    seconds(0.5);
    ASSERT_TRUE(shows("TEXT_CONFIRM_NO"));
    EXPECT_EQ(framed(), "Cat");
    tap("TEXT_CONFIRM_NO");
    seconds(1);
    EXPECT_EQ(framed(), "Cat");
    EXPECT_NE(runtime->getSpriteByName("Cat"), nullptr);
    viewer->getDeleteButton()->activate();
    seconds(0.5);
    ASSERT_TRUE(shows("TEXT_CONFIRM_YES"));
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    EXPECT_EQ(framed(), "(none)");
    EXPECT_EQ(runtime->getSpriteByName("Cat"), nullptr);
}

TEST_F(ProjectEditorTest, TheStripHasATileForEveryActorAfterCopyingAndDeleting) {
    ProjectEditor* editor = open(makeProject("tiles", {}));
    const auto tiles = [editor] { return editor->getActors()->getItems().size(); };
    // Even a project without actors has one tile, the stage's, so the number is always the actors
    // plus one.
    ASSERT_EQ(tiles(), 1u);

    // A picture from the chooser is a new actor wearing it.
    engine::Ref<engine::Dictionary> picture = engine::Dictionary::create();
    picture->setObject("costume", engine::String::create("Star"));
    picture->setObject("file", engine::String::create("blank.png"));
    editor->getActorOps()._addAsset(picture);
    frames();
    EXPECT_EQ(tiles(), 2u);
    editor->cloneCurrentActor();
    EXPECT_EQ(tiles(), 3u);
    editor->showEditor(true);
    // Deletes at once, without the question that the strip's menu asks. The stage becomes
    // selected, as the first tile shows at the end.
    editor->getActorOps()._deleteCurrentActor();
    EXPECT_EQ(tiles(), 2u);
    ActorSelectorItem* stage = ActorSelector::tileOf(editor->getActors()->getItems().front());
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isSelected());
}

TEST_F(ProjectEditorTest, AChosenPictureTakesItsCentreAndTheActorLeftKeepsWhereItsCanvasStood) {
    ProjectEditor* editor = open(makeProject("picture-centre", {"Cat"}));
    runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
    ASSERT_NE(cat, nullptr);
    std::string longScript = "start";
    // Forty blocks make the script longer than the view, so that the canvas has somewhere to
    // scroll to.
    for (int i = 0; i < 40; ++i) longScript += "; looksSay Hello";
    test::ProgramRunner::load(longScript, cat);
    editor->editSprite(cat);
    editor->showEditor(true);
    seconds(0.5);
    CodeCanvas* canvas = editor->getEditor();
    const engine::Point opened = canvas->getViewState();
    // As far down the script as the canvas goes.
    canvas->setViewState({opened.x, 1e6f});
    seconds(0.5);
    const engine::Point stood = canvas->getViewState();
    ASSERT_NE(stood, opened);

    // The codes lie as on a keypad; one outside it centres the picture.
    const struct {
        int code;
        float x, y;  // of the picture's width and height, from its top left corner
    } cases[] = {{1, 0, 0}, {3, 1, 0}, {5, 0.5f, 0.5f}, {8, 0.5f, 1}, {9, 1, 1}, {42, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        engine::Ref<engine::Dictionary> picture = engine::Dictionary::create();
        picture->setObject("costume", engine::String::create("Sky"));
        picture->setObject("file", engine::String::create("common/actor-create.png"));
        picture->setObject("center", engine::Integer::create(c.code));
        editor->getActorOps()._addAsset(picture);
        frames();
        runtime::Costume* costume = editor->getSelectedActor()->getCostume(0);
        ASSERT_NE(costume, nullptr);
        const engine::Size size = costume->getTexture()->getContentSize();
        // The picture must not be square, or a mix-up of width and height would go unnoticed.
        ASSERT_NE(size.width, size.height);
        EXPECT_DOUBLE_EQ(costume->getCx(), size.width * c.x) << c.code;
        EXPECT_DOUBLE_EQ(costume->getCy(), size.height * c.y) << c.code;
    }

    // The new actor's canvas is moved elsewhere; going back to the first shows its own again.
    canvas->setViewState(opened);
    seconds(0.5);
    editor->editSprite(cat);
    seconds(0.5);
    EXPECT_EQ(canvas->getViewState(), stood);

    // Every way of adding an actor keeps where the one left stood, each time at another place, so that a place kept
    // by an earlier addition does not pass for this one's.
    PaintEditorImage painting(nullptr, "Splash", 5, 6, -1, -1);
    painting.setSavedFilePath("splash.png");
    // Holds a pointer to the local painting, and the lambdas below capture by reference, so both
    // have to live until the loop has ended.
    const std::vector<PaintEditorImage*> painted{&painting};
    const struct {
        const char* way;
        std::function<void()> add;
    } additions[] = {
        {"a chosen picture",
         [&] {
             engine::Ref<engine::Dictionary> picture = engine::Dictionary::create();
             picture->setObject("costume", engine::String::create("Moon"));
             picture->setObject("file", engine::String::create("common/actor-create.png"));
             editor->getActorOps()._addAsset(picture);
         }},
        {"a painted actor", [&] { editor->getActorOps()._addDrawingAsset(nullptr, &painted); }},
        {"a copy", [&] { editor->getActorOps().cloneCurrentActor(); }},
    };
    float step = 0;
    for (const auto& addition : additions) {
        editor->editSprite(cat);
        seconds(0.5);
        // Each round goes a quarter of the scrolling range further down: a quarter, a half, then
        // three quarters. These places differ from each other and lie inside what the canvas can
        // reach, so none is pulled back to the limit.
        step += (stood.y - opened.y) / 4;
        const engine::Point here{opened.x, opened.y + step};
        canvas->setViewState(here);
        runtime::Sprite* before = editor->getSelectedActor();
        addition.add();
        frames();
        ASSERT_NE(editor->getSelectedActor(), before) << addition.way;
        // Puts the canvas somewhere else first, so that the match below comes from the place that
        // was kept and not from a canvas that never moved.
        canvas->setViewState(opened);
        seconds(0.5);
        editor->editSprite(cat);
        seconds(0.5);
        EXPECT_EQ(canvas->getViewState(), here) << addition.way;
    }
}

// Asking the question must not mark the project as changed; only the deletion after yes may do
// that. The same menu item serves both attempts.
TEST_F(ProjectEditorTest, ACancelledDeleteLeavesTheProjectUnchangedAndADoneOneChanged) {
    ProjectEditor* editor = open(makeProject("cancel-delete", {"Cat"}));
    Runtime* runtime = Runtime::sharedInstance();
    editor->editSprite(runtime->getSpriteByName("Cat"));
    editor->showEditor(true);
    seconds(0.5);
    ASSERT_FALSE(editor->isDirty());
    engine::Ref<engine::MenuItem> remove = engine::MenuItem::create();
    remove->setTag(ActorSelectorItem::kOpDelete);
    // The handler opens the question and does not wait for the answer, so time has to pass before
    // the buttons can be tapped.
    editor->getActors()->onActorOpInvoked(remove);
    seconds(0.5);
    ASSERT_TRUE(shows("TEXT_CONFIRM_NO"));
    tap("TEXT_CONFIRM_NO");
    seconds(1);
    EXPECT_NE(runtime->getSpriteByName("Cat"), nullptr);
    EXPECT_FALSE(editor->isDirty());

    editor->getActors()->onActorOpInvoked(remove);
    seconds(0.5);
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    EXPECT_EQ(runtime->getSpriteByName("Cat"), nullptr);
    EXPECT_TRUE(editor->isDirty());
}

TEST_F(ProjectEditorTest, TheStageViewSilencesWhatTheCodeViewSetPlaying) {
    ProjectEditor* editor = open(makeProject("quiet", {"Cat"}));
    editor->showEditor(true);
    engine::AudioEngine* audio = engine::AudioEngine::sharedInstance();
    audio->playBackgroundMusic("sounds/button-click.mp3", true);
    const engine::EffectId effect = audio->playEffect("sounds/button-click.mp3", true);
    // Both sounds have to be heard before the view changes, or their silence afterwards would
    // prove nothing.
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    ASSERT_TRUE(audio->isEffectPlaying(effect));
    editor->showEditor(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isEffectPlaying(effect));
}

TEST_F(ProjectEditorTest, AnActorFromAnotherProjectComesToTheMiddleOfTheView) {
    const std::string other = data::ProjectPaths::getUserProjectParentDir() + "other/";
    fs::create_directories(other);
    Runtime* runtime = Runtime::sharedInstance();
    runtime->init(other);
    runtime->reset(true);
    // The place is away from the middle, so the check at the end can tell the position from the
    // other project apart from the one given on arrival.
    runtime::Sprite::addSprite({.label = "Rocket", .x = 120, .y = -80});
    ASSERT_TRUE(runtime::Serialize::serialize(other + "index.json", runtime::SerializeContext{}));
    runtime->reset(true);

    ProjectEditor* editor = open(makeProject("mine", {"Cat"}));
    engine::Ref<engine::Dictionary> entry = engine::Dictionary::create();
    // The "project" type says that a whole actor is to be taken from another project: the folder
    // and document say from where, and the label says which one.
    entry->setObject("type", engine::String::create("project"));
    entry->setObject("projectDir", engine::String::create(other));
    entry->setObject("indexFile", engine::String::create(other + "index.json"));
    entry->setObject("label", engine::String::create("Rocket"));
    editor->getActorOps()._addAsset(entry);

    runtime::Sprite* rocket = runtime->getSpriteByName("Rocket");
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(editor->getSelectedActor(), rocket);
    const runtime::Stage* stage = runtime->getStage();
    // The actor lands in the middle of the stage, half its width and height, whatever place it had
    // in its own project.
    EXPECT_DOUBLE_EQ(rocket->getSpriteObj()->spriteGetPositionX(), stage->getWidth() / 2);
    EXPECT_DOUBLE_EQ(rocket->getSpriteObj()->spriteGetPositionY(), stage->getHeight() / 2);
    EXPECT_TRUE(editor->isDirty());
}

}
}

namespace editor {
namespace {

// Plays and stops the project once before leaving. The title and tags given in the dialog must
// reach the saved document all the same.
TEST_F(ProjectEditorTest, TheSaveDialogsTitleAndTagsAreSavedAfterPlayAndStopToo) {
    const std::string dir = makeProject("played", {"Cat"}, true);
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    // 1 is play and 0 is stop. The toggle is set by hand first, because the handler is called
    // directly and finds the choice in it.
    for (const int index : {1, 0}) {
        editor->getPlayStopToggle()->setSelectedIndex(index);
        editor->onPlayOrStopSelected(editor->getPlayStopToggle());
        seconds(0.5);
    }
    editor->_handleBack();
    seconds(1);
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_TRUE(dialog);
    tap("TEXT_TAG_GAME");
    // With the focus in the title, typing adds to what is there: "Space Race" becomes "Space Race
    // 2".
    dialog->focus();
    type(" 2");
    tap("TEXT_SAVE");
    seconds(1);

    util::JsonDocument document;
    ASSERT_TRUE(
        runtime::Serialize::load(document, data::ProjectPaths::getUserProjectParentDir() + "played/index.json"));
    EXPECT_STREQ(document["project"]["projectName"].GetString(), "Space Race 2");
    ASSERT_TRUE(document["metadata"].HasMember("tags"));
    // A tag is kept in the words of the box that the child ticked.
    EXPECT_EQ(document["metadata"]["tags"][0].GetString(), tr("TEXT_TAG_GAME"));
}

TEST_F(ProjectEditorTest, TheSaveDialogsTitleAndTagsAreSavedWithAScreenshot) {
    const std::string dir = makeProject("tagged", {"Cat"}, true);
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    // The preview is made when the question opens. Saving turns it into the project's screenshot,
    // so at the end that file is there and the preview is not.
    ASSERT_TRUE(fs::exists(dir + "screenshot_preview.png"));
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_TRUE(dialog);
    tap("TEXT_TAG_GAME");
    dialog->focus();
    type(" 2");
    tap("TEXT_SAVE");
    seconds(1);

    EXPECT_THAT(g_log, testing::ElementsAre("saved"));
    const std::string saved = data::ProjectPaths::getUserProjectParentDir() + "tagged/";
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, saved + "index.json"));
    EXPECT_STREQ(document["project"]["projectName"].GetString(), "Space Race 2");
    // The tags are checked in the runtime here, while the title is read from the document.
    EXPECT_EQ(Runtime::sharedInstance()->getProjectMetadata()->m_vTags, std::vector{tr("TEXT_TAG_GAME")});
    EXPECT_TRUE(fs::exists(saved + "screenshot.png"));
    EXPECT_FALSE(fs::exists(saved + "screenshot_preview.png"));
}

TEST_F(ProjectEditorTest, DontSaveThrowsThePreviewsAwaySoThatNoLaterSavePromotesThem) {
    const std::string dir = makeProject("previews", {"Cat"});
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    // A second preview, put there as if left from earlier. "Don't save" has to delete it along
    // with the one that the question made, because a later save would otherwise take it for its
    // own.
    runtime::Utils::write(dir + "lvls_screenshot_preview.png", "old");
    ASSERT_TRUE(fs::exists(dir + "screenshot_preview.png"));
    tap("TEXT_NOSAVE");
    seconds(1);
    EXPECT_THAT(g_log, testing::ElementsAre("back " + dir));
    EXPECT_FALSE(fs::exists(dir + "screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(dir + "lvls_screenshot_preview.png"));
}

}
}

namespace editor {
namespace {

// Adds the preferences dialog to the project editor's fixture.
class PrefsDialogTest : public ProjectEditorTest {
protected:
    // Runs after the base class has set up the app's language, and fixes it to English, so that tr
    // gives the same texts wherever the tests run.
    PrefsDialogTest() { VexlorI18N::setLanguage("en"); }

    // The dialog is looked for among the editor's own children and not in the hub. Gives nullptr
    // if the menu entry did not open one.
    MVOProjectEditorPrefsDialog* openPrefs(ProjectEditor* editor) {
        editor->onMenuItemSelected(ProjectEditorMenu::Preferences);
        seconds(0.5);
        for (engine::Node* child : editor->getChildren()) {
            if (auto* dialog = dynamic_cast<MVOProjectEditorPrefsDialog*>(child)) return dialog;
        }
        return nullptr;
    }
};

TEST_F(PrefsDialogTest, ApplyChangesOnlyWhatDiffersAndTheTabsKeepTheirValues) {
    const std::string dir = makeProject("prefs", {"Cat"});
    ProjectEditor* editor = open(dir);
    MVOProjectEditorPrefsDialog* dialog = openPrefs(editor);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(shows(tr("TEXT_PEPREFS_LEVEL_EDITOR")));
    EXPECT_TRUE(shows(tr("TEXT_PEPREFS_UI_SOUNDS")));
    // A copy of the values as the dialog opened, against which the later ones are compared.
    const MVOPEPrefsData before = dialog->getData();

    tap(tr("TEXT_PEPREFS_CODE"));
    seconds(0.2);
    EXPECT_FALSE(shows(tr("TEXT_PEPREFS_UI_SOUNDS")));
    // Changes one setting on the code tab, then visits two other tabs. The change must still be in
    // the dialog's data, although the page it was made on is no longer shown.
    tap(tr("TEXT_PEPREFS_ENABLE_LINE_EDITING"));
    tap(tr("TEXT_PEPREFS_WARNINGS"));
    seconds(0.2);
    EXPECT_TRUE(shows(tr("TEXT_PEPREFS_COMING_SOON")));
    tap(tr("TEXT_PEPREFS_EDITOR"));
    seconds(0.2);
    EXPECT_TRUE(shows(tr("TEXT_PEPREFS_LEVEL_EDITOR")));
    EXPECT_EQ(dialog->getData().m_bLineEditing, !before.m_bLineEditing);

    tap(tr("TEXT_APPLY"));
    seconds(0.5);
    EXPECT_FALSE(shows(tr("TEXT_APPLY")));
    // Until Apply is tapped the choice lives in the dialog; now the project's metadata has it, and
    // the project counts as changed.
    EXPECT_EQ(Runtime::sharedInstance()->getProjectMetadata()->m_codeCanvasConfig.isLineLayoutStyle(),
              !before.m_bLineEditing);
    EXPECT_TRUE(editor->isDirty());
    // No undo step for a change of settings.
    EXPECT_FALSE(editor->_getCommandManager()->canUndo());
}

TEST_F(PrefsDialogTest, CodeInLinesHasNothingToTidyUp) {
    ProjectEditor* editor = open(makeProject("lines", {"Cat"}));
    editor->getEditor()->getConfig().enableLineLayoutStyle(false);
    editor->showEditor(true);
    ToolbarButtonDropdown* menu = editor->getMainMenu();
    editor->onPrepareOptionsMenu();
    EXPECT_TRUE(menu->getMenuItem(ProjectEditorMenu::Rearrange)->isVisible());
    // Goes past the dialog and hands the values straight to the method that Apply ends in. The
    // menu has to be prepared again before it shows the effect.
    editor->onProjectEditorPrefsDialogApply(MVOPEPrefsData(false, true, true));
    ASSERT_TRUE(editor->getEditor()->getConfig().isLineLayoutStyle());
    editor->onPrepareOptionsMenu();
    EXPECT_FALSE(menu->getMenuItem(ProjectEditorMenu::Rearrange)->isVisible());
}

TEST_F(PrefsDialogTest, ApplyingNothingOrClosingLeavesTheProjectClean) {
    ProjectEditor* editor = open(makeProject("prefs2", {"Cat"}));
    ASSERT_TRUE(openPrefs(editor));
    // Two taps bring the box back to where it was, so Apply finds no difference and leaves the
    // project unmarked.
    tap(tr("TEXT_PEPREFS_UI_SOUNDS"));
    tap(tr("TEXT_PEPREFS_UI_SOUNDS"));
    tap(tr("TEXT_APPLY"));
    seconds(0.5);
    EXPECT_FALSE(editor->isDirty());

    MVOProjectEditorPrefsDialog* dialog = openPrefs(editor);
    tap(tr("TEXT_PEPREFS_LEVEL_EDITOR"));
    // Closes the dialog without Apply, which must drop the change made just before.
    dialog->dismiss(nullptr);
    seconds(0.5);
    EXPECT_FALSE(editor->isDirty());
    EXPECT_FALSE(Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor);
}

TEST_F(PrefsDialogTest, UntickingLevelsWithOneLevelAsksNothing) {
    ProjectEditor* editor = open(makeProject("prefs3", {"Cat"}));
    // Set before the dialog opens, as it fills its boxes from the metadata at that moment.
    Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor = true;
    MVOProjectEditorPrefsDialog* dialog = openPrefs(editor);
    ASSERT_TRUE(dialog && dialog->getData().m_bLevels);
    tap(tr("TEXT_PEPREFS_LEVEL_EDITOR"));
    seconds(0.5);
    // With one level there is nothing that switching off would delete, so the question that longer
    // lists bring does not come.
    EXPECT_FALSE(shows(tr("TEXT_CONTINUE")));
    EXPECT_FALSE(dialog->getData().m_bLevels);
    tap(tr("TEXT_APPLY"));
    seconds(0.5);
    EXPECT_FALSE(Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor);
    EXPECT_TRUE(editor->isDirty());
}

}
}

namespace editor {
namespace {

/// A project whose document carries a tutorial of one step.
std::string withTutorial(const std::string& dir) {
    util::JsonDocument document;
    EXPECT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    util::JsonDocument notes;
    notes.Parse(R"([{"comment": "<body><h1>Move</h1><p>Drag a block in.</p></body>"}])");
    // The notes belong to a local document with its own memory. They are copied with the target's
    // allocator, so the value stays good after that document is gone.
    document.AddMember("notes", util::JsonValue(notes, document.GetAllocator()), document.GetAllocator());
    EXPECT_TRUE(util::JsonUtils::write(document, dir + "index.json"));
    return dir;
}

// The save question offers to keep the tutorial, with the box unticked unless the editor was
// opened to keep it. Saving without a touch to the box therefore drops it.
TEST_F(ProjectEditorTest, UntickingTheTutorialInTheSaveDialogSavesTheProjectWithoutIt) {
    const std::string dir = withTutorial(makeProject("tutorial", {"Cat"}));
    ProjectEditor* editor = open(dir);
    ASSERT_TRUE(Runtime::sharedInstance()->getTutorial());
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_TRUE(dialog && dialog->hasTutorial());
    // Not kept unless the editor was opened to keep it.
    EXPECT_FALSE(dialog->shouldKeepTutorial());
    tap("TEXT_SAVE");
    seconds(1);
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    // Three outcomes are accepted as "no tutorial": the member is missing, is no list, or is an
    // empty list.
    EXPECT_FALSE(document.HasMember("notes") && document["notes"].IsArray() && !document["notes"].Empty());
}

TEST_F(ProjectEditorTest, TickingTheTutorialKeepsItInTheSavedProject) {
    const std::string dir = withTutorial(makeProject("kept", {"Cat"}));
    ProjectEditor* editor = open(dir);
    editor->cloneCurrentActor();
    editor->_handleBack();
    seconds(1);
    // The box starts unticked, so this one tap ticks it, and the single step must be found in the
    // saved document.
    tap("TEXT_CONFIRM_SAVE_WITH_TUTORIAL");
    tap("TEXT_SAVE");
    seconds(1);
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    ASSERT_TRUE(document.HasMember("notes") && document["notes"].IsArray());
    EXPECT_EQ(document["notes"].Size(), 1u);
}

TEST_F(ProjectEditorTest, ResettingActorsUndefiningAndUndoInAMinecraftProjectAreChangesToSave) {
    ProjectEditor* editor = open(makeProject("marks", {"Cat"}));
    ASSERT_FALSE(editor->isDirty());
    EXPECT_TRUE(editor->onMenuItemSelected(ProjectEditorMenu::ResetActors));
    EXPECT_TRUE(editor->isDirty());
    // The mark is taken off between the actions, so that each has to set it again by itself.
    editor->setDirty(false);
    editor->variableUndefined("score");
    EXPECT_TRUE(editor->isDirty());
    editor->setDirty(false);
    editor->functionUndefined("jump");
    EXPECT_TRUE(editor->isDirty());

    const std::string dir = makeProject("mc-undo", {"Steve"});
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    // makeProject leaves the runtime empty, so the document is loaded back into it, given its
    // project type and written once more.
    Runtime::sharedInstance()->init(dir);
    ASSERT_TRUE(runtime::Serialize::deserialize(document, runtime::SerializeContext{}));
    Runtime::sharedInstance()->setProjectType("mcpe");
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
    ProjectEditor* minecraft = open(dir);
    ASSERT_TRUE(minecraft->isInMinecraftMode());
    minecraft->editSprite(Runtime::sharedInstance()->getSpriteByName("Steve"));
    minecraft->cloneCurrentActor();
    // Copying had marked the project. With the mark removed, the one found at the end can have
    // come from the undo alone.
    minecraft->setDirty(false);
    minecraft->undoButtonPressed();
    EXPECT_THAT(actorNames(), testing::ElementsAre("Steve"));
    EXPECT_TRUE(minecraft->isDirty());
    // The type sits in the shared runtime, so it is cleared before the next test.
    Runtime::sharedInstance()->setProjectType({});
}

TEST_F(ProjectEditorTest, AMinecraftProjectOffersItsGuideInPlaceOfTheDeviceGuides) {
    const std::string dir = makeProject("mc", {});
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    // Loads the empty project back into the runtime, because the project type is set there and
    // reaches the file with the next save.
    Runtime::sharedInstance()->init(dir);
    ASSERT_TRUE(runtime::Serialize::deserialize(document, runtime::SerializeContext{}));
    Runtime::sharedInstance()->setProjectType("mcpe");
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));

    ProjectEditor* editor = open(dir);
    ASSERT_TRUE(editor->isInMinecraftMode());
    ToolbarButtonDropdown* menu = editor->getMainMenu();
    ASSERT_TRUE(menu);
    // Looks at whether the entries exist at all, where the other menu test looks at whether they
    // are visible.
    EXPECT_TRUE(menu->hasItem(ProjectEditorMenu::Minecraft));
    EXPECT_FALSE(menu->hasItem(ProjectEditorMenu::Devices));
    EXPECT_FALSE(menu->hasItem(ProjectEditorMenu::Microbit));
    // Before any deploy there is no world to connect to.
    EXPECT_TRUE(editor->onMenuItemSelected(ProjectEditorMenu::Minecraft));
    // The brackets are empty because no command for connecting is known yet.
    EXPECT_THAT(g_log, testing::ElementsAre("minecraft guide []"));
    Runtime::sharedInstance()->setProjectType({});
}

TEST_F(PrefsDialogTest, SwitchingLevelsOffAsksFirstNamingTheLevelThatStays) {
    const std::string dir = makeProject("levels3", {"Cat"});
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    util::JsonDocument levels;
    levels.Parse(R"([{"name": "Forest"}, {"name": "Cave"}, {"name": "Sky"}])");
    auto& allocator = document.GetAllocator();
    // The old member has to go first: rapidjson would add a second one with the same name, and a
    // lookup would still find the first.
    document["project"].RemoveMember("levels");
    document["project"].AddMember("levels", util::JsonValue(levels, allocator), allocator);
    ASSERT_TRUE(util::JsonUtils::write(document, dir + "index.json"));

    ProjectEditor* editor = open(dir);
    ASSERT_EQ(editor->getNumLevels(), 3);
    Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor = true;
    MVOProjectEditorPrefsDialog* dialog = openPrefs(editor);
    ASSERT_TRUE(dialog);

    tap(tr("TEXT_PEPREFS_LEVEL_EDITOR"));
    seconds(0.5);
    // The question names the first level, the one that will remain when the others are dropped.
    const std::string question = tr("TEXT_PEPREFS_DELETE_LEVELS_CONF_FMT", "Forest");
    ASSERT_TRUE(shows(question));
    // Cancel leaves the box ticked, so the same tap can be repeated and asks again. Continue then
    // unticks it.
    tap(tr("TEXT_CANCEL"));
    seconds(1);
    EXPECT_TRUE(dialog->getData().m_bLevels);
    EXPECT_FALSE(shows(question));

    tap(tr("TEXT_PEPREFS_LEVEL_EDITOR"));
    seconds(0.5);
    EXPECT_TRUE(shows(question));
    tap(tr("TEXT_CONTINUE"));
    seconds(1);
    EXPECT_FALSE(dialog->getData().m_bLevels);
}

TEST_F(PrefsDialogTest, ApplyTappedAtOnceAfterTheLevelsQuestionTakesItsAnswer) {
    const std::string dir = makeProject("levels2", {"Cat"});
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    util::JsonDocument levels;
    levels.Parse(R"([{"name": "Forest"}, {"name": "Cave"}])");
    auto& allocator = document.GetAllocator();
    document["project"].RemoveMember("levels");
    document["project"].AddMember("levels", util::JsonValue(levels, allocator), allocator);
    ASSERT_TRUE(util::JsonUtils::write(document, dir + "index.json"));
    ProjectEditor* editor = open(dir);
    // Two levels are enough to bring the question up, as the second would be lost.
    ASSERT_EQ(editor->getNumLevels(), 2);
    Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor = true;
    ASSERT_TRUE(openPrefs(editor));

    tap(tr("TEXT_PEPREFS_LEVEL_EDITOR"));
    seconds(0.5);
    ASSERT_TRUE(shows(tr("TEXT_PEPREFS_DELETE_LEVELS_CONF_FMT", "Forest")));
    tap(tr("TEXT_CONTINUE"));
    // A child's next tap, while the question still slides away.
    setHurried(true);
    tap(tr("TEXT_APPLY"));
    setHurried(false);
    seconds(1);
    EXPECT_FALSE(shows(tr("TEXT_APPLY")));
    // The quick tap has to find the answer already taken over. If it did not, Apply would write
    // the old value and levels would stay on.
    EXPECT_FALSE(Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor);
}

}
}

namespace editor {
namespace {

// Runs the TEST_P cases below on both devices, since they depend on where things lie on the
// screen.
class ProjectEditorScreenTest : public test::OnBothDevices<ProjectEditorTest> {};

// What a node draws, lines with their width included, in the world.
struct DrawnArea : engine::Node {
    static engine::Rect of(const engine::Node* node) {
        // The pointer to the member is formed through the derived class, which gives access to the
        // protected function, and is then called on any node. A node that draws nothing gives no
        // bounds and counts as an empty rectangle.
        const auto bounds = (node->*(&DrawnArea::getDrawBounds))();
        // Drawing bounds are in the node's own coordinates, so the node's own transform is used;
        // worldBox below starts from a box in the parent's and uses the parent's.
        return node->getNodeToWorldTransform().apply(bounds.value_or(engine::Rect{}));
    }
};

// The node needs a parent, since its transform is what turns the box into world coordinates.
engine::Rect worldBox(const engine::Node* node) {
    return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
}

TEST_P(ProjectEditorScreenTest, TheCodeViewOpensWithoutTheOverviewAndAScrollBringsItWithItsPicture) {
    ProjectEditor* editor = open(makeProject("overview", {"Cat"}));
    runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
    ASSERT_NE(cat, nullptr);
    test::ProgramRunner::load("start; repeat 10 { motionMove 10; motionTurnCW 15 }; looksSay Hello", cat);
    editor->editSprite(cat);
    editor->showEditor(true);
    CodeCanvas* canvas = editor->getEditor();
    const CanvasOverview& overview = *canvas->getOverview();
    // The editor lays the scripts out and zooms: that is no scroll of the child's, and no frame stands there alone.
    for (int i = 0; i < 15; ++i) {
        frames(12);
        EXPECT_FALSE(overview.getFrame()->isVisible()) << i;
        // Below 10 of 255 is as good as invisible, and leaves room for a fade that has not quite
        // reached zero.
        EXPECT_LT(overview.getSprite()->getOpacity(), 10) << i;
    }
    // Moves the view as a scroll by the child would, which is what brings the overview up. The 0.6
    // seconds let it fade in.
    canvas->setViewState(canvas->getViewState() + engine::Point{-100, 200});
    seconds(0.6);
    EXPECT_GT(overview.getSprite()->getOpacity(), 200);
    EXPECT_TRUE(overview.getFrame()->isVisible());
    shot();
}

// Uses three scripts, so that the overview has a picture of some size, and then compares the area
// it really draws with its neighbours' edges.
TEST_P(ProjectEditorScreenTest, TheOverviewStaysInTheWindowBelowTheStripAndAbovePlay) {
    ProjectEditor* editor = open(makeProject("overview", {"Cat"}));
    runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
    ASSERT_NE(cat, nullptr);
    test::ProgramRunner::load(
        "start; repeat 10 { motionMove 10; motionTurnCW 15 }; looksSay Hello\n"
        "start; forever { motionMove 2; motionBounceOnEdge }\n"
        "registerSpriteTrigger; motionMove 1; motionMove 2; motionMove 3; motionMove 4",
        cat);
    editor->editSprite(cat);
    editor->showEditor(true);
    seconds(0.5);
    CodeCanvas* canvas = editor->getEditor();
    canvas->setViewState(canvas->getViewState() + engine::Point{-100, 200});
    seconds(0.6);
    const CanvasOverview* overview = canvas->getOverview();
    // The overview has to be showing before its place is measured, as its size and position are
    // set when it appears.
    ASSERT_GT(overview->getSprite()->getOpacity(), 200);
    ASSERT_TRUE(overview->getFrame()->isVisible());
    shot();

    const engine::Size window = winSize();
    // The y axis points up, so the strip's lower edge is its smallest y and the play button's
    // upper edge its largest.
    const float stripBottom = worldBox(editor->getActors()).minY();
    const float playTop = worldBox(editor->getPlayStopToggle()).maxY();
    for (const engine::Node* part : {static_cast<const engine::Node*>(overview->getSprite()),
                                     static_cast<const engine::Node*>(overview->getFrame())}) {
        // The drawn area is used and not the bounding box, because the frame's lines have a width
        // that reaches beyond the node.
        const engine::Rect box = DrawnArea::of(part);
        EXPECT_LE(box.maxX(), window.width + 0.5f) << (part == overview->getFrame() ? "frame" : "picture");
        EXPECT_LE(box.maxY(), stripBottom + 0.5f) << (part == overview->getFrame() ? "frame" : "picture");
    }
    EXPECT_GE(worldBox(overview->getSprite()).minY(), playTop - 0.5f);
    EXPECT_GT(overview->getReservedHeight(), 0);

    // Between the toolbar and the strip nothing of the stage behind shows through.
    const float toolbarBottom = window.height - editor->getToolbar()->getContentSize().height;
    const float stripTop = worldBox(editor->getActors()).maxY();
    const engine::Color strip = editor->getActors()->getColor();
    // Samples one column, at six tenths of the window's width, in steps of half a unit, so that
    // even a thin gap between strip and toolbar is hit. Each sample must have the strip's own red
    // and blue.
    for (float y = stripTop; y < toolbarBottom; y += 0.5f) {
        const engine::Color seen = pixelAt({window.width * 0.6f, y});
        EXPECT_EQ(seen.r, strip.r) << y;
        EXPECT_EQ(seen.b, strip.b) << y;
    }
}

// No prefix is given, so the device at the end of the name is what tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(, ProjectEditorScreenTest, test::kBothDevices, test::deviceName);

}
}

namespace editor {
namespace {

/// The palette's blocks: their kinds, and the names of those that have one.
std::vector<std::string> listedIn(const ToolsPalette& palette) {
    std::vector<std::string> names;
    for (const auto& view : palette.getBlockViews()) {
        const runtime::Block* block = view->getBlock();
        std::string name(block->getStepName());
        // A block with a name is listed as kind and name, such as "valueVar:lives"; one without is
        // listed by its kind alone.
        if (!block->getName().empty()) name += ":" + block->getName();
        names.push_back(name);
    }
    return names;
}

// Drags a function's definition to the trash twice, answering no and then yes. After no,
// definition and calls must be as before; after yes, both are gone while an unrelated variable
// stays.
TEST_F(ProjectEditorTest, ATrashedDefinitionAsksFirstAndYesTakesItsCallsOutOfThePalette) {
    ProjectEditor* editor = open(makeProject("trash", {"Cat"}));
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
    editor->showEditor(true);
    seconds(1);
    ASSERT_TRUE(editor->isShowingCode());
    ToolsPalette* palette = editor->getTools();
    ASSERT_NE(palette, nullptr);
    // These return an error text, so an empty string means that the name was accepted.
    ASSERT_EQ(palette->_addVariable("lives", false), "");
    ASSERT_EQ(palette->_addFunction("hop", {"high", "far"}), "");
    seconds(0.5);

    palette->search("liv");
    EXPECT_THAT(listedIn(*palette), testing::Contains("valueVar:lives"));
    palette->search("ho");
    // One function gives two blocks in the palette, one that is called as a step and one that
    // gives a value.
    EXPECT_THAT(listedIn(*palette), testing::IsSupersetOf({"blockControlCall:hop", "valueControlCall:hop"}));
    palette->setCategory("user");
    seconds(0.5);
    ASSERT_THAT(listedIn(*palette), testing::Contains("blockControlCall:hop"));

    // The definition, dragged from the canvas over the palette, where the trash opens.
    CodeCanvas* canvas = editor->getEditor();
    // Adding the function also put its definition on the canvas, as the only script there.
    ASSERT_EQ(canvas->getNumScripts(), 1);
    RenderBlock* definition = canvas->getScripts().front();
    // The finger takes hold 6 units in from the left edge and half a label's height down, which
    // lands on the block's own label and not on one of its sockets.
    const engine::Point grip = canvas->getContainer()->convertToWorldSpace(
        definition->getBlockPosition() + engine::Point{6, -static_cast<float>(definition->getBlockLabelHeight()) / 2});
    // While a block is dragged the palette serves as the trash, so its middle is the place to drop
    // on.
    const engine::Point trash = palette->getParent()->convertToWorldSpace(palette->getBoundingBox().center());
    drag(grip, trash);
    seconds(0.5);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_UNDEFINE_CONFIRM", "hop")));
    tap(VexlorI18N::get("TEXT_CONFIRM_NO"));
    seconds(2);
    EXPECT_EQ(canvas->getNumScripts(), 1) << "no flies it back";
    EXPECT_THAT(listedIn(*palette), testing::Contains("blockControlCall:hop"));

    // Taken from the canvas again and not reused from before the drag, as the block has been
    // lifted out and put back since.
    definition = canvas->getScripts().front();
    const engine::Point again = canvas->getContainer()->convertToWorldSpace(
        definition->getBlockPosition() + engine::Point{6, -static_cast<float>(definition->getBlockLabelHeight()) / 2});
    drag(again, trash);
    seconds(0.5);
    tap(VexlorI18N::get("TEXT_CONFIRM_YES"));
    seconds(2);
    EXPECT_EQ(canvas->getNumScripts(), 0);
    const std::vector<std::string> left = listedIn(*palette);
    EXPECT_THAT(left, testing::Not(testing::Contains("blockControlCall:hop")));
    EXPECT_THAT(left, testing::Not(testing::Contains("valueControlCall:hop")));
    EXPECT_THAT(left, testing::Contains("valueVar:lives")) << "the variable stays";
    EXPECT_TRUE(editor->isDirty());
}

}
}

namespace editor {
namespace {

// Goes through three edits, back and forward again, and compares four views of the project after
// each step: the runtime, the stage, the strip and the canvas.
TEST_F(ProjectEditorTest, EachUndoAndRedoShowsItsStateOnTheStageTheStripAndTheCanvas) {
    ProjectEditor* editor = open(makeProject("shown", {}));
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    // Three edits: a picture from the chooser becomes an actor, which is copied twice.
    engine::Ref<engine::Dictionary> picture = engine::Dictionary::create();
    picture->setObject("costume", engine::String::create("Star"));
    picture->setObject("file", engine::String::create("blank.png"));
    editor->getActorOps()._addAsset(picture);
    frames();
    editor->cloneCurrentActor();
    editor->cloneCurrentActor();
    frames();

    // Checks that every part shows the state that the runtime now holds. The text says in which
    // step it failed.
    const auto expectShownAsHeld = [editor](size_t actors, const std::string& when) {
        EXPECT_EQ(actorNames().size(), actors) << when;
        size_t onStage = 0;
        for (const std::string& name : actorNames()) {
            const runtime::Sprite* actor = Runtime::sharedInstance()->getSpriteByName(name);
            const runtime::SpriteObj* node = actor ? actor->getSpriteObj() : nullptr;
            // Adds 1 for an actor whose node exists, has a parent and is visible, and 0 otherwise,
            // so the sum must reach the number of actors.
            onStage += node && node->getParent() && node->isVisible();
        }
        EXPECT_EQ(onStage, actors) << when << ": each actor on the stage";
        EXPECT_EQ(editor->getActors()->getItems().size(), actors + 1) << when << ": a tile each and the stage's";
        const CodeCanvas* canvas = editor->getEditor();
        const runtime::Sprite* shown = canvas->getEditingSprite();
        ASSERT_NE(shown, nullptr) << when;
        // Compares the object and not just the name. Undo loads the actors from a snapshot, so a
        // canvas that still pointed to an actor from before would fail here, even if one of the
        // same name exists.
        EXPECT_TRUE(shown == Runtime::sharedInstance()->getBackground() ||
                    Runtime::sharedInstance()->getSpriteByName(shown->getLabel()) == shown)
            << when << ": the canvas shows an actor of the project";
        EXPECT_EQ(canvas->getNumScripts(), static_cast<int>(shown->getScripts().size())) << when;
    };
    expectShownAsHeld(3, "after the edits");

    // Three actors are there after the edits, so the undos leave 2, 1 and 0, and a fourth one is
    // not possible.
    for (size_t actors : {2u, 1u, 0u}) {
        ASSERT_TRUE(history.canUndo());
        editor->undoButtonPressed();
        frames();
        expectShownAsHeld(actors, "undone to " + std::to_string(actors));
    }
    EXPECT_FALSE(history.canUndo());
    for (size_t actors : {1u, 2u, 3u}) {
        ASSERT_TRUE(history.canRedo());
        editor->redoButtonPressed();
        frames();
        expectShownAsHeld(actors, "redone to " + std::to_string(actors));
    }
    EXPECT_FALSE(history.canRedo());

    editor->undoButtonPressed();
    frames();
    ASSERT_TRUE(history.canRedo());
    // An actor is chosen first, as the undo may have left the stage selected. With two actors
    // left, the copy makes three.
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName(actorNames().front()));
    editor->cloneCurrentActor();
    expectShownAsHeld(3, "a new copy");
    EXPECT_FALSE(history.canRedo()) << "a new edit ends the redo";
}

}
}

namespace editor {
namespace {

/// A reporter taken out of its socket and held in the air while the app goes to the background.
class HeldReporterTest : public ProjectEditorTest {
protected:
    /// A project whose actor "Cat" moves by a sum.
    std::string makeSum(std::string_view id, bool temporary) {
        // Makes the folder and a first document, which is then replaced by one whose actor has the
        // script.
        const std::string dir = makeProject(id, {"Cat"}, temporary);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        // The sum sits in the socket of the move block. It is the reporter that the tests lift
        // out, and in the document it is called "valueOpAdd".
        test::ProgramRunner::load("start; motionMove (+ 1 2)", runtime::Sprite::addSprite({.label = "Cat"}));
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime->reset(true);
        return dir;
    }

    // The second lets the code view settle, because the tests go on to touch blocks at the
    // positions the canvas reports.
    ProjectEditor* openOnCat(const std::string& dir) {
        ProjectEditor* editor = open(dir);
        editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
        editor->showEditor(true);
        seconds(1);
        EXPECT_TRUE(editor->isShowingCode());
        return editor;
    }

    /// The reporter in the move's socket, as the canvas shows it.
    static RenderLabel* shownReporter() {
        const CodeCanvas* canvas = Studio::sharedInstance()->getEditor();
        // More than one script would mean that the reporter lies loose on the canvas, so that also
        // counts as not being in its socket.
        if (canvas->getNumScripts() != 1) return nullptr;
        RenderBlock* move = canvas->getScripts().front()->getNext();
        RenderLabelInput* socket = move ? move->getLabel()->getSocketAt(0) : nullptr;
        return socket ? socket->getLabel() : nullptr;
    }

    /// What the actor's program holds in the move's socket.
    static std::string heldReporter() {
        // Looks at the runtime's program, where shownReporter looks at the canvas, so that a
        // difference between the two shows. A number in the socket is reported as "literal", a
        // block by its kind.
        const runtime::Sprite* cat = Runtime::sharedInstance()->getSpriteByName("Cat");
        if (!cat || cat->getScripts().size() != 1 || !cat->getScripts()[0]->getNext()) return "(no move)";
        const runtime::Label* socket = cat->getScripts()[0]->getNext()->getLabel()->getSocketAt(0);
        return !socket ? "(none)" : socket->isLiteral() ? "literal" : std::string(socket->getStepName());
    }

    /// The same, as the document in the folder has it.
    static std::string savedReporter(const std::string& dir) {
        util::JsonDocument document;
        if (!runtime::Serialize::load(document, dir + "index.json") || !document.IsObject()) return "(unreadable)";
        const auto& actors = document["project"]["sprites"];
        // The sizes and members are checked before they are used, since rapidjson does not allow a
        // missing member or index to be read. A socket with a block has a "func"; one without is a
        // literal.
        if (actors.Size() != 1 || actors[0]["scripts"].Size() != 1) return "(no script)";
        const auto& hat = actors[0]["scripts"][0];
        if (!hat.HasMember("next")) return "(no move)";
        const auto& socket = hat["next"]["values"][0];
        return socket.HasMember("func") ? socket["func"].GetString() : "literal";
    }

    /// Picks the reporter up and carries it away from its socket, and keeps the finger down.
    void pickUpTheReporter() {
        RenderLabel* plus = shownReporter();
        ASSERT_NE(plus, nullptr);
        const CodeCanvas* canvas = Studio::sharedInstance()->getEditor();
        const engine::Point at = canvas->getContainer()->convertToWorldSpace(
            plus->getBlockPosition() + engine::Point{6, -static_cast<float>(plus->getBlockLabelHeight()) / 2});
        // The finger rests for 0.3 seconds before it moves, so that the touch takes hold of the
        // block. It then goes 300 to the right and 250 down, clear of the socket, and is not
        // lifted: the caller does that with release.
        press(at);
        seconds(0.3);
        moveTo(at + engine::Point{300, -250});
        frames(5);
        ASSERT_NE(Studio::sharedInstance()->getDragLayer()->getDragObject(), nullptr);
        ASSERT_EQ(heldReporter(), "literal") << "in the air, the socket is empty";
    }
};

// The save on going away must not catch the program with a hole in it. The reporter goes back to
// its socket first, and then the document is written.
TEST_F(HeldReporterTest, GoingAwayPutsItBackInItsSocketBeforeTheSaveAndBackStillAsks) {
    const std::string dir = makeSum("held", false);
    ProjectEditor* editor = openOnCat(dir);
    pickUpTheReporter();

    Studio::sharedInstance()->onAppEnterBackground();
    EXPECT_EQ(Studio::sharedInstance()->getDragLayer()->getDragObject(), nullptr);
    EXPECT_EQ(savedReporter(dir), "valueOpAdd");
    EXPECT_EQ(heldReporter(), "valueOpAdd");
    Studio::sharedInstance()->onAppEnterForeground();
    // The finger comes up after the app is back, when nothing is being dragged any more. That late
    // release must not drop or move anything.
    release();
    seconds(1);

    EXPECT_TRUE(editor->isShowingCode());
    ASSERT_NE(shownReporter(), nullptr);
    // The canvas, the runtime and the document are each asked, as the block has to be back in all
    // three.
    EXPECT_EQ(shownReporter()->getBlock()->getStepName(), "valueOpAdd");
    EXPECT_EQ(heldReporter(), "valueOpAdd");
    EXPECT_EQ(editor->getEditor()->getNumScripts(), 1) << "nothing left beside the script";
    EXPECT_TRUE(editor->isDirty()) << "the save in the background is no answer to the question";
    editor->_handleBack();
    EXPECT_NE(editor->getChildByTag(tags::kStandardDialog), nullptr);
    EXPECT_THAT(g_log, testing::IsEmpty());
}

// The same interruption in a temporary project, where the save also moves the folder and a new
// editor takes over. The state handed across has to bring back the code view, the actor and the
// mark for unsaved changes.
TEST_F(HeldReporterTest, ANewProjectReopensFromItsNewFolderInTheCodeViewWithTheReporterInPlace) {
    const std::string dir = makeSum("fresh", true);
    openOnCat(dir);
    pickUpTheReporter();

    Studio::sharedInstance()->onAppEnterBackground();
    const std::string moved = data::ProjectPaths::getUserProjectParentDir() + "fresh/";
    ASSERT_THAT(g_log, testing::ElementsAre("reopen " + moved + " Cat"));
    EXPECT_EQ(savedReporter(moved), "valueOpAdd");
    ASSERT_NE(m_navigation.reopened, nullptr);

    // Takes the state out of the navigation, which leaves it null there. The fixture's reopenMoved
    // is not used, because the release has to come after the app is in front again.
    ProjectEditor* reopened =
        ProjectEditor::create(moved, false, false, false, std::move(m_navigation.reopened), false, false);
    Studio::sharedInstance()->setProjectEditor(reopened);
    ASSERT_TRUE(reopened->start());
    Studio::sharedInstance()->onAppEnterForeground();
    release();
    seconds(1);
    EXPECT_TRUE(reopened->isShowingCode());
    EXPECT_EQ(reopened->getSelectedActor()->getLabel(), "Cat");
    ASSERT_NE(shownReporter(), nullptr);
    EXPECT_EQ(shownReporter()->getBlock()->getStepName(), "valueOpAdd");
    EXPECT_TRUE(reopened->isDirty());
    g_log.clear();
    reopened->_handleBack();
    EXPECT_NE(reopened->getChildByTag(tags::kStandardDialog), nullptr) << "Back asks, as it would have before";
}

// The question is open when the app goes away, so the definition is in neither the program nor the
// trash. Going away counts as no: the block returns to the canvas before the document is written.
TEST_F(ProjectEditorTest, ADefinitionWaitingForTheTrashsAnswerGoesBackBeforeTheSave) {
    const std::string dir = makeProject("asked", {"Cat"});
    ProjectEditor* editor = open(dir);
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
    editor->showEditor(true);
    seconds(1);
    ToolsPalette* palette = editor->getTools();
    ASSERT_EQ(palette->_addFunction("hop", {"high"}), "");
    seconds(0.5);
    CodeCanvas* canvas = editor->getEditor();
    ASSERT_EQ(canvas->getNumScripts(), 1);
    RenderBlock* definition = canvas->getScripts().front();
    drag(canvas->getContainer()->convertToWorldSpace(
             definition->getBlockPosition() +
             engine::Point{6, -static_cast<float>(definition->getBlockLabelHeight()) / 2}),
         palette->getParent()->convertToWorldSpace(palette->getBoundingBox().center()));
    seconds(0.5);
    ASSERT_TRUE(shows(VexlorI18N::format("TEXT_UNDEFINE_CONFIRM", "hop")));
    // Shows that the definition really is out of the program at this point, so that finding it in
    // the saved document below means it was put back.
    ASSERT_EQ(Runtime::sharedInstance()->getSpriteByName("Cat")->getScripts().size(), 0u) << "out while it asks";

    Studio::sharedInstance()->onAppEnterBackground();
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, dir + "index.json"));
    const auto& scripts = document["project"]["sprites"][0]["scripts"];
    ASSERT_EQ(scripts.Size(), 1u);
    // A definition is stored as a script that starts with this block, and it is the only script
    // that the actor has.
    EXPECT_STREQ(scripts[0]["func"].GetString(), "registerFunction");
    Studio::sharedInstance()->onAppEnterForeground();
    seconds(1);
    EXPECT_FALSE(shows(VexlorI18N::format("TEXT_UNDEFINE_CONFIRM", "hop"))) << "the answer was no";
    EXPECT_EQ(canvas->getNumScripts(), 1);
    // The function's calls are still offered in the palette, as they would be after tapping no.
    EXPECT_THAT(listedIn(*palette), testing::Contains("blockControlCall:hop"));
}

}
}
