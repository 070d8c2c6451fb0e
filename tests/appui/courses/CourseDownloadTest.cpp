/*
 * Takes the course download screen through download, update, cancel, failure and offline use
 * against a local service, and checks what ends up on the device and which screen follows.
 * tapFirstTile() enters through the router, which opens either the download or the course itself,
 * so a null result can mean that no download was needed. The screen has one button whose effect
 * depends on its state, and waitForState() bridges the time until a transfer ends. serve() swaps
 * the archive that the service hands out, while install() bypasses the service and writes the
 * files directly. Router, current course and receivers are shared by the process, so the fixture
 * clears them.
 */
#include <filesystem>

#include "appui/courses/CourseChapterSelector.h"
#include "appui/courses/CourseDownloader.h"
#include "appui/courses/CourseModuleSelector.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/appui/courses/TestCourse.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/RenderConstants.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ProgressBarWithGlow.h"

namespace appui {
namespace {

using namespace engine;
using test::kTestCourseGuid;

// While a cross fade is running, the director's scene is the transition, so the screen is looked
// up in the scene coming in. The result is null when there is no scene or the screen is of another
// type, and tests use that to show that a screen has gone.
template <class T>
T* runningScreen() {
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    return running ? dynamic_cast<T*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
}

// Held in the first base so that the folder exists before the server member is given its path, and
// is removed only after the server has gone.
struct Content {
    test::TempFolder content;
};

/// The first tile of the home screen on a fresh install, with the service serving our small course.
class CourseDownloadTest : public Content, public test::OnBothDevices<> {
protected:
    CourseDownloadTest() : server({.contentDir = content.path()}) {
        widgets::Navigation::install(&navigation);
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        router.clearSceneBackStack();
        router.clearCourse();
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        // Comes after the tables are made, so that each test starts with a course that can be
        // downloaded and recorded.
        serve(test::testCourseFiles());
    }
    ~CourseDownloadTest() override {
        server.stopFailing();
        // Replacing the scene first lets the old screen leave while router and navigation can
        // still be used.
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        router.clearSceneBackStack();
        router.clearCourse();
        // The navigation member is destroyed after this body, so nothing shared may keep pointing
        // to it.
        widgets::Navigation::install(nullptr);
    }

    // Writes under the same name each time. A second call during a test therefore replaces the
    // course that the service hands out, which is how a newer version is published.
    void serve(const service::Archive& files) {
        content.write("courses/" + std::string(kTestCourseGuid) + ".zip", service::zip(files));
    }

    /// The home screen's tap on the first tile.
    CourseDownloader* tapFirstTile() {
        // The router decides what opens: the download for a course that is missing or out of date,
        // otherwise the course.
        EXPECT_TRUE(router.goCourse(data::Course::getCourseSummary(kTestCourseGuid)));
        seconds(0.6);
        return runningScreen<CourseDownloader>();
    }

    // Waits for one state only. A download that ends in another state is not noticed here, so the
    // caller has to name the end that it expects.
    void waitForState(CourseDownloader* screen, int state) {
        waitUntil([&] { return screen->getState() == state; }, "the download's end");
    }

    /// Puts the files of an archive where a download would.
    static void install(const service::Archive& files) {
        const std::string parent = data::Course::getCoursesParentDir();
        for (const auto& [name, bytes] : files) {
            // A name with a slash at its end is a folder entry without content. Names are relative
            // to the parent folder of all courses, so each one already carries the course's own
            // folder.
            if (name.ends_with('/')) {
                runtime::Utils::makeDirs(parent + name);
            } else {
                runtime::Utils::write(parent + name, bytes);
            }
        }
    }

    static std::string courseDir() { return data::Course::getCoursesParentDir() + std::string(kTestCourseGuid) + "/"; }

    AppNavigation navigation;
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(CourseDownloadTest, TheFirstTileDownloadsTheCourseAndItsStartButtonOpensIt) {
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::CourseDownloader);
    EXPECT_EQ(screen->getState(), CourseDownloader::kReady);
    EXPECT_TRUE(shows("TEXT_DOWNLOAD"));
    EXPECT_TRUE(shows("common/course-download-bg.png"));
    EXPECT_FALSE(screen->getProgressBar()->isVisible());

