/*
 * Runs short scripts in a textual block notation and compares what they give with expected texts,
 * for operators, variables, properties, lists, objects and size limits. In the tables, an
 * expression stands beside the text of its value, or a whole program beside the text of the list
 * "log" once it has run. Variables and lists are declared first, on the stage unless an actor is
 * passed, and the scripts then find them by name. State stays between calls within one test, so
 * later expectations often build on values that earlier runs left behind.
 */
#include <fmt/format.h>

#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using DataTest = test::RuntimeTest;

// Adding falls back to joining: 1.50 and 1 give "1.501", yet multiplying takes 1.50 as a number
// and gives 3. A joined text that reads as a number still adds, so "1" and 3 give 4. Remainders
// cut their operands to whole numbers (7.9 and 2.5 become 7 and 2, leaving 1) and take the sign of
// the first. The lowest 32-bit integer with -1 needs its own case, because that remainder
// overflows in C++. Two texts compare as texts, which puts "10" before "9".
TEST_F(DataTest, Operators) {
    expectTexts({
        {"(+ 2 3)", "5"},
        {"(+ a 1)", "a1"},
        {"(+ 1.50 1)", "1.501"},
        {"(+ (+ 1 \"\") 3)", "4"},
        {"(+ true 1)", "2"},
        {"(+ 1)", "1"},
        {"(- a 1)", "nan"},
        {"(* 1.50 2)", "3"},
        {"(/ 1 0)", "inf"},
        {"(/ 0 0)", "nan"},
        {"(- inf inf)", "nan"},
        {"(mod 7 0)", "nan"},
        {"(mod -7 3)", "-1"},
        {"(mod 7.9 2.5)", "1"},
        {"(mod -1e30 -1)", "0"},
        {"(mod -2147483648 -1)", "0"},
        {"(round -2.5)", "-3"},
        {"(< 10 9)", "false"},
        {"(< (+ 10 \"\") (+ 9 \"\"))", "true"},
        {"(< B a)", "true"},
        {"(> é z)", "true"},
        {"(= abc ABC)", "false"},
        {"(= 1 1.0)", "true"},
        {"(or (< a 1) (or (= a 1) (> a 1)))", "false"},
        {"(and 1 (not \"\"))", "true"},
        {"(?unheardOf 1)", "null"},
        {"(blockControlForever)", "null"},
        {"(nop)", "true"},
    });
    // Neither operator skips its second argument: f runs once for each set, so two entries are
    // logged although the first argument already decides both results.
    expectLogs({{"set x (and false (call:f)); set x (or true (call:f))\n def:f; listAdd a log", "a a"}});
}

TEST_F(DataTest, RandomPicksCoverTheirRange) {
    std::set<std::string> picks;
    // The bounds are given in reverse and must still both be reachable. With 200 even draws the
    // chance of missing one of three values is negligible, and the set sorts the picks for the
    // ordered comparison.
    for (int i = 0; i < 200; ++i) picks.insert(text("(random 3 1)"));
    EXPECT_THAT(picks, testing::ElementsAre("1", "2", "3"));

    // One fractional bound is enough to make the result a Double, where whole bounds give whole
    // numbers.
    const BlockValue fraction = evaluate("(random 1 2.5)");
    EXPECT_EQ(fraction.getType(), BlockValue::Type::Double);
    EXPECT_THAT(fraction.getDouble(), testing::AllOf(testing::Ge(1), testing::Le(2.5)));
}

TEST_F(DataTest, EachBlockSearchesTheScopesInItsOwnOrder) {
    Sprite* cat = addBareActor("Cat");
    declare("both", 1);
    declareList("both", {"item"});
    declare("own", 1, cat);
    declareList("own", {"item"}, cat);
    expectTexts({{"$both", "1"}, {"@both", "item"}, {"$own", "1"}, {"@own", "item"}, {"$none", ""}}, cat);

    // For the name that the stage has twice, set replaces the list with "new" while change raises
    // the variable from 1 to 2. For the actor's own name, set takes the variable and leaves the
    // list alone. Neither changing an unknown name nor setting an empty one creates anything, but
    // setting the computed name "made" adds a transient variable to the actor.
    run("set both new; change both 1; set $own 5; change none 1; set \"\" 1; set (+ m ade) 7", cat);
    EXPECT_EQ(background()->getLists().get("both").getString(), "new");
    expectTexts({{"$both", "2"}, {"$own", "5"}, {"@own", "item"}, {"$none", ""}}, cat);
    EXPECT_THAT(cat->getVarTransient().keys(), testing::ElementsAre("made"));
}

