/*
 * Checks the way from label markup to a laid-out label. The first tests parse markup into tokens
 * and compare them with tables, and make sure that a name typed by the user survives escaping and
 * parsing unchanged. The later ones show whole scripts and look at the pieces of a label: their
 * order, insets, gaps and line breaks, and the sockets and buttons that can be added or left out.
 * The switch for the branch buttons is static, so the fixture turns it on again after each test.
 */
#include "editor/blocks/RenderLabel.h"

#include <gtest/gtest.h>

#include "desktop/host/automation/ShownNodes.h"
#include "editor/blocks/LabelMarkup.h"
#include "editor/blocks/LabelPieces.h"
#include "editor/blocks/RenderLabelButton.h"
#include "editor/blocks/RenderLabelInput.h"
#include "runtime/model/LabelTemplate.h"
#include "tests/editor/support/ValueEditorTest.h"

namespace editor {

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the namespace of
// LabelToken and not in the unnamed one below. The unary plus turns a colour channel into an int,
// so that a byte-sized one prints as a number and not as a character.
void PrintTo(const LabelToken& token, std::ostream* out) {
    *out << static_cast<int>(token.kind) << " \"" << token.text << "\" \"" << token.value << "\" " << +token.color.r
         << "," << +token.color.g << "," << +token.color.b;
}

namespace {

using Kind = LabelToken::Kind;
using Tokens = std::vector<LabelToken>;

constexpr engine::Color kWhite = engine::kWhite;

LabelToken text(std::string words, engine::Color color = kWhite) {
    return {Kind::Text, std::move(words), {}, color};
}

// Leaves the colour at its default, so these pieces are expected without the colour of the text
// around them: the Break after the red "up" has none of its red.
LabelToken token(Kind kind, std::string text = {}, std::string value = {}) {
    return {kind, std::move(text), std::move(value)};
}

struct MarkupCase {
    std::string_view markup;
    Tokens tokens;
};

// Each markup stands beside the exact tokens it must give, in order. A choice without a value gets
// a default, as fontstyle gets "normal", while {choice:fontsize:18} keeps its own. A choice whose
// list is unknown falls back to a socket of that name. Where one text is split in two, as in "a {"
// and " b", the split is part of what is expected.
const MarkupCase kMarkupCases[] = {
    {"move {number:10} pixels", {text("move "), token(Kind::Socket, "number", "10"), text(" pixels")}},
    {"set font to {choice:fontstyle} {choice:fontsize:18} {choice:font}",
     {text("set font to "), token(Kind::Choice, "fontstyle", "normal"), text(" "),
      token(Kind::Choice, "fontsize", "18"), text(" "), token(Kind::Choice, "font", "Helvetica")}},
    {"turn {image:button-cw.png} {angle:15} degrees",
     {text("turn "), token(Kind::Image, "button-cw.png"), text(" "), token(Kind::Socket, "angle", "15"),
      text(" degrees")}},
    {"{image:button-grass.png} when {param:block} placed",
     {token(Kind::Image, "button-grass.png"), text(" when "), token(Kind::Parameter, "block"), text(" placed")}},
    {"print {string}{varargs}", {text("print "), token(Kind::Socket, "string"), token(Kind::Varargs)}},
    {"with {varargs:actor_selfall}", {text("with "), token(Kind::Varargs, "actor_selfall")}},
    {"{color:fa71ff}if {color:reset}({boolean}) {",
     {text("if ", engine::Color::rgb(0xFA71FF)), text("("), token(Kind::Socket, "boolean"), text(") {")}},
    // Six hexadecimal digits change the colour; anything else is a colour socket.
    {"{color:#eeeeee}", {token(Kind::Socket, "color", "#eeeeee")}},
    {"{color:ff00}", {token(Kind::Socket, "color", "ff00")}},
    // A value keeps its braced parts and its colons.
    {"go {where:a{b:c}d:e}", {text("go "), token(Kind::Socket, "where", "a{b:c}d:e")}},
    {"{choice:nosuchlist}", {token(Kind::Socket, "nosuchlist")}},
    {"{choice:lastany:last}", {token(Kind::Choice, "lastany", "last")}},
    {"{button:add}{button:remove}{button:Go on}",
     {token(Kind::Button, "add"), token(Kind::Button, "remove"), token(Kind::Button, "Go on")}},
    // A line feed ends the line and the colour; a last line feed leaves no empty line.
    {"{color:ff0000}up\ndown\n",
     {text("up", engine::Color::rgb(0xFF0000)), token(Kind::Break), text("down"), token(Kind::Break)}},
    // A brace before a space, a line feed or the end is shown.
    {"a { b", {text("a {"), text(" b")}},
    {"end {", {text("end {")}},
    {"x {\ny", {text("x {"), token(Kind::Break), text("y")}},
    // A directive that is never closed shows what was read since its last part began.
    {"say {choice:effect:gho", {text("say "), text("gho")}},
    {"go {number", {text("go "), text("number")}},
    {"go {number:1{2}", {text("go "), text("1{2}")}},
    // A brace just after a backslash is shown, and the backslash is not; any other backslash is shown.
    {"go \\{fast} {param:x}", {text("go {fast} "), token(Kind::Parameter, "x")}},
    {"a\\\\{b}\\", {text("a\\{b}\\")}},
    {"\\{", {text("{")}},
};

TEST(LabelMarkupTest, DirectivesBecomePieces) {
    for (const auto& [markup, tokens] : kMarkupCases) EXPECT_EQ(parseLabelMarkup(markup), tokens) << markup;
}

TEST(LabelMarkupTest, ANameShowsAsTypedAndOnlyItsOpeningBracesAreEscaped) {
    // Each opening brace gets one backslash and nothing else changes. For a\{b} this gives two
    // backslashes before the brace: the parser shows the first and uses up the second, so the name
    // reads as typed.
    const std::pair<std::string_view, std::string_view> kNames[] = {
        {"jump", "jump"},       {"a { b", "a \\{ b"},           {"end {", "end \\{"},
        {"x}y", "x}y"},         {"go {fast}", "go \\{fast}"},   {"{x}{y}", "\\{x}\\{y}"},
        {"a\\{b}", "a\\\\{b}"}, {"back\\slash", "back\\slash"},
    };
    for (const auto& [name, escaped] : kNames) {
        EXPECT_EQ(runtime::escapeLabelText(name), escaped) << name;
        std::string shown;
        Tokens others;
        // The parameter after the name shows whether a brace in the name leaks: after "end {" an
        // unescaped brace could change how the rest is read. Text may arrive in several pieces, so
        // they are joined before the comparison.
        for (const LabelToken& piece : parseLabelMarkup(runtime::escapeLabelText(name) + " {param:p}")) {
            if (piece.kind == Kind::Text) shown += piece.text;
            if (piece.kind != Kind::Text) others.push_back(piece);
        }
        EXPECT_EQ(shown, std::string(name) + " ");
        EXPECT_EQ(others, Tokens({token(Kind::Parameter, "p")})) << name;
        // Only the socket added here may count. Without the escape, the parts of "{x}{y}" would be
        // taken for sockets as well.
        EXPECT_EQ(runtime::defaultSocketValues(runtime::escapeLabelText(name) + " {string:p}").size(), 1u) << name;
    }
}

class RenderLabelTest : public test::ValueEditorTest {
protected:
    // The flag is static, and the test that turns it off may end early, so it is put back here.
    ~RenderLabelTest() override { RenderBlock::m_bIfElseAdditions = true; }

