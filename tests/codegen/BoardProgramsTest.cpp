// Compiled programs run on the test machine: they print what the blocks say they do, and every script ends with
// its stack as it started.

#include <gtest/gtest.h>

#include "engine/core/ZipReader.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "tests/codegen/support/BoardCompile.h"
#include "util/JsonUtils.h"

namespace test {
namespace {

using Lines = std::vector<std::string>;

// Compiles the source, runs its start scripts and hands back the machine, so that a test can read
// what was printed. A variable or list that the source uses by name must be listed here too, since
// an unknown name is a compile error.
BoardMachine runBoard(std::string_view source, std::initializer_list<std::string_view> variables = {},
                      std::initializer_list<std::string_view> lists = {}) {
    BoardMachine machine(compileBoard(source, variables, lists));
    machine.start();
    return machine;
}

// The loop calls double with 1, 3 and 5, so the list holds 2, 6 and 10 before the broadcast goes
// out. The receiver reads the same global list, which ties the four features together in one
// result.
TEST(BoardPrograms, FunctionForLoopListAndBroadcast) {
    const BoardMachine machine = runBoard(R"(
        start
        for $i 1 5 2 { listAdd (call:double $i) @items }
        broadcast show

        receive show
        forEach @items $item { VexlorVMSerialPrint (join "item " $item) }
        VexlorVMSerialPrint (join "count " (listLength @items))

        def:double %x
        return (* %x 2)
    )",
                                          {"i", "item"}, {"items"});
    EXPECT_EQ(machine.serial(), (Lines{"item 2", "item 6", "item 10", "count 3"}));
    // Both scripts must have halted; one that is still waiting or looping would be counted here.
    EXPECT_EQ(machine.runningScripts(), 0);
}

TEST(BoardPrograms, LoopsRunTheirPasses) {
    struct Case {
        const char* program;
        Lines printed;
    } cases[] = {
        {"repeat 3 { VexlorVMSerialPrint r }", {"r", "r", "r"}},
        {"repeat 0 { VexlorVMSerialPrint r }", {"r"}},  // the count is tested after each pass
        {"for $i 1 5 2 { VexlorVMSerialPrint $i }", {"1", "3", "5"}},
        {"for $i 5 1 -2 { VexlorVMSerialPrint $i }", {"5", "3", "1"}},
        {"for $i 1 5 0 { VexlorVMSerialPrint $i }", {}},
        {"set i 0; while (< $i 3) { change i 1; VexlorVMSerialPrint $i }", {"1", "2", "3"}},
        {"set i 0; repeatUntil (> $i 1) { change i 1; VexlorVMSerialPrint $i }", {"1", "2"}},
        {"for $i 1 9 1 { if (= $i 3) { continue }; if (= $i 5) { break }; VexlorVMSerialPrint $i }", {"1", "2", "4"}},
        {"set i 7; ifElse (< $i 5) { VexlorVMSerialPrint a } elif (< $i 9) { VexlorVMSerialPrint b } else { "
         "VexlorVMSerialPrint c }",
         {"b"}},
        {"VexlorVMSerialPrint (controlIfElse (> 2 1) yes no)", {"yes"}},
    };
    // Each case gets a machine of its own, so the value that one program leaves in i cannot reach
    // the next.
    for (const Case& c : cases) {
        const BoardMachine machine = runBoard(std::string("start\n") + c.program, {"i"});
        EXPECT_EQ(machine.serial(), c.printed) << c.program;
    }
}

// The first loop skips b and prints a and c, the second stops at b after printing a. In the third,
// break leaves just the forEach, so repeat makes its second pass and prints a again. Since repeat
// keeps its count on the stack, a forEach that left a word behind on break would spoil that count.
TEST(BoardPrograms, ForEachVisitsEveryItemAndLeavesTheStackAsItWas) {
    const BoardMachine machine = runBoard(R"(
        start
        listAdd a @l; listAdd b @l; listAdd c @l
        forEach @l $x { if (= $x b) { continue }; VexlorVMSerialPrint $x }
        forEach @l $x { if (= $x b) { break }; VexlorVMSerialPrint $x }
        repeat 2 { forEach @l $x { VexlorVMSerialPrint $x; break } }
    )",
                                          {"x"}, {"l"});
    EXPECT_EQ(machine.serial(), (Lines{"a", "c", "a", "a", "a"}));
}

