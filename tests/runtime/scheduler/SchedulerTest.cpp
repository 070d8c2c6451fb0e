/*
 * Pins down how the runtime shares a frame among scripts and how it copes when scripts, actors,
 * listeners or blocks change under it. A typical test loads a program as text, runs a given number
 * of frames or runs until the scripts finish, then compares variables, lists and the events sent.
 * The counts are exact, so a change in slice order or in the number of slices shows up as another
 * number. Taking the events also empties them, so a later check sees what came since. The last
 * tests step the wait helpers directly and move the engine's clock by hand.
 */
#include <malloc.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/WeakRef.h"
#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/BlockUtils.h"
#include "runtime/scheduler/WaitCondition.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using SchedulerTest = test::RuntimeTest;

// Registers itself for as long as it lives, so a test's scope decides what it hears. The runtime
// is given a bare pointer, which is why the destructor has to take it back. The callback usually
// captures locals by reference, so those must be declared before the listener.
struct Listener final : RuntimeListener {
    explicit Listener(std::function<void(std::string_view)> hear) : hear(std::move(hear)) {
        Runtime::sharedInstance()->addRuntimeListener(this);
    }
    ~Listener() { Runtime::sharedInstance()->removeRuntimeListener(this); }
    void runtimeEvent(std::string_view event, Argument, Argument) override { hear(event); }

    std::function<void(std::string_view)> hear;
};

// The turn carries over from frame to frame. The first frame's 19 slices begin and end with the
// first script, giving 10 and 9; the second frame begins with the other script, so both stand at
// 19 after 38 slices.
TEST_F(SchedulerTest, NineteenSlicesGoRoundTheScripts) {
    declare("a", 0);
    declare("b", 0);
    start("start; forever { change a 1 }\n start; forever { change b 1 }");
    runFrames(1);
    expectTexts({{"$a", "10"}, {"$b", "9"}});
    runFrames(1);
    expectTexts({{"$a", "19"}, {"$b", "19"}});
    EXPECT_THAT(takeEvents(), ElementsAre("started", "endOfCycle", "endOfCycle"));
}

// When the first script ends, the second moves into its place while the turn goes on to the next
// place. That place now holds the third script, so "c" is logged before "b".
TEST_F(SchedulerTest, TheScriptThatMovesIntoFirstPlaceMissesATurn) {
    declareList("log");
    start("start; listAdd a log\n start; listAdd b log\n start; listAdd c log");
    finish();
    EXPECT_EQ(text("@log"), "a c b");
}

TEST_F(SchedulerTest, TurboModeFillsTheFrame) {
    declare("n", 0);
    start("start; forever { change n 1 }");
    runtime().setRunMode(RunMode::Turbo);
    const auto before = engine::Clock::realTime();
    runFrames(5);
    EXPECT_GE(engine::Clock::realTime() - before, 80ms);
    // Without turbo five frames would give 5 * 19 = 95 rounds, so a higher count shows that slices
    // go on until the frame's time is used up.
    EXPECT_GT(evaluate("$n").getInteger(), 5 * 19);
}

TEST_F(SchedulerTest, StoppedIsSentOnIdleFramesUnlessSomethingIsAwaited) {
    runFrames(2);
    EXPECT_THAT(takeEvents(), ElementsAre("stopped", "stopped"));
    load("keyTrigger space");
    runFrames(1);
    EXPECT_THAT(takeEvents(), IsEmpty());
    // A condition that stays false still has to be polled, so the frame counts as a cycle and not
    // as an idle one.
    start("trigger (= 1 2)");
    runFrames(1);
    EXPECT_THAT(takeEvents(), ElementsAre("endOfCycle"));
}

