/*
 * Shows the Minecraft permission dialog, its help pages and the course resource editor in a
 * running scene, then checks what they display, whom they notify and how they close. The dialog
 * and help page tests run once per device and mostly call a screen's handlers by hand, with time
 * steps between to let animations finish. The course tests share a fixture that writes a small
 * course to disk and opens its lessons through UIController. There a test feeds the editor the
 * message its web page would send, then looks at which editor, if any, the scene now holds.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/mcinstall/MCHelpPages.h"
#include "appui/mcinstall/QVCourseMCResourceEditor.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServerUtils.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using testing::HasSubstr;

// Counts calls instead of setting flags, so that a test can tell one report from two. The dialog
// is given its plain address, so the listener has to be declared before the dialog reference and
// thus outlive it.
struct GrantListener : MCGrantPermissionsDialogListener {
    void onMCGrantPermissionsDialogGrantSuccess() override { ++granted; }
    void onMCGrantPermissionsDialogContinueWithoutAccess() override { ++continued; }
    int granted = 0;
    int continued = 0;
};

class MCInstallScreensTest : public test::OnBothDevices<> {
protected:
    // Set before any screen is built, so that the texts on the screens and the ones the tests look
    // up by key come from the same language.
    MCInstallScreensTest() { VexlorI18N::setLanguage("en"); }
};

TEST_P(MCInstallScreensTest, ThePermissionDialogOffersToContinueOnlyInItsSecondFlow) {
    for (const auto flow : {MCGrantPermissionFlow::Required, MCGrantPermissionFlow::MayContinue}) {
        SCOPED_TRACE(static_cast<int>(flow));
        auto* dialog = show(MCGrantPermissionsDialog::create(flow, MCGrantPermissionData::Addons));
        seconds(0.5);
        EXPECT_EQ(dialog->getHeading()->getString(), VexlorI18N::get("TEXT_GRANT_MC_HELP_HEADING"));
        EXPECT_TRUE(shows(VexlorI18N::get("TEXT_GRANT_MC_HELP_PRIMARY_ACTION")));
        EXPECT_FALSE(dialog->getErrorLabel()->isVisible());
        // The required flow has no second button at all: the getter gives null, not a hidden
        // button.
        if (flow == MCGrantPermissionFlow::Required) {
            EXPECT_FALSE(dialog->getSecondaryButton());
        } else {
            // An ASSERT, because the lines below dereference the button.
            ASSERT_TRUE(dialog->getSecondaryButton());
            EXPECT_FLOAT_EQ(dialog->getSecondaryButton()->getPositionY(), dialog->getPrimaryButton()->getPositionY());
            // Comparing the right edge with the left edge proves both the order and that the
            // buttons do not overlap; comparing centres would not.
            EXPECT_LT(pointOf(dialog->getSecondaryButton(), Anchor::Right).x,
                      pointOf(dialog->getPrimaryButton(), Anchor::Left).x);
            shot("continue");
        }
        // The dialog needs time to close before the next flow opens its own, or the text searches
        // could find the old one.
        dialog->dismiss();
        seconds(1);
    }
    // The kind of data picks the heading: the same flow with World instead of Addons gives another
    // text.
    auto* world = show(MCGrantPermissionsDialog::create(MCGrantPermissionFlow::Required, MCGrantPermissionData::World));
    EXPECT_EQ(world->getHeading()->getString(), VexlorI18N::get("TEXT_GRANT_MCWORLD_HELP_HEADING"));
}

TEST_P(MCInstallScreensTest, TheMainMenusEntryAsksForAccessWithOneButtonAndHearsWhenItCloses) {
    AppNavigation navigation;
    bool dismissed = false;
    // The callback writes to a local by reference, so the dialog must be dismissed before this
    // test returns.
    navigation.showMCPermissionsDialog(false, [&] { dismissed = true; });
    seconds(0.5);
    MCGrantPermissionsDialog* dialog = nullptr;
    // The navigation call hands back no dialog, so it is searched for by type among the scene's
    // direct children.
    for (engine::Node* child : scene()->getChildren()) {
        if (auto* found = dynamic_cast<MCGrantPermissionsDialog*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), depth::kDialog);
    EXPECT_FALSE(dialog->getSecondaryButton());
    EXPECT_FALSE(dismissed);
    dialog->dismiss();
    // Checked before any time passes: the callback runs inside dismiss() itself and does not wait
    // for the closing animation.
    EXPECT_TRUE(dismissed);
    seconds(1);
}

TEST_P(MCInstallScreensTest, ThePermissionDialogShowsFailuresAndClosesOnSuccessOrContinuing) {
    GrantListener listener;
    // Held here, so that they can be asked about after they have closed.
    const engine::Ref<MCGrantPermissionsDialog> dialog(
        show(MCGrantPermissionsDialog::create(MCGrantPermissionFlow::MayContinue, MCGrantPermissionData::Addons)));
    dialog->setListener(&listener);
    seconds(0.5);
    const MinecraftFileManager probe;
    EXPECT_FALSE(probe.hasPermissions()) << "add-ons are no files here";
    // Pressing the button brings no answer here, so the dialog stays open and the results below
    // are delivered by calling its handlers directly.
    tap(VexlorI18N::get("TEXT_GRANT_MC_HELP_PRIMARY_ACTION"));
    seconds(0.5);
    EXPECT_TRUE(dialog->getParent()) << "the request never reports here";

    struct Case {
        MinecraftFileManagerErrorCode code;
        const char* text;
    };
    // Both failures go to the same open dialog with nothing reset between them, so the second text
    // has to replace the first.
    for (const Case& failure :
         {Case{MinecraftFileManagerErrorCode::WrongFolder, "TEXT_GRANT_MC_HELP_WRONG_FOLDER_ERROR"},
          Case{MinecraftFileManagerErrorCode::Other, "TEXT_GRANT_MC_HELP_GENERIC_ERROR"}}) {
        dialog->onRequestPermissionsFailed(failure.code);
        EXPECT_TRUE(dialog->getErrorLabel()->isVisible());
        EXPECT_EQ(dialog->getErrorLabel()->getString(), VexlorI18N::get(failure.text));
    }
    frames(2);
    shot("error");
    // Cancelling clears the error left by the last failure but keeps the dialog open, so access
    // can be asked for again.
    dialog->onRequestPermissionsCancelled();
    EXPECT_FALSE(dialog->getErrorLabel()->isVisible());
    EXPECT_TRUE(dialog->getParent());

    // Both calls come before a frame has run, while the dialog is still closing. The count must
    // end at 1, not 2.
    dialog->_onContinue(nullptr);
    dialog->_onContinue(nullptr);
    seconds(1);
    EXPECT_EQ(listener.continued, 1) << "a second press does nothing";
    EXPECT_FALSE(dialog->getParent());

    // The first dialog has closed, so success needs a new one. It shares the listener, whose
    // granted count is still 0 at this point.
    const engine::Ref<MCGrantPermissionsDialog> second(
        show(MCGrantPermissionsDialog::create(MCGrantPermissionFlow::Required, MCGrantPermissionData::World)));
    second->setListener(&listener);
    second->onRequestPermissionsSuccess();
    seconds(1);
    EXPECT_EQ(listener.granted, 1);
    EXPECT_FALSE(second->getParent());
    // Neither continuing without access nor being granted it takes back the permission to ask.
    EXPECT_TRUE(data::Prefs::prefs()->okToAskForMCPermissions());
}

/// A help page with a picture of none and an empty second step.
class BareHelpPage : public QVMCHelpPage {
public:
    static BareHelpPage* create(engine::Size size) { return engine::create<BareHelpPage>(size); }
    std::string getTitle() const override { return "Title"; }
    // Reading stops at the empty string at index 1, so "Third" gets no label and the page has one
    // step, not two.
    std::vector<std::string> getSteps() const override { return {"First", "", "Third"}; }
    std::string getMore() const override { return "More"; }
};

TEST_P(MCInstallScreensTest, HelpPagesListTheirStepsUpToTheFirstEmptyOne) {
    const engine::Size body = dpSize(944, 600);
    BareHelpPage* bare = show(BareHelpPage::create(body), windowSize().at(Anchor::Center));
    EXPECT_FALSE(bare->getPicture());
    ASSERT_EQ(bare->getStepLabels().size(), 1u);
    // The phone layout puts no space between steps; the other device uses dp(8).
    const float gap = GetParam() == test::Device::Phone ? 0 : dp(8);
    const engine::Label* first = bare->getStepLabels()[0];
    // Heights grow upwards, so the remark's top is the step's bottom less two gaps: dp(16) lower
    // on the larger device, and touching the step on the phone. The last argument allows a
    // difference of 1 for rounding.
    EXPECT_NEAR(pointOf(bare->getMoreLabel(), Anchor::Top).y, pointOf(first, Anchor::Bottom).y - 2 * gap, 1)
        << "the remark follows the first step";
    bare->removeFromParent();

    auto* world = show(QVMCWorldHelpPage1::create(body), windowSize().at(Anchor::Center));
    ASSERT_TRUE(world->getPicture());
    ASSERT_EQ(world->getStepLabels().size(), 2u);
    // Between two steps there is one gap, half of what separates the last step from the remark.
    EXPECT_NEAR(pointOf(world->getStepLabels()[1], Anchor::Top).y,
                pointOf(world->getStepLabels()[0], Anchor::Bottom).y - gap, 1);
    // A page without a remark still has the label, holding an empty string, so it can be read
    // without a null check.
    EXPECT_EQ(world->getMoreLabel()->getString(), "");
    EXPECT_EQ(world->getTitleLabel()->getString(), VexlorI18N::get("TEXT_QVMCADDON_INSTALL_HELP1_TITLE"));
    frames(2);
    shot("world");
}

// Without this line the TEST_P cases above would have no parameters to run with. The empty first
// argument leaves the suite name without a prefix.
INSTANTIATE_TEST_SUITE_P(, MCInstallScreensTest, test::kBothDevices, test::deviceName);

constexpr std::string_view kGuid = "58c85737af923147148b45e2";
// The ampersand is there to test encoding: unencoded in a query it would end the parameter early.
// The id is also the name of the chapter's directory.
const std::string kChapter = "eeeeeeeeeeeeeeeeeeee&a02";

/// A course whose first module is a resource lesson, and whose second a puzzle.
class CourseResourceEditorTest : public test::EngineTest {
protected:
    // The tables and both JSON files are put in place before setCourse, since the tests take their
    // chapters and modules from the course it returns.
    CourseResourceEditorTest() {
        VexlorI18N::setLanguage("en");
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        runtime::Utils::makeDirs(root + kChapter);
        // The first add-on id holds a space, a slash and a question mark, which would all break a
        // URL path if they were copied in as they are.
        runtime::Utils::write(root + kChapter + "/chapter.json",
                              R"({"modules":[{"id":"1","type":"mcpe-diy","title":"Block","mcaddonid":"my block/1?x"},)"
                              R"({"id":"2","type":"mcpe-diy","title":"Next","mcaddonid":"b2"}]})");
        // The doubled braces are how fmt writes single ones. The chapter's id must equal the
        // directory name used above.
        runtime::Utils::write(
            root + "course.json",
            fmt::format(R"({{"usn":1,"title":"Mods","chapters":[{{"id":"{}","title":"C"}}]}})", kChapter));
        m_pCourse = UIController::sharedInstance()->setCourse(kGuid);
        // Starts from a bare scene with nothing to go back to, so that an editor found later was
        // opened by the test.
        engine::Director::sharedInstance()->replaceScene(engine::Scene::create());
        seconds(0.1);
        UIController::sharedInstance()->clearSceneBackStack();
    }

    data::CourseModule* module(size_t index) { return m_pCourse->getChapters()[0]->getModules()[index].get(); }
    static QVCourseMCResourceEditor* runningEditor() {
        engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
        // With no scene running the loop goes over an empty list and the result is null. The tests
        // read null as "no lesson is open".
        for (engine::Node* child : scene ? scene->getChildren() : engine::Node::Children{}) {
            if (auto* editor = dynamic_cast<QVCourseMCResourceEditor*>(child)) return editor;
        }
        return nullptr;
    }
    // Waits for the scene change before looking. The result may be null, so callers assert it
    // before use.
    QVCourseMCResourceEditor* open(size_t index) {
        EXPECT_TRUE(UIController::sharedInstance()->goCourseModule(m_pCourse, module(index)));
        seconds(1.5);
        return runningEditor();
    }

    data::Course* m_pCourse = nullptr;
};

TEST_F(CourseResourceEditorTest, TheEditorPageNamesTheLessonWithEveryIdEncoded) {
    QVCourseMCResourceEditor* editor = open(0);
    ASSERT_TRUE(editor);
    const std::string url = editor->getUrl();
    // "my block/1?x" becomes "my%20block%2F1%3Fx"; the question mark after it is the real start of
    // the query.
    EXPECT_THAT(url, testing::StartsWith(ServerUtils::getVexlorPath("/minecraft/editor/my%20block%2F1%3Fx?")));
    EXPECT_THAT(url, HasSubstr("&courseid=58c85737af923147148b45e2"));
    EXPECT_THAT(url, HasSubstr("&chapterid=eeeeeeeeeeeeeeeeeeee%26a02"));
    EXPECT_THAT(url, HasSubstr("&installer=share"));
    EXPECT_EQ(editor->logId(), "qvcoursemcresourceeditor");
    EXPECT_TRUE(engine::Director::sharedInstance()->isDrawingOff()) << "the page covers the screen";
}

TEST_F(CourseResourceEditorTest, ClosingTheLessonRecordsItAndGoesOnAsThePageSays) {
    // What should be running once the message has been handled: no editor, the same one, one for
    // the second module, or a new one for the first.
    enum class Then { Left, Stays, NextLesson, Again };
    struct Case {
        const char* action;
        bool completed;
        Then then;
    };
    // Those that complete the lesson come last: a completion stays.
    const Case cases[] = {
        {"back", false, Then::Left},  {"next", false, Then::NextLesson}, {"replay", false, Then::Again},
        {"other", true, Then::Stays}, {"up", true, Then::Left},          {"back", true, Then::NextLesson},
    };
    // "back" occurs twice on purpose: uncompleted it leaves the course, completed it goes on to
    // the next lesson.
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.action, test.completed));
        QVCourseMCResourceEditor* editor = open(0);
        ASSERT_TRUE(editor);
        // Keeps the closed editor alive. Otherwise a new one could be allocated at the same
        // address, and the pointer comparisons below would mean nothing.
        const engine::Ref<QVCourseMCResourceEditor> keep = editor;
        // fmt prints the bool as true or false, which is also valid JSON.
        editor->onPageMessage(fmt::format(R"({{"message":"closeCourseEditor","action":"{}","completed":{},"value":2}})",
                                          test.action, test.completed));
        seconds(1.5);
        EXPECT_EQ(module(0)->isCompleted(), test.completed);
        QVCourseMCResourceEditor* now = runningEditor();
        switch (test.then) {
            case Then::Left:
                EXPECT_FALSE(now);
                EXPECT_FALSE(engine::Director::sharedInstance()->isDrawingOff()) << "drawing is on again";
                break;
            // An action the editor does not act on still records the completion, and the page
            // stays open.
            case Then::Stays: EXPECT_EQ(now, editor); break;
            case Then::NextLesson:
                ASSERT_TRUE(now);
                EXPECT_EQ(now->getProgress()->getCourseModule(), module(1));
                break;
            case Then::Again:
                ASSERT_TRUE(now);
                EXPECT_NE(now, editor) << "the lesson opens anew";
                EXPECT_EQ(now->getProgress()->getCourseModule(), module(0));
                break;
        }
        // Some cases end with an editor still open. Replacing the scene has to close it and turn
        // drawing back on, and it gives the next case a clean start.
        UIController::sharedInstance()->clearSceneBackStack();
        engine::Director::sharedInstance()->replaceScene(engine::Scene::create());
        seconds(0.5);
        EXPECT_FALSE(engine::Director::sharedInstance()->isDrawingOff()) << "leaving by any road draws again";
    }
}

}
}