    static std::vector<RenderType> kindsOf(const RenderLabel& label) {
        std::vector<RenderType> kinds;
        for (const auto& piece : label.getComponents()) kinds.push_back(piece->getType());
        return kinds;
    }
};

TEST_F(RenderLabelTest, AReporterAloneIsInsetInItsBox) {
    const engine::Ref<runtime::Label> sum = test::parseExpression("(+ 1 2)");
    RenderBlock* reporter = canvas->show(sum, {units(100), units(100)});
    ASSERT_EQ(reporter->getType(), RenderType::Label);
    const auto& pieces = static_cast<RenderLabel*>(reporter)->getComponents();
    int width = 0;
    for (const auto& piece : pieces) width += piece->getBlockWidth();
    // The 16 units are 8 on either side of the pieces, which is why the first piece starts at 8.
    EXPECT_EQ(reporter->getBlockWidth(), width + units(16));
    EXPECT_GE(reporter->getBlockHeight(), units(34));
    EXPECT_EQ(pieces.front()->getPositionX(), units(8));

    RenderBlock* move = showScript("motionMove 10");
    EXPECT_EQ(move->getLabel()->getComponents().front()->getPositionX(), 0) << "a block's own label is not inset";
}

TEST_F(RenderLabelTest, SocketsThatAProjectAddedStandBeforeTheMinus) {
    RenderBlock* level = showScript("looksSetLevelWithActors one Cat Dog");
    using enum RenderType;
    // The sockets for Cat and Dog follow the second text, and the two buttons come last, so added
    // sockets never end up behind a button.
    EXPECT_EQ(kindsOf(*level->getLabel()), (std::vector{Text, Input, Text, Input, Input, Button, Button}));
    EXPECT_EQ(socketOf(level, 2)->getValue().getString(), "Dog");
    EXPECT_EQ(level->getLabel()->getVarArgType(), "actor_selfall");

    // Three sockets go down to two, in the view and in the program alike. The second call finds
    // nothing more to take away and must leave both remaining sockets.
    level->getLabel()->removeVararg();
    EXPECT_EQ(level->getLabel()->getNumSockets(), 2);
    EXPECT_EQ(level->getBlock()->getLabel()->getNumSockets(), 2);
    level->getLabel()->removeVararg();
    EXPECT_EQ(level->getLabel()->getNumSockets(), 2) << "the socket before the text is not a vararg";
}

TEST_F(RenderLabelTest, WithoutBranchButtonsAnElseBarIsAsNarrowAsItsOtherPieces) {
    // Builds a new script on every call, so that each measurement is made under the flag's present
    // value. A missing bar gives -1.
    const auto barWidth = [this] {
        RenderBlock* choice = showScript("ifElse (= 1 1) { } else { }");
        const RenderLabel* bar = choice->getContainerLabelAt(0);
        return bar ? bar->getBlockWidth() : -1;
    };
    const int withButtons = barWidth();
    RenderBlock::m_bIfElseAdditions = false;
    const int without = barWidth();
    // Needed beside the next check: the -1 of a missing bar would pass as narrower.
    EXPECT_GT(without, 0);
    EXPECT_LT(without, withButtons);
}

TEST_F(RenderLabelTest, AWordWrittenAgainstASocketStandsApartFromItAndWrapsWithIt) {
    RenderBlock* apply = showScript("physicsApplyXY force Cat 1 2");
    RenderLabel* label = apply->getLabel();
    const auto& pieces = label->getComponents();
    const auto rightOf = [](const RenderBlock* piece) { return piece->getPositionX() + piece->getBlockWidth(); };
    // "with x:" then a socket, "y:" then a socket: a word ends where each socket begins in the markup.
    for (const char* word : {"x:", "y:"}) {
        // Looks for the text piece that ends with the word, as the label keeps "with x:" together
        // in one piece.
        const auto text = std::ranges::find_if(pieces, [&](const auto& piece) {
            return piece->getType() == RenderType::Text &&
                   static_cast<const RenderLabelText&>(*piece).getText().ends_with(word);
        });
        ASSERT_NE(text, pieces.end()) << word;
        ASSERT_NE(std::next(text), pieces.end()) << word;
        EXPECT_GE((*std::next(text))->getPositionX() - rightOf(text->get()), units(3)) << word;
    }

    // What the label shows: a text is cut only where its line must break.
    const auto shownTexts = [&] {
        // Lets a frame pass first, so that the list shows the label as it was last laid out.
        frames(1);
        std::vector<desktop::ShownNode> texts;
        for (const desktop::ShownNode& shown : desktop::listShownNodes()) {
            if (!shown.text.empty()) texts.push_back(shown);
        }
        return texts;
    };
    const auto findText = [](const std::vector<desktop::ShownNode>& texts, std::string_view wanted) {
        return std::ranges::find_if(texts,
                                    [&](const auto& shown) { return shown.text.find(wanted) != std::string::npos; });
    };
    // Ten units more than the label needs, so a wrap width alone must not cut any text. The new
    // width is followed by a render, which lays the label out again.
    label->setWrapWidth(label->getBlockWidth() + units(10));
    apply->render();
    std::vector<desktop::ShownNode> texts = shownTexts();
    EXPECT_NE(findText(texts, "with x:"), texts.end()) << "room enough: one text, as without a wrap width";

    // Too narrow for one line: "x:" goes on in the next line with its socket, and "with" stays.
    label->setWrapWidth(label->getBlockWidth() * 3 / 4);
    apply->render();
    texts = shownTexts();
    // Compares the whole text, since "x:" must now be a text of its own; "with" may still be part
    // of a longer one.
    const auto x = std::ranges::find(texts, std::string("x:"), &desktop::ShownNode::text);
    const auto with = findText(texts, "with");
    ASSERT_NE(x, texts.end()) << "the text is cut before its last word";
    ASSERT_NE(with, texts.end());
    // The y axis points up, so the line above has the greater values.
    EXPECT_GT(with->box.minY(), x->box.maxY()) << "the words before it stay in the line above";
    // Counting from zero after force and Cat, socket 2 holds the 1, which belongs to "x:".
    const engine::Rect socket = label->getSocketAt(2)->getWorldBoundingBox();
    EXPECT_NEAR(x->box.midY(), socket.midY(), units(4)) << "beside its socket";
    EXPECT_LT(x->box.maxX(), socket.minX());
    EXPECT_NEAR(x->box.minX(), label->getWorldBoundingBox().minX(), units(8)) << "a line begins with it";
}

}
}
