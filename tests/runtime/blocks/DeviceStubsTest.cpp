/*
 * Checks that blocks for retired devices and for a game connection do nothing: reporters give idle
 * values, commands cost no extra frames and event hats start no script. A final pass over the step
 * table checks that these kinds do not share their functions, apart from one group.
 */
#include <map>

#include "runtime/model/StepInfo.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using InertDeviceTest = test::RuntimeTest;

// The two hardware families are matched by their whole category name, the game's by prefix, since
// it is spread over several categories.
bool isInertFamily(std::string_view category) {
    return category == "hardware-sphero" || category == "hardware-hue" || category.starts_with("mcpe-");
}

TEST_F(InertDeviceTest, RetiredDevicesSeemIdle) {
    expectTexts({
        {"(spheroConnected)", "false"},
        {"(spheroHeading)", "0"},
        {"(spheroOdometer)", "0"},
        {"(spheroSpeed)", "0"},
        {"(spheroProperty x)", "0"},
        {"(spheroCollidedSinceLastCheck)", "false"},
        {"(hueState)", "false"},
        {"(hueBrightness)", "0"},
    });
    EXPECT_EQ(evaluate("(spheroHeading)").getType(), BlockValue::Type::Double);
    EXPECT_EQ(evaluate("(hueBrightness)").getType(), BlockValue::Type::Integer);
    EXPECT_TRUE(evaluate("(MCPEResult)").isNil());
    EXPECT_TRUE(evaluate("(MCPEAgentDetect forward)").isNil());
    EXPECT_TRUE(evaluate("(MCPEMobType chicken)").isNil());
}

TEST_F(InertDeviceTest, CommandsTakeNoTurnOfTheirOwnAndGameHatsNeverFire) {
    declareList("log");
    const int plain = run("repeat 3 { listAdd a log }");
    // Both loops make three passes, so equal counts from run mean that the six device commands in
    // each pass added no frame.
    const int withDevices =
        run("repeat 3 { MCPESay hi; MCPETimeQuery day; MCPETimeQuery day; spheroRoll 1; hueSetHue 5; listAdd b log }");
    EXPECT_EQ(withDevices, plain);
    EXPECT_EQ(text("@log"), "a a a b b b");

    // None of the three hats may start: the log keeps its earlier contents and no script is left
    // running.
    start("MCPEEventChat hello; listAdd chat log\n MCPECommand go; listAdd command log\n MCPEEventDied; listAdd x log");
    runFrames(2);
    EXPECT_EQ(text("@log"), "a a a b b b");
    EXPECT_FALSE(runtime().isRunning());
}

TEST(StepFunctions, EachKindOfTheseFamiliesHasAFunctionOfItsOwn) {
    // A step is identified by its command and reporter addresses together, so two steps clash only
    // if both are equal. The map keeps the first owner's name for the comparison.
    std::map<std::pair<void*, void*>, std::string_view> owners;
    int count = 0;
    for (const StepInfo& step : allSteps()) {
        if (!isInertFamily(step.category)) continue;
        ++count;
        const auto function = std::pair(reinterpret_cast<void*>(step.function.command()),
                                        reinterpret_cast<void*>(step.function.reporter()));
        const auto [owner, isNew] = owners.emplace(function, step.name);
        // Only the three forms of "give" share one.
        if (!isNew) {
            EXPECT_TRUE(owner->second == "blockMCPEGive" && step.name.starts_with("blockMCPEGive")) << step.name;
        }
    }
    EXPECT_EQ(count, 17 + 7 + 92);
    // Two fewer than the 92 steps counted above, because three forms share one function.
    EXPECT_EQ(owners.size(), 17 + 7 + 90u);
}

}
}
