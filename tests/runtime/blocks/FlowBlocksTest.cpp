/*
 * Runs loops, conditions, waits and the ways of leaving them, and checks both the order of effects
 * and the number of frames they take. Outside "do until done" a loop makes one pass per slice and
 * a frame has 19 slices, which explains many of the expected numbers. Inside it, passes run on
 * without giving the frame back, and the same programs must still log the same results. Tests
 * either run a script to its end or start it and advance a chosen number of frames to look at it
 * midway.
 */
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using FlowTest = test::RuntimeTest;

TEST_F(FlowTest, Loops) {
    // A count of 2.7 makes two passes, and the count is read once: with n at 2, raising n inside
    // does not lengthen the loop. A for loop includes its end and leaves the counter one step
    // beyond, so 0 to 2 ends with 3. Changing the counter inside counts: 1 + 3 + 1 gives 5, then
    // 9. A step of 0.5 makes no pass. The run up to 2147483647 must end although the next counter
    // value no longer fits in 32 bits.
    expectLogs({
        {"repeat 2.7 { listAdd a log }; repeat 0 { listAdd b log }; repeat 3 {}; listAdd c log", "a a c"},
        {"set n 2; repeat $n { change n 1; listAdd $n log }", "3 4"},
        {"set n 0; while (< $n 2) { change n 1 }; repeatUntil (> $n 3) { change n 1 }; listAdd $n log", "4"},
        {"for i 0 2 1 { listAdd ^i log }; listAdd ^i log", "0 1 2 3"},
        {"for $i 3 1 -1 { listAdd $i log }", "3 2 1"},
        {"for i 1 5 0.5 { listAdd a log }; for i 2 1 1 { listAdd b log }; for i 1 1 1 { listAdd c log }", "c"},
        {"for i 1 9 1 { listAdd ^i log; change i 3 }", "1 5 9"},
        {"for i 2147483646 2147483647 1 { listAdd ^i log }", "2147483646 2147483647"},
        {"set l (listNew); listAdd a b l; forEach $l x { listAdd ^x log }; forEach abc x { listAdd no log }", "a b"},
        {"repeat 2 { ?unheardOf }; repeat 2 { listAdd a log; ?unheardOf }; listAdd b log", "a a b"},
    });
}

TEST_F(FlowTest, Conditions) {
    // With i from 1 to 4 the arms log a, nothing, c and d: the empty second arm still counts as
    // chosen, so the else does not run for 2.
    const std::string arms = "ifElse (= ^i 1) { listAdd a log } elif (= ^i 2) {} elif (= ^i 3) { listAdd c log } ";
    // The reporter form evaluates just the arm it picks, so f is not called there. Of the three
    // calls passed to the note, the debug break and print, two are carried out. Placeholders count
    // from 1, so "{2}, {1}" swaps a and b.
    expectLogs({
        {"if false { listAdd a log }; if true {}; if true { listAdd b log }; listAdd c log", "b c"},
        {"for i 1 4 1 { " + arms + "else { listAdd d log } }", "a c d"},
        {"listAdd (ifElse false (call:f) b) log\n def:f; listAdd a log", "b"},
        {"inlineComment (call:f); debugBreakOn (call:f); print (call:f)\n def:f; listAdd a log", "a a"},
        {"listAdd (languageWithDefault id \"{2}, {1}\" a b) log", "b, a"},
    });
}

TEST_F(FlowTest, LeavingEarly) {
    // A break outside a loop leaves just the enclosing branch, and one in a function ends that
    // function but not the caller's loop, hence "a b a b". Stopping "this script" inside a call
    // ends the call alone, whereas "function call chain" ends g and f together, so b is not logged
    // but c is. The option is matched by case: "All" does nothing, "all" stops.
    expectLogs({
        {"for i 1 5 1 { if (= ^i 3) { break }; listAdd ^i log }; listAdd end log", "1 2 end"},
        {"for i 1 3 1 { if (= ^i 2) { continue }; listAdd ^i log }", "1 3"},
        {"repeat 2 { forever { break }; listAdd a log }", "a a"},
        {"if true { break; listAdd a log }; listAdd b log", "b"},
        {"foreverIf true { listAdd a log; break }; listAdd b log", "a b"},
        {"repeat 2 { call:f; listAdd b log }\n def:f; listAdd a log; break", "a b a b"},
        {"repeat 2 { listAdd a log; if true { stop \"this script\" } }; listAdd b log", "a"},
        {"if true { return 1 }; listAdd a log", ""},
        {"call:f; listAdd b log\n def:f; forever { listAdd a log; stop \"this script\" }", "a b"},
        {"call:f; listAdd c log\n def:f; call:g; listAdd b log\n def:g; stop \"function call chain\"", "c"},
        {"if true { stopScript; listAdd a log }; listAdd b log", "b"},
        {"stop All; listAdd a log; stop all; listAdd b log", "a"},
        {"if true { stopAll }; listAdd a log", ""},
    });
}

