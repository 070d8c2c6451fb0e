// A project started and stopped again and again, with clones made, moved and drawn each time, keeps no memory.

#include <malloc.h>

#include <algorithm>

#include "runtime/scheduler/Runtime.h"
#include "tests/runtime/support/StageTest.h"

namespace test {
namespace {

class StartStopMemoryTest : public StageTest {
protected:
    StartStopMemoryTest() : StageTest(Device::Tablet, {1280, 800}) { showStage(); }

    static double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }
};

// Each round makes the same clones, and frames are drawn as the app draws them. Between the heap after the warm-up
// and the highest it reaches later lie at most the driver's own pools, not a share of every frame.
TEST_F(StartStopMemoryTest, HeapStaysFlatOverRoundsOfStartAndStop) {
    runtime::Sprite* bee = addActor("Bee", {30, 30}, engine::Color::rgb(0xFFC800), {-300, 200}, Shape::Disc);
    addActor("Goal", {120, 120}, engine::Color::rgb(0x0078FF), {0, 0});
    load("start; repeat 10 { cloneActor self }", bee);
    load("cloned; forever { motionGlide 0.05 (random -600 600) (random -380 380) }", bee);
    load("trigger (sensingTouchingSprite Goal); change hits 1", bee);
    const auto round = [&] {
        runtime().stopScripts();
        runtime().startScripts();
        frames(8);
    };
    for (int i = 0; i < 30; ++i) round();
    ASSERT_EQ(runtime().getSpriteCount(), 12) << "each round makes the clones again";

    const double warm = heapInUse();
    double highest = warm;
    for (int i = 0; i < 150; ++i) {
        round();
        highest = std::max(highest, heapInUse());
    }
    EXPECT_LT(highest - warm, 16e6) << "bytes gained over 150 rounds";
}

}
}
