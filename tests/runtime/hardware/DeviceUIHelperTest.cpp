/*
 * Checks how the kind of hardware an actor is bound to is worked out from its variables, and what
 * follows from it: block category, help number, controller and events. A binding is a variable
 * named after the kind, so the tests set such variables on bare actors and then ask either about
 * one actor or about the whole project.
 */
#include "runtime/hardware/DeviceUIHelper.h"

#include "tests/runtime/support/RuntimeTest.h"

namespace appui {
namespace {

using runtime::Sprite;
using testing::ElementsAre;
using testing::IsEmpty;

class DeviceUIHelperTest : public test::RuntimeTest {
protected:
    /// An actor of the running project bound to each kind given.
    static Sprite* bound(std::string_view label, std::initializer_list<std::string_view> kinds) {
        Sprite* actor = addBareActor(label);
        // The value stays empty because the presence of the variable is enough to bind the actor.
        for (const std::string_view kind : kinds) actor->getVariables().set(fmt::format("hardware_{}_id", kind), "");
        return actor;
    }
};

TEST_F(DeviceUIHelperTest, TheFirstKindInTheTableDecides) {
    // wedo2 is bound first, yet drone decides: the order of the table counts, not that of the
    // variables.
    const Sprite* both = bound("Both", {"wedo2", "drone"});
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(both), "hardware-drone");
    // Zero is a real help number, which is why kNoHelp exists for actors without a device.
    EXPECT_EQ(DeviceUIHelper::getHardwareHelpId(both), 0);
    EXPECT_TRUE(DeviceUIHelper::hasHardwareUIController(both));
    EXPECT_TRUE(DeviceUIHelper::requiresRuntimeEvents(both));

    const Sprite* hub = bound("Hub", {"wedo2"});
    EXPECT_EQ(DeviceUIHelper::getHardwareHelpId(hub), 2);
    EXPECT_FALSE(DeviceUIHelper::hasHardwareUIController(hub));

    Sprite* robot = bound("Robot", {"jumping_sumo"});
    robot->getVariables().set("hardware_model", "mambo");
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(robot), "hardware-jumping-sumo");
    // A device whose model has no category gives an empty string, while an actor without a device
    // gives nullopt above the model level.
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDeviceModel(robot), "");
    EXPECT_FALSE(DeviceUIHelper::requiresRuntimeEvents(robot));

    const Sprite* nothing = bound("Nothing", {});
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(nothing), std::nullopt);
    EXPECT_EQ(DeviceUIHelper::getHardwareHelpId(nothing), DeviceUIHelper::kNoHelp);
}

TEST_F(DeviceUIHelperTest, OnlyTheFourKindsOfTodayOfferTheirCategoriesToTheWholeProject) {
    Sprite* swing = bound("Swing", {"drone"});
    swing->getVariables().set("hardware_model", "swing");
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDeviceModel(swing), "hardware-drone-swing");

    const Sprite* ollie = bound("Ollie", {"ollie"});
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(ollie), "hardware-sphero");
    bound("Board", {"micro_bit"});
    const Sprite* second = bound("Second board", {"micro_bit"});
    bound("Hub", {"wedo2"});
    bound("Old board", {"vexlorvm"});

    // Two boards yield one category, and ollie and vexlorvm yield none here, although ollie has
    // one when its actor is asked.
    EXPECT_THAT(DeviceUIHelper::allSpriteBlockCategories(),
                ElementsAre("hardware-drone", "vexlorvm-tether", "hardware-wedo2"));
    EXPECT_EQ(DeviceUIHelper::spriteForHardware("micro_bit")->getLabel(), "Board");
    EXPECT_NE(DeviceUIHelper::spriteForHardware("micro_bit"), second);
    // Names are listed actor by actor with duplicates kept, and hardware_model is among them
    // although it binds nothing.
    EXPECT_THAT(DeviceUIHelper::getHardwareIds(),
                ElementsAre("hardware_drone_id", "hardware_model", "hardware_ollie_id", "hardware_micro_bit_id",
                            "hardware_micro_bit_id", "hardware_wedo2_id", "hardware_vexlorvm_id"));
    EXPECT_TRUE(DeviceUIHelper::hasMicrobit(DeviceUIHelper::getHardwareIds()));
}

TEST_F(DeviceUIHelperTest, AProjectWithoutDevicesHasNone) {
    bound("Cat", {});
    EXPECT_THAT(DeviceUIHelper::allSpriteBlockCategories(), IsEmpty());
    EXPECT_THAT(DeviceUIHelper::getHardwareIds(), IsEmpty());
    EXPECT_EQ(DeviceUIHelper::spriteForHardware("drone"), nullptr);
    EXPECT_FALSE(DeviceUIHelper::hasMicrobit(DeviceUIHelper::getHardwareIds()));
}

}
}