TEST_F(SchedulerTest, AFullStopRestoresVariablesButNotLists) {
    Sprite* cat = addBareActor("Cat");
    declare("score", 5);
    declare("kept", {}, cat);
    declareList("items");
    start("start; set score 9; set kept 1; set loose 1; listAdd a items; forever {}", cat);
    runFrames(1);

    // Stopping one actor's scripts is no full stop, so the score keeps its 9. The stop without an
    // argument then puts back the declared 5 and empties "loose", which was never declared, while
    // the list keeps its item.
    runtime().stopScripts(cat);
    EXPECT_EQ(text("$score"), "9");
    runtime().stopScripts();
    expectTexts({{"$score", "5"}, {"$kept", "1"}, {"$loose", ""}, {"@items", "a"}}, cat);
}

TEST_F(SchedulerTest, StoppingAllButOneScriptNeitherCleansUpNorKeepsTheProjectStarted) {
    declare("n", 0);
    Sprite* cat = addBareActor("Cat");
    start("start; set n 1; forever {}\n start; forever {}", cat);
    runFrames(1);
    Script* kept = runtime().getRunningScripts().at(1);
    runtime().stopScripts(nullptr, kept);
    EXPECT_THAT(runtime().getRunningScripts(), ElementsAre(kept));
    EXPECT_EQ(text("$n"), "1") << "no cleanup";

    // With the spared script gone too, the next frame is idle. The events up to here are dropped
    // first, so that the "stopped" below can come from that frame alone.
    runtime().stopBlock(kept->getScriptBlock());
    EXPECT_FALSE(kept->isRunning());
    takeEvents();
    runFrames(1);
    EXPECT_THAT(takeEvents(), ElementsAre("stopped")) << "no longer started";

    // A script without a block has nothing to run and must not make the runtime count as running.
    runtime().scheduleToRun(engine::makeRef<Script>(cat, nullptr));
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(SchedulerTest, SmallServicesRefuseWhatTheyCannotTake) {
    Sprite* cat = addBareActor("Cat");
    addBareActor("Dog");
    EXPECT_FALSE(runtime().renameSprite(cat, "Dog"));
    EXPECT_TRUE(runtime().renameSprite(cat, "Kit"));
    EXPECT_EQ(runtime().getSpriteByName("Kit"), cat);
    EXPECT_EQ(runtime().getSprite(2), nullptr);

    // Each of these must leave the scale at 1. NaN needs its own case because every ordered
    // comparison with it is false, so a check written as "refuse if too small or too large" would
    // let it through.
    for (const double scale : {0.0, -1.0, 2.0, std::nan("")}) runtime().setTimeScale(scale);
    EXPECT_EQ(runtime().getTimeScale(), 1);
    runtime().setTimeScale(0.25);
    EXPECT_EQ(runtime().getTimeScale(), 0.25);

    const auto* audio = engine::AudioEngine::sharedInstance();
    Runtime::setMute(true);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.001f) << "not quite silent";
    Runtime::setMute(false);
    EXPECT_EQ(audio->getEffectsVolume(), 1);

    const engine::Ref<Block> top = test::parseScripts("inlineComment; wait 1").at(0);
    const auto script = engine::makeRef<Script>(nullptr, top);
    script->popState();
    EXPECT_EQ(script->getCurrentBlock(), top->getNext()) << "no return point to go to";

    int heard = 0;
    Listener listener([&](std::string_view) { ++heard; });
    // The constructor has registered the listener already. Adding it again must not double the
    // calls, so one broadcast is heard once.
    runtime().addRuntimeListener(&listener);
    runtime().broadcastRuntimeEvent(Runtime::RT_ENDOFCYCLE);
    EXPECT_EQ(heard, 1);
}

