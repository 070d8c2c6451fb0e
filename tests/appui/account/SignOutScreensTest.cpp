/*
 * Exercises the two screens of a sign-out: the dialog that counts unsent projects and passes on
 * the choice, and the progress screen that uploads them. The fixture signs Ann in with two unsent
 * projects and adds one that belongs to nobody; the tests then make the service fail or stall, or
 * delete projects first. The screen's action tag tells how far it is: Stop while uploads run,
 * Continue after success, Back after a failure. What counts in the end is whether the user is
 * still signed in and which project folders are left.
 */
#include <gmock/gmock.h>

#include "appui/account/LogoutDialog.h"
#include "appui/account/SyncProgressScreen.h"
#include "appui/home/HomeScreen.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/account/UserItem.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Utils.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;
using data::UserItem;
using Tag = SyncProgressScreen::ActionTag;

constexpr std::string_view kFirst = "aaaaaaaaaaaaaaaaaaaaaaa1";
constexpr std::string_view kSecond = "aaaaaaaaaaaaaaaaaaaaaaa2";
// Belongs to no account, so it is neither uploaded nor counted, and it outlasts the sign-out.
constexpr std::string_view kAnonymous = "aaaaaaaaaaaaaaaaaaaaaaa3";

// A project counts as present as long as its index.json is on the device.
bool exists(std::string_view id) {
    return runtime::Utils::fileExists(ProjectItem::getUserProjectParentDir() + std::string(id) + "/index.json");
}

/// Ann, signed in, with two projects that the service lacks (one new, one whose last upload broke off) and one made
/// while nobody was signed in.
class SignOutScreensTest : public test::OnBothDevices<> {
protected:
    SignOutScreensTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        SeedScreen::seedCourseTables();
        widgets::Navigation::install(&navigation);
        test::signIn(server, {.username = "ann"});
        test::makeProject(kFirst, "Rocket Race", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}});
        test::makeProject(kSecond, "Space Song", {{"auth.txt", "AUTH"}, {"syncing.txt", "SEND"}});
        test::makeProject(kAnonymous, "Dancing Cat", {{"auth.txt", "ANON"}, {"syncing.txt", "DSND"}});
        router.clearSceneBackStack();
        // Comes last, so that the home screen is built with the user signed in and the projects in
        // place.
        router.goHome();
        seconds(0.5);
    }
    ~SignOutScreensTest() override {
        router.clearSceneBackStack();
        // The installed navigation is a member of this fixture, so the global pointer has to be
        // cleared before the member is destroyed.
        widgets::Navigation::install(nullptr);
    }

    SyncProgressScreen* openSync() {
        router.goLogoutSync();
        frames(2);
        Scene* running = Director::sharedInstance()->getRunningScene();
        // After two frames the cross-fade may still be running; the new screen is then in the
        // incoming scene.
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running->getChild<SyncProgressScreen>(tags::kScreenLayer);
    }

    void untilEnded(SyncProgressScreen* screen) {
        // The tag leaves Stop once the uploads have ended, whether they succeeded or not, so this
        // serves both outcomes.
        waitUntil([&] { return screen->getActionTag() != Tag::Stop; }, "the end of the uploads");
        seconds(0.5);
    }

    test::LocalService server;
    AppNavigation navigation;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(SignOutScreensTest, SavingUploadsBothProjectsAndOnlyContinueSignsOut) {
    SyncProgressScreen* screen = openSync();
    ASSERT_NE(screen, nullptr);
    // The project made while nobody was signed in is left out.
    EXPECT_THAT(screen->getProjectIds(), testing::UnorderedElementsAre(kFirst, kSecond));
    shot("uploading");
    untilEnded(screen);
    EXPECT_EQ(server.requests("/app/saveproject").size(), 2u);
    EXPECT_EQ(screen->getActionTag(), Tag::Continue);
    EXPECT_TRUE(shows("TEXT_SYNC_PROGRESS_COMPLETE_TITLE"));
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_SUCCEEDED", 2, 2)));
    EXPECT_TRUE(shows("TEXT_SYNC_PROGRESS_SIGN_OUT_LATER"));
    shot("completed");
    EXPECT_TRUE(UserItem::staticIsSignedIn()) << "not before the user says so";

    tap("TEXT_SYNC_PROGRESS_COMPLETE_CONTINUE");
    seconds(0.5);
    EXPECT_FALSE(UserItem::staticIsSignedIn());
    EXPECT_FALSE(exists(kFirst));
    EXPECT_FALSE(exists(kSecond));
    // Signing out removes the account's projects from the device, but not the one that belongs to
    // nobody.
    EXPECT_TRUE(exists(kAnonymous));
}

