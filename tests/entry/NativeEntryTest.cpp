#include "entry/NativeEntry.h"

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/engine/support/EngineTest.h"

namespace entry {
namespace {

using namespace engine;

class NativeEntryTest : public test::EngineTest {};

TEST_F(NativeEntryTest, ALaterInitOnlyRestoresWhatTheLostContextHeld) {
    int foregrounds = 0;
    NotificationCenter::sharedInstance()->addObserver(scene(), kEventComeToForeground, [&](Object*) { ++foregrounds; });
    Director::sharedInstance()->setOpenGLView(nullptr);

    nativeInit(1280, 800);
    const Application* application = Application::sharedInstance();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(Director::sharedInstance()->getOpenGLView(), GLView::sharedInstance());
    EXPECT_EQ(foregrounds, 0);

    host().getView().recreateContext();
    nativeInit(1280, 800);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(Application::sharedInstance(), application);
    NotificationCenter::sharedInstance()->removeObserver(scene(), kEventComeToForeground);
}

}
}
