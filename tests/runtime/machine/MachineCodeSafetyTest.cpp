#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "runtime/format/Serialize.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/model/Sprite.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using test::ProgramRunner;

/// Loops on machine code while it lives, and every source that LuaJIT is given, in order.
class CompiledSources {
public:
    CompiledSources() : m_bWasOn(MachineCode::isOn()) {
        MachineCode::setOn(true);
        MachineCode::watchSources([this](std::string_view source) { m_vSources.emplace_back(source); });
    }
    CompiledSources(const CompiledSources&) = delete;
    CompiledSources& operator=(const CompiledSources&) = delete;
    ~CompiledSources() {
        MachineCode::watchSources({});
        MachineCode::setOn(m_bWasOn);
        MachineCode::forgetAll();
    }

    const std::vector<std::string>& sources() const { return m_vSources; }

private:
    bool m_bWasOn;
    std::vector<std::string> m_vSources;
};

/// What a project's author can write where the compiler reads it, meant to break out of a string, a comment or a
/// line of the code it makes, or of a format: quotes, brackets, newlines, code of the kind that it emits, and long.
std::vector<std::string> hostileTexts() {
    return {
        "]] os.exit(3) --[[",
        "\"); os.exit(3) --",
        "'); os.exit(3) --",
        "a\nend\nos.exit(3)\nlocal x = (",
        "\\\" \\' \\\\ \\n \\0",
        "--[==[ ]==] --",
        "C.store = nil; L.stoppedAt = 0",
        "V0.number",
        "{} {0} {:>99999} %s %n",
        "return 2 end",
        "\r\n\t\v\f\x01\x7f",
        "\xe2\x80\xae\xf0\x9f\x90\x9d \xc3\xa9",
        "\xff\xfe not UTF-8 \xc0",
        "local",
        "os.exit(3)",
        std::string(100'000, 'x') + "'\"]]\n",
        std::string(5000, '\n'),
    };
}

/// One to three of the texts above and of random bytes.
std::string randomText(std::mt19937& random) {
    static const std::vector<std::string> kPieces = hostileTexts();
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    std::string text;
    for (size_t parts = 1 + pick(3); parts > 0; --parts) {
        if (pick(3) == 0) {
            for (size_t bytes = 1 + pick(12); bytes > 0; --bytes) text += static_cast<char>(1 + pick(255));
        } else {
            text += kPieces[pick(kPieces.size())];
        }
    }
    return text;
}

/// A text as it stands between the quotes of a JSON string.
std::string jsonQuoted(const std::string& text) {
    util::JsonDocument document;
    document.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator());
    const std::string quoted = util::JsonUtils::json2string(document);
    return quoted.substr(1, quoted.size() - 2);
}

constexpr int kNames = 4;
constexpr int kTexts = 3;
/// The placeholders of names after the variables', in the order of the names that replace them: the list, a
/// function and its two parameters, the counter of a for loop, and an actor.
constexpr const char* kOtherNames[] = {"QlQ", "QfQ", "QxQ", "QyQ", "QiQ", "QaQ"};
constexpr int kAllNames = kNames + int(std::size(kOtherNames));

