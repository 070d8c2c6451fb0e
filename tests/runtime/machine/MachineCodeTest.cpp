#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "runtime/blocks/VariableBlocks.h"
#include "runtime/machine/LoopCompiler.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/StackMonitor.h"
#include "runtime/scheduler/TimeLimit.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

/// Loops on machine code while it lives.
class MachineCodeScope {
public:
    MachineCodeScope() : m_bWasOn(MachineCode::isOn()) { MachineCode::setOn(true); }
    MachineCodeScope(const MachineCodeScope&) = delete;
    MachineCodeScope& operator=(const MachineCodeScope&) = delete;
    ~MachineCodeScope() {
        MachineCode::setOn(m_bWasOn);
        MachineCode::forgetAll();
    }

private:
    bool m_bWasOn;
};

class MachineCodeTest : public test::RuntimeTest {
protected:
    /// The stage's variables after `program` ran from a fresh start: each name, type and text.
    static std::string variablesAfter(std::string_view program, std::string_view declarations) {
        runtime().reset(true);
        for (const char* name : {"a", "b", "c", "r"}) declare(name, 0);
        declareList("l", {1, 2.5, "x", true, "7"});
        if (!declarations.empty()) run(declarations);
        run(program);
        std::string seen;
        const auto note = [&](const ValueTable::Entry& entry) {
            seen += fmt::format("{}:{}:{} ", entry.name.str(), static_cast<int>(entry.value.getType()),
                                entry.value.getString());
            if (const ValueList* items = entry.value.getList()) {
                for (const BlockValue& item : *items) seen += fmt::format("{} ", static_cast<int>(item.getType()));
            }
        };
        for (const ValueTable::Entry& entry : test::ProgramRunner::background()->getVariables()) note(entry);
        for (const ValueTable::Entry& entry : test::ProgramRunner::background()->getLists()) note(entry);
        return seen;
    }

    /// The same on the walk and on machine code, and whether any compiled passes ran.
    static bool expectSameAsWalk(std::string_view program, std::string_view declarations = {}) {
        std::string walked;
        {
            const test::WalkingScope walking;
            walked = variablesAfter(program, declarations);
        }
        const MachineCodeScope machine;
        const uint64_t runs = MachineCode::runs() + MachineCode::calls();
        EXPECT_EQ(variablesAfter(program, declarations), walked) << program;
        return MachineCode::runs() + MachineCode::calls() > runs;
    }
};

TEST_F(MachineCodeTest, LoopsGiveWhatTheWalkGives) {
    struct Case {
        std::string_view program;
        bool compiles;
    };
    // Numbers of both types, NaN and the infinities, texts that read as numbers, remainders of negative numbers and
    // of zero, comparisons and logic, and bodies that stop half way where a value is a text.
    const Case cases[] = {
        {"requestBlocking { repeat 1000 { change a 1; set r (mod (+ (* $r 3) $a) 1000003) } }", true},
        {"requestBlocking { for i 1 100 3 { set a (+ $a ^i); set b (/ ^i 4) } }", true},
        {"requestBlocking { for i 10 -5 -2 { set a (mod ^i -3); set b (mod -7 ^i) } }", true},
        {"requestBlocking { set c -7.5; repeat 3 { set a (mod $c 2); set b (mod 7.9 (- 0 2.5)); change c -1 } }", true},
        // Multiples of 49, whose product by the inverse of 49 falls short of the whole quotient.
        {"requestBlocking { for i -40 40 1 { set a (mod (* ^i 49) 49); set b (mod (* ^i 49) -49); "
         "set r (mod (+ (* ^i 49) 1) 49); change c (+ $a (+ $b $r)) } }",
         true},
        {"requestBlocking { repeat 5 { set a (/ 1 0); set b (- 0 (/ 1 0)); set c (/ 0 0); set r (+ $c 1) } }", true},
        {"requestBlocking { repeat 7 { set a (mod $a 0); set b (< $b 1); set c (and $b (not (= $c 2))) } }", true},
        {"requestBlocking { set a 5; repeat 20 { change a -1.5; if (< $a 0) { set b (* $a $a) } } }", true},
        {"requestBlocking { repeat 30 { ifElse (> (mod $a 3) 0) { change b 1 } else { change c 2 }; change a 1 } }",
         true},
        {"requestBlocking { repeat 10 { set a (+ $a 1); set b $a; set r x; set c (+ $c 1) } }", true},
        {"requestBlocking { repeat 10 { change a 1; if (= $a 5) { set b \"12\" }; set c (+ $b 1) } }", true},
        {"requestBlocking { repeat 4 { set r (join $r ab); change a 1 } }", true},
        {"requestBlocking { for i 1 50 1 { if (or (< ^i 3) (> ^i 47)) { change a ^i } } }", true},
        {"requestBlocking { repeat 3 { for i 1 4 1 { change a ^i }; change b 1 } }", true},
        // A counter that the body changes, or sets through the name that it reads by, which the code then reads
        // where the variable is.
        {"requestBlocking { for i 1 40 2 { if (= (mod ^i 4) 1) { change i 1 }; change a ^i; set b $i } }", true},
        {"requestBlocking { for i 1 30 1 { set i (+ $i 2); listAdd ^i l } }", true},
        {"requestBlocking { set a 2147483600; repeat 100 { change a 1; set b (mod $a 7); set c (* $a 2) } }", true},
        {"repeat 5 { change a 1 }", false},
        {"requestBlocking { for i 1 8 1 { if (listItem ^i l) { change a 1 }; set b (listItem ^i l) } }", true},
        {"requestBlocking { repeat 4 { listAdd (* $a 2) l; listAdd x l; listReplace (+ $a 1) l (< $a 2); change a 1 } "
         "}",
         true},
        {"requestBlocking { for i 1 300 1 { listAdd ^i l }; for i 0 400 7 { change r (listItem ^i l) } }", true},
        {"requestBlocking { repeat 3 { listReplace -1 l 5; listReplace 2.7 l $a; listReplace 99 l 1; change a 1 } }",
         true},
        // Texts built up in place, and where another variable shares the text, or the piece is the text itself;
        // texts that read as numbers, which + adds, and letters and lengths of texts that are not ASCII.
        {"requestBlocking { set r abcdefgh; for i 1 30 1 { set r (+ $r (+ \",\" ^i)); set b $r; set r (join $r $r) } "
         "}",
         true},
        {"requestBlocking { set r 1234567; repeat 5 { set r (+ $r (join 1 2)); set a (+ $a (+ x 1)) } }", true},
        {"requestBlocking { set r \"\"; for i 1 40 1 { set r (join $r (letter ^i \"h\xc3\xa9llo w\xc3\xb6rld\")); "
         "change a (length $r); set b (letter (/ ^i 3) $r) } }",
         true},
        {"requestBlocking { set r (join 4000 \"000\"); repeat 3 { set r (+ $r (letter 1 1)); set b (join $b (letter 1 "
         "7)) "
         "} }",
         true},
        // Pieces that the runtime makes in the call that joins them: letters of the text itself, at positions beyond
        // its ends and between two, digits that + adds to a text that reads as a number, and a variable that holds a
        // number before a + joins to it.
        {"requestBlocking { set r abc; repeat 5 { set r (join $r (letter 2 $r)); set c (join $c (letter 9 $r)) } }",
         true},
        {"requestBlocking { set r 1; for i -1 8 1 { set r (+ $r (letter (/ ^i 2) ab5)); set b (+ $b (letter ^i 35)) } "
         "}",
         true},
        {"requestBlocking { for i 1 4 1 { set a (+ $a (+ \",\" ^i)); set c (join $c (join ^i (< ^i 3))) } }", true},
        {"requestBlocking { repeat 3 { listDel last l; listDel (+ $a 1) l; change a 1 }; listDel all l; listDel 1 l }",
         true},
        {"requestBlocking { repeat 6 { set r (join $r true); set c (+ (letter 1 $r) 1); listAdd (join $a x) l; "
         "listReplace 1 l (+ (listItem 1 l) y) } }",
         true},
    };
    for (const Case& each : cases) {
        const bool ran = expectSameAsWalk(each.program);
        if (each.compiles) {
            EXPECT_TRUE(ran) << "ran no machine code: " << each.program;
        }
    }
}

