/*
 * Calls functions as commands and as reporters and checks how arguments are bound, which
 * definition is found, as which actor it runs, and how far recursion may go. Some tests edit a
 * definition between or during calls, because a call must follow the scripts as they now are while
 * a running one keeps its arguments. The last tests limit depth and time and check that a call
 * that is cut off, or that stops its caller, leaves the caller's state consistent.
 */
#include "engine/core/Clock.h"
#include "tests/runtime/support/Program.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using FunctionTest = test::RuntimeTest;

TEST_F(FunctionTest, CallsHaveTheirOwnArgumentsAndVariables) {
    // A missing argument joins as an empty text, giving "a/", and a fifth argument for four
    // parameters is dropped. A parameter without a name is reached as param0. In the recursive
    // case each call logs after the inner one returns, so the order is 0 1 2 and each level still
    // has its own n. A script variable of the caller is null inside f, and what f sets does not
    // come back.
    expectLogs({
        {"call:f a\n def:f %x %y; listAdd (+ %x (+ / %y)) log", "a/"},
        {"call:f 1 2 3 4 5\n def:f %a %b %c %d; listAdd %d %a log", "4 1"},
        {"call:f a\n def:f unnamed; listAdd %param0 log", "a"},
        {"call:f 2\n def:f %n; if (> %n 0) { call:f (- %n 1) }; listAdd %n log", "0 1 2"},
        {"scriptVar v; set v 1; call:f; listAdd ^v log\n def:f; listAdd ^v log; scriptVar ^v; set v 2", "null 1"},
        {"call:f; listAdd b log\n def:f; forever { listAdd a log; return 1 }", "a b"},
        {"call:missing; listAdd (call:missing) (call:f) log\n def:f", "null null"},
        {"listAdd (call:f) log\n def:f; set x (call:g)\n def:g; return 1", ""},
        {"listAdd (call:fact 5) log\n def:fact %n; if (< %n 2) { return 1 }; return (* %n (call:fact (- %n 1)))",
         "120"},
        {"repeat (call:f) { listAdd a log }\n def:f; repeat 5 { break }; repeat 5 { return 2 }", "a a"},
        {"repeat 2 { listAdd (call:f) log }\n def:f; stop \"function call chain\"", "null null"},
    });
}

TEST_F(FunctionTest, EachCallBindsItsOwnParametersWhereTheLastCallHadOthers) {
    // The names swap places between f and g, so a position remembered from one call would give
    // wrong results in the next. Of two parameters with the same name the later wins, hence d.
    // Reading %y in g, which lacks it, gives an empty text and not f's earlier b, and neither does
    // the last call find that b for its missing argument.
    expectLogs({
        {"listAdd (call:f a b) (call:g c d) (call:f e f) log\n def:f %x %y; return (+ %x %y)\n"
         "def:g %y %x; return (+ %y %x)",
         "ab cd ef"},
        {"call:f 1; call:f 2; listAdd %x log\n def:f %x; listAdd %x log; set %x 9; listAdd %x log", "1 9 2 9 "},
        {"call:f a; listAdd (call:g b) (call:h c d) log\n def:f unnamed; listAdd %param0 log\n"
         "def:g unnamed; return (+ %param0 !)\n def:h %a %a; return %a",
         "a ! d"},
        {"listAdd (call:f a b) (call:g c) (call:f d) log\n def:f %x %y; return (+ %x %y)\n def:g %x; return %y",
         "ab  d"},
    });
}

TEST_F(FunctionTest, AParameterIsTheArgumentOfTheInnermostCall) {
    // In the second case change raises the parameter from 1 to 3, and both ways of reading it give
    // 3, so the sum is 6 while the variable stays "outer". In the last case g reads n as empty;
    // had it seen the caller's n, the result would be 10.
    expectLogs({
        // A parameter hides a variable of its name, for reading and for setting, for the length of the call.
        {"set x outer; call:f in; listAdd $x log\n def:f %x; listAdd %x $x log; set x changed; listAdd %x log",
         "in in changed outer"},
        {"set x outer; listAdd (call:f 1) $x log\n def:f %x; change x 2; return (+ $x %x)", "6 outer"},
        // Numbers keep the text they were given, and computed ones print as numbers do.
        {"listAdd (call:id 1.50) (call:id (/ 1 3)) (call:id 007) (call:id (* 2 0.5)) log\n def:id %v; return %v",
         "1.50 0.333333 007 1"},
        // The same depth serves a command call, which numbers a parameter without a name, then a reporter call.
        {"call:f a; listAdd (+ P (+ (call:f b) Q)) log\n"
         "def:f unnamed; listAdd (+ L (+ %param0 R)) log; return %param0",
         "LaR LR PQ"},
        // Recursion through three parameters that trade places at each call.
        {"listAdd (call:tak 6 4 2) (call:tak 7 4 2) log\n def:tak %x %y %z\n"
         "if (< %y %x) {\n"
         "  return (call:tak (call:tak (- %x 1) %y %z) (call:tak (- %y 1) %z %x) (call:tak (- %z 1) %x %y))\n"
         "}\n"
         "return %z",
         "3 4"},
        // A parameter read in a function that lacks it, in a call made from one that has it.
        {"listAdd (call:f 5) log\n def:f %n; return (+ %n (call:g))\n def:g %m; return %n", "5"},
    });
}

