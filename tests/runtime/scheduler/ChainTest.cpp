#include "runtime/scheduler/Chain.h"

#include <functional>
#include <tuple>

#include "runtime/blocks/CompiledSockets.h"
#include "runtime/model/Sprite.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using ChainTest = test::RuntimeTest;

/// A lone command, to put into a chain.
engine::Ref<Block> command(std::string_view source) {
    return test::parseScripts(source).front();
}

/// A variable or a list of the stage, read without parsing a socket, which counts as an edit.
std::string valueOf(std::string_view name, bool isList = false) {
    const Sprite& stage = *test::ProgramRunner::background();
    return (isList ? stage.getLists() : stage.getVariables()).get(Name(name)).getString();
}

/// Puts `block` after `after`.
void insertAfter(Block* after, Block* block) {
    block->setNext(after->getNext());
    after->setNext(block);
}

// The blocks to put in are made first, and the values read without parsing, since making a block counts as an edit
// too.

TEST_F(ChainTest, EditsOfARunningScriptsChainsTakeEffectAtTheirNextStep) {
    declare("last", "");
    declare("n", 0);
    const auto b = command("set last b");
    const auto c = command("set last c");
    const auto d = command("set last d");
    Block* loop = start("start; forever { set last a; change n 1 }")->getNext();
    runFrames(1);
    EXPECT_EQ(valueOf("last"), "a");

    Block* body = loop->getContainerAt(0);
    insertAfter(body, b);
    runFrames(1);
    EXPECT_EQ(valueOf("last"), "b") << "a block put into the body";

    body->setNext(body->getNext()->getNext());
    runFrames(1);
    EXPECT_EQ(valueOf("last"), "a") << "a block taken out";

    loop->setContainerAt(0, c);
    const int passes = std::stoi(valueOf("n"));
    runFrames(1);
    EXPECT_EQ(valueOf("last"), "c") << "the body replaced";
    EXPECT_EQ(std::stoi(valueOf("n")), passes);

    loop->getContainerAt(0)->setLabel(d->getLabel());
    runFrames(1);
    EXPECT_EQ(valueOf("last"), "d") << "a label replaced";
}

TEST_F(ChainTest, AScriptThatWaitsGoesOnDownTheEditedChain) {
    declareList("log");
    const auto afterTwo = command("listAdd 2.5 log");
    const auto afterLoop = command("listAdd 1.5 log");
    const auto inBody = command("listAdd waited log");
    Block* top = start("start; listAdd 1 log; repeat 2 { wait 0.1 }; listAdd 2 log; listAdd 3 log");
    runFrames(2);
    ASSERT_EQ(valueOf("log", true), "1");

    Block* loop = top->getNext()->getNext();
    Block* two = loop->getNext();
    insertAfter(two, afterTwo);
    two->getNext()->setNext(nullptr);  // the 3 goes
    insertAfter(loop, afterLoop);
    insertAfter(loop->getContainerAt(0), inBody);
    finish();
    EXPECT_EQ(valueOf("log", true), "1 waited waited 1.5 2 2.5")
        << "in the loop's body, after the loop, and further down";

    // The same chain from its start, and a block taken out from under a script that waits on it.
    runtime().startScripts();
    runFrames(2);
    Block* wait = loop->getContainerAt(0);
    loop->setContainerAt(0, wait->getNext());
    finish();
    EXPECT_EQ(valueOf("log", true), "1 waited waited 1.5 2 2.5 1 waited waited 1.5 2 2.5");
}

TEST_F(ChainTest, ReporterCallsRunTheirBodiesToTheSameEnd) {
    declareList("log");
    declare("k", 0);
    load(R"(def:pick %n
        if (> %n 5) { if (> %n 10) { return huge }; return big }
        ifElse (= %n 0) { return zero } else { set k %n }
        repeat 3 { change k 1; if (> $k 4) { return looped } }
        wait 0.01
        listAdd waited log
        return (join waited $k)

        def:nothing %n
        set k %n)");
    run("listAdd (call:pick 20) log; listAdd (call:pick 7) log; listAdd (call:pick 0) log; "
        "listAdd (call:pick 3) log; listAdd (call:pick 1) log; listAdd (call:nothing 8) log; listAdd $k log; "
        "listAdd (+ (call:pick 7) (call:pick 12)) log");
    EXPECT_EQ(text("@log"), "huge big zero looped waited waited4 null 8 bighuge");
}

/// The app's compiler, counting the rows that it compiles and how often a chain is looked over.
class CountingCompiler final : public Code::Compiler {
public:
    Expr compile(Label* socket) const override {
        ++rows;
        return ownCompiler().compile(socket);
    }
    Code::Command command(StepFunction kind, const Code& code) const override {
        return ownCompiler().command(kind, code);
    }
    bool runsInPlace(StepFunction kind) const override { return ownCompiler().runsInPlace(kind); }
    Code::Branch branch(StepFunction kind) const override { return ownCompiler().branch(kind); }
    bool runsPassesInPlace() const override { return true; }
    bool chainsCommands() const override {
        ++chains;
        return true;
    }