// The second script sets go to 1 after its wait. The loop then prints once and sets go to 2, which
// makes its condition false again, so a single line is expected. The loop itself does not end,
// which is why running scripts are not counted here.
TEST(BoardPrograms, ForeverIfYieldsWhileItsConditionIsFalse) {
    // Only another script can make the condition true, so the loop must let it run.
    const BoardMachine machine = runBoard(R"(
        start
        foreverIf (= $go 1) { VexlorVMSerialPrint went; set go 2 }

        start
        VexlorVMWait 30
        set go 1
    )",
                                          {"go"});
    EXPECT_EQ(machine.serial(), Lines{"went"});
}

// The four results are printed on one line: neg for -4, 0 for 3, 2 from the nested loops and 0
// from leave. The return in loop happens inside both a repeat and a for, so the values those loops
// hold on the stack must not get in the way of the result.
TEST(BoardPrograms, ReturnsInsideAFunction) {
    const BoardMachine machine = runBoard(R"(
        start
        VexlorVMSerialPrint (call:sign -4) (call:sign 3) (call:loop) (call:leave)

        def:sign %x
        if (< %x 0) { return neg }

        def:leave
        forever { break }
        return never

        def:loop
        repeat 5 { for $i 1 3 1 { if (= $i 2) { return $i } } }
        return never
    )",
                                          {"i"});
    // A return inside an if does not end the function: it falls through to the closing return of 0. Nor does a
    // return after a forever loop, which is never compiled, though "break" leaves the loop.
    EXPECT_EQ(machine.serial(), Lines{"neg020"});
}

// Here ^n goes from 4 to 5. In bump, ^k takes the value 10 before %p is raised to 15, so the sum
// is 25 and the line reads 5 followed by 25. Had ^k followed the parameter, the sum would be 30.
TEST(BoardPrograms, ScriptVariablesAndParameters) {
    const BoardMachine machine = runBoard(R"(
        start
        scriptVar ^n
        set ^n 4
        change ^n 1
        VexlorVMSerialPrint ^n (call:bump 10)

        def:bump %p
        scriptVar ^k
        set ^k %p
        change %p 5
        return (+ ^k %p)
    )");
    EXPECT_EQ(machine.serial(), Lines{"525"});
}

// Comparisons and logic print 1 or 0. Text positions count from 1 and a substring includes both
// ends: letters 2 to 4 of hello are ell.
TEST(BoardPrograms, OperatorsAndTexts) {
    struct Case {
        const char* expression;
        const char* printed;
    } cases[] = {
        {"(+ 3 4)", "7"},
        {"(* 6 7)", "42"},
        {"(/ 60000 120)", "500"},
        {"(opMod 7 3)", "1"},
        {"(opAnd (> 2 1) (< 1 2))", "1"},
        {"(opOr (> 1 2) (< 2 1))", "0"},
        {"(opNot (= 1 1))", "0"},
        {"(opBinary 6 xor 3)", "5"},
        {"(opBinary 1 << 4)", "16"},
        {"(opMath sqrt 9)", "3"},
        {"(opMath abs -5)", "5"},
        {"(opMath2 max 2 9)", "9"},
        {"(opLetter 2 hello)", "e"},
        {"(opLength hello)", "5"},
        {"(opTextSubstring hello 2 4)", "ell"},
        {"(opTextOrd A)", "65"},
        {"(opTextOrdAsLetter 66)", "B"},
        {"(join a b c)", "abc"},
    };
    for (const Case& c : cases) {
        const BoardMachine machine = runBoard(std::string("start; VexlorVMSerialPrint ") + c.expression);
        EXPECT_EQ(machine.serial(), Lines{c.printed}) << c.expression;
    }
}

// The list goes from a b c to z a b c, then z a b y, then z b y. The first line is therefore z, y,
// the length 3, 1 for the b that is still there and 0 for the deleted a.
TEST(BoardPrograms, ListBlocks) {
    const BoardMachine machine = runBoard(R"(
        start
        listAdd a @l; listAdd b @l; listAdd c @l
        listInsert z 1 @l
        listReplace last @l y
        listDel 2 @l
        VexlorVMSerialPrint (listItem 1 @l) (listItem last @l) (listLength @l) (listContains @l b) (listContains @l a)
        listDel all @l
        VexlorVMSerialPrint (listLength @l)
    )",
                                          {}, {"l"});
    EXPECT_EQ(machine.serial(), (Lines{"zy310", "0"}));
}

