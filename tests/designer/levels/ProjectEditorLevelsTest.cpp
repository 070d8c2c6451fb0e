/*
 * Drives the project editor with real project directories and checks what happens to levels in the
 * editor, in the runtime and on disk. Apart from two tests of a single level card, each test
 * writes a project with makeProject(), loads it with open(), and then calls the editor's handlers
 * directly or taps dialog buttons by their text key. The first level has id 0 and its document is
 * the project's own index.json, while the level with id 1 lives under level/1. Runtime, Studio and
 * the navigation hook are shared by the whole process, so the fixture sets them up and detaches
 * its own objects at the end. Dialogs and pictures need frames to run before their results can be
 * checked.
 */
#include <rapidjson/document.h>

#include <filesystem>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/storage/Prefs.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ScreenshotManager.h"
#include "designer/Studio.h"
#include "designer/dialogs/ProjectSaveDialog.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/LevelNavigator.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/levels/VexlorLevelCard.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "util/JsonUtils.h"
#include "util/RenderConstants.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/layout/Layout.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;

// Leaving the editor ends in these calls. With empty bodies no other screen opens, so a test can
// tap Save or Don't save and then look at the same editor and its files.
struct QuietNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<ProjectBackgroundForegroundState>) override {}
};

// Keeps the ids in the order in which they arrive, so a test can assert the exact sequence of
// calls and not just that one came.
struct RecordingListener : vxlrapp::editor::LevelNavigatorListener {
    void onLevelNavigstorEditLevel(int id) override { edited.push_back(id); }
    void onLevelNavigatorBack(int id) override { back.push_back(id); }
    std::vector<int> edited;
    std::vector<int> back;
};

// Records taps on the card only. Choices from the card's menu are dropped, so a test that needs
// them must extend this listener.
struct CardListener : appui::VexlorLevelCardListener {
    void onCardTouched(int id) override { touched.push_back(id); }
    void onCardMenuItemSelected(int, int) override {}
    std::vector<int> touched;
};

