// Random block trees thrown at the board compiler: any block of the catalogue, in any socket, nested, named and
// filled at random. Each program compiles to an image whose headers point into its code, or is refused with a
// message; nothing else may happen. VEXLOR_CODEGEN_FUZZ_PROGRAMS sets how many programs (1000 by default) and
// VEXLOR_CODEGEN_FUZZ_SEED the first seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "runtime/model/Label.h"
#include "runtime/model/StepInfo.h"
#include "tests/codegen/support/BoardCompile.h"

namespace test {
namespace {

using engine::Ref;
using runtime::Block;
using runtime::BlockValue;
using runtime::Label;
using runtime::StepInfo;

unsigned fromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end ? fallback : static_cast<unsigned>(value);
}

class RandomProgram {
public:
    explicit RandomProgram(unsigned seed) : m_random(seed) {
        for (const StepInfo& step : runtime::allSteps()) {
            if (step.name.empty()) continue;
            // Board blocks come up twenty times as often as the others, which mostly end in "Unsupported block".
            const int weight = (step.paletteMask & runtime::palette::kBoard) ? 20 : 1;
            for (int k = 0; k < weight; ++k) {
                if (step.hat) {
                    m_hats.push_back(&step);
                } else if (step.reporter) {
                    m_reporters.push_back(&step);
                } else {
                    m_commands.push_back(&step);
                }
            }
        }
    }

