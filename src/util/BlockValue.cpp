/*
 * Stores, converts, prints, copies and frees the values that blocks work with. Numbers, booleans,
 * nil and short texts live in the value itself; longer texts, lists and objects sit in a counted
 * payload that copies share. Conversions go by the type in the tail, and those of texts, lists and
 * objects end in the `_payloadAs...` methods. Reference counts free most payloads, but lists and
 * objects can hold each other in a circle, so each one is also linked into a global chain that
 * `collectCycles` walks. That walk relies on the nesting mark, which `_handOut` resets whenever
 * items or entries are given out.
 */
#include "util/BlockValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "util/BlockValueJson.h"
#include "util/ValueTable.h"
#include "util/ValueWalk.h"

namespace runtime {

/// The contents of a list or an object. All that live are chained together, for `collectCycles`.
struct BlockValue::Collection final : Payload {
    static inline Collection* s_pNewest = nullptr;

    // The newest collection heads the chain, so linking in takes constant time.
    explicit Collection(Type type) : Payload(type), older(std::exchange(s_pNewest, this)) {
        if (older) older->newer = this;
    }

    // It leaves the chain before its children go, because their destructors relink their own
    // neighbours in the same chain.
    ~Collection() override {
        if (older) older->newer = newer;
        (newer ? newer->older : s_pNewest) = older;
        releaseChildren();
    }

    // One of the two containers is empty: `getObj` moves the items out before it changes the type.
    size_t size() const { return type == Type::List ? items.size() : entries.size(); }

    /// Whether a list or an object is among the items. The items are looked through only when they may have changed
    /// since the last time.
    bool holdsCollections() {
        if (nesting == Nesting::Unknown) {
            nesting = Nesting::None;
            forEachChild([&](const Collection&) { nesting = Nesting::Some; });
        }
        return nesting == Nesting::Some;
    }

    // A child that is held twice is visited twice. `collectCycles` depends on this, as each visit
    // stands for one reference.
    void forEachChild(const auto& visit) const {
        for (const BlockValue& item : items) {
            if (Collection* child = item._collection()) visit(*child);
        }
        for (const auto& entry : entries) {
            if (Collection* child = entry.value._collection()) visit(*child);
        }
    }

    /// Nested collections are queued rather than destroyed from here, since a program can nest them a million deep.
    void releaseChildren() {
        struct Queue : std::vector<engine::CountedRef<Payload>> {
            bool draining = false;
        };
        auto& queue = engine::immortal<Queue>();
        // The queue takes its own reference to each child first, so clearing the containers below
        // cannot destroy a collection in the middle of the clearing.
        forEachChild([&](Collection& child) { queue.emplace_back(&child); });
        items.clear();
        entries.clear();
        // Only the outermost call drains. With A holding B and B holding C, the end of A queues B;
        // the loop destroys B, whose destructor queues C and returns here, and the same loop then
        // takes C. The stack stays equally shallow at any depth.
        if (std::exchange(queue.draining, true)) return;
        while (!queue.empty()) {
            // Moved out before the pop, so the child dies at the end of the round, when the queue
            // is whole again and can take what its destructor adds.
            const auto child = std::move(queue.back());
            queue.pop_back();
        }
        queue.draining = false;
    }

