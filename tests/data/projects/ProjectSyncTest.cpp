// The user's own projects going up to the service and coming down on another device, against the real service,
// and what a broken or strange reply leaves behind.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/storage/Prefs.h"
#include "engine/core/Clock.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/FileFaults.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;
using runtime::Utils::fileExists;
using runtime::Utils::readFile;

constexpr std::string_view kId = "0123456789abcdef01234567";

class UploadTest : public EngineTest {
protected:
    UploadTest() {
        // The preferences of this test's own folder, with no user that an earlier test signed in.
        Prefs::prefs()->sync();
        ProjectCallbacks::setSendProjectTarget([this](SendProjectHttpContext* context) { sent.emplace_back(context); });
    }
    ~UploadTest() override { ProjectCallbacks::setSendProjectTarget({}); }

    std::string folder(std::string_view id) const {
        return ProjectItem::getUserProjectParentDir() + std::string(id) + '/';
    }

    engine::Ref<ProjectItem> upload(std::string_view id = kId) {
        engine::Ref<ProjectItem> project(makeProject(id, "Robot", {{"commit/paint.png", "painted"}}));
        project->sendProject(id);
        return project;
    }

    void finish() {
        LocalService::settle();
        frames(2);
        EXPECT_EQ(ProjectItem::numPendingRequests(), 0);
    }

    std::vector<engine::Ref<SendProjectHttpContext>> sent;
};

class ProjectSyncTest : public UploadTest {
protected:
    /// Without `marks`, the save on this device wrote its document and nothing after it, as on a nearly full disk.
    std::string changedOnBothSides(bool marks = true);

    LocalService server;
};

TEST_F(ProjectSyncTest, AnUploadMovesItsMediaAndLeavesTheFolderInStep) {
    const engine::Ref<ProjectItem> project = upload();
    finish();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    const std::string dir = folder(kId);
    EXPECT_EQ(readFile(dir + "assets/paint.png"), "painted");
    EXPECT_FALSE(fileExists(dir + "commit/paint.png"));
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
    EXPECT_TRUE(ProjectItem::readRemoteState(dir).exists);
    EXPECT_GT(ProjectItem::readRemoteState(dir).timestamp, 0);
    EXPECT_FALSE(ProjectItem::readLocalState(dir).exists);
    EXPECT_EQ(readFile(dir + "auth.txt"), "ANON");
    EXPECT_THAT(readFile(dir + "summary.json"), testing::HasSubstr(R"("name":"Robot")"));
    EXPECT_FALSE(fileExists(dir + "tmp"));
}

TEST_F(ProjectSyncTest, AFirstUploadBringsTheMediaThatACopyCameWith) {
    const engine::Ref<ProjectItem> copy(makeProject(kId, "Remix", {{"assets/theirs.png", "theirs"}}));
    copy->sendProject(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->getRequestStatus(), kRequestOk);

    // The same owner's other device gets it whole.
    const std::string dir = folder(kId);
    runtime::Utils::removeDir(dir);
    runtime::Utils::makeDirs(dir);
    ProjectItem::create()->getProject(kId);
    finish();
    EXPECT_EQ(readFile(dir + "assets/theirs.png"), "theirs");
}

TEST_F(ProjectSyncTest, MediaBeyondALinkGoUpAndStayWhereTheyAre) {
    // A project whose media folder is a link to a folder elsewhere, and one whose folder of sent media is.
    const struct {
        std::string_view id;
        std::string_view link;
    } cases[] = {{"0123456789abcdef0123aaaa", "commit"}, {"0123456789abcdef0123bbbb", "assets"}};
    for (const auto& [id, link] : cases) {
        SCOPED_TRACE(link);
        const std::string elsewhere = EngineTest::folder().write(std::string(link) + "/paint.png", "elsewhere's");
        const std::string dir = folder(id);
        const FileTree files = link == "commit" ? FileTree{} : FileTree{{"commit/paint.png", "painted"}};
        const engine::Ref<ProjectItem> project(makeProject(id, "Robot", files));
        std::filesystem::create_directory_symlink(std::filesystem::path(elsewhere).parent_path(), dir + link.data());
        sent.clear();
        project->sendProject(id);
        finish();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);

        EXPECT_EQ(readFile(elsewhere), "elsewhere's");
        EXPECT_EQ(readFile(dir + "commit/paint.png"), link == "commit" ? "elsewhere's" : "painted");
        EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
        // They went up all the same: a device without the folder gets them.
        runtime::Utils::removeDir(dir);
        ASSERT_TRUE(fileExists(elsewhere));
        runtime::Utils::makeDirs(dir);
        ProjectItem::create()->getProject(id);
        finish();
        EXPECT_EQ(readFile(dir + "assets/paint.png"), link == "commit" ? "elsewhere's" : "painted");
    }
}

TEST_F(ProjectSyncTest, ASaveDuringTheUploadStaysToBeSent) {
    const engine::Ref<ProjectItem> project = upload();
    // The child saves again, with a new picture, before the reply is in.
    const std::string dir = folder(kId);
    ASSERT_TRUE(runtime::Utils::write(dir + "commit/more.png", "more"));
    ASSERT_TRUE(ProjectItem::writeLocalState(dir, {.exists = true, .timestamp = 1234}));
    ASSERT_TRUE(ProjectItem::writeSyncState(dir, ProjectSyncState::NeedsPush));
    finish();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(readFile(dir + "assets/paint.png"), "painted");
    EXPECT_EQ(readFile(dir + "commit/more.png"), "more");
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
    EXPECT_EQ(ProjectItem::readLocalState(dir).timestamp, 1234);
}

