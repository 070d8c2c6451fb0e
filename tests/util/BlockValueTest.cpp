/*
 * Pins down how a BlockValue converts between its forms, shares and copies its containers, frees
 * cycles and bounds its texts, and then how values pass through JSON and how a ValueTable orders
 * its keys. Copies of a value share one list or object, so many tests change one holder and look
 * through another. The counts that collectCycles() returns are compared exactly, so a test that
 * builds a cycle also collects it before it ends.
 */
#include "util/BlockValue.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

#include "util/BlockValueJson.h"
#include "util/ValueTable.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using Type = BlockValue::Type;

BlockValue list(ValueList items) {
    return BlockValue::createList(std::move(items));
}

TEST(BlockValue, ConvertsToEveryForm) {
    // The two number columns read a text differently: the double needs all of it to be a number,
    // while the integer takes the leading digits. So "12 " gives NaN and 12, and "1e3" gives 1000
    // and 1. Integers stop at the limits of 32 bits, as 1e20 shows. Of the texts here only "" and
    // "false" are false, even "0" is true, and a container's number is its count of items.
    const struct {
        BlockValue value;
        std::string text;
        double number;
        int integer;
        bool truth;
    } cases[] = {
        {7, "7", 7, 7, true},
        {-7.25, "-7.25", -7.25, -7, true},
        {100.0, "100", 100, 100, true},
        {0.1234567, "0.123457", 0.1234567, 0, true},
        {-1e-9, "-0", -1e-9, 0, true},
        {0.0, "0", 0, 0, false},
        {1e20, "100000000000000000000", 1e20, INT32_MAX, true},
        {-HUGE_VAL, "-inf", -HUGE_VAL, INT32_MIN, true},
        {std::nan(""), "nan", NAN, 0, true},
        {"", "", 0, 0, false},
        {"   ", "   ", NAN, 0, true},
        {"12 ", "12 ", NAN, 12, true},
        {" 12", " 12", 12, 12, true},
        {"1e3", "1e3", 1000, 1, true},
        {"0x10", "0x10", 16, 0, true},
        {"12345678901234", "12345678901234", 12345678901234, INT32_MAX, true},
        {"-1234567890.125", "-1234567890.125", -1234567890.125, -1234567890, true},
        {"äöü", "äöü", NAN, 0, true},
        {"0", "0", 0, 0, true},
        {"false", "false", NAN, 0, false},
        {"FALSE", "FALSE", NAN, 0, true},
        {true, "true", 1, 1, true},
        {{}, "null", 0, 0, false},
        {list({}), "", 0, 0, false},
        {list({"a", "", "b"}), "a  b", 3, 3, true},
        {list({"", "a", list({"", 2})}), "a 2", 3, 3, true},
        {*parseBlockValue(R"({"a":[1,2.5],"":1,"b":null})"), R"({"a":[1,2.5],"b":null})", 2, 2, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(each.value.getString(), each.text);
        // NaN equals nothing, itself included, so a plain comparison would fail the rows that
        // expect it.
        EXPECT_THAT(each.value.getDouble(), testing::NanSensitiveDoubleEq(each.number));
        EXPECT_EQ(each.value.getInteger(), each.integer);
        EXPECT_EQ(each.value.getBoolean(), each.truth);
        EXPECT_EQ(TextForm(each.value).view(), each.text);
    }
    // Written out in full, 1e300 has 301 digits; the text stops at 199 characters.
    EXPECT_EQ(BlockValue(1e300).getString().size(), 199u);
}

TEST(BlockValue, ATextIsNativeOnlyWhenItPrintsBackTheSame) {
    // Each of these reads as something else once it is a number: "1.50" would print as 1.5 and
    // "3.0" as 3, so turning them into numbers would lose what was typed.
    for (const char* text : {"007", "1.50", "3.0", "1e3", " 5", "-0", "-", "TRUE", "abc", ""}) {
        EXPECT_TRUE(BlockValue(text).toNative().isText()) << text;
    }
    // "99999999999" is whole but too large for 32 bits, so it becomes a double.
    for (const char* text : {"2.5", "99999999999", "nan", "-inf"}) {
        EXPECT_EQ(BlockValue(text).toNative().getType(), Type::Double) << text;
    }
    EXPECT_TRUE(BlockValue("-12").toNative().isSame(-12));
    EXPECT_TRUE(BlockValue("false").toNative().isSame(false));
}

TEST(BlockValue, CopiesShareAListUntilMakeCopy) {
    BlockValue original = list({"x", list({1})});
    const BlockValue shared = original;
    const BlockValue copy = original.makeCopy();
    // Reaches the inner list through the outer one: the sharer sees the 2, while the copy has an
    // inner list of its own.
    original.getList()->back().getList()->push_back(2);
    EXPECT_EQ(shared.getString(), "x 1 2");
    EXPECT_EQ(copy.getString(), "x 1");

    // Turns the list itself into an object, with the positions as keys, so the change also reaches
    // the value that shares it, which then has no list any more.
    original.getObj();
    EXPECT_EQ(shared.getString(), R"({"0":"x","1":[1,2]})");
    EXPECT_EQ(shared.getList(), nullptr);
}

TEST(BlockValue, ALongListThatGrowsKeepsItsItemsInOrder) {
    // Past some thousands of items a list grows by more at a time, and its items move to the new memory: texts and
    // lists that they hold move with them, and nothing is added but the items.
    const BlockValue list = BlockValue::createList();
    ValueList& items = *list.getList();
    const BlockValue inner = BlockValue::createList({7});
    for (int i = 0; i < 20'000; ++i) {
        if (i % 1000 == 0) appendItem(items, inner);
        appendItem(items, i % 3 == 0 ? BlockValue(std::string(40, 'a' + char(i % 26))) : BlockValue(i));
    }
    // The inner list goes in before the items 0, 1000, 2000 and so on up to 19000, which makes 20
    // more than the 20,000.
    ASSERT_EQ(items.size(), 20'020u);
    size_t at = 0;
    for (int i = 0; i < 20'000; ++i) {
        if (i % 1000 == 0) {
            EXPECT_EQ(items[at++].getList(), inner.getList());
        }
        const BlockValue& item = items[at++];
        if (i % 3 == 0) {
            ASSERT_EQ(item.getString(), std::string(40, 'a' + char(i % 26))) << i;
        } else {
            ASSERT_EQ(item.getInteger(), i);
        }
    }
    // The items still refer to the one inner list after all the moves, so a change to it shows in
    // the first of them.
    inner.getList()->push_back(8);
    EXPECT_EQ(items[0].getString(), "7 8");
}

TEST(BlockValue, ANumberBecomesAnObjectButNilDoesNot) {
    BlockValue number = 3;
    // Asking a number for its object replaces the number for good.
    EXPECT_TRUE(number.getObj().empty());
    EXPECT_TRUE(number.isObject());

    BlockValue nil;
    // Nil hands out an empty object that is not kept, so what is set on it is lost and the next
    // call gives an empty one again.
    nil.getObj().set("a", 1);
    EXPECT_TRUE(nil.isNil());
    EXPECT_TRUE(nil.getObj().empty());
}

TEST(BlockValue, AContainerInsideItselfCountsAsNil) {
    {
        const BlockValue inner = list({1});
        // The same list twice side by side is no cycle and prints both times; only a container met
        // again inside itself turns into null.
        BlockValue outer = list({inner, inner});
        outer.getList()->push_back(outer);
        EXPECT_EQ(outer.getString(), "1 1 null");
        EXPECT_EQ(outer.makeCopy().getString(), "1 1 null");
        EXPECT_EQ(toJsonText(outer), "[[1],[1],null]");

        BlockValue::collectCycles();
        EXPECT_EQ(outer.getString(), "1 1 null") << "it is still held";
    }
    // Outer is out of scope and only its own item still holds it. Collecting it here keeps it out
    // of the counts in later tests.
    BlockValue::collectCycles();
}

TEST(BlockValue, CollectingFreesOnlyWhatNobodyHolds) {
    const BlockValue kept = list({list({1})});
    for (int i = 0; i < 3; ++i) {
        BlockValue object = BlockValue::createObj();
        // Each round leaves an object and a list that hold each other, so three rounds make the 6
        // collected below. Their lists also refer to kept, which survives because the test holds
        // it.
        object.getObj().set("self", list({object, kept}));
    }
    EXPECT_EQ(BlockValue::collectCycles(), 6u);
    EXPECT_EQ(BlockValue::collectCycles(), 0u);
    EXPECT_EQ(kept.getString(), "1");
}

TEST(BlockValue, CollectingSeesWhatWasChangedSinceItLastLooked) {
    {
        BlockValue numbers = list({1, 2, 3});
        BlockValue other = list({4});
        BlockValue table = BlockValue::createObj();
        table.getObj().set("n", 1);
        // The collector looks at all three while they are free of cycles; the changes below must
        // make it look at them again.
        EXPECT_EQ(BlockValue::collectCycles(), 0u) << "plain values close no cycle";

        // Each is changed after it was looked at: two lists in each other, and a table in itself.
        numbers.getList()->push_back(other);
        other.getList()->push_back(numbers);
        table.getObj().set("self", table);
        EXPECT_EQ(BlockValue::collectCycles(), 0u) << "all are still held";
        // The walk goes through numbers into other, prints its 4, and meets numbers again, which
        // gives the null.
        EXPECT_EQ(numbers.getString(), "1 2 3 4 null");
    }
    // The two lists and the table, now that nothing outside holds them.
    EXPECT_EQ(BlockValue::collectCycles(), 3u);
    EXPECT_EQ(BlockValue::collectCycles(), 0u);
}

TEST(BlockValue, SurvivesVeryDeepAndVeryBushyNesting) {
    BlockValue deep = 1;
    for (int i = 0; i < 200'000; ++i) deep = list({deep});
    // A copy does not follow 200,000 levels down: what lies too deep becomes nil, so neither the
    // copy nor the printing exhausts the stack.
    EXPECT_EQ(deep.makeCopy().getString(), "null");
    // Lets go of the whole chain at once; freeing it by plain recursion would go 200,000 calls
    // deep.
    deep = {};

    BlockValue bushy = "";
    // Only 60 lists exist, but printing them in full would visit 2^60 items. The text has to break
    // off, and ends in null.
    for (int i = 0; i < 60; ++i) bushy = list({bushy, bushy});
    EXPECT_THAT(bushy.getString(), testing::EndsWith("null"));
}

TEST(BlockValue, ABoundedTextIsCutBetweenCharacters) {
    // The é takes two bytes, so the text is one byte over the bound. Cutting at the bound would
    // leave half a character, so both bytes go.
    const std::string text = std::string(BlockValue::kMaxTextBytes - 1, 'a') + "é";
    EXPECT_EQ(BlockValue::boundedText(text).textView().size(), BlockValue::kMaxTextBytes - 1);
    const std::string half(BlockValue::kMaxTextBytes / 2 - 1, 'a');
    // The halves are one byte short each, and the é fills the gap exactly: nothing is cut.
    const BlockValue full = BlockValue::joined({half, "é", half});
    EXPECT_EQ(full.textView().size(), BlockValue::kMaxTextBytes);
    EXPECT_TRUE(full.textView().substr(half.size()).starts_with("éa"));
    // One byte is left when the é comes, which does not fit. The b would, but a join ends at the
    // first cut, so no later piece slips in after a gap.
    const BlockValue cut = BlockValue::joined({half, "a", half, "é", "b"});
    EXPECT_EQ(cut.textView().size(), BlockValue::kMaxTextBytes - 1);
    EXPECT_EQ(cut.textView().back(), 'a');
}

TEST(BlockValue, TextsOfEveryLengthKeepTheirCharacters) {
    std::string characters = "é";
    for (int i = 0; characters.size() < 40; ++i) characters += static_cast<char>('a' + i % 26);
    // At size 1 the text is the first byte of the é alone: the bytes are kept as they are, valid
    // or not.
    for (size_t size = 0; size <= characters.size(); ++size) {
        const std::string text = characters.substr(0, size);
        SCOPED_TRACE(text);
        BlockValue original(text);
        const BlockValue copy = original;
        BlockValue moved = original;
        const BlockValue there = std::move(moved);
        original = BlockValue::joined({text, "!"});
        EXPECT_EQ(copy.textView(), text);
        EXPECT_EQ(there.textView(), text);
        EXPECT_EQ(original.textView(), text + "!");
        EXPECT_EQ(copy.getString(), text);
        EXPECT_TRUE(copy.isSame(there));
        // isSame() on longer texts asks for the same stored text, not for equal characters: a
        // second value built from 7 equal bytes is not the same, but a copy is.
        EXPECT_EQ(BlockValue(text).isSame(copy), size <= 6) << "a short text is kept in the value";
        EXPECT_FALSE(original.isSame(copy));
    }
    // Characters after a zero byte are part of the text, but no number is read past it.
    const BlockValue withZero(std::string_view("12\0003", 4));
    // The escape ends after three octal digits, so the text is 1, 2, a zero byte and 3.
    EXPECT_EQ(withZero.textView().size(), 4u);
    EXPECT_TRUE(std::isnan(withZero.getDouble()));
    EXPECT_EQ(withZero.getInteger(), 12);
}

TEST(BlockValue, ATextGrowsInPlaceOnlyWhereNothingElseSharesIt) {
    BlockValue text("ab");
    std::string expected = "ab";
    std::vector<std::pair<BlockValue, std::string>> copies;  // each as it was when it was copied
    for (int i = 0; i < 200; ++i) {
        const std::string piece = i % 7 == 0 ? "" : i % 5 == 0 ? "é" : fmt::format(",{}", i);
        // From here until it next grows, the text is shared with this copy, so that growth must
        // not write into the shared characters.
        if (i % 9 == 0) copies.emplace_back(text, expected);
        const bool wasLong = expected.size() > 6;
        const bool changes = text.growText(piece);
        expected += piece;
        EXPECT_EQ(text.textView(), expected);
        EXPECT_EQ(changes, wasLong || !piece.empty()) << "a long text always changes, as a new one would";
    }
    for (const auto& [copy, was] : copies) EXPECT_EQ(copy.textView(), was);
    // The piece may be the text itself, shared or not.
    BlockValue doubled(std::string(10, 'x'));
    // The piece points into the text that is growing, so it must still be readable if the
    // characters move: 10 bytes become 20, 40 and then 80.
    for (int i = 0; i < 3; ++i) doubled.growText(doubled.textView());
    EXPECT_EQ(doubled.textView(), std::string(80, 'x'));
    EXPECT_FALSE(BlockValue("abc").growText("")) << "a short text with nothing joined is the same";
    // Cut between characters at the bound, as a join is.
    BlockValue full(std::string(BlockValue::kMaxTextBytes - 1, 'a'));
    full.growText("éb");
    EXPECT_EQ(full.textView().size(), BlockValue::kMaxTextBytes - 1);
}

TEST(BlockValue, TakesAnItemOfTheListThatOnlyItHolds) {
    for (const BlockValue& item : {BlockValue("ab"), BlockValue(std::string(40, 'x')), BlockValue(7), list({1})}) {
        SCOPED_TRACE(item.getString());
        BlockValue copied = list({item});
        // The assignment lets go of the list that holds the item being assigned, so the item must
        // be taken before the list is freed.
        copied = (*copied.getList())[0];
        EXPECT_TRUE(copied.isSame(item));
        BlockValue moved = list({item});
        moved = std::move((*moved.getList())[0]);
        EXPECT_TRUE(moved.isSame(item));
    }
}

TEST(BlockValueJson, KeepsWhatJsonCannotSayDirectly) {
    rapidjson::Document document;
    const BlockValue values =
        list({HUGE_VAL, std::nan(""), 3.0, 3, parseBlockValue(R"({"t":4294967296})").value_or(BlockValue())});
    const BlockValue read = makeBlockValue(getFromBlockValue(values, document.GetAllocator()));
    // JSON has no infinity or NaN, so they become texts. 3.0 keeps its point and so stays apart
    // from the integer 3, and 4294967296, too large for 32 bits, comes back as a double.
    EXPECT_EQ(toJsonText(read), R"(["inf","nan",3.0,3,{"t":4294967296.0}])");
    EXPECT_FALSE(parseBlockValue("{"));
}

TEST(ValueTable, IteratesInOrderOfLastStore) {
    ValueTable table;
    for (const char* name : {"a", "b", "c", "d"}) table.set(name, 1);
    table.set("a", 2);
    // Stores the 1 that b already has, which leaves it in place; a got a new value and moved to
    // the end. Without c the order is b, d, a.
    table.set("b", 1);
    table.erase("c");
    EXPECT_THAT(table.keys(), ElementsAre("b", "d", "a"));
}

TEST(ValueTable, FindsEverythingInALargeTableAfterErasingAndSorting) {
    ValueTable table;
    for (int i = 0; i < 100; ++i) table.set(std::to_string(i), i);
    for (int i = 0; i < 100; i += 3) table.erase(std::to_string(i));
    table.set("1", -1);
    EXPECT_EQ(table.keys().back(), "1");

    const ValueTable copy = table;
    table.clear();
    // Starts at 2 because "1" now holds -1. The multiples of 3 were erased and read as nil, and
    // clearing the original has not touched the copy.
    for (int i = 2; i < 100; ++i) EXPECT_TRUE(copy.get(std::to_string(i)).isSame(i % 3 ? i : BlockValue())) << i;
}

}
}