// The receiver waits before it prints, so a sender that did not wait would print its line first.
// The script for the other message must stay silent.
TEST(BoardPrograms, BroadcastAndWaitWaitsForTheReceivers) {
    const BoardMachine machine = runBoard(R"(
        start
        broadcastWait go
        VexlorVMSerialPrint after

        receive go
        VexlorVMWait 100
        VexlorVMSerialPrint received

        receive other
        VexlorVMSerialPrint wrong
    )");
    EXPECT_EQ(machine.serial(), (Lines{"received", "after"}));
}

// The tree is built by hand: start, print a, then a repeat of 2 whose body is the hat with print b
// below it. Printing b twice shows that the chain goes on past the hat.
TEST(BoardPrograms, AHatBelowABlockStartsNoScriptOfItsOwn) {
    // Only a damaged file puts a hat under a block, in a chain or in a loop's body; the hat is passed over.
    for (const char* hat : {"registerBroadcastTrigger", "registerFlagTrigger", "registerVexlorVMButton"}) {
        const BoardActor board("start; VexlorVMSerialPrint a");
        // The next line takes a plain pointer into this actor's script, so board has to stay alive
        // while the tree is extended.
        runtime::Block* print = board.actor->getScripts()[0]->getNext();
        const engine::Ref<runtime::Block> inner = runtime::Block::create(hat);
        // The same socket value serves all three hats; "A" is a valid button name, so the button
        // hat has nothing to complain about.
        inner->getLabel()->setNumSockets(1);
        inner->getLabel()->setSocketAt(0, runtime::Label::createLiteral(runtime::BlockValue("A")));
        const engine::Ref<runtime::Block> after = runtime::Block::create("blockVexlorVMSerialPrint");
        after->getLabel()->setSocketAt(0, runtime::Label::createLiteral(runtime::BlockValue("b")));
        inner->setNext(after);
        const engine::Ref<runtime::Block> loop = runtime::Block::create("blockControlRepeat");
        loop->getLabel()->setSocketAt(0, runtime::Label::createLiteral(runtime::BlockValue(2)));
        loop->setContainerAt(0, inner);
        print->setNext(loop);
        Codegen codegen;
        const std::vector<uint8_t> image = codegen.compileAndGetBytes(board.actor.get())->bytes();
        // The whole count word is compared, so this also shows that neither the radio nor the
        // keyboard bit is set.
        EXPECT_EQ(wordsOf(image)[0], 1u) << hat;  // one script
        BoardMachine machine(image);
        machine.start();
        EXPECT_EQ(machine.serial(), (Lines{"a", "b", "b"})) << hat;
    }
}