// A test calls makeProject() before open(), because open() reads the directory that makeProject()
// leaves in m_sDir. The same member is used to build every path that the tests check.
class ProjectEditorLevelsTest : public test::EngineTest {
protected:
    ProjectEditorLevelsTest() {
        // The texts of the app, as a child sees them, whichever test ran before; a key taps its English text.
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        DesignerNavigation::install(&m_navigation);
    }
    // m_navigation is a member and dies with the fixture, so the installed pointer is cleared
    // here. The editor is taken out of Studio as well, since Studio outlives the test.
    ~ProjectEditorLevelsTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    // Writes a project with the title "Maze" and a single actor, "Hero", and returns its directory
    // with a trailing slash. Later expectations of "Hero" on the first level go back to this.
    std::string makeProject(std::string_view id) {
        m_sDir = data::ProjectPaths::getUserProjectParentDir() + std::string(id) + "/";
        // An earlier run may have left level directories or pictures under the same id, and many
        // tests check that such files exist or are gone.
        fs::remove_all(m_sDir);
        fs::create_directories(m_sDir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(m_sDir);
        test::ProgramRunner::forgetProject();
        runtime->setTitle("Maze");
        runtime::Sprite::addSprite({.label = "Hero"});
        EXPECT_TRUE(runtime::Serialize::serialize(m_sDir + "index.json", runtime::SerializeContext{}));
        // The actor was built in the shared Runtime only to be serialized. After the reset, open()
        // has to get it from index.json.
        runtime->reset(true);
        return m_sDir;
    }

    // Can be called again in a test to see what a save really left on disk. It puts a new editor
    // into Studio, so from then on use only the pointer returned last.
    ProjectEditor* open() {
        ProjectEditor* editor = ProjectEditor::create(m_sDir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames();
        return editor;
    }

    // Names the actors of the level that is loaded at the moment, which makes it the quickest way
    // to tell levels apart: "Hero" means the first level, "Bat" usually the second.
    static std::vector<std::string> actorNames() { return Runtime::sharedInstance()->getSpriteNames(false); }

    QuietNavigation m_navigation;
    std::string m_sDir;
};

// Follows one level from its creation through switching, undo and redo to a save and a fresh load.
TEST_F(ProjectEditorLevelsTest, TheFirstNewLevelSwitchesLevelsOnAndEachLevelKeepsItsOwnActorsAndUndo) {
    makeProject("first-add");
    ProjectEditor* editor = open();
    EXPECT_EQ(editor->getLevels().getShownLevelsButton(), nullptr);

    // One call does three things that are checked below: it switches level editing on, adds the
    // level and goes to it. The project's existing content becomes level 0, so "Cave" gets id 1
    // and starts without actors.
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    EXPECT_TRUE(Runtime::sharedInstance()->getProjectMetadata()->m_bShowLevelEditor);
    EXPECT_TRUE(editor->_isProjectOrLevelsDirty());
    ASSERT_NE(editor->getLevels().getShownLevelsButton(), nullptr);
    EXPECT_EQ(editor->getLevels().getShownLevelsButton()->getText(), "Cave");
    // Pressed, it grows into the gap beside it.
    ASSERT_NE(editor->getToolbar(), nullptr);
    EXPECT_GT(editor->getLevels().getShownLevelsButton()->getScaleDips(), 0);
    // The padding is divided by the multiplier because the button's scale is given in dips and the
    // two must be compared in the same unit.
    EXPECT_FLOAT_EQ(editor->getLevels().getShownLevelsButton()->getScaleDips(),
                    editor->getToolbar()->getRightPadding() / RenderConstants::getMultiplier());
    EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 1);
    EXPECT_TRUE(actorNames().empty());

    // Adding a sprite straight to the runtime tells the editor nothing. The dirty flag and the
    // undo step that an edit in the interface would bring are therefore set by hand, here and in
    // the tests below.
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->saveUndo();
    ASSERT_TRUE(editor->_getCommandManager()->canUndo());

    // From the level menu, which keeps the level that is left.
    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 0);
    EXPECT_THAT(actorNames(), testing::ElementsAre("Hero"));
    // The step that added "Bat" belongs to "Cave", so the first level must not offer it.
    EXPECT_FALSE(editor->_getCommandManager()->canUndo());
    EXPECT_EQ(editor->getLevels().getShownLevelsButton()->getText(), editor->getFirstLevelName());
    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 1);
    EXPECT_THAT(actorNames(), testing::ElementsAre("Bat"));
    // The level was left and entered again since "Bat" was added, so this undo works only if its
    // history was kept. The redo afterwards puts "Bat" back for the save that follows.
    editor->undoButtonPressed();
    EXPECT_TRUE(actorNames().empty());
    editor->redoButtonPressed();

    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    util::JsonDocument level;
    ASSERT_TRUE(runtime::Serialize::load(level, m_sDir + "level/1/index.json"));
    EXPECT_STREQ(level["sprites"][0]["label"].GetString(), "Bat");

    // Reopened, the project still has both levels.
    ProjectEditor* again = open();
    EXPECT_EQ(again->getNumLevels(), 2);
    ASSERT_NE(again->getLevels().getShownLevelsButton(), nullptr);
}

// The project's name is stored in the first level's document, and on disk that still says "Maze"
// until the save. Loading the first level again must not bring the old name back.
TEST_F(ProjectEditorLevelsTest, ARenameOnAnotherLevelStaysWhenTheFirstLevelIsShownAgain) {
    makeProject("rename");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    ASSERT_EQ(editor->getLevelManager()->getCurrentLevelId(), 1);

    engine::Ref<engine::EditBox> box = engine::EditBox::create({dp(180), dp(40)}, makeFrame("blank.png", {1, 1}));
    box->setText("Space Maze");
    // The editor takes the new name from the box it is handed, so a box made here does the same as
    // typing into the toolbar.
    editor->editBoxEditingDidEnd(box);
    EXPECT_TRUE(editor->isDirty());

    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 0);
    EXPECT_EQ(Runtime::sharedInstance()->getTitle(), "Space Maze");
    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, m_sDir + "index.json"));
    EXPECT_STREQ(document["project"]["projectName"].GetString(), "Space Maze");
}