TEST_F(ProjectSyncTest, ABrokenOrCutReplyCostsNothing) {
    for (const service::Fault::Kind kind :
         {service::Fault::Kind::BrokenBody, service::Fault::Kind::Cut, service::Fault::Kind::ServerError}) {
        SCOPED_TRACE(static_cast<int>(kind));
        sent.clear();
        server.fail({.kind = kind, .path = "/app/saveproject", .afterBytes = 10});
        const engine::Ref<ProjectItem> project = upload();
        finish();
        server.stopFailing();

        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0]->getRequestStatus(), kRequestOk);
        EXPECT_FALSE(sent[0]->serviceIsFull());
        const std::string dir = folder(kId);
        EXPECT_EQ(readFile(dir + "commit/paint.png"), "painted");
        EXPECT_TRUE(fileExists(dir + "index.json"));
        EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
        runtime::Utils::removeDir(dir);
    }
}

TEST_F(ProjectSyncTest, AFullServiceIsToldApartAndTheWorkWaitsOnTheDevice) {
    server.fail({.kind = service::Fault::Kind::DiskFull, .path = "/app/saveproject"});
    const engine::Ref<ProjectItem> project = upload();
    finish();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestTransferFailed);
    EXPECT_TRUE(sent[0]->serviceIsFull());
    const std::string dir = folder(kId);
    EXPECT_EQ(readFile(dir + "commit/paint.png"), "painted");
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);

    // Once there is room again it goes up, and nothing says full any more.
    sent.clear();
    project->sendProject(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_FALSE(sent[0]->serviceIsFull());
    EXPECT_EQ(readFile(dir + "assets/paint.png"), "painted");
}

TEST_F(ProjectSyncTest, AnotherInstallSeesAPlaceholderThenGetsTheProject) {
    const engine::Ref<ProjectItem> project = upload();
    finish();
    const std::string dir = folder(kId);
    ASSERT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
    const int64_t modified = ProjectItem::readRemoteState(dir).timestamp;

    // The same owner on a device without the folder.
    runtime::Utils::removeDir(dir);
    std::vector<ScreenshotHttpContext*> screenshots;
    ProjectCallbacks::setProjectScreenshotReceivedTarget(
        [&](ScreenshotHttpContext* context) { screenshots.push_back(context); });
    ProjectItem::create()->syncProjectList();
    finish();
    ProjectCallbacks::setProjectScreenshotReceivedTarget({});

    ASSERT_THAT(screenshots, testing::SizeIs(1));
    ASSERT_NE(screenshots[0], nullptr);
    EXPECT_EQ(ProjectItem::readRemoteState(dir).timestamp, modified);
    EXPECT_EQ(ProjectItem::readPlaceholderState(dir).name, "Robot");
    EXPECT_THAT(readFile(dir + "screenshot.png"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(readFile(dir + "summary.json"), testing::HasSubstr(R"("id":")" + std::string(kId)));
    EXPECT_FALSE(fileExists(dir + "index.json"));
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);

    // The next sync finds a picture and no document: it is to be pulled, and then it opens.
    ProjectItem::create()->syncProjectList();
    finish();
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPull);
    VexlorI18N::setLanguageHack("en");
    ProjectItem::create()->getProject(kId);
    finish();
    EXPECT_EQ(readFile(dir + "assets/paint.png"), "painted");
    EXPECT_TRUE(ProjectItem::create({std::string(kId), dir})->isValid());
    // Where the media library is downloaded, the project must bring the library media that it uses.
    EXPECT_EQ(server.requests("/app/getproject").at(0).text("standalone"), "true");
}

TEST_F(ProjectSyncTest, AScreenshotThatFailsToComeKeepsTheMarkOfWorkToSend) {
    using enum ProjectSyncState;
    for (const ProjectSyncState before : {NeedsPush, Sending, None}) {
        SCOPED_TRACE(static_cast<int>(before));
        makeProject(kId, "Robot");
        ProjectItem::writeSyncState(folder(kId), before);
        server.fail({.path = "/app/getprojectscreenshot"});
        ProjectItem::create()->getProjectScreenshot(kId);
        finish();
        server.stopFailing();
        // A folder that has its picture already and no work of its own is left to be pulled.
        EXPECT_EQ(ProjectItem::readSyncState(folder(kId)), before == None ? NeedsPull : before);
        runtime::Utils::removeDir(folder(kId));
    }
}

TEST_F(ProjectSyncTest, ALikeAndAReportReachTheServiceAndTellTheScreen) {
    std::vector<ProjectItem*> liked, reported;
    ProjectCallbacks::setProjectLikedTarget([&](ProjectItem* item) { liked.push_back(item); });
    ProjectCallbacks::setProjectReportedTarget([&](ProjectItem* item) { reported.push_back(item); });
    const engine::Ref<ProjectItem> project = upload();
    finish();
    project->setId(std::string(kId));
    project->likeProject(true);
    project->reportProject();
    // Nobody may like or report a project that the service does not have.
    const engine::Ref<ProjectItem> unknown = ProjectItem::create();
    unknown->setId("ffffffffffffffffffffffff");
    unknown->likeProject(true);
    LocalService::settle();
    // The screen hears a second after the reply.
    frames(2);
    EXPECT_THAT(liked, testing::IsEmpty());
    seconds(1.5);
    ProjectCallbacks::setProjectLikedTarget({});
    ProjectCallbacks::setProjectReportedTarget({});

    EXPECT_THAT(liked, testing::UnorderedElementsAre(project.get(), nullptr));
    EXPECT_THAT(reported, testing::ElementsAre(project.get()));
    EXPECT_EQ(project->facts().likes, 1);
    EXPECT_TRUE(project->facts().liked);
    EXPECT_EQ(server.number("SELECT likes FROM user_projects WHERE id = '0123456789abcdef01234567'"), 1);
    // A like goes both in the URL and in the body, which begins with "?"; a report only in the body.
    const service::Request like = server.requests("/app/likeproject").at(0);
    EXPECT_THAT(like.query, testing::HasSubstr("&pid=" + std::string(kId) + "&like=true"));
    EXPECT_EQ(like.body, '?' + like.query);
    const service::Request report = server.requests("/app/reportproject").at(0);
    EXPECT_THAT(report.body, testing::HasSubstr("&pid=" + std::string(kId)));
    EXPECT_THAT(report.query, testing::IsEmpty());
}

TEST_F(ProjectSyncTest, ABrokenOrCutDownloadKeepsTheCopyOnTheDevice) {
    const engine::Ref<ProjectItem> project = upload();
    finish();
    const std::string dir = folder(kId);
    // What the device holds is what last came, so that a download may replace it.
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Robot on the device")));
    ASSERT_TRUE(ProjectItem::recordInStep(dir, ProjectItem::readSyncRecord(dir).version));
    std::vector<ProjectHttpContext*> received;
    ProjectCallbacks::setProjectReceivedTarget([&](ProjectHttpContext* context) { received.push_back(context); });
    for (const service::Fault::Kind kind : {service::Fault::Kind::BrokenBody, service::Fault::Kind::Cut}) {
        SCOPED_TRACE(static_cast<int>(kind));
        received.clear();
        server.fail({.kind = kind, .path = "/app/getproject", .afterBytes = 40});
        ProjectItem::create()->getProject(kId);
        finish();
        server.stopFailing();

        EXPECT_THAT(received, testing::ElementsAre(nullptr, nullptr));
        EXPECT_THAT(readFile(dir + "index.json"), testing::HasSubstr("Robot on the device"));
        EXPECT_EQ(readFile(dir + "assets/paint.png"), "painted");
        EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPull);
    }
    ProjectCallbacks::setProjectReceivedTarget({});
}

