// Every block of the board palette, with its own sockets, with none, and with absurd ones: it compiles to code that
// runs with a balanced stack, or it is refused with a message. Nothing else may happen.

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/model/Choices.h"
#include "runtime/model/Label.h"
#include "runtime/model/StepInfo.h"
#include "tests/codegen/support/BoardCompile.h"

namespace test {
namespace {

using engine::Ref;
using runtime::Block;
using runtime::Label;

// How a block's sockets are treated before compiling: left as the block makes them, removed
// altogether, or filled with values that do not suit them. The number of the variant appears in
// failure messages.
enum class Sockets { Default, Absent, Absurd };

/// Fills every socket of `label` (and of its reporters, one level down) as the variant says.
void spoil(Label* label, Sockets variant, int seed) {
    if (!label || variant == Sockets::Default) return;
    if (variant == Sockets::Absent) {
        label->setNumSockets(0);
        return;
    }
    // At least three sockets, so a block with fewer also gets some that it does not expect.
    const int count = std::max(label->getNumSockets(), 3);
    label->setNumSockets(count);
    for (int k = 0; k < count; ++k) {
        // The seed shifts the choice, so over seeds 0 to 4 a socket meets all five fillings once.
        // Socket 2 with seed 4 gives 6 % 5 = 1, the awkward string.
        switch ((k + seed) % 5) {
            // The largest signed 32-bit integer, where adding one more would overflow.
            case 0: label->setSocketAt(k, Label::createLiteral(runtime::BlockValue(2147483647.0))); break;
            // A byte that is not valid UTF-8, followed by markup, braces, a quote and printf
            // conversions, for code that copies or formats the text carelessly.
            case 1: label->setSocketAt(k, Label::createLiteral(runtime::BlockValue("\xff<{}>\"%s%n"))); break;
            case 2: label->setSocketAt(k, Label::create("valueVexlorVMSerialRead")); break;
            case 3: label->setSocketAt(k, Label::createLiteral(runtime::BlockValue::createList({1, "a"}))); break;
            default: label->setSocketAt(k, Label::create("valueOpJoin")); break;
        }
    }
}

/// A start script that holds the block, or the hat itself with a command below.
Ref<Block> scriptWith(const runtime::StepInfo& step, Sockets variant, int seed) {
    // A hat begins a script by itself, so it becomes the top block and gets a command to run. The
    // other kinds hang below a start hat.
    if (step.hat) {
        const Ref<Block> hat = Block::create(step.name);
        spoil(hat->getLabel(), variant, seed);
        hat->setNext(Block::create("blockVexlorVMClearLEDs"));
        return hat;
    }
    const Ref<Block> start = Block::create("registerFlagTrigger");
    if (step.reporter) {
        // A reporter yields a value and cannot stand in a script alone, so it goes into the first
        // socket of a print command. Its own sockets are the ones spoiled; the print command stays
        // as it is.
        const Ref<Block> print = Block::create("blockVexlorVMSerialPrint");
        Label* reporter = Label::create(step.name);
        spoil(reporter, variant, seed);
        print->getLabel()->setSocketAt(0, reporter);
        start->setNext(print);
    } else {
        const Ref<Block> command = Block::create(step.name);
        spoil(command->getLabel(), variant, seed);
        // Gives each container a body, so that the code for the nested blocks is generated too.
        for (int k = 0; k < command->getNumContainers(); ++k) {
            command->setContainerAt(k, Block::create("blockVexlorVMClearLEDs"));
        }
        start->setNext(command);
    }
    return start;
}

TEST(BoardPalette, EveryBlockCompilesOrSaysWhyNot) {
    useBuiltAssets();
    useScratchFolder();
    int blocks = 0, compiled = 0, ran = 0;
    std::vector<std::string> refused;
    for (const runtime::StepInfo& step : runtime::allSteps()) {
        if (!(step.paletteMask & runtime::palette::kBoard) || step.name.empty()) continue;
        ++blocks;
        for (Sockets variant : {Sockets::Default, Sockets::Absent, Sockets::Absurd}) {
            // One round for each of the first two variants and five for the absurd one: seven
            // compilations for a block.
            for (int seed = 0; seed < (variant == Sockets::Absurd ? 5 : 1); ++seed) {
                const std::string what = std::string(step.name) + " variant " + std::to_string(int(variant)) +
                                         " seed " + std::to_string(seed);
                // A new sprite each round, so that no script or value is carried over from the
                // round before.
                const Ref<runtime::Sprite> actor = engine::makeRef<runtime::Sprite>();
                actor->getVariables().set("v", runtime::BlockValue(0));
                actor->getLists().set("l", runtime::BlockValue::createList());
                actor->getScripts().push_back(scriptWith(step, variant, seed));
                std::vector<uint8_t> image;
                try {
                    Codegen codegen;
                    image = codegen.compileAndGetBytes(actor.get())->bytes();
                } catch (const CodegenException& error) {
                    // A refusal is allowed in any variant, but it has to say something. Any other
                    // exception type is not caught here and fails the test.
                    EXPECT_FALSE(error.getMessage().empty()) << what;
                    // Refusals with the block's own sockets are gathered and printed at the end
                    // for a person to read; they do not fail the test.
                    if (variant == Sockets::Default)
                        refused.push_back(std::string(step.name) + ": " + error.getMessage());
                    continue;
                }
                ++compiled;
                if (variant == Sockets::Absurd) continue;  // absurd values may well upset the machine
                // With sensible or missing sockets the code must hold together.
                try {
                    // The machine reports a fault as a runtime_error. It is recorded as a failure
                    // without leaving the loop, so one run lists all the blocks that break.
                    BoardMachine machine(image);
                    machine.start(5000);
                    machine.fire(4);
                    ++ran;
                } catch (const std::runtime_error& fault) {
                    ADD_FAILURE() << what << ": " << fault.what();
                }
            }
        }
    }
    // These bounds keep the test from passing on an empty palette or on refusals alone. A block
    // can run at most twice, so with 120 blocks there are at most 240 runs, and more than 120 must
    // succeed.
    EXPECT_GT(blocks, 100);
    EXPECT_GT(compiled, blocks);
    EXPECT_GT(ran, blocks);
    for (const std::string& line : refused) std::printf("refused: %s\n", line.c_str());
}

}
}