// On a level other than the first the name belongs to the first level's document, so a rename there records no
// step of the level's own history: the first Undo after it takes back the edit before it.
TEST_F(ProjectEditorLevelsTest, ARenameOnAnotherLevelIsNoStepOfThatLevelsUndo) {
    makeProject("rename-undo");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->initUndoIfNecessary();
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->saveUndo();
    // Both flags are cleared so that whatever is set after the rename can only come from the
    // rename itself.
    editor->setDirty(false);
    editor->getLevelManager()->setCurrentLevelModified(false);

    engine::Ref<engine::EditBox> box = engine::EditBox::create({dp(180), dp(40)}, makeFrame("blank.png", {1, 1}));
    box->setText("Bat Cave");
    editor->editBoxEditingDidEnd(box);
    EXPECT_TRUE(editor->isDirty());
    // The two flags part here: the project has to be saved, but this level's document has not
    // changed.
    EXPECT_FALSE(editor->getLevelManager()->isCurrentLevelModified());
    EXPECT_EQ(Runtime::sharedInstance()->getTitle(), "Bat Cave");

    // A single undo must reach the step that added "Bat". Had the rename recorded a step, this
    // undo would use it up and "Bat" would still be there.
    editor->undoButtonPressed();
    EXPECT_TRUE(actorNames().empty());
    EXPECT_EQ(Runtime::sharedInstance()->getTitle(), "Bat Cave");
}

/// The fixture: a saved level whose document was cut short, with a drawing that only that document names.
TEST_F(ProjectEditorLevelsTest, ALevelThatCannotBeReadSaysSoAndIsLeftAsItIs) {
    makeProject("broken-level");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());

    // Reopening shows the first level, so "Cave" has to be read from disk, where its document is
    // replaced next.
    editor = open();
    // The inner array and the objects around it are never closed, so parsing fails although the
    // start of the text looks like a normal level.
    const std::string damaged = R"({"sprites":[{"label":"Bat","costumes":[{"img":"bat.png"})";
    runtime::Utils::write(m_sDir + "level/1/index.json", damaged);
    fs::create_directories(m_sDir + "commit");
    runtime::Utils::write(m_sDir + "commit/bat.png", "the bat's picture");
    // The editor and the runtime each keep a current level id, and a failed switch must leave both
    // at 0. An ASSERT in here leaves only the lambda, not the test.
    const auto stays = [&] {
        EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 0);
        EXPECT_EQ(Runtime::sharedInstance()->getRuntimeLevelManager()->getCurrentLevelId(), 0);
        EXPECT_THAT(actorNames(), testing::ElementsAre("Hero"));
        ASSERT_NE(editor->getSelectedActor(), nullptr);
        EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Hero");
    };

    // From the level menu, the editor stays and says why.
    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 1);
    seconds(1);
    EXPECT_TRUE(shows("TEXT_MVO_LEVEL_DAMAGED"));
    stays();
    tap("TEXT_OK");
    seconds(1);

    // Its card says so too, and a tap on it keeps the navigator open. Its back offers only to delete it.
    editor->getLevels()._editLevels();
    seconds(1);
    auto* navigator =
        dynamic_cast<vxlrapp::editor::LevelNavigator*>(editor->getChildByTag(ProjectEditorLevels::kNavigatorTag));
    ASSERT_TRUE(navigator);
    EXPECT_TRUE(shows("TEXT_MVO_LEVEL_DAMAGED"));
    // This index counts cards and is not a level id: "Cave" is at index 2 but has id 1, which is
    // what onCardTouched() takes below.
    runtime::LevelSummary* level = navigator->getNotDeletedImageAt(2);
    ASSERT_TRUE(level && level->isUnreadable());
    navigator->onCardTouched(1);
    seconds(1);
    EXPECT_EQ(editor->getChildByTag(ProjectEditorLevels::kNavigatorTag), navigator);
    tap("TEXT_OK");
    seconds(1);
    stays();
    auto* card = appui::VexlorLevelCard::create(level, {dp(300), dp(300)});
    show(card);
    card->_onShowBacksideMenuSelected(nullptr);
    seconds(0.5);
    std::vector<int> offered;
    for (engine::Node* child : card->getMenu()->getChildren()) {
        // Items with a negative tag or hidden ones are no offer to the child, so they are left out
        // of the list.
        if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->getTag() >= 0 && item->isVisible())
            offered.push_back(item->getTag());
    }
    EXPECT_THAT(offered, testing::Contains(appui::LevelOpType::Delete));
    EXPECT_THAT(offered, testing::Not(testing::Contains(appui::LevelOpType::Rename)));
    EXPECT_THAT(offered, testing::Not(testing::Contains(appui::LevelOpType::Duplicate)));
    card->removeFromParent();
    navigator->onMenuItemSelected(appui::MenuId::Back);

    // A save keeps the level as it was found, and the drawing that it may name.
    editor->cloneCurrentActor();
    editor->saveProject();
    EXPECT_FALSE(editor->lastSaveFailed());
    // Compared byte for byte, so even a repaired or reformatted document would fail here.
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "level/1/index.json"), damaged);
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "commit/bat.png"), "the bat's picture");
}