    ValueList items;
    ValueTable entries;
    Collection* older;
    Collection* newer = nullptr;
    int outsideHolders = 0;  // counted by `collectCycles`
    /// Unknown from when anybody is handed the items, which they may change, until `holdsCollections` looks.
    enum class Nesting : uint8_t { Unknown, None, Some } nesting = Nesting::Unknown;
};

namespace {

constexpr size_t kMaxNumberLength = 199;

std::string formatDouble(double number) {
    // Zero goes the long way, since an `int` would lose the sign of -0.0, which prints as "-0".
    if (const int whole = saturatedInt(number); whole == number && whole != 0) return fmt::format_int(whole).str();

    std::string text = fmt::format("{:f}", number);
    text.resize(std::min(text.size(), kMaxNumberLength));
    // 0.1 comes as "0.100000" and ends as "0.1"; 3e9 comes as "3000000000.000000", loses its zeros
    // and then the bare point. Without a point the zeros belong to the number, and "nan" and "inf"
    // have none either.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

/// The parsers read up to a zero byte, which a short text does not have.
template <class Parse>
auto withZeroAfter(std::string_view text, bool zeroAfter, const Parse& parse) {
    // Texts with a payload end in a zero byte and are parsed where they are. Those kept in the
    // value are at most `kShortTextBytes` long and fit the copy easily.
    if (zeroAfter) return parse(text.data());
    char copy[kMaxNumberLength + 1];
    const size_t size = std::min(text.size(), kMaxNumberLength);
    std::memcpy(copy, text.data(), size);
    copy[size] = 0;
    return parse(static_cast<const char*>(copy));
}

// The whole text must be used up: "12a" stops after two of three characters and gives NaN, while
// the empty text stops at once at its end and gives 0. The fixed "C" locale keeps the decimal
// point a '.' whatever locale the process has set.
double parseDouble(std::string_view text, bool zeroAfter) {
    static const locale_t kLocaleC = newlocale(LC_ALL_MASK, "C", nullptr);
    return withZeroAfter(text, zeroAfter, [&](const char* characters) {
        char* end = nullptr;
        const double number = strtod_l(characters, &end, kLocaleC);
        return end == characters + text.size() ? number : std::numeric_limits<double>::quiet_NaN();
    });
}

// Clamped twice, first to 64 bits by `strtoll` and then to `int`: "3000000000" gives 2147483647.
// "12abc" gives 12, and "abc" gives 0.
int parseInteger(std::string_view text, bool zeroAfter) {
    return withZeroAfter(text, zeroAfter, [](const char* characters) {
        return saturatedInt(static_cast<double>(std::strtoll(characters, nullptr, 10)));
    });
}

/// A quick test that spares most texts the parse.
bool mayPrintAsNumber(std::string_view text) {
    // It may let through what is no number, such as "1.2.3" or "-", because `_textAsNative`
    // compares the printed form afterwards. It must not turn away anything that `formatDouble` can
    // print, hence the same length limit.
    if (text.empty() || text.size() > kMaxNumberLength) return false;
    if (text.front() == '-') text.remove_prefix(1);
    return text == "nan" || text == "inf" ||
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// May run past `kMaxTextBytes`, so the caller has to cut the result. The one `walk` goes through
// all nested lists and objects, which is how a list that contains itself is noticed and printed as
// nil.
void appendText(std::string& text, const BlockValue& value, ValueWalk& walk) {
    if (value.isObject()) {
        text += toJsonText(value, walk);
    } else if (!value.isList()) {
        value.appendTo(text);
    } else if (const auto visit = walk.enter(value)) {
        // A blank is added only once this list has written something: "" and "a" give "a", but
        // "a", "" and "b" give "a", two blanks and "b".
        const size_t start = text.size();
        for (const BlockValue& item : *value.getList()) {
            if (text.size() > BlockValue::kMaxTextBytes) break;
            if (text.size() > start) text += ' ';
            appendText(text, item, walk);
        }
    } else {
        text += BlockValue().getString();
    }
}

// Scalars and texts are returned as they are, since sharing a text that cannot change does no
// harm. A collection that the walk refuses to enter becomes nil in the copy, which ends the
// recursion.
BlockValue copyOf(const BlockValue& value, ValueWalk& walk) {
    if (!value.isList() && !value.isObject()) return value;
    const auto visit = walk.enter(value);
    if (!visit) return {};

    if (const ValueList* items = value.getList()) {
        ValueList copy;
        copy.reserve(items->size());
        for (const BlockValue& item : *items) copy.push_back(copyOf(item, walk));
        return BlockValue::createList(std::move(copy));
    }
    ValueTable copy;
    for (const auto& entry : *value.getEntries()) copy.set(entry.name, copyOf(entry.value, walk));
    return BlockValue::createObj(std::move(copy));
}

}

// Header, characters and zero byte share one block, taken with the plain `operator new`; that is
// why `Text` has its own `operator delete`. The caller must still write `size` characters.
engine::CountedRef<BlockValue::Payload> BlockValue::Text::make(size_t size, char*& characters, size_t capacity) {
    // A text's header counts in 32 bits; no device has the memory for a text past them.
    if (size > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    capacity = std::max(size, capacity);
    void* memory = ::operator new(sizeof(Text) + capacity + 1);
    Text* text = new (memory) Text(size, capacity);
    characters = text->characters();
    characters[size] = 0;
    return engine::CountedRef<Payload>(text);
}

bool BlockValue::growText(std::string_view piece) {
    const std::string_view text = textView();
    const size_t size = text.size() + piece.size();
    // A short text has no payload to grow, and one beyond the limit needs cutting, so both are
    // built anew. Past this check the payload is cast to `Text`, so the value must not be a list
    // or an object.
    if (!m_pPayload || size > kMaxTextBytes) {
        BlockValue grown = joined({text, piece});
        const bool changes = !grown.isSame(*this);
        *this = std::move(grown);
        return changes;
    }
    auto& own = static_cast<Text&>(*m_pPayload);
    // A single reference means that no other value sees the characters change.
    if (own.referenceCount() == 1 && own.capacity >= size) {
        // The piece is copied before the zero byte is written, which it may end at.
        if (!piece.empty()) std::memmove(own.characters() + own.size, piece.data(), piece.size());
        own.size = static_cast<uint32_t>(size);
        own.characters()[size] = 0;
        return true;
    }
    // Doubling leaves room for later pieces: 100 bytes plus 10 move into room for 220, and the
    // next eleven pieces of 10 fit without a move.
    char* characters = nullptr;
    engine::CountedRef<Payload> grown = Text::make(size, characters, std::min(size * 2, kMaxTextBytes));
    std::memcpy(characters, text.data(), text.size());
    if (!piece.empty()) std::memcpy(characters + text.size(), piece.data(), piece.size());
    // The old payload goes last, because `piece` may be a view of it.
    m_pPayload = std::move(grown);
    return true;
}

// The value must hold no payload yet, since `textView` tells short texts from long ones by that
// alone.
char* BlockValue::_becomeTextOfSize(size_t size) {
    if (size <= kShortTextBytes) {
        // `Tail` also zeroes the unused characters, so that equal short texts are equal as words,
        // as `isSame` compares them.
        m_tail = Tail(Type::Text, size);
        return m_tail.shortText;
    }
    m_tail = Tail(Type::Text);
    char* characters = nullptr;
    m_pPayload = Text::make(size, characters);
    return characters;
}

BlockValue::BlockValue(std::string_view text) {
    // An empty view may have a null pointer, which must not reach `memcpy`.
    if (!text.empty()) std::memcpy(_becomeTextOfSize(text.size()), text.data(), text.size());
    if (text.empty()) m_tail = Tail(Type::Text);
}

BlockValue BlockValue::joined(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    if (size > kMaxTextBytes) {
        std::string text;
        for (const std::string_view piece : pieces) {
            // Goes on until the text is past the limit, not just at it: `boundedText` looks at the
            // first byte beyond to find where a character begins.
            if (text.size() <= kMaxTextBytes) text.append(piece);
        }
        return boundedText(text);
    }
    BlockValue text;
    char* characters = text._becomeTextOfSize(size);
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) std::memcpy(characters, piece.data(), piece.size());
        characters += piece.size();
    }
    return text;
}

void BlockValue::appendTo(std::string& text) const {
    if (isText()) {
        text.append(textView());
    } else if (m_tail.type == Type::Integer) {
        const fmt::format_int digits(saturatedInt(m_fNumber));
        text.append(digits.data(), digits.size());
    } else {
        text.append(getString());
    }
}

// The view points into the value, into this object or at a literal, depending on the type. Whole
// doubles print like integers, except zero, which may be negative and is left to `getString`. The
// longest digits, "-2147483648", take 11 of the 16 characters.
TextForm::TextForm(const BlockValue& value) {
    if (value.isText()) {
        m_view = value.textView();
        return;
    }
    const double number = value.getDouble();
    const int whole = saturatedInt(number);
    if (value.getType() == BlockValue::Type::Integer ||
        (value.getType() == BlockValue::Type::Double && whole == number && whole != 0)) {
        const fmt::format_int digits(whole);
        std::memcpy(m_aDigits, digits.data(), digits.size());
        m_view = std::string_view(m_aDigits, digits.size());
    } else if (value.isBoolean()) {
        m_view = value.getBoolean() ? "true" : "false";
    } else if (value.isNil()) {
        m_view = "null";
    } else {
        m_sMade = value.getString();
        m_view = m_sMade;
    }
}

BlockValue BlockValue::createList(ValueList items) {
    BlockValue list(Type::List, engine::CountedRef<Payload>::make<Collection>(Type::List));
    list._collection()->items = std::move(items);
    return list;
}

BlockValue BlockValue::createObj() {
    return createObj({});
}

BlockValue BlockValue::createObj(ValueTable entries) {
    // The tail says `List` and only the shared payload says `Object`, so `getType` has one place
    // to look when a list is turned into an object.
    BlockValue object(Type::List, engine::CountedRef<Payload>::make<Collection>(Type::Object));
    object._collection()->entries = std::move(entries);
    return object;
}

BlockValue BlockValue::boundedText(std::string_view text) {
    if (text.size() <= kMaxTextBytes) return text;
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    // `text[size]` is the first byte to be dropped. If it continues a UTF-8 character, the cut
    // moves back to that character's first byte, so the character is dropped whole.
    size_t size = kMaxTextBytes;
    while (size > 0 && continuesCharacter(text[size])) --size;
    return text.substr(0, size);
}

void BlockValue::cutToMaxTextBytes(std::string& text) {
    if (text.size() <= kMaxTextBytes) return;
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    size_t size = kMaxTextBytes;
    while (size > 0 && continuesCharacter(text[size])) --size;
    text.resize(size);
}

std::string BlockValue::getString() const {
    switch (m_tail.type) {
        case Type::Text: return std::string(textView());
        case Type::Integer: return fmt::format_int(getInteger()).str();
        case Type::Double: return formatDouble(m_fNumber);
        case Type::Boolean: return getBoolean() ? "true" : "false";
        case Type::Nil: return "null";
        case Type::List:
        case Type::Object: break;
    }
    std::string text;
    ValueWalk walk;
    // `appendText` stops only after it has passed the limit, so the cut that follows is needed.
    appendText(text, *this, walk);
    cutToMaxTextBytes(text);
    return text;
}

ValueList* BlockValue::getList() const {
    return isList() ? &_handOut()->items : nullptr;
}

ValueTable* BlockValue::getEntries() const {
    return isObject() ? &_handOut()->entries : nullptr;
}

ValueTable& BlockValue::getObj() {
    if (!engine::expect(!isNil() && !isBoolean())) {
        struct Unowned : ValueTable {};
        ValueTable& table = engine::immortal<Unowned>();
        // The table is shared by all such calls, so what an earlier one wrote is cleared first.
        table.clear();
        return table;
    }
    // Only this value changes here; copies of the text or number keep what they had.
    if (!_collection()) *this = createObj();

    Collection& collection = *_handOut();
    int index = 0;
    // The items "a" and "b" become the entries "0" and "1". An object has no items, so the loop
    // does nothing for it.
    for (BlockValue& item : std::exchange(collection.items, {})) {
        collection.entries.set(std::to_string(index++), std::move(item));
    }
    // Set in the shared payload, so every value that holds the list becomes an object at once.
    collection.type = Type::Object;
    return collection.entries;
}

BlockValue BlockValue::makeCopy() const {
    ValueWalk walk;
    return copyOf(*this, walk);
}

// Takes the references that collections hold on each other off the counts; what is left comes from
// outside. If A and B hold only each other, 1 and 1 drop to 0 and 0, and both go. If a variable
// holds A too, 2 and 1 drop to 1 and 0, and A then passes its hold on to B.
size_t BlockValue::collectCycles() {
    // Only what holds a list or an object can close a cycle, and only the items that somebody was handed since the
    // last collection need a look: most programs keep lists of plain values, which then cost nothing here.
    std::vector<Collection*> all;
    std::vector<Collection*> holders;
    for (Collection* each = Collection::s_pNewest; each; each = each->older) {
        each->outsideHolders = each->referenceCount();
        all.push_back(each);
        if (each->holdsCollections()) holders.push_back(each);
    }
    if (holders.empty()) return 0;
    for (const Collection* each : holders) each->forEachChild([](Collection& child) { --child.outsideHolders; });

    // Whatever is held from outside holds its children too.
    std::vector<Collection*> reachable = all;
    std::erase_if(reachable, [](const Collection* each) { return each->outsideHolders == 0; });
    // Goes by index because the vector grows meanwhile. A child is added only when its count
    // leaves 0, so each collection is looked at once and circles end.
    for (size_t i = 0; i < reachable.size(); ++i) {
        if (reachable[i]->nesting != Collection::Nesting::Some) continue;
        reachable[i]->forEachChild([&](Collection& child) {
            if (child.outsideHolders++ == 0) reachable.push_back(&child);
        });
    }

    std::erase_if(all, [](const Collection* each) { return each->outsideHolders > 0; });
    // Without these references, releasing the children of one could destroy another that `all`
    // still points to.
    const std::vector<engine::CountedRef<Payload>> heldMeanwhile(all.begin(), all.end());
    for (Collection* garbage : all) garbage->releaseChildren();
    return all.size();
}

BlockValue::Collection* BlockValue::_collection() const {
    return m_tail.type == Type::List ? static_cast<Collection*>(m_pPayload.get()) : nullptr;
}

// The mark is reset at the moment of handing out. Whoever keeps the pointer beyond a
// `collectCycles` must ask again before adding a collection, or the next run trusts the old mark
// and misses the new child.
BlockValue::Collection* BlockValue::_handOut() const {
    Collection* collection = _collection();
    collection->nesting = Collection::Nesting::Unknown;
    return collection;
}

// Expects a text, a list or an object; for a scalar `_collection` would be null.
double BlockValue::_payloadAsDouble() const {
    if (isText()) return parseDouble(textView(), static_cast<bool>(m_pPayload));
    return static_cast<double>(_collection()->size());
}

int BlockValue::_payloadAsInteger() const {
    if (isText()) return parseInteger(textView(), static_cast<bool>(m_pPayload));
    return saturatedInt(_payloadAsDouble());
}

bool BlockValue::_payloadAsBoolean() const {
    if (isText()) return !textView().empty() && textView() != "false";
    return _collection()->size() > 0;
}

// The parsed value counts only if it prints the same text again. "12" becomes an integer and
// "3000000000" a double, while "1.50" prints as "1.5" and "-0" as "0", so both stay texts.
BlockValue BlockValue::_textAsNative() const {
    const std::string_view text = textView();
    if (text == "true") return true;
    if (text == "false") return false;
    if (!mayPrintAsNumber(text)) return *this;

    const double number = getDouble();
    const int whole = saturatedInt(number);
    const BlockValue candidate = whole == number ? BlockValue(whole) : BlockValue(number);
    return candidate.readsAs(text) ? candidate : *this;
}

}
