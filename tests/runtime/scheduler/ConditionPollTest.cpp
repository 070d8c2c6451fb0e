// The conditions of "when ... occurs" hats, which every clone polls at every frame. Where a condition computes with
// numbers alone, the clones that share it are tested together, column by column; they must start the same scripts,
// in the same order, as the walk, which evaluates each condition on its own tree.

#include <fmt/format.h>

#include <random>

#include "runtime/blocks/EventBlocks.h"
#include "runtime/blocks/NumberTest.h"
#include "runtime/scheduler/Code.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

class ConditionPollTest : public test::RuntimeTest {
protected:
    /// What each of `frames` frames of `program`, the scripts of the actor "Bee", left: the stage's lists "log" and
    /// "polled", and the running scripts in their order, by the "id" of their actor and the kind of their hat.
    static std::vector<std::string> framesOf(std::string_view program, int frames,
                                             const std::function<void(int)>& beforeFrame = {}) {
        runtime().reset(true);
        declareList("log");
        declareList("polled");
        declare("count", 0);
        declare("gate", 0);
        Sprite* bee = Sprite::addSprite({.label = "Bee"});
        for (const char* name : {"id", "v", "w"}) bee->getVariables().set(name, 0);
        load(program, bee);
        runtime().startScripts();
        std::vector<std::string> seen;
        for (int frame = 0; frame < frames; ++frame) {
            if (beforeFrame) beforeFrame(frame);
            runFrames(1);
            std::string running;
            for (const Script* script : runtime().getRunningScripts()) {
                running += fmt::format("{}{} ", script->getHomeSprite()->getVariables().get("id").getString(),
                                       script->getScriptBlock()->getScriptFunc() == registerTrigger ? "t" : "");
            }
            seen.push_back(fmt::format("{} actors, log {}, polled {}, running {}", runtime().getSpriteCount(),
                                       text("@log"), text("@polled"), running));
        }
        return seen;
    }

    /// The same on the walk.
    static std::vector<std::string> walkedFramesOf(std::string_view program, int frames,
                                                   const std::function<void(int)>& beforeFrame = {}) {
        const test::WalkingScope walking;
        return framesOf(program, frames, beforeFrame);
    }
};

/// Reacts to the first script that starts in a frame, between two polls.
struct StartListener final : RuntimeListener {
    explicit StartListener(std::function<void()> heard) : heard(std::move(heard)) {
        Runtime::sharedInstance()->addRuntimeListener(this);
    }
    ~StartListener() { Runtime::sharedInstance()->removeRuntimeListener(this); }
    void runtimeEvent(std::string_view event, Argument, Argument) override {
        if (event == Runtime::RT_STARTED) heard();
    }

    std::function<void()> heard;
};

TEST_F(ConditionPollTest, ClonesThatComeAndGoMidFrameStartAsTheyDoOnTheWalk) {
    // Each clone has its own place and its own "v", which its loop counts up at its own pace; some delete themselves
    // in the frame's slices, before the polls, and the first few clone again. The second condition reads a text in
    // the clones of odd ids, which the row cannot take.
    constexpr std::string_view kProgram =
        "start; requestBlocking { repeat 12 { cloneActor self } }\n"
        "cloned; change count 1; set id $count; motionGoTo (* $id 10) (- 0 $id); "
        "ifElse (= (mod $id 2) 0) { set w $id } else { set w (join x $id) }; "
        "forever { change v 1; if (= (mod $v 7) $id) { deleteActor }; if (< $count 30) { cloneActor self } }\n"
        "trigger (> (+ (motionXPosition) (* $v 3)) (+ 60 (mod (motionYPosition) 4))); listAdd $id log\n"
        "trigger (< $w 9); listAdd (join w $id) log";
    const std::vector<std::string> compiled = framesOf(kProgram, 40);
    EXPECT_EQ(compiled, walkedFramesOf(kProgram, 40));
    EXPECT_THAT(compiled.back(), testing::HasSubstr("w2 w4 "));
    for (const char* odd : {"w3", "w5", "w7"}) EXPECT_THAT(compiled.back(), testing::Not(testing::HasSubstr(odd)));
    EXPECT_NE(compiled[10], compiled[39]);
}