TEST_F(ProjectEditorLevelsTest, SwitchingLevelsOffLoadsTheFirstAndDeletesTheOthersOnlyWhenSaved) {
    makeProject("levels-off");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->saveProject();
    editor = open();
    // Goes to the level that is about to be dropped, so switching levels off has to load level 0
    // first.
    editor->_editLevel(1);
    editor->_enableLevels(false);
    EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 0);
    EXPECT_EQ(editor->getNumLevels(), 1);
    EXPECT_EQ(editor->getLevels().getShownLevelsButton(), nullptr);
    // Switching off only changes the state in memory. Up to the save the directory still holds
    // both levels.
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
    editor->saveProject();
    EXPECT_FALSE(fs::exists(m_sDir + "level/1"));
}

TEST_F(ProjectEditorLevelsTest, TheNavigatorSharesItsChangesAndBackNamesTheNeighbourOfADeletedLevel) {
    makeProject("navigator");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    EdittimeLevelManager* levels = editor->getLevelManager();

    RecordingListener listener;
    // Built by hand and not through _editLevels(), so that Back reports to the test's own listener
    // and the editor does not act on it.
    auto* navigator = vxlrapp::editor::LevelNavigator::create(levels);
    navigator->setListener(&listener);
    editor->addChild(navigator, 200);
    frames();
    // Two levels give three cards, so the card count is not the level count.
    EXPECT_EQ(navigator->getNumCards(), 3);
    EXPECT_EQ(navigator->getNotDeletedImageAt(0)->getTag(), 1);
    EXPECT_EQ(navigator->getNotDeletedImageAt(2)->getName(), "Cave");

    // The result is the error text, and an empty one means that the name was accepted. "  Sky  "
    // is trimmed to "Sky", which makes the next "Sky" a duplicate, and "   " has nothing left
    // after trimming.
    EXPECT_EQ(navigator->_confirmNewLevelName({"  Sky  "}), "");
    EXPECT_FALSE(navigator->_confirmNewLevelName({"Sky"}).empty());
    EXPECT_FALSE(navigator->_confirmNewLevelName({"   "}).empty());
    EXPECT_EQ(levels->getLevelById(2)->getName(), "Sky");

    navigator->onCardMenuItemSelected(1, appui::LevelOpType::Delete);
    navigator->_confirmDelete();
    // Three cards at first, four with "Sky", and three again now that "Cave" is gone.
    EXPECT_EQ(navigator->getNumCards(), 3);
    // Back takes the navigator out of its parent, which may drop the last reference. This one
    // keeps it alive for the getParent() check.
    const engine::Ref<vxlrapp::editor::LevelNavigator> held(navigator);
    navigator->onMenuItemSelected(appui::MenuId::Back);
    // Level 1 is deleted, so Back cannot name it and gives its neighbour "Sky", which has id 2.
    EXPECT_THAT(listener.back, testing::ElementsAre(2));
    EXPECT_EQ(navigator->getParent(), nullptr);
    // The runtime knows the new level and no longer the deleted one.
    const auto names = Runtime::sharedInstance()->getRuntimeLevelManager()->getLevelSummaries();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1]->getName(), "Sky");
}