/// "Don't save" after the save on going away, on a disk too full to put every file back: the folder holds some of the
/// version that the child kept and some of the one they turned down. That is no version to send, nor one that a
/// download may take for the child's and replace; once there is room, the kept version is back first.
TEST_F(ProjectSyncTest, AVersionStillOnItsWayBackIsNeitherSentNorReplacedUntilItIsWhole) {
    const engine::Ref<ProjectItem> project = upload();
    finish();
    const std::string dir = folder(kId);
    const FileTree kept = readTree(dir);
    const std::string aside = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(aside.empty());
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Turned down")));
    ProjectItem::afterSaveProjectStatic(dir);
    {
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = dir, .skip = 1});
        ASSERT_FALSE(ProjectLifecycle::restoreChosenVersion(aside, dir));
        ASSERT_NE(readTree(dir), kept);

        sent.clear();
        project->sendProject(kId);
        ProjectItem::create()->getProject(kId);
        finish();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0]->getRequestStatus(), kRequestOk);
        EXPECT_THAT(server.requests("/app/saveproject"), testing::SizeIs(1)) << "only the first upload";
        EXPECT_TRUE(ProjectLifecycle::returnWaitsInto(dir));
    }
    sent.clear();
    project->sendProject(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_FALSE(ProjectLifecycle::returnWaitsInto(dir));
    EXPECT_EQ(readFile(dir + "index.json"), kept.at("index.json"));
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(dir));
}

TEST_F(ProjectSyncTest, ADownloadKeepsWhatOnlyThisDeviceKnowsOfTheProject) {
    const engine::Ref<ProjectItem> project = upload();
    finish();
    const std::string dir = folder(kId);
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Robot on the device")));
    ASSERT_TRUE(ProjectItem::recordInStep(dir, ProjectItem::readSyncRecord(dir).version));
    ASSERT_TRUE(runtime::Utils::write(dir + "coursemodule.txt", "space:1:2"));
    ASSERT_TRUE(runtime::Utils::write(dir + "diy_progress.json", R"({"step":3})"));
    ProjectItem::create()->getProject(kId);
    finish();

    EXPECT_THAT(readFile(dir + "index.json"), testing::Not(testing::HasSubstr("Robot on the device")));
    EXPECT_EQ(ProjectItem::readCourseModule(dir), "space:1:2");
    EXPECT_EQ(readFile(dir + "diy_progress.json"), R"({"step":3})");
    EXPECT_EQ(readFile(dir + "auth.txt"), "ANON");
}

/// A child's edit and save on this device: the document changes, and the folder records it as the editor does.
void edit(const std::string& dir, std::string_view name) {
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument(name)));
    ProjectItem::afterSaveProjectStatic(dir);
}

/// The time of the device's clock, which its system also stamps files with.
void stampWithTheClock(const std::string& file) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::from_sys(
                                               std::chrono::sys_time<std::chrono::microseconds>(engine::Clock::now())));
}

std::string nameIn(const std::string& dir) {
    return ProjectItem::create({ProjectItem::getProjectIdFromPath(dir), dir})->getName();
}

/// The folders of the user's projects other than `id`'s.
std::vector<std::string> othersThan(std::string_view id) {
    std::vector<std::string> others;
    for (const std::string& name : runtime::Utils::getSubDirs(ProjectItem::getUserProjectParentDir())) {
        if (name != id) others.push_back(ProjectItem::getUserProjectParentDir() + name + '/');
    }
    return others;
}