/// A project whose names and texts are placeholders: variables "Qv0Q" to "Qv3Q", the list "QlQ", the function "QfQ"
/// of the parameters "QxQ" and "QyQ", the counter "QiQ", the actor "QaQ" and the texts "Qt0Q" to "Qt2Q", in loops
/// and a function that the compiler takes, and blocks around them that it does not.
std::string placeholderProject(std::mt19937& random) {
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const auto name = [&] { return fmt::format("Qv{}Q", pick(0, kNames - 1)); };
    const auto text = [&] { return fmt::format("\"Qt{}Q\"", pick(0, kTexts - 1)); };
    const auto number = [&] { return fmt::format("{}", pick(-3, 9)); };
    const auto operand = [&] { return pick(0, 1) ? "$" + name() : number(); };
    std::string body;
    for (int i = pick(2, 7); i > 0; --i) {
        switch (pick(0, 8)) {
            case 0: body += fmt::format("change {} {}; ", name(), operand()); break;
            case 1: body += fmt::format("set {} (+ {} {}); ", name(), operand(), operand()); break;
            case 2: body += fmt::format("set {} {}; ", name(), text()); break;
            case 3: body += fmt::format("listAdd {} QlQ; ", pick(0, 1) ? text() : operand()); break;
            case 4: body += fmt::format("listReplace {} QlQ {}; ", pick(1, 4), text()); break;
            case 5: body += fmt::format("set {} (listItem {} QlQ); ", name(), pick(1, 4)); break;
            // A for loop whose counter, a variable of the script, the body reads.
            case 6: body += fmt::format("for QiQ 1 {} 1 {{ change {} ^QiQ }}; ", pick(1, 20), name()); break;
            // A call of the function, which runs on machine code of its own.
            case 7: body += fmt::format("set {} (call:QfQ {} {}); ", name(), operand(), number()); break;
            default:
                body += fmt::format("if (< {} {}) {{ set {} {}; change {} 1 }}; ", operand(), operand(), name(), text(),
                                    name());
        }
    }
    ProgramRunner::forgetProject();
    for (int i = 0; i < kNames; ++i) ProgramRunner::declare(fmt::format("Qv{}Q", i), i);
    ProgramRunner::declareList("QlQ", {"Qt0Q", 2, "Qt1Q"});
    const std::string function = fmt::format(
        "\ndef:QfQ %QxQ %QyQ\nif (< %QxQ %QyQ) {{ return (+ %QxQ {}) }}\nreturn (* %QyQ (- %QxQ 1))", number());
    // A message too is named by a text; the for loop's counter is the script's first, as a for loop before the
    // loop makes it.
    ProgramRunner::load(
        fmt::format("start; for QiQ 0 0 1 {{ change Qv0Q 0 }}; requestBlocking {{ repeat {} {{ {} }} "
                    "}}; set {} (join {} ${}); broadcast \"Qt2Q\"{}",
                    pick(60, 200), body, name(), text(), name(), function));
    // The actor, which has a variable of its own named as one of the stage's, receives the message.
    Sprite* actor = Sprite::addSprite({.label = "QaQ"});
    ProgramRunner::declare(name(), 7, actor);
    ProgramRunner::load(
        fmt::format("receive \"Qt2Q\"; for QiQ 0 0 1 {{ change Qv0Q 0 }}; requestBlocking {{ repeat 70 {{ {} }} }}{}",
                    body, function),
        actor);
    util::JsonDocument document;
    Serialize::serialize(document, {});
    return util::JsonUtils::json2string(document);
}

/// The project with each placeholder replaced: names by `names`, texts by `texts`.
std::string filledIn(std::string project, const std::vector<std::string>& names,
                     const std::vector<std::string>& texts) {
    std::map<std::string, std::string> replacements;
    for (int i = 0; i < kNames; ++i) replacements[fmt::format("Qv{}Q", i)] = jsonQuoted(names[size_t(i)]);
    for (int i = 0; i < kTexts; ++i) replacements[fmt::format("Qt{}Q", i)] = jsonQuoted(texts[size_t(i)]);
    for (size_t i = 0; i < std::size(kOtherNames); ++i)
        replacements[kOtherNames[i]] = jsonQuoted(names[size_t(kNames) + i]);
    std::string out;
    for (size_t at = 0; at < project.size();) {
        bool replaced = false;
        for (const auto& [placeholder, value] : replacements) {
            if (project.compare(at, placeholder.size(), placeholder) == 0) {
                out += value;
                at += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += project[at++];
    }
    return out;
}

/// What the project holds after its scripts ran, as saving writes it.
std::string played(const std::string& project) {
    ProgramRunner::forgetProject();
    EXPECT_TRUE(Serialize::deserialize(project, {}));
    ProgramRunner::runtime().startScripts();
    ProgramRunner::finish();
    util::JsonDocument document;
    Serialize::serialize(document, {});
    return util::JsonUtils::json2string(document);
}

class MachineCodeSafetyTest : public test::RuntimeTest {};

TEST_F(MachineCodeSafetyTest, HostileNamesAndTextsAreOnlyEverData) {
    // A sample here; `VEXLOR_RANDOM_PROGRAMS` asks for more, and `VEXLOR_RANDOM_SEED` for another first seed.
    const char* count = std::getenv("VEXLOR_RANDOM_PROGRAMS");
    const char* first = std::getenv("VEXLOR_RANDOM_SEED");
    const unsigned projects = count ? static_cast<unsigned>(std::atoi(count)) / 10 : 30;
    const unsigned seed = first ? static_cast<unsigned>(std::atoi(first)) : 1;
    const test::LogCapture log;
    size_t compiled = 0;
    for (unsigned i = 0; i < projects && !HasFailure(); ++i) {
        std::mt19937 random(seed + i);
        const std::string project = placeholderProject(random);
        std::vector<std::string> names;
        std::vector<std::string> texts;
        for (int n = 0; n < kAllNames; ++n) names.push_back(randomText(random));
        for (int n = 0; n < kTexts; ++n) texts.push_back(randomText(random));
        // Distinct names stay distinct, and texts that read as numbers stay numbers, as the neutral ones are.
        for (int n = 0; n < kAllNames; ++n) names[size_t(n)] += fmt::format(" #{}", n);
        for (std::string& text : texts) text += "!";
        SCOPED_TRACE(fmt::format("seed {}", seed + i));

        const std::string hostile = filledIn(project, names, texts);
        std::string walked;
        {
            const test::WalkingScope walking;
            walked = played(hostile);
        }
        std::vector<std::string> hostileSources;
        {
            const CompiledSources machine;
            EXPECT_EQ(played(hostile), walked);
            hostileSources = machine.sources();
        }
        // The same project with harmless names and texts compiles to the very same code: the code depends on what
        // the blocks are, never on what they are called or hold.
        std::vector<std::string> neutralSources;
        {
            const CompiledSources machine;
            played(
                filledIn(project, {"n0", "n1", "n2", "n3", "list", "f", "x", "y", "i", "Cat"}, {"t0!", "t1!", "t2!"}));
            neutralSources = machine.sources();
        }
        EXPECT_EQ(hostileSources, neutralSources);
        compiled += hostileSources.size();
    }
    EXPECT_GE(compiled, 2 * projects) << "too few loops were compiled to tell anything";
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("a loop's code"), std::string::npos) << line;
    }
}

