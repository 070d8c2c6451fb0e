/*
 * Runs projects from inside the editor and checks that stop brings back what the run changed:
 * actors, variables, the edited level and the view of the code. openProject fills the runtime,
 * saves it, resets it and opens an editor on the saved folder; press then sets the play toggle to
 * 1 for play or 0 for stop and tells the editor. Projects with a micro:bit board or for Minecraft
 * go through a guide or an upload instead, and GuideNavigation notes those calls. Some tests build
 * a ProjectRunner on the open editor and call its steps directly, without a run or a request.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorMenu.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/players/MinecraftDeploy.h"
#include "designer/players/ProjectRunner.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/data/support/LocalService.h"
#include "tests/runtime/support/StageTest.h"
#include "util/files/Files.h"
#include "widgets/dialogs/InfoDialog.h"

using namespace engine;

namespace {

/// Notes the guides that the editor opens; the board's guide is made when `canMakeGuide` says so.
struct GuideNavigation : editor::DesignerNavigation {
    // Keeps the callback instead of calling it, so that a test decides when the upload is done.
    // The parameter hides the member of the same name, hence this->. The result tells the caller
    // whether there is a guide.
    bool showMicrobitGuideForPlay(Node* /*parent*/, Callback<> uploaded) override {
        ++boardGuides;
        this->uploaded = std::move(uploaded);
        return canMakeGuide;
    }
    void showMinecraftGuide(Node* /*parent*/, const std::string& command) override { commands.push_back(command); }
    // Both ways out of the editor add to the same count, so a test need not know which of them is
    // taken.
    void goBackFromProjectEditor(std::string_view /*dir*/) override { ++left; }
    void goBackFromProjectEditorAfterSavingProject() override { ++left; }

    bool canMakeGuide = true;
    int boardGuides = 0;
    int left = 0;
    // Empty until a guide is asked for. It stays empty when the editor hands over no callback, as
    // it does when the board is the only actor.
    Callback<> uploaded;
    std::vector<std::string> commands;
};

class ProjectRunnerTest : public test::StageTest {
protected:
    ProjectRunnerTest() : StageTest(test::Device::Tablet) {
        VexlorI18N::setLanguage("en");
        editor::DesignerNavigation::install(&m_navigation);
    }
    // The editor goes first, while the navigation it may call is still installed. The project type
    // is cleared because it would otherwise carry over into the next test.
    ~ProjectRunnerTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
        runtime().setProjectType({});
    }

    /// Cat moves, turns and hides, and waits, when the project starts; Dog stays.
    editor::ProjectEditor* openProject(std::string_view type = {}, bool playOnly = false) {
        runtime().setProjectType(type);
        runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
        addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
        // Belongs to Cat, not to the whole project. It is saved as 1 and the script sets it to 7,
        // so a test can tell a restored value from one that the run left behind.
        declare("score", runtime::BlockValue(1), cat);
        load("start\nmotionSetX 250\nmotionTurnCW 45\nlooksHide\nset score 7\nwait 100", cat);
        // The slash at the end matters: file names are appended to the project path as they are,
        // here and in the Minecraft test.
        const std::string dir = folder().path("project") + "/";
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime().reset(true);

        auto* editor = editor::ProjectEditor::create(dir, playOnly, false, false, nullptr, false, false);
        editor::Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        Director::sharedInstance()->replaceScene(editor::Studio::sharedInstance());
        frames(2);
        return editor;
    }

    // Sets the index and then reports the choice by hand, so a test says outright whether it wants
    // play or stop. ThePlayButtonRunsAndStops goes through activate instead, where the toggle
    // changes by itself.
    static void press(editor::ProjectEditor* editor, int index) {
        editor->getPlayStopToggle()->setSelectedIndex(index);
        editor->onPlayOrStopSelected(editor->getPlayStopToggle());
    }
    // Looks only at direct children; a dialog deeper in the tree is not counted. The cast gives
    // null for nodes of other types, which adds 0.
    static int dialogsOn(Node* parent) {
        int count = 0;
        for (const auto& child : parent->getChildren())
            count += dynamic_cast<appui::InfoDialog*>(child.get()) != nullptr;
        return count;
    }
    static runtime::SpriteObj& actor(std::string_view name) { return nodeOf(runtime().getSpriteByName(name)); }

    GuideNavigation m_navigation;
};