TEST_F(FunctionTest, RecursionAtItsLimitStillBindsEachCallsArguments) {
    load(
        "def:down %n; if (< %n 1) { return done }; return (call:down (- %n 1))\n"
        "def:sum %n; if (< %n 1) { return 0 }; return (+ %n (call:sum (- %n 1)))");
    // Counting 127 down to 0 takes 128 nested calls, the most that are allowed; 128 needs one more
    // and gives an empty text. The sum is 127 * 128 / 2 = 8128. The short calls at the end show
    // that reaching the limit does not spoil later ones.
    expectTexts({{"(call:down 127)", "done"},
                 {"(call:down 128)", ""},
                 {"(call:sum 127)", "8128"},
                 {"(call:down 3)", "done"},
                 {"(call:sum 4)", "10"}});
}

TEST_F(FunctionTest, AnEditOfAFunctionTakesEffectAtItsNextCall) {
    Block* definition = load("def:f %x %y; return (+ %x %y)");
    EXPECT_EQ(text("(+ (call:f a b) (call:f c d))"), "abcd");

    // The parameters trade names: the code of the body is not compiled again, and reads them where they now are.
    definition->getLabel()->getSocketAt(0)->setName("y");
    definition->getLabel()->getSocketAt(1)->setName("x");
    // a now goes to y and b to x, and the body still joins x before y.
    EXPECT_EQ(text("(call:f a b)"), "ba");

    definition->getLabel()->getSocketAt(1)->setName("z");
    EXPECT_EQ(text("(call:f a b)"), "a") << "x is no parameter now";

    definition->getLabel()->setSocketAt(1, test::parseExpression("%x"));
    EXPECT_EQ(text("(call:f a b)"), "ba") << "a parameter put in";
}

TEST_F(FunctionTest, AFunctionEditedWhileItRunsGoesOnWithTheArgumentsOfItsCall) {
    declare("out", "");
    // The wait of 0 in the endless loop keeps the call alive across frames, so the edits below
    // reach it midway.
    start("start; call:f 1 2\n def:f %a %b; forever { set out (+ %a %b); wait 0 }");
    Block* definition = background()->findFunction("f");
    runFrames(2);
    EXPECT_EQ(text("$out"), "3");

    // The running call keeps the names that it was called with; its body reads the name that it now has.
    definition->getLabel()->getSocketAt(0)->setName("c");
    runFrames(2);
    EXPECT_EQ(text("$out"), "3");
    // The path goes from the definition to the forever block, to the set inside it, and to its
    // sum, whose first socket is %a.
    Label* sum = definition->getNext()->getContainerAt(0)->getLabel()->getSocketAt(1);
    sum->getSocketAt(0)->setName("c");
    runFrames(2);
    // The call knows a and b but no c, so the sum is an empty text joined with 2.
    EXPECT_EQ(text("$out"), "2");
}

TEST_F(FunctionTest, AMemberRunsAsItsActorAndALibraryAsTheCaller) {
    Sprite* cat = addBareActor("Cat");
    Sprite* dog = addBareActor("Dog");
    declare("name", "cat", cat);
    declare("name", "dog", dog);
    declare("name", "stage");
    declareList("log");
    const std::string_view functions = "def:who %mark; return (+ $name %mark)\n def:tell; listAdd $name log";
    Sprite* library = Sprite::addSpriteLibrary("util");
    library->setLibraryName("util");
    // The cat gets no functions of its own, which is why asking "self" for who gives null.
    for (Sprite* owner : {dog, background(), library}) load(functions, owner);

    // In order: the dog logs its own name, the unknown actor falls back to the stage, and the
    // library function runs as the calling cat. The library call without "util::" logs nothing, so
    // the second "cat" comes from the final listAdd.
    run("callMember Dog tell; callMember Nobody tell; callLibrary:util::tell; callLibrary:tell; listAdd $name log",
        cat);
    expectTexts({{"@log", "dog stage cat cat"},
                 {"(callMember Dog who !)", "dog!"},
                 {"(callMember self who !)", "null"},
                 {"(callLibrary:util::who ?)", "cat?"},
                 {"(callLibrary:util::who::x)", "null"}},
                cat);
}