/// The bytes of memory mapped executable and not from a file: the areas of machine code that LuaJIT made.
size_t executableBytes() {
    std::ifstream maps("/proc/self/maps");
    size_t bytes = 0;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        if (permissions.size() < 3 || permissions[2] != 'x' || inode != "0" || !path.empty()) continue;
        const size_t dash = range.find('-');
        bytes += std::stoull(range.substr(dash + 1), nullptr, 16) - std::stoull(range.substr(0, dash), nullptr, 16);
    }
    return bytes;
}

int blocksOf(const Block* block) {
    int count = 0;
    for (; block; block = block->getNext()) {
        ++count;
        for (int i = 0; i < block->getNumContainers(); ++i) count += blocksOf(block->getContainerAt(i));
    }
    return count;
}

/// A project of `scripts` scripts of 27 blocks each, all different: a loop of 24 blocks that the compiler takes, of
/// more passes than LuaJIT waits for before it makes a loop's trace.
std::string projectOf(int scripts) {
    ProgramRunner::forgetProject();
    for (const char* name : {"a", "b", "c"}) ProgramRunner::declare(name, 0);
    for (int script = 0; script < scripts; ++script) {
        std::string body;
        for (int block = 0; block < 6; ++block) {
            body += fmt::format("change a {}; set b (+ $a {}); if (< $b {}) {{ set c (* $b 2) }}; ", script, block,
                                script * 7 + block);
        }
        ProgramRunner::load(fmt::format("start; requestBlocking {{ repeat 100 {{ {} }} }}", body));
    }
    int blocks = 0;
    for (const auto& top : ProgramRunner::background()->getScripts()) blocks += blocksOf(top);
    EXPECT_EQ(blocks, scripts * 27);
    util::JsonDocument document;
    Serialize::serialize(document, {});
    return util::JsonUtils::json2string(document);
}

/// What the code of a project takes: Lua's heap, which holds the functions and LuaJIT's records of their traces, the
/// machine code of the traces, and the areas mapped for it.
struct CodeMemory {
    size_t heap = MachineCode::heapBytes();
    size_t machineCode = MachineCode::machineCodeBytes();
    size_t mapped = executableBytes();

    size_t total() const { return heap + std::max(machineCode, mapped); }
    /// The largest of each, of this and `other`.
    void grow(const CodeMemory& other) {
        heap = std::max(heap, other.heap);
        machineCode = std::max(machineCode, other.machineCode);
        mapped = std::max(mapped, other.mapped);
    }
};

constexpr size_t kBound = 20 << 20;

/// The most that the code takes at the end of any frame while the project runs, and what it takes once it closed, for
/// each of `loads` loads. Where LuaJIT starts its traces afresh within a frame depends on how many passes the slices
/// have time for, and so on the machine: the most is what tells.
std::pair<std::vector<CodeMemory>, std::vector<CodeMemory>> played(const std::string& project, int loads) {
    std::vector<CodeMemory> open;
    std::vector<CodeMemory> closed;
    for (int load = 0; load < loads; ++load) {
        ProgramRunner::forgetProject();
        EXPECT_TRUE(Serialize::deserialize(project, {}));
        ProgramRunner::runtime().startScripts();
        CodeMemory most;
        for (int frame = 0; ProgramRunner::runtime().isRunning() && frame < 10'000; ++frame) {
            ProgramRunner::runFrames(1);
            most.grow({});
        }
        EXPECT_FALSE(ProgramRunner::runtime().isRunning());
        open.push_back(most);
        ProgramRunner::forgetProject();
        EXPECT_EQ(MachineCode::compiledLoops(), 0u);
        closed.emplace_back();
    }
    return {open, closed};
}