TEST_F(FlowTest, StoppingOtherScriptsSparesOtherActors) {
    Sprite* cat = addBareActor("Cat");
    load("start; forever {}", addBareActor("Dog"));
    // The cat's second script stops its first and then ends by itself, so the one script left must
    // be the dog's.
    start("start; forever {}\n start; stop \"other scripts in actor\"", cat);
    runFrames(1);
    ASSERT_EQ(runtime().getRunningScripts().size(), 1u);
    EXPECT_EQ(runtime().getRunningScripts()[0]->getSprite()->getLabel(), "Dog");
}

TEST_F(FlowTest, AWaitLastsItsSecondsTimesTheTimeScale) {
    // Zero, negative and non-numeric times add no frame.
    EXPECT_EQ(run("wait 0; wait -1; wait soon"), 1);
    EXPECT_EQ(run("wait 1"), 61);
    runtime().setTimeScale(1.5);
    runtime().setTimeScale(2);
    // One second is 60 frames plus the one in which the script ends. 91 is 60 * 1.5 + 1, so the
    // scale of 2 was not taken; with it the count would be 121.
    EXPECT_EQ(run("wait 1"), 91);
}

TEST_F(FlowTest, WaitUntilTestsAgainAndANoteHoldsForGood) {
    declare("n", 0);
    // The comment block holds the script in place, which is why n stays at 2 and the script still
    // counts as running at the end.
    start("start; waitUntil (= $n 1); set n 2; comment; set n 3");
    runFrames(2);
    EXPECT_EQ(text("$n"), "0");
    declare("n", 1);
    runFrames(2);
    EXPECT_EQ(text("$n"), "2");
    EXPECT_TRUE(runtime().isRunning());
}

TEST_F(FlowTest, LoopsAndConditionsAnnotateTheirBlocks) {
    const Block* condition = start("start; if false {}; repeat 20 {}")->getNext();
    runFrames(1);
    EXPECT_EQ(condition->getAnnotation(), "false");
    // One frame makes 19 of the 20 passes, which leaves the loop unfinished with its progress
    // showing; finishing the script clears it.
    EXPECT_EQ(condition->getNext()->getAnnotation(), "19 / 20");
    finish();
    EXPECT_EQ(condition->getNext()->getAnnotation(), "");
}

TEST_F(FlowTest, DoUntilDoneTakesOneSlice) {
    // At 19 passes a frame the loop alone would need 53 frames. Here the thousand passes and the
    // half-second wait together fit into a single one.
    EXPECT_EQ(run("set n 0; requestBlocking { repeat 1000 { change n 1 }; wait 0.5 }"), 1);
    EXPECT_EQ(text("$n"), "1000");
}

// Inside "do until done" a loop may run its passes within its own step; it must count, nest, leave early and call
// as it does elsewhere, and stop where a command of another kind comes.
TEST_F(FlowTest, LoopsInsideDoUntilDoneGoAsElsewhere) {
    // Many entries repeat cases from the tests above and must log the same. In the loop to 5, 1
    // logs "1 -", 2 logs itself and continues, 3 logs "3 -", and 4 logs itself and breaks, which
    // gives "1 - 2 3 - 4 end". The ten nested conditions try deep nesting, and the last two
    // entries stop everything in mid-pass, directly and from inside a call, so b must not appear.
    expectLogs({
        {"requestBlocking { repeat 2.7 { listAdd a log }; repeat 0 { listAdd b log }; repeat 3 {}; listAdd c log }",
         "a a c"},
        {"requestBlocking { set n 2; repeat $n { change n 1; listAdd $n log } }", "3 4"},
        {"requestBlocking { set n 0; while (< $n 2) { change n 1 }; repeatUntil (> $n 3) { change n 1 } }; "
         "listAdd $n log",
         "4"},
        {"requestBlocking { for i 1 9 1 { listAdd ^i log; change i 3 }; for i 3 1 -1 { listAdd ^i log } }",
         "1 5 9 3 2 1"},
        {"requestBlocking { for i 2147483646 2147483647 1 { listAdd ^i log } }", "2147483646 2147483647"},
        {"requestBlocking { set l (listNew); listAdd a b l; forEach $l x { listAdd ^x log } }", "a b"},
        {"requestBlocking { set n 0; for i 1 3 1 { change n 1; if (= ^i 2) { listAdd two log }; listAdd ^i log } }; "
         "listAdd $n log",
         "1 two 2 3 3"},
        {"requestBlocking { for i 1 5 1 { listAdd ^i log; if (= ^i 2) { continue }; if (= ^i 4) { break }; "
         "listAdd - log } }; listAdd end log",
         "1 - 2 3 - 4 end"},
        {"requestBlocking { repeat 2 { for i 1 2 1 { listAdd ^i log } } }", "1 2 1 2"},
        {"requestBlocking { for i 1 4 1 { ifElse (= ^i 1) { listAdd a log } elif (= ^i 2) {} elif (= ^i 3) { "
         "listAdd c log } else { listAdd d log }; if (= ^i 2) { listAdd b log } } }",
         "a b c d"},
        {"requestBlocking { for i 1 6 1 { if (> ^i 2) { if (< ^i 5) { listAdd ^i log; if (= ^i 4) { break } } } } }; "
         "listAdd end log",
         "3 4 end"},
        {"requestBlocking { for i 1 3 1 { if (= ^i 2) { continue }; listAdd ^i log } }", "1 3"},
        {"requestBlocking { repeat 2 { if true { if true { if true { if true { if true { if true { if true { if true { "
         "if true { if true { listAdd a log } } } } } } } } }; listAdd b log } }; listAdd c log }",
         "a b a b c"},
        {"requestBlocking { repeat 2 { listAdd (call:f 3) log } }\n def:f %n; set s 0; repeat %n { change s 1 }; "
         "return $s",
         "3 3"},
        {"requestBlocking { repeat 3 { listAdd a log; stopAll; listAdd b log } }", "a"},
        {"requestBlocking { repeat 3 { listAdd a log; set n (call:f); listAdd b log } }\n def:f; stopAll", "a"},
    });
}

