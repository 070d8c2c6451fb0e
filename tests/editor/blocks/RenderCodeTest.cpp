/*
 * Checks how RenderCode words blocks as text in the Python, JavaScript and Swift looks, and how it
 * makes identifiers out of labels. The look is one static setting, so a test sets it first and
 * then asks for a block's start or end label. The expected strings are label markup: {color:...}
 * changes the colour, and parts such as {number} stand for sockets.
 */
#include "editor/blocks/RenderCode.h"

#include <gmock/gmock.h>

#include "runtime/model/Block.h"
#include "util/text/Utf8.h"

namespace editor {
namespace {

class RenderCodeTest : public testing::Test {
protected:
    // The code type outlives a test, so it goes back to Blocks even after a failed assertion;
    // otherwise the next test would begin in this one's look.
    ~RenderCodeTest() override { RenderCode::setCodeType(CodeType::Blocks); }
};

TEST_F(RenderCodeTest, IdentifiersJoinTheWordsOfALabel) {
    struct Case {
        std::string_view label;
        std::string_view identifier;
    };
    // Spaces and underscores end a word, braced parts drop out, and an escaped brace keeps its
    // word. "x{a}{b}y" has no space, so it stays one word. An ASCII letter that begins a later
    // word becomes a capital, but the é of "éclair" stays small. Bytes that are not UTF-8 give an
    // empty identifier.
    const Case cases[] = {
        {"jump {number} times", "jumpTimes"},
        {"Jump High", "jumpHigh"},
        {"my_var", "myVar"},
        {"ends with space _", "endsWithSpace"},
        {"a_", "a"},
        {"_", ""},
        {"  lead", "lead"},
        {"{unclosed", ""},
        {"x{a}{b}y", "xy"},
        {"go \\{fast} {param:x}", "goFast"},
        {"grüße welt", "grüßeWelt"},
        {"wörter éclair", "wörteréclair"},
        {"\xff\xfe", ""},
    };
    for (const auto& [label, identifier] : cases) EXPECT_EQ(RenderCode::ensureIdentifier(label), identifier) << label;
}

TEST_F(RenderCodeTest, EachLookWordsAConditionInItsOwnWay) {
    const engine::Ref<runtime::Block> ifBlock = runtime::Block::create("blockControlIf");
    RenderCode::setCodeType(CodeType::Python);
    EXPECT_THAT(RenderCode::getCodeStartLabel(ifBlock), testing::EndsWith("({boolean}):"));
    EXPECT_EQ(RenderCode::getCodeEndLabel(ifBlock), "");
    RenderCode::setCodeType(CodeType::JavaScript);
    EXPECT_THAT(RenderCode::getCodeStartLabel(ifBlock), testing::EndsWith("({boolean}) {"));
    EXPECT_EQ(RenderCode::getCodeEndLabel(ifBlock), "}");
    EXPECT_TRUE(RenderCode::startRequiresClosingBracket(runtime::Block::create("registerFlagTrigger")));
    EXPECT_FALSE(RenderCode::startRequiresClosingBracket(ifBlock));
}

TEST_F(RenderCodeTest, AFunctionIsDefinedUnderItsIdentifierInEachLook) {
    const engine::Ref<runtime::Block> hat = runtime::Block::create("registerFunction");
    hat->setName("jump {number} times");
    const std::pair<CodeType, std::string_view> looks[] = {
        {CodeType::Blocks, "jump {number} times"},
        {CodeType::JavaScript, "{color:fa71ff}function {color:3edbff}jumpTimes{color:reset}() {"},
        {CodeType::Python, "{color:fa71ff}def {color:3edbff}jumpTimes{color:reset}():"},
        {CodeType::Swift, "{color:fa71ff}func {color:3edbff}jumpTimes{color:reset}() {"},
    };
    for (const auto& [look, start] : looks) {
        RenderCode::setCodeType(look);
        EXPECT_EQ(RenderCode::getCodeStartLabel(hat), start) << static_cast<int>(look);
    }

    const engine::Ref<runtime::Block> move = runtime::Block::create("blockMotionMove");
    RenderCode::setCodeType(CodeType::JavaScript);
    EXPECT_EQ(RenderCode::getCodeStartLabel(move), "") << "a block without a wording shows its sockets alone";
    RenderCode::setCodeType(CodeType::Swift);
    EXPECT_EQ(RenderCode::getCodeStartLabel(move),
              "{color:3edbff}move{color:reset}({color:3edbff}pixels{color:reset}:{number})");
}

TEST_F(RenderCodeTest, SwiftGivesRepeatedParametersTheirOwnArgumentLabels) {
    const engine::Ref<runtime::Block> call = runtime::Block::create("blockControlCall");
    call->setCustomLabel("hop {number} and {number} then {string}");
    RenderCode::setCodeType(CodeType::Swift);
    const std::string label = RenderCode::getCodeStartLabel(call);
    EXPECT_THAT(label, testing::HasSubstr("hopAndThen"));
    // A second {number} would repeat the argument label, so it becomes number1, while the string,
    // the first of its type, keeps its plain name.
    EXPECT_THAT(label, testing::HasSubstr("{color:3edbff}number{color:reset}:{number}"));
    EXPECT_THAT(label, testing::HasSubstr("{color:3edbff}number1{color:reset}:{number}"));
    EXPECT_THAT(label, testing::HasSubstr("{color:3edbff}string{color:reset}:\"{string}\""));
    RenderCode::setCodeType(CodeType::JavaScript);
    EXPECT_THAT(RenderCode::getCodeStartLabel(call), testing::HasSubstr("({number}, {number}, {string});"));
}

TEST_F(RenderCodeTest, AVeryLongLabelIsCutOnACharacterBoundary) {
    const engine::Ref<runtime::Block> call = runtime::Block::create("blockControlCall");
    std::string label;
    // Each round adds three bytes, 1800 in all; without the spaces the identifier still has 1200,
    // more than the 1023 allowed below.
    for (int i = 0; i < 600; ++i) label += "ä ";
    call->setCustomLabel(label);
    RenderCode::setCodeType(CodeType::JavaScript);
    const std::string shown = RenderCode::getCodeStartLabel(call);
    EXPECT_LE(shown.size(), 1023u);
    // An ä takes two bytes, so a cut that only counted bytes could leave half of it at the end.
    EXPECT_TRUE(util::utf8::isValid(shown));
}

}
}
