// Home in the school edition: it waits for the service's list of courses and classes, then names the child's class
// below the logo and welcomes them.

#include "appui/home/HomeScreen.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/tours/SchoolIntro.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "service/areas/Classrooms.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;

// Starts the local service and prepares the school edition with a seeded support folder before a
// test goes home. Signing in and joining classes are left to the tests, as they differ in who the
// child is.
class SchoolHomeTest : public test::OnBothDevices<> {
protected:
    SchoolHomeTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        platform::Settings::current().allFeatures = true;
        widgets::Navigation::install(&navigation);
        data::Prefs::prefs()->setAppId(data::Prefs::kSchoolApp);
        SeedScreen::Job job;
        job.supportDir = data::CppUtil::getAppSupportDir();
        job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
        SeedScreen::seed(job);
        router.clearSceneBackStack();
    }
    // Takes the navigation out before the member it points to is destroyed, and turns off
    // allFeatures, which would otherwise stay on for later tests.
    ~SchoolHomeTest() override {
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
        platform::Settings::current().allFeatures = false;
    }

    // Looks only at the direct children of the running scene and, unlike home(), does not step
    // into the incoming scene of a cross-fade. Call it once a scene is running and the fade is
    // over, or it may return null although the welcome is there.
    static SchoolIntro* intro() {
        for (Node* child : Director::sharedInstance()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<SchoolIntro*>(child)) return found;
        }
        return nullptr;
    }

    static HomeScreen* home() {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<HomeScreen*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    // Writes the membership straight into the service's store, so it has to come before the app
    // asks for its list. Later calls make the newer class the current one.
    void joinClass(const service::User& user, std::string_view name, std::string_view teacher = {}) {
        server.withStore([&](service::Store& store) { service::joinClassroom(store, user, name, teacher); });
    }

    test::LocalService server;
    AppNavigation navigation;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(SchoolHomeTest, TheWelcomeWaitsForTheListAndTheClassShowsBelowTheLogo) {
    const service::User kim = test::signIn(server, {.username = "kim"});
    joinClass(kim, "Class 3A", "Mr Okafor");
    joinClass(kim, "Class 4B", "Ms Rivera");  // the newer one is the current class

    // Stalling holds back the answer to this one path, which keeps the app in its waiting state
    // for as long as the test needs.
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/getcourselist"});
    ASSERT_TRUE(router.goHome());
    seconds(1);
    // Makes sure that the request has really reached the service. Without this, the missing
    // welcome could just mean that the list had not been asked for yet.
    server.waitForRequests("/app/getcourselist");
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(intro(), nullptr) << "the welcome waits for the list";
    EXPECT_FALSE(shows("Class 4B"));

    server.stopFailing();
    test::LocalService::settle();
    seconds(1);
    EXPECT_NE(intro(), nullptr);
    EXPECT_TRUE(shows("Class 4B"));
    EXPECT_FALSE(shows("Class 3A"));
    EXPECT_TRUE(shows("kim"));
    shot("welcome");

    // Below the logo, clear of the course strip, and the welcome shows once.
    const Node* logo = home()->getChildByTag(HomeScreen::kSchoolLogoTag);
    ASSERT_NE(logo, nullptr);
    const auto classroom = desktop::Target("Class 4B").find();
    if (!classroom) FAIL() << "no classroom";
    // World y grows upwards, so below means that the top edge of the class name is under the
    // bottom edge of the logo, as with a top at 590 and a logo starting at 600.
    EXPECT_LT(classroom->node->getWorldBoundingBox().maxY(), logo->getWorldBoundingBox().minY());
    intro()->dismiss(nullptr);
    seconds(1);
    shot("home");
    // A second visit with the list answered again must show the class but not the welcome, which
    // was dismissed above.
    ASSERT_TRUE(router.goHome());
    seconds(1);
    test::LocalService::settle();
    seconds(1);
    EXPECT_EQ(intro(), nullptr);
    EXPECT_TRUE(shows("Class 4B"));
}

TEST_P(SchoolHomeTest, WithoutAClassOnlyTheNameShowsAndOfflineTheWelcomeStillComes) {
    test::signIn(server, {.username = "lee", .displayName = "Lee"});
    // The child is signed in first and belongs to no class. Going offline before home is shown
    // means the list cannot arrive, yet the welcome must not wait for it forever.
    server.setOnline(false);
    ASSERT_TRUE(router.goHome());
    seconds(1);
    test::LocalService::settle();
    seconds(1);
    EXPECT_NE(intro(), nullptr);
    EXPECT_TRUE(shows("Lee"));
    EXPECT_FALSE(shows("home/schoolapp/icon-separator.png"));

    // "I'm at home" switches the app to the home edition, whose home has no school logo.
    tap("TEXT_SCHOOL_INTRO_SWITCH_TO_HOME_APP");
    // Leaves time for the edition to change and the new home screen to take over before both are
    // checked.
    seconds(1.5);
    EXPECT_TRUE(data::Prefs::prefs()->isHomeApp());
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->getChildByTag(HomeScreen::kSchoolLogoTag), nullptr);
    EXPECT_EQ(intro(), nullptr);
}

TEST_P(SchoolHomeTest, ALockedCourseAsksTheChildToSignInWithTheirClassAndTheHomeStays) {
    ASSERT_TRUE(router.goHome());
    seconds(1);
    test::LocalService::settle();
    seconds(1);
    // The welcome is dismissed if it came, so that it does not stand over the home screen when the
    // course is tapped.
    if (SchoolIntro* welcome = intro()) welcome->dismiss(nullptr);
    seconds(1);

    data::CourseSummary locked = data::Course::getCourseSummary(0);
    // Marks the summary as needing a sign-in, whatever the course itself requires, so the tap
    // leads to the question and not to the course.
    locked.setPrivilege(vxlrapp::data::PrivilegeType::RequiresSignin);
    home()->onCourseSelected(locked);
    seconds(1);
    EXPECT_TRUE(shows("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_TITLE"));
    // The question opens over the home screen: no navigation has begun and the back stack stays
    // empty, so the child can go on from there.
    EXPECT_FALSE(home()->isNavigating());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    shot();
}

// Without this the tests above would have no device to run on.
INSTANTIATE_TEST_SUITE_P(, SchoolHomeTest, test::kBothDevices, test::deviceName);

}
}