    mutable int rows = 0;
    mutable int chains = 0;
};

TEST_F(ChainTest, ChainsCompileOnceAndAnEditMakesOnlyItsRowCompileAgain) {
    CountingCompiler counting;
    Code::useCompiler(&counting);
    declare("a", 0);
    declare("b", 0);
    declare("c", 0);
    // The set block shares its chain with another row, which stays as it was compiled.
    Block* first =
        start("start; forever { if (> $a -1) { set a (+ $a 1); change c 1 } }\n start; forever { change b 2 }");
    runFrames(3);
    const int chains = counting.chains;
    EXPECT_EQ(chains, 5) << "the two scripts, the two bodies and the body of the if";
    runFrames(3);
    EXPECT_EQ(counting.chains, chains) << "nothing was edited";
    EXPECT_EQ(Chain::of(*first).size(), 2U);

    Block* set = first->getNext()->getContainerAt(0)->getContainerAt(0);
    set->getLabel()->getSocketAt(1)->getSocketAt(1)->setValue("100");
    const int a = evaluate("$a").getInteger();
    counting.rows = 0;
    runFrames(1);
    EXPECT_EQ(counting.rows, 1) << "the set block";
    const int added = evaluate("$a").getInteger() - a;
    EXPECT_GT(added, 0);
    EXPECT_EQ(added % 100, 0);
    EXPECT_LE(counting.chains, 2 * chains) << "each chain was looked over once";
    Code::useCompiler(nullptr);
}

/// The running script of a test that starts one.
Script& runningScript() {
    return *test::ProgramRunner::runtime().getRunningScripts().front();
}

/// Runs frames until the innermost return point of the script names `block`.
bool runUntilReturnPointNames(const Block* block) {
    for (int frame = 0; frame < 30; ++frame) {
        const State* state = runningScript().peekState();
        if (state && state->nextBlock == block) return true;
        test::ProgramRunner::runFrames(1);
    }
    return false;
}

/// Runs frames until the stage's variable reads `value`.
bool runUntil(std::string_view name, const std::string& value) {
    for (int frame = 0; frame < 30; ++frame) {
        if (valueOf(name) == value) return true;
        test::ProgramRunner::runFrames(1);
    }
    return false;
}

TEST_F(ChainTest, ChainsKeptOverManyEditsOfARunningScriptStayFew) {
    // The script waits in the body of an if whose return point names a block that is then moved to a stack of its
    // own, so that it goes on there, and a literal changes on the way.
    CountingCompiler counting;
    Code::useCompiler(&counting);
    declare("n", 0);
    declare("m", 0);
    Block* top = start("start; forever { if (= 1 1) { wait 0.02 }; change n 1 }");
    const BlockValue passes = evaluate("$n");
    Block* branch = top->getNext()->getContainerAt(0);
    Block* change = branch->getNext();
    engine::Ref<Block> shelf;  // a stack apart, as the editor keeps one
    runFrames(2);
    const size_t before = Chain::liveCount();

    constexpr int kEdits = 1000;
    for (int edit = 1; edit <= kEdits; ++edit) {
        const auto moved = command("change m 1");
        insertAfter(branch, moved);
        ASSERT_TRUE(runUntilReturnPointNames(moved)) << edit;
        branch->setNext(change);
        moved->setNext(shelf);
        shelf = moved;
        change->getLabel()->setLiteralAt(1, edit % 2 ? 2 : 1);
        // The moved block goes on down its new stack: it and all that were moved before it run once.
        ASSERT_TRUE(runUntil("m", std::to_string(edit * (edit + 1) / 2))) << edit;
    }
    EXPECT_GT(evaluate("$n").getInteger(), passes.getInteger() + kEdits);
    EXPECT_LE(Chain::liveCount(), before + 4) << "the chains begun at the moved blocks";
    Code::useCompiler(nullptr);
}