    // The one button acts by state: it starts when ready, cancels during the transfer, leaves once
    // a cancel is requested or the download has stopped, and opens the course when it is
    // installed.
    screen->onAction(screen->getButton());
    EXPECT_EQ(screen->getState(), CourseDownloader::kTransferring);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_CANCEL"));
    EXPECT_TRUE(screen->getTitleLabel()->isVisible());
    waitForState(screen, CourseDownloader::kInstalled);
    seconds(0.2);
    shot("downloaded");
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_COMPLETED"));
    EXPECT_TRUE(shows("cloud-success-large.png"));
    EXPECT_FALSE(screen->getProgressBar()->isVisible());
    EXPECT_TRUE(data::Course::isDownloaded(kTestCourseGuid));
    EXPECT_TRUE(data::Course::create(kTestCourseGuid)->userChanged());
    // Polling stopped with the result.
    EXPECT_EQ(screen->getActionByTag(CourseDownloader::kPollTag), nullptr);

    tap("TEXT_COURSE_DOWNLOAD_START_COURSE");
    seconds(0.6);
    auto* chapters = runningScreen<CourseChapterSelector>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::CourseChapters);
    // The download screen does not stay on the back stack, so going back from the chapters cannot
    // lead to a finished download.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
    EXPECT_EQ(router.getCurrentCourse()->getChapters().size(), 2u);
}

TEST_P(CourseDownloadTest, ACutConnectionEndsInAnErrorAndTheNextTryWorks) {
    // Every attempt breaks off after a few bytes, retries included.
    server.fail({.kind = service::Fault::Kind::Cut,
                 .path = "/app/getcourse",
                 .times = service::Fault::kAlways,
                 .afterBytes = 1000});
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    waitForState(screen, CourseDownloader::kStopped);
    seconds(0.2);
    shot("failed");
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_SERVER_ERROR"));
    EXPECT_TRUE(shows("cloud-error-large.png"));
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_GO_BACK"));
    // The bytes that did arrive must not leave a folder behind, or the course could be taken for
    // one on the device.
    EXPECT_FALSE(runtime::Utils::fileExists(courseDir()));
    EXPECT_FALSE(data::Course::isDownloaded(kTestCourseGuid));

    // The service works again from here on, so the second try through the tile differs from the
    // first only in that.
    server.stopFailing();
    tap("TEXT_COURSE_DOWNLOAD_GO_BACK");
    seconds(0.6);
    EXPECT_EQ(runningScreen<CourseDownloader>(), nullptr);
    EXPECT_NE(router.getCurrentSceneId(), SceneId::CourseDownloader);

    screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    waitForState(screen, CourseDownloader::kInstalled);
    EXPECT_TRUE(data::Course::isDownloaded(kTestCourseGuid));
}

TEST_P(CourseDownloadTest, ACourseThatTheServiceLacksEndsInAnErrorAndLeavesNoFolderOrRowAndTheTileStays) {
    // Without its archive, the service has no such course to send.
    std::filesystem::remove(content.path("courses/" + std::string(kTestCourseGuid) + ".zip"));
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    waitForState(screen, CourseDownloader::kStopped);
    seconds(0.2);
    EXPECT_TRUE(shows("cloud-error-large.png"));
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_SERVER_ERROR"));
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_GO_BACK"));
    EXPECT_FALSE(runtime::Utils::fileExists(courseDir()));
    EXPECT_FALSE(data::Course::isDownloaded(kTestCourseGuid));
    const auto rows = data::DbGuard()->select("select count(*) from course");
    // FAIL leaves the test, so the rows below are read only if the query worked. A count gives one
    // row with one column even for an empty table.
    if (!rows) FAIL() << "cannot count the courses";
    EXPECT_EQ(rows->at(0).at(0).getInt(), 0);

    tap("TEXT_COURSE_DOWNLOAD_GO_BACK");
    seconds(0.6);
    EXPECT_NE(router.getCurrentSceneId(), SceneId::CourseDownloader);
    // The tile is still there, and leads to the download again.
    EXPECT_TRUE(data::Course::isCourseSummaryAvailable(kTestCourseGuid));
    EXPECT_NE(tapFirstTile(), nullptr);
}

TEST_P(CourseDownloadTest, ATransferShowsItsShareAndCanBeStopped) {
    // The stall fixes the share that can be reached. With 20000 bytes received, a share from 11 to
    // 89 means an archive of roughly 22,300 to 181,800 bytes, so a test course far outside that
    // size would break the limits below.
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourse", .afterBytes = 20000});
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    waitUntil([&] { return screen->getProgressBar()->getCurrent() > 0; }, "some progress");
    // Read once and kept, so that the limits and the text are checked against the same number.
    const int share = screen->getProgressBar()->getCurrent();
    EXPECT_GT(share, 10);
    EXPECT_LT(share, 90);
    EXPECT_EQ(screen->getStatusLabel()->getString(), VexlorI18N::format("TEXT_COURSE_DOWNLOAD_PROGRESS_FORMAT", share));
    shot("transferring");

    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_CANCEL"));
    screen->onAction(screen->getButton());
    // The cancel is only a request at first. The transfer has to let go before the screen reaches
    // its stopped state, so the test waits for that separately.
    EXPECT_EQ(screen->getState(), CourseDownloader::kCancelRequested);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_GO_BACK"));
    waitForState(screen, CourseDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_CANCELLED"));
    EXPECT_FALSE(data::Course::isDownloaded(kTestCourseGuid));
}

TEST_P(CourseDownloadTest, ATapWhileTheCancelIsOnItsWayLeavesAtOnce) {
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourse", .afterBytes = 100});
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    screen->onAction(screen->getButton());
    screen->onAction(screen->getButton());
    // No frame runs between these calls, so the end of the transfer cannot come in between and the
    // third call meets a cancel that is still pending.
    ASSERT_EQ(screen->getState(), CourseDownloader::kCancelRequested);
    screen->onAction(screen->getButton());
    seconds(0.6);
    EXPECT_EQ(runningScreen<CourseDownloader>(), nullptr);
    // The transfer may still report after the screen has gone. With the receiver cleared, the
    // result reaches nobody.
    EXPECT_EQ(data::Course::m_pCourseTarget, nullptr);
}

TEST_P(CourseDownloadTest, TheCoursesOwnPictureIsAsLargeInPointsAsItsTabletDrawingAndWhollyOnTheScreen) {
    // The app carries a drawing of the picture for each multiplier; the phone's is larger already.
    const data::CourseSummary entry = data::Course::getCourseSummary("51bf590836d577fa15000002");
    ASSERT_FALSE(entry.promoImage.empty());
    // Loaded by its full path in the package, so that the tablet drawing is measured on the phone
    // too, where a lookup by name could find another size.
    const engine::Ref<engine::Image> tablet = engine::Image::load(
        (std::filesystem::path(engine::FileUtils::sharedInstance()->getPackagePath()) / "hd" / entry.promoImage)
            .string());
    ASSERT_TRUE(tablet);
    ASSERT_TRUE(router.goCourseDownloader(entry));
    seconds(0.6);
    auto* screen = runningScreen<CourseDownloader>();
    ASSERT_NE(screen, nullptr);
    engine::Sprite* picture = screen->getCoursePicture();
    ASSERT_NE(picture, nullptr);
    const float multiplier = static_cast<float>(editor::RenderConstants::getMultiplier());
    // Compares the height after scaling, as the drawings differ in pixels. A tablet drawing 600
    // pixels high must stand 300 points high at a multiplier of 1 and 600 at a multiplier of 2.
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScale(),
                    static_cast<float>(tablet->getHeight()) * 0.5f * multiplier);

    // It is not cut at the top of the screen, where the title shows during the transfer.
    EXPECT_LE(picture->getBoundingBox().maxY(), winSize().height);
}

TEST_P(CourseDownloadTest, TheCoursesPictureFallsBackAndATitleInItShowsOnlyDuringTheTransfer) {
    data::CourseSummary entry = data::Course::getCourseSummary("51bf590836d577fa15000002");
    ASSERT_TRUE(entry.titleInPromo);
    // With no promo image the screen has to fall back on the download image. The changed entry is
    // a copy and goes straight to the download screen, which uses it as passed.
    entry.promoImage.clear();
    entry.downloadImage = "blank.png";
    ASSERT_TRUE(router.goCourseDownloader(entry));
    seconds(0.6);
    auto* screen = runningScreen<CourseDownloader>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getCoursePicture(), nullptr);
    EXPECT_TRUE(screen->getCoursePicture()->isVisible());
    EXPECT_FLOAT_EQ(screen->getCoursePicture()->getScale(), 0.5f * editor::RenderConstants::getMultiplier())
        << "half the multiplier, on phones too";
    // The entry says that the title is part of the picture, so a label would repeat it. Once the
    // transfer starts the picture is hidden and the label takes over.
    EXPECT_FALSE(screen->getTitleLabel()->isVisible());
    screen->onAction(screen->getButton());
    EXPECT_TRUE(screen->getTitleLabel()->isVisible());
    EXPECT_FALSE(screen->getCoursePicture()->isVisible());
    // The service has no such course.
    waitForState(screen, CourseDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_SERVER_ERROR"));
    EXPECT_FALSE(data::Course::isDownloaded(entry.guid));

    entry.downloadImage = "no/such/picture.png";
    ASSERT_TRUE(router.goCourseDownloader(entry));
    seconds(0.6);
    ASSERT_NE(runningScreen<CourseDownloader>(), nullptr);
    // A picture that cannot be loaded leaves the screen without one, but the screen still opens.
    EXPECT_EQ(runningScreen<CourseDownloader>()->getCoursePicture(), nullptr);
}

TEST_P(CourseDownloadTest, OfflineTheDownloadWaitsAndSaysWhy) {
    server.setOnline(false);
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_OFFLINE_ERROR"));
    // Still ready, not stopped: no transfer was begun, and the empty list of requests below
    // confirms it.
    EXPECT_EQ(screen->getState(), CourseDownloader::kReady);
    EXPECT_TRUE(server.requests("/app/getcourse").empty());
}

TEST_P(CourseDownloadTest, AResultWithoutItsContextEndsTheWaitAsAFailure) {
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourse", .afterBytes = 100});
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    tap("TEXT_DOWNLOAD");
    // The real transfer is still stalled, so this call alone has to end the wait and stop the
    // polling.
    screen->_courseReceived(nullptr);
    EXPECT_EQ(screen->getState(), CourseDownloader::kStopped);
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_SERVER_ERROR"));
    EXPECT_EQ(screen->getActionByTag(CourseDownloader::kPollTag), nullptr);
}

TEST_P(CourseDownloadTest, AnOutOfDateCourseOpensTheUpdateAndKeepsItsProgress) {
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    screen->onAction(screen->getButton());
    waitForState(screen, CourseDownloader::kInstalled);

    serve(test::testCourseFiles(2));
    // The new archive alone changes nothing on the device. The tile offers an update only once the
    // app knows of a service version above the installed one, here 2 against 1.
    data::Course::setServerUsn(kTestCourseGuid, 2);
    screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shows("TEXT_COURSE_UPDATE"));
    screen->onAction(screen->getButton());
    EXPECT_TRUE(shows("TEXT_COURSE_UPDATE_CANCEL"));
    waitForState(screen, CourseDownloader::kInstalled);
    EXPECT_TRUE(shows("TEXT_COURSE_UPDATE_START_COURSE"));
    // The last request is the update's. It carries the version on the device, 1, and not the one
    // that is wanted.
    EXPECT_THAT(server.requests("/app/getcourse").back().query, testing::HasSubstr("courseusn=1"));
    tap("TEXT_COURSE_UPDATE_START_COURSE");
    seconds(0.6);
    ASSERT_NE(runningScreen<CourseChapterSelector>(), nullptr);
    EXPECT_EQ(router.getCurrentCourse()->getCourseUsn(), 2u);
    EXPECT_FALSE(router.getCurrentCourse()->requiresUpdate());
}