/// Another device of the child's changes the project and sends it, and this one, which had synced the version before,
/// changes it too. Its folder.
std::string ProjectSyncTest::changedOnBothSides(bool marks) {
    VexlorI18N::setLanguage("en");
    upload();
    finish();
    const std::string dir = folder(kId);
    const int64_t before = ProjectItem::readRemoteState(dir).timestamp;
    const std::optional<int64_t> version = ProjectItem::readSyncRecord(dir).version;
    edit(dir, "Robot from the tablet");
    ProjectItem::create()->sendProject(kId);
    finish();
    EXPECT_TRUE(ProjectItem::writeRemoteState(dir, {.exists = true, .timestamp = before - 10}));
    EXPECT_TRUE(ProjectItem::recordBase(dir, version));
    if (marks) {
        edit(dir, "Robot from the phone");
    } else {
        EXPECT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Robot from the phone")));
    }
    return dir;
}

TEST_F(ProjectSyncTest, AClockYearsOffNeverPullsTheServicesCopyOverAnEdit) {
    using namespace std::chrono_literals;
    // Years behind, as after a flat battery, and far enough ahead that the seconds no longer fit in 32 bits.
    for (const std::chrono::seconds off : {-24h * 365 * 9, 24h * 365 * 20}) {
        SCOPED_TRACE(off.count());
        const engine::Ref<ProjectItem> project = upload();
        finish();
        const std::string dir = folder(kId);
        const int64_t synced = ProjectItem::readRemoteState(dir).timestamp;

        engine::Clock::takeOver(engine::Clock::now() + off);
        ProjectItem::create()->syncProjectList();
        finish();
        edit(dir, "Robot edited");
        stampWithTheClock(dir + "index.json");
        ProjectItem::create()->syncProjectList();
        finish();
        EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
        // The child taps the project: what opens is the edit.
        ProjectItem::create()->getProject(kId);
        finish();
        EXPECT_EQ(nameIn(dir), "Robot edited");
        EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
        EXPECT_THAT(othersThan(kId), testing::IsEmpty());
        // The service's skew puts the device's times on the service's clock.
        EXPECT_NEAR(ProjectItem::readLocalState(dir).timestamp, synced, 60);

        ProjectItem::create()->sendProject(kId);
        finish();
        ASSERT_EQ(sent.back()->getRequestStatus(), kRequestOk);
        runtime::Utils::removeDir(dir);
        ProjectItem::create()->syncProjectList();
        finish();
        ProjectItem::create()->getProject(kId);
        finish();
        EXPECT_EQ(nameIn(dir), "Robot edited");
        engine::Clock::takeOver(engine::Clock::now() - off);
        runtime::Utils::removeDir(dir);
    }
}

TEST_F(ProjectSyncTest, AChangeOnBothSidesKeepsBothAndTheServicesAsACopy) {
    const std::string dir = changedOnBothSides();

    ProjectItem::create()->syncProjectList();
    // A send while the service's version is on its way waits for it.
    ProjectItem::create()->sendProject(kId);
    finish();

    const std::vector<std::string> others = othersThan(kId);
    ASSERT_THAT(others, testing::SizeIs(1));
    const std::string copy = others[0];
    EXPECT_EQ(nameIn(copy), "Robot from the tablet (online copy)");
    EXPECT_TRUE(fileExists(copy + "screenshot.png"));
    EXPECT_FALSE(ProjectItem::readRemoteState(copy).exists);
    EXPECT_FALSE(ProjectItem::readPlaceholderState(copy).exists);
    EXPECT_EQ(ProjectItem::readSyncState(copy), ProjectSyncState::NeedsPush);
    EXPECT_TRUE(ProjectItem::readLocalState(copy).exists);
    EXPECT_EQ(nameIn(dir), "Robot from the phone");
    ASSERT_THAT(sent, testing::SizeIs(3));
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);

    // Both reach the service, and the next sync leaves both as they are.
    ProjectItem::create()->sendProject(ProjectItem::getProjectIdFromPath(copy));
    finish();
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name LIKE 'Robot from the %'"), 2);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot from the phone'"), 1);
    ProjectItem::create()->syncProjectList();
    finish();
    EXPECT_THAT(othersThan(kId), testing::SizeIs(1));
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
    EXPECT_EQ(ProjectItem::readSyncState(copy), ProjectSyncState::None);
}

TEST_F(ProjectSyncTest, ASaveThatWroteOnlyItsDocumentIsStillSentAndNeverPulledOver) {
    const std::string dir = changedOnBothSides(false);
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
    EXPECT_EQ(ProjectItem::getUnsyncedProjectInfoStatic().numAnonymous, 1);

    ProjectItem::create()->syncProjectList();
    finish();
    EXPECT_EQ(nameIn(dir), "Robot from the phone");
    ASSERT_THAT(othersThan(kId), testing::SizeIs(1));
    EXPECT_EQ(nameIn(othersThan(kId)[0]), "Robot from the tablet (online copy)");
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
    // Nor does a download asked for by a tap replace it.
    ProjectItem::create()->getProject(kId);
    finish();
    EXPECT_EQ(nameIn(dir), "Robot from the phone");

    ProjectItem::create()->sendProject(kId);
    finish();
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot from the phone'"), 1);
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(dir));
}

TEST_F(ProjectSyncTest, AnUploadWhoseReplyWasLostMakesNoCopy) {
    upload();
    finish();
    const std::string dir = folder(kId);
    edit(dir, "Robot edited");
    // The service took the upload; the device never heard.
    server.fail({.kind = service::Fault::Kind::Cut, .path = "/app/saveproject", .afterBytes = 5});
    ProjectItem::create()->sendProject(kId);
    finish();
    server.stopFailing();
    ASSERT_NE(sent.back()->getRequestStatus(), kRequestOk);

    ProjectItem::create()->syncProjectList();
    finish();
    EXPECT_THAT(othersThan(kId), testing::IsEmpty());
    EXPECT_EQ(nameIn(dir), "Robot edited");
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
    EXPECT_EQ(ProjectItem::readRemoteState(dir).timestamp,
              server.number("SELECT modified FROM user_projects WHERE id = '0123456789abcdef01234567'"));
}

