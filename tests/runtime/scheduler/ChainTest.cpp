#include "runtime/scheduler/Chain.h"

#include "runtime/blocks/CompiledSockets.h"
#include "runtime/model/Sprite.h"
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
    Block* first = start("start; forever { if (> $a -1) { set a (+ $a 1) } }\n start; forever { change b 2 }");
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