TEST_F(ProjectEditorLevelsTest, GoingToTheBackgroundSavesEveryLevelAndRemembersTheOneOnDisplay) {
    makeProject("background");
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    // Runs no frame before the checks, because the app may be stopped right after this call: the
    // save must be complete when it returns.
    editor->onAppEnterBackground();
    ASSERT_NE(editor->getBackgroundState(), nullptr);
    EXPECT_EQ(editor->getBackgroundState()->levelId, 1u);
    util::JsonDocument level;
    ASSERT_TRUE(runtime::Serialize::load(level, m_sDir + "level/1/index.json"));
    EXPECT_STREQ(level["sprites"][0]["label"].GetString(), "Bat");
    // After the save no level may still count as changed.
    EXPECT_FALSE(editor->getLevelManager()->isDirty());
}

TEST_F(ProjectEditorLevelsTest, TheSaveQuestionShowsEveryLevelAndTheSavedProjectKeepsThatPicture) {
    makeProject("save-picture");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);

    // Asked on the second level: that level's picture is taken, and the first level's comes from its own.
    editor->_handleBack();
    // The question and its pictures come up over several frames, so the files are looked for only
    // after these have run.
    frames(30);
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/screenshot_preview.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    tap("TEXT_SAVE");
    frames(10);
    ASSERT_FALSE(editor->lastSaveFailed());
    // The pictures of all levels become the project's; the first level keeps its own beside them.
    EXPECT_TRUE(fs::exists(m_sDir + "screenshot.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/0/screenshot.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/screenshot.png"));
    // Preview files last only as long as the question is open. Saving turns them into the
    // screenshot.png files checked above.
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
}

// A picture composed for two levels must not survive as the project's picture when the project is
// back to one level.
TEST_F(ProjectEditorLevelsTest, APictureOfSeveralLevelsGoesOnceOnlyOneLevelIsLeft) {
    makeProject("one-left");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->setDirty(true);
    editor->_handleBack();
    frames(30);
    ASSERT_TRUE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    // A second Back closes the question without saving. The composed preview from the first time
    // is still on disk, which is the situation this test needs.
    editor->_handleBack();
    ASSERT_EQ(editor->getChildByTag(tags::kStandardDialog), nullptr);

    // Moves to the first level before level 1 is deleted, so the level on display is not the one
    // that goes.
    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 0);
    editor->getLevelManager()->deleteLevel(1);
    editor->_handleBack();
    frames(30);
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    tap("TEXT_SAVE");
    frames(10);
    ASSERT_FALSE(editor->lastSaveFailed());
    EXPECT_FALSE(fs::exists(m_sDir + "level/0/screenshot.png")) << "the picture of one level is its own";
}

TEST_F(ProjectEditorLevelsTest, ALevelThatIsOnlyLookedAtGetsItsPictureForTheSaveQuestion) {
    makeProject("looked-at");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    // The save has just made pictures for the level. Without them, any picture found later must
    // have been taken for the question.
    for (const char* file : {"level/1/screenshot.png", "level/1/screenshot_preview.png"}) fs::remove(m_sDir + file);

    editor = open();
    editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + 1);
    ASSERT_EQ(editor->getLevelManager()->getCurrentLevelId(), 1);
    // No level was edited, so without this flag there would be nothing to save and Back would have
    // no reason to ask.
    editor->getLevelManager()->setLevelSummariesDirty(true);
    editor->_handleBack();
    frames(30);
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/screenshot_preview.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
}