TEST_F(MachineCodeTest, FunctionsWithoutEffectsGiveWhatTheWalkGives) {
    struct Case {
        std::string_view program;
        bool compiles;
    };
    // Values handed on as they are keep their types; calls too deep, bodies that end without a return and arguments
    // that are texts are left to the interpreter, which calls the functions inside them on machine code again.
    const Case cases[] = {
        {"set r (call:fib 12)\n"
         "def:fib %n\nif (< %n 2) { return %n }\nreturn (+ (call:fib (- %n 1)) (call:fib (- %n 2)))",
         true},
        {"set r (call:tak 12 8 4)\n"
         "def:tak %x %y %z\nif (< %y %x) { return (call:tak (call:tak (- %x 1) %y %z) (call:tak (- %y 1) %z %x) "
         "(call:tak (- %z 1) %x %y)) }\nreturn %z",
         true},
        {"set a (call:same 7); set b (call:same 2.5); set c (call:same (< 1 2)); set r (call:same true)\n"
         "def:same %x; return %x",
         true},
        {"set a (call:m 7 0); set b (call:m -7 3); set c (call:m 2147483647 -1); set r (call:m (/ 1 0) 2)\n"
         "def:m %x %y; return (mod %x %y)",
         true},
        {"set a (call:f 3 4); set b (call:f 0 0); set c (call:f -1 2.5)\n"
         "def:f %x %y\nifElse (and (> %x 0) (not (= %y 4))) { return (/ %x %y) } else { return (or (< %x %y) (= %x 0)) "
         "}",
         true},
        {"set a (call:k); set b (call:k)\ndef:k; return 1.5", true},
        {"set a (call:m 98); set b (call:m -1568); set c (call:m 49); set r (call:m 50)\ndef:m %x; return (mod %x 49)",
         true},
        {"set r (call:down 300)\ndef:down %n\nif (< %n 1) { return 0 }\nreturn (+ 1 (call:down (- %n 1)))", false},
        {"set r (call:f 1); set a (call:f -1)\ndef:f %x; if (< %x 0) { return 1 }", true},
        {"set r (call:f x); set a (call:f (join 4 \"\"))\ndef:f %x; return (* %x 2)", false},
        {"set r (call:f 2)\ndef:f %x; change a 1; return (* %x 2)", false},
        {"set r (call:f 2)\ndef:f %x; return (call:g %x)\ndef:g %y; return (join %y x)", false},
        {"set r (call:f 2 3)\ndef:f %x %x; return %x", false},
        // With no literal at all, the ifs still note their answers in the code's own tables.
        {"set r (call:f 1 2); set a (call:f 0 3); set b (call:f $r $a)\ndef:f %x %y\nif %x { return %x }\nreturn %y",
         true},
        {"set r (call:f 1 2); set a (call:f 0 3)\ndef:f %x %y\nif (not %y) { return %y }\nreturn %x", true},
    };
    for (const Case& each : cases) {
        const bool ran = expectSameAsWalk(each.program);
        EXPECT_EQ(ran, each.compiles) << each.program;
    }
}

TEST_F(MachineCodeTest, AFunctionGivenUpIsMadeByTheInterpreterWithItsCallsThere) {
    const MachineCodeScope machine;
    const uint64_t abandoned = MachineCode::abandonedCalls();
    const uint64_t calls = MachineCode::calls();
    // Each call nests 65 deep, past what machine code takes; the interpreter makes them all, and so counts to 65.
    run("repeat 3 { set r (call:down 65) }\n"
        "def:down %n\nif (< %n 1) { return 0 }\nreturn (+ 1 (call:down (- %n 1)))");
    EXPECT_EQ(text("$r"), "65");
    EXPECT_EQ(MachineCode::abandonedCalls(), abandoned + 3);
    EXPECT_EQ(MachineCode::calls(), calls) << "nor does it call on machine code inside them";
    runtime().reset(true);
}

/// The notes on `block`, the blocks after it and those in their bodies.
std::string notesFrom(const Block* block) {
    std::string notes;
    for (; block; block = block->getNext()) {
        notes += block->getAnnotation() + "|";
        for (int i = 0; i < block->getNumContainers(); ++i) notes += notesFrom(block->getContainerAt(i));
    }
    return notes;
}

TEST_F(MachineCodeTest, AFunctionsIfsShowTheAnswersOfItsLastCallAsOnTheWalk) {
    // The code keeps the answers where it was given them when it was made, for all its calls: each call starts with
    // none, a call that the code gives up leaves what the interpreter noted, and the depth at which it gives up is
    // counted from the call's own.
    struct Case {
        std::string_view program;
        std::string_view function;
    };
    const Case cases[] = {
        {"set a (call:f 3); set b (call:f -2)\n"
         "def:f %x\nif (< %x 0) { return 1 }\nifElse (> %x 2) { return 2 } else { return 3 }",
         "f"},
        {"set a (call:f -2); set b (call:f 3)\n"
         "def:f %x\nif (< %x 0) { return 1 }\nifElse (> %x 2) { return 2 } else { return 3 }",
         "f"},
        {"set r (call:fib 9)\n"
         "def:fib %n\nif (< %n 2) { return %n }\nreturn (+ (call:fib (- %n 1)) (call:fib (- %n 2)))",
         "fib"},
        {"set r (call:down 60); set a (call:down 65)\n"
         "def:down %n\nif (< %n 1) { return 0 }\nreturn (+ 1 (call:down (- %n 1)))",
         "down"},
    };
    for (const Case& each : cases) {
        const auto notes = [&] {
            runtime().reset(true);
            for (const char* name : {"a", "b", "r"}) declare(name, 0);
            run(each.program);
            return text("$a") + " " + text("$b") + " " + text("$r") + " " +
                   notesFrom(background()->findFunction(Name(each.function)));
        };
        std::string walked;
        {
            const test::WalkingScope walking;
            walked = notes();
        }
        const MachineCodeScope machine;
        const uint64_t calls = MachineCode::calls();
        EXPECT_EQ(notes(), walked) << each.program;
        EXPECT_GT(MachineCode::calls(), calls) << each.program;
    }
}