TEST_F(ChainTest, AnEditMakesOnlyTheChainsThatHoldWhatItChangedLookThemselvesOver) {
    CountingCompiler counting;
    Code::useCompiler(&counting);
    declare("a", 0);
    declare("b", 0);
    Block* first = start(
        "start; forever { change a 1 }\n start; forever { change b (+ 1 1) }\n"
        "start; forever { if (> $b -1) { wait 0 } }");
    Block* aBody = first->getNext()->getContainerAt(0);
    Block* bBody = runtime().getRunningScripts().at(1)->getScriptBlock()->getNext()->getContainerAt(0);
    const auto added = command("change a 100");
    const auto label = command("change b 3");
    runFrames(2);
    // What a variable gains in a frame, once the frame in which the edit came has passed.
    const auto gainOf = [&](std::string_view name) {
        runFrames(1);
        const int before = evaluate(name).getInteger();
        runFrames(1);
        return evaluate(name).getInteger() - before;
    };
    const int aPasses = gainOf("$a");
    const int bPasses = gainOf("$b") / 2;
    ASSERT_GT(aPasses, 0);
    ASSERT_GT(bPasses, 0);

    // Each edit, the variable that it changes, and what that gains at each pass after it.
    const std::initializer_list<std::tuple<std::string_view, std::string_view, std::function<void()>, int>> edits = {
        {"a literal", "$a", [&] { aBody->getLabel()->setLiteralAt(1, 10); }, 10},
        {"a block put in", "$a", [&] { insertAfter(aBody, added); }, 110},
        {"a block taken out", "$a", [&] { aBody->setNext(nullptr); }, 10},
        {"a literal in a reporter", "$b", [&] { bBody->getLabel()->findSocketAt(1)->setLiteralAt(1, 5); }, 6},
        {"a literal that has an object", "$b", [&] { bBody->getLabel()->findSocketAt(1)->getSocketAt(0)->setValue(2); },
         7},
        {"a label replaced", "$b", [&] { bBody->setLabel(label->getLabel()); }, 3},
    };
    for (const auto& [what, name, edit, pass] : edits) {
        edit();
        counting.chains = 0;
        // The slices of a frame do not always fall alike, so a frame may hold a pass more or less.
        const int gain = gainOf(name);
        EXPECT_EQ(gain % pass, 0) << what << ": " << gain;
        EXPECT_NEAR(gain / pass, name == "$a" ? aPasses : bPasses, 1) << what << ": " << gain;
        EXPECT_EQ(counting.chains, 1) << what << ": only the body that holds it looks itself over";
    }
    Code::useCompiler(nullptr);
}

/// A cat and its clones, edited as they run as a child edits a running project: blocks put in and taken out, a
/// literal changed, a variable renamed in a block, a stack moved into a loop and out. What the variables and the
/// actors are after each edit.
std::vector<std::string> editedRunWithClones() {
    using Runner = test::ProgramRunner;
    Runner::runtime().reset(true);
    Sprite* cat = Sprite::addSprite({.label = "Cat"});
    for (const char* name : {"n", "m", "k"}) Runner::declare(name, 0);
    const auto added = command("change k 10");
    const auto loop = command("repeat 2 { }");
    Block* top = Runner::start(
        "start; repeat 2 { cloneActor self }; forever { change n 1; wait 0.05 }\n"
        "cloned; forever { change k 1; wait 0.03 }",
        cat);
    Block* change = top->getNext()->getNext()->getContainerAt(0);
    Block* forever = cat->getScripts().at(1)->getNext();
    const engine::Ref<Block> body = forever->getContainerAt(0);  // held, as a finger holds what it drags

    const std::initializer_list<std::function<void()>> edits = {
        [] {},
        [&] { insertAfter(body, added); },
        [&] { change->getLabel()->setLiteralAt(1, 3); },
        [&] { change->getLabel()->setLiteralAt(0, "m"); },
        [&] { body->setNext(added->getNext()); },
        [&] {
            loop->setContainerAt(0, body);
            forever->setContainerAt(0, loop);
        },
        [&] { added->getLabel()->setLiteralAt(1, 100); },
        [&] {
            loop->setContainerAt(0, nullptr);
            forever->setContainerAt(0, body);
        },
    };
    std::vector<std::string> after;
    for (const auto& edit : edits) {
        edit();
        Runner::runFrames(7);
        after.push_back(fmt::format("n {} m {} k {}, {} actors", valueOf("n"), valueOf("m"), valueOf("k"),
                                    Runner::runtime().getSprites().size()));
    }
    Runner::runtime().stopScripts();
    return after;
}

TEST_F(ChainTest, ARunningProjectWithClonesEditedGoesOnAsTheWalkDoes) {
    const std::vector<std::string> compiled = editedRunWithClones();
    std::vector<std::string> walked;
    {
        const test::WalkingScope walking;
        walked = editedRunWithClones();
    }
    EXPECT_EQ(compiled, walked);
    ASSERT_EQ(compiled.size(), 8U);
    EXPECT_NE(compiled[0], compiled[1]);
    EXPECT_THAT(compiled.back(), testing::EndsWith("3 actors"));
}

TEST_F(ChainTest, LoadingAScriptCompilesTheCodeOfNoMoreThanItsHat) {
    // Registering a hat runs its step once; the rest of the chain compiles at its first run.
    CountingCompiler counting;
    Code::useCompiler(&counting);
    declare("a", 0);
    load("start; set a 1; set a (+ $a 2); repeat 3 { change a 1 }");
    EXPECT_LE(counting.rows, 1);
    runtime().startScripts();
    finish();
    EXPECT_EQ(valueOf("a"), "6");
    EXPECT_EQ(counting.rows, 5) << "the hat, three commands and the body";
    Code::useCompiler(nullptr);
}

}
}