TEST_F(ProjectEditorLevelsTest, ALevelNotOnTheStageThatHasNoPictureGetsTheNewLevelsPictureAndNotTheStages) {
    makeProject("unseen-level");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    // With neither picture left, the editor has nothing of the second level to show and must fall
    // back on the picture for new levels.
    for (const char* file : {"level/1/screenshot.png", "level/1/screenshot_preview.png"}) fs::remove(m_sDir + file);

    // The first level is edited; the second is never shown.
    editor = open();
    ASSERT_EQ(editor->getLevelManager()->getCurrentLevelId(), 0);
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->_handleBack();
    frames(30);
    ASSERT_TRUE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    const engine::Ref<engine::Image> all = engine::Image::load(m_sDir + "lvls_screenshot_preview.png");
    ASSERT_TRUE(all);
    // The second level's slot, at the top right, is not left white.
    const engine::Color slot = all->getPixel(all->getWidth() - 60, 70);
    EXPECT_FALSE(slot.r == 255 && slot.g == 255 && slot.b == 255);
    tap("TEXT_SAVE");
    frames(10);
    ASSERT_FALSE(editor->lastSaveFailed());

    const std::string blank =
        engine::FileUtils::sharedInstance()->fullPathForFilename(ScreenshotManager::kBlankPicture);
    ASSERT_FALSE(blank.empty());
    ASSERT_TRUE(fs::exists(m_sDir + "level/1/screenshot.png"));
    const std::string blankBytes = runtime::Utils::readFile(blank);
    // The comparison sits inside EXPECT_TRUE so that a failure prints the message and not the
    // bytes of two image files.
    EXPECT_TRUE(runtime::Utils::readFile(m_sDir + "level/1/screenshot.png") == blankBytes) << "a picture of the stage";
    // The first level was on the stage, so its picture has to be a real one and differ from the
    // blank.
    EXPECT_FALSE(runtime::Utils::readFile(m_sDir + "level/0/screenshot.png") == blankBytes);
}

TEST_F(ProjectEditorLevelsTest, ATutorialNotKeptInTheSaveQuestionLeavesTheFirstLevelWhileAnotherIsEdited) {
    makeProject("tutorial-levels");
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, m_sDir + "index.json"));
    util::JsonDocument notes;
    notes.Parse(R"([{"comment": "<body><h1>Move</h1><p>Drag a block in.</p></body>"}])");
    // The notes were parsed into a document with its own allocator. They are copied with the
    // target's allocator, because the target must own the memory of all its members.
    document.AddMember("notes", util::JsonValue(notes, document.GetAllocator()), document.GetAllocator());
    ASSERT_TRUE(util::JsonUtils::write(document, m_sDir + "index.json"));
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    // Shows that the notes were read as a tutorial. Without this, their absence after the save
    // would prove nothing.
    ASSERT_TRUE(Runtime::sharedInstance()->getTutorial());
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);

    editor->_handleBack();
    frames(30);
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_TRUE(dialog && dialog->hasTutorial());
    // Dropping the tutorial is the default, and the test leaves it so. The save must then take the
    // notes out of the first level's index.json although level 1 is the one on display.
    EXPECT_FALSE(dialog->shouldKeepTutorial());
    tap("TEXT_SAVE");
    frames(10);
    ASSERT_FALSE(editor->lastSaveFailed());
    util::JsonDocument saved;
    ASSERT_TRUE(runtime::Serialize::load(saved, m_sDir + "index.json"));
    EXPECT_FALSE(saved.HasMember("notes"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
}

TEST_F(ProjectEditorLevelsTest, TheBackgroundSaveOfSeveralLevelsPicturesThemAllAndClosesTheLevelMenu) {
    makeProject("background-picture");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->getLevels()._onLevelsButtonSelected();
    // The level menu hangs in the running scene and not under the editor, so it has to be looked
    // up there.
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    ASSERT_NE(scene->getChildByTag(ProjectEditorLevels::kLevelMenuTag), nullptr);

    // No question is asked and no frame runs here, yet the pictures of all levels must be ready
    // when the call returns.
    editor->onAppEnterBackground();
    EXPECT_EQ(scene->getChildByTag(ProjectEditorLevels::kLevelMenuTag), nullptr);
    EXPECT_TRUE(fs::exists(m_sDir + "screenshot.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/0/screenshot.png"));
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
}

TEST_F(ProjectEditorLevelsTest, LeavingWithoutSavingDropsNewLevelsAndThePreviewsThatASaveWouldKeep) {
    makeProject("dont-save");
    // No introduction comes between.
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    // Makes sure that a composed preview is there to be removed. Only its presence matters, so the
    // content need not be an image.
    runtime::Utils::write(m_sDir + "lvls_screenshot_preview.png", "png");
    // A new level has its directory before any save, so leaving without saving has to delete it
    // and cannot just forget the level.
    ASSERT_TRUE(fs::exists(m_sDir + "level/1"));
    editor->_handleBack();
    frames(30);
    tap("TEXT_NOSAVE");
    seconds(2);
    EXPECT_FALSE(fs::exists(m_sDir + "level/1"));
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(m_sDir + "screenshot_preview.png"));
}