TEST_P(CourseDownloadTest, ABrokenUpdateEndsInAnErrorAndTheCourseOnTheDeviceStillOpensOffline) {
    CourseDownloader* screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    screen->onAction(screen->getButton());
    waitForState(screen, CourseDownloader::kInstalled);
    const auto before = runtime::Utils::readFile(courseDir() + "course.json");

    // The update's archive breaks off after its first bytes.
    content.write("courses/" + std::string(kTestCourseGuid) + ".zip",
                  service::zip(test::testCourseFiles(2)).substr(0, 60));
    data::Course::setServerUsn(kTestCourseGuid, 2);
    screen = tapFirstTile();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shows("TEXT_COURSE_UPDATE"));
    screen->onAction(screen->getButton());
    waitForState(screen, CourseDownloader::kStopped);
    seconds(0.2);
    shot("broken-update");
    EXPECT_TRUE(shows("cloud-error-large.png"));
    EXPECT_TRUE(shows("TEXT_COURSE_DOWNLOAD_GO_BACK"));
    // The update may not touch the installed files before it is known to be good, so the file has
    // to match its earlier content exactly.
    EXPECT_EQ(runtime::Utils::readFile(courseDir() + "course.json"), before);
    EXPECT_TRUE(data::Course::isDownloaded(kTestCourseGuid));

    tap("TEXT_COURSE_DOWNLOAD_GO_BACK");
    seconds(0.6);
    // The service version is still 2, so the tile would offer the update again while online.
    // Offline it has to open the installed course.
    server.setOnline(false);
    router.clearSceneBackStack();
    ASSERT_TRUE(router.goCourse(data::Course::getCourseSummary(kTestCourseGuid)));
    seconds(0.6);
    EXPECT_NE(runningScreen<CourseChapterSelector>(), nullptr);
    EXPECT_EQ(router.getCurrentCourse()->getCourseUsn(), 1u);
}