TEST_F(ProjectSyncTest, WhileTheServicesVersionCannotComeThisDevicesWaits) {
    const std::string dir = changedOnBothSides();

    server.fail({.kind = service::Fault::Kind::Cut, .path = "/app/getproject", .times = 2, .afterBytes = 40});
    ProjectItem::create()->syncProjectList();
    ProjectItem::create()->sendProject(kId);
    finish();
    EXPECT_NE(sent.back()->getRequestStatus(), kRequestOk);
    // Nor does a later one go, with no list before it, while the service's version cannot come.
    ProjectItem::create()->sendProject(kId);
    finish();
    server.stopFailing();
    EXPECT_NE(sent.back()->getRequestStatus(), kRequestOk);
    EXPECT_THAT(othersThan(kId), testing::IsEmpty());
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::NeedsPush);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot from the tablet'"), 1);

    // Once it comes, it is kept as a copy, and the change goes up.
    ProjectItem::create()->sendProject(kId);
    finish();
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    ASSERT_THAT(othersThan(kId), testing::SizeIs(1));
    EXPECT_EQ(nameIn(othersThan(kId)[0]), "Robot from the tablet (online copy)");
    EXPECT_EQ(nameIn(dir), "Robot from the phone");
}

TEST_F(ProjectSyncTest, AnUploadOverANewerVersionKeepsThatVersionAsACopyFirst) {
    // The list that this process read came before the tablet's upload, and no list reads now: what the lists told
    // is no guide, and the upload itself hears that the service has moved on. So does one after a new start, and one
    // of a project beyond those that a list holds.
    const std::string dir = changedOnBothSides();
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/getprojectlist"});
    const size_t lists = server.requests("/app/getprojectlist").size();
    ProjectItem::create()->sendProject(kId);
    finish();
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    ASSERT_THAT(othersThan(kId), testing::SizeIs(1));
    const std::string copy = othersThan(kId)[0];
    EXPECT_EQ(nameIn(copy), "Robot from the tablet (online copy)");
    EXPECT_EQ(ProjectItem::readSyncState(copy), ProjectSyncState::NeedsPush);
    EXPECT_EQ(nameIn(dir), "Robot from the phone");
    EXPECT_EQ(ProjectItem::readSyncState(dir), ProjectSyncState::None);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot from the phone'"), 1);
    EXPECT_EQ(server.requests("/app/getprojectlist").size(), lists);

    // An upload that stands on the service's version goes at once, and asks for nothing first.
    ProjectRequests::logoutStatic();
    edit(dir, "Robot from the phone, again");
    const size_t downloads = server.requests("/app/getproject").size();
    ProjectItem::create()->sendProject(kId);
    finish();
    server.stopFailing();
    EXPECT_EQ(sent.back()->getRequestStatus(), kRequestOk);
    EXPECT_EQ(server.requests("/app/getproject").size(), downloads);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot from the phone, again'"), 1);
    EXPECT_THAT(othersThan(kId), testing::SizeIs(1));
}

/// A service with nobody to review what is published, as the one that the app starts for itself.
class PublishingTest : public UploadTest {
protected:
    LocalService server{{.personal = true}};
};

