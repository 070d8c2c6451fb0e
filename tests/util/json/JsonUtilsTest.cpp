/*
 * Checks reading, writing, copying and comparing of JSON, mostly by parsing short texts and
 * looking at the result as text again. The helpers parse, nested and differences build the inputs
 * and collect logged output for the tests. Several cases guard against limits rather than wrong
 * values: nesting far deeper than the call stack could follow, numbers at the edges of their
 * types, and a disk that fills up during a write. Documents own the memory of their values, so the
 * copying test destroys the source before it looks at the target.
 */
#include "util/JsonUtils.h"

#include <gmock/gmock.h>

#include <bit>
#include <cfloat>
#include <random>

#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/DiskFaults.h"
#include "util/files/Files.h"
#include "util/json/JsonDiffUtils.h"

namespace {

using testing::ElementsAre;
using util::JsonDocument;
using util::JsonUtils;
using util::JsonValue;

// A failed parse is reported without ending the test. The message shows only the first 80
// characters because some inputs are over a million long.
JsonDocument parse(std::string_view text) {
    JsonDocument document;
    EXPECT_TRUE(JsonUtils::readFromString(document, text)) << text.substr(0, 80);
    return document;
}

// Each level adds an object and an array, so depth 2 around "1" gives {"next":[{"next":[1]}]}.
std::string nested(int depth, std::string_view core) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += R"({"next":[)";
    text += core;
    for (int level = 0; level < depth; ++level) text += "]}";
    return text;
}

// Returns the lines diff logs, in order. Paths start at "/", and a difference at "/expected" is to
// be passed over.
std::vector<std::string> differences(std::string_view first, std::string_view second) {
    const test::LogCapture log;
    util::JsonDiffUtils::diff(parse(first), parse(second), "/", {"/expected"});
    return log.lines();
}

TEST(JsonUtils, GettersTakeOnlyTheirOwnKindOfNumber) {
    // "large" exceeds a signed 32-bit integer but fits an unsigned one. "top" is the largest
    // unsigned 64-bit value, and "beyond" is one more, so no integer type can hold it.
    const JsonDocument numbers = parse(R"({"five":5, "real":5.0, "minus":-1, "large":3000000000, "small":-3000000000,
                                           "top":18446744073709551615, "beyond":18446744073709551616})");
    EXPECT_EQ(JsonUtils::getInteger(numbers, "minus", 7), -1);
    EXPECT_EQ(JsonUtils::getInteger(numbers, "large", 7), 7);
    EXPECT_EQ(JsonUtils::getInteger(numbers, "real", 7), 7);
    EXPECT_EQ(JsonUtils::getUnsignedInteger(numbers, "large", 7), 3000000000);
    // Out-of-range integers give fixed results, -1 when too large and 0 when too small, not
    // wrapped values. The default of 7 is kept for numbers that are not integers.
    EXPECT_EQ(JsonUtils::getIntegerHandlingOverflow(numbers, "large", 7), -1);
    EXPECT_EQ(JsonUtils::getIntegerHandlingOverflow(numbers, "small", 7), 0);
    EXPECT_EQ(JsonUtils::getIntegerHandlingOverflow(numbers, "real", 7), 7);
    // A negative number yields the default here, while one above the signed range is clamped to
    // INT64_MAX.
    EXPECT_EQ(JsonUtils::getLong(numbers, "minus", 7), 7);
    EXPECT_EQ(JsonUtils::getLong(numbers, "top", 7), INT64_MAX);
    EXPECT_EQ(JsonUtils::getUInt64(numbers, "beyond", 7), 7);
    // The 5 was written without a fraction, so it is an integer and getDouble refuses it.
    // getDoubleFromAnyNumber accepts both forms.
    EXPECT_EQ(JsonUtils::getDouble(numbers, "five", 7), 7);
    EXPECT_EQ(JsonUtils::getDouble(numbers, "real", 7), 5);
    EXPECT_EQ(JsonUtils::getDoubleFromAnyNumber(numbers, "five", 7), 5);
}