TEST_F(SchedulerTest, EventsStartTheHatsThatNameThem) {
    declareList("log");
    Sprite* cat = addBareActor("Cat");
    load(
        "keyTrigger space; listAdd key log\n tiltTrigger left; listAdd tilt log\n spriteTrigger; listAdd cat log\n"
        "animationDone any; listAdd animation log\n hardwareTrigger; listAdd hardware log",
        cat);
    load("spriteTrigger; listAdd stage log\n screenTrigger clicked; listAdd screen log");
    // Hats without a socket have no name or condition to read. They are still loaded, so every
    // event below passes over them, and "socketless" in a result would show that one had started.
    for (const char* hat : {"keyTrigger", "tiltTrigger", "screenTrigger", "animationDone", "trigger"})
        load(std::string(hat) + "; listAdd socketless log")->getLabel()->setNumSockets(0);
    // Empties the list before the event and runs the started scripts to their end after it, so
    // each result holds what that one event caused.
    const auto logOf = [](const auto& event) {
        run("listDel all log");
        event();
        finish();
        return text("@log");
    };

    EXPECT_EQ(logOf([] { runtime().triggerKey("space"); }), "key");
    // Names are compared with their case, so "Space" does not start the hat for "space".
    EXPECT_EQ(logOf([] { runtime().triggerKey("Space"); }), "");
    EXPECT_EQ(logOf([] { runtime().triggerTilt("left"); }), "tilt");
    EXPECT_EQ(logOf([] { runtime().triggerScreen("clicked"); }), "screen");
    EXPECT_EQ(logOf([&] { runtime().spriteClicked(cat); }), "cat");
    EXPECT_EQ(logOf([] { runtime().backgroundClicked(); }), "stage");
    EXPECT_EQ(logOf([&] { runtime().triggerAnimationDone("spin", cat); }), "animation");
    EXPECT_EQ(logOf([] { runtime().triggerAnimationDone("spin", background()); }), "");
    EXPECT_EQ(logOf([] { runtime().onHardwareEvent(); }), "hardware");
    // An empty name must not match a hat whose own name is missing.
    for (const auto& event : std::initializer_list<std::function<void()>>{
             [] { runtime().triggerKey(""); }, [] { runtime().triggerTilt(""); }, [] { runtime().triggerScreen(""); },
             [] { runtime().triggerAnimationDone("", background()); }, [] { runtime().processExternalTriggers(); }})
        EXPECT_EQ(logOf(event), "");
    // The actor's hat and the one without a socket: the latter is registered although it does not
    // start.
    EXPECT_EQ(runtime().getTriggers(Trigger::AnimationDone).size(), 2u);
    EXPECT_EQ(runtime().getTriggers(Trigger::Hardware).size(), 1u);
}

TEST_F(SchedulerTest, AConditionHatStartsEachTimeItTurnsTrue) {
    declare("n", 0);
    start("trigger $on; change n 1\n trigger true; change n 100");
    // Going from false to true starts the script, staying true does not, and a false in between
    // arms it again: 0, 1, 1, 1, 2. The hat with the literal true must not start at all, as it
    // would add 100.
    for (const auto& [on, starts] : {std::pair{false, "0"}, {true, "1"}, {true, "1"}, {false, "1"}, {true, "2"}}) {
        declare("on", on);
        runFrames(3);
        EXPECT_EQ(text("$n"), starts);
    }
}

TEST_F(SchedulerTest, ARestartedScriptKeepsItsPlace) {
    const Block* first = load("receive go; forever {}\n receive other; forever {}");
    runtime().broadcastEvent("go");
    runtime().broadcastEvent("other", "self", "hello");
    // No actor has this name, so nothing is started. The next broadcast reaches the stage and
    // restarts the first script, which must stay ahead of the one started after it.
    EXPECT_FALSE(runtime().broadcastEvent("go", "Cat"));
    EXPECT_TRUE(runtime().broadcastEvent("go", "stage"));
    EXPECT_EQ(runtime().getRunningScripts().at(0)->getScriptBlock(), first);
    EXPECT_EQ(runtime().getRunningScripts().at(1)->getReceivedValue().getString(), "hello");
    EXPECT_THAT(takeEvents(), ElementsAre("started"));
}

