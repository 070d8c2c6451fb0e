// The bytes of small programs, worked out by hand from the image format, and the encodings inside them.

#include <gtest/gtest.h>

#include "codegen/Codegen.h"
#include "tests/codegen/support/BoardCompile.h"

namespace test {
namespace {

using Words = std::vector<uint32_t>;

// A script gets a header only through its hat, so the loose wait adds neither a header nor code,
// and the count stays 0.
TEST(CodegenImage, ScriptsWithoutHatsCompileToAnEmptyImage) {
    EXPECT_EQ(wordsOf(compileBoard("VexlorVMWait 5")), Words{0});
}

// A header holds the script type in its low byte and the offset of its code above it. Offsets
// count from the word after the count, so offset 1 is word 2. Instructions are laid out the same
// way: the operation in the low byte, a signed operand of 24 bits above it.
TEST(CodegenImage, StartScriptAlone) {
    // count, header (start at offset 1), OP_INITLOCALS 0, OP_HALT
    EXPECT_EQ(wordsOf(compileBoard("start")), (Words{0x00000001, 0x00000101, 0x00000013, 0x00000001}));
}

// Distances count from the following instruction: the push at 2 reaches the text at 3 + 4 = 7. The
// text's header is its length in words times 16, plus 4 for its type. The OP_PUSH 1 is the number
// of arguments, and the OP_POP drops the call's result.
TEST(CodegenImage, SerialPrintOfAText) {
    EXPECT_EQ(wordsOf(compileBoard("start; VexlorVMSerialPrint abc")), (Words{
                                                                           0x00000001, 0x00000101,
                                                                           0x00000013,  // 1: OP_INITLOCALS 0
                                                                           0x00000406,  // 2: OP_PUSHOBJ +4 -> 7
                                                                           0x00000103,  // 3: OP_PUSH 1
                                                                           0x00003B2A,  // 4: OP_INVOKE 59
                                                                           0x00000109,  // 5: OP_POP 1
                                                                           0x00000001,  // 6: OP_HALT
                                                                           0x00000014,  // 7: text of 1 word
                                                                           0x00636261,  //    "abc"
                                                                       }));
}

// With two headers the code starts at offset 2. The receiver finds the sent message on its stack,
// compares it with its own number and halts unless they match; its locals are set up only after
// that test.
TEST(CodegenImage, BroadcastAndItsReceiver) {
    EXPECT_EQ(wordsOf(compileBoard("start; broadcast go\nreceive go; VexlorVMWait 5")),
              (Words{
                  0x00000002, 0x00000201, 0x00000803,  // two scripts, at 2 and 8
                  0x00000013, 0x00000003, 0x00000103, 0x0000002A, 0x00000109, 0x00000001,
                  0x00000003,  // 8: OP_PUSH 0, the message
                  0x00000017,  // 9: OP_EQ
                  0x00000110,  // 10: OP_JMPTRUE +1 -> 12
                  0x00000001,  // 11: OP_HALT
                  0x00000013, 0x00000503, 0x00000103, 0x0000022A, 0x00000109, 0x00000001,
              }));
}

// The jump at 8 goes back to 9 - 6 = 3. From 3 the count falls to 2, 1 and 0, which gives three
// passes; from 0 it falls to -1 after one pass. The OP_SUSPEND in each pass lets other scripts
// run, and the OP_POP removes the spent count.
TEST(CodegenImage, RepeatTestsItsCountAfterEachPass) {
    EXPECT_EQ(wordsOf(compileBoard("start; repeat 3 {}")), (Words{
                                                               0x00000001,
                                                               0x00000101,
                                                               0x00000013,
                                                               0x00000303,  // 2: OP_PUSH 3
                                                               0x00000000,  // 3: OP_SUSPEND
                                                               0xFFFFFF0E,  // 4: OP_INC -1
                                                               0x00000005,  // 5: OP_PEEK 0
                                                               0x00000003,  // 6: OP_PUSH 0
                                                               0x00000019,  // 7: OP_GT
                                                               0xFFFFFA10,  // 8: OP_JMPTRUE -6 -> 3
                                                               0x00000109,  // 9: OP_POP 1
                                                               0x00000001,
                                                           }));
}

TEST(CodegenImage, FunctionCallWithTwoArguments) {
    const Words words = wordsOf(compileBoard("start; call:f 1 2\ndef:f %a %b"));
    // The call: both arguments, their count, OP_CALL to the function's first word, the result dropped.
    ASSERT_EQ(words.size(), 13u);
    EXPECT_EQ(words[0], 2u);
    EXPECT_EQ(words[2], 0x00000902u);  // the function starts at 9
    // The word 0x203 stands here twice: first the argument 2, then the number of arguments. The
    // call sits at offset 6, so +2 from the next instruction leads to 9.
    EXPECT_EQ((Words{words.begin() + 3, words.begin() + 10}),
              (Words{0x13, 0x103, 0x203, 0x203, 0x00000212, 0x109, 0x01}));  // OP_CALL +2 -> 9
    // OP_INITLOCALS, the generated return of 0
    EXPECT_EQ((Words{words.begin() + 10, words.end()}), (Words{0x13, 0x03, 0x14}));
}

// A small integer travels inside OP_PUSH. From 8388608 up, and from -8388608 down, a full word
// follows the instruction instead, holding twice the value plus 1: 8388608 becomes 0x01000001.
// Fractions are cut towards zero, so -2.9 gives -2, and true is -1.
TEST(CodegenImage, LiteralsAndTheirLimits) {
    struct Case {
        const char* literal;
        Words code;
    } cases[] = {
        {"8388607", {0x7FFFFF03}},
        {"8388608", {0x00000004, 0x01000001}},
        {"-8388608", {0x00000004, 0xFF000001}},
        {"12", {0x00000C03}},
        {"2.9", {0x00000203}},
        {"-2.9", {0xFFFFFE03}},
        {"true", {0xFFFFFF03}},
    };
    for (const Case& c : cases) {
        const Words words = wordsOf(compileBoard(std::string("start; VexlorVMWait ") + c.literal));
        // The first three words are the count, the header and OP_INITLOCALS, so the literal's code
        // starts at word 3.
        const Words code(words.begin() + 3, words.begin() + 3 + static_cast<long>(c.code.size()));
        EXPECT_EQ(code, c.code) << c.literal;
    }
    // "12.0" does not read back as itself, so it stays a text.
    const Words text = wordsOf(compileBoard("start; VexlorVMWait 12.0"));
    EXPECT_EQ(text[3] & 0xFF, 6u);
}

TEST(CodegenImage, EqualTextsShareAnObjectAndTheEmptyTextHasItsOwn) {
    const Words words =
        wordsOf(compileBoard("start; VexlorVMSerialPrint hi; VexlorVMSerialPrint hi\n"
                             "start; VexlorVMSerialPrint \"\"; VexlorVMSerialPrint \"<space>\""));
    int texts = 0;
    // These are the headers of texts of one and two words: "hi" and "" take one, the seven
    // characters of "<space>" and their zero take two. A return is also the word 0x14, so this way
    // of counting holds only while the program has no functions.
    for (uint32_t word : words) texts += word == 0x14 || word == 0x24;
    EXPECT_EQ(texts, 3);  // "hi", "" and "<space>"
}

// Both programs have two scripts, hence the low 2. Above the ten bits of the count, 0x400 marks
// the keyboard and 0x800 the radio.
TEST(CodegenImage, CountWordCarriesTheKeyboardOrTheRadio) {
    EXPECT_EQ(wordsOf(compileBoard("start; VexlorVMRadioSend x\nstart"))[0], 0x00000802u);
    EXPECT_EQ(wordsOf(compileBoard("start; VexlorVMType x\nstart"))[0], 0x00000402u);
}

// An integer n is stored as 2n + 1, so 5 becomes 11 and -1 keeps all its bits set. A float ends in
// the bits 10 instead.
TEST(CodegenImage, ValueEncodings) {
    EXPECT_EQ(Codegen::INT2OBJ(5), 11u);
    EXPECT_EQ(Codegen::INT2OBJ(-1), 0xFFFFFFFFu);
    EXPECT_EQ(Codegen::FLOAT2OBJ(1.0f), 0x3F800002u);
    EXPECT_EQ(Codegen::OBJ_HEADER(4, 2), 0x24u);

    CodegenBuffer* buffer = CodegenBuffer::create();
    CodegenText("abcd").emit(buffer);
    // Four characters fill a word, so the closing zero needs a second one and the header says 2.
    EXPECT_EQ(wordsOf(buffer), (Words{0x24, 0x64636261, 0}));
    buffer = CodegenBuffer::create();
    CodegenText("").emit(buffer);
    EXPECT_EQ(wordsOf(buffer), (Words{0x14, 0}));
    // Reading before the start or just past the 8 bytes of the buffer gives 0.
    EXPECT_EQ((*buffer)[-1], 0);
    EXPECT_EQ((*buffer)[8], 0);
}

// The block has 32 bytes for the name and 4 for the passcode. An unset name is just its closing
// zero, and whatever is not filled stays 0xFF. A short passcode is filled up with the character 0,
// so 12 becomes 1200.
TEST(CodegenImage, ConfigurationBytes) {
    Codegen codegen;
    const std::vector<uint8_t> none = codegen.getConfigBytes(0)->bytes();
    ASSERT_EQ(none.size(), 36u);
    EXPECT_EQ(none[0], 0);
    for (size_t k = 1; k < 36; ++k) EXPECT_EQ(none[k], 0xFF) << k;

    codegen.setConfig("boardName", "micro");
    codegen.setConfig("boardPasscode", "12");
    const std::vector<uint8_t> bytes = codegen.getConfigBytes(32)->bytes();
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "micro");
    EXPECT_EQ(bytes[5], 0);
    for (size_t k = 6; k < 32; ++k) EXPECT_EQ(bytes[k], 0xFF) << k;
    EXPECT_EQ(std::string(bytes.begin() + 32, bytes.end()), "1200");