TEST_F(DataTest, BlocksThatRunAgainFindTheirVariableWhereverItIsNow) {
    // The same blocks run each time, so whatever they found last must not stand in for what is there now.
    Sprite* cat = Sprite::addSprite({.label = "Cat"});
    declare("x", 10);
    declare("a", 1, cat);
    declare("y", 0, cat);
    declareList("log", {}, cat);
    // f returns what it logs, so one call shows both which x was raised and which y was written
    // and read back.
    load("def:f; change x 1; set y $x; listAdd $y log; return $y\n def:g %x; change x 1; return (+ %x $x)", cat);
    const auto call = [&](std::string_view function, Sprite* actor) { return text(function, actor); };

    EXPECT_EQ(call("(call:f)", cat), "11") << "on the stage";
    declare("x", 100, cat);
    EXPECT_EQ(call("(call:f)", cat), "101") << "the actor's own, put in front of the stage's";
    EXPECT_EQ(text("$x"), "11");
    cat->getVariables().erase("x");
    EXPECT_EQ(call("(call:f)", cat), "12") << "the actor's deleted again";
    // The change raises the parameter from 5 to 6 and leaves the stage's x at 6 less than the sum:
    // 6 + $x gives 12 only if $x is what the stage holds at that moment.
    EXPECT_EQ(call("(call:g 5)", cat), "12") << "the parameter, before the variables";
    EXPECT_EQ(text("$x"), "12");

    for (int i = 0; i < 20; ++i) declare(fmt::format("s{}", i), i);  // past where a table keeps an index
    background()->getVariables().erase("s0");
    EXPECT_EQ(call("(call:f)", cat), "13");
    static_cast<void>(background()->getVariables().keys());  // which sorts the entries
    EXPECT_EQ(call("(call:f)", cat), "14");

    // The clone raises its own x from 1000 to 1001 and logs to its own list, so 1001 is absent
    // from the cat's log checked below.
    const engine::Ref<Sprite> copy = cat->clone(false);
    copy->getVariables().erase("a");  // moves y
    copy->getVariables().set("x", 1000);
    EXPECT_EQ(call("(call:f)", copy), "1001") << "a clone, with its own variables in another order";
    EXPECT_EQ(call("(call:f)", cat), "15");
    EXPECT_EQ(text("$y", copy), "1001");
    EXPECT_EQ(text("$y", cat), "15");

    // The copy holds x at 15; putting it back after the call on 50 returns the stage to that
    // value.
    const ValueTable variables = background()->getVariables();
    background()->getVariables() = ValueTable();
    declare("x", 50);
    EXPECT_EQ(call("(call:f)", cat), "51") << "the stage's variables replaced";
    background()->getVariables() = variables;

    Block* definition = cat->findFunction("f");
    // Two steps after the definition stands "set y $x", whose socket 1 is the $x reporter. Renamed
    // to a, it reads the cat's a, which is 1, while x goes on being raised.
    Label* reader = definition->getNext()->getNext()->getLabel()->findSocketAt(1);
    ASSERT_NE(reader, nullptr);
    reader->setName("a");
    EXPECT_EQ(call("(call:f)", cat), "1") << "the reporter renamed";
    EXPECT_EQ(text("@log", cat), "11 101 12 13 14 15 51 1");

    const engine::Ref<Sprite> stage = Sprite::createBackground();
    stage->getVariables().set("x", 70);
    EXPECT_EQ(call("(call:f)", cat), "1") << "still on the old stage";
    runtime().setBackground(stage);
    EXPECT_EQ(call("(call:f)", cat), "1");
    EXPECT_EQ(text("$x"), "71") << "on another stage";
}

TEST_F(DataTest, VariablesAreReadAsNativeValuesButParametersAreNot) {
    declare("n", "12");
    load("def:same %x; return %x");
    EXPECT_TRUE(evaluate("$n").isSame(12));
    EXPECT_TRUE(evaluate("(call:same (+ 12 \"\"))").isText());
}

TEST_F(DataTest, PropertiesFallBackToVariables) {
    Sprite* cat = addBareActor("Cat");
    declare("lives", 9, cat);
    declare("score", 0);
    // An unknown actor name makes the setter act on the cat itself, so its lives become 8, while
    // the getter answers the same name with an empty text. Score is not the cat's, so the write
    // goes on to the stage's variable.
    run("varPropSet lives Nobody 8; varPropSet score Cat 1; varPropSet mood self calm; varPropSet day stage 2\n"
        "varPropSet \"x linear velocity\" self left; varPropSet effect/blur self 1; varPropSet volume self 5",
        cat);
    expectTexts({{"(varPropGet lives Cat)", "8"},
                 {"(varPropGet score any)", "1"},
                 {"(varPropGet score Cat)", ""},
                 {"(varPropGet day stage)", "2"},
                 {"(varPropGet volume Cat)", "0"},
                 {"(varPropGet lives Nobody)", ""},
                 {"(varPropGet size self)", ""},
                 {"(varPropGet \"scene name\" stage)", ""}});
    EXPECT_THAT(cat->getVarTransient().keys(), testing::ElementsAre("mood"));
}

