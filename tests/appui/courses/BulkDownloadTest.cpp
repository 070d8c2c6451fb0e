/*
 * Runs the bulk download screen against a local service that holds one small course, and checks
 * what is fetched, how the run ends and what is cleaned up. open() passes the chosen groups
 * through a callback and gives the screen the panel that it hides when the run starts. A tap or
 * _onAction() then starts the run, and waitForEnd() returns once it is done or stopped. Any other
 * missing course makes the run fail, so tests that need a full run first put stub folders in place
 * of the rest. Router, language, settings and receivers are shared by the whole process, which is
 * why tests and fixture put them back.
 */
#include "appui/courses/BulkDownloader.h"
#include "appui/settings/panels/BulkDownloadChoices.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/Settings.h"
#include "tests/appui/courses/TestCourse.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/Contrast.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/screen/VexlorSceneBase.h"

namespace appui {
namespace {

using namespace engine;
using test::kTestCourseGuid;

// A base class is built before the members of the class derived from it and destroyed after them.
// Keeping the folder in a base means that its path exists when the server member is built, and
// that it outlasts the server.
struct Content {
    test::TempFolder content;
};

/// The bulk download with the service serving our small course alone.
class BulkDownloadTest : public Content, public test::OnBothDevices<> {
protected:
    // The tables are made before any screen opens, since a download records its course there. The
    // archive is written last, into the folder that the server was already given.
    BulkDownloadTest() : server({.contentDir = content.path()}) {
        widgets::Navigation::install(&navigation);
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        router.clearSceneBackStack();
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        content.write("courses/" + std::string(kTestCourseGuid) + ".zip", service::zip(test::testCourseFiles()));
    }
    ~BulkDownloadTest() override {
        server.stopFailing();
        // The empty scene pushes the download screen out, and the short wait lets it go while
        // router and navigation are still in place.
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        router.clearSceneBackStack();
        router.clearCourse();
        // The navigation object is a member and is destroyed right after this body, so the shared
        // pointer to it has to be cleared here.
        widgets::Navigation::install(nullptr);
    }

    // The callback holds its own copy of the groups, because the screen may ask for them after
    // this call has returned. The panel is kept in the fixture so that tests can see whether the
    // run hid it; a second open() replaces it.
    BulkDownloader* open(std::deque<int> groups) {
        panel = Node::create();
        auto* screen = BulkDownloader::create(panel, [groups] { return groups; });
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
        seconds(0.5);
        return screen;
    }

    /// Every home course but the first is on the device already.
    static void installAllButTheFirst() {
        for (const data::CourseSummary& entry : data::Course::getHomeIpadCourseSummaries()) {
            // Entries whose guid is not 24 characters long get no folder, and a run is not
            // expected to ask for them.
            if (entry.guid == kTestCourseGuid || entry.guid.size() != 24) continue;
            const std::string folder = data::Course::getCoursesParentDir() + entry.guid + "/";
            runtime::Utils::makeDirs(folder);
            // A stub without chapters is enough for the run to count the course as present and
            // pass over it.
            runtime::Utils::write(folder + "course.json", R"({"usn":1,"chapters":[]})");
        }
    }

    // Accepts either end, so a run that fails does not keep the test waiting; the caller then
    // checks which of the two it was. The extra moment lets the final texts and picture appear.
    void waitForEnd(BulkDownloader* screen) {
        waitUntil(
            [&] {
                return screen->getState() == BulkDownloader::kDone || screen->getState() == BulkDownloader::kStopped;
            },
            "the end of the run");
        seconds(0.2);
    }