TEST_F(ConditionPollTest, AStartIsTakenBeforeTheNextClonesArePolled) {
    // The clones stand still and nothing runs, so that the first start of a frame tells the listeners; the listener
    // raises the gate that the conditions of the clones after that one read.
    constexpr std::string_view kProgram =
        "start; requestBlocking { repeat 8 { cloneActor self } }\n"
        "cloned; change count 1; set id $count; motionGoTo (* $id 10) 0\n"
        "trigger (> (motionXPosition) $gate); listAdd $id log";
    const auto lowerTheGate = [](int frame) {
        if (frame % 3 == 2) background()->getVariables().set("gate", 35);
    };
    const StartListener listener([] { background()->getVariables().set("gate", 1000); });
    const std::vector<std::string> compiled = framesOf(kProgram, 9, lowerTheGate);
    EXPECT_EQ(compiled, walkedFramesOf(kProgram, 9, lowerTheGate));
    // Each lowering lets one clone start: the first one past the gate, which is the first clone made. Its cloned
    // script ran last, and so it has the last id.
    EXPECT_EQ(compiled.back(), "9 actors, log 8 8, polled , running 8t ");
}

TEST_F(ConditionPollTest, ActorsRemovedByAStartArePolledNoMore) {
    // The gate opens at every other frame. At the first start the listener takes away the last actor made, whose
    // conditions would be polled after that one, and the first clone, whose conditions were polled before. The second
    // condition calls a function, which notes each clone whose condition is evaluated.
    constexpr std::string_view kProgram =
        "start; requestBlocking { repeat 9 { cloneActor self } }\n"
        "cloned; change count 1; set id $count; motionGoTo (* $id 10) 0\n"
        "trigger (> (- (motionXPosition) $gate) (mod $id 3)); listAdd $id log\n"
        "trigger (< (call:noted) 0); listAdd never log\n"
        "def:noted; listAdd $id polled; return 1";
    bool isArmed = false;  // once the clones are made, and until the run ends
    const auto lowerTheGate = [&](int frame) {
        isArmed = frame > 0 && frame < 11;
        background()->getVariables().set("gate", frame % 2 == 1 ? 0 : 1000);
    };
    const StartListener listener([&] {
        if (!isArmed) return;
        runtime().removeSprite(runtime().getSprite(runtime().getSpriteCount() - 1));
        if (runtime().getSpriteCount() > 3) runtime().removeSprite(runtime().getSprite(1));
    });
    const std::vector<std::string> compiled = framesOf(kProgram, 12, lowerTheGate);
    EXPECT_EQ(compiled, walkedFramesOf(kProgram, 12, lowerTheGate));
    // In the first frame with the gate open, the clone that starts first goes and three are left, whose conditions
    // alone are evaluated after it.
    EXPECT_EQ(compiled[1], "3 actors, log , polled 0 9 1 2 3 4 5 6 7 8 0 3 4, running 3t 4t ");
}

TEST_F(ConditionPollTest, RandomConditionsOfClonesStartAsTheyDoOnTheWalk) {
    // Conditions of the operators, the actor's place, its own variables and the stage's, with literals of every kind;
    // `VEXLOR_RANDOM_CONDITIONS` asks for more.
    const char* count = std::getenv("VEXLOR_RANDOM_CONDITIONS");
    const int programs = count ? std::atoi(count) : 60;
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const std::function<std::string(int)> condition = [&](int depth) -> std::string {
        static constexpr const char* kLeaves[] = {"(motionXPosition)",
                                                  "(motionYPosition)",
                                                  "$v",
                                                  "$w",
                                                  "$gate",
                                                  "0",
                                                  "-3",
                                                  "2.5",
                                                  "7",
                                                  "true",
                                                  "\"12\"",
                                                  "x",
                                                  "1e9",
                                                  "-1"};
        static constexpr const char* kOperators[] = {"+", "-", "*", "/", "mod", "<", "=", ">", "and", "or"};
        if (depth >= 3 || pick(0, 3) == 0) return kLeaves[pick(0, 13)];
        if (pick(0, 7) == 0) return fmt::format("(not {})", condition(depth + 1));
        // Now and then a reporter that the row does not take, which keeps the tree.
        if (pick(0, 11) == 0) return fmt::format("(join {} {})", condition(depth + 1), condition(depth + 1));
        return fmt::format("({} {} {})", kOperators[pick(0, 9)], condition(depth + 1), condition(depth + 1));
    };
    int tested = 0;
    for (int i = 0; i < programs && !HasFailure(); ++i) {
        const std::string program = fmt::format(
            "start; requestBlocking {{ repeat 6 {{ cloneActor self }} }}\n"
            "cloned; change count 1; set id $count; motionGoTo (* $id {}) (* $id -7); "
            "ifElse (= (mod $id 3) 0) {{ set w (join x $id) }} else {{ set w $id }}; "
            "repeat 20 {{ change v 1; change gate {} }}\n"
            "trigger {}; listAdd $id log",
            pick(-20, 20), pick(-3, 3), condition(0));
        SCOPED_TRACE(program);
        EXPECT_EQ(framesOf(program, 24), walkedFramesOf(program, 24));
        const Label* hat = runtime().getSprite(0)->getScripts().back()->getLabel();
        tested += hat->findSocketAt(0) && !hat->findSocketAt(0)->isLiteral() &&
                  Code::of(*hat->findSocketAt(0)).numberTest() != nullptr;
    }
    EXPECT_GT(tested, programs / 4) << "too few conditions were tested as rows to tell anything";
}

