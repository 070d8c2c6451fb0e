/*
 * Draws one script of drone, hub, robot and board blocks and checks that their icons and a board
 * picture reach the screen.
 */
#include "editor/blocks/RenderBlock.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/Program.h"

namespace editor {
namespace {

using DeviceBlockPicturesTest = test::EngineTest;

TEST_F(DeviceBlockPicturesTest, DeviceBlocksShowTheirIconsAndABoardImageShowsItsLights) {
    // The semicolons join the four statements into a single script, so front() holds them
    // together.
    const auto scripts = test::parseScripts(
        "DroneTakeOff; Wedo2RunMotorFor 1; JumpingSumoJump; VexlorVMSetLEDData (VexlorVMLEDImage 10813998)");
    show(RenderBlock::createRendered(scripts.front()), {200, 500});
    frames(2);
    shot();
    for (const char* picture : {"button-drone.png", "button-wedo2.png", "button-js.png", "button-vexlorvm.png",
                                "vexlorvm/imgs/10813998.png"}) {
        EXPECT_TRUE(shows(picture)) << picture;
    }
}

}
}