TEST_F(ProjectRunnerTest, ThePlayButtonRunsAndStops) {
    editor::ProjectEditor* editor = openProject();
    editor->getPlayStopToggle()->activate();
    frames(2);
    EXPECT_TRUE(runtime().isRunning());
    editor->getPlayStopToggle()->activate();
    frames(2);
    EXPECT_FALSE(runtime().isRunning());
    EXPECT_TRUE(actor("Cat").spriteIsVisible());
}

TEST_F(ProjectRunnerTest, PlayRunsTheProjectAndStopPutsEverythingBack) {
    editor::ProjectEditor* editor = openProject();
    ASSERT_NE(editor->getPlayStopToggle(), nullptr);
    const double x = actor("Cat").spriteGetPositionX();
    editor->showEditor(true);
    frames(2);
    // The code as the child left it: zoomed out and scrolled down a little.
    editor::CodeCanvas* canvas = editor::Studio::sharedInstance()->getEditor();
    ASSERT_NE(canvas, nullptr);
    // Neither the scale nor the offset is that of a newly opened canvas, so a view that was merely
    // rebuilt at stop would not pass by chance.
    canvas->setZoomScale(0.9f);
    canvas->setContentOffsetConstrained(canvas->getScrollView()->getContentOffset() + Point{0, 40});
    seconds(1);
    // Read back after a second, when the movement has settled. The offset was constrained, so it
    // may differ from the one asked for.
    const float zoom = canvas->getZoomScale();
    const Point offset = canvas->getScrollView()->getContentOffset();
    ASSERT_NE(canvas->getEditingSprite(), nullptr);
    // The label is kept and not the pointer, since sprites may be built anew at stop. For the same
    // reason the canvas is fetched again after the run.
    const std::string edited = canvas->getEditingSprite()->getLabel();

    press(editor, 1);
    frames(3);
    EXPECT_FALSE(editor->isShowingCode()) << "a run shows the stage";
    EXPECT_TRUE(runtime().isRunning());
    EXPECT_TRUE(runtime().isPlaying());
    EXPECT_GT(actor("Cat").spriteGetPositionX(), x + 100);
    EXPECT_FALSE(actor("Cat").spriteIsVisible());
    EXPECT_EQ(text("$score", runtime().getSpriteByName("Cat")), "7");

    // An actor that a run removes is skipped at stop.
    runtime().getSpriteByName("Dog")->purgeActor();
    press(editor, 0);
    frames(2);
    EXPECT_FALSE(runtime().isRunning());
    EXPECT_FALSE(runtime().isPlaying());
    EXPECT_NEAR(actor("Cat").spriteGetPositionX(), x, 0.01);
    EXPECT_NEAR(actor("Cat").spriteGetRotation(), 0, 0.01);
    EXPECT_TRUE(actor("Cat").spriteIsVisible());
    EXPECT_EQ(text("$score", runtime().getSpriteByName("Cat")), "1");
    EXPECT_TRUE(editor->isShowingCode()) << "back to the view of before the run";
    frames(2);
    // Two frames after stop, so the check sees the view that stays and not one on its way there.
    canvas = editor::Studio::sharedInstance()->getEditor();
    ASSERT_NE(canvas->getEditingSprite(), nullptr);
    EXPECT_EQ(canvas->getEditingSprite()->getLabel(), edited);
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), zoom);
    EXPECT_EQ(canvas->getScrollView()->getContentOffset(), offset);
}

TEST_F(ProjectRunnerTest, StopBringsBackTheCodeZoomedOutToTheLimitAsItWas) {
    editor::ProjectEditor* editor = openProject();
    editor->showEditor(true);
    frames(2);
    editor::CodeCanvas* canvas = editor::Studio::sharedInstance()->getEditor();
    ASSERT_NE(canvas, nullptr);
    // As a pinch does, step by step: each step lets the canvas grow, and the limit with it.
    for (int step = 0; step < 40; ++step) {
        // Without a limit, forty steps of 0.9 would shrink the scale to about 0.015, so it is the
        // limit that ends the zooming.
        canvas->getScrollView()->onWheelZoom(canvas->getScrollView()->getViewSize().center(), 0.9f);
    }
    seconds(1);
    const float zoom = canvas->getZoomScale();
    ASSERT_LT(zoom, 1);
    const Point offset = canvas->getScrollView()->getContentOffset();

    press(editor, 1);
    frames(3);
    press(editor, 0);
    frames(2);
    canvas = editor::Studio::sharedInstance()->getEditor();
    // Compared exactly, not nearly. The content, and with it the limit, has to be in place before
    // the scale is put back; a tighter limit would cut the scale short.
    EXPECT_EQ(canvas->getZoomScale(), zoom);
    EXPECT_LE(canvas->getScrollView()->getMinScale(), zoom) << "the limit follows the content";
    EXPECT_EQ(canvas->getScrollView()->getContentOffset(), offset);
}

