/*
 * Evaluates reporter expressions for texts, mathematics and operators and compares their results,
 * mostly as printed text. Tables of expression and expected text carry the bulk, and separate
 * checks on the value follow where the printed form hides something, such as an integer against a
 * double or the digits after the sixth decimal. Variables declared at the start of a test are read
 * by its expressions through $. No stage is needed.
 */
#include <cmath>

#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using OperatorTest = test::RuntimeTest;

TEST_F(OperatorTest, TextPositionsCountCharacters) {
    // Positions start at 1 and count characters, not bytes; fractions are cut, so letter 2.9 is
    // the second one. A substring leaves out its end, takes its bounds in either order and clips
    // them to the text: -3 to 3 gives "he". The last index counts matches that do not overlap,
    // from the left: "aa" fits "aaa" only at 1, but "aaaa" at 1 and 3. A lone byte such as 195 or
    // 255 is not valid UTF-8, and a text that holds one has length 0 and no letters.
    expectTexts({
        {"(join)", "helloworld"},
        {"(join \"\" \"\")", ""},
        {"(join a 1 true)", "a1true"},
        {"(join (* 1 2.5) (- 0 4))", "2.5-4"},
        {"(join (< 1 2) (listNew))", "true"},
        {"(join (* 1 1e20) é)", "100000000000000000000é"},
        {"(+ , 7)", ",7"},
        {"(+ (/ 1 3) ü)", "0.333333ü"},
        {"(+ (* -1 0) x)", "-0x"},
        {"(letter 1 hello)", "h"},
        {"(letter 0 hello)", ""},
        {"(letter 6 hello)", ""},
        {"(letter 2.9 héllo)", "é"},
        {"(letter 2 (textOrdAsLetter 195))", ""},
        {"(length \"\")", "0"},
        {"(length äöü)", "3"},
        {"(length (join a (textOrdAsLetter 255)))", "0"},
        {"(textIndex o \"hello world\")", "5"},
        {"(textIndex ö \"hällö wörld\")", "5"},
        {"(textIndex z \"hello world\")", "-1"},
        {"(textIndex \"\" \"hello world\")", "-1"},
        {"(textLastIndex o \"hello world\")", "8"},
        {"(textLastIndex aa aaa)", "1"},
        {"(textLastIndex aa aaaa)", "3"},
        {"(textLastIndex \"\" aaa)", "-1"},
        {"(textLastIndex z aaa)", "-1"},
        {"(textSubstring hello 2 5)", "ell"},
        {"(textSubstring hello 5 2)", "ell"},
        {"(textSubstring hello 2 2)", ""},
        {"(textSubstring hello 1 99)", "hello"},
        {"(textSubstring hello -3 3)", "he"},
        {"(textSubstring hello 7 9)", ""},
        {"(textSubstring héllo 2 3)", "é"},
        {"(textSubstring (join a (textOrdAsLetter 255)) 1 2)", ""},
    });
}

TEST_F(OperatorTest, ReplacingTransformingAndFormatting) {
    declare("json", R"({"a": [1, true], "b": null})");
    declare("list", "[1, 2.5, \"a\"]");
    // Replacing changes the first match only. A code is that of a single byte: é begins with 195
    // in UTF-8, and 321 wraps to 321 - 256 = 65, an A. Case changes touch ASCII letters only, and
    // an unknown transformation returns the text as it is. Placeholders are filled one number
    // after the other, so a {1} brought in by the first argument is filled as well; one without an
    // argument stays.
    expectTexts({
        {"(textReplace l hello L)", "heLlo"},
        {"(textReplace \"\" hello L)", "hello"},
        {"(textReplace x hello L)", "hello"},
        {"(textOrd A)", "65"},
        {"(textOrd é)", "195"},
        {"(textOrd \"\")", "0"},
        {"(textOrdAsLetter 65)", "A"},
        {"(textOrdAsLetter 321)", "A"},
        {"(textOrdAsLetter 0)", ""},
        {"(textTransform uppercase \"Hello Wörld\")", "HELLO WöRLD"},
        {"(textTransform lowercase \"Hello Wörld\")", "hello wörld"},
        {"(textTransform trim \" \tHello World \n\")", "Hello World"},
        {"(textTransform reverse Hello)", "Hello"},
        {"(textTransform parse $json)", R"({"a":[1,true],"b":null})"},
        {"(textTransform parse \"not json\")", ""},
        {"(textFormat \"{0}{0}\" 7)", "77"},
        {"(textFormat \"{1}, {0}!\" world Hello)", "Hello, world!"},
        {"(textFormat \"{0} {1}\" \"{1}\" x)", "x x"},
        {"(textFormat \"{1} stays\" only)", "{1} stays"},
    });
    // JSON arrays and numbers become real values, not texts that look like them.
    const BlockValue parsed = evaluate("(textTransform parse $list)");
    ASSERT_TRUE(parsed.isList());
    EXPECT_EQ(parsed.getList()->size(), 3u);
    EXPECT_EQ(evaluate("(textTransform parse 12)").getType(), BlockValue::Type::Integer);
}

