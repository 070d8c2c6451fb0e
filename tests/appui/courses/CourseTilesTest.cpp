/*
 * Checks that the tiles on the home screen and in the classroom library lead to content that is
 * really there. One test looks for each tile's pictures on disk. The other picks out the tiles
 * whose guid has the form of a course id, downloads each such course once, then opens it afresh
 * and walks its chapters and modules. A course must be fetched and the request settled before it
 * is opened, as the second step reads what the first left behind. The fixture resets the course
 * summaries around each test and holds the local service for as long as the test runs.
 */
#include <set>

#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseQuiz.h"
#include "data/i18n/VexlorI18N.h"
#include "engine/core/FileUtils.h"
#include "platform/Settings.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

namespace appui {
namespace {

using data::Course;
using data::CourseModule;
using data::CourseSummary;
using engine::FileUtils;

// Exactly 24 lowercase hex digits pass, such as "58c85737af923147148b45e0"; a shorter name or an
// uppercase letter fails. The length test also rejects an empty guid, in which the search alone
// would find nothing wrong.
bool isCourseId(const std::string& guid) {
    return guid.size() == 24 && guid.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// Every tile of the home screen and of the classroom list, in every edition, with the content that the build makes
/// and the service that the build seeds.
class CourseTilesTest : public test::OnBothDevices<> {
protected:
    // The server member is already built when this body runs, since members are initialised before
    // it.
    CourseTilesTest() {
        platform::Settings::current().allFeatures = true;
        VexlorI18N::initAppLanguage();
        Course::clearCourseSummaries();
        Course::dbCreateTableAndSubtables();
    }
    // The flag and the summaries outlive the fixture, so both are reset here for whichever test
    // runs next in the process.
    ~CourseTilesTest() override {
        platform::Settings::current().allFeatures = false;
        Course::clearCourseSummaries();
    }

    // The home list is copied because it grows here; the library list is only read. Duplicates
    // stay, so a course on both lists comes back twice.
    static std::vector<CourseSummary> everyTile() {
        std::vector<CourseSummary> tiles = Course::getCourseSummaries(data::GetCourseSummariesOverride::kHome);
        const auto& library = Course::getCourseSummaries(data::GetCourseSummariesOverride::kClassroomLibrary);
        tiles.insert(tiles.end(), library.begin(), library.end());
        return tiles;
    }

    test::LocalService server;
};

TEST_P(CourseTilesTest, EveryTileHasItsPictures) {
    const std::vector<CourseSummary> tiles = everyTile();
    // Fatal, because a loop over an empty list would check nothing and still pass.
    ASSERT_GE(tiles.size(), 11u + 31u);
    for (const CourseSummary& tile : tiles) {
        EXPECT_TRUE(FileUtils::sharedInstance()->isFileExist(tile.homeImageFolder + "/button.png"))
            << tile.homeImageFolder;
        // These two pictures are optional: an empty path means that the tile has none. The button
        // picture above is required of each tile.
        for (const std::string& picture : {tile.downloadImage, tile.promoImage}) {
            if (!picture.empty()) {
                EXPECT_TRUE(FileUtils::sharedInstance()->isFileExist(picture)) << picture;
            }
        }
    }
    // These two paths are fixed, not taken from a tile, so one check after the loop is enough.
    EXPECT_TRUE(FileUtils::sharedInstance()->isFileExist("common/schoolapp/home/no-assignments/button.png"));
    EXPECT_TRUE(FileUtils::sharedInstance()->isFileExist("common/course-download-bg.png"));
}

TEST_P(CourseTilesTest, EveryCourseTileDownloadsACourseThatOpens) {
    // A set, so that a course with several tiles is downloaded and counted once.
    std::set<std::string> guids;
    for (const CourseSummary& tile : everyTile())
        if (isCourseId(tile.guid)) guids.insert(tile.guid);
    // An exact count of distinct ids, 42, where the picture test sets only a lower bound on tiles.
    // Adding or removing a course changes this number.
    EXPECT_EQ(guids.size(), 10u + 6u + 26u);
    // These ten courses need at least two chapters below; the others pass with one.
    const std::set<std::string> defaults = {
        "58c85737af923147148b45e0", "58c969a1af9231de428b4570", "51bf590836d577fa15000002", "5aa32983a2dff8b01294f65a",
        "5453bdfa84aafa3b21000024", "54497fb784aafab763000002", "58f55050af923135598b460c", "591b6620af9231041d8b4587",
        "591b2e54af92316d0f8b4582", "591b6624af92311f1d8b45be"};
    for (const std::string& guid : guids) {
        // This object only fetches. The request has to be over before its status is read, hence
        // the settle in between.
        const engine::Ref<Course> course = Course::create(guid);
        course->getCourse();
        test::LocalService::settle();
        // Fatal, as the next line dereferences the context. A failure here ends the whole test, so
        // the remaining courses are not tried.
        ASSERT_NE(course->getRequestContext(), nullptr) << guid;
        ASSERT_EQ(course->getRequestContext()->getRequestStatus(), 0) << guid;

        // A second object, made after the download, shows what a new opening of the course finds
        // and not what the first object still holds.
        const engine::Ref<Course> opened = Course::create(guid);
        const auto& chapters = opened->getChapters();
        EXPECT_GE(chapters.size(), defaults.contains(guid) ? 2u : 1u) << guid;
        for (const auto& chapter : chapters) {
            EXPECT_GE(chapter->getNumModules(), 2u) << guid << " " << chapter->getGuid();
            // The chapter picture is relative to the course folder, while a module's project file
            // is checked further down as it stands.
            EXPECT_TRUE(runtime::Utils::fileExists(opened->getCourseDir() + chapter->getChapterImgPath()));
            for (const auto& module : chapter->getModules()) {
                // A module that opens nothing would lock the rest of its chapter for good.
                EXPECT_NE(module->getType(), CourseModule::kUnknown) << guid;
                EXPECT_NE(module->getType(), CourseModule::kVirtualWorld) << guid;
                // What a module must have depends on its type. A quiz needs at least as many
                // questions as the module asks: a module that asks 5 passes with 5 or 8 questions
                // and fails with 4.
                if (module->getType() == CourseModule::kQuiz) {
                    const engine::Ref<data::CourseQuiz> quiz = data::CourseQuiz::create(module->getQuizId(), *opened);
                    EXPECT_GE(quiz->getQuestions().size(), module->getNumQuizQuestions()) << guid;
                } else if (module->getType() == CourseModule::kMinecraftDiy) {
                    // Edited in the service's add-on editor: the module names the add-on, and has no project.
                    EXPECT_FALSE(module->getMCAddonId().empty()) << guid;
                } else {
                    EXPECT_TRUE(runtime::Utils::fileExists(module->getProjectFile())) << module->getProjectFile();
                }
            }
        }
        EXPECT_TRUE(runtime::Utils::fileExists(opened->getCourseBackgroundPath())) << guid;
        EXPECT_TRUE(runtime::Utils::fileExists(opened->getUnlockedChapterIconPath())) << guid;
        EXPECT_TRUE(runtime::Utils::fileExists(opened->getCompletedChapterIconPath())) << guid;
    }
}

INSTANTIATE_TEST_SUITE_P(, CourseTilesTest, test::kBothDevices, test::deviceName);

}
}