TEST_F(ProjectEditorLevelsTest, LeavingShowsAndSavesThePictureOfAllLevels) {
    makeProject("all-levels");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->_handleBack();
    frames(30);
    // The cast also checks that the standard dialog on screen is the save question and not some
    // other one.
    auto* dialog = dynamic_cast<ProjectSaveDialog*>(editor->getChildByTag(tags::kStandardDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(fs::exists(m_sDir + "lvls_screenshot_preview.png")) << "composed while the child is asked";
    tap("TEXT_SAVE");
    seconds(2);
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "screenshot.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/screenshot.png"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/0/screenshot.png")) << "the first level's own picture moved aside";
}

TEST_F(ProjectEditorLevelsTest, TheFirstLevelsCardShowsItsOwnPictureAndNotThatOfAllLevels) {
    makeProject("first-card");
    const std::string blank =
        engine::FileUtils::sharedInstance()->fullPathForFilename(ScreenshotManager::kBlankPicture);
    fs::create_directories(m_sDir + "level/0");
    // Both places get the same image, so the card would look the same with either. Only the key in
    // the texture cache tells which file was loaded.
    fs::copy_file(blank, m_sDir + "screenshot.png", fs::copy_options::overwrite_existing);
    fs::copy_file(blank, m_sDir + "level/0/screenshot.png", fs::copy_options::overwrite_existing);
    engine::TextureCache* cache = engine::TextureCache::sharedInstance();
    // A texture left in the cache by an earlier test would decide the checks below without the
    // card loading anything.
    for (const std::string file : {"screenshot.png", "level/0/screenshot.png"})
        cache->removeTextureForKey(m_sDir + file);

    runtime::LevelSummary level("Start", "", 0);
    level.setScreenshotDir(m_sDir);
    show(appui::VexlorLevelCard::create(&level, {dp(300), dp(300)}));
    EXPECT_NE(cache->textureForKey(m_sDir + "level/0/screenshot.png"), nullptr);
    EXPECT_EQ(cache->textureForKey(m_sDir + "screenshot.png"), nullptr);
}

TEST_F(ProjectEditorLevelsTest, TheFirstLevelsCardOffersAGreyedDeleteThatCannotBePressed) {
    // Id 0 is the first level and id 1 stands for the others, so each expectation is checked both
    // ways.
    for (const int id : {0, 1}) {
        runtime::LevelSummary level("Start", "", id);
        auto* card = appui::VexlorLevelCard::create(&level, {dp(300), dp(300)});
        show(card);
        card->_onShowBacksideMenuSelected(nullptr);
        seconds(0.5);
        EXPECT_FALSE(card->isFrontShown());
        bool deletable = false;
        bool greyed = false;
        for (engine::Node* child : card->getMenu()->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (!item) continue;
            if (item->getTag() == appui::LevelOpType::Delete) deletable = item->isEnabled();
            if (item->getTag() == appui::LevelOpType::DeleteNotAllowed) greyed = !item->isEnabled();
        }
        // Both flags start as false. For id 0 the greyed item must be there and Delete must be
        // missing or disabled; for id 1 Delete must be enabled and no greyed item may appear.
        EXPECT_EQ(deletable, id != 0) << id;
        EXPECT_EQ(greyed, id == 0) << id;
        // A card that shows its back opens nothing when tapped.
        CardListener listener;
        card->setListener(&listener);
        card->tableCellTouched();
        EXPECT_TRUE(listener.touched.empty());
        card->hideBacksideMenu();
        // The card needs this time to turn back to its front. Only then does a tap count again,
        // and it reports the level's own id.
        seconds(0.5);
        card->tableCellTouched();
        EXPECT_THAT(listener.touched, testing::ElementsAre(id));
        // The listener lives only for this turn of the loop, so the card must let go of it first.
        card->setListener(nullptr);
        card->removeFromParent();
    }
}

// Deleting a level in the middle leaves a gap in the ids, and the save closes it. The test checks
// that content, name and directory move together.
TEST_F(ProjectEditorLevelsTest, TwoNewLevelsWithAnUndoInOneAndTheFirstDeletedLeaveTheOtherAsLevelOneAfterTheSave) {
    makeProject("two-levels");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    runtime::Sprite::addSprite({.label = "Bat"});
    editor->setDirty(true);
    editor->saveUndo();
    editor->getLevels()._enableAndAddLevelWithName("Sky");
    runtime::Sprite::addSprite({.label = "Bird"});
    editor->setDirty(true);
    editor->saveUndo();
    runtime::Sprite::addSprite({.label = "Cloud"});
    editor->setDirty(true);
    editor->saveUndo();
    // Takes back "Cloud" only, so "Sky" holds "Bird" alone. The saved document must match this
    // state and not the longer history.
    editor->undoButtonPressed();
    EXPECT_THAT(actorNames(), testing::ElementsAre("Bird"));

    editor->getLevels()._editLevels();
    auto* navigator =
        dynamic_cast<vxlrapp::editor::LevelNavigator*>(editor->getChildByTag(ProjectEditorLevels::kNavigatorTag));
    ASSERT_NE(navigator, nullptr);
    navigator->onCardMenuItemSelected(1, appui::LevelOpType::Delete);
    navigator->_confirmDelete();
    navigator->onMenuItemSelected(appui::MenuId::Back);
    // "Sky" was on display when the navigator opened and is not the level deleted, so it stays
    // loaded with the undo still applied.
    EXPECT_THAT(actorNames(), testing::ElementsAre("Bird"));

    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    // "Sky" had id 2 and moves up to 1. Its directory moves too, so level/2 is gone and level/1
    // holds "Bird", not the "Bat" of the deleted level.
    EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 1);
    EXPECT_FALSE(fs::exists(m_sDir + "level/2"));
    util::JsonDocument level;
    ASSERT_TRUE(runtime::Serialize::load(level, m_sDir + "level/1/index.json"));
    ASSERT_EQ(level["sprites"].Size(), 1u);
    EXPECT_STREQ(level["sprites"][0]["label"].GetString(), "Bird");

    ProjectEditor* again = open();
    EXPECT_EQ(again->getNumLevels(), 2);
    EXPECT_EQ(again->getLevelManager()->getLevelById(1)->getName(), "Sky");
}

TEST_F(ProjectEditorLevelsTest, ALevelThatCannotBeWrittenFailsTheSaveAndTheEditorStaysChanged) {
    makeProject("save-fails");
    data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    ProjectEditor* editor = open();
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    // Puts a directory where the level's document belongs. The entry inside keeps it from being
    // empty, so it cannot simply be replaced by a file.
    fs::create_directories(m_sDir + "level/1/index.json/x");
    editor->saveProject();
    EXPECT_TRUE(editor->lastSaveFailed());
    // The changes must still count as unsaved after the failure, or the child could leave without
    // being asked and lose them.
    EXPECT_TRUE(editor->_isProjectOrLevelsDirty());
    fs::remove_all(m_sDir + "level/1/index.json");
    // Nothing was edited in between, so this second save writes the level only because the failed
    // one left it marked as changed.
    editor->saveProject();
    EXPECT_FALSE(editor->lastSaveFailed());
    EXPECT_TRUE(fs::is_regular_file(m_sDir + "level/1/index.json"));
}

}
}