TEST_P(CourseDownloadTest, ACourseOnTheDeviceOpensOfflineWithoutItsUpdateAndAtTheChapterAsked) {
    server.setOnline(false);
    EXPECT_NE(tapFirstTile(), nullptr);  // not on the device: the download screen, even offline
    install(test::testCourseFiles());
    // Version 5 is far above the installed one, so only the missing connection keeps the update
    // screen from opening.
    data::Course::setServerUsn(kTestCourseGuid, 5);
    router.clearSceneBackStack();

    const data::CourseSummary summary = data::Course::getCourseSummary(kTestCourseGuid);
    ASSERT_TRUE(router.goCourse(summary));
    seconds(0.6);
    EXPECT_NE(runningScreen<CourseChapterSelector>(), nullptr);  // offline, no update is offered
    data::Course* course = router.getCurrentCourse();
    // Compares the pointers: setting the course that is already open must return the same object,
    // not load a second one.
    EXPECT_EQ(router.setCourse(kTestCourseGuid), course);

    router.clearSceneBackStack();
    ASSERT_TRUE(router.goCourseLesson(summary, test::kPuzzleChapter));
    seconds(0.6);
    auto* grid = runningScreen<CourseModuleSelector>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(router.getCurrentChapter()->getGuid(), test::kPuzzleChapter);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::CourseModules);
    // The chapter was opened directly, yet the chapters screen is placed beneath it so that going
    // back leads there.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::CourseChapters);

    // A chapter that the course does not have opens its first one.
    router.clearSceneBackStack();
    ASSERT_TRUE(router.goCourseLesson(summary, "nosuchchapter"));
    seconds(0.6);
    EXPECT_EQ(router.getCurrentChapter()->getGuid(), test::kQuizChapter);
}