    codegen.setConfig("boardName", std::string(40, 'n'));
    const std::vector<uint8_t> cut = codegen.getConfigBytes(40)->bytes();
    EXPECT_EQ(cut[30], 'n');
    EXPECT_EQ(cut[31], 0);
    // The argument is a minimum size: 0 and 32 still give 36 bytes, while 40 adds four bytes of
    // filler.
    EXPECT_EQ(cut.size(), 40u);
    EXPECT_EQ(cut[39], 0xFF);

    // A character that would be cut in two is left out whole.
    codegen.setConfig("boardName", std::string(30, 'n') + "\xC3\xA9");
    const std::vector<uint8_t> accented = codegen.getConfigBytes(0)->bytes();
    EXPECT_EQ(std::string(accented.begin(), accented.begin() + 30), std::string(30, 'n'));
    EXPECT_EQ(accented[30], 0);
    EXPECT_EQ(accented[31], 0xFF);
}

TEST(CodegenImage, PackageHasLengthChecksumConfigurationAndProgram) {
    Codegen codegen;
    CodegenBuffer* program = CodegenBuffer::create();
    for (int k = 0; k < 4; ++k) program->addByte(static_cast<uint8_t>(k));
    const std::vector<uint8_t> package = codegen.packageForOTA("NONE", program)->bytes();
    ASSERT_EQ(package.size(), 8u + 40u);
    // The length comes first with its highest byte in front. It counts the 36 bytes of
    // configuration and the 4 of the program, 0x28 in all, but not the 8 bytes of this head.
    EXPECT_EQ((std::vector<uint8_t>(package.begin(), package.begin() + 4)), (std::vector<uint8_t>{0, 0, 0, 0x28}));
    uint32_t sum = 0;
    for (size_t k = 8; k < package.size(); ++k) sum += package[k];
    const uint32_t checksum = wordsOf(package)[1];
    // The checksum is the negated sum of the bytes after the head, so the two cancel out in 32-bit
    // arithmetic.
    EXPECT_EQ(sum + checksum, 0u);
    // Packaging must leave the program's own buffer as it was.
    EXPECT_EQ(program->getNumBytes(), 4);
    // No passcode was configured, so none travels: the setting's passcode stays on the phone.
    EXPECT_EQ((std::vector<uint8_t>(package.begin() + 40, package.begin() + 44)), (std::vector<uint8_t>(4, 0xFF)));
}

// Instructions are listed by offset. The push at 3 names a text 11 words after the next
// instruction, 4 + 11 = 15, where the text is listed with its length in characters. The label
// before it is where the repeat jumps back to.
TEST(CodegenImage, AssemblyListing) {
    const BoardActor board("start; repeat 2 { VexlorVMSerialPrint hi }");
    Codegen codegen;
    codegen.compileAndGetBytes(board.actor.get());
    const std::vector<std::string> lines = codegen.assemblyLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Script header number of scripts: 1");
    EXPECT_EQ(lines[1], "Script header define start: 1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    label0:"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3:     OP_PUSHOBJ(11) - Constant: \"hi\""), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15: String constant (2): \"hi\""), lines.end());
}

}
}
