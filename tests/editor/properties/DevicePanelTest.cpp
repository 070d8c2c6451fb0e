/*
 * Drives the drone's remote control panel and the controller that holds it, without a real drone.
 * Text goes in through the keyboard callback, the status is advanced by calling _updateState by
 * hand, and the outcome is read from labels, buttons and the actor's variables. The first fixture
 * loads the app language before a test body runs, because the texts looked up through VexlorI18N
 * depend on it. The second fixture builds on the first to check the layout on both devices.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "editor/properties/ARDronePanel.h"
#include "editor/properties/DeviceController.h"
#include "engine/render/Label.h"
#include "runtime/model/Sprite.h"
#include "tests/runtime/support/StageTest.h"
#include "util/Dp.h"
#include "widgets/controls/Joystick.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {
namespace {

class DevicePanelTest : public test::StageTest {
protected:
    explicit DevicePanelTest(test::Device device = test::Device::Tablet) : StageTest(device) {
        VexlorI18N::initAppLanguage();
    }
};

TEST_F(DevicePanelTest, TheSticksTurnIntoSpeedsWithADeadZoneForClimbing) {
    struct Case {
        float flightY;
        int up;
    };
    for (const auto& [y, up] : {Case{0.8f, -30}, Case{-0.6f, 10}, Case{0.5f, 0}, Case{-0.5f, 0}, Case{0.2f, 0}}) {
        EXPECT_EQ(ARDronePanel::steeringFor(0, 0, 0, y).up, up) << y;
    }
    // The other axes have no dead zone and scale straight to hundredths. Only forward is turned
    // round: -0.25 gives 25, whereas 0.5 stays 50 to the right and -0.3 stays a rotation of -30.
    const ARDronePanel::Steering steering = ARDronePanel::steeringFor(0.5f, -0.25f, -0.3f, 0);
    EXPECT_EQ(steering.forward, 25);
    EXPECT_EQ(steering.right, 50);
    EXPECT_EQ(steering.rotate, -30);
    EXPECT_EQ(ARDronePanel::steeringFor(0, 0, 0, 0).forward, 0);
}

TEST_F(DevicePanelTest, TheHighestHeightIsNeverBelowNothingAndIsKeptOnlyByADroneActor) {
    runtime::Sprite* plain = addBareActor("Plain");
    engine::Ref<ARDronePanel> panel = ARDronePanel::create(plain);
    ASSERT_TRUE(panel);
    // -3 is raised to 0 and shown with two decimals. This actor has no drone id, so the height
    // stays in the panel and is not written to its variables.
    panel->_keyboardCallback(panel->getMaxHeightField(), "-3");
    EXPECT_EQ(PropertiesPanel::fieldText(panel->getMaxHeightField())->getString(), "0.00");
    EXPECT_FALSE(plain->getVariables().contains(ARDronePanel::kMaxAltitudeKey));

    runtime::Sprite* drone = addBareActor("Drone");
    // The id has to be there before the panel is created, because creating the panel already
    // stores a height.
    drone->getVariables().set(ARDronePanel::kDroneIdKey, runtime::BlockValue("mambo"));
    engine::Ref<ARDronePanel> dronePanel = ARDronePanel::create(drone);
    EXPECT_TRUE(drone->getVariables().contains(ARDronePanel::kMaxAltitudeKey)) << "the bridge's value, stored";
    dronePanel->_keyboardCallback(dronePanel->getMaxHeightField(), "7.5");
    EXPECT_DOUBLE_EQ(drone->getVariables().get(ARDronePanel::kMaxAltitudeKey).getDouble(), 7.5);
    EXPECT_EQ(PropertiesPanel::fieldText(dronePanel->getMaxHeightField())->getString(), "7.50");
}

TEST_F(DevicePanelTest, AWaitingStatusGrowsItsDotsAndTheButtonsFollowTheFlight) {
    engine::Ref<ARDronePanel> panel = ARDronePanel::create(addBareActor("Drone"));
    std::vector<std::string> endings;
    // Four updates make one full cycle. Which step comes first is left open, so the counts are
    // sorted before they are compared.
    for (int i = 0; i < 4; ++i) {
        panel->_updateState();
        const std::string text = panel->getStatusLabel()->getString();
        ASSERT_FALSE(text.empty());
        size_t dots = 0;
        // Walks back from the end two characters at a time, as each dot is written with a space
        // before it: a text ending in " . ." counts 2. The test for at >= 2 comes first because
        // the unsigned index would wrap below zero.
        for (size_t at = text.size(); at >= 2 && text.compare(at - 2, 2, " .") == 0; at -= 2) ++dots;
        endings.push_back(std::to_string(dots));
    }
    std::vector<std::string> sorted = endings;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, testing::ElementsAre("0", "1", "2", "3")) << "nothing, one, two and three dots in turn";
    // Without a drone the bridge cannot be asked, which counts as on the ground.
    EXPECT_TRUE(panel->getTakeoffButton()->isVisible());
    EXPECT_FALSE(panel->getLandButton()->isVisible());
}

TEST_F(DevicePanelTest, AControllerWithoutAPanelForItsDeviceShowsAnEmptyBody) {
    runtime::Sprite* drone = addBareActor("Drone");
    // This actor carries no drone id, so the controller has a null panel. Layout and drawing still
    // have to work without it, and the title has to appear.
    engine::Ref<DeviceController> controller = DeviceController::create(engine::Color{153, 222, 252}, drone);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getPanel(), nullptr);
    controller->layout();
    show(controller.get());
    frames(2);
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_PROP_CONTROLLER_TITLE")));
}

}
}

namespace editor {
namespace {

class DronePanelScreenTest : public test::OnBothDevices<DevicePanelTest> {};

TEST_P(DronePanelScreenTest, TheRemoteControlFitsItsDialog) {
    const engine::Size window = winSize();
    Dialog* frame =
        show(Dialog::create({window.width - dp(40), window.height - dp(40)}, {.title = "Drone", .padding = 10}));
    engine::Ref<ARDronePanel> panel = ARDronePanel::create(addBareActor("Drone"));
    panel->setContentSize({frame->getDialogSize().width - dp(90), frame->getBodySize().height - dp(20)});
    panel->setPosition(dpPoint(30, 20));
    frame->addChild(panel.get(), 3);
    panel->layout();
    frame->showCentered();
    // Lets the dialog finish coming in, so that the boxes measured below are the final ones.
    seconds(1.5);
    const engine::Rect area({}, window);
    const std::vector<const engine::Node*> parts{panel->getTakeoffButton(), panel->getFlightJoystick(),
                                                 panel->getArrowJoystick(), panel->getHelpButton()};
    for (const engine::Node* part : parts) {
        const engine::Rect box = part->getBoundingBox();
        EXPECT_TRUE(area.contains(part->getParent()->convertToWorldSpace(box.origin)));
        // A bounding box is in its parent's space, hence the conversion through the parent. The
        // far corner is pulled in by one unit, so a part that ends exactly on the window's edge
        // passes whether or not the edge itself counts as inside.
        EXPECT_TRUE(area.contains(part->getParent()->convertToWorldSpace({box.maxX() - 1, box.maxY() - 1})));
    }
    shot();
}

INSTANTIATE_TEST_SUITE_P(, DronePanelScreenTest, test::kBothDevices, test::deviceName);

}
}