TEST_F(FlowTest, ALoopInsideDoUntilDoneYieldsOnceItsBodyEndsTheBlocking) {
    for (const auto& [function, afterAFrame] : {std::pair{"return 1", "40"}, {"requestBlocking {}; return 1", "19"}}) {
        // Without the reset the second round would start on top of the first round's scripts and
        // variables.
        runtime().reset(true);
        declare("n", 0);
        start("start; requestBlocking { repeat 40 { change n (call:f) } }\n def:f; " + std::string(function));
        runFrames(1);
        EXPECT_EQ(text("$n"), afterAFrame) << "a pass to each of the 19 slices of a frame: " << function;
    }
}

TEST_F(FlowTest, AnEndlessLoopInsideDoUntilDoneGivesTheFrameBack) {
    declare("n", 0);
    start("start; requestBlocking { forever { change n 1; listAdd 1 items; listDel 1 items } }");
    runFrames(1);
    const int64_t afterOne = evaluate("$n").getInteger();
    // One pass per slice would reach just 19, so a count above 1000 shows that the loop ran on
    // within the frame. It must also hand the frame back, or runFrames would not return.
    EXPECT_GT(afterOne, 1000);
    runFrames(1);
    EXPECT_GT(evaluate("$n").getInteger(), afterOne);
    EXPECT_TRUE(runtime().isRunning());
}

TEST_F(FlowTest, LeavingDoUntilDoneEarlyEndsTheBlocking) {
    for (const std::string leave : {"break", "continue", "return 1", "stop \"this script\""}) {
        runtime().reset(true);
        // If blocking outlasted the early exit, the 100 passes would fit into one frame. At 19 a
        // frame they need more than 5.
        EXPECT_GT(run("call:f; repeat 100 {}\n def:f; repeat 1 { requestBlocking { " + leave + " } }"), 5) << leave;
    }
}

TEST_F(FlowTest, AnEndlessDoUntilDoneGivesTheFrameBackAndKeepsItsTurn) {
    declare("other", 0);
    declare("go", false);
    start("start; forever { change other 1 }\n start; requestBlocking { waitUntil $go }; set other -1000");
    runFrames(2);
    // The first script gets one pass before the blocking one takes the frame, and none in the next
    // frame, since the blocking script keeps its turn.
    EXPECT_EQ(text("$other"), "1");
    declare("go", true);
    runFrames(1);
    // The few passes that the other loop may make after the set cannot bring -1000 up to zero.
    EXPECT_LT(evaluate("$other").getInteger(), 0);
}

TEST_F(FlowTest, ALoopThatNeverReachesItsEndStillYields) {
    declare("n", 0);
    // Each pass is cut short by the stop, yet the loop goes on and still takes one slice a pass,
    // hence 19.
    start("start; forever { change n 1; stop \"function call chain\" }");
    runFrames(1);
    EXPECT_EQ(text("$n"), "19");
}

TEST_F(FlowTest, ACounterOfTheSameNameInAnotherLoopOrCallIsItsOwn) {
    // Nested loops in one script use the same i: the inner one leaves it at 7, the outer body logs
    // that 7, and the outer loop ends because 7 is past its end of 2. A call has its own i: f
    // leaves its counter at 9 and returns it, while the caller still logs 1, 2 and 3.
    expectLogs({
        {"for i 1 2 1 { for i 5 6 1 { listAdd ^i log }; listAdd ^i log }", "5 6 7"},
        {"requestBlocking { for i 1 2 1 { for i 5 6 1 { listAdd ^i log }; listAdd ^i log } }", "5 6 7"},
        {"for i 1 3 1 { listAdd (call:f) log; listAdd ^i log }\n def:f; for i 7 8 1 { change s 1 }; return ^i",
         "9 1 9 2 9 3"},
        {"requestBlocking { for i 1 3 1 { call:g ^i } }\n def:g %n; for i 1 %n 1 { listAdd ^i log }", "1 1 2 1 2 3"},
        {"for i 1 3 1 { scriptVar j; listAdd ^i log }", "1 2 3"},
    });
}

}
}
