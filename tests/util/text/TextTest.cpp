/*
 * Pins the edge cases of the text helpers: reading numbers, splitting and joining, formatting,
 * cutting UTF-8 between letters, and encodings. Many tests walk a table of inputs, some with the
 * expected result beside each. The time test sets the engine's clock by hand, the pattern test
 * counts captured log lines, and the hash test works on files in a temporary folder.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "util/Utils.h"
#include "util/text/Format.h"
#include "util/text/Utf8.h"

namespace {

using namespace runtime::Utils;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::Pair;
namespace utf8 = util::utf8;

TEST(Time, FollowsTheClockAndKeepsFractions) {
    engine::Clock::takeOver(1'700'000'000s + 999'500us);
    EXPECT_DOUBLE_EQ(now(), 1'700'000'000'999.5);
    // The seconds are cut and not rounded, although 0.9995 s have passed since the last whole one.
    EXPECT_EQ(nowInSecondsAsString(), "1700000000");
    // Past 32 bits the time stays whole.
    engine::Clock::takeOver(0x80000005s);
    // 0x80000005 is 2147483653, six more than the largest signed 32-bit number.
    EXPECT_EQ(nowInSecondsAsString(), "2147483653");
}

TEST(Numbers, ReadAsMuchAsMakesANumber) {
    EXPECT_EQ(parseInt("  -12px"), -12);
    EXPECT_EQ(parseInt("px"), 0);
    // The view ends before the "3" with no terminator there, so reading on past its end would give
    // 123.
    EXPECT_EQ(parseInt(std::string_view("123").substr(0, 2)), 12);
    EXPECT_EQ(parseLong("5000000000"), 5'000'000'000);
    EXPECT_EQ(parseFloat("2.5e1x"), 25);
    // The last number is too large for 64 bits and still passes: the check is of the form, not the
    // range.
    for (const char* text : {"7", " -7", "99999999999999999999"}) EXPECT_TRUE(isLong(text)) << text;
    for (const char* text : {"", " ", "7 ", "7.0"}) EXPECT_FALSE(isLong(text)) << text;
    EXPECT_TRUE(isDouble("1e3"));
    // The text is three bytes, "1", a zero and "2". A check that stopped at the zero would accept
    // it.
    EXPECT_FALSE(isDouble("1\0002"s));
}

TEST(Numbers, ColoursAndDecimals) {
    EXPECT_EQ(parseHex("00fF00zz"), 0x00FF00);
    // A character that is no hex digit counts as 0 in its place, while fewer than six characters
    // give 0 as a whole.
    EXPECT_EQ(parseHex("gg00a1"), 0xA1);
    EXPECT_EQ(parseHex("fffff"), 0);
    EXPECT_TRUE(isHex(""));
    EXPECT_FALSE(isHex("0x10"));
    EXPECT_EQ(getFloat(2.5, 0), "2.500000");
    EXPECT_EQ(getFloat(2.5, 2), "2.50");
}

TEST(Text, SplitKeepsEmptyPiecesAndJoinUndoesIt) {
    EXPECT_THAT(split("a,,b,", ","), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(split("", ","), ElementsAre(""));
    EXPECT_THAT(split("a---b", "--"), ElementsAre("a", "-b"));
    EXPECT_THAT(split("abc", ""), ElementsAre("abc"));
    EXPECT_EQ(join(split(",a,,b", ","), ","), ",a,,b");
    EXPECT_EQ(join(split("a,b", ","), "+", 1), "a");
}

TEST(Text, SmallHelpers) {
    EXPECT_EQ(trim("\v\t a b \r\n"), "a b");
    EXPECT_EQ(trim("  "), "");
    // A piece with no "=" or with two is dropped, the last value of a repeated key wins, and
    // percent escapes stay as they are.
    EXPECT_THAT(parseUriParameters("a=1&b=&c&d=1=2&a=3%20"), ElementsAre(Pair("a", "3%20"), Pair("b", "")));
    // The search text must begin a word: "aspr-spr" passes by its part after the hyphen.
    for (const char* text : {"sprite", "my sprite", "aspr-spr"}) EXPECT_TRUE(match(text, "spr")) << text;
    EXPECT_FALSE(match("mysprite", "spr"));
    EXPECT_EQ(mapFont("Exo"), "exo-bold.ttf");
    EXPECT_EQ(mapFont("exo"), "exo");
    EXPECT_TRUE(debugMode("1.2.11"));
    for (const char* version : {"1.2.10", "1.2", "1.2.3.4"}) EXPECT_FALSE(debugMode(version)) << version;

    std::string text = "aaa";
    // The search goes on behind the inserted text: the first two letters become four and the third
    // stays, which makes five. Looking at the new text again would never end.
    util::replaceAll(text, "aa", "aaaa");
    EXPECT_EQ(text, "aaaaa");
    util::replaceAll(text, "", "b");
    util::replaceAll(text, "aaaaaa", "b");
    EXPECT_EQ(text, "aaaaa");
    EXPECT_TRUE(util::isASCII(""));
    EXPECT_FALSE(util::isASCII("caf\xc3\xa9"));
}

TEST(Text, APatternThatDoesNotSuitItsArgumentsIsLoggedAndShown) {
    const test::LogCapture log;
    EXPECT_EQ(util::formatText("{1} {0}", "b", 1), "1 b");
    for (const char* pattern : {"{} and {}", "open {", "{:d}", "{name}"}) {
        EXPECT_EQ(util::formatText(pattern, "x"), pattern);
    }
    // One line for each of the four bad patterns, and none for the good one.
    EXPECT_EQ(log.lines().size(), 4);
}

TEST(Utf8, CutsBetweenCharacters) {
    const std::string text = "aé語😀";
    // The characters take 1, 2, 3 and 4 bytes and end at 1, 3, 6 and 10. A limit of 5 falls inside
    // the third and goes back to 3.
    const size_t kept[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
    for (size_t limit = 0; limit < std::size(kept); ++limit) EXPECT_EQ(utf8::cut(text, limit).size(), kept[limit]);
    EXPECT_EQ(utf8::length(text), 4);
    EXPECT_EQ(utf8::firstCharacters(text, 3), "aé語");
    // With no first byte of a character to go back to, the cut stays at the limit.
    EXPECT_EQ(utf8::cut(std::string(9, '\x80'), 5).size(), 5);
}

TEST(Utf8, KeepsALetterWithTheMarksThatFollowIt) {
    // "ดีใจ": a letter with a vowel above it, then a leading vowel and a letter; "e" and a combining acute accent.
    const std::string thai = "\u0E14\u0E35\u0E43\u0E08";
    // Each character takes 3 bytes. A limit of 3 would part the first letter from its vowel, so
    // nothing is kept until both fit at 6.
    const size_t kept[] = {0, 0, 0, 0, 0, 0, 6, 6, 6, 9, 9, 9, 12};
    for (size_t limit = 0; limit < std::size(kept); ++limit) EXPECT_EQ(utf8::cut(thai, limit).size(), kept[limit]);
    EXPECT_EQ(utf8::cut("e\u0301t", 2), "");
    EXPECT_EQ(utf8::cut("e\u0301t", 3), "e\u0301");

    // A letter with two marks, "กี่": every end inside it goes back before it, or on past both marks.
    const std::string marked = "\u0E01\u0E35\u0E48!";
    for (const size_t end : {3, 6}) {
        EXPECT_EQ(utf8::letterStart(marked, end), 0) << end;
        EXPECT_EQ(utf8::letterEnd(marked, end), 9) << end;
    }
    for (const size_t end : {0, 9, 10}) {
        EXPECT_EQ(utf8::letterStart(marked, end), end);
        EXPECT_EQ(utf8::letterEnd(marked, end), end);
    }
    EXPECT_EQ(utf8::letterStart("\x80\x80", 1), 1);

    EXPECT_TRUE(utf8::joinsWords(thai, 0));
    EXPECT_FALSE(utf8::joinsWords("a" + thai, 0));
    EXPECT_FALSE(utf8::joinsWords("\u8A9E", 0));
    EXPECT_FALSE(utf8::joinsWords(thai, 12));
}

TEST(Utf8, ConvertsOnlyWhatIsValid) {
    EXPECT_EQ(utf8::decode("aé語😀"), L"aé語😀");
    EXPECT_EQ(utf8::encode(L"aé語😀"), "aé語😀");
    // In turn: a lone continuation byte, a lead byte at the end, one before a plain letter, an
    // overlong slash, a surrogate, a value past U+10FFFF, and a byte that UTF-8 never uses.
    for (const char* bad : {"\x80", "\xC3", "\xC3z", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(utf8::decode(bad));
        EXPECT_TRUE(utf8::isValid(utf8::repair(bad)));
    }
    EXPECT_EQ(utf8::repair("é\xFFz"), "é\uFFFDz");
    EXPECT_FALSE(utf8::encode(std::wstring(1, 0xD800)));
}

TEST(Encodings, TheContentHashIsGitsBlobId) {
    EXPECT_EQ(shaForString(""), "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
    EXPECT_EQ(shaForString("hello\n"), "ce013625030ba8dba906f756967f9e9ca394464a");

    const test::TempFolder folder;
    const std::string large(100'000, '\0');
    EXPECT_EQ(sha(folder.write("large", large)), shaForString(large));
    EXPECT_EQ(sha(folder.path("missing")), "");
    EXPECT_EQ(sha(folder.path()), "");
    EXPECT_TRUE(looksLikeSha(shaForString("")));
    EXPECT_FALSE(looksLikeSha(std::string(40, 'A')));
}

TEST(Encodings, Base64AndPercent) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\0"s, "+/8A"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    // Decoding stops at the line break. The "Y" before it carries six bits, too few for another
    // byte.
    EXPECT_EQ(base64_decode("Zm9vY\nmFy"), "foo");
    EXPECT_EQ(urlencode("a_b.c-d e!'()*~é\n"), "a%5Fb%2Ec%2Dd%20e!'()*~%C3%A9%0A");
}

}