TEST_F(ProjectRunnerTest, ARunFromALaterLevelPlaysTheFirstAndStopComesBackToTheEditedOneAsItWas) {
    editor::ProjectEditor* editor = openProject();
    const double catX = actor("Cat").spriteGetPositionX();
    // The project has no levels yet. What it holds becomes level 0, Cave gets 1 and Sky 2, and a
    // level just added is the one being edited.
    editor->getLevels()._enableAndAddLevelWithName("Cave");
    editor->getLevels()._addLevel("Sky");
    ASSERT_EQ(editor->getLevelManager()->getCurrentLevelId(), 2);
    addActor("Bat", {40, 40}, Color::rgb(0x222222), {50, 50});
    runtime::Sprite* owl = addActor("Owl", {40, 40}, Color::rgb(0x884400), {120, 90});
    load("start\nmotionSetX 300", owl);
    // Bat and Owl went straight into the runtime, past the editor, so it has to be told that the
    // level has changed.
    editor->setDirty(true);
    editor->saveUndo();
    editor->_setSelectedActorByName("Owl");
    editor->showEditor(true);
    frames(2);
    editor->getEditor()->setZoomScale(1.5f);
    editor->getEditor()->getScrollView()->setContentOffset({-40, -30});
    // Read back, since the scroll view may not take the requested offset as it is.
    const Point offset = editor->getEditor()->getScrollView()->getContentOffset();
    const double owlX = actor("Owl").spriteGetPositionX();

    press(editor, 1);
    frames(3);
    EXPECT_EQ(runtime().getRuntimeLevelManager()->getCurrentLevelId(), 0) << "a run starts at the first level";
    // During the run the stage holds only the actors of level 0. Bat and Owl are gone from it and
    // can come back at stop only from what was kept of level 2.
    EXPECT_THAT(runtime().getSpriteNames(false), testing::ElementsAre("Cat", "Dog"));
    EXPECT_GT(actor("Cat").spriteGetPositionX(), 200) << "the first level's scripts run";
    EXPECT_TRUE(runtime().isPlaying());

    press(editor, 0);
    frames(2);
    EXPECT_FALSE(runtime().isPlaying());
    EXPECT_EQ(runtime().getRuntimeLevelManager()->getCurrentLevelId(), 2);
    // The runtime and the editor are each asked for their level manager; after stop the two must
    // agree on level 2 again.
    EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 2);
    EXPECT_THAT(runtime().getSpriteNames(false), testing::ElementsAre("Bat", "Owl"));
    EXPECT_NEAR(actor("Owl").spriteGetPositionX(), owlX, 0.01);
    ASSERT_NE(editor->getSelectedActor(), nullptr);
    EXPECT_EQ(editor->getSelectedActor()->getLabel(), "Owl");
    // Compared as pointers: the canvas has to edit the very sprite that is selected now, not one
    // from before the run.
    EXPECT_EQ(editor->getEditor()->getEditingSprite(), editor->getSelectedActor());
    EXPECT_TRUE(editor->isShowingCode());
    EXPECT_FLOAT_EQ(editor->getEditor()->getZoomScale(), 1.5f);
    EXPECT_NEAR(editor->getEditor()->getScrollView()->getContentOffset().x, offset.x, 0.5);
    EXPECT_NEAR(editor->getEditor()->getScrollView()->getContentOffset().y, offset.y, 0.5);

    // A change while the first level runs, and a save in the background, leave the edited level as it was.
    press(editor, 1);
    frames(2);
    // The stage holds level 0 while level 2 is the edited one. If this marked level 2 as changed,
    // the Cat and Dog of the run could be stored in its place.
    editor->setDirty(true);
    EXPECT_FALSE(editor->getLevelManager()->isCurrentLevelModified()) << "the run is not the edited level";
    // However the edited level came to be marked changed while the run was on, the stage is not cached over it.
    editor->getLevelManager()->setCurrentLevelModified(true);
    editor->onAppEnterBackground();
    frames(2);
    EXPECT_FALSE(runtime().isPlaying()) << "going to the background stops the run";
    EXPECT_EQ(editor->getLevelManager()->getCurrentLevelId(), 2);
    EXPECT_THAT(runtime().getSpriteNames(false), testing::ElementsAre("Bat", "Owl"));

    // Back on the first level, a run from the stage view comes back to the stage view.
    editor->_editLevel(0);
    editor->showEditor(false);
    frames(2);
    press(editor, 1);
    frames(2);
    press(editor, 0);
    frames(2);
    EXPECT_EQ(runtime().getRuntimeLevelManager()->getCurrentLevelId(), 0);
    // catX was read before the project had levels, so this also shows that adding them and three
    // runs have left Cat where it was.
    EXPECT_NEAR(actor("Cat").spriteGetPositionX(), catX, 0.01);
    EXPECT_FALSE(editor->isShowingCode());
}