// The first number given to fire is the script type in the image's headers: 4 for button A, 6 for
// both buttons, 7 for a gesture and 10 for the logo. All gestures share type 7, so the script has
// to compare the gesture number, given second, with its own.
TEST(BoardPrograms, BoardHatsStartOnTheirEvents) {
    BoardMachine machine(compileBoard(R"(
        VexlorVMButton A; VexlorVMSerialPrint A
        VexlorVMButton A+B; VexlorVMSerialPrint AB
        VexlorVMAccelGesture shake; VexlorVMSerialPrint shaken
        VexlorVMLogo; VexlorVMSerialPrint logo
    )"));
    machine.start();
    // There is no start script, so nothing may run before the first event.
    EXPECT_TRUE(machine.serial().empty());
    machine.fire(4);
    machine.fire(6);
    machine.fire(7, 8);  // face up: the shake script starts, tests its own gesture and halts
    machine.fire(7, 1);
    machine.fire(10);
    EXPECT_EQ(machine.serial(), (Lines{"A", "AB", "shaken", "logo"}));
}

// The 25 values fill the display row by row, so the first and the last light (0, 0) and (4, 4)
// while (1, 0) stays dark: 110. The second line joins the newly lit LED, the temperature 21 and
// the pressed button: 1, 21, 1.
TEST(BoardPrograms, DisplayAndSensors) {
    BoardMachine machine(compileBoard(R"(
        start
        VexlorVMSetLEDs true false false false false false false false false false false false false false false false false false false false false false false false true
        VexlorVMSerialPrint (VexlorVMLEDAt 0 0) (VexlorVMLEDAt 4 4) (VexlorVMLEDAt 1 0)
        VexlorVMSetLED 2 2 true
        VexlorVMSerialPrint (VexlorVMLEDAt 2 2) (VexlorVMTemperature) (VexlorVMButtonPressed B)
        VexlorVMIOSet 3 true
        VexlorVMSerialPrint (VexlorVMAnalogGet 1)
    )"));
    machine.reply(56, [](const auto&) { return BoardMachine::Value::ofInt(21); });
    // Only argument 2 reads as pressed, so the test fails if button B is sent under another
    // number.
    machine.reply(46, [](const auto& args) { return BoardMachine::Value::ofInt(args.at(0).i == 2 ? 1 : 0); });
    // The analog read has the same number, 46, as the digital one but belongs to another group of
    // calls, which the test machine tells apart by adding 1000.
    machine.reply(1000 + 46, [](const auto&) { return BoardMachine::Value::ofInt(512); });
    machine.start();
    EXPECT_EQ(machine.serial(), (Lines{"110", "1211", "512"}));
    // The log shows the bare number for both kinds of 46. The value true travels as -1. The LED
    // blocks leave no entry here.
    EXPECT_EQ(machine.calls(), (Lines{"56()", "46(2)", "43(3, -1)", "46(1)"}));
}

// The built-in routines are block programs of their own; these run them.

TEST(BoardRoutines, MapValueAndInputNumber) {
    useBuiltAssets();
    BoardMachine machine(compileBoard(R"(
        start
        VexlorVMSerialPrint (VexlorVMMapValue 512 0 1024 0 100)
        VexlorVMSerialPrint (VexlorVMInputNumber)
    )"));
    // Counts the reads of button A. The first three find it pressed; from then on A reads as
    // released and the other button as pressed, so the routine should end with 3. The reply
    // captures this by reference, so it must live through start().
    int polls = 0;
    // Button A was pressed three times, then B.
    machine.reply(
        47, [&](const auto& args) { return BoardMachine::Value::ofInt(args.at(0).i == 1 ? polls++ < 3 : polls >= 3); });
    machine.start();
    EXPECT_EQ(machine.serial(), (Lines{"50", "3"}));
}

// At tempo 60 a beat lasts 60000 / 60 = 1000 ms, which is the last argument of each note. The "-"
// in the song makes no call; it shows up only as time passed, which is why the clock is checked as
// well.
TEST(BoardRoutines, MusicKeepsTheTempo) {
    useBuiltAssets();
    BoardMachine machine(compileBoard(R"(
        start
        VexlorVMWait 1
        VexlorVMSetTempo 60
        VexlorVMRest 2
        VexlorVMPlayNote 40 0 1
        VexlorVMPlaySong "cE-" 27
    )"));
    machine.start();
    // Rest: 2 beats of 1000 ms; a note of one beat; the song: C4, E5 and a rest of one beat each.
    EXPECT_EQ(machine.calls(), (Lines{"78(0, 40, 1000)", "78(27, 60, 1000)", "78(27, 76, 1000)"}));
    // The machine's notes do not wait; rests do, and each round of the scheduler takes a millisecond.
    EXPECT_GE(machine.now(), 1 + 2000 + 1000);
    // The slack of 50 ms covers the scheduler's rounds, yet is far below one beat, so a rest that
    // is played twice or a note that waits would be noticed.
    EXPECT_LT(machine.now(), 1 + 2000 + 1000 + 50);
}

// Direction 0 points up and y grows downwards, so a moves from (2, 2) to (2, 1). Sprite b turns to
// 90, moves from (2, 0) to (4, 0) and is put back to x 3: 2, 1, 3, 90. At (3, 0) sprite a touches
// both b and the edge, and turning left from 0 gives 270.
TEST(BoardRoutines, SpritesMoveTurnAndTouch) {
    useBuiltAssets();
    BoardMachine machine(compileBoard(R"(
        start
        VexlorVMWait 1
        set a (VexlorVMSpriteCreate 2 2)
        set b (VexlorVMSpriteCreate 2 0)
        VexlorVMSpriteMoveBy $a 1
        VexlorVMSpriteTurnCW $b 90
        VexlorVMSpriteMoveBy $b 2
        VexlorVMSpriteChangeProperty $b x -1
        VexlorVMSerialPrint (VexlorVMSpriteProperty $a x) (VexlorVMSpriteProperty $a y) (VexlorVMSpriteProperty $b x) (VexlorVMSpriteProperty $b direction)
        VexlorVMSerialPrint (VexlorVMSpriteIsTouching $a $b) (VexlorVMSpriteIsTouchingEdge $a)
        VexlorVMSpriteSetProperty $a y 0
        VexlorVMSpriteSetProperty $a x 3
        VexlorVMSerialPrint (VexlorVMSpriteIsTouching $a $b) (VexlorVMSpriteIsTouchingEdge $a)
        VexlorVMSpriteSetImage $a 7
        VexlorVMSpriteTurnCCW $a 90
        VexlorVMSerialPrint (VexlorVMSpriteProperty $a image) (VexlorVMSpriteProperty $a direction)
        VexlorVMSpriteDelete $b
        VexlorVMWait 200
        VexlorVMSerialPrint done
    )",
                                      {"a", "b"}));
    machine.start(200'000);
    // Fatal on purpose: the display checks below mean something only once the script has moved a
    // to (3, 0) and deleted b.
    ASSERT_EQ(machine.serial(), (Lines{"21390", "00", "11", "7270", "done"}));
    // The display keeps drawing the sprite that is left, at (3, 0), and nothing where the others were. It clears the
    // display before each pass, so watch it for a few passes.
    bool left = false, others = false;
    // One short run at a time, so that the display is sampled between the clearing and the drawing
    // too. The remaining sprite need be seen just once, while the old places must be dark in every
    // sample.
    for (int step = 0; step < 3000; ++step) {
        machine.run(1);
        left = left || machine.led(3, 0);
        others = others || machine.led(2, 1) || machine.led(2, 2);
    }
    EXPECT_TRUE(left);
    EXPECT_FALSE(others);
}

}
}

namespace test {
namespace {

TEST(BoardTemplate, TheBoardTemplateCompilesAndShowsItsPicture) {
    useBuiltAssets();
    std::optional<engine::ZipReader> archive = engine::ZipReader::open("templates.zip");
    // FAIL returns from the test, so the empty optional is not dereferenced below.
    if (!archive) FAIL() << "no templates.zip";
    std::string text;
    for (const engine::ZipReader::Entry& entry : archive->entries()) {
        if (entry.name != "templates/09/index.json") continue;
        // The entry may arrive in several pieces, which are joined before parsing; returning true
        // asks for the next one.
        archive->read(entry, [&](std::string_view piece) {
            text += piece;
            return true;
        });
    }
    util::JsonDocument document;
    ASSERT_TRUE(util::JsonUtils::readFromString(document, text));
    const util::JsonValue& board = document["project"]["sprites"][0];
    ASSERT_EQ(std::string(board["label"].GetString()), "Board");
    const engine::Ref<runtime::Sprite> actor = engine::makeRef<runtime::Sprite>();
    // The variable must exist before the compile, which refuses a script that reads a variable its
    // actor lacks.
    actor->getVariables().set("hardware_micro_bit_id", runtime::BlockValue(""));
    runtime::Serialize::deserializeScript(actor.get(), board["scripts"]);
    // Without scripts the image would be valid but empty, and the test would fail later for a less
    // obvious reason.
    ASSERT_FALSE(actor->getScripts().empty());

    Codegen codegen;
    BoardMachine machine(codegen.compileAndGetBytes(actor.get())->bytes());
    machine.start();
    // The third argument limits how long the machine runs, so it stops while the picture is still
    // showing. The run() below then carries the script through its wait.
    machine.fire(4, 0, 7);           // button A, as far as its wait
    EXPECT_TRUE(machine.led(1, 1));  // the smile
    EXPECT_FALSE(machine.led(0, 0));
    machine.run();
    EXPECT_FALSE(machine.led(1, 1));  // cleared after the wait
    EXPECT_GE(machine.now(), 1000);
}

}
}