TEST(JsonUtils, GettersFallBackOnAnyOtherShape) {
    // Covers values that are not objects, an array that merely contains the key as an element, an
    // object without the key, and a key whose value is null.
    for (const char* text : {"null", "7", R"("k")", R"(["k",1])", "{}", R"({"k":null})"}) {
        const JsonDocument value = parse(text);
        EXPECT_EQ(JsonUtils::getString(value, "k", "none"), "none");
        EXPECT_TRUE(JsonUtils::getBoolean(value, "k", true));
        // Compares addresses: the fallback is one shared empty array, so callers can loop over the
        // result without a null test. getObject hands back the caller's default instead.
        EXPECT_EQ(JsonUtils::getArray(value, "k"), &JsonUtils::_gEmptyArray);
        EXPECT_EQ(JsonUtils::getObject(value, "k", nullptr), nullptr);
    }
    const JsonDocument texts = parse(R"({"k":"a\u0000b", "k":"second", "list":["x",1,"y"]})");
    // Of two members with the same key the first is used, and its text ends at the embedded zero
    // character.
    EXPECT_EQ(JsonUtils::getString(texts, "k"), "a");
    EXPECT_THAT(JsonUtils::getArrayOfStrings(texts, "list"), ElementsAre("x", "y"));
}

TEST(JsonUtils, CopiesOutliveTheirSourceAndNeverReplace) {
    JsonDocument target = parse(R"({"n":0})");
    auto& allocator = target.GetAllocator();
    {
        const JsonDocument source =
            parse(R"({"n":1,"big":4000000000,"deep":{"text":["too long to be stored inline"]}})");
        // Only "n" is copied: "big" does not fit an int and "deep" is no number. The existing "n"
        // is not replaced; a second member with the same key is added.
        for (const char* key : {"n", "big", "deep"}) JsonUtils::copyInteger(source, target, key, allocator);
        JsonUtils::copyValues(source, target, {"absent", "deep"}, allocator);
        JsonUtils::set(target, std::string("s"), std::string("first"), allocator);
    }
    JsonUtils::updateString(target, "s", "second", allocator);
    // "n" holds a number, so updateString leaves it alone.
    JsonUtils::updateString(target, "n", "no text", allocator);
    EXPECT_EQ(JsonUtils::json2string(target),
              R"({"n":0,"n":1,"deep":{"text":["too long to be stored inline"]},"s":"second"})");
}

TEST(JsonUtils, DamagedTextIsRefusedAndLeavesTheDocument) {
    JsonDocument document = parse("[1]");
    for (const char* text :
         {"", "{", "[1,]", R"({"a":1,})", "[1] x", "[1],", "[01]", "[-]", "[1e]", "[NaN]", "/**/1"}) {
        // A refused text sets the error state but keeps the earlier content, so the document still
        // prints as "[1]" after every round.
        EXPECT_FALSE(JsonUtils::readFromString(document, text)) << text;
        EXPECT_TRUE(JsonUtils::hasJsonParsingError(document)) << text;
        EXPECT_EQ(JsonUtils::json2string(document), "[1]");
    }
    // A parser that called itself for each bracket would run out of stack here.
    EXPECT_FALSE(JsonUtils::readFromString(document, std::string(1'000'000, '[')));
    // Valid JSON is not enough: the response has to be an object whose "result" is true. The
    // response is parsed into the document, so the next, successful one also clears the earlier
    // error.
    EXPECT_FALSE(JsonUtils::isSuccessfulHttpResponse(document, "[true]"));
    EXPECT_TRUE(JsonUtils::isSuccessfulHttpResponse(document, R"({"result":true})"));
    EXPECT_FALSE(JsonUtils::hasJsonParsingError(document));
    EXPECT_FALSE(JsonUtils::isSuccessfulHttpResponse(document, "<html>"));
}

TEST(JsonUtils, EveryDoubleReadsBackExactly) {
    // Includes negative zero, the smallest positive double, a value just below the normal range
    // and the largest finite double. The whole number 5 has to be written with a fraction or it
    // would read back as an integer.
    std::vector<double> numbers{0.0, -0.0, 0.1 + 0.2, 5, 1e21, 1e-7, 5e-324, 2.2250738585072011e-308, DBL_MAX};
    std::mt19937_64 random(1);
    while (numbers.size() < 20'000) {
        // Random bits spread over all exponents, which a uniform range would hardly reach.
        // Infinities and NaN are dropped because JSON has no number for them.
        const auto number = std::bit_cast<double>(random());
        if (std::isfinite(number))
            numbers.insert(numbers.end(), {number, std::uniform_real_distribution(-1e3, 1e3)(random)});
    }
    for (const double number : numbers) {
        const JsonDocument read = parse(JsonUtils::json2string(JsonValue(number)));
        ASSERT_TRUE(read.IsDouble()) << number;
        // Compares bits because 0.0 == -0.0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<uint64_t>(read.GetDouble()), std::bit_cast<uint64_t>(number)) << number;
    }
    EXPECT_EQ(JsonUtils::json2string(JsonValue(-HUGE_VAL)), R"("-inf")");
    EXPECT_EQ(JsonUtils::json2string(parse("[1e-400,0.00000000000000000000000001e-310]")), "[0.0,0.0]");
}