    Ref<runtime::Sprite> actor() {
        const Ref<runtime::Sprite> actor = engine::makeRef<runtime::Sprite>();
        actor->getVariables().set("v", BlockValue(0));
        actor->getVariables().set("w", BlockValue("text"));
        actor->getLists().set("l", BlockValue::createList());
        const int scripts = pick(1, 4);
        for (int k = 0; k < scripts; ++k) {
            Ref<Block> script;
            if (pick(0, 5) > 0) {
                script = block(*m_hats[index(m_hats.size())], 0);
                script->setNext(chain(1));
            } else {
                script = chain(0);  // a loose chain, or nothing at all
            }
            if (script) actor->getScripts().push_back(script);
        }
        return actor;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    size_t index(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(m_random); }

    std::string name() {
        static const char* names[] = {"v", "w", "l", "f", "i", "nowhere", "", "<space>", "A", "shake", "a b"};
        return names[index(std::size(names))];
    }

    Label* literal() {
        switch (pick(0, 9)) {
            case 0: return Label::createLiteral(BlockValue(pick(-3, 3)));
            case 1: return Label::createLiteral(BlockValue(2147483647.0));
            case 2: return Label::createLiteral(BlockValue(-1e300));
            case 3: return Label::createLiteral(BlockValue(0.5));
            case 4: return Label::createLiteral(BlockValue(""));
            case 5: return Label::createLiteral(BlockValue("\xff\xfe<{}>\"%s"));
            case 6: return Label::createLiteral(BlockValue(true));
            case 7: return Label::createLiteral(BlockValue::createList({1, "a"}));
            default: return Label::createLiteral(BlockValue(name()));
        }
    }

    void fill(Label* label, int depth) {
        switch (pick(0, 5)) {
            case 0: label->setNumSockets(0); break;
            case 1: label->setNumSockets(label->getNumSockets() + pick(1, 2)); break;
            case 2: label->setNumSockets(std::max(0, label->getNumSockets() - 1)); break;
            default: break;
        }
        for (int k = 0; k < label->getNumSockets(); ++k) {
            const int choice = pick(0, 9);
            if (choice == 0) {
                label->setSocketAt(k, nullptr);
            } else if (choice < 5 && depth < 5) {
                label->setSocketAt(k, reporter(depth + 1));
            } else {
                label->setSocketAt(k, literal());
            }
        }
    }

    Label* reporter(int depth) {
        const StepInfo& step = *m_reporters[index(m_reporters.size())];
        Label* label = pick(0, 1) ? Label::create(step.name, name(), "") : Label::create(step.name);
        fill(label, depth);
        return label;
    }

    Ref<Block> block(const StepInfo& step, int depth) {
        const Ref<Block> block = Block::create(step.name);
        if (pick(0, 2) == 0) block->setName(name());
        fill(block->getLabel(), depth);
        const int containers = pick(0, 2) ? block->getNumContainers() : pick(0, 3);
        block->setNumContainers(containers);
        for (int k = 0; k < containers; ++k) {
            if (depth < 5 && pick(0, 3) > 0) block->setContainerAt(k, chain(depth + 1));
        }
        return block;
    }

    /// A chain of commands, or null.
    Ref<Block> chain(int depth) {
        const int length = pick(0, depth == 0 ? 3 : 5);
        Ref<Block> first, last;
        for (int k = 0; k < length; ++k) {
            const Ref<Block> next =
                pick(0, 19) ? block(*m_commands[index(m_commands.size())], depth)
                            : block(*m_hats[index(m_hats.size())], depth);  // a hat in the middle of a chain
            if (last) {
                last->setNext(next);
            } else {
                first = next;
            }
            last = next;
        }
        return first;
    }

    std::mt19937 m_random;
    std::vector<const StepInfo*> m_hats, m_reporters, m_commands;
};

/// Every header of the image points at a word of its code, and its type is one that the board knows.
void expectSoundHeaders(const std::vector<uint8_t>& image, unsigned seed) {
    const std::vector<uint32_t> words = wordsOf(image);
    ASSERT_FALSE(words.empty()) << "seed " << seed;
    ASSERT_EQ(image.size() % 4, 0u) << "seed " << seed;
    const uint32_t scripts = words[0] & 1023;
    ASSERT_LT(scripts, words.size()) << "seed " << seed;
    for (uint32_t k = 1; k <= scripts; ++k) {
        const uint32_t type = words[k] & 0xff;
        const uint32_t offset = words[k] >> 8;
        EXPECT_TRUE(type >= 1 && type <= 11 && type != 9) << "seed " << seed << " type " << type;
        EXPECT_GT(offset + 1, scripts) << "seed " << seed;
        EXPECT_LT(offset + 1, words.size()) << "seed " << seed;
    }
}

/// Runs the start scripts and the board's event scripts for a while (messages are sent by the scripts themselves):
/// the code must hold together (stack, slots, jumps, texts), whatever the
/// values. Only a function that calls itself for ever may stop it.
void runOnTheMachine(const std::vector<uint8_t>& image, const Codegen& codegen, unsigned seed) {
    try {
        BoardMachine machine(image);
        machine.start(2000);
        for (int type : {4, 5, 6, 7, 8, 10, 11}) machine.fire(type, 1, 2000);
    } catch (const std::runtime_error& fault) {
        if (std::string_view(fault.what()) != "calls nest too deep") {
            std::string listing;
            for (const std::string& line : codegen.assemblyLines()) listing += line + "\n";
            ADD_FAILURE() << "seed " << seed << ": " << fault.what() << "\n" << listing;
        }
    }
}

TEST(CodegenFuzz, RandomBlockTreesCompileOrAreRefused) {
    useBuiltAssets();
    useScratchFolder();
    const unsigned programs = fromEnvironment("VEXLOR_CODEGEN_FUZZ_PROGRAMS", 1000);
    const unsigned first = fromEnvironment("VEXLOR_CODEGEN_FUZZ_SEED", 1);
    unsigned compiled = 0, refused = 0;
    for (unsigned seed = first; seed < first + programs; ++seed) {
        RandomProgram random(seed);
        const Ref<runtime::Sprite> actor = random.actor();
        try {
            Codegen codegen;
            CodegenBuffer* program = codegen.compileAndGetBytes(actor.get());
            const std::vector<uint8_t> image = program->bytes();
            expectSoundHeaders(image, seed);
            EXPECT_EQ(codegen.packageForOTA("NONE", program)->bytes().size(), 8 + 36 + image.size()) << "seed " << seed;
            runOnTheMachine(image, codegen, seed);
            ++compiled;
        } catch (const CodegenException& error) {
            EXPECT_FALSE(error.getMessage().empty()) << "seed " << seed;
            ++refused;
        } catch (const std::exception& fault) {
            ADD_FAILURE() << "seed " << seed << ": " << fault.what();
        }
    }
    // Both outcomes must be common, or the programs are not testing much.
    EXPECT_GT(compiled, programs / 20);
    EXPECT_GT(refused, programs / 20);
    std::printf("%u compiled, %u refused\n", compiled, refused);
}

}
}