TEST_F(OperatorTest, SplittingKeepsEmptyPiecesAsTexts) {
    const auto pieces = [](std::string_view expression) {
        std::vector<std::string> texts;
        // Held in a local so that the list stays alive while the loop reads it.
        const BlockValue list = evaluate(expression);
        for (const BlockValue& piece : *list.getList()) {
            // A piece such as "1" must stay a text and not turn into a number.
            EXPECT_TRUE(piece.isText()) << expression;
            texts.push_back(piece.getString());
        }
        return texts;
    };
    EXPECT_THAT(pieces("(textSplit a,,b ,)"), ElementsAre("a", "", "b"));
    EXPECT_THAT(pieces("(textSplit ,1, ,)"), ElementsAre("", "1", ""));
    EXPECT_THAT(pieces("(textSplit abc \"\")"), ElementsAre("abc"));
    // An empty text still yields one piece, the empty one.
    EXPECT_THAT(pieces("(textSplit \"\" ,)"), ElementsAre(""));
}

TEST_F(OperatorTest, TextsStopGrowingAtTheirLimit) {
    declare("big", std::string(BlockValue::kMaxTextBytes / 2, 'x'));
    // Three halves would be one and a half times the limit, and the result is cut to exactly the
    // limit.
    EXPECT_EQ(evaluate("(textFormat \"{0}{0}{0}\" $big)").textView().size(), BlockValue::kMaxTextBytes);
    // The replacement alone fills the limit, so the rest of $big no longer fits behind it.
    EXPECT_EQ(evaluate("(textReplace x $big (join $big $big))").textView().size(), BlockValue::kMaxTextBytes);
    EXPECT_EQ(evaluate("(join $big $big $big)").textView().size(), BlockValue::kMaxTextBytes);
    // Cut between two characters, not inside the last one.
    declare("tail", std::string(BlockValue::kMaxTextBytes / 2 - 1, 'x') + "é");
    // The tail is one byte longer than half the limit, since é takes two bytes. The sum is one
    // byte too long and the cut would fall inside é, so all of é goes and the result ends one byte
    // short of the limit.
    EXPECT_EQ(evaluate("(join $big $tail)").textView().size(), BlockValue::kMaxTextBytes - 1);
    EXPECT_EQ(evaluate("(+ $big $tail)").textView().size(), BlockValue::kMaxTextBytes - 1);
    // With the tail in front an x stands at the end, and only that one byte is dropped.
    EXPECT_EQ(evaluate("(+ $tail $big)").textView().size(), BlockValue::kMaxTextBytes);
}

TEST_F(OperatorTest, AJoinedTextLeavesTheTextsItWasJoinedFrom) {
    for (const std::string text : {"ab", "ähnlich, aber länger als ein kurzer Text"}) {
        declare("a", text);
        // b starts as the same text as a, so neither growing a nor computing c from b may change
        // what b holds. With "ab", a becomes "abé", c becomes "ab1" and b, cut last, becomes "b".
        run("set b $a; set a (join $a é); set c (+ $b 1); set b (letter 2 $b)");
        expectTexts({{"$a", text + "é"}, {"$c", text + "1"}, {"$b", text == "ab" ? "b" : "h"}});
    }
}