/// Evaluates `condition` for the actor both ways. The row must exist where `isRow` says.
void expectSameAsTree(std::string_view condition, Sprite* actor, bool isRow = true) {
    const engine::Ref<Label> label = test::parseExpression(condition);
    const auto script = engine::makeRef<Script>(actor, nullptr);
    const NumberTest* row = Code::of(*label).numberTest();
    ASSERT_EQ(row != nullptr, isRow) << condition;
    script->setRunning(true);
    const bool tree = script->evaluateExpression(label).getBoolean();
    script->setRunning(false);
    if (!row) return;
    Script* scripts[] = {script.get()};
    int8_t truths[1];
    row->test(scripts, truths);
    const ValueTable& variables = actor->getVariables();
    if (truths[0] >= 0) {
        EXPECT_EQ(truths[0] == 1, tree) << condition << " with a " << variables.get("a").getString() << ", b "
                                        << variables.get("b").getString();
    }
}

TEST_F(ConditionPollTest, ARowComputesAsTheOperatorsDo) {
    Sprite* cat = Sprite::addSprite({.label = "Cat"});
    constexpr std::string_view kConditions[] = {
        "(> (+ (* (motionXPosition) 2) (mod (motionYPosition) 7)) 100)",
        "(< (- 5 $a) (/ $b 3))",
        "(= (mod $a $b) (mod -7 $b))",
        "(= (mod $a 0) (mod $a 0))",
        "(mod $a -1)",
        "(mod (* $a 100000) 7)",
        "(not (or $a (and $b true)))",
        "(= $a $b)",
        "(> (/ $a 0) (- 0 (/ 1 0)))",
        "(+ $a $b)",
        "$a",
        "(< 2.5 (+ $a \"12\"))",
    };
    const BlockValue kValues[] = {0,
                                  -0.0,
                                  1,
                                  -7,
                                  3.75,
                                  2147483647.5,
                                  -1e300,
                                  true,
                                  false,
                                  BlockValue("12"),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
    for (const double x : {-240.5, 0.0, 37.0}) {
        cat->getSpriteObj()->spriteSetPosition(x, x / 2 - 3);
        for (const BlockValue& a : kValues) {
            for (const BlockValue& b : {BlockValue(3), BlockValue(-2), BlockValue(0.5), a}) {
                cat->getVariables().set("a", a);
                cat->getVariables().set("b", b);
                for (const std::string_view condition : kConditions) expectSameAsTree(condition, cat);
            }
        }
    }
    // Texts and lists that read as no number are left to the tree.
    cat->getVariables().set("a", BlockValue("abc"));
    const engine::Ref<Label> label = test::parseExpression("(< $a 3)");
    const auto script = engine::makeRef<Script>(cat, nullptr);
    Script* scripts[] = {script.get()};
    int8_t truths[1];
    Code::of(*label).numberTest()->test(scripts, truths);
    EXPECT_EQ(truths[0], -1);
    // Reporters that the row does not have keep the tree.
    expectSameAsTree("(< (join $a 1) 3)", cat, false);
    expectSameAsTree("(< (random 1 10) 30)", cat, false);
    expectSameAsTree("(< x $a)", cat, false);
}

}
}