TEST_F(PublishingTest, APublishedProjectIsFoundLikedFetchedAndReportedFromAnotherInstall) {
    engine::Ref<ProjectItem> project(makeProject(kId, "Robot Rally", {{"commit/paint.png", "painted"}}));
    project->publish(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_THAT(readFile(folder(kId) + "summary.json"), testing::HasSubstr(R"("isPublished":true)"));

    // Another device, signed out.
    ASSERT_TRUE(Prefs::prefs()->setValue("guid", "second-install"));
    const engine::Ref<ProjectCategory> search = ProjectCategory::create();
    search->setIsCommunitySearch();
    search->setSearchQuery("rally");
    const engine::Ref<ProjectItem> browser = ProjectItem::create();
    browser->syncSampleList(search);
    finish();
    const ProjectList found = CommunityCache::getSortedSamplesStatic(search);
    ASSERT_EQ(found.size(), 1u);
    const engine::Ref<ProjectItem> theirs = found[0];
    EXPECT_EQ(theirs->getId(), kId);
    EXPECT_EQ(theirs->getName(), "Robot Rally");

    std::vector<ProjectItem*> liked, reported;
    std::vector<SampleHttpContext*> originals;
    ProjectCallbacks::setProjectLikedTarget([&](ProjectItem* item) { liked.push_back(item); });
    ProjectCallbacks::setProjectReportedTarget([&](ProjectItem* item) { reported.push_back(item); });
    ProjectCallbacks::setSampleReceivedTarget([&](SampleHttpContext* context) { originals.push_back(context); });
    theirs->likeProject(true);
    theirs->reportProject();
    browser->getOriginalCommunityProject(kId);
    finish();
    seconds(1.5);
    ProjectCallbacks::setProjectLikedTarget({});
    ProjectCallbacks::setProjectReportedTarget({});
    ProjectCallbacks::setSampleReceivedTarget({});

    EXPECT_THAT(liked, testing::ElementsAre(theirs.get()));
    EXPECT_THAT(reported, testing::ElementsAre(theirs.get()));
    ASSERT_THAT(originals, testing::SizeIs(1));
    ASSERT_NE(originals[0], nullptr);
    EXPECT_THAT(readFile(CppUtil::getAppSupportDir() + "op/" + std::string(kId) + "/index.json"),
                testing::HasSubstr("Robot Rally"));
    EXPECT_THAT(readFile(theirs->getDirWithSingleSlash() + "summary.json"), testing::HasSubstr(R"("likes":1)"));
    EXPECT_EQ(server.number("SELECT count(*) FROM reports"), 1);

    // Nor can the other device overwrite it under its id.
    sent.clear();
    runtime::Utils::removeDir(folder(kId));
    makeProject(kId, "Not yours");
    ProjectItem::create()->sendProject(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(ProjectItem::readSyncState(folder(kId)), ProjectSyncState::NeedsPush);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects WHERE name = 'Robot Rally'"), 1);
}

TEST_F(PublishingTest, AnUnpublishedProjectLeavesTheCommunity) {
    makeProject(kId, "Robot Rally");
    ProjectItem::create()->publish(kId);
    finish();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_THAT(readFile(folder(kId) + "summary.json"), testing::HasSubstr(R"("isPublished":true)"));

    std::vector<engine::Ref<ProjectHttpContext>> unpublished;
    ProjectCallbacks::setProjectUnpublishedTarget(
        [&](ProjectHttpContext* context) { unpublished.emplace_back(context); });
    ProjectItem::create({std::string(kId), folder(kId)})->unpublish();
    finish();
    ProjectCallbacks::setProjectUnpublishedTarget({});

    ASSERT_THAT(unpublished, testing::SizeIs(1));
    ASSERT_NE(unpublished[0], nullptr);
    EXPECT_EQ(unpublished[0]->getProjectId(), kId);
    EXPECT_THAT(readFile(folder(kId) + "summary.json"), testing::HasSubstr(R"("isPublished":false)"));
    EXPECT_EQ(server.number("SELECT published FROM user_projects WHERE id = '0123456789abcdef01234567'"), 0);
    // The request goes both in the URL and in the body, which begins with "?".
    const service::Request asked = server.requests("/app/publish").at(0);
    EXPECT_THAT(asked.query, testing::HasSubstr("&pid=" + std::string(kId) + "&action=unpublish"));
    EXPECT_EQ(asked.body, '?' + asked.query);
}

/// A service that answers uploads as a test says.
class ScriptedUploadTest : public UploadTest {
protected:
    std::string reply;
    service::Route scripted(std::string path) {
        return {service::Method::Post, std::move(path),
                [this](const auto&, auto&) { return service::Reply::bytes(reply, "application/json"); }};
    }

    LocalService server{{.overrides = {scripted("/app/saveproject"), scripted("/app/likeproject"),
                                       scripted("/app/reportproject"), scripted("/app/getprojectlist")}}};
};

TEST_F(ScriptedUploadTest, ALikeOrReportThatTheServiceRefusesTellsTheScreenNothing) {
    std::vector<ProjectItem*> liked, reported;
    ProjectCallbacks::setProjectLikedTarget([&](ProjectItem* item) { liked.push_back(item); });
    ProjectCallbacks::setProjectReportedTarget([&](ProjectItem* item) { reported.push_back(item); });
    const engine::Ref<ProjectItem> project(makeProject(kId, "Robot", {{"summary.json", R"({"likes":4})"}}));
    reply = R"({"result":false,"likes":9,"list":[{"id":")" + std::string(kId) + R"(","likes":9}]})";
    project->likeProject(true);
    project->reportProject();
    LocalService::settle();
    seconds(1.5);
    ProjectCallbacks::setProjectLikedTarget({});
    ProjectCallbacks::setProjectReportedTarget({});

    EXPECT_THAT(liked, testing::ElementsAre(nullptr));
    EXPECT_THAT(reported, testing::ElementsAre(nullptr));
    EXPECT_FALSE(project->facts().liked);
    EXPECT_EQ(readFile(folder(kId) + "summary.json"), R"({"likes":4})");
}

TEST_F(ScriptedUploadTest, ALikeTakesOnlyItsOwnProjectsRecord) {
    std::vector<ProjectItem*> liked;
    ProjectCallbacks::setProjectLikedTarget([&](ProjectItem* item) { liked.push_back(item); });
    const engine::Ref<ProjectItem> project(makeProject(kId, "Robot", {{"summary.json", R"({"likes":4})"}}));
    reply = R"({"result":true,"likes":5,"list":[{"id":")" + std::string(kId) +
            R"(","name":"Robot","likes":5},{"id":"dddddddddddddddddddddddd","name":"Other","likes":70}]})";
    project->likeProject(true);
    LocalService::settle();
    seconds(1.5);
    ProjectCallbacks::setProjectLikedTarget({});

    EXPECT_THAT(liked, testing::ElementsAre(project.get()));
    EXPECT_TRUE(project->facts().liked);
    EXPECT_EQ(project->facts().likes, 5);
    EXPECT_EQ(readFile(folder(kId) + "summary.json"),
              R"({"name":"Robot","id":")" + std::string(kId) + R"(","hasNotes":false,"isPublished":false,"likes":5})");
}

TEST_F(ScriptedUploadTest, ANewIdFromTheServiceRenamesTheFolder) {
    reply = R"({"result":true,"id":"abcdefabcdefabcdefabcdef","sentid":")" + std::string(kId) + R"(","modified":777})";
    const engine::Ref<ProjectItem> project = upload();
    finish();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(sent[0]->getProjectId(), "abcdefabcdefabcdefabcdef");
    EXPECT_EQ(sent[0]->getProjectDir(), folder("abcdefabcdefabcdefabcdef"));
    EXPECT_EQ(project->getId(), "abcdefabcdefabcdefabcdef");
    EXPECT_FALSE(fileExists(folder(kId)));
    EXPECT_EQ(readFile(folder("abcdefabcdefabcdefabcdef") + "assets/paint.png"), "painted");
    EXPECT_EQ(ProjectItem::readRemoteState(folder("abcdefabcdefabcdefabcdef")).timestamp, 777);
}