TEST_F(OperatorTest, MathFunctionsByName) {
    // Halves round away from zero, while int cuts toward it and stops at the largest 32-bit
    // integer. Angles are in degrees unless the name ends in rad. An unknown name gives 0, as
    // cube, hypot and tau show. Min and max pass over a side that is no number: min of abc and 2
    // is 2, where reading abc as 0 would give 0.
    expectTexts({
        {"(math abs -2.5)", "2.5"},
        {"(math round 2.5)", "3"},
        {"(math round -2.5)", "-3"},
        {"(math ceiling 2.1)", "3"},
        {"(math floor -2.5)", "-3"},
        {"(math int -2.5)", "-2"},
        {"(math int 1e30)", "2147483647"},
        {"(math floor nan)", "0"},
        {"(math ln 1)", "0"},
        {"(math ln -1)", "nan"},
        {"(math log 0)", "-inf"},
        {"(math log 1000)", "3"},
        {"(math e^ 1)", "2.718282"},
        {"(math 10^ 3)", "1000"},
        {"(math sign -0)", "0"},
        {"(math sign -7)", "-1"},
        {"(math sign abc)", "0"},
        {"(math sqrt 16)", "4"},
        {"(math sin 30)", "0.5"},
        {"(math cos 180)", "-1"},
        {"(math tan 45)", "1"},
        {"(math sinrad 0)", "0"},
        {"(math cosrad 0)", "1"},
        {"(math asin 1)", "90"},
        {"(math acos 0)", "90"},
        {"(math atan 1)", "45"},
        {"(math atanrad 1)", "0.785398"},
        {"(math cube 2)", "0"},
        {"(math2 max 1 abc)", "1"},
        {"(math2 min abc 2)", "2"},
        {"(math2 min -1 2)", "-1"},
        {"(math2 pow 2 10)", "1024"},
        {"(math2 atan2 1 1)", "45"},
        {"(math2 atan2rad 1 -1)", "2.356194"},
        {"(math2 hypot 3 4)", "0"},
        {"(constants pi)", "3.141593"},
        {"(constants sqrt1/2)", "0.707107"},
        {"(constants tau)", "0"},
    });
    // Floor yields an integer but round a double, though both print as -3.
    EXPECT_EQ(evaluate("(math floor -2.5)").getType(), BlockValue::Type::Integer);
    EXPECT_EQ(evaluate("(math round -2.5)").getType(), BlockValue::Type::Double);
    // Compared as doubles because the printed form stops after six decimals.
    EXPECT_EQ(evaluate("(constants e)").getDouble(), 2.718281828459045);
    EXPECT_EQ(evaluate("(constants ln10)").getDouble(), 2.302585092994046);
}

TEST_F(OperatorTest, TheOperatorMenu) {
    // Adding "" to a number turns it into a text. Plus still adds "12" and 3 to 15 but joins when
    // a side is no number. Two texts are compared as texts, so "10" is below "9", and a word is
    // neither below nor above a number. A remainder takes the sign of its left side. Shifts use
    // the lowest five bits of the distance: 33 shifts by 1 and -1 by 31. The >>> shift reads -8 as
    // 4294967288 and halves it. An unknown operator gives null.
    expectTexts({
        {"(binary 2 + 3)", "5"},
        {"(binary (+ 12 \"\") + 3)", "15"},
        {"(binary a + 1)", "a1"},
        {"(binary 7 - 10)", "-3"},
        {"(binary 1.5 * 2)", "3"},
        {"(binary 0 / 0)", "nan"},
        {"(binary -7 % 3)", "-1"},
        {"(binary 7 mod 0)", "nan"},
        {"(binary 1 = 1.0)", "true"},
        {"(binary abc == ABC)", "false"},
        {"(binary abc != ABC)", "true"},
        {"(binary (/ 0 0) != (/ 0 0))", "true"},
        {"(binary (+ 10 \"\") < (+ 9 \"\"))", "true"},
        {"(binary 10 < 9)", "false"},
        {"(binary 2 <= 2)", "true"},
        {"(binary ab >= abc)", "false"},
        {"(binary b > a)", "true"},
        {"(binary abc < 1)", "false"},
        {"(binary abc > 1)", "false"},
        {"(binary 12 & 10)", "8"},
        {"(binary 12 | 3)", "15"},
        {"(binary 12 ^ 10)", "6"},
        {"(binary 12 xor 10)", "6"},
        {"(binary 1 && \"\")", "false"},
        {"(binary 1 and true)", "true"},
        {"(binary 0 || false)", "false"},
        {"(binary 0 or x)", "true"},
        {"(binary 1 << 33)", "2"},
        {"(binary 1 << 31)", "-2147483648"},
        {"(binary -8 >> 1)", "-4"},
        {"(binary -8 >>> 1)", "2147483644"},
        {"(binary 8 >> -1)", "0"},
        {"(binary 1 ** 2)", "null"},
        {"(bitNot 0)", "-1"},
        {"(bitNot 5.7)", "-6"},
        {"(expression \"1 + 2\")", "null"},
    });
}

TEST_F(OperatorTest, TheOperatorIsReadBeforeItsSides) {
    declareList("log");
    // Each call logs its argument before returning it, so the log shows the order in which the
    // three sockets are read.
    load("def:side %x; listAdd %x log; return %x");
    EXPECT_EQ(text("(binary (call:side 1) (call:side +) (call:side 2))"), "3");
    EXPECT_EQ(text("@log"), "+ 1 2");
}

}
}