TEST_F(SchedulerTest, ActorsCanGoInMidFrame) {
    declare("n", 0);
    Sprite* cat = addBareActor("Cat");
    load("start; repeat 2 { broadcast bye; change n 100 }\n start; forever {}\n start; forever {}", cat);
    start("start; forever { change n 1 }");
    const engine::WeakRef watched = cat;
    // The actor is removed while its own script is in the middle of a broadcast. It must stay
    // alive until the frame is over, as the check at the end of the cycle shows, and be gone
    // afterwards.
    const Listener listener([&](std::string_view event) {
        if (event == Runtime::RT_BROADCAST) runtime().removeSprite(cat);
        if (event == Runtime::RT_ENDOFCYCLE) {
            EXPECT_TRUE(watched);
        }
    });
    runFrames(1);
    // One of the 19 slices goes to the broadcast and the other 18 to the stage's loop. Had the
    // removed actor's script gone on, it would have added 100.
    EXPECT_EQ(text("$n"), "18");
    EXPECT_FALSE(watched);
}

TEST_F(SchedulerTest, AScriptCanEmptyTheRuntimeUnderItself) {
    // The broadcast is sent from a loop in a function, called by a reporter within another loop,
    // so the reset pulls away several nested levels at once.
    start("start; repeat 2 { set x (call:f) }\n def:f; repeat 2 { broadcastWait next }", addBareActor("Cat"));
    const Listener listener([](std::string_view event) {
        if (event != Runtime::RT_BROADCAST) return;
        runtime().reset(false);
        start("start; set level 2");
    });
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(text("$level"), "2");
}