TEST_F(FunctionTest, ACallFindsTheDefinitionAsTheScriptsAreNow) {
    load("def:f; return one\n def:f; return two\n def:g; return three");
    Sprite& stage = *background();
    EXPECT_EQ(text("(call:f)"), "one") << "the first of that name";

    Block* first = stage.getScripts()[0];
    first->setName("h");
    expectTexts({{"(call:f)", "two"}, {"(call:h)", "one"}});

    // The Ref keeps the block alive while it is out of the stage's list, so that it can be put
    // back further down.
    const engine::Ref<Block> added = test::parseScripts("def:f; return four").front();
    stage.insertScriptAt(added, 0);
    EXPECT_EQ(text("(call:f)"), "four") << "a definition put in front";

    // A list of scripts taken earlier and changed later, with calls in between.
    Sprite::Scripts& scripts = stage.getScripts();
    EXPECT_EQ(text("(call:g)"), "three");
    // The list is now h, the f returning two, and g. Dropping the last one removes g, and the
    // reordering then puts the added f in front of h and the other f.
    scripts.erase(scripts.begin());
    EXPECT_EQ(text("(call:f)"), "two") << "a definition taken out";
    scripts.pop_back();
    EXPECT_EQ(text("(call:g)"), "null");
    scripts.push_back(added);
    stage.reorderRuntimeBlocks({added, scripts[0], scripts[1]});
    EXPECT_EQ(text("(call:f)"), "four");
    // Moved to index 2, the added definition stands behind the older f, which is found first
    // again.
    stage.adjustScriptIndex(added, 2);
    EXPECT_EQ(text("(call:f)"), "two");
    EXPECT_EQ(stage.findFunction("h"), first);
}

TEST_F(FunctionTest, RecursionIsBounded) {
    declare("n", 0);
    load("def:deep; change n 1; return (call:deep)");
    EXPECT_EQ(text("(call:deep)"), "");
    // Each reporter call raises n once before going deeper, so n gives the number of calls that
    // were let through.
    EXPECT_EQ(text("$n"), "128");

    run("set n 0; call:down; set n -1\n def:down; change n 1; call:down");
    // Command calls have a much higher limit. Reaching it ends the script: n would be -1 if the
    // set after the call still ran.
    EXPECT_EQ(text("$n"), "100000");
}

TEST_F(FunctionTest, DeepExpressionsInDeepCallsDoNotOverflowTheStack) {
    std::string sum = "(call:f)";
    // Each call holds 900 nested sums around the next one, so at 128 levels over 100,000
    // expressions are open at once. The value does not matter, just that one comes back.
    for (int i = 0; i < 900; ++i) sum = "(+ 1 " + sum + ")";
    load("def:f; return " + sum);
    EXPECT_NE(text("(call:f)"), "");
}

TEST_F(FunctionTest, NestedCallsShareOneSecond) {
    // Two calls at each level double the work with every step down, so the depth limit alone would
    // not end this in any useful time. A time limit counted anew for each nested call would not
    // either.
    load("def:branch; return (+ (call:branch) (call:branch))");
    const auto before = engine::Clock::realTime();
    evaluate("(call:branch)");
    EXPECT_LT(engine::Clock::realTime() - before, std::chrono::seconds(5));
}

TEST_F(FunctionTest, ACallThatIsCutOffLeavesNothingBehind) {
    const auto before = engine::Clock::now();
    expectLogs(
        {{"scriptVar v; set v mine; listAdd (call:slow) ^v log\n"
          "def:slow; repeat 3 { call:sleep; listAdd late log }\n def:sleep; wait 2",
          "null mine"}});
    // One sleep alone lasts 2 seconds and three would last 6, so staying under 1.2 means that the
    // call was cut off during the first. It yields null, "late" is not logged and the caller still
    // has its own v.
    EXPECT_LT(engine::Clock::now() - before, std::chrono::milliseconds(1200));
}

TEST_F(FunctionTest, ACallKeepsTheReceivedValueAndRevivesNoScript) {
    // The first case calls a function between receiving a message and reading it, and the value
    // must still be "hi". In the other two the called function stops the scripts or deletes the
    // actor, one of them two calls deep, and the caller must not go on to log b.
    expectLogs({
        {"postMessage go any hi\n receive go; set x (call:f); listAdd (messageValue) log\n def:f; return 1", "hi"},
        {"repeat (call:f) { listAdd a log }; listAdd b log\n def:f; stop all", ""},
        {"set x (call:f); listAdd b log\n def:f; call:g\n def:g; deleteActor", ""},
    });
}

}
}
