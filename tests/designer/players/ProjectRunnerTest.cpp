#include <filesystem>

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/runtime/support/StageTest.h"

using namespace engine;

namespace {

class ProjectRunnerTest : public test::StageTest {
protected:
    ProjectRunnerTest() : StageTest(test::Device::Tablet) {
        VexlorI18N::setLanguage("en");
        editor::DesignerNavigation::install(&m_navigation);
    }
    ~ProjectRunnerTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
    }

    /// Cat moves, turns and hides, and waits, when the project starts; Dog stays.
    editor::ProjectEditor* openProject() {
        runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
        addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
        declare("score", runtime::BlockValue(1), cat);
        load("start\nmotionSetX 250\nmotionTurnCW 45\nlooksHide\nset score 7\nwait 100", cat);
        const std::string dir = folder().path("project") + "/";
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime().reset(true);

        auto* editor = editor::ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        editor::Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        Director::sharedInstance()->replaceScene(editor::Studio::sharedInstance());
        frames(2);
        return editor;
    }

    static void press(editor::ProjectEditor* editor, int index) {
        editor->getPlayStopToggle()->setSelectedIndex(index);
        editor->onPlayOrStopSelected(editor->getPlayStopToggle());
    }
    static runtime::SpriteObj& actor(std::string_view name) { return nodeOf(runtime().getSpriteByName(name)); }

    editor::DesignerNavigation m_navigation;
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
}

}
