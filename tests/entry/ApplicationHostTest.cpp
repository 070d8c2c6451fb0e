/*
 * Checks how the application sets itself up for a device, what it stops in the background, and
 * which screen it names. The search paths are compared as ordered lists. The remaining tests run
 * once for each kind of device, with a host of their own, and read the results from the engine's
 * shared objects, such as the director and the audio engine.
 */
#include "entry/ApplicationHost.h"

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/TransitionCrossFade.h"
#include "entry/DisplaySetup.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Style.h"

namespace entry {
namespace {

using namespace engine;
using editor::RenderConstants;

TEST(DisplaySetupTest, SearchPathsDependOnDeviceAndEdition) {
    EXPECT_THAT(DisplaySetup{"/s/"}.getSearchPaths(),
                testing::ElementsAre("/s/activities", "activities", "vxlrapp/hd", "vxlrapp/", "vxlrapp/common", "hd",
                                     "common", "/s/", "/s/installed", "/s/medialibassets", "/s/skelassets"));
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_THAT(
        (DisplaySetup{"/s/", true, true}.getSearchPaths()),
        testing::ElementsAre("/s/activities", "activities", "mcapp/xxhd", "xxhd", "mcapp/hd", "mcapp/", "mcapp/common",
                             "hd", "common", "/s/", "/s/installed", "/s/medialibassets", "/s/skelassets"));
}

class ApplicationHostTest : public test::OnBothDevices<> {
protected:
    // Built after the base fixture and destroyed before it, so the fixture is there throughout the
    // host's life.
    ApplicationHost application;
};

TEST_P(ApplicationHostTest, LaunchingFitsTheDesignToTheDevice) {
    const bool isPhone = GetParam() == test::Device::Phone;
    // Clears or changes what launching has to set, so that the checks below cannot pass on values
    // left by the fixture.
    Director::sharedInstance()->setOpenGLView(nullptr);
    RenderConstants::setMultiplier(RenderConstants::kTabletMultiplier);
    FileUtils::sharedInstance()->setSearchPaths({});
    host().getView().setFrameSize({2400, 1080});

    ASSERT_TRUE(application.run());
    // The height stays at 1536 and the width follows the frame: 1536 * 2400 / 1080 = 3413.33.
    EXPECT_NEAR(winSize().width, 3413.33, 0.01);
    EXPECT_EQ(winSize().height, 1536);
    EXPECT_EQ(RenderConstants::getMultiplier(), isPhone ? 3 : 2);
    EXPECT_THAT(FileUtils::sharedInstance()->fullPathForFilename("common/mvo-splash-3x.png"), testing::StartsWith("/"));
    EXPECT_TRUE(std::filesystem::is_directory(folder().path("_tmp")));
}

TEST_P(ApplicationHostTest, TheBackgroundStopsFramesAndMusic) {
    const Director* director = Director::sharedInstance();
    int paintResumes = 0;
    NotificationCenter::sharedInstance()->addObserver(scene(), "paint-resume", [&](Object*) { ++paintResumes; });
    AudioEngine::sharedInstance()->playBackgroundMusic("sounds/button-click.mp3");

    application.applicationDidEnterBackground();
    const uint64_t framesBefore = director->getTotalFrames();
    seconds(5);
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    // The clip lasts less than five seconds, as the end of the test shows, so still playing here
    // means that it was paused rather than left to run out.
    EXPECT_TRUE(AudioEngine::sharedInstance()->isBackgroundMusicPlaying());

    application.applicationWillEnterForeground();
    EXPECT_EQ(paintResumes, 1);
    frames();
    // One frame is drawn, with no catching up on the five seconds that passed.
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    Clock::advance(std::chrono::seconds(5));
    EXPECT_FALSE(AudioEngine::sharedInstance()->isBackgroundMusicPlaying());
}

TEST_P(ApplicationHostTest, TheScreenIdIsThatOfTheScreenLayerAlsoWhileItFadesIn) {
    struct Home : Node, ObjectWithAnalytics {
        std::string logId() const override { return "home"; }
    };
    EXPECT_EQ(ApplicationHost::getScreenId(), "");
    Scene* next = Scene::create();
    next->addChild(create<Home>(), 0, tags::kScreenLayer);
    Director::sharedInstance()->replaceScene(TransitionCrossFade::create(1, next));
    // One frame into a fade of one second the transition is still running, so the identifier has
    // to come from the scene it leads to.
    frames();
    EXPECT_EQ(ApplicationHost::getScreenId(), "home");
}

INSTANTIATE_TEST_SUITE_P(, ApplicationHostTest, test::kBothDevices, test::deviceName);

}
}