TEST_F(ProjectRunnerTest, TheEditStateWithoutLevelsPutsBackWhatARunChanged) {
    editor::ProjectEditor* editor = openProject();
    editor::ProjectRunner runner(*editor);
    const double catX = actor("Cat").spriteGetPositionX();
    // Save and restore are called by hand with no run between them. The changes that scripts would
    // make are made directly on the actors.
    runner._saveEditStateLegacy();
    runtime::Sprite* cat = runtime().getSpriteByName("Cat");
    // Dog is part of the saved state but gone when it is restored, so it has to be passed over
    // while Cat is still put back.
    runtime().getSpriteByName("Dog")->purgeActor();
    actor("Cat").spriteSetPosition(260, 30);
    actor("Cat").spriteHide();
    // Overwrites the 1 that was saved. The restore has to bring back variables as well as position
    // and visibility.
    declare("score", runtime::BlockValue(9), cat);
    runner._restoreEditStateLegacy();
    EXPECT_NEAR(actor("Cat").spriteGetPositionX(), catX, 0.01);
    EXPECT_TRUE(actor("Cat").spriteIsVisible());
    EXPECT_EQ(text("$score", cat), "1");
    // Consumed: a second restore changes nothing.
    actor("Cat").spriteSetPosition(260, 30);
    runner._restoreEditStateLegacy();
    EXPECT_NEAR(actor("Cat").spriteGetPositionX(), 260, 0.01);
}

TEST_F(ProjectRunnerTest, AProjectWithABoardGoesThroughItsGuideFirst) {
    struct Case {
        const char* name;
        bool secondActor;
        bool canMakeGuide;
        bool runsAfterUpload;
    };
    // The guide is asked for in each case. With the board alone, no callback comes along and the
    // toggle returns to 0. With Dog there is something for the app to run, so a callback is handed
    // over and the toggle stays at 1 while it waits. If the guide cannot be made, the callback was
    // still handed over, but the toggle goes back to 0.
    const Case cases[] = {
        {"code only for the board", false, true, false},
        {"another actor runs in the app", true, true, true},
        {"no guide", true, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        runtime().reset(true);
        // Assigns to the same object, so the installed pointer stays valid. It also drops the
        // callback of the case before, whose editor is already closed.
        m_navigation = {};
        m_navigation.canMakeGuide = each.canMakeGuide;
        runtime::Sprite* board = addActor("Board", {40, 40}, Color::rgb(0x00AA00), {100, 100});
        // The actor counts as a board through this variable; otherwise it is made like any other.
        declare("hardware_micro_bit_id", runtime::BlockValue("b1"), board);
        load("start\nmotionSetX 250", board);
        if (each.secondActor) addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
        const std::string dir = folder().path(std::string("board-") + each.name) + "/";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime().reset(true);
        auto* editor = editor::ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        editor::Studio::sharedInstance()->setProjectEditor(editor);
        ASSERT_TRUE(editor->start());
        Director::sharedInstance()->replaceScene(editor::Studio::sharedInstance());
        frames(2);

        press(editor, 1);
        frames(2);
        EXPECT_EQ(m_navigation.boardGuides, 1);
        EXPECT_FALSE(runtime().isPlaying()) << "nothing runs before the upload";
        EXPECT_EQ(bool(m_navigation.uploaded), each.secondActor) << "the app runs the project after the upload";
        EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), each.runsAfterUpload ? 1 : 0);
        if (each.runsAfterUpload) {
            // Does what a finished upload would do. Until this call the toggle already shows 1
            // although nothing is playing.
            m_navigation.uploaded();
            frames(2);
            EXPECT_TRUE(runtime().isPlaying());
            press(editor, 0);
            frames(1);
        }
        EXPECT_FALSE(runtime().isPlaying());
        // Closes the editor before the next case resets the runtime and fills it with other
        // actors.
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(1);
    }
}

