/*
 * Checks how messages start scripts, whom they reach and when the sender goes on. Scripts are
 * separated by line breaks inside a program, and most of them append words to a list, so the order
 * of the words shows the order of execution.
 */
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using MessageTest = test::RuntimeTest;

// A plain broadcast lets the sender go on first, hence "sent" before "begin". A second one
// restarts a running receiver, so its first "end" is lost, whereas broadcastWait joins the run in
// progress: one "begin", then "end", then "sent". With nobody to wait for, the sender goes on
// before the other receiver ends.
TEST_F(MessageTest, BroadcastsStartAndAwaitTheirReceivers) {
    const std::string receiver = "\n receive go; listAdd begin log; wait 0.1; listAdd end log";
    expectLogs({
        {"broadcast go; broadcast Go; listAdd sent log" + receiver, "sent begin end"},
        {"broadcastWait go; listAdd sent log" + receiver, "begin end sent"},
        {"broadcast go; wait 0; broadcast go" + receiver, "begin begin end"},
        {"broadcast go; wait 0; broadcastWait go; listAdd sent log" + receiver, "begin end sent"},
        {"postMessageAndWait go stage 1; listAdd sent log" + receiver, "begin end sent"},
        {"broadcast go; postMessageAndWait go Nobody 1; listAdd sent log" + receiver, "begin sent end"},
    });
}

TEST_F(MessageTest, AMessageReachesItsTargetWithItsValue) {
    declareList("log");
    Sprite* cat = addBareActor("Cat");
    load("receive go; listAdd cat log", cat);
    load("receive go; listAdd dog log", addBareActor("Dog"));
    load("receive go; listAdd stage log\n receive list; listAdd (objLength (messageValue)) (messageSource) log");

    for (const auto& [target, expected] : {Case{"self", "cat"}, {"stage", "stage"}, {"Dog", "dog"}, {"Cow", ""}}) {
        run("listDel all log; postMessage go " + std::string(target) + " 1", cat);
        EXPECT_EQ(text("@log"), expected) << target;
    }
    // The log is empty here, since "Cow" reached nobody. "any" reaches all three receivers, so the
    // list sent next has length 3; that length and the sender's name become items 4 and 5.
    run("postMessageAndWait go any 1; postMessage list any @log", cat);
    EXPECT_EQ(text("(listItem 4 log)"), "3");
    EXPECT_EQ(text("(listItem 5 log)"), "Cat");
    EXPECT_THAT(takeEvents(), testing::Contains("broadcast go 1"));
}

TEST_F(MessageTest, AScriptThatFiresItsOwnHatStartsOverAtItsNextSlice) {
    declare("n", 0);
    load("receive go; change n 1; broadcast go; set n -1");
    EXPECT_TRUE(runtime().broadcastEvent("go"));
    runFrames(2);
    // If the last statement ran, n would go back to -1 each round and could not climb past 0. The
    // script restarts itself without end, so it has to be stopped by hand.
    EXPECT_EQ(text("$n"), "38");
    runtime().stopScripts();
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(MessageTest, AScriptThatMessagesItselfKeepsTheValue) {
    // Each restart sees its own value and not the one before: 2, then 2 - 1 = 1, then 0, where the
    // condition ends the chain.
    expectLogs(
        {{"postMessage go any 2\n receive go; listAdd (messageValue) log\n"
          "if (> (messageValue) 0) { postMessageAndWait go self (- (messageValue) 1) }",
          "2 1 0"}});
}

TEST_F(MessageTest, TheRuntimeTakesCommands) {
    run("postMessage turboMode VexlorRuntime true");
    EXPECT_EQ(runtime().getRunMode(), RunMode::Turbo);
    // The value is compared exactly: "True" is not "true", and it switches turbo off instead of
    // being ignored.
    run("postMessage turboMode VexlorRuntime True");
    EXPECT_EQ(runtime().getRunMode(), RunMode::Normal);

    // Empties the event record, because the exact list below may hold just the events of the next
    // run. Its single endOfCycle shows that neither waiting message held the script up.
    takeEvents();
    EXPECT_EQ(run("postMessageAndWait turboMode VexlorRuntime true; postMessageAndWait playSound VexlorRuntime null"),
              1);
    EXPECT_THAT(takeEvents(), testing::ElementsAre("started", "endOfCycle", "stopped"));
}

}
}