namespace test {
namespace {

/// The choice lists of a label's sockets, by socket: "" for a socket that is not a choice.
std::vector<std::string> choiceSockets(std::string_view label) {
    // The position in the result is the socket's index, so plain sockets get an empty entry and
    // images, which take no socket, are left out. "{image:a} {choice:ports:x} {n}" gives "ports"
    // and "".
    std::vector<std::string> sockets;
    for (size_t open = label.find('{'); open != std::string_view::npos; open = label.find('{', open + 1)) {
        const size_t close = label.find('}', open);
        // An opening brace without its closing one ends the search; the sockets found so far are
        // kept.
        if (close == std::string_view::npos) break;
        const std::string_view inside = label.substr(open + 1, close - open - 1);
        if (inside.starts_with("image:")) continue;
        // The name runs from after "choice:" to the next colon. With no further colon the count is
        // huge, and substr stops at the end of the text.
        sockets.emplace_back(inside.starts_with("choice:") ? inside.substr(7, inside.find(':', 7) - 7) : "");
    }
    return sockets;
}

TEST(BoardPalette, EveryEntryOfItsDropdownsCompiles) {
    useBuiltAssets();
    useScratchFolder();
    int entries = 0;
    for (const runtime::StepInfo& step : runtime::allSteps()) {
        if (!(step.paletteMask & runtime::palette::kBoard) || step.name.empty()) continue;
        const std::vector<std::string> sockets = choiceSockets(step.label);
        for (size_t socket = 0; socket < sockets.size(); ++socket) {
            if (sockets[socket].empty()) continue;
            for (std::string_view choice : editor::getChoices(sockets[socket])) {
                ++entries;
                const Ref<runtime::Sprite> actor = engine::makeRef<runtime::Sprite>();
                actor->getVariables().set("v", runtime::BlockValue(0));
                actor->getLists().set("l", runtime::BlockValue::createList());
                // The other sockets keep their defaults, so the picked entry is the one thing that
                // changes.
                const Ref<Block> script = scriptWith(step, Sockets::Default, 0);
                // Follows the shapes that scriptWith builds: the hat itself, the reporter in the
                // print command's first socket, or the command below the start hat. A change there
                // has to be made here as well.
                Label* label = step.hat        ? script->getLabel()
                               : step.reporter ? script->getNext()->getLabel()->getSocketAt(0)
                                               : script->getNext()->getLabel();
                // Stops the test when the label's text and its real sockets disagree, before an
                // index out of range is used.
                ASSERT_LT(static_cast<int>(socket), label->getNumSockets()) << step.name;
                label->setSocketAt(static_cast<int>(socket), Label::createLiteral(runtime::BlockValue(choice)));
                actor->getScripts().push_back(script);
                try {
                    Codegen codegen;
                    // The bytes are dropped: this test asks whether the entry compiles and does
                    // not run it.
                    codegen.compileAndGetBytes(actor.get());
                } catch (const CodegenException& error) {
                    // Some blocks are refused where they stand, but never for the entry that the child picked.
                    EXPECT_EQ(error.getMessage().find("\"" + std::string(choice) + "\""), std::string::npos)
                        << step.name << ": " << error.getMessage();
                }
            }
        }
    }
    // Without this, a palette whose choice lists came back empty would pass without compiling
    // anything.
    EXPECT_GT(entries, 100);
}

}
}