TEST_F(ProjectRunnerTest, ADeployedMinecraftProjectShowsItsConnectCommandInTheGuide) {
    editor::ProjectEditor* editor = openProject("mcpe");
    ASSERT_TRUE(editor->isInMinecraftMode());
    // A reply made by hand goes straight to _mcProjectSent, so this test needs no service and
    // sends no request.
    data::HttpResponsePacket reply;
    reply.request.type = data::HttpRequestType::Upload;
    reply.success = true;
    reply.status = 200;
    reply.body = R"({"result": true, "server": "mc.example:19132", "worldname": "w1"})";
    // The runner lives only for this statement. The name of the world has to be kept outside it,
    // because the menu below still finds w1.
    editor::ProjectRunner(*editor)._mcProjectSent(reply);
    EXPECT_THAT(m_navigation.commands, testing::ElementsAre("/connect mc.example:19132/w1"));
    EXPECT_EQ(dialogsOn(editor), 0) << "no plain dialog besides the guide";

    // The guide from the menu then speaks of the deployed world.
    EXPECT_TRUE(editor->onMenuItemSelected(editor::ProjectEditorMenu::Minecraft));
    ASSERT_EQ(m_navigation.commands.size(), 2u);
    EXPECT_THAT(m_navigation.commands[1], testing::EndsWith("/w1"));

    reply.body = R"({"result": false})";
    editor::ProjectRunner(*editor)._mcProjectSent(reply);
    // Still the two commands from before: a refused deploy opens no guide and is reported in a
    // plain dialog.
    EXPECT_EQ(m_navigation.commands.size(), 2u);
    EXPECT_EQ(dialogsOn(editor), 1) << "a failed deploy says so";
}

TEST_F(ProjectRunnerTest, APlayOnlyEditorPlaysAtOnceAndStopLeavesIt) {
    // With playOnly set the run begins while the editor starts, so the project is already playing
    // when this returns and no play press is needed.
    editor::ProjectEditor* editor = openProject({}, true);
    EXPECT_TRUE(runtime().isPlaying());
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 1);
    // Nothing has left the editor so far, so the 1 counted at the end comes from stop.
    EXPECT_EQ(m_navigation.left, 0);
    press(editor, 0);
    frames(2);
    EXPECT_FALSE(runtime().isPlaying());
    EXPECT_EQ(m_navigation.left, 1) << "stopping leaves the editor";
}

TEST_F(ProjectRunnerTest, PlayInAMinecraftProjectSendsItAndNeverRunsIt) {
    // Replies are waited for with settle, so the test can look at the editor between sending and
    // the answer.
    test::LocalService server;
    editor::ProjectEditor* editor = openProject("mcpe");
    const std::string upload = editor->getProjectPath() + std::string(editor::MinecraftDeploy::kDeployFile);

    // The offline try comes first, while no deploy file exists yet, so a file found after it could
    // only come from that press.
    server.setOnline(false);
    press(editor, 1);
    server.settle();
    EXPECT_EQ(dialogsOn(editor), 1) << "offline, the editor says so";
    EXPECT_TRUE(m_navigation.commands.empty());
    EXPECT_FALSE(runtime::Utils::fileExists(upload)) << "nothing is written or sent";

    server.setOnline(true);
    press(editor, 1);
    // The reply is not in yet. The toggle is already back at 0, because there is no run in the app
    // that could be stopped, and the deploy file stays until the answer has been handled.
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0);
    EXPECT_FALSE(runtime().isPlaying());
    EXPECT_TRUE(runtime::Utils::fileExists(upload)) << "the project is written for the upload";
    server.settle();
    ASSERT_EQ(m_navigation.commands.size(), 1u);
    EXPECT_THAT(m_navigation.commands[0], testing::StartsWith("/connect "));
    EXPECT_THAT(m_navigation.commands[0], testing::HasSubstr("/vexlor-"));
    EXPECT_FALSE(runtime::Utils::fileExists(upload)) << "the upload is deleted when the reply arrives";
    // The one dialog is still that of the offline try; the successful deploy shows only the guide.
    EXPECT_EQ(dialogsOn(editor), 1) << "no further plain dialog";
}

}