TEST_F(MachineCodeSafetyTest, TheCodeOfTenThousandBlocksTakesAtMostTwentyMegabytes) {
    const std::string project = projectOf(370);
    const CompiledSources machine;
    const auto [open, closed] = played(project, 3);
    std::printf(
        "10,000 blocks: heap %zu, machine code %zu, mapped %zu; closed: heap %zu, machine code %zu, mapped %zu\n",
        open[0].heap, open[0].machineCode, open[0].mapped, closed[0].heap, closed[0].machineCode, closed[0].mapped);
    EXPECT_EQ(machine.sources().size(), 3u * 370u);
    for (size_t i = 0; i < open.size(); ++i) {
        EXPECT_LE(open[i].total(), kBound);
        EXPECT_GT(open[i].machineCode, 100'000u) << "too few loops became machine code to tell anything";
        EXPECT_EQ(closed[i].machineCode, 0u);
        EXPECT_LT(closed[i].total(), open[i].total() / 10);
    }
}

TEST_F(MachineCodeSafetyTest, TheCodeOfALargerProjectStaysWithinTheSameBound) {
    // Ten times as large: more code than the bound holds, which is made again as it is needed.
    const std::string project = projectOf(3700);
    const CompiledSources machine;
    const auto [open, closed] = played(project, 1);
    std::printf("100,000 blocks: heap %zu, machine code %zu, mapped %zu\n", open[0].heap, open[0].machineCode,
                open[0].mapped);
    EXPECT_LE(open[0].total(), kBound);
    EXPECT_GE(machine.sources().size(), 3700u);
}

TEST_F(MachineCodeSafetyTest, CodeIsFreedWhenTheProjectClosesOverTwoHundredLoads) {
    const std::string project = projectOf(37);
    const CompiledSources machine;
    const auto [open, closed] = played(project, 200);
    std::printf("1,000 blocks, after load 11 and 200: heap %zu and %zu, mapped %zu and %zu\n", closed[10].heap,
                closed.back().heap, closed[10].mapped, closed.back().mapped);
    EXPECT_EQ(closed.back().machineCode, 0u);
    EXPECT_EQ(closed.back().mapped, closed[10].mapped) << "the areas of machine code grow with the loads";
    EXPECT_LE(closed.back().heap, closed[10].heap + 16 * 1024) << "Lua's heap grows with the loads";
    for (const CodeMemory& each : open) EXPECT_LE(each.total(), kBound);
}

TEST_F(MachineCodeSafetyTest, TheTracesOfLoopsThatBranchKeepToTheSameBound) {
    // A hundred loops whose ifs turn each way at different passes, some 2,600 blocks: each loop makes many traces as
    // it runs on, long after its code was made, and their records grow Lua's heap beyond its bound unless the bound
    // is looked at as loops run.
    ProgramRunner::forgetProject();
    for (const char* name : {"a", "b", "c"}) ProgramRunner::declare(name, 0);
    for (int script = 0; script < 100; ++script) {
        std::string body = fmt::format("change a {}; ", script % 5 + 1);
        for (int test = 2; test < 9; ++test)
            body += fmt::format("if (= (mod $a {}) {}) {{ change b {}; set c (* $b 2) }}; ", test, script % test, test);
        ProgramRunner::load(fmt::format("start; repeat 30 {{ requestBlocking {{ repeat 200 {{ {} }} }} }}", body));
    }
    const CompiledSources machine;
    ProgramRunner::runtime().startScripts();
    // Reading the machine code makes garbage of its own, and so it is read once, at the end.
    CodeMemory most{0, 0, 0};
    for (int frame = 0; ProgramRunner::runtime().isRunning() && frame < 10'000; ++frame) {
        ProgramRunner::runFrames(1);
        most.heap = std::max(most.heap, MachineCode::heapBytes());
        most.mapped = std::max(most.mapped, executableBytes());
    }
    most.machineCode = MachineCode::machineCodeBytes();
    std::printf("100 loops that branch: heap %zu, machine code %zu, mapped %zu\n", most.heap, most.machineCode,
                most.mapped);
    EXPECT_GT(most.machineCode, 1'000'000u) << "too few traces were made to tell anything";
    EXPECT_LE(most.heap, size_t(13) << 20) << "the bound of 12 MB, and what one run adds before it is looked at";
    EXPECT_LE(most.total(), kBound);
    ProgramRunner::forgetProject();
}

}
}
