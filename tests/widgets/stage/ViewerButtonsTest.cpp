/*
 * Checks that four buttons of the shared viewer layer grow while pressed and return to their
 * resting scale once released.
 */
#include "widgets/stage/ViewerButtons.h"

#include "runtime/stage/ViewerLayer.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/ImageButton.h"

namespace runtime {
namespace {

using ViewerButtonsTest = test::EngineTest;

TEST_F(ViewerButtonsTest, TheButtonsOverASelectedActorZoomUnderTheFingerAsAllOthersDo) {
    ViewerButtons::install();
    ViewerLayer* viewer = show(ViewerLayer::sharedInstance());
    viewer->reset();
    for (engine::MenuItem* button : {viewer->getCodeButton(), viewer->getPropertiesButton(), viewer->getDeleteButton(),
                                     viewer->getControllerButton()}) {
        EXPECT_TRUE(dynamic_cast<ImageButton*>(button));
        const float rest = button->getScale();
        button->selected();
        // The scale changes over time, so some time must pass before each reading.
        seconds(0.2);
        EXPECT_GT(button->getScale(), rest);
        button->unselected();
        seconds(0.2);
        EXPECT_FLOAT_EQ(button->getScale(), rest);
    }
    // The layer is a shared instance that outlives the test, so it is taken off this test's scene.
    viewer->removeFromParent(false);
}

}
}