TEST_P(CourseDownloadTest, AfterTheDownloadTheChapterAskedForOpens) {
    // The course is not on the device yet, so the router opens the download first and has to
    // remember the chapter until the course is installed.
    ASSERT_TRUE(router.goCourseLesson(data::Course::getCourseSummary(kTestCourseGuid), test::kPuzzleChapter));
    seconds(0.6);
    auto* screen = runningScreen<CourseDownloader>();
    ASSERT_NE(screen, nullptr);
    screen->onAction(screen->getButton());
    waitForState(screen, CourseDownloader::kInstalled);
    // After the installation the same button opens the course, here straight at the modules of the
    // remembered chapter.
    screen->onAction(screen->getButton());
    seconds(0.6);
    ASSERT_NE(runningScreen<CourseModuleSelector>(), nullptr);
    EXPECT_EQ(router.getCurrentChapter()->getGuid(), test::kPuzzleChapter);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::CourseChapters);
}

// The arguments are the total and then the bytes received. A total of 0 gives 0 instead of a
// division by zero; 999 of 1000 is 99.9 and is cut to 99, so 100 appears only when everything is
// there; and 5000 of 1000 would be 500 but is held at 100.
TEST(CourseDownloadShare, IsZeroUntilTheSizeIsKnownAndNeverLeavesTheScale) {
    EXPECT_EQ(CourseDownloader::percentageOf(0, 500), 0);
    EXPECT_EQ(CourseDownloader::percentageOf(1000, 0), 0);
    EXPECT_EQ(CourseDownloader::percentageOf(1000, 999), 99);
    EXPECT_EQ(CourseDownloader::percentageOf(1000, 1000), 100);
    EXPECT_EQ(CourseDownloader::percentageOf(1000, 5000), 100);
}

INSTANTIATE_TEST_SUITE_P(, CourseDownloadTest, test::kBothDevices, test::deviceName);

}
}