TEST_F(SchedulerTest, AResetBetweenFramesLetsTheStageGoAtOnce) {
    // With its lists, rather than when a pool of the frame is drained, which a program that runs one project after
    // another without frames does not do: its lists' memory would pile up.
    declareList("l", ValueList(10'000, BlockValue(true)));
    // A weak reference, because a strong one would itself keep the old stage alive past the reset.
    const engine::WeakRef<Sprite> stage = background();
    runtime().reset(true);
    EXPECT_FALSE(stage.get());
    EXPECT_TRUE(background()->getLists().keys().empty());
}

TEST_F(SchedulerTest, AListenerThatIsRemovedMeanwhileHearsNothing) {
    // The second listener is registered after the first, which destroys it during the same event.
    // Sending must therefore notice removals as it goes and not work through a list taken
    // beforehand.
    std::optional<Listener> second;
    const Listener first([&](std::string_view) { second.reset(); });
    second.emplace([](std::string_view) { ADD_FAILURE(); });
    runFrames(1);
}

TEST_F(SchedulerTest, BlocksCanBeEditedWhileTheyRun) {
    declare("n", 0);
    Block* loop = start("start; forever { wait 0.1; change n 1 }")->getNext();
    runFrames(1);
    // Swaps the loop's body while the script is waiting inside the old one. The new body stops the
    // script, since the endless loop would otherwise keep it from finishing.
    loop->setContainerAt(0, test::parseScripts("set n edited; stop \"this script\"").at(0));
    finish();
    EXPECT_EQ(text("$n"), "edited");
}

TEST_F(SchedulerTest, AReporterInAChainRunsOnceAndThenTheScriptGoesOn) {
    // A document can put one there; as a reporter always gives a value, it would otherwise be called for ever.
    declare("n", 0);
    load("def:f; change n 1; return 0");
    Block* loop = start("start; repeat 3 { wait 0 }")->getNext();
    loop->getContainerAt(0)->setNext(test::parseExpression("(call:f)"));
    finish(10);
    EXPECT_EQ(text("$n"), "3");

    // First in a body, where the chain begins at the reporter, and the reporter dropped.
    engine::Ref<Block> first = test::parseExpression("(call:f)");
    first->setNext(test::parseScripts("wait 0").front());
    loop->setContainerAt(0, first);
    runtime().startScripts();
    finish(10);
    EXPECT_EQ(text("$n"), "6");
    // An empty body must also get through its three rounds; the count stays at 6 because nothing
    // calls the function any more.
    loop->setContainerAt(0, nullptr);
    first.reset();
    runtime().startScripts();
    finish(10);
    EXPECT_EQ(text("$n"), "6");
}

TEST_F(SchedulerTest, TheEditedActorsVisibleBlocksWaitForTheDelay) {
    declare("n", 0);
    Script::setEditingSprite(background());
    Block* hat = start("start; set n (call:f); call:g\n def:f; change n 1; return 7\n def:g; change n 1");
    hat->setUIHidden(true);
    runFrames(18);
    EXPECT_EQ(text("$n"), "0");
    // The function raises n to 1 and returns 7, which the set block then writes. Both happen
    // within this one frame, after 18 frames in which n stayed 0.
    runFrames(1);
    EXPECT_EQ(text("$n"), "7");

    runFrames(20);
    const Script* script = runtime().getRunningScripts().at(0);
    EXPECT_THAT(script->getCallingBlocks(), ElementsAre(hat->getNext()->getNext()));
    EXPECT_EQ(script->getExecutedBlock(), hat->getNext()->getNext());
    Script::setShowExecutionDelay(0);
    EXPECT_EQ(finish(), 1);
}

TEST_F(SchedulerTest, ADrawScriptRunsAtOnceAndLeavesNoReturnPoints) {
    declare("n", 0);
    // The endless loop is left at its wait, as such a run does not span frames. Its return point
    // must go as well, or each further run would add one; two runs of 100 rounds give 200.
    const auto script = engine::makeRef<Script>(nullptr, load("cloned; repeat 100 { change n 1 }; forever { wait 9 }"));
    runtime().runScript(script);
    runtime().runScript(script);
    EXPECT_EQ(text("$n"), "200");
    EXPECT_EQ(script->peekState(), nullptr);
    EXPECT_FALSE(script->isRunning());
}

TEST_F(SchedulerTest, MemoryStaysFlat) {
    const std::string work = "{ set t (+ x ^i); set o (objNew); objSet $o $t (listNew); call:f (call:f ^i) }";
    load("def:f %x; repeat 1 { return %x }");
    // A short run first, so that memory which is set up once and kept is already counted in the
    // figure taken next.
    run("requestBlocking { for i 1 10 1 " + work + " }");
    const size_t before = mallinfo2().uordblks;
    run("requestBlocking { for i 1 20000 1 " + work + " }");
    // The limit comes to 5 bytes a round over 20,000 rounds, so even a small object leaked in
    // every round goes past it.
    EXPECT_LT(mallinfo2().uordblks, before + 100'000);
}

TEST_F(SchedulerTest, WaitRoutinesStartOnceAndFinishOnTime) {
    const auto script = engine::makeRef<Script>(nullptr, nullptr);
    const engine::Ref label = test::parseExpression("(+ 5 200)");
    const Args args(*script, *label, label);
    std::string log;
    const WaitStart start = [&](const BlockValue& value) { log += value.getString(); };
    const auto step = [&] {
        return blockWait2Unchecked(*script, args, start, &BlockValue::getDouble, [&] { log += "!"; });
    };

    // This call returns before it reaches the start routine: the log at the end holds a single
    // "200", from the first step below.
    EXPECT_EQ(blockWait(*script, args, start, &BlockValue::getDouble), Step::Done) << "there is no drone here";
    EXPECT_EQ(step(), Step::Wait);
    engine::Clock::advance(199ms);
    EXPECT_EQ(step(), Step::Wait);
    engine::Clock::advance(2ms);
    EXPECT_EQ(step(), Step::DoneAndYield);
    EXPECT_EQ(log, "200!");
}

TEST_F(SchedulerTest, ADeviceSettlesAfterItsMove) {
    using enum WaitAndSettleCondition::Phase;
    WaitAndSettleCondition move(2, 1000);
    // The delays add up: at 1999 ms the 2 s move is still on, and at 2001 ms it is over. The start
    // of settling is reported once, so asking again with no time passed gives the next phase, and
    // 1000 ms later the device is done.
    for (const auto& [delay, phase] :
         {std::pair{1999ms, Moving}, {2ms, StartsSettling}, {0ms, Settling}, {1000ms, Done}}) {
        engine::Clock::advance(delay);
        EXPECT_EQ(move.getState(), phase);
    }
}

}
}