/// The rename to the service's id worked but its folder could not be synced: the project is there under the new id,
/// so the upload went well and the handle follows it; its folder is not left behind under an id that has gone.
TEST_F(ScriptedUploadTest, ANewIdWhoseFolderCouldNotBeSyncedIsTakenAllTheSame) {
    const std::string newId = "abcdefabcdefabcdefabcdef";
    reply = R"({"result":true,"id":")" + newId + R"(","sentid":")" + std::string(kId) + R"(","modified":777})";
    const engine::Ref<ProjectItem> project = upload();
    {
        test::FileFaults faults;
        faults.failSyncsOf({.path = ProjectItem::getUserProjectParentDir()});
        finish();
        EXPECT_GT(faults.failed(), 0);
    }

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(sent[0]->getProjectDir(), folder(newId));
    EXPECT_EQ(project->getId(), newId);
    EXPECT_FALSE(fileExists(folder(kId)));
    EXPECT_EQ(readFile(folder(newId) + "assets/paint.png"), "painted");
    EXPECT_EQ(ProjectItem::readSyncState(folder(newId)), ProjectSyncState::None);
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(folder(newId)));
}

TEST_F(ScriptedUploadTest, AReplyThatNamesAnotherOrAHostileFolderIsRefused) {
    const std::string other = folder("bbbbbbbbbbbbbbbbbbbbbbbb");
    makeProject("bbbbbbbbbbbbbbbbbbbbbbbb", "Other");
    const std::string sentId(kId);
    for (const std::string& ids : std::vector<std::string>{
             R"("id":"bbbbbbbbbbbbbbbbbbbbbbbb","sentid":")" + sentId + '"',  // taken
             R"("id":"x","sentid":"bbbbbbbbbbbbbbbbbbbbbbbb")",               // not ours
             R"("id":"..","sentid":")" + sentId + '"', R"("id":"a/b","sentid":")" + sentId + '"',
             R"("sentid":")" + sentId + '"', R"("id":")" + sentId + R"(","sentid":"")", R"("id":")" + sentId + '"'}) {
        SCOPED_TRACE(ids);
        sent.clear();
        reply = R"({"result":true,)" + ids + "}";
        const engine::Ref<ProjectItem> project = upload();
        finish();

        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->getRequestStatus(), kRequestRefused);
        EXPECT_EQ(project->getId(), sentId);
        EXPECT_EQ(readFile(folder(kId) + "commit/paint.png"), "painted");
        EXPECT_EQ(ProjectItem::readSyncState(folder(kId)), ProjectSyncState::NeedsPush);
        EXPECT_FALSE(ProjectItem::readRemoteState(folder(kId)).exists);
        EXPECT_THAT(readFile(other + "index.json"), testing::HasSubstr("Other"));
        runtime::Utils::removeDir(folder(kId));
    }
}

/// A service whose project downloads are small archives that would fill the device.
class ZipBombTest : public UploadTest {
protected:
    TempFolder downloads;
    std::string bomb = writeZip(downloads.path("bomb.zip"),
                                {{std::string(kId) + "/index.json", projectDocument("Robot")},
                                 {std::string(kId) + "/assets/zeros.wav", std::string(40 << 20, '\0')}},
                                true);
    LocalService server{{.overrides = {{service::Method::Get, "/app/getproject", [this](const auto&, auto&) {
                                            return service::Reply::file(bomb, "application/zip");
                                        }}}}};
};

TEST_F(ZipBombTest, AProjectThatWouldFillTheDeviceIsRefusedAndItsPlaceholderStays) {
    const std::string dir = folder(kId);
    makeProjectFolder(dir, {{"remote.txt", "1000"}, {"placeholder.txt", "Robot"}, {"screenshot.png", "picture"}});
    std::vector<ProjectHttpContext*> received;
    ProjectCallbacks::setProjectReceivedTarget([&](ProjectHttpContext* context) { received.push_back(context); });
    ProjectItem::create()->getProject(kId);
    finish();
    ProjectCallbacks::setProjectReceivedTarget({});

    EXPECT_THAT(received, testing::ElementsAre(nullptr, nullptr));
    EXPECT_EQ(readTree(ProjectItem::getUserProjectParentDir()),
              (FileTree{{std::string(kId) + "/placeholder.txt", "Robot"},
                        {std::string(kId) + "/remote.txt", "1000"},
                        {std::string(kId) + "/screenshot.png", "picture"},
                        {std::string(kId) + "/syncing.txt", "DRCV"}}));
}

TEST_F(ScriptedUploadTest, ListedSummariesGoOnlyToFoldersThatExist) {
    reply = R"({"result":true,"id":")" + std::string(kId) + R"(","sentid":")" + std::string(kId) +
            R"(","modified":"soon","list":[{"id":")" + std::string(kId) +
            R"(","name":"Robot","likes":3,"isPublished":"yes"},{"id":"cccccccccccccccccccccccc","name":"Elsewhere"}]})";
    const engine::Ref<ProjectItem> project = upload();
    finish();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRequestStatus(), kRequestOk);
    EXPECT_FALSE(fileExists(folder("cccccccccccccccccccccccc")));
    EXPECT_EQ(readFile(folder(kId) + "summary.json"),
              R"({"name":"Robot","id":")" + std::string(kId) + R"(","hasNotes":false,"isPublished":false,"likes":3})");
    // A "modified" that is no number gives the time of the reply.
    EXPECT_GT(ProjectItem::readRemoteState(folder(kId)).timestamp, 1000000);
}

