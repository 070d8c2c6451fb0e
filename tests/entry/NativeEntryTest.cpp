/*
 * Runs the native initialisation twice in one process, with the graphics context recreated in
 * between. The first run must set the view and create the application; the second must keep that
 * application and announce the return to the foreground once. The body is a plain function
 * registered under a name, which the test at the end starts and judges by its exit status and
 * output.
 */
#include "entry/NativeEntry.h"

#include <gmock/gmock.h>

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"

namespace entry {
namespace {

using namespace engine;

struct OnTheFirstInit : test::EngineTest {
    // Lets the fixture be created as a local object, since a test class without a body is
    // abstract.
    void TestBody() override {}
    using EngineTest::host;
    using EngineTest::scene;
};

void initAndInitAgainAfterTheContextIsLost() {
    OnTheFirstInit test;
    int foregrounds = 0;
    NotificationCenter::sharedInstance()->addObserver(test.scene(), kEventComeToForeground,
                                                      [&](Object*) { ++foregrounds; });
    Director::sharedInstance()->setOpenGLView(nullptr);

    nativeInit(1280, 800);
    const Application* application = Application::sharedInstance();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(Director::sharedInstance()->getOpenGLView(), GLView::sharedInstance());
    EXPECT_EQ(foregrounds, 0);

    test.host().getView().recreateContext();
    nativeInit(1280, 800);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(Application::sharedInstance(), application);
    // The handler refers to a local counter, so it must be gone before this function returns.
    NotificationCenter::sharedInstance()->removeObserver(test.scene(), kEventComeToForeground);
}

[[maybe_unused]] const bool kFirstInit = test::registerHalves(
    "NativeEntryFirstInit", {{"ALaterInitOnlyRestoresWhatTheLostContextHeld", initAndInitAgainAfterTheContextIsLost}});

// The first init of a process launches the application, which happens once a process: the check has one of its own.
TEST(NativeEntryTest, ALaterInitOnlyRestoresWhatTheLostContextHeld) {
    const auto [status, output] = test::runHalves("NativeEntryFirstInit");
    EXPECT_EQ(status, 0) << output;
    // A run that matches no test also exits with 0, so the output has to show that one really ran.
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 1 test."));
}

}
}
