// A project started and stopped again and again, with clones made, moved and drawn each time, keeps no memory.

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/runtime/support/StageTest.h"

namespace test {
namespace {

class StartStopMemoryTest : public StageTest {
protected:
    static constexpr const char* kThreads = "LP_NUM_THREADS";
    static inline std::optional<std::string> s_threads;

    StartStopMemoryTest() { showStage(); }

    // The software GL driver's worker threads keep pools whose size follows the timing of the frames: several
    // megabytes that come and go with the machine's load. Drawing on the calling thread keeps the driver's share of
    // the heap as steady as the project's. It is read when the window's context is made, so before the fixture.
    static void SetUpTestSuite() {
        if (const char* threads = getenv(kThreads)) s_threads = threads;
        setenv(kThreads, "0", 1);
    }
    static void TearDownTestSuite() {
        if (s_threads) {
            setenv(kThreads, s_threads->c_str(), 1);
        } else {
            unsetenv(kThreads);
        }
    }

    /// Bytes in use, also in blocks that malloc maps by themselves.
    static double heapInUse() {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    }
};

// Each round makes the same clones, draws with the pen, says, plays, animates and runs physics, and frames are drawn
// as the app draws them. After the warm-up the number of live objects stays where it was, and a stretch of 100 rounds
// keeps less than rounds of a few hundred bytes each would.
TEST_F(StartStopMemoryTest, HeapStaysFlatOverRoundsOfStartAndStop) {
    runtime::Sprite* bee = addActor("Bee", {30, 30}, engine::Color::rgb(0xFFC800), {-300, 200}, Shape::Disc);
    runtime::Sprite* goal = addActor("Goal", {120, 120}, engine::Color::rgb(0x0078FF), {0, 0});
    load("start; repeat 10 { cloneActor self }", bee);
    load("cloned; forever { motionGlide 0.05 (random -600 600) (random -380 380) }", bee);
    load("trigger (sensingTouchingSprite Goal); change hits 1", bee);
    load(
        "start; physicsStart; penDown; looksSay hello; soundPlayNoteNonBlocking 60 0.25; looksChangeEffect color 10;"
        "animationSimpleMoveBy 10 10 0.2 walk; penDrawText hi; penStamp; looksSayFor bye 0.05; broadcast go;"
        "looksSetLabel Goal",
        goal);
    load("receive go; penDrawLine -100 0 100 0; animationSimpleRotateBy 30 0.1 spin", goal);
    const auto round = [&] {
        runtime().stopScripts();
        runtime().startScripts();
        frames(4);
        takeEvents();  // the fixture's own record of them, which would grow without end
    };
    for (int i = 0; i < 100; ++i) round();
    ASSERT_EQ(runtime().getSpriteCount(), 12) << "each round makes the clones again";

    // A buffer may be in use at one moment and not at the next, and a pool or cache may grow once, at any round. What
    // a round keeps raises the lowest heap of every stretch of rounds above that of the stretch before.
    const long warmObjects = engine::Object::liveCount();
    long highestObjects = warmObjects;
    std::vector<double> lowest;
    for (int stretch = 0; stretch < 10; ++stretch) {
        double low = heapInUse();
        for (int i = 0; i < 100; ++i) {
            round();
            low = std::min(low, heapInUse());
            highestObjects = std::max(highestObjects, engine::Object::liveCount());
        }
        lowest.push_back(low);
    }
    std::vector<double> gains;
    for (size_t stretch = 1; stretch < lowest.size(); ++stretch) gains.push_back(lowest[stretch] - lowest[stretch - 1]);
    std::ranges::nth_element(gains, gains.begin() + std::ssize(gains) / 2);
    EXPECT_LT(gains[gains.size() / 2], 16e3) << "bytes gained by the middle stretch of 100 rounds";
    EXPECT_LE(highestObjects - warmObjects, 8) << "objects gained over 1,000 rounds";
}

}
}