TEST_F(DataTest, Lists) {
    const std::string abc = "listAdd a b c log; ";
    // Arguments of listAdd are read and appended one at a time: after a and the empty item 9,
    // "last" is that empty item and the length is already 6. Position 0 appends on insertion but
    // deletes nothing, and 1.9 means 1. In the last case the value is read first, when the list
    // has 4 items, and the place second, when it has 5, so the 4 lands in the fifth place.
    expectLogs({
        {abc + "listInsert x y 2 log; listInsert z 0 log; listInsert e last @log", "a x y b c z e"},
        {abc + "listDel 0 log; listDel 4 log; listDel any log; listDel 1 log; listDel last log", "b"},
        {abc + "listDel all log; listInsert x any log; listReplace any log y", "y"},
        {abc + "listReplace last log x; listReplace 1.9 log y; listReplace 4 log z", "y b x"},
        {abc + "listAdd (listItem 1 log) (listItem 9 log) (listItem last log) (listLength log) log", "a b c a   6"},
        {"set l (objGet a b); listAdd a l; set t text; listAdd a t; listAdd $l $t log", "a text"},
        {"set alias @log; listAdd a alias", "a"},
        {"set x (listItem (call:f) log); listDel (call:f) log\n def:f; listAdd called log", ""},
        {abc + "listReplace (call:f) log x; listInsert (call:f) 1 log\n def:f; listDel all log; return 3", "3"},
        // The item's value is read before its place.
        {abc + "listReplace (call:f) log (call:f)\n def:f; listAdd x log; return (listLength log)", "a b c x 4"},
    });
}

TEST_F(DataTest, ContainsComparesNumbersByValue) {
    // The number 5 matches 5.0 and the computed 7 matches the text "7", but 1 does not match true,
    // and a null matches the empty item.
    declareList("l", {5.0, "7", "a", true, {}});
    expectTexts({{"(listContains l 5)", "true"},
                 {"(listContains l (+ 3 4))", "true"},
                 {"(listContains l true)", "true"},
                 {"(listContains l (objGet a b))", "true"},
                 {"(listContains l A)", "false"},
                 {"(listContains l 1)", "false"},
                 {"(listContains none 5)", "false"}});
}

TEST_F(DataTest, Objects) {
    const std::string object = "set o (objNew); objSet $o a 1; objSet $o b 2; ";
    // Setting an existing key moves it to the end, hence "b a", and an empty key is ignored. On a
    // list the keys count from 0: setting index 2 of an empty list fills the gap with zeros, and a
    // huge index is ignored. Key -1 turns the list into an object, a change also seen through the
    // second variable that holds it.
    expectLogs({
        {object + "objSet $o a 3; objSet $o \"\" 4; listAdd (objKeys $o) (objValues $o) log", "b a 2 3"},
        {object + "objDel $o a; listAdd $o (objLength $o) (objGet $o a) log", R"({"b":2} 1 null)"},
        {"objSet @log 2 x; objSet @log 0 y; objSet @log 2000000000 z", "y 0 x"},
        {"listAdd a b c log; objDel @log (+ 0 1); objDel @log x; objDel @log 2", "a c"},
        {"listAdd a log; listAdd (objGet @log 0) (objGet @log length) (objGet @log 9) (objKeys @log) log",
         "a a 2 null 0 1 2 3"},
        {"set l (listNew); listAdd a l; set same $l; objSet $l -1 b; listAdd $same log", R"({"0":"a","-1":"b"})"},
        {"listAdd a @log log", "a null"},
    });
}

TEST_F(DataTest, TheRuntimeKeepsAWorldState) {
    // The level is read back through the runtime's own object after the reset, so the state must
    // outlast it. Text that is no JSON is kept as it is.
    run("set o (objNew); objSet $o level 3; objSet VexlorRuntime worldState $o");
    runtime().reset(true);
    EXPECT_EQ(text("(objGet (objGet VexlorRuntime worldState) level)"), "3");
    run("objSet VexlorRuntime worldState \"not json\"");
    expectTexts({{"(objGet VexlorRuntime worldState)", "not json"}, {"(objGet VexlorRuntime notchInset)", "0"}});
}

TEST_F(DataTest, TextsAndListsStopGrowing) {
    // Thirty doublings of one byte would make 2^30 bytes; growth has to stop at exactly the limit.
    run("set t x; repeat 30 { set t (+ $t $t) }");
    EXPECT_EQ(evaluate("$t").textView().size(), BlockValue::kMaxTextBytes);

    // One place is free: a takes it, and b, the insertion at the front and the write at index
    // 5000000, just past the end, are dropped. The last item therefore stays a.
    declareList("l", ValueList(BlockValue::kMaxItems - 1));
    run("listAdd a b l; listInsert c 1 l; objSet @l 5000000 d");
    expectTexts({{"(listLength l)", "5000000"}, {"(listItem last l)", "a"}});
}

}
}
