/*
 * Drives a course module's project editor through leaving, saving, going to the background and
 * reopening, against real files and a database. A fixture writes a small course to disk, opens the
 * module's editor inside the shared studio and swaps in a navigation object that records routes in
 * place of changing screens. Tests press Back or send the app away, answer the prompt or the end
 * dialog, then compare the recorded routes with what lies in the project folder. Two derived
 * fixtures add a trip to the background, one for a project already saved by the learner and one
 * for a first copy. Writing the course comes before opening the editor, and simulated time has to
 * pass before a prompt is looked up.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"

#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseProgressManager.h"
#include "data/courses/DIYProgress.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/storage/DbGuard.h"
#include "designer/Studio.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/CourseProjectEditor.h"
#include "designer/tutorial/TutorialToolWindow.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "platform/UnsavedWork.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/screen/MenuId.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace editor {
namespace {

// Names the course's folder on disk and is also the id the course is created with, so both uses
// have to stay the same.
constexpr std::string_view kGuid = "58c85737af923147148b45e0";

/// Keeps the choices that it was given, as the course screens' end-of-module dialog keeps them.
struct ChoicesDialog : Node {
    // The dialog's own copy of the callbacks. They are destroyed with the node, so whatever they
    // capture is released then, unless the recorder still holds its copy.
    ModuleEndChoices choices;
};

// Stands in for the real screen changes: each route adds one word to a list, so a test can tell
// which way the editor left and that it left just once.
class RecordingNavigation : public CourseNavigation {
public:
    void goBack() override { routes.push_back("back"); }
    void restartCurrentModule(data::CourseProgressManager*) override { routes.push_back("restart"); }
    void reopenCurrentModule(data::CourseProgressManager*, std::string_view dir,
                             std::unique_ptr<ProjectBackgroundForegroundState> state) override {
        routes.push_back("reopen");
        reopenedDir = dir;
        // Takes over ownership of the state, which a test hands on to the next editor. A second
        // reopen would replace a state that had not been collected yet.
        reopenedState = std::move(state);
    }
    void onCourseModuleComplete(data::CourseProgressManager*) override { routes.push_back("next"); }
    Node* createEndOfModuleDialog(EndDialog kind, data::CourseProgressManager*, const ModuleResult& result,
                                  ModuleEndChoices given) override {
        EXPECT_EQ(kind, EndDialog::Diy);
        stars = result.stars;
        // Copied before the move below empties the argument. The recorder and the dialog thus each
        // have a working set, and tests can press a button by calling the callback directly.
        choices = given;
        auto* dialog = engine::create<ChoicesDialog>();
        dialog->choices = std::move(given);
        return dialog;
    }

    // Matched as a whole list by ElementsAre, so a stray or repeated route fails the test. Tests
    // with several phases clear it between them.
    std::vector<std::string> routes;
    std::string reopenedDir;
    std::unique_ptr<ProjectBackgroundForegroundState> reopenedState;
    // Stays 0 until an end dialog is asked for, so a value of 3 also shows that the dialog was
    // requested.
    int stars = 0;
    ModuleEndChoices choices;
};

// Base of the editor tests. It owns the course and the navigation recorder, while the editor
// itself is handed to the shared studio, which outlives a single test.
class CourseProjectEditorTest : public test::EngineTest {
protected:
    CourseProjectEditorTest() {
        // The prompts are compared with English sentences, so the language is fixed before any
        // editor builds its texts.
        VexlorI18N::setLanguage("en");
        CourseNavigation::install(&navigation);
        // The tables have to exist before writeCourse loads a course through the database.
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
    }
    ~CourseProjectEditorTest() override {
        // The order matters: the editor is let go first, two frames run so that the release can
        // finish, and then the navigation is uninstalled. The recorder is a member and dies after
        // this body, so the installed pointer must be cleared here.
        Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(2);
        CourseNavigation::install(nullptr);
    }

    /// A course whose one module is a project to build with `steps` tutorial pages.
    data::CourseModule* writeCourse(int steps) {
        // The parent folder is joined without a separator, so it has to end in a slash.
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        const std::string chapter = "cccccccccccccccccccccc01";
        runtime::Utils::makeDirs(root + chapter);
        runtime::Utils::makeDirs(root + "projects/p1");
        runtime::Utils::write(root + "course.json",
                              R"({"usn":1,"title":"T","chapters":[{"id":")" + chapter + R"(","title":"C"}]})");
        runtime::Utils::write(root + chapter + "/chapter.json",
                              R"({"modules":[{"id":"1","type":"diy","projectid":"p1","title":"Rocket"}]})");
        std::string notes;
        for (int i = 0; i < steps; ++i) {
            // The comma goes before every entry but the first: 3 steps give three objects and two
            // commas, and 0 steps leave "notes" as an empty array, which is the case without a
            // tutorial.
            notes += (i ? "," : "") + std::string(R"({"comment":"<body><p>Step</p></body>","audio":""})");
        }
        runtime::Utils::write(root + "projects/p1/index.json", R"({"project":{"sprites":[]},"notes":[)" + notes + "]}");
        // A second call replaces the course held here, so use the module pointer from the latest
        // call and let go of the previous editor first.
        m_pCourse = data::Course::create(kGuid);
        m_pCourse->load(*data::DbGuard().getDb());
        return m_pCourse->getChapters().at(0)->getCourseModules().at(0);
    }

    /// The module's editor on the learner's project, or on a new copy; on `dir` with `state` as after a trip that
    /// moved it.
    CourseProjectEditor* open(data::CourseModule* module, std::string_view dir = {},
                              std::unique_ptr<ProjectBackgroundForegroundState> state = nullptr) {
        // Three cases: a given folder is opened as it is; with no folder the learner's saved
        // project is looked up; if there is none, a temporary copy of the course's project is
        // made. Calling open(module) again after a save therefore resumes the saved work.
        data::ProjectItem* project = dir.empty() ? data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module)
                                                 : data::ProjectItem::create({.path = std::string(dir)});
        if (!project) project = data::ProjectLifecycle::addTemporaryCourseProjectStatic(*module);
        EXPECT_NE(project, nullptr);
        // Ties the module to the course in m_pCourse, so the module has to come from that course.
        auto* progress = data::CourseProgressManager::create(m_pCourse, nullptr, module);
        CourseProjectEditor* editor =
            CourseProjectEditor::create(project->getDirWithOrWithoutSlash(), progress, std::move(state));
        EXPECT_NE(editor, nullptr);
        // Replaces the editor of an earlier open, so a pointer to that earlier editor should not
        // be used afterwards.
        Studio::sharedInstance()->setProjectEditor(editor);
        show(Studio::sharedInstance());
        EXPECT_TRUE(editor->start());
        seconds(0.5);
        return editor;
    }

    /// The one-button prompt beside the editor.
    static appui::InfoDialog* prompt() {
        for (const auto& child : Studio::sharedInstance()->getChildren()) {
            auto* dialog = dynamic_cast<appui::InfoDialog*>(child.get());
            // A dialog that was just answered can still be a child while it closes. Skipping it
            // keeps a test from answering the old prompt again or taking it for a new one.
            if (dialog && !dialog->isClosing()) return dialog;
        }
        return nullptr;
    }

    /// No version of a project lies aside for an answer still to come.
    static bool nothingPutAside() {
        const std::string aside = data::CppUtil::getTempDir() + "chosen/";
        // The existence check must come first, since is_empty throws on a missing path. A folder
        // that was never made counts as nothing put aside.
        return !std::filesystem::exists(aside) || std::filesystem::is_empty(aside);
    }

    // Keeps the course alive while tests use raw module pointers taken from it.
    Ref<data::Course> m_pCourse;
    RecordingNavigation navigation;
};

// With no pages there is nothing to finish, so Back asks nothing: the module is complete with
// three stars and the route is recorded within the same call.
TEST_F(CourseProjectEditorTest, WithoutATutorialBackCompletesTheModuleAndLeaves) {
    data::CourseModule* module = writeCourse(0);
    CourseProjectEditor* editor = open(module);
    editor->onMenuItemSelected(appui::MenuId::Back);
    EXPECT_TRUE(module->isCompleted());
    EXPECT_EQ(module->getNumStars(), 3u);
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
}

TEST_F(CourseProjectEditorTest, LeavingMidwayAsksSavesTheStepAndResumesThere) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    ASSERT_TRUE(editor->hasTutorial());
    // Pages count from 0, so page 2 is the last of three. The saved step is the furthest page
    // reached, not the one on show.
    editor->advanceTutorialTo(2);
    editor->advanceTutorialTo(1);  // going back a page keeps the furthest one
    EXPECT_EQ(editor->getTutorialProgress().currentStep, 2);
    editor->setDirty(true);
    editor->onMenuItemSelected(appui::MenuId::Back);
    // Gives the prompt time to appear. The same wait after an answer lets the dialog close and the
    // editor act on it.
    seconds(1);
    appui::InfoDialog* question = prompt();
    ASSERT_NE(question, nullptr);
    // Derived from the furthest step: 2 of 3 pages are done, so 3 - 2 = 1 is left. Had going back
    // lowered the step, the counts would differ.
    EXPECT_TRUE(shows("\"Rocket\": 2 done and only one to go! Finish it later?"));
    question->accept();
    seconds(1);
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
    EXPECT_FALSE(module->isCompleted());

    // No folder is passed, so this finds the project saved by the answer above. Landing on page 2
    // shows that the step was written along with it.
    editor = open(module);
    EXPECT_EQ(editor->getCurrentTutorialStep(), 2);
    EXPECT_EQ(editor->getTutorialProgress().currentStep, 2);

    // From there to the end: Done, then back, shows the end of the module with three stars.
    editor->onTutorialDone();
    editor->onMenuItemSelected(appui::MenuId::Back);
    EXPECT_EQ(navigation.stars, 3);
    EXPECT_TRUE(module->isCompleted());
    EXPECT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
}

TEST_F(CourseProjectEditorTest, DismissingTheQuestionKeepsTheLearnerAndBackWorksAgain) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    editor->setDirty(true);
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    ASSERT_NE(prompt(), nullptr);
    // The step is still 0 here, so all 3 steps are left and the wording for a fresh start is used.
    EXPECT_TRUE(shows("You have just started \"Rocket\". 3 steps are left. Finish it later?"));
    // Dismissing differs from accepting: no route is taken and the editor stays. The next Back
    // must ask again, so the first question may not leave anything behind that blocks a second.
    prompt()->dismiss();
    seconds(1);
    EXPECT_TRUE(navigation.routes.empty());
    editor->onMenuItemSelected(appui::MenuId::Back);
    EXPECT_NE(prompt(), nullptr);
}

// Covers both ways to the end dialog: straight after finishing the tutorial, and from a saved
// project whose tutorial was already completed.
TEST_F(CourseProjectEditorTest, AfterDoneBackShowsTheEndDialogWithThreeStars) {
    data::CourseModule* module = writeCourse(2);
    CourseProjectEditor* editor = open(module);
    editor->advanceTutorialTo(1);
    editor->onTutorialDone();
    editor->setDirty(true);
    editor->onMenuItemSelected(appui::MenuId::Back);
    EXPECT_EQ(navigation.stars, 3);
    EXPECT_TRUE(module->isCompleted());
    ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
    // Calls the recorder's copy of the callback, which stands for pressing the button. Leaving
    // also saves the dirty project, and the second half depends on that.
    navigation.choices.home();
    EXPECT_THAT(navigation.routes, ElementsAre("back"));

    // Saved as done: the tutorial stays closed, and back shows the dialog at once.
    navigation.routes.clear();
    // Without this reset the 3 from the first dialog would satisfy the check below even if no
    // second dialog came up.
    navigation.stars = 0;
    editor = open(module);
    EXPECT_TRUE(editor->getTutorialProgress().completed);
    EXPECT_TRUE(editor->isTutorialClosed());
    editor->onMenuItemSelected(appui::MenuId::Back);
    EXPECT_EQ(navigation.stars, 3);
    navigation.choices.redo();
    EXPECT_THAT(navigation.routes, ElementsAre("restart"));
}

TEST_F(CourseProjectEditorTest, AnEditorLeftWithItsEndDialogOpenGoesWithIt) {
    data::CourseModule* module = writeCourse(2);
    // A weak reference does not keep the editor alive, so it turns null once the last owner lets
    // go. A strong one would hide the cycle this test looks for: editor, dialog child, callbacks,
    // editor.
    const WeakRef<CourseProjectEditor> editor = open(module);
    editor->advanceTutorialTo(1);
    editor->onTutorialDone();
    editor->onMenuItemSelected(appui::MenuId::Back);
    ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
    navigation.choices = {};  // only the dialog holds them, as on the device

    // Home, or the next editor, lets the editor go while the dialog is still open.
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);
    EXPECT_EQ(editor.get(), nullptr);
}

}
}

namespace editor {
namespace {

TEST_F(CourseProjectEditorTest, GoingToTheBackgroundSavesAChangedProjectWithItsStep) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    editor->advanceTutorialTo(1);
    // The step has moved on but the project is not dirty. Progress through the pages alone does
    // not turn the temporary copy into one of the learner's projects.
    editor->onAppEnterBackground();
    EXPECT_TRUE(navigation.routes.empty());  // nothing changed: nothing is written
    EXPECT_EQ(data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module), nullptr);

    editor->setDirty(true);
    editor->onAppEnterBackground();
    // Saving moves the first copy among the learner's projects, so the editor's folder is no
    // longer the right one and the module has to be reopened from the new place.
    EXPECT_THAT(navigation.routes, ElementsAre("reopen"));
    data::ProjectItem* saved = data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module);
    ASSERT_NE(saved, nullptr);
    data::DIYProgress progress;
    ASSERT_TRUE(progress.read(saved->getDirWithOrWithoutSlash() + "/diy_progress.json"));
    EXPECT_EQ(progress.currentStep, 1);
}

TEST_F(CourseProjectEditorTest, ASaveThatCannotBeWrittenKeepsTheLearnerInTheEditorAndSaysSo) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    editor->advanceTutorialTo(1);
    editor->setDirty(true);
    // A folder in the place of the project's file: it cannot be written.
    const std::string file = editor->_getProjectDir() + "index.json";
    // The file has to go first, because a folder cannot be created where a file of that name
    // exists. The inner "held" folder keeps the new one from being empty, so a plain remove or a
    // rename over it fails too.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file + "/held");
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    appui::InfoDialog* question = prompt();
    ASSERT_NE(question, nullptr);
    question->accept();  // finish later
    seconds(1);
    EXPECT_TRUE(editor->lastSaveFailed());
    EXPECT_TRUE(navigation.routes.empty());
    // Still dirty after the failed save, so the next Back tries to save again instead of treating
    // the work as stored.
    EXPECT_TRUE(editor->isDirty());
    ASSERT_NE(prompt(), nullptr);
    // Searches below one node for a label whose text matches exactly, which ties the message to
    // the prompt itself. The inner function is a std::function captured by reference so that it
    // can call itself; a node without children ends the search with false.
    const auto says = [](engine::Node* node, std::string_view text) {
        std::function<bool(engine::Node*)> holds = [&](engine::Node* each) {
            const auto* label = dynamic_cast<engine::Label*>(each);
            if (label && label->getString() == text) return true;
            return std::ranges::any_of(each->getChildren(), [&](const auto& child) { return holds(child.get()); });
        };
        return holds(node);
    };
    EXPECT_TRUE(
        says(prompt(), "Sorry, your project could not be saved. Your work is still here: try again in a moment."));
    // The step may not be written when the project was not, or the folder would record progress
    // for work it does not hold.
    EXPECT_FALSE(std::filesystem::exists(editor->_getProjectDir() + "diy_progress.json"));

    // Once it can be written, back leaves with the work and the step.
    prompt()->accept();
    seconds(1);
    // Needs remove_all, since the blocking folder is not empty.
    std::filesystem::remove_all(file);
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    ASSERT_NE(prompt(), nullptr);
    prompt()->accept();
    seconds(1);
    EXPECT_FALSE(editor->lastSaveFailed());
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
}

/// The fixture: where the learner's projects belong there is a file.
TEST_F(CourseProjectEditorTest, ACopyThatCannotJoinTheLearnersProjectsKeepsItsStepAndSaysSo) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    editor->advanceTutorialTo(1);
    editor->setDirty(true);
    const std::string projects = data::ProjectPaths::getUserProjectParentDir();
    std::filesystem::remove_all(projects);
    // Cutting the last character drops the trailing slash, so "a/b/" becomes a file named "a/b".
    // The folder was removed just before, as a file cannot be written over it.
    runtime::Utils::write(projects.substr(0, projects.size() - 1), "not a folder");
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    ASSERT_NE(prompt(), nullptr);
    prompt()->accept();  // finish later
    seconds(1);
    // A different outcome from a failed save: the project and its step are written in the copy's
    // own folder, but the copy could not be moved among the learner's projects. The first Back
    // therefore reports it and stays.
    EXPECT_TRUE(editor->lastSaveKeptAside());
    EXPECT_TRUE(navigation.routes.empty());
    ASSERT_NE(prompt(), nullptr);
    data::DIYProgress progress;
    ASSERT_TRUE(progress.read(editor->_getProjectDir() + "diy_progress.json"));
    EXPECT_EQ(progress.currentStep, 1);

    // Back again leaves, and the copy waits, marked as saved, for the projects' folder.
    prompt()->accept();
    seconds(1);
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    ASSERT_NE(prompt(), nullptr);
    prompt()->accept();
    seconds(1);
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
    EXPECT_TRUE(std::filesystem::exists(editor->_getProjectDir() + "diy_progress.json"));
}

/// The learner's own project, changed in the editor and saved by a trip to the background.
class CourseProjectEditorAwayTest : public CourseProjectEditorTest {
protected:
    /// The tutorial is done before the trip, or after it when `doneWhileBack`.
    CourseProjectEditor* openChangedAndAway(data::CourseModule* module, bool doneWhileBack = false) {
        // The first visit exists to save the project, so that the second open finds one that
        // already belongs to the learner. The trip then saves in place and records no reopen.
        CourseProjectEditor* editor = open(module);
        editor->setDirty(true);
        editor->onMenuItemSelected(appui::MenuId::Back);
        seconds(1);
        EXPECT_NE(prompt(), nullptr);
        // EXPECT_NE does not stop the function, and ASSERT cannot be used where a value is
        // returned, so the pointer is checked again before use.
        if (prompt()) prompt()->accept();
        seconds(1);
        navigation.routes.clear();
        editor = open(module);
        m_sDir = editor->_getProjectDir();
        // Read before the title changes, this is the version that a redo has to bring back.
        m_sKept = runtime::Utils::readFile(m_sDir + "index.json");
        // Makes the saved file differ from the one just read. With the dirty flag alone, the two
        // versions could be equal and the later comparisons would prove nothing.
        runtime::Runtime::sharedInstance()->setTitle("Changed while away");
        editor->setDirty(true);
        editor->advanceTutorialTo(1);
        if (!doneWhileBack) editor->onTutorialDone();
        // Goes through the studio, not the editor, so the way the studio passes these events on is
        // covered as well.
        Studio::sharedInstance()->onAppEnterBackground();
        Studio::sharedInstance()->onAppEnterForeground();
        if (doneWhileBack) editor->onTutorialDone();
        EXPECT_TRUE(navigation.routes.empty());
        EXPECT_NE(runtime::Utils::readFile(m_sDir + "index.json"), m_sKept) << "the trip saves the change";
        return editor;
    }

    // Ends in a slash, as file names are appended to it directly.
    std::string m_sDir;
    std::string m_sKept;
};

TEST_F(CourseProjectEditorAwayTest, RedoAfterTheSaveOnGoingAwayBringsBackWhatWasKept) {
    CourseProjectEditor* editor = openChangedAndAway(writeCourse(2));
    editor->onMenuItemSelected(appui::MenuId::Back);
    ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
    navigation.choices.redo();
    EXPECT_THAT(navigation.routes, ElementsAre("restart"));
    // The trip had already overwritten the project, so redo has to restore the version put aside
    // and then clear it away.
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), m_sKept);
    EXPECT_TRUE(nothingPutAside());
}

TEST_F(CourseProjectEditorAwayTest, HomeAfterTheSaveOnGoingAwayKeepsTheChangeAndTheStep) {
    data::CourseModule* module = writeCourse(2);
    // The tutorial is finished after the trip, so what the trip saved does not yet say completed.
    // Home has to write that, although the project file itself stays as the trip left it.
    CourseProjectEditor* editor = openChangedAndAway(module, true);
    const std::string changed = runtime::Utils::readFile(m_sDir + "index.json");
    editor->onMenuItemSelected(appui::MenuId::Back);
    ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
    navigation.choices.home();
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), changed);
    data::DIYProgress progress;
    ASSERT_TRUE(progress.read(m_sDir + "diy_progress.json"));
    EXPECT_TRUE(progress.completed);
    EXPECT_TRUE(nothingPutAside());
}

}
}

namespace editor {
namespace {

/// The app ends between the save on going to the background and the learner's answer, as when the system kills it.
TEST_F(CourseProjectEditorAwayTest, AnEndBeforeTheAnswerKeepsTheSavedWorkAndTheNextEditorDropsWhatWasPutAside) {
    data::CourseModule* module = writeCourse(2);
    // The returned editor is ignored on purpose: the test lets go of it without answering, so
    // neither home nor redo has run and the older version is still put aside.
    openChangedAndAway(module);
    const std::string changed = runtime::Utils::readFile(m_sDir + "index.json");
    EXPECT_FALSE(nothingPutAside());
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);

    CourseProjectEditor* editor = open(module);
    EXPECT_EQ(editor->_getProjectDir(), m_sDir);
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), changed);
    // Opening the module settles the unanswered choice in favour of the saved work by dropping the
    // older version.
    EXPECT_TRUE(nothingPutAside());
    EXPECT_TRUE(editor->getTutorialProgress().completed);
    // With nothing put aside, a redo keeps what is saved.
    editor->onMenuItemSelected(appui::MenuId::Back);
    navigation.choices.redo();
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), changed);
}

}
}

namespace editor {
namespace {

/// The module's first copy, never saved, changed in the editor: the trip to the background saves it among the
/// learner's projects and the module opens again from there.
class CourseProjectEditorFirstCopyTest : public CourseProjectEditorTest {
protected:
    /// The editor that the module opens in after the trip, as the router would make it.
    CourseProjectEditor* changedAndAway(data::CourseModule* module) {
        CourseProjectEditor* editor = open(module);
        // The copy as the course supplied it, read before any change. For a module that was never
        // saved, this is what redo has to return to.
        m_sMade = runtime::Utils::readFile(editor->_getProjectDir() + "index.json");
        runtime::Runtime::sharedInstance()->setTitle("Changed while away");
        editor->setDirty(true);
        editor->advanceTutorialTo(1);
        Studio::sharedInstance()->onAppEnterBackground();
        Studio::sharedInstance()->onAppEnterForeground();
        data::ProjectItem* saved = data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module);
        EXPECT_NE(saved, nullptr) << "the trip saves the copy among the learner's projects";
        // The lookup result is used just below, so a failed expectation must return early rather
        // than go through a null pointer.
        if (!saved) return editor;
        m_sDir = saved->getDirWithOrWithoutSlash() + "/";
        m_sChanged = runtime::Utils::readFile(m_sDir + "index.json");
        EXPECT_NE(m_sChanged, m_sMade);
        return reopened(module);
    }
    /// As the router opens it again.
    CourseProjectEditor* reopened(data::CourseModule* module) {
        EXPECT_THAT(navigation.routes, ElementsAre("reopen"));
        // An exact text comparison, so the folder handed to the navigation has to carry the same
        // trailing slash as m_sDir.
        EXPECT_EQ(navigation.reopenedDir, m_sDir);
        navigation.routes.clear();
        // The state is moved out, so this works once per trip. It is what links the new editor to
        // the trip: the tests below expect redo to reach the untouched copy and the editor to be
        // dirty still.
        CourseProjectEditor* editor = open(module, navigation.reopenedDir, std::move(navigation.reopenedState));
        EXPECT_EQ(editor->_getProjectDir(), m_sDir);
        return editor;
    }

    std::string m_sMade;
    std::string m_sChanged;
    std::string m_sDir;
};

TEST_F(CourseProjectEditorFirstCopyTest, RedoAfterTheTripBringsBackTheModuleAsItCame) {
    CourseProjectEditor* editor = changedAndAway(writeCourse(2));
    editor->onTutorialDone();
    editor->onMenuItemSelected(appui::MenuId::Back);
    ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
    navigation.choices.redo();
    EXPECT_THAT(navigation.routes, ElementsAre("restart"));
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), m_sMade);
    // The copy came without a progress file, so a full redo removes the one the trip wrote. Left
    // there, it would reopen the module at a later step.
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "diy_progress.json"));
    EXPECT_TRUE(nothingPutAside());
}

TEST_F(CourseProjectEditorFirstCopyTest, HomeOrNextAfterTheTripKeepTheChangeAndATutorialFinishedSince) {
    for (const std::string_view choice : {"back", "next"}) {
        // Without this the second pass would find the project saved by the first and would no
        // longer start from an unsaved copy.
        std::filesystem::remove_all(data::ProjectPaths::getUserProjectParentDir());
        CourseProjectEditor* editor = changedAndAway(writeCourse(2));
        EXPECT_TRUE(editor->isDirty()) << "the change is still the learner's to keep";
        editor->onTutorialDone();
        editor->onMenuItemSelected(appui::MenuId::Back);
        ASSERT_NE(editor->getChildByTag(CourseProjectEditor::kEndOfModuleDialogTag), nullptr);
        // Both choices have to keep the work; they differ in the route, "back" for home and "next"
        // for moving on to the following module.
        choice == "back" ? navigation.choices.home() : navigation.choices.next();
        EXPECT_THAT(navigation.routes, ElementsAre(choice));
        navigation.routes.clear();
        EXPECT_EQ(runtime::Utils::readFile(m_sDir + "index.json"), m_sChanged) << choice;
        data::DIYProgress progress;
        ASSERT_TRUE(progress.read(m_sDir + "diy_progress.json")) << choice;
        EXPECT_TRUE(progress.completed) << choice;
        EXPECT_TRUE(nothingPutAside()) << choice;
        // Lets the editor go and gives it two frames before the next pass deletes the projects
        // folder and replaces the course.
        Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(2);
    }
}

}
}

namespace editor {
namespace {

/// The save on going to the background cannot write the module's first copy, as on a full disk: the copy stays where
/// it is with the change in the editor, and Back keeps it once there is room.
TEST_F(CourseProjectEditorFirstCopyTest, ATripThatCannotSaveKeepsTheChangeForBack) {
    data::CourseModule* module = writeCourse(3);
    CourseProjectEditor* editor = open(module);
    const std::string dir = editor->_getProjectDir();
    runtime::Runtime::sharedInstance()->setTitle("Changed while away");
    editor->setDirty(true);
    editor->advanceTutorialTo(1);
    // A folder in the place of the project's file: it cannot be written.
    const std::string file = dir + "index.json";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file + "/held");
    Studio::sharedInstance()->onAppEnterBackground();
    Studio::sharedInstance()->onAppEnterForeground();
    // Called by hand to bring up the error noted during the trip, which the learner could not see
    // while the app was away.
    platform::UnsavedWork::showErrorIfAny();
    seconds(1);
    EXPECT_TRUE(navigation.routes.empty()) << "nothing moved: the same editor goes on";
    EXPECT_EQ(Studio::sharedInstance()->getProjectEditor(), editor);
    EXPECT_TRUE(editor->lastSaveFailed());
    EXPECT_TRUE(editor->isDirty());
    // A failed save leaves no half-made project in the catalog, where the next open would pick it
    // up in place of the temporary copy.
    EXPECT_EQ(data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module), nullptr);
    ASSERT_NE(prompt(), nullptr) << "the learner hears of it on the way back";
    prompt()->accept();
    seconds(1);

    // Making the path writable again plays the part of freed space. The same editor then saves the
    // change it still holds, title and step 1 included.
    std::filesystem::remove_all(file);
    editor->onMenuItemSelected(appui::MenuId::Back);
    seconds(1);
    ASSERT_NE(prompt(), nullptr);
    prompt()->accept();  // finish later
    seconds(1);
    EXPECT_THAT(navigation.routes, ElementsAre("back"));
    data::ProjectItem* saved = data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module);
    ASSERT_NE(saved, nullptr);
    const std::string kept = runtime::Utils::readFile(saved->getDirWithOrWithoutSlash() + "/index.json");
    // The title was set before the failed save, so finding it here shows that the change outlived
    // the failure in the running editor.
    EXPECT_THAT(kept, HasSubstr("Changed while away"));
    data::DIYProgress progress;
    ASSERT_TRUE(progress.read(saved->getDirWithOrWithoutSlash() + "/diy_progress.json"));
    EXPECT_EQ(progress.currentStep, 1);
    EXPECT_TRUE(nothingPutAside());
}

}
}
