/*
 * Runs small programs in compiled form and compares what they leave behind with known values or
 * with the walk, which calls the steps of the blocks instead. The tests cover edits of running
 * scripts, how much compiles again after them, and the operators, commands and list lookups that
 * compiled code handles itself. Tests that count install a compiler that forwards to the app's. It
 * lives on the test's stack, so useCompiler(nullptr) has to come before the test returns, or a
 * dangling pointer would stay installed.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

#include "runtime/blocks/CompiledSockets.h"
#include "runtime/scheduler/Args.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/BlockValueJson.h"

namespace runtime {
namespace {

using CompiledCodeTest = test::RuntimeTest;

/// The app's compiler, counting the rows and lone sockets that it compiles.
class CountingCompiler final : public Code::Compiler {
public:
    // Only compile() is replaced; the rest of the interface stays as the base class has it. The
    // expression comes from the app's compiler, so counting does not change it.
    Expr compile(Label* socket) const override {
        ++count;
        return ownCompiler().compile(socket);
    }

    // Mutable because compile() is const. A test may set it to zero just before the part that it
    // measures.
    mutable int count = 0;
};

/// The command in the body of the loop under the hat of `top`.
Block* bodyOf(Block* top) {
    // Needs a hat directly followed by the loop. The result is the first block of the body, and
    // getNext() leads on to the others.
    return top->getNext()->getContainerAt(0);
}

TEST_F(CompiledCodeTest, AnEditOfARunningScriptTakesEffectAtItsNextStep) {
    declare("n", 0);
    declare("m", 5);
    declare("k", 100);
    Block* top = start("start; forever { set n (+ $m 1) }");
    runFrames(1);
    EXPECT_EQ(text("$n"), "6");

    // The reporter in the value socket. The pointer serves the next three edits, which change what
    // is inside it, and is not used once setSocketAt() has put another label in its place.
    Label* sum = bodyOf(top)->getLabel()->getSocketAt(1);
    sum->getSocketAt(1)->setValue("10");
    runFrames(1);
    EXPECT_EQ(text("$n"), "15") << "a literal";

    sum->getSocketAt(0)->setName("k");
    runFrames(1);
    EXPECT_EQ(text("$n"), "110") << "the name of a variable";

    // The other side still names k, so the sum is 100 + 2 * 3 = 106.
    sum->setSocketAt(1, test::parseExpression("(* 2 3)"));
    runFrames(1);
    EXPECT_EQ(text("$n"), "106") << "a socket replaced";

    bodyOf(top)->getLabel()->setSocketAt(1, test::parseExpression("\"a\""));
    runFrames(1);
    EXPECT_EQ(text("$n"), "a") << "a reporter replaced by a literal";

    declare("w", 0);
    bodyOf(top)->getLabel()->getSocketAt(0)->setValue("w");
    runFrames(1);
    EXPECT_EQ(text("$w"), "a") << "the variable that the set block names";
    // The join gives the text n, so the variable's name is known only when the block runs. Both
    // sockets are changed before the frame, so its passes see the new name and the new value
    // together.
    bodyOf(top)->getLabel()->setSocketAt(0, test::parseExpression("(join n \"\")"));
    bodyOf(top)->getLabel()->setSocketAt(1, test::parseExpression("b"));
    runFrames(1);
    EXPECT_EQ(text("$n"), "b") << "a name that a reporter gives";
}

TEST_F(CompiledCodeTest, OnlyTheRowsThatAnEditTouchedCompileAgain) {
    CountingCompiler counting;
    Code::useCompiler(&counting);
    declare("a", 0);
    declare("b", 0);
    Block* first = start("start; forever { set a (+ $a 1) }\n start; forever { set b (+ $b 2) }");
    runFrames(3);
    const int rows = counting.count;
    EXPECT_GT(rows, 0);
    runFrames(3);
    EXPECT_EQ(counting.count, rows) << "nothing was edited";

    // From here on each pass of the first script adds 100 to a instead of 1.
    bodyOf(first)->getLabel()->getSocketAt(1)->getSocketAt(1)->setValue("100");
    const int a = evaluate("$a").getInteger();
    const int b = evaluate("$b").getInteger();
    // Evaluating $a and $b can go through the compiler too, so the count starts over after them.
    // The later evaluations come after the count is checked.
    counting.count = 0;
    runFrames(1);
    EXPECT_EQ(counting.count, 1) << "the set block of the first script";
    const int passes = evaluate("$b").getInteger() - b;
    EXPECT_GT(passes, 0);
    EXPECT_EQ(passes % 2, 0);
    // The two loops share 19 passes in this frame, and b gains 2 at each of its own. If b gains
    // 18, it had 9 passes, which leaves 10 for the first script, so a gains 1000.
    EXPECT_EQ(evaluate("$a").getInteger() - a, 100 * (19 - passes / 2));
    Code::useCompiler(nullptr);
}

TEST_F(CompiledCodeTest, ClonesRunTheCodeOfTheirSource) {
    CountingCompiler counting;
    Code::useCompiler(&counting);
    const auto compiledFor = [&](int clones) {
        // Each call starts from an empty project, so the blocks and the log of the earlier call do
        // not count in this one.
        forgetProject();
        declareList("log");
        Sprite* cat = Sprite::addSprite({.label = "Cat"});  // a bare actor has no node to copy
        counting.count = 0;
        start(fmt::format("start; repeat {} {{ cloneActor self }}\n cloned; listAdd (+ $n 2) log", clones), cat);
        finish();
        // No n is declared, so it counts as 0 and each clone logs 0 + 2 = 2.
        EXPECT_EQ(text("@log"), fmt::format("{}", fmt::join(std::vector<std::string>(clones, "2"), " ")));
        return counting.count;
    };
    // If clones compiled code for themselves, twenty would give a higher count than one.
    EXPECT_EQ(compiledFor(1), compiledFor(20));
    Code::useCompiler(nullptr);
}

/// How many literal sockets under `block`, along its chain, have a label object of their own.
int literalObjectsUnder(const Block* block) {
    int count = 0;
    // A lambda cannot name itself, so it is handed to itself as the first argument to go down into
    // nested reporters.
    const auto row = [&](const auto& self, const Label* label) -> void {
        if (!label) return;
        for (int i = 0; i < label->getNumSockets(); ++i) {
            // findSocketAt() may give null, as for a literal without an object of its own, and
            // such a socket is not counted.
            const Label* socket = label->findSocketAt(i);
            if (socket && socket->isLiteral()) ++count;
            // A reporter does not count itself, but the literals inside it do, such as the 1 of (+
            // 1 ^v).
            if (socket && !socket->isLiteral()) self(self, socket);
        }
    };
    for (; block; block = block->getNext()) {
        row(row, block->getLabel());
        for (int i = 0; i < block->getNumContainerLabels(); ++i) row(row, block->getContainerLabelAt(i));
        // The blocks inside loops and branches are counted by recursion, each container along its
        // own chain.
        for (int i = 0; i < block->getNumContainers(); ++i) count += literalObjectsUnder(block->getContainerAt(i));
    }
    return count;
}

TEST_F(CompiledCodeTest, RunningMakesNoObjectsOfLiteralSockets) {
    declare("n", 0);
    declareList("log");
    const std::string_view source =
        "start; scriptVar v w; set v 2; repeat 3 { change n (+ 1 ^v) }; ifElse (> $n 5) { listAdd (call:twice 4) log }"
        " else { listAdd no log }; broadcast go; set m (+ \"a\" 3)\n"
        "receive go; listAdd (join got \" it\") log\n"
        "trigger (> $n 100); listAdd never log\n"
        "def:twice %x unnamed; return (* %x 2)";
    load(source);
    int before = 0;
    for (const Block* top : background()->getScripts()) before += literalObjectsUnder(top);
    // The count has to be zero before the run as well, or the one after it would not show what
    // running does.
    EXPECT_EQ(before, 0) << "the program as read";

    runtime().startScripts();
    finish();
    // Each of the three passes adds 1 + 2 to n. The 9 is over 5, so the first branch logs 4 * 2 =
    // 8, and the message's script adds its text after it.
    EXPECT_EQ(text("@log"), "8 got it");
    EXPECT_EQ(text("$m"), "a3");
    int after = 0;
    for (const Block* top : background()->getScripts()) after += literalObjectsUnder(top);
    EXPECT_EQ(after, 0);
}

TEST_F(CompiledCodeTest, FoldedOperatorsGiveWhatTheirStepsGive) {
    // Each is evaluated through its row, folded, and on the walk, which calls the steps.
    for (const std::string_view source : {"(+ 2 3)",
                                          "(+ 1 \"a\")",
                                          "(+ \"1\" \"2\")",
                                          "(+ 0.1 0.2)",
                                          "(- \"x\" 1)",
                                          "(* 1.5 4)",
                                          "(/ 1 0)",
                                          "(/ -1 0)",
                                          "(/ 0 0)",
                                          "(mod 7 0)",
                                          "(mod -7 3)",
                                          "(mod 7.9 2)",
                                          "(< \"a\" \"b\")",
                                          "(< 2 10)",
                                          "(< \"2\" \"10\")",
                                          "(= \"1.0\" 1)",
                                          "(= \"A\" \"a\")",
                                          "(> true false)",
                                          "(not \"false\")",
                                          "(not 0)",
                                          "(and 1 \"\")",
                                          "(or \"\" \"0\")",
                                          "(+ (* 2 3) (- 10 (/ 1 4)))",
                                          "(+ 99999999999 1)",
                                          "(* 100000000000000000000 100000000000000000000)"}) {
        const std::string compiled = text(source);
        std::string walked;
        {
            // Walking lasts until the closing brace, so the next source is compiled again.
            const test::WalkingScope walking;
            walked = text(source);
        }
        EXPECT_EQ(compiled, walked) << source;
    }
}

TEST_F(CompiledCodeTest, AnotherCompilerCompilesEveryLabelAgain) {
    const engine::Ref<Label> sum = test::parseExpression("(+ 2 3)");
    const auto script = engine::makeRef<Script>(nullptr, nullptr);
    script->setRunning(true);
    EXPECT_EQ(script->evaluateExpression(sum).getString(), "5");
    CountingCompiler counting;
    Code::useCompiler(&counting);
    // The label already has code from the evaluation above. Had that been used again, the new
    // compiler would have counted nothing.
    EXPECT_EQ(script->evaluateExpression(sum).getString(), "5");
    EXPECT_EQ(counting.count, 1);
    Code::useCompiler(nullptr);
}

TEST_F(CompiledCodeTest, OnlyPureOperatorsFold) {
    const engine::Ref<Label> draw = test::parseExpression("(+ (random 1 1000000000) 0)");
    const auto script = engine::makeRef<Script>(nullptr, nullptr);
    script->setRunning(true);
    std::set<std::string> draws;
    // A draw folded into a constant would repeat five times and leave one entry in the set. Five
    // equal draws out of a billion numbers are next to impossible by chance.
    for (int i = 0; i < 5; ++i) draws.insert(script->evaluateExpression(draw).getString());
    EXPECT_GT(draws.size(), 1u);

    declare("n", 1);
    const engine::Ref<Label> sum = test::parseExpression("(+ $n 1)");
    EXPECT_EQ(script->evaluateExpression(sum).getString(), "2");
    // The same label is evaluated again after n has changed, so a sum that had kept the 1 would
    // still give 2.
    declare("n", 41);
    EXPECT_EQ(script->evaluateExpression(sum).getString(), "42") << "a variable is read at each evaluation";
}

TEST_F(CompiledCodeTest, OperatorsWithAConstantSocketGiveWhatTheirStepsGive) {
    // Each operator with a variable on one side and a constant on the other, both ways round, against the walk.
    const std::vector<BlockValue> values = {"a", "12", "0.1", "", "-7", "true", 2.5, 0, BlockValue()};
    // 10 operators, 5 constants, 9 values and 2 orders make 900 comparisons.
    for (const std::string_view op : {"+", "-", "*", "/", "mod", "<", "=", ">", "and", "or"}) {
        for (const std::string_view constant : {"3", "\"x\"", "0", "\"\"", "-2.5"}) {
            for (const BlockValue& value : values) {
                // The value goes in through a variable, because an operator with two constants
                // would be folded and not reach the case meant here.
                declare("v", value);
                for (const std::string& source :
                     {fmt::format("({} $v {})", op, constant), fmt::format("({} {} $v)", op, constant)}) {
                    const std::string compiled = text(source);
                    std::string walked;
                    {
                        const test::WalkingScope walking;
                        walked = text(source);
                    }
                    EXPECT_EQ(compiled, walked) << source << " of " << value.getString();
                }
            }
        }
    }
}

TEST_F(CompiledCodeTest, CommandsAndListReportersThatTheCompilerRunsGiveWhatTheirStepsGive) {
    // Each command that compiled code runs in place of its step, with a constant or a variable in its value's socket,
    // once as a step of its own and once in passes of a loop that runs them in place, against the walk; and the list
    // reporters that find their list once.
    const std::vector<BlockValue> values = {"a", "12", "0.1", "", "-7", "true", 2.5, 0, BlockValue()};
    // And a reporter's text that reads as a number, which is kept as a text.
    const std::vector<std::string_view> constants = {"3", "0.5", "-2.5", "1e3", "\"x\"",      "\"\"",        "\" 4 \"",
                                                     "0", "99",  "last", "all", "(join 1 2)", "(join tr ue)"};
    const std::vector<std::string_view> commands = {
        "set v {}",     "change v {}",        "listAdd {} l",       "listInsert {} 2 l",     "listInsert x {} l",
        "listDel {} l", "listReplace {} l y", "listReplace 1 l {}", "set v (listItem {} l)", "change v (listLength l)"};
    const auto outcome = [&](const std::string& program, const BlockValue& value) {
        // The commands change v and the list, so each outcome needs a fresh project; otherwise the
        // walk would start from what the compiled run left.
        runtime().reset(true);
        declare("v", value);
        // None of the commands writes to w, so it still holds the first value in the second pass,
        // when v may have changed.
        declare("w", value);
        declareList("l", {1, "two", 3.5, "12", "true"});
        run(program);
        // The text forms, and the values as they are kept, with their types, which saving writes as they are.
        const BlockValue* kept = background()->getVariables().find("v");
        // The JSON form keeps the number 12 and the text "12" apart, which look the same as plain
        // text. v may be missing, hence the null check.
        return fmt::format("{} [{}] {} {}", text("$v"), text("@l"), kept ? toJsonText(*kept) : "none",
                           toJsonText(*background()->getLists().find("l")));
    };
    for (const std::string_view command : commands) {
        for (const std::string_view constant : constants) {
            for (const BlockValue& value : values) {
                // fmt::runtime() is needed because the pattern is not known at compile time. The
                // last command has no braces, and fmt ignores the argument left over.
                const std::string once = fmt::format(fmt::runtime(command), constant);
                const std::string ofVariable = fmt::format(fmt::runtime(command), "$w");
                // The second program runs the constant form and the variable form in turn, twice
                // over, so a pass also meets what the one before it left in v and the list.
                for (const std::string& program :
                     {once, fmt::format("requestBlocking {{ repeat 2 {{ {}; {} }} }}", once, ofVariable)}) {
                    const std::string compiled = outcome(program, value);
                    std::string walked;
                    {
                        const test::WalkingScope walking;
                        walked = outcome(program, value);
                    }
                    EXPECT_EQ(compiled, walked) << program << " of " << value.getString();
                }
            }
        }
    }
}

TEST_F(CompiledCodeTest, AListDeletedRenamedOrShadowedWhileALoopRunsIsFoundAgain) {
    using testing::StartsWith;
    Sprite* cat = addBareActor("Cat");
    declareList("log");
    declareList("other");
    declare("n", 0);
    declare("last", 0);
    // Each pass adds one more than the length, and reads the length and the last item back.
    Block* top =
        start("start; forever { listAdd (+ $n 1) log; set n (listLength log); set last (listItem last log) }", cat);
    runFrames(2);
    EXPECT_GT(evaluate("$n").getInteger(), 1);
    // A pass adds n + 1 and then sets n to the new length, so the length, n and the last item
    // agree after it.
    EXPECT_EQ(text("$n"), text("(listLength log)"));
    EXPECT_EQ(text("$last"), text("$n"));

    // The loop has found this list in earlier passes. Going on with that place would use a list
    // that no longer exists.
    background()->getLists().erase("log");
    runFrames(1);
    EXPECT_EQ(text("$n"), "0") << "no list has the name";
    EXPECT_EQ(text("$last"), "");

    declareList("log", {"a"});
    runFrames(1);
    // n is 0 when the list returns, so 1 is added first. With "a" before it the length is then 2,
    // so the next items are 3 and 4, and 2 is skipped.
    EXPECT_THAT(text("@log"), StartsWith("a 1 3 4 ")) << "a new list of the name";
    const std::string stage = text("@log");

    // The stage's list stays where it is, but the script belongs to the cat, so the same name has
    // to lead to the cat's list from the next pass on.
    declareList("log", {"b"}, cat);
    runFrames(1);
    EXPECT_THAT(text("@log", cat), StartsWith("b ")) << "the actor's list comes before the stage's";
    EXPECT_EQ(text("$n", cat), text("(listLength log)", cat));
    EXPECT_EQ(text("@log"), stage);

    const std::string own = text("@log", cat);
    Label* add = bodyOf(top)->getLabel();
    // The list's name is in the last socket of the add block. The length block below has to change
    // as well, while the block that reads the last item goes on naming log.
    add->getSocketAt(add->getNumSockets() - 1)->setValue("other");
    bodyOf(top)->getNext()->getLabel()->getSocketAt(1)->getSocketAt(0)->setValue("other");
    runFrames(1);
    // n still holds the length of the cat's log at the first pass, so a log of 20 items makes 21
    // the first item. The new list then has length 1, which gives 2 and 3.
    EXPECT_THAT(text("@other"), StartsWith(text("(+ 1 (listLength log))", cat) + " 2 3 "))
        << "the list that the blocks name now";
    EXPECT_EQ(text("@log", cat), own);
    EXPECT_EQ(text("@log"), stage);
}

TEST_F(CompiledCodeTest, ClonesFindTheirOwnListsThroughTheCodeTheyShare) {
    // The clones take turns at each pass, so that the place found by one is not the next one's.
    const auto played = [&] {
        forgetProject();
        Sprite* cat = Sprite::addSprite({.label = "Cat"});
        declareList("log");
        // The cat's list is there before the clones are made, so each clone starts with an empty
        // one of its own.
        declareList("mine", {}, cat);
        start(
            "start; repeat 3 { cloneActor self }\n"
            "cloned; repeat 3 { listAdd x mine; listReplace 1 mine (listLength mine); listAdd (listItem 1 mine) log }; "
            "listDel 1 mine; listAdd (listLength mine) log",
            cat);
        finish();
        return text("@log") + " / " + text("@mine", cat);
    };
    const std::string compiled = played();
    std::string walked;
    {
        const test::WalkingScope walking;
        walked = played();
    }
    // Each clone logs 1, 2 and 3 and then 2, the length after one deletion, and the three clones'
    // entries are interleaved. Nothing follows the slash because the cat's own list stays empty.
    EXPECT_EQ(compiled, "1 2 1 3 2 1 3 2 3 2 2 2 / ") << "each clone counts its own list, from 1 to 3";
    EXPECT_EQ(compiled, walked);
}

}
}
