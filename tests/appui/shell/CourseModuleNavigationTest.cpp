/*
 * Checks which dialog the course navigation builds at the end of a module, and that tapping its
 * buttons runs the callbacks handed over. The fixture writes a small course to disk, a puzzle
 * followed by a diy module, and loads it, so that a test can ask for the progress of either one by
 * index. A test then creates the dialog, casts it to the class it expects, shows it, waits three
 * seconds and looks at what is visible before it taps.
 */
#include <fmt/format.h>

#include "appui/shell/CourseModuleNavigation.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/coursedialogs/EndOfCourseDiyModuleDialog.h"
#include "widgets/coursedialogs/EndOfCoursePuzzleModuleDialog.h"

namespace appui {
namespace {

constexpr std::string_view kGuid = "58c85737af923147148b45e1";
const std::string kChapter = "eeeeeeeeeeeeeeeeeeeeee01";

class CourseModuleNavigationTest : public test::EngineTest {
protected:
    // The tables and both JSON files are in place before Course::create is called; the id it gets
    // is also the name of the course's folder.
    CourseModuleNavigationTest() {
        VexlorI18N::initAppLanguage();
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        runtime::Utils::makeDirs(root + kChapter);
        runtime::Utils::write(root + kChapter + "/chapter.json",
                              R"({"modules":[{"id":"1","type":"puzzle","title":"Walk"},{"id":"2","type":"diy"}]})");
        // fmt turns doubled braces into single ones, so only the plain {} is filled. It takes
        // kChapter, which must equal the name of the folder that holds chapter.json.
        runtime::Utils::write(
            root + "course.json",
            fmt::format(R"({{"usn":1,"title":"Steps","chapters":[{{"id":"{}","title":"Loops"}}]}})", kChapter));
        m_pCourse = data::Course::create(kGuid);
    }
    // Mute is set through a static call and so outlives the fixture; it is switched off for the
    // tests that follow.
    ~CourseModuleNavigationTest() override { runtime::Runtime::setMute(false); }

    // `module` must be 0 for the puzzle or 1 for the diy module, the order they have in
    // chapter.json.
    data::CourseProgressManager* progressOf(int module) {
        data::CourseChapter* chapter = m_pCourse->getChapters()[0].get();
        return data::CourseProgressManager::create(m_pCourse.get(), chapter, chapter->getModules()[module].get());
    }

    engine::Ref<data::Course> m_pCourse;
    CourseModuleNavigation m_navigation;
};

TEST_F(CourseModuleNavigationTest, APuzzlesEndDialogShowsItsResultAndAnswersWithTheChoiceTapped) {
    int home = 0;
    int redo = 0;
    int next = 0;
    // The callbacks hold references to the three counters, which therefore have to live as long as
    // the dialog can be tapped.
    engine::Node* node = m_navigation.createEndOfModuleDialog(
        editor::CourseNavigation::EndDialog::Puzzle, progressOf(0),
        {.stars = 2, .blocks = 4, .idealBlocks = 3, .hints = 1, .seconds = 20},
        {.home = [&] { ++home; }, .redo = [&] { ++redo; }, .next = [&] { ++next; }});
    auto* dialog = dynamic_cast<EndOfCoursePuzzleModuleDialog*>(node);
    ASSERT_NE(dialog, nullptr);
    show(dialog);
    seconds(3);
    // The index counts from 0: with two stars earned, star 1 is the last one filled and star 2
    // stays hidden.
    EXPECT_TRUE(dialog->getFilledStar(1)->isVisible());
    EXPECT_FALSE(dialog->getFilledStar(2)->isVisible());
    EXPECT_FALSE(dialog->isCelebrating());
    ASSERT_TRUE(dialog->getForwardButton()->isVisible());
    ASSERT_TRUE(dialog->getRedoButton()->isVisible());
    ASSERT_TRUE(dialog->getLevelsButton()->isVisible());
    dialog->getForwardButton()->activate();
    dialog->getRedoButton()->activate();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(redo, 1);
    // The levels button is visible but never tapped, so a 0 here shows that neither of the other
    // two ran the wrong callback.
    EXPECT_EQ(home, 0);
}

TEST_F(CourseModuleNavigationTest, AProjectsEndDialogOffersOnlyTheWaysItWasGiven) {
    int next = 0;
    // home and redo are left out and so stay empty; a way without a callback must have its button
    // hidden.
    engine::Node* node = m_navigation.createEndOfModuleDialog(editor::CourseNavigation::EndDialog::Diy, progressOf(1),
                                                              {.stars = 3}, {.next = [&] { ++next; }});
    auto* dialog = dynamic_cast<EndOfCourseDiyModuleDialog*>(node);
    ASSERT_NE(dialog, nullptr);
    show(dialog);
    seconds(3);
    EXPECT_FALSE(dialog->getRedoButton()->isVisible());
    EXPECT_FALSE(dialog->getLevelsButton()->isVisible());
    ASSERT_TRUE(dialog->getForwardButton()->isVisible());
    dialog->getForwardButton()->activate();
    EXPECT_EQ(next, 1);
}

}
}