TEST_F(MachineCodeTest, AnEditOfAFunctionTakesEffectAtItsNextCall) {
    const MachineCodeScope machine;
    declare("r", 0);
    load("start; set r (call:twice 4)\ndef:twice %x; return (* %x 2)\ndef:other; return 1");
    const auto play = [&] {
        runtime().startScripts();
        finish();
        return text("$r");
    };
    EXPECT_EQ(play(), "8");
    const uint64_t compiled = MachineCode::compilations();
    Block* twice = background()->findFunction(Name("twice"));
    ASSERT_TRUE(twice);
    twice->getNext()->getLabel()->getSocketAt(0)->setLiteralAt(1, BlockValue("3"));
    EXPECT_EQ(play(), "12");
    EXPECT_EQ(MachineCode::compilations(), compiled + 1);
    background()->findFunction(Name("other"))->getNext()->getLabel()->setLiteralAt(0, BlockValue("2"));
    EXPECT_EQ(play(), "12");
    EXPECT_EQ(MachineCode::compilations(), compiled + 1) << "an edit of another function leaves the code";
    runtime().reset(true);
}

// A store counts as a change, and so moves its variable in the order of stores, exactly where the walk's would: values
// that differ only in the low half of their bits, a zero of the other sign, an integer against a boolean or a double,
// each turning now on LuaJIT's interpreter (the first passes) and now inside a trace.
TEST_F(MachineCodeTest, AStoreIsAChangeExactlyWhereTheWalkSaysSo) {
    for (const std::string_view program : {
             "requestBlocking { for i 1 2000 1 { set a (+ 2147483648 (> ^i 1800)); set b 3; set c 1 } }",
             "requestBlocking { for i 1 2000 1 { set a (+ 2147483648 (> ^i 6)); set b (= ^i 6) } }",
             "requestBlocking { for i 1 2000 1 { set a (+ 4503599627370496 (> ^i 1700)); set b 3; set c 1 } }",
             "requestBlocking { set a 1; for i 1 2000 1 { set b (= ^i 1074); set a (/ $a 2) } }",
             "requestBlocking { set c 1; for i 1 2000 1 { set c (/ $c 2); set b (= ^i 52); set a (+ 1 $c) } }",
             "requestBlocking { for i 1 2000 1 { set a (* 0 (- (> ^i 1500) 0.5)); set b 1; set c 2 } }",
             "requestBlocking { for i 1 2000 1 { ifElse (> ^i 1500) { set a (< 0 1) } else { set a 1 }; set b 2; set c "
             "3 } "
             "}",
             "requestBlocking { for i 1 2000 1 { ifElse (> ^i 4) { set a (/ 4 2) } else { set a 2 }; set b (= ^i 4) } "
             "}",
         }) {
        EXPECT_TRUE(expectSameAsWalk(program)) << "ran no machine code: " << program;
    }
}

TEST_F(MachineCodeTest, LoopsInsideLoopsGiveWhatTheWalkGives) {
    // The counters of the inner for loops are the script's variables once a first loop made them. The code stops
    // inside an inner body where a text comes, and pauses between inner passes where a store freed an object.
    constexpr std::string_view kCounter = "for j 1 1 1 { change c 0 }; ";
    const std::string cases[] = {
        std::string(kCounter) + "repeat 5 { for j 1 4 1 { change a ^j }; change b 1 }",
        std::string(kCounter) + "set b 0; repeat 3 { for j 1 5 1 { if (= ^j 3) { set b x }; change a (+ $b 1) } }",
        "set r 0; repeat 4 { repeat 3 { change a 1; if (> $a 7) { set r x }; change c (+ $r 1) } }",
        std::string(kCounter) + "repeat 2 { for j 5 1 1 { change a 1 }; for j 1 3 0 { change b 1 }; " +
            "for j 3 1 -1 { change r ^j } }",
        std::string(kCounter) + "for i 1 30 1 { if (= (mod ^i 7) 0) { for j (* ^i 2) 30 ^i { listAdd ^j l } } }",
        "repeat 3 { repeat 4 { change a 1; if (= $a 6) { set c 5 } }; change b 1 }",
        std::string(kCounter) + "repeat 3 { for j 1 4 1 { set j (+ ^j 1); change a ^j } }",
        // Counters read in their bodies, which the code holds at hand, and bodies that store to them.
        std::string(kCounter) +
            "repeat 2 { for j 1 6 1 { if (= (mod ^j 3) 0) { change j 1 }; change a ^j; listReplace ^j l ^j } }",
        std::string(kCounter) + "repeat 2 { for j 1 3 1 { for j ^j 2 1 { change b ^j }; change a ^j } }",
        std::string(kCounter) + "repeat 2 { for j 2 9 3 { listReplace ^j l true; change a (listItem (- ^j 1) l) } }",
        // Counters that the first passes make, while the loops of the body wait for the outer loop's code: one
        // longer than the wait, which makes code of its own, and one behind an if that waits at each pass until it
        // is taken.
        "repeat 4 { for k 1 300 1 { change a ^k }; for m 1 5 1 { change b ^m; listAdd ^m l } }",
        "repeat 6 { change c 1; if (> $c 3) { for k 1 3 1 { change a ^k } }; for m 1 100 1 { change b ^m } }",
    };
    for (const std::string& program : cases) {
        EXPECT_TRUE(expectSameAsWalk("requestBlocking { " + program + " }", "set c (objNew); objSet $c k 1"))
            << "ran no machine code: " << program;
    }
}

TEST_F(MachineCodeTest, TextsInVariablesStopTheCodeBeforeTheBlockThatReadsThem) {
    // "5" and "x" are texts when the loop starts; the walk turns the one into a number and joins the other.
    EXPECT_TRUE(expectSameAsWalk("requestBlocking { repeat 6 { set a (+ $a 1); set b (+ $b 1); change c 1 } }",
                                 "set a \"5\"; set b x"));
}

/// Gives every variable that a block below `block` names, and its reporters, the name `name`.
void rename(Label* label, const std::string& name) {
    if (!label) return;
    if (label->getScriptFunc() == StepFunction(valueVar)) label->setName(name);
    for (int i = 0; i < label->getNumSockets(); ++i) rename(label->findSocketAt(i), name);
}

void rename(Block* block, const std::string& name) {
    for (; block; block = block->getNext()) {
        const StepFunction kind = block->getScriptFunc();
        if (kind == StepFunction(blockVarSet) || kind == StepFunction(blockVarChangeBy))
            block->getLabel()->setLiteralAt(0, BlockValue(name));
        if (block->getLabel()) {
            for (int i = 0; i < block->getLabel()->getNumSockets(); ++i)
                rename(block->getLabel()->findSocketAt(i), name);
        }
        for (int i = 0; i < block->getNumContainers(); ++i) rename(block->getContainerAt(i), name);
    }
}