TEST_P(SignOutScreensTest, AFailedUploadKeepsTheUserSignedInWithTheProject) {
    // One fault for two uploads: one project fails and the other still goes through.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/saveproject"});
    SyncProgressScreen* screen = openSync();
    untilEnded(screen);
    EXPECT_EQ(screen->getActionTag(), Tag::Back);
    EXPECT_TRUE(shows("TEXT_SYNC_PROGRESS_ERROR_TITLE"));
    // The numbers are those done, the total and those failed. A failed upload counts as done,
    // hence 2 of 2 with 1 failed.
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_FAILED", 2, 2, 1)));
    EXPECT_TRUE(shows("controls/cloud-error-large.png"));
    shot("failed");

    tap("TEXT_SYNC_PROGRESS_ERROR_ACTION");
    seconds(0.5);
    EXPECT_TRUE(UserItem::staticIsSignedIn());
    // Adds two truth values: 2 means that both projects are still there.
    EXPECT_EQ(exists(kFirst) + exists(kSecond), 2);
    EXPECT_EQ(ProjectItem::getAuthorizedPushableProjectIdsStatic().size(), 1u) << "the failed one waits to be sent";
}

TEST_P(SignOutScreensTest, StoppingTakesEffectAtTheNextReplyAndSignsNobodyOut) {
    // Twice, once for each project, so that the screen is still uploading when Stop is tapped.
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/saveproject", .times = 2});
    SyncProgressScreen* screen = openSync();
    seconds(0.5);
    tap("TEXT_SYNC_PROGRESS_STOP");
    EXPECT_EQ(screen->getActionTag(), Tag::Stop) << "the screen waits for the next reply";
    // Lets replies come again; the request to stop is acted on when the next one arrives.
    server.stopFailing();
    // Both conditions are needed, since the two screens can be present together while one gives
    // way to the other.
    waitUntil([&] { return shows("TEXT_HOME_PROJECTS") && !shows("TEXT_SYNC_PROGRESS_TITLE"); }, "home again");
    server.settle();
    EXPECT_TRUE(UserItem::staticIsSignedIn());
    EXPECT_EQ(exists(kFirst) + exists(kSecond), 2);
}

TEST_P(SignOutScreensTest, WithNothingToUploadTheScreenIsDoneAtOnce) {
    for (const std::string_view id : {kFirst, kSecond}) {
        ProjectItem::deleteProjectOnDevice(ProjectItem::getUserProjectParentDir() + std::string(id));
    }
    SyncProgressScreen* screen = openSync();
    // No wait for the uploads here: the two frames in openSync() have to be enough.
    EXPECT_EQ(screen->getActionTag(), Tag::Continue);
    // No project was saved, so no count is told.
    EXPECT_TRUE(shows("TEXT_SYNC_PROGRESS_COMPLETE_TITLE"));
    // formatStatus(0, 0, 0) gives this very text, so the screen has to leave the status out by
    // itself when there was nothing to save.
    EXPECT_FALSE(shows("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_SUCCEEDED"));
    // Neither the back key nor the link for later may sign the user out.
    screen->keyBackClicked();
    tap("TEXT_SYNC_PROGRESS_SIGN_OUT_LATER");
    seconds(0.5);
    EXPECT_TRUE(UserItem::staticIsSignedIn());
    EXPECT_FALSE(shows("TEXT_SYNC_PROGRESS_TITLE"));
}