TEST_F(ScriptedUploadTest, TimesPastWhat32BitsHoldDecideAsWhole) {
    // A service whose clock is past 2038: the times it lists are compared and stored whole.
    constexpr int64_t kLate = 2'400'000'000;
    makeProject("d1", "Robot", {{"remote.txt", std::to_string(kLate)}});
    makeProject("d2", "Robot", {{"remote.txt", std::to_string(kLate)}});
    reply = R"({"result":true,"list":[{"id":"d1","name":"Robot","modified":2400000001},)"
            R"({"id":"d2","name":"Robot","modified":2400000000},{"id":"d3","name":"New","modified":4400000000}]})";
    ProjectItem::create()->syncProjectList();
    finish();

    EXPECT_EQ(ProjectItem::readSyncState(folder("d1")), ProjectSyncState::NeedsPull);
    EXPECT_EQ(ProjectItem::readSyncState(folder("d2")), ProjectSyncState::None);
    EXPECT_EQ(ProjectItem::readRemoteState(folder("d1")).timestamp, kLate);
    EXPECT_EQ(readFile(folder("d3") + "remote.txt"), "4400000000");
    EXPECT_EQ(ProjectItem::create({"d3", folder("d3")})->getModified(), 4'400'000'000);
}

TEST_F(ScriptedUploadTest, TheListDecidesWhichSideIsNewer) {
    struct Case {
        std::string id;
        data::ProjectSyncState before;
        bool local;  ///< whether "local.txt" is there
        int remote;  ///< "remote.txt"
        int listed;  ///< the listed "modified"; the document was changed at 1000
        data::ProjectSyncState after;
    };
    using enum data::ProjectSyncState;
    // What the folder and the service record decides, never the time of the document, which a wrong clock gives.
    const std::vector<Case> cases = {
        {"a1", None, true, 999, 999, NeedsPush},         // a change here is sent
        {"a2", None, true, 1001, 1001, NeedsPush},       // even when the clock stamped it before the service's time
        {"a3", NeedsPull, true, 500, 500, NeedsPush},    // or an earlier sync marked it to be pulled
        {"a4", None, true, 5000, 5000, NeedsPush},       // an upload that started meanwhile
        {"a5", None, false, 5, 6, NeedsPull},            // a download that started meanwhile
        {"a6", None, false, 500, 500, None},             // in step
        {"a7", None, false, 500, 501, NeedsPull},        // the service has a newer copy
        {"a8", NeedsPush, false, 500, 500, NeedsPush},   // an upload that failed
        {"a9", NeedsPush, true, 1000, 1000, NeedsPush},  //
        {"c1", NeedsPush, true, 1000, 1000, NeedsPush},  // without its picture
    };
    std::string list;
    for (const Case& c : cases) {
        FileTree files{{"remote.txt", std::to_string(c.remote)}};
        if (c.local) files.emplace("local.txt", "1000");
        if (c.before != None) files.emplace("syncing.txt", std::string(ProjectItem::syncStateName(c.before)));
        makeProject(c.id, "Robot", files);
        std::filesystem::last_write_time(
            folder(c.id) + "index.json",
            std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1000))));
        list += R"({"id":")" + c.id + R"(","name":"Robot","modified":)" + std::to_string(c.listed) + "},";
    }
    // Work to send gets no picture from the service, which would be another version's.
    runtime::Utils::removeFile(folder("c1") + "screenshot.png");
    reply = R"({"result":true,"total":11,"skew":7,"aggs":{"stats":{"likes":2,"views":5,"remixes":1}},"list":[)" + list +
            R"({"id":"..","name":"Away","modified":1},{"id":"b1","name":"New","modified":42}]})";
    VexlorI18N::setLanguageHack("en");
    ProjectItem::create()->syncProjectList();
    // An upload and a download that start while the list is on its way.
    ProjectItem::writeSyncState(folder("a4"), Sending);
    ProjectItem::writeSyncState(folder("a5"), Receiving);
    finish();

    for (const Case& c : cases) EXPECT_EQ(ProjectItem::readSyncState(folder(c.id)), c.after) << c.id;
    EXPECT_FALSE(fileExists(folder("c1") + "screenshot.png"));
    EXPECT_THAT(server.requests("/app/getproject"), testing::IsEmpty());
    EXPECT_EQ(ProjectItem::readRemoteState(folder("b1")).timestamp, 42);
    EXPECT_EQ(ProjectItem::readPlaceholderState(folder("b1")).name, "New");
    EXPECT_EQ(readFile(ProjectItem::getStatsFile()), R"({"likes":2,"views":5,"remixes":1})");
    EXPECT_EQ(Prefs::prefs()->getNumMyProjectsOnServer(0), 11);
    EXPECT_EQ(Prefs::prefs()->getSkew(), 7);
    const service::Request asked = server.requests("/app/getprojectlist").at(0);
    EXPECT_EQ(asked.body, asked.query);
    EXPECT_EQ(asked.text("offset"), "0");
    EXPECT_EQ(asked.text("limit"), "100");
    EXPECT_THAT(asked.text("ts"), testing::Not(testing::IsEmpty()));

    // In other languages the list has no pages, and its total is not taken.
    VexlorI18N::setLanguageHack("de");
    reply = R"({"result":true,"total":99,"list":[]})";
    ProjectItem::create()->syncProjectList();
    finish();
    VexlorI18N::setLanguageHack("en");
    EXPECT_FALSE(server.requests("/app/getprojectlist").at(1).has("limit"));
    EXPECT_EQ(Prefs::prefs()->getNumMyProjectsOnServer(0), 11);
    EXPECT_THAT(runtime::Utils::getSubDirs(ProjectItem::getUserProjectParentDir()), testing::SizeIs(cases.size() + 1));
}

}
}