TEST_F(MachineCodeTest, NamesAndTextsOfTheProjectAreOnlyEverData) {
    const std::string hostile[] = {
        "]] os.exit(1) --[[",
        "\"); os.exit(1) --",
        "a\nend\nos.exit(1)\nlocal x = (",
        "L.values[0] = nil",
        std::string(20'000, 'x') + "'\"]]",
        "\xe2\x80\x8f\xf0\x9f\x90\x9d",
    };
    constexpr std::string_view kProgram =
        "requestBlocking { repeat 5 { change v 1; set v (+ $v 2.5); if (< $v 10) { set v (* $v 2) } } }";
    for (const std::string& name : hostile) {
        const auto resultOf = [&] {
            runtime().reset(true);
            declare(name, 1);
            Block* top = load("inlineComment\n" + std::string(kProgram));
            rename(top, name);
            Block* loop = top->getNext()->getContainerAt(0);
            const std::optional<CompiledLoop> compiled = compileLoopBody(*loop, 1);
            EXPECT_TRUE(compiled) << name;
            if (compiled) {
                EXPECT_EQ(compiled->source.find(name), std::string::npos) << name;
                EXPECT_EQ(compiled->source.find("2.5"), std::string::npos) << "a literal";
            }
            runtime().scheduleToRun(engine::makeRef<Script>(nullptr, top));
            finish();
            return text("$r") + " " + background()->getVariables().get(name).getString();
        };
        std::string walked;
        {
            const test::WalkingScope walking;
            walked = resultOf();
        }
        const MachineCodeScope machine;
        const uint64_t runs = MachineCode::runs();
        EXPECT_EQ(resultOf(), walked) << name;
        EXPECT_GT(MachineCode::runs(), runs) << name;
    }
}

TEST_F(MachineCodeTest, AnEditOfARunningLoopTakesEffectAtItsNextPass) {
    const MachineCodeScope machine;
    declare("a", 0);
    // More passes than any machine makes in the second that a frame's slices have.
    Block* top = start("start; requestBlocking { repeat 2000000000 { change a 1 } }");
    runFrames(1);
    const double before = background()->getVariables().get("a").getDouble();
    ASSERT_GT(MachineCode::runs(), 0u);
    ASSERT_GT(before, 0);

    top->getNext()->getContainerAt(0)->getContainerAt(0)->getLabel()->getSocketAt(1)->setValue("1000");
    runFrames(1);
    const double after = background()->getVariables().get("a").getDouble();
    EXPECT_GT(after, before + 1000);
    EXPECT_EQ(std::fmod(after - before, 1000), 0) << "every pass after the edit adds 1000";
    runtime().reset(true);
}

// A body as long as the compilers take, of blocks whose sockets hold many operators: an edit of its last block is
// seen as well as one of its first.
TEST_F(MachineCodeTest, AnEditAtTheEndOfALongBodyTakesEffect) {
    const MachineCodeScope machine;
    std::string sum = "$b";
    for (int i = 0; i < 8; ++i) sum = "(+ " + sum + " $b)";
    std::string loop;
    for (int i = 0; i < 60; ++i) loop += "set a " + sum + "; ";
    std::string function;
    for (int i = 0; i < 100; ++i) function += "if (and (< %x %y) (> %x %y)) { return %x }\n";
    const auto lastOf = [](Block* block) {
        while (block->getNext()) block = block->getNext();
        return block;
    };
    for (const char* name : {"a", "b", "r"}) declare(name, 1);
    Block* top = load("start; requestBlocking { repeat 200 { " + loop + "set r 5 } }");
    Block* definition = load("def:f %x %y\n" + function + "return (+ %x 1)");
    const uint64_t runs = MachineCode::runs() + MachineCode::calls();
    runtime().startScripts();
    finish();
    EXPECT_EQ(text("$r") + " " + text("(call:f 3 4)"), "5 4");
    EXPECT_EQ(MachineCode::runs() + MachineCode::calls(), runs + 2) << "both ran on machine code";

    lastOf(top->getNext()->getContainerAt(0)->getContainerAt(0))->getLabel()->getSocketAt(1)->setValue("7");
    lastOf(definition)->getLabel()->getSocketAt(0)->getSocketAt(1)->setValue("2");
    runtime().startScripts();
    finish();
    EXPECT_EQ(text("$r") + " " + text("(call:f 3 4)"), "7 5");
    runtime().reset(true);
}

TEST_F(MachineCodeTest, AnEditCompilesAgainOnlyTheLoopWhoseBodyItTouched) {
    const MachineCodeScope machine;
    declare("a", 0);
    declare("b", 0);
    Block* top = load("start; requestBlocking { repeat 3 { change a 1 }; repeat 3 { change b 2 } }");
    const auto play = [&] {
        runtime().startScripts();
        finish();
    };
    play();
    const uint64_t first = MachineCode::compilations();
    EXPECT_EQ(text("$a"), "3");

    Block* second = top->getNext()->getContainerAt(0)->getNext();
    second->getContainerAt(0)->getLabel()->setLiteralAt(1, BlockValue("5"));
    play();
    EXPECT_EQ(MachineCode::compilations(), first + 1) << "the second loop's body changed";
    EXPECT_EQ(text("$b"), "21");

    second->getLabel()->setLiteralAt(0, BlockValue("4"));
    play();
    EXPECT_EQ(MachineCode::compilations(), first + 1) << "the count of passes is no part of the body";
    EXPECT_EQ(text("$b"), "41");
    EXPECT_EQ(text("$a"), "9");
    runtime().reset(true);
}

TEST_F(MachineCodeTest, CodeIsFreedWhenTheProjectCloses) {
    const MachineCodeScope machine;
    std::string program = "requestBlocking { ";
    for (int i = 0; i < 20; ++i) program += fmt::format("repeat 3 {{ change a {} }}; ", i);
    program += "}";
    // What Lua keeps once the project closed, after the first loads and after all of them.
    size_t kept = 0;
    for (int load = 0; load < 200; ++load) {
        runtime().reset(true);
        EXPECT_EQ(MachineCode::compiledLoops(), 0u);
        if (load == 10) kept = MachineCode::heapBytes();
        declare("a", 0);
        run(program);
        ASSERT_EQ(MachineCode::compiledLoops(), 20u);
    }
    runtime().reset(true);
    EXPECT_LE(MachineCode::heapBytes(), kept + size_t{16} * 1024) << "Lua's heap grows with the loads";
}

/// Random programs from a seed: loops of the blocks that loops compile and of a few that they do not, over the
/// stage's variables, the actor's own (one of them named as one of the stage's), a variable of the script and the
/// counters of for loops, three lists, literals of every kind, and reporter functions that the commands call. A
/// program of an actor on the stage also moves it, changes its size, shows and hides it, clones it and broadcasts.
class ProgramMaker {
public:
    explicit ProgramMaker(unsigned seed) : m_random(seed) {}

    /// Commands that need no hat, then the definitions of the functions that they call.
    std::string program() {
        const std::string definitions = _functions();
        const std::string body = _loops();
        return (_pick(0, 5) == 0 ? body : "requestBlocking { " + body + "}") + definitions;
    }

    /// The same, run again by an outer loop that yields after each pass, and so over several frames: what an edit
    /// between two frames finds running.
    std::string runningProgram() {
        const std::string definitions = _functions();
        return fmt::format("repeat {} {{ requestBlocking {{ {} }} }}", _pick(2, 4), _loops()) + definitions;
    }

    /// A program of an actor, where the first script clones the actor and broadcasts: the clones' script and the
    /// message's receiver run blocks of the same kinds.
    std::string stageProgram() {
        m_bStage = true;
        const std::string definitions = _functions();
        m_bFirst = true;
        const std::string body = _loops();
        std::string program = _pick(0, 5) == 0 ? body : "requestBlocking { " + body + "}";
        m_bFirst = false;
        program += "\nreceive go; " + _commands(1);
        program += "\ncloned; " + _commands(1);
        return program + definitions;
    }

private:
    int _pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    template <size_t N>
    const char* _any(const char* const (&choices)[N]) {
        return choices[_pick(0, int(N) - 1)];
    }

    std::string _loops() {
        // Loops inside others run on machine code where their counters are the script's variables already.
        std::string body = _pick(0, 3) != 0 ? "for j 0 0 1 { change c 0 }; for k 0 0 1 { change c 0 }; " : "";
        if (_pick(0, 1)) body += "scriptVar s; ";
        if (!m_functions.empty() && _pick(0, 1)) body += fmt::format("set {} {}; ", _name(), _call(1));
        for (int i = _pick(1, 3); i > 0; --i) body += _loop(0) + "; ";
        return body;
    }

    /// A reporter function: its definition, whether it calls itself, and how many parameters it has.
    struct Function {
        int parameters;
        bool recursive;
    };

    /// Up to three reporter functions, each of which may call those before it, and the last may call itself, as
    /// deep as its first argument says, below ten, by one less each time with no literal that an edit could make
    /// no less. Most have no effects, and so run on machine code; some change a
    /// variable, give a text or end without a return.
    std::string _functions() {
        std::string definitions;
        for (int count = std::max(0, _pick(-1, 3)), f = 0; f < count; ++f) {
            static constexpr const char* kParameters[] = {"%x", "%y"};
            const int kind = _pick(0, 9);
            const bool recursive = f == count - 1 && kind >= 6 && kind < 8;
            const int parameters = recursive ? 2 : _pick(0, 2);
            m_parameters.assign(kParameters, kParameters + parameters);
            std::string head = fmt::format("\ndef:f{}", f);
            for (const std::string& parameter : m_parameters) head += " " + parameter;
            std::string body;
            if (recursive) {
                body = fmt::format("if (not (> %x 0)) {{ return %y }}\nreturn (+ {} (call:f{} (- %x (= %x %x)) {}))",
                                   _expression(1), f, _expression(1));
            } else if (kind < 2 || (kind >= 6 && kind < 8)) {
                body = "return " + _expression(0);
            } else if (kind < 4) {
                body = fmt::format("if {} {{ return {} }}\nreturn {}", _expression(0), _expression(1), _expression(1));
            } else if (kind < 6) {
                body = fmt::format("ifElse {} {{ return {} }} else {{ return {} }}", _expression(0), _expression(1),
                                   _expression(1));
            } else {
                switch (_pick(0, 2)) {
                    case 0: body = fmt::format("change {} 1\nreturn {}", _name(), _expression(0)); break;
                    case 1: body = fmt::format("return (join {} {})", _expression(1), _text(1)); break;
                    default: body = fmt::format("if {} {{ return {} }}", _expression(0), _expression(1));
                }
            }
            m_parameters.clear();
            definitions += head + "\n" + body;
            m_functions.push_back({parameters, recursive});
        }
        return definitions;
    }

    /// A call of one of the functions made so far; a function's own first argument bounds how deep it calls itself.
    std::string _call(int depth) {
        const int f = _pick(0, int(m_functions.size()) - 1);
        std::string call = fmt::format("(call:f{}", f);
        for (int i = 0; i < m_functions[size_t(f)].parameters; ++i) {
            const std::string argument = _expression(depth + 1);
            call += " " + (i == 0 && m_functions[size_t(f)].recursive ? fmt::format("(mod {} 9)", argument) : argument);
        }
        return call + ")";
    }

    /// As many passes as LuaJIT waits for before it makes a trace, and more, now and then; texts and fractions too.
    std::string _count(int depth) {
        if (_pick(0, 9) == 0) return _any({"\"3\"", "2.5", "-1", "NaN", "true", "\" 4 \""});
        return std::to_string(depth == 0 && _pick(0, 2) == 0 ? _pick(16, 40) : _pick(0, 8));
    }

    std::string _loop(int depth) {
        const std::string body = _commands(depth + 1);
        switch (_pick(0, 2)) {
            case 0: return fmt::format("repeat {} {{ {} }}", _count(depth), body);
            case 1: {
                if (depth > 0) return fmt::format("repeat {} {{ {} }}", _count(depth), body);
                m_bInFor = true;
                const std::string inner = _commands(depth + 1);
                m_bInFor = false;
                static constexpr const char* kSteps[] = {"1", "1", "-2", "0.5", "-1.5", "3", "0", "-1", "\"2\""};
                const std::string start = _pick(0, 4) ? std::to_string(_pick(-5, 5)) : _any({"0.5", "-2.5", "\"1\""});
                const int end = _pick(0, 2) == 0 ? _pick(16, 40) : _pick(-5, 10);
                return fmt::format("for i {} {} {} {{ {} }}", start, end, _any(kSteps), inner);
            }
            // A loop inside another counts with a variable of its own: one that set the outer one's would loop for
            // ever. Its body reads its counter, and now and then adds one to it, and so it counts up: down it could
            // count for ever too.
            default: {
                const char* counter = depth == 0 ? "j" : "k";
                m_counters.push_back(counter);
                const std::string counted = _commands(depth + 1);
                m_counters.pop_back();
                return fmt::format("for {} {} {} {} {{ {} }}", counter, _pick(0, 3) ? 1 : _pick(-2, 2), _pick(1, 6),
                                   _any({"1", "1", "1", "2", "0.5"}), counted);
            }
        }
    }

    std::string _commands(int depth) {
        std::string commands;
        for (int i = _pick(1, 4); i > 0; --i) commands += _command(depth) + "; ";
        return commands;
    }

    /// Loops nest two deep at most, so that a program that yields at each pass ends within the frames it has.
    std::string _command(int depth) {
        if (m_bStage && _pick(0, 2) == 0) return _stageCommand();
        if (!m_counters.empty() && _pick(0, 11) == 0) return fmt::format("change {} 1", _counter());
        // Loops inside loops, whose counters their bodies read, now and then.
        if (depth == 1 && _pick(0, 9) == 0) return _loop(depth);
        const int kind = _pick(0, 15);
        if (kind >= 10) return _command(depth, kind);
        return _command(depth, depth < 2 ? kind : depth < 3 ? kind % 8 : kind % 6);
    }

    std::string _command(int depth, int kind) {
        const std::string name = _name();
        switch (kind) {
            case 0:
            case 1:
            case 2: return fmt::format("set {} {}", name, _expression(0));
            case 3:
            case 4: return fmt::format("change {} {}", name, _expression(0));
            case 5: return fmt::format("set {} {}", name, _literal());
            case 6: return fmt::format("if {} {{ {} }}", _expression(0), _commands(depth + 1));
            case 7:
                return fmt::format("ifElse {} {{ {} }} else {{ {} }}", _expression(0), _commands(depth + 1),
                                   _commands(depth + 1));
            case 8: return _loop(depth);
            case 10: return fmt::format("listAdd {} {}", _pick(0, 1) ? _expression(1) : _literal(), _list());
            case 11: return fmt::format("listReplace {} {} {}", _expression(1), _list(), _expression(1));
            case 9: return fmt::format("set {} (join {} {})", name, _literal(), _expression(1));
            // A text built up piece by piece, by + or by join, and what reads it.
            case 12: return fmt::format("set {0} ({1} ${0} {2})", name, _pick(0, 1) ? "join" : "+", _text(1));
            // Never all literals: the interpreter folds those into one text, which a set then stores again as it is,
            // where the walk makes a new one at each pass, and so a change, in the order of stores.
            case 13: return fmt::format("set {} (join {} (letter {} {}))", name, _text(1), _number(1), _variable());
            case 14: return fmt::format("change {} (length {})", name, _text(1));
            case 15: {
                static constexpr const char* kPositions[] = {"last", "1", "all", "\"2\"", "0"};
                return fmt::format("listDel {} {}", _pick(0, 1) ? _any(kPositions) : _expression(1), _list());
            }
            default: return fmt::format("set {} {}", name, _expression(0));
        }
    }

    std::string _stageCommand() {
        switch (_pick(0, m_bFirst ? 9 : 7)) {
            case 0: return fmt::format("motionMove {}", _expression(1));
            case 1: return fmt::format("motionTurnCW {}", _expression(1));
            case 2: return fmt::format("motionGoTo {} {}", _expression(2), _expression(2));
            case 3: return fmt::format("motionChangeXBy {}", _expression(1));
            case 4: return fmt::format("looksSetSize {}", _expression(1));
            case 5: return fmt::format("looksChangeSizeBy {}", _expression(1));
            case 6: return _pick(0, 1) ? "looksShow" : "looksHide";
            case 7: return "wait 0";
            case 8: return "broadcast go";
            default: return "if (< $clones 3) { change clones 1; cloneActor self }";
        }
    }

    /// Mostly numbers and texts that the loop compiler takes; now and then one that it does not (an infinity or NaN,
    /// which stop it where they are operands), or a text that reads as a number in a way of its own, or is not UTF-8.
    std::string _literal() {
        static constexpr const char* kLiterals[] = {
            "0",        "1",         "-1",      "2.5",      "3",        "7",          "-0.25",        "1000000",
            "x",        "\"12\"",    "\"\"",    "true",     "1e3",      "2147483647", "-0",           "\"-0\"",
            "0.1",      "false",     "\"1e3\"", "\" 12 \"", "\"1.50\"", "\"0x1A\"",   "\"\xff\xfe\"", "1e21",
            "Infinity", "-Infinity", "NaN",     "\"NaN\""};
        return kLiterals[_pick(0, 3) == 0 ? _pick(0, int(std::size(kLiterals)) - 1) : _pick(0, 13)];
    }

    /// A socket that gives a text, or a value read as one. Its pieces are bounded, so that texts grow by a few
    /// characters a pass: joining a variable to another could double them at each.
    std::string _text(int depth) {
        static constexpr const char* kTexts[] = {"x",        "\"\"", "\"12\"", "\"h\xc3\xa9\"",
                                                 "abcdefgh", "true", "\"-0\"", "\"\xc3\""};
        switch (depth >= 3 ? _pick(0, 1) : _pick(0, 6)) {
            case 0: return _any(kTexts);
            case 1: return _literal();
            case 2: return fmt::format("(join {} {})", _text(depth + 1), _text(depth + 1));
            case 3: return fmt::format("(+ {} {})", _text(depth + 1), _number(depth + 1));
            case 4: return fmt::format("(letter {} {})", _expression(depth + 1), _variable());
            case 5: return fmt::format("(+ {} {})", _number(depth + 1), _text(depth + 1));
            default: return _number(depth + 1);
        }
    }

    /// A number, whatever the variables hold.
    std::string _number(int depth) {
        if (_pick(0, 2) == 0) {
            if (!m_counters.empty() && _pick(0, 1)) return "^" + _counter();
            return m_bInFor && _pick(0, 1) ? "^i" : _literal();
        }
        return fmt::format("(- {} {})", _expression(depth + 1), _expression(depth + 1));
    }

    std::string _expression(int depth) {
        static constexpr const char* kOperators[] = {"+", "-", "*", "/", "mod", "<", "=", ">", "and", "or"};
        const int choice = depth >= 3 ? _pick(0, 2) : _pick(0, 7);
        if (choice <= 1 && !m_counters.empty() && _pick(0, 1)) return "^" + _counter();
        if (choice == 0) return _literal();
        if (depth < 3 && !m_functions.empty() && _pick(0, 15) == 0) return _call(depth);
        if (choice == 7) return fmt::format("(listItem {} {})", _expression(depth + 1), _list());
        if (m_bStage && choice == 6 && _pick(0, 1)) {
            static constexpr const char* kReporters[] = {"(motionXPosition)", "(motionYPosition)", "(motionDirection)",
                                                         "(looksSize)", "(looksIsHidden)"};
            return _any(kReporters);
        }
        if (choice == 1) return m_bInFor && _pick(0, 1) ? "^i" : _variable();
        if (choice == 2) return _variable();
        if (choice == 3) return fmt::format("(not {})", _expression(depth + 1));
        return fmt::format("({} {} {})", _any(kOperators), _expression(depth + 1), _expression(depth + 1));
    }

    /// A variable that a set or a change names: the stage's, the actor's own, one of both, or the script's, which
    /// the program declares only now and then.
    std::string _name() { return _any({"a", "b", "c", "r", "p", "s"}); }
    /// A variable read; in a function, mostly a parameter.
    std::string _variable() {
        if (!m_parameters.empty() && _pick(0, 7)) return m_parameters[size_t(_pick(0, int(m_parameters.size()) - 1))];
        return _any({"$a", "$b", "$c", "$r", "$p", "$s", "^s"});
    }
    /// The stage's lists, the one most often, and the actor's.
    std::string _list() { return _any({"l", "l", "m", "n"}); }

    std::string _counter() { return m_counters[static_cast<size_t>(_pick(0, int(m_counters.size()) - 1))]; }

    std::mt19937 m_random;
    std::vector<std::string> m_counters;    // of the inner for loops around what is being made
    std::vector<std::string> m_parameters;  // of the function being made
    std::vector<Function> m_functions;
    bool m_bInFor = false;
    bool m_bStage = false;
    bool m_bFirst = false;  // of the actor's first script, which alone clones and broadcasts
};

/// Every literal of the blocks from `block` on, in the order of the tree, but the names of for loops' counters,
/// which an edit could make one loop's counter of another, which would then loop for ever.
void literalsOf(Label* row, std::vector<std::pair<Label*, int>>& literals) {
    for (int i = 0; i < row->getNumSockets(); ++i) {
        if (row->isLiteralAt(i)) {
            literals.emplace_back(row, i);
        } else if (Label* socket = row->findSocketAt(i)) {
            literalsOf(socket, literals);
        }
    }
}

void literalsOf(Block* block, std::vector<std::pair<Label*, int>>& literals) {
    for (; block; block = block->getNext()) {
        if (Label* row = block->getLabel()) {
            const size_t first = literals.size();
            literalsOf(row, literals);
            if (block->getStepInfo().name == std::string_view("blockControlFor") && literals.size() > first &&
                literals[first] == std::pair(row, 0))
                literals.erase(literals.begin() + std::ptrdiff_t(first));
        }
        for (int i = 0; i < block->getNumContainers(); ++i) literalsOf(block->getContainerAt(i), literals);
    }
}

/// What the programs left: the stage's variables and lists, and those and the place, direction, size and visibility
/// of each actor, clones too. A variable shows its type and text, a list the types of its items too.
std::string stageNow() {
    std::string seen;
    const auto note = [&](const ValueTable& table) {
        for (const ValueTable::Entry& entry : table) {
            seen += fmt::format("{}:{}:{} ", entry.name.str(), static_cast<int>(entry.value.getType()),
                                entry.value.getString());
            if (const ValueList* items = entry.value.getList()) {
                for (const BlockValue& item : *items) seen += fmt::format("{} ", static_cast<int>(item.getType()));
            }
        }
    };
    note(test::ProgramRunner::background()->getVariables());
    note(test::ProgramRunner::background()->getLists());
    for (Sprite* actor : test::ProgramRunner::runtime().getSprites()) {
        seen += "\n" + actor->getLabel();
        for (const char* reporter :
             {"(motionXPosition)", "(motionYPosition)", "(motionDirection)", "(looksSize)", "(looksIsHidden)"})
            seen += " " + test::ProgramRunner::text(reporter, actor);
        seen += " ";
        note(actor->getVariables());
        note(actor->getLists());
    }
    return seen;
}

/// What a random program left, played on an actor with variables and a list of its own from a fresh start, frame by
/// frame. With a seed for edits, after each of the first three frames that find it running, one literal of its
/// blocks that the seed picks is set to another, as the editor sets it.
std::string playedAfter(const std::string& program, unsigned edits = 0) {
    using test::ProgramRunner;
    ProgramRunner::runtime().reset(true);
    for (const char* name : {"a", "b", "c", "r", "clones"}) ProgramRunner::declare(name, 0);
    ProgramRunner::declareList("l", {1, 2.5, "x", true, "7"});
    ProgramRunner::declareList("n", {});
    Sprite* cat = Sprite::addSprite({.label = "Cat"});
    ProgramRunner::declare("p", -0.5, cat);
    ProgramRunner::declare("b", 10, cat);
    ProgramRunner::declareList("m", {"3", -0.5, "", "NaN", false}, cat);
    Block* top = ProgramRunner::load("inlineComment\n" + program, cat);
    ProgramRunner::runtime().scheduleToRun(engine::makeRef<Script>(cat, top));
    std::mt19937 random(edits);
    for (int frame = 0; ProgramRunner::runtime().isRunning(); ++frame) {
        if (frame == 10'000) throw std::runtime_error("The program does not end");
        if (edits && frame >= 1 && frame <= 3) {
            std::vector<std::pair<Label*, int>> literals;
            for (Block* script : cat->getScripts()) literalsOf(script, literals);
            static constexpr const char* kEdits[] = {"0", "1",    "-1", "2.5", "3",  "x",
                                                     "",  "true", "12", "NaN", "-0", "\xff\xfe"};
            if (!literals.empty()) {
                const auto [row, index] =
                    literals[std::uniform_int_distribution<size_t>(0, literals.size() - 1)(random)];
                row->setLiteralAt(index, BlockValue(kEdits[std::uniform_int_distribution(0, 11)(random)]));
            }
        }
        ProgramRunner::runFrames(1);
    }
    return stageNow();
}

/// How many of a test's programs ran compiled passes or calls, and how many made LuaJIT's traces.
struct Reach {
    unsigned compiled = 0;
    unsigned traced = 0;
};

/// Plays `program` on the walk and on machine code, which must leave the same, and notes what ran on machine code.
void expectPlaysAsWalked(const std::string& program, unsigned edits, Reach& reach) {
    std::string walked;
    {
        const test::WalkingScope walking;
        walked = playedAfter(program, edits);
    }
    const MachineCodeScope machine;
    const uint64_t runs = MachineCode::runs() + MachineCode::calls();
    EXPECT_EQ(playedAfter(program, edits), walked);
    reach.compiled += MachineCode::runs() + MachineCode::calls() > runs;
    reach.traced += MachineCode::machineCodeBytes() > 0;
}

/// The number of programs, from `variable` or else `sample`, and the first seed, from `VEXLOR_RANDOM_SEED` or else 1.
std::pair<unsigned, unsigned> randomPrograms(const char* variable, unsigned sample) {
    const char* count = std::getenv(variable);
    const char* first = std::getenv("VEXLOR_RANDOM_SEED");
    return {count ? static_cast<unsigned>(std::atoi(count)) : sample,
            first ? static_cast<unsigned>(std::atoi(first)) : 1};
}

TEST_F(MachineCodeTest, RandomProgramsOfTheStageGiveWhatTheWalkGives) {
    // As below, with `VEXLOR_RANDOM_STAGE_PROGRAMS` for more. Every other program is edited as it runs.
    const auto [programs, seed] = randomPrograms("VEXLOR_RANDOM_STAGE_PROGRAMS", 1000);
    Reach reach;
    for (unsigned i = 0; i < programs && !HasFailure(); ++i) {
        const std::string program = ProgramMaker(seed + i).stageProgram();
        const unsigned edits = (seed + i) % 2 ? seed + i : 0;
        SCOPED_TRACE(fmt::format("seed {}{}: {}", seed + i, edits ? ", edited" : "", program));
        try {
            expectPlaysAsWalked(program, edits, reach);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    runtime().reset(true);
    std::printf("%u stage programs from seed %u: %u ran machine code, %u made traces\n", programs, seed, reach.compiled,
                reach.traced);
    EXPECT_GT(reach.compiled, programs / 8) << "too few programs ran machine code to tell anything";
}

TEST_F(MachineCodeTest, RandomProgramsGiveWhatTheWalkGives) {
    // A sample here; `VEXLOR_RANDOM_PROGRAMS` asks for more, and `VEXLOR_RANDOM_SEED` for another first seed. One
    // program in four runs over several frames and is edited as it runs.
    const auto [programs, seed] = randomPrograms("VEXLOR_RANDOM_PROGRAMS", 2000);
    Reach reach;
    for (unsigned i = 0; i < programs && !HasFailure(); ++i) {
        ProgramMaker maker(seed + i);
        const bool edited = (seed + i) % 4 == 0;
        const std::string program = edited ? maker.runningProgram() : maker.program();
        SCOPED_TRACE(fmt::format("seed {}{}: {}", seed + i, edited ? ", edited" : "", program));
        try {
            expectPlaysAsWalked(program, edited ? seed + i : 0, reach);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    runtime().reset(true);
    std::printf("%u programs from seed %u: %u ran machine code, %u made traces\n", programs, seed, reach.compiled,
                reach.traced);
    EXPECT_GT(reach.compiled, programs / 4) << "too few programs ran machine code to tell anything";
    EXPECT_GT(reach.traced, programs / 10) << "too few programs made traces of their loops";
}

TEST_F(MachineCodeTest, CallsThatRunOutOfTimeGiveWhatTheWalkGives) {
    // None of these ends within its second on any machine, and each gives the same wherever its time runs out: the
    // calls made after it give the empty text, and a call cut off after an if gives what its calls left.
    for (const char* program : {
             "set r (call:f 40)\n def:f %n\nif (< %n 1) { return 0 }\n"
             "return (- (call:f (- %n 1)) (call:f (- %n 1)))",
             "set r (call:f 40)\n def:f %n\nif (< %n 1) { return 0 }\n"
             "return (< (call:f (- %n 1)) (call:f (- %n 1)))",
             "set r (call:f 40)\n def:f %n\nif (< %n 1) { return 0 }\n"
             "if (= (call:f (- %n 1)) (call:f (- %n 1))) { return 1 }\nreturn 2",
         }) {
        const uint64_t abandoned = MachineCode::abandonedCalls();
        EXPECT_TRUE(expectSameAsWalk(program)) << program;
        EXPECT_EQ(MachineCode::abandonedCalls(), abandoned) << program;
        EXPECT_NE(text("$r"), "null") << program;
    }
    // Where it runs out decides the value, a number or the text of the sums that a call cut off after its if joined,
    // which depends on the machine's speed: on the walk and on machine code alike it is never nil.
    for (const bool walks : {true, false}) {
        std::optional<test::WalkingScope> walking;
        if (walks) walking.emplace();
        const MachineCodeScope machine;
        run("set r (call:fib 40)\n def:fib %n\nif (< %n 2) { return %n }\n"
            "return (+ (call:fib (- %n 1)) (call:fib (- %n 2)))");
        const BlockValue reached = background()->getVariables().get("r");
        EXPECT_FALSE(reached.isNil()) << (walks ? "on the walk" : "on machine code");
    }
    runtime().reset(true);
}

// The time of a call runs out unseen, as between two looks at the clock, and is found only where a call's body ends
// without a return: that call ran, and so its caller, cut off after its if, gives the empty text where the
// interpreter keeps a call's value, as the walk does wherever it finds the time over after the call began.
TEST_F(MachineCodeTest, ACallThatRanBeforeTheTimeWasFoundOverLeavesTheEmptyText) {
    const char* const program =
        "def:t\nif (call:d) { return 5 }\n"
        "def:d\nif (< (call:w) 0) { return 1 }\n"
        "def:w\nreturn 0";
    for (const bool walks : {true, false}) {
        std::optional<test::WalkingScope> walking;
        if (walks) walking.emplace();
        const MachineCodeScope machine;
        runtime().reset(true);
        load(program);
        Block* inner = background()->findFunction(Name("d"))->getNext();
        const uint64_t calls = MachineCode::calls();
        BlockValue value;
        {
            // The call's limit, whose second passes while nobody reads the clock.
            const StackMonitor outer;
            std::this_thread::sleep_for(TimeLimit::kDuration + std::chrono::milliseconds(50));
            inner->clearAnnotation();
            value = evaluate("(call:t)");
        }
        const char* const on = walks ? "on the walk" : "on machine code";
        if (!walks) {
            EXPECT_GT(MachineCode::calls(), calls) << on;
            EXPECT_NE(inner->getAnnotation(), "") << "the inner call ran " << on;
        }
        // Nil only where the inner call was cut off at its start, before its if.
        EXPECT_EQ(value.isNil(), inner->getAnnotation().empty()) << on;
        EXPECT_EQ(value.getString(), value.isNil() ? "null" : "") << on;
    }
    runtime().reset(true);
}

TEST_F(MachineCodeTest, CallsTooDeepOrWithoutAReturnGiveWhatTheWalkGives) {
    for (const char* program : {
             "set r (call:down 100)\n def:down %n\nif (< %n 1) { return 0 }\nreturn (+ 1 (call:down (- %n 1)))",
             "set r (call:down 140)\n def:down %n\nif (< %n 1) { return 0 }\nreturn (+ 1 (call:down (- %n 1)))",
             "set r (call:g 3)\n def:g %n\nif (< %n 0) { return 1 }",
             "set r (call:g 3)\n def:g %n\nif (< (call:h %n) 0) { return 1 }\n def:h %n\nreturn %n",
             "set r (+ (call:g 3) (call:g -1))\n def:g %n\nif (< %n 0) { return (call:g 2) }\nif (> %n 2) { return 5 }",
         }) {
        expectSameAsWalk(program);
    }
}

TEST_F(MachineCodeTest, TheCodeOfFunctionsKeepsToTheBoundOfLuasHeap) {
    const MachineCodeScope machine;
    constexpr int kFunctions = 4000;
    std::string source;
    for (int i = 0; i < kFunctions; ++i) {
        source += fmt::format(
            "def:f{0} %a %b\nif (< %a {0}) {{ return (+ (* %a {0}) (- %b (/ %a 2))) }}\n"
            "if (> %b (mod %a 7)) {{ return (* (+ %a %b) (- %a {0})) }}\nreturn (- (* %b %b) (+ %a 1))\n",
            i);
    }
    load(source);
    size_t most = 0;
    for (int i = 0; i < kFunctions; ++i) {
        const uint64_t calls = MachineCode::calls();
        evaluate(fmt::format("(call:f{} 3 4)", i));
        ASSERT_EQ(MachineCode::calls(), calls + 1) << "f" << i << " ran on machine code";
        most = std::max(most, MachineCode::heapBytes());
    }
    std::printf("%d functions: at most %zu bytes of Lua's heap\n", kFunctions, most);
    EXPECT_LE(most, size_t(12 << 20) + 64 * 1024) << "a new function's code is made past the bound only by its own";
    runtime().reset(true);
}

}
}