TEST_P(SignOutScreensTest, TheDialogCountsTheUnsentProjectsAndHandsOnTheChoice) {
    std::vector<std::string> told;
    // Each target captures a copy, so the use count shows whether the dialog still holds its
    // targets.
    const auto hold = std::make_shared<int>(0);
    LogoutDialog* dialog = LogoutDialog::create();
    dialog->setSyncTarget([&, hold](Object* sender) { told.push_back(sender == dialog ? "sync dialog" : "sync"); });
    // A dismissal is expected to come with a null sender; any other would be recorded as "dismiss
    // ?" and fail the comparison below.
    dialog->setDismissTarget([&, hold](Object* sender) { told.push_back(sender ? "dismiss ?" : "dismiss"); });
    Director::sharedInstance()->getRunningScene()->addChild(dialog, depth::kDialog);
    seconds(1);
    EXPECT_EQ(dialog->getCount(), 2);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_LOGOUT_N_UNSAVED_PROJECTS_FORMAT", 2)));
    shot("dialog");
    EXPECT_GT(hold.use_count(), 1);
    EXPECT_EQ(dialog->getTag(), tags::kStandardDialog) << "the back key finds it";

    tap("TEXT_LOGOUT_SAVE_PROJECTS_AND_SIGN_OUT");
    seconds(1);
    // The choice is reported first, with the dialog as its sender, and the dismissal after it.
    EXPECT_THAT(told, testing::ElementsAre("sync dialog", "dismiss"));
    EXPECT_EQ(hold.use_count(), 1) << "a dialog that has left holds no target";

    // With no targets set, a choice just closes the dialog. Deleting and signing out are left to
    // the targets, so the user stays signed in.
    LogoutDialog* bare = LogoutDialog::create();
    Director::sharedInstance()->getRunningScene()->addChild(bare, depth::kDialog);
    seconds(1);
    tap("TEXT_LOGOUT_DELETE_UNSAVED_PROJECTS");
    seconds(1);
    EXPECT_FALSE(shows("TEXT_LOGOUT_INSTRUCTIONS"));
    EXPECT_TRUE(UserItem::staticIsSignedIn());
}

TEST(SignOutTexts, CountsAndStatusesReadAsNumbers) {
    VexlorI18N::initAppLanguage();
    EXPECT_EQ(LogoutDialog::formatNumUnsavedProjects(1), VexlorI18N::get("TEXT_LOGOUT_1_UNSAVED_PROJECT"));
    // Zero takes the plural form, as 2 does.
    for (const int count : {0, 2}) {
        EXPECT_EQ(LogoutDialog::formatNumUnsavedProjects(count),
                  VexlorI18N::format("TEXT_LOGOUT_N_UNSAVED_PROJECTS_FORMAT", count));
    }
    const struct {
        int pending, total, failed;
        std::string expected;
    } cases[] = {
        {1, 1, 0, VexlorI18N::get("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_PROGRESS")},
        {0, 1, 0, VexlorI18N::get("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_SUCCEEDED")},
        {0, 0, 0, VexlorI18N::get("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_SUCCEEDED")},
        {0, 1, 1, VexlorI18N::get("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_FAILED")},
        {2, 3, 0, VexlorI18N::format("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_SUCCEEDED", 1, 3)},
        {1, 3, 1, VexlorI18N::format("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_FAILED", 2, 3, 1)},
    };
    // The number done is the total less those pending: 1 pending of 3 with 1 failed reads as 2, 3
    // and 1. Totals of 0 and 1 both take the fixed texts for one project.
    for (const auto& [pending, total, failed, expected] : cases) {
        EXPECT_EQ(SyncProgressScreen::formatStatus(pending, total, failed), expected) << pending << total << failed;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SignOutScreensTest, test::kBothDevices, test::deviceName);

}
}
