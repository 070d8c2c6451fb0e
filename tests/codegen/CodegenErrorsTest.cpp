// The compile errors that a child can meet, each with its message.

#include <gtest/gtest.h>

#include <set>

#include "runtime/model/Label.h"
#include "runtime/model/StepInfo.h"
#include "tests/codegen/support/BoardCompile.h"

namespace test {
namespace {

// The whole message is compared, character by character. Blocks are named as in the catalogue, not
// as in the source: opRound is reported as valueOpRound, and a call to missing as the label
// function_missing. Setting an unknown variable and reading one give different messages.
TEST(CodegenErrors, MessagesOfBadPrograms) {
    struct Case {
        const char* program;
        const char* message;
    } cases[] = {
        {"start; controlWait 1", "Unsupported block: \"blockControlWait\""},
        {"start; VexlorVMSerialPrint (opRound 2)", "Unsupported block: \"valueOpRound\""},
        {"start; break", "Break used outside of loop"},
        {"start; if true { continue }", "Continue used outside of loop"},
        {"start; set nowhere 1", "Could not find variable: \"nowhere\""},
        {"start; change v abc", "Invalid variable type for increment"},
        {"start; VexlorVMSerialPrint $nowhere", "Could not find global variable: \"nowhere\""},
        {"start; VexlorVMSerialPrint %p", "Could not find parameter: \"p\""},
        {"start; for $nowhere 1 2 1 {}", "Could not find variable: \"nowhere\""},
        {"start; forEach @l $nowhere {}", "Xould not find variable: \"nowhere\""},
        {"start; listAdd 1 @nowhere", "Could not find variable: \"nowhere\""},
        {"start; VexlorVMSerialPrint (opBinary 1 = 2)", "Unknown operator: \"=\""},
        {"start; VexlorVMSerialPrint (opMath cube 2)", "Invalid math function: \"cube\""},
        {"start; VexlorVMSerialPrint (opConstants tau)", "Invalid math constant \"tau\""},
        {"start; broadcast (join a b)", "Messages require strings"},
        {"def:f 1", "Invalid parameter"},
        {"def:f\ndef:f", "Duplicate label: \"function_f\""},
        {"start; scriptVar 1", "Invalid script variable"},
        {"VexlorVMButton C", "Invalid button: \"C\""},
        {"VexlorVMButton (join A)", "Buttons require strings"},
        {"VexlorVMAccelGesture wobble", "Unknown gesture: \"wobble\""},
        {"start; VexlorVMSerialPrint (VexlorVMAccelGesture)", "Invalid gesture: \"\""},
        {"start; VexlorVMSerialPrint (VexlorVMAccel w)", "Invalid axis: \"w\""},
        {"start; VexlorVMMagnetometerCalibrate later", "Invalid magnetometer calibration state: \"later\""},
        {"start; VexlorVMPressKey Hyper", "Unknown key: \"Hyper\""},
        {"start; VexlorVMMousePress thumb", "Unknown button: \"thumb\""},
        {"start; VexlorVMSpriteSetProperty $v size 1", "Unknown property: \"size\""},
        {"start; VexlorVMConfigure \"board name\" x", "Configuration blocks are not allowed in scripts"},
        {"registerVexlorVMConfigure; VexlorVMWait 1", "Only configuration blocks are allowed"},
        {"registerVexlorVMConfigure; VexlorVMConfigure \"board passcode\" 123", "Passcodes must be 4 characters"},
        {"registerVexlorVMConfigure; VexlorVMConfigure colour red", "Invalid configuration type: \"colour\""},
        {"registerVexlorVMConfigure; VexlorVMConfigure \"board name\" (join a)",
         "Configuration blocks require strings"},
        {"start; VexlorVMRadioSend a; VexlorVMType b", "Cannot use both radio and HID keyboard/mouse at the same time"},
        {"start; VexlorVMSerialPrint (VexlorVMRadioReceive); VexlorVMMouseMove 1 2",
         "Cannot use both radio and HID keyboard/mouse at the same time"},
        {"start; call:missing", "Internal error: Label not found: \"function_missing\""},
    };
    // Variable v and list l exist in every case, so a message about a missing name can come only
    // from the name the case is about.
    for (const Case& c : cases) EXPECT_EQ(compileError(c.program, {"v"}, {"l"}), c.message) << c.program;
}

// The count has the low ten bits of the image's first word, so 1023 is the largest that fits. With
// 1024 it would spill into bit 0x400, which marks a program that uses the keyboard.
TEST(CodegenErrors, TooManyScriptsForTheCountWord) {
    std::string program;
    for (int k = 0; k < 1023; ++k) program += "start\n";
    // An empty message means that the program compiled.
    EXPECT_EQ(compileError(program), "");
    program += "start\n";
    EXPECT_EQ(compileError(program), "Too many scripts: 1024 (a board program holds at most 1023)");
}

// Unlike an unsupported block, this hat raises no error: the script below it is dropped, and the
// image is a lone count word of 0.
TEST(CodegenErrors, TiltHatsAreLeftOut) {
    EXPECT_EQ(wordsOf(compileBoard("tiltTrigger left; VexlorVMWait 1")), std::vector<uint32_t>{0});
}

// The package begins with 8 bytes of length and checksum, then 32 bytes for the name and 4 for the
// passcode, so the name is at 8 and the passcode at 40. A passcode that is too long is cut to its
// first four characters, while one that is too short is a compile error.
TEST(CodegenErrors, ConfigurationReachesThePackage) {
    const BoardActor board(
        "registerVexlorVMConfigure; VexlorVMConfigure \"board name\" kitchen; "
        "VexlorVMConfigure \"board passcode\" 98765");
    Codegen codegen;
    // Compiling comes first, because it is what reads the configure script; the same Codegen then
    // puts the settings into the package.
    CodegenBuffer* program = codegen.compileAndGetBytes(board.actor.get());
    const std::vector<uint8_t> package = codegen.packageForOTA("NONE", program)->bytes();
    EXPECT_EQ(std::string(package.begin() + 8, package.begin() + 15), "kitchen");
    EXPECT_EQ(std::string(package.begin() + 40, package.begin() + 44), "9876");
    EXPECT_EQ(wordsOf(program), std::vector<uint32_t>{0});  // the configure script itself is no code
}

// The name's field has 32 bytes, the last of which is kept for the closing zero. For the two-byte
// letters, 15 take 30 bytes and a sixteenth would need 32, so one byte stays unused.
TEST(CodegenErrors, ALongBoardNameKeepsItsFirstCharacters) {
    const auto repeated = [](std::string_view text, int times) {
        std::string all;
        for (int k = 0; k < times; ++k) all += text;
        return all;
    };
    struct Case {
        std::string name;
        std::string kept;
    } cases[] = {
        {repeated("k", 40), repeated("k", 31)},
        // Letters of two bytes each: as many as fit whole in the name's 31 bytes.
        {repeated("\xC3\xA9", 40), repeated("\xC3\xA9", 15)},
    };
    for (const Case& c : cases) {
        const BoardActor board("registerVexlorVMConfigure; VexlorVMConfigure \"board name\" \"" + c.name + "\"");
        Codegen codegen;
        codegen.compileAndGetBytes(board.actor.get());
        const std::vector<uint8_t> bytes = codegen.getConfigBytes(0)->bytes();
        // The expected length is counted in bytes, not letters: 31 for the first case and 30 for
        // the second.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.kept.size())), c.kept);
        EXPECT_EQ(bytes[c.kept.size()], 0);
        // A name of 31 bytes has its closing zero here. The shorter one ends at byte 30, so this
        // byte keeps the filler 0xFF.
        EXPECT_EQ(bytes[31], c.kept.size() == 31 ? 0 : 0xFF);
    }
}

// After the failed peek the same Codegen must still compile, and after reset() it must give the
// same bytes again. Labels, texts or script headers left over from the first run would change the
// image or stop the compile.
TEST(CodegenErrors, ContextsAndResetting) {
    Codegen codegen;
    try {
        codegen.peekContext(0);
        ADD_FAILURE() << "no error";
    } catch (const CodegenException& error) {
        EXPECT_EQ(error.getMessage(), "Internal error: out of contexts");
    }
    const BoardActor board("start; VexlorVMSerialPrint hi");
    // The bytes are copied out here, so they remain for the comparison after the reset.
    const std::vector<uint8_t> first = codegen.compileAndGetBytes(board.actor.get())->bytes();
    codegen.reset();
    EXPECT_EQ(codegen.compileAndGetBytes(board.actor.get())->bytes(), first);
}

}
}

namespace test {
namespace {

// Walks the handler table up to the entry whose name is null. A name may occur once only, since a
// second handler under it would be ambiguous.
TEST(CodegenTable, EveryHandlerIsAKindOfTheCatalogue) {
    // These four have handlers but no block reaches them.
    const std::set<std::string_view> orphans = {"blockControlBlock", "blockControlInlineComment", "valueOpBitAnd",
                                                "valueOpBitOr"};
    std::set<std::string_view> names;
    int records = 0;
    for (const Codegen::HandlerEntry* entry = Codegen::m_pCodegenFunc; entry->name; ++entry, ++records) {
        EXPECT_TRUE(names.insert(entry->name).second) << entry->name;
        EXPECT_NE(entry->handler, nullptr) << entry->name;
        const bool known = std::ranges::any_of(runtime::allSteps(),
                                               [&](const runtime::StepInfo& step) { return step.name == entry->name; });
        // This works both ways: a handler whose name is not in the catalogue fails, and so does
        // one of the four orphans once the catalogue gains a block of that name.
        EXPECT_EQ(known, !orphans.contains(entry->name)) << entry->name;
    }
    // Adding or removing a handler means changing this number as well.
    EXPECT_EQ(records, 140);
}

}
}
