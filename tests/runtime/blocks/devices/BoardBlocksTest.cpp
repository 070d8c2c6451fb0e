/*
 * Checks how programs written for a hardware board behave without one: waits and computations
 * work, sensors give fixed answers, and commands pass without effect. The number that `run`
 * returns is the count of frames a program took, which is how the tests tell a wait from a block
 * that passes at once.
 */
#include "runtime/blocks/devices/BoardBlocks.h"

#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using BoardTest = test::RuntimeTest;

TEST_F(BoardTest, AWaitCountsMillisecondsTimesTheTimeScale) {
    EXPECT_EQ(run("VexlorVMWait 0; VexlorVMWait -5; VexlorVMWait nothing"), 1);
    // 500 milliseconds are 30 frames at 60 a second, plus the one in which the program ends; at a
    // scale of 1.5 they are 45 plus one.
    EXPECT_EQ(run("VexlorVMWait 500"), 31);
    runtime().setTimeScale(1.5);
    EXPECT_EQ(run("VexlorVMWait 500"), 46);
}

TEST_F(BoardTest, OnTheBoardsOwnActorAWaitIsLeftToTheBoard) {
    Sprite* board = addBareActor("Board");
    // This variable marks the actor as the board's own, so both long waits pass within one frame.
    board->getVariables().set("hardware_micro_bit_id", "");
    EXPECT_EQ(run("VexlorVMWait 100000; VexlorVMWait 100000", board), 1);
}

TEST_F(BoardTest, ThePatternOfLightsHasTheTopLeftInTheHighestBit) {
    // The 25 lights fill bits 24 down to 0: all on is 2^25 - 1 = 33554431, and the last alone is
    // 1.
    std::string allOn = "(VexlorVMLEDData";
    std::string lastOn = allOn;
    for (int light = 0; light < 25; ++light) {
        allOn += " true";
        lastOn += light == 24 ? " true" : " false";
    }
    expectTexts({{allOn + ")", "33554431"}, {lastOn + ")", "1"}, {"(VexlorVMLEDImage 4674692)", "4674692"}});
}

TEST_F(BoardTest, MappingAValueIsComputedInSinglePrecision) {
    const BlockValue mapped = evaluate("(VexlorVMMapValue 512 0 1023 0 4)");
    EXPECT_EQ(mapped.getDouble(), static_cast<double>(2.0019550f));
    // Guards against a computation in doubles, whose result differs in the later digits.
    EXPECT_NE(mapped.getDouble(), 512.0 * 4 / 1023);
    // A source range of no width divides by zero: 2 / 0 is infinite and 0 / 0 is nan.
    EXPECT_TRUE(std::isinf(evaluate("(VexlorVMMapValue 5 3 3 0 4)").getDouble()));
    EXPECT_TRUE(std::isnan(evaluate("(VexlorVMMapValue 3 3 3 0 4)").getDouble()));
}

TEST_F(BoardTest, WhatOnlyTheBoardCanSenseHasFixedAnswers) {
    expectTexts({
        {"(VexlorVMButtonPressed A)", "false"},
        {"(VexlorVMLogoPressed)", "false"},
        {"(VexlorVMMicWasTriggered)", "false"},
        {"(VexlorVMButtonWasPressed B)", "true"},
        {"(VexlorVMSystemTime)", "true"},
        {"(VexlorVMSpriteIsTouchingEdge a)", "true"},
        {"(VexlorVMTemperature)", "0"},
        {"(VexlorVMAnalogGet 3)", "0"},
    });
    EXPECT_EQ(evaluate("(VexlorVMLEDAt 1 2)").getType(), BlockValue::Type::Integer);
    EXPECT_EQ(evaluate("(VexlorVMMagnetometerHeading)").getType(), BlockValue::Type::Double);
    // A condition needs a truth, and gets one.
    expectLogs({{"ifElse (VexlorVMMicWasTriggered) { listAdd yes log } else { listAdd no log }", "no"}});
}

TEST_F(BoardTest, BoardCommandsPassAtOnceWithoutReadingTheirSocketsAndBoardHatsNeverStart) {
    declare("n", 0);
    // `count` would raise n, so n staying 0 shows that the sockets were never read.
    EXPECT_EQ(run("VexlorVMSetLED 1 2 true; VexlorVMPlayNote (call:count) 4; VexlorVMSayAndWait (call:count); "
                  "VexlorVMConfigure x y\n def:count; change n 1"),
              1);
    EXPECT_EQ(text("$n"), "0");
    declareList("log");
    start("VexlorVMButton A; listAdd button log\n VexlorVMConfigure; listAdd configure log");
    runFrames(3);
    EXPECT_EQ(text("@log"), "");
}

}
}