TEST(JsonUtils, DepthDoesNotMatter) {
    // 100,000 objects and as many arrays inside one another, so parsing, copying, printing,
    // comparing and freeing all have to manage without one call per level.
    const std::string text = nested(100'000, "1");
    JsonDocument document = parse(text);
    const JsonValue copy = JsonUtils::copy(document, document.GetAllocator());
    // Compares with == inside EXPECT_TRUE so that a failure does not print two texts of 1,100,001
    // characters.
    EXPECT_TRUE(JsonUtils::json2string(copy) == text);
    EXPECT_TRUE(JsonUtils::equals(document, copy));
    EXPECT_FALSE(JsonUtils::equals(document, parse(nested(100'000, "2"))));
    EXPECT_EQ(differences(text, nested(100'000, "2")).size(), 1);

    const std::string pretty = JsonUtils::debugPrettyPrint(document);
    // Indenting every level by its full depth would make the text grow with the square of the
    // depth. Staying under twice the input requires a limit on the indentation.
    EXPECT_LT(pretty.size(), 2 * text.size());
    EXPECT_TRUE(JsonUtils::equals(document, parse(pretty)));
}

TEST(JsonUtils, EqualityIgnoresOrderAndTheFormOfNumbers) {
    EXPECT_TRUE(JsonUtils::equals(parse(R"({"a":1,"b":[true]})"), parse(R"({"b":[true],"a":1.0})")));
    // No two entries are equal. -1 and 18446744073709551615 share the same 64 bits, so a
    // comparison of raw integers would confuse them. The loop compares the pointers, which match
    // only when both are the same entry.
    const char* distinct[] = {"-1", "18446744073709551615", "true",       "false", "[]",    "[0]",
                              "{}", R"({"a":0})",           R"({"b":0})", R"("")", R"("a")"};
    for (const char* first : distinct) {
        for (const char* second : distinct) EXPECT_EQ(JsonUtils::equals(parse(first), parse(second)), first == second);
    }
}

TEST(JsonUtils, WritesFilesWholeOrNotAtAll) {
    const test::TempFolder folder;
    const std::string path = folder.path("index.json");
    EXPECT_TRUE(JsonUtils::write(parse(R"({"a":{"b":1}})"), path, true));
    {
        const test::FullDisk disk(1000);
        // The text is 11,001 bytes long against a limit of 1,000, so the write fails partway and
        // the indented file from before must survive.
        EXPECT_FALSE(JsonUtils::write(parse(nested(1000, "1")), path));
    }
    EXPECT_EQ(runtime::Utils::readFile(path), "{\n    \"a\": {\n        \"b\": 1\n    }\n}");

    JsonDocument document;
    EXPECT_TRUE(JsonUtils::read(document, path));
    EXPECT_FALSE(JsonUtils::read(document, folder.path("missing.json")));
    EXPECT_FALSE(JsonUtils::read(document, folder.write("cut.json", R"({"b":)")));
    // The key still comes from the first read, because neither the missing nor the cut-off file
    // changed the document.
    EXPECT_THAT(JsonUtils::getKeysFromObject(document), ElementsAre("a"));
}

TEST(JsonDiffUtils, LogsEachDifferenceWithItsPath) {
    EXPECT_THAT(differences("[]", "{}"), ElementsAre());
    // Arrays of different length give only the size line; their elements are not compared.
    EXPECT_THAT(differences("[1,2]", "[3,4,5]"), ElementsAre("! size /"));
    EXPECT_THAT(differences("7", "[1]"), ElementsAre("! type /"));
    // After a type mismatch, the members of an object on the second side are still listed as
    // added.
    EXPECT_THAT(differences("7", R"({"a":1})"), ElementsAre("! type /", "+ key /a"));
    // Added keys come first, then removed ones, then shared keys in order of name, not of
    // appearance. true against false logs two lines because the two are separate types in the JSON
    // library.
    EXPECT_THAT(differences(R"({"z":true,"gone":0,"expected":0,"a":[0,1]})", R"({"a":[0,2],"z":false,"new":0})"),
                ElementsAre("+ key /new", "- key /gone", "! value /a/1/ 1 2", "! type /z/", "! value /z/ true false"));
}

}