    AppNavigation navigation;
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
    Ref<Node> panel;
};

TEST_P(BulkDownloadTest, ARunFetchesTheMissingCoursesAndEveryTemplateCategory) {
    installAllButTheFirst();
    BulkDownloader* screen = open({BulkDownloader::kHomeTabletCourses, BulkDownloader::kTemplateCategories});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(panel->isVisible());
    shot("ready");
    tap("TEXT_BULKDLD_START");
    EXPECT_FALSE(panel->isVisible());
    waitForEnd(screen);
    shot("done");
    EXPECT_EQ(screen->getState(), BulkDownloader::kDone);
    EXPECT_TRUE(shows("TEXT_BULKDLD_COMPLETED"));
    EXPECT_TRUE(shows("cloud-success-large.png"));
    EXPECT_TRUE(data::Course::isDownloaded(kTestCourseGuid));
    const unsigned templates = static_cast<unsigned>(BulkDownloader::loadTemplateCategories().size());
    EXPECT_GE(templates, 1u);
    // One missing course plus the categories. With 8 categories the total is 9, while the index
    // ends at 8, because it counts from 0 and stays on the last item.
    EXPECT_EQ(screen->getTotal(), 1 + templates);
    EXPECT_EQ(screen->getIndex(), static_cast<int>(templates));
    EXPECT_GT(screen->getStorage(), 0);
    // What the folders take: the test course and the templates are far below a megabyte each.
    EXPECT_LT(screen->getStorage(), static_cast<float>(1 + templates));
    // Only the course that was missing was asked for, and the web game's tile never.
    ASSERT_EQ(server.requests("/app/getcourse").size(), 1u);
    EXPECT_THAT(server.requests("/app/getcourse")[0].query, testing::HasSubstr(std::string(kTestCourseGuid)));

    tap("TEXT_BULKDLD_GO_BACK");
    seconds(0.6);
    // Once the screen has gone, no receiver may point to it, or a late course would be delivered
    // to a screen that no longer exists.
    EXPECT_EQ(data::Course::m_pCourseTarget, nullptr);
}

TEST_P(BulkDownloadTest, TheWorkshopsOwnCategoriesAreFetchedTooEachOnce) {
    std::vector<std::string> ids;
    for (const auto& category : BulkDownloader::loadTemplateCategories()) ids.push_back(category->getCategoryId());
    // A count of exactly 1 catches a category that is missing as well as one that is listed twice.
    for (const char* id : {"hoc2015", "game_elements", "games", "stories", "art", "music"})
        EXPECT_EQ(std::ranges::count(ids, id), 1) << id << " in " << testing::PrintToString(ids);
}

TEST_P(BulkDownloadTest, TheCheckBoxesShowWithoutThePictureBehindThem) {
    Ref<BulkDownloadChoices> choices = BulkDownloadChoices::create();
    // The callback holds a reference of its own to the choices, so they can be asked for as long
    // as the screen keeps the callback.
    auto* screen = BulkDownloader::create(choices.get(), [choices] { return choices->getChoices(); });
    Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
    seconds(0.5);
    shot("choices");
    const Rect boxes = choices->getWorldBoundingBox();
    // Boxes without any height would overlap nothing, and the check below would pass without
    // having tested anything.
    ASSERT_GT(boxes.size.height, 0);
    const Node* picture = screen->getStatusPicture();
    // The picture may keep its place as long as it is hidden; only a visible one must stay clear
    // of the boxes.
    EXPECT_TRUE(!picture->isVisible() || !boxes.intersects(picture->getWorldBoundingBox()));
    EXPECT_FALSE(shows("cloud-white-large.png"));
    // The run shows its own picture in their place as it starts: with nothing to fetch it may end within a frame.
    tap("TEXT_BULKDLD_START");
    EXPECT_TRUE(shows("cloud-blue-large.png"));
}

TEST_P(BulkDownloadTest, NoStarOfTheGroundBehindItsTextsReadsAsAStop) {
    // The texts stand in the sky, where a bright dot between two words reads as "Choose.what".
    const std::optional<std::string> file = FileUtils::sharedInstance()->find("common/course-download-bg.png");
    ASSERT_TRUE(file);
    const Ref<Image> ground = Image::load(*file);
    ASSERT_NE(ground, nullptr);
    // Equal colours have a contrast of 1, so a sky without stars leaves the value where it starts.
    double brightest = 1;
    // Only the half of the picture that holds the sky is scanned.
    for (int y = 0; y < ground->getHeight() / 2; ++y) {
        std::vector<Color> row;
        for (int x = 0; x < ground->getWidth(); ++x) row.push_back(ground->getPixel(x, y));
        // Most of a row is sky.
        std::vector<Color> sorted = row;
        // Puts the median brightness of the row in the middle. For pixel sums of 30, 31, 31, 32
        // and 700 the sky is 31, whereas a mean of about 165 would be pulled up by the one star
        // and hide it.
        std::ranges::nth_element(sorted, sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), {},
                                 [](Color c) { return c.r + c.g + c.b; });
        const Color sky = sorted[sorted.size() / 2];
        // Each pixel is measured against the sky of its own row, so a gradual change of colour
        // down the picture does not count as a star.
        for (const Color pixel : row) brightest = std::max(brightest, test::contrast(pixel, sky));
    }
    EXPECT_LE(brightest, 1.6);
}

TEST_P(BulkDownloadTest, ACourseTheServiceLacksEndsTheRunButKeepsWhatCameBefore) {
    // The last home course comes first, and the service does not have it.
    BulkDownloader* screen = open({BulkDownloader::kHomeTabletCourses});
    screen->_onAction(screen->getButton());
    waitForEnd(screen);
    EXPECT_EQ(screen->getState(), BulkDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_BULKDLD_SERVER_ERROR"));
    EXPECT_EQ(screen->getTitleLabel()->getString(), VexlorI18N::get("TEXT_BULKDLD_CATEGORY_1"));
    // Retries aside, one course was asked for: the run stopped at it.
    const std::vector<service::Request> asked = server.requests("/app/getcourse");
    ASSERT_FALSE(asked.empty());
    // Comparing the ids instead of counting the requests allows for retries, yet a request for a
    // second course would still show.
    for (const service::Request& request : asked) EXPECT_EQ(request.text("courseid"), asked[0].text("courseid"));
    // The failure has to come from a course that the service does not hold, not from the one it
    // serves.
    EXPECT_NE(asked[0].text("courseid"), kTestCourseGuid);
}

TEST_P(BulkDownloadTest, TheSchoolsListComesFirstAndItsPlaceholderIsNoCourse) {
    // This setting is shared by the process and is put back below. The checks in between are
    // EXPECTs, which do not leave the test, so the reset is reached.
    platform::Settings::current().allFeatures = true;
    BulkDownloader* screen = open({BulkDownloader::kSchoolCourses});
    screen->_onAction(screen->getButton());
    waitForEnd(screen);
    EXPECT_EQ(server.requests("/app/getcourselist").size(), 1u);
    // The override is needed only while the list is read, and it is cleared at once so that later
    // lookups do not see it.
    data::Prefs::setAppIdOverride("s");
    const std::vector<data::CourseSummary> listed = data::Course::getSchoolCourseSummaries();
    data::Prefs::clearAppIdOverride();
    platform::Settings::current().allFeatures = false;
    const auto courses = std::ranges::count_if(listed, [](const auto& entry) { return !entry.placeholder; });
    const bool fetched = data::Course::isDownloaded(kTestCourseGuid);  // the school's list leaves it out now
    // The list is read after the run, so a course fetched by the run is no longer in it and has to
    // be added back. With 3 real courses still listed and ours fetched, the total must be 4.
    EXPECT_EQ(screen->getTotal(), static_cast<unsigned>(courses) + (fetched ? 1 : 0));
    // Makes sure that the list really had a placeholder; otherwise the count above would say
    // nothing about leaving it out.
    EXPECT_TRUE(std::ranges::any_of(listed, [](const auto& entry) { return entry.placeholder; }));
    // No course without a guid was asked for.
    for (const service::Request& request : server.requests("/app/getcourse")) EXPECT_NE(request.text("courseid"), "");
}

TEST_P(BulkDownloadTest, InAnotherLanguageOnlyTheCoursesOfThatLanguageAreFetched) {
    // Every course offered in all languages is on the device but ours.
    for (const data::CourseSummary& entry : data::Course::getHomeIpadCourseSummaries()) {
        // Courses that are not offered in all languages stay missing on purpose. If the run did
        // not filter by language they would raise the total above 1.
        if (!entry.allLanguages || entry.guid == kTestCourseGuid || entry.guid.size() != 24) continue;
        const std::string folder = data::Course::getCoursesParentDir() + entry.guid + "/";
        runtime::Utils::makeDirs(folder);
        runtime::Utils::write(folder + "course.json", R"({"usn":1,"chapters":[]})");
    }
    VexlorI18N::setLanguage("fr");
    BulkDownloader* screen = open({BulkDownloader::kHomeTabletCourses});
    ASSERT_NE(screen, nullptr);
    tap(VexlorI18N::get("TEXT_BULKDLD_START"));
    waitForEnd(screen);
    // Put back before the checks on the result, because the ASSERT among them can leave the test
    // early.
    VexlorI18N::setLanguage("en");
    EXPECT_EQ(screen->getState(), BulkDownloader::kDone);
    EXPECT_EQ(screen->getTotal(), 1u);
    ASSERT_EQ(server.requests("/app/getcourse").size(), 1u);
    EXPECT_THAT(server.requests("/app/getcourse")[0].query, testing::HasSubstr(std::string(kTestCourseGuid)));
}

TEST_P(BulkDownloadTest, NothingTickedOrOfflineTheRunDoesNotStart) {
    BulkDownloader* screen = open({});
    tap("TEXT_BULKDLD_START");
    seconds(1);
    EXPECT_TRUE(shows("TEXT_BULKDLD_NO_SELECTION_ERROR"));
    EXPECT_EQ(screen->getState(), BulkDownloader::kReady);
    // The message has to be closed before the next screen is opened and tapped.
    tap("TEXT_OK");
    seconds(1);

    screen = open({BulkDownloader::kHomeTabletCourses});
    // The connection goes only after the screen is open, so the run has to look at it when the
    // button is tapped.
    server.setOnline(false);
    tap("TEXT_BULKDLD_START");
    seconds(1);
    EXPECT_TRUE(shows("TEXT_BULKDLD_OFFLINE_ERROR"));
    EXPECT_EQ(screen->getState(), BulkDownloader::kReady);
    // The panel is hidden only when a run starts. It must still be there so that the user can
    // change the choice or try again.
    EXPECT_TRUE(panel->isVisible());
}

TEST_P(BulkDownloadTest, ACancelWaitsForTheCourseAndAnArrivalAfterItStillStops) {
    installAllButTheFirst();
    // The transfer hangs after its first bytes, so the course is still on its way when the cancel
    // comes.
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourse", .afterBytes = 100});
    BulkDownloader* screen = open({BulkDownloader::kHomeTabletCourses, BulkDownloader::kTemplateCategories});
    screen->_onAction(screen->getButton());
    ASSERT_NE(screen->getCurrentCourse(), nullptr);
    // The same button starts the run on the first call and asks for the cancel on the second.
    screen->_onAction(screen->getButton());
    EXPECT_EQ(screen->getState(), BulkDownloader::kCancelRequested);
    screen->_onAction(screen->getButton());  // taps wait for the course
    EXPECT_EQ(screen->getState(), BulkDownloader::kCancelRequested);

    // The course made it just after the cancel.
    Ref<data::CourseHttpContext> arrived = data::CourseHttpContext::create();
    arrived->courseId = kTestCourseGuid;
    screen->_courseReceived(arrived);
    // The arrival counts as the end of the wait, not as a reason to go on: the template categories
    // that come next are not started.
    EXPECT_EQ(screen->getState(), BulkDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_BULKDLD_CANCELLED"));
    EXPECT_EQ(screen->getActionByTag(BulkDownloader::kPollTag), nullptr);
}

TEST_P(BulkDownloadTest, AResultWithoutItsContextIsAFailure) {
    installAllButTheFirst();
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourse", .afterBytes = 100});
    BulkDownloader* screen = open({BulkDownloader::kHomeTabletCourses});
    screen->_onAction(screen->getButton());
    // Without a context the screen cannot tell which course the result belongs to. It has to end
    // the run, or it would wait for the stalled transfer.
    screen->_courseReceived(nullptr);
    EXPECT_EQ(screen->getState(), BulkDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_BULKDLD_SERVER_ERROR"));
}

TEST_P(BulkDownloadTest, LeavingByAnyWayClearsEveryReceiver) {
    BulkDownloader* screen = open({});
    // No run is started here. The receivers are set by hand, so that leaving the screen has all
    // five to clear, whichever stage would normally set them.
    data::Course::setCourseReceivedTarget(screen, &BulkDownloader::_courseReceived);
    data::Course::setCourseDownloadCompleteSelector(&BulkDownloader::_courseDownloadCompleted);
    data::Course::setCourseListReceivedTarget(screen, &BulkDownloader::_schoolCourseListReceived);
    data::ProjectCallbacks::setSampleListReceivedTarget(weakCall(screen, &BulkDownloader::_templateListReceived));
    data::ProjectCallbacks::setSampleReceivedTarget(weakCall(screen, &BulkDownloader::_templateReceived));
    screen->keyBackClicked();  // the back key does nothing here
    seconds(0.5);
    // The -1 stands for a screen that has been taken out of its scene, so the check fails if the
    // back key closed it.
    EXPECT_EQ(screen->getParent() ? screen->getState() : -1, BulkDownloader::kReady);
    router.goBack();  // as the toolbar's back does
    seconds(0.6);
    EXPECT_EQ(data::Course::m_pCourseTarget, nullptr);
    EXPECT_FALSE(data::Course::m_pfnCourseDownloadCompleteSelector);
    EXPECT_EQ(data::Course::m_pCourseListTarget, nullptr);
    EXPECT_FALSE(data::ProjectCallbacks::slots().sampleList);
    EXPECT_FALSE(data::ProjectCallbacks::slots().sample);
}

TEST_P(BulkDownloadTest, TheHourOfCodeIsListedByItsName) {
    const auto categories = BulkDownloader::loadTemplateCategories();
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories.front()->getName(), "Hour of Code");
}

// A plain test without the fixture, since the categories are read by a static function that needs
// neither the service nor a screen.
TEST(BulkDownloadTemplates, TheHourOfCodeComesFirstAndAddOnsAreLeftOut) {
    const auto categories = BulkDownloader::loadTemplateCategories();
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories.front()->getCategoryId(), "hoc2015");
    for (const auto& category : categories) {
        EXPECT_FALSE(category->getCategoryId().empty());
        EXPECT_NE(category->getCategoryId(), "mcpeaddons");
    }
}

INSTANTIATE_TEST_SUITE_P(, BulkDownloadTest, test::kBothDevices, test::deviceName);

}
}
