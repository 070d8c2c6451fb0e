#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Counted.h"

namespace runtime {

class BlockValue;
class ValueTable;

using ValueList = std::vector<BlockValue>;

/// Truncates toward zero. Beyond the range of `int` it gives the nearest limit, and NaN gives 0.
constexpr int saturatedInt(double number) {
    using Limits = std::numeric_limits<int>;
    if (number >= Limits::min() && number <= Limits::max()) return static_cast<int>(number);
    return number > 0 ? Limits::max() : number < 0 ? Limits::min() : 0;
}

/// A value of the block language, which converts itself to any other type on request.
///
/// Pass and store it by value: a copy never allocates. Copies share a list or an object, so a change through one is
/// seen through all; `makeCopy` is the deep copy. Lists and objects belong to the main thread. A text cannot change:
/// a short one is kept in the value itself, a longer one in a single allocation that copies share.
class BlockValue {
public:
    enum class Type : uint8_t { Text, Integer, Double, Boolean, List, Object, Nil };

    /// How far a program can grow a text, and a list or an object.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    static constexpr size_t kMaxItems = 5'000'000;

    /// Nil.
    BlockValue() = default;
    BlockValue(int integer) : m_fNumber(integer), m_tail{Type::Integer} {}
    BlockValue(double number) : m_fNumber(number), m_tail{Type::Double} {}
    BlockValue(bool truth) : m_fNumber(truth), m_tail{Type::Boolean} {}
    BlockValue(std::string_view text);
    BlockValue(const std::string& text) : BlockValue(std::string_view(text)) {}
    BlockValue(const char* text) : BlockValue(std::string_view(text)) {}
    /// Keeps other pointers from becoming booleans.
    template <class T>
    BlockValue(const T*) = delete;

    static BlockValue getNil() { return {}; }
    static BlockValue emptyText() { return BlockValue(Type::Text, {}); }
    /// The texts one after the other, made at once and cut to `kMaxTextBytes` between two characters.
    static BlockValue joined(std::initializer_list<std::string_view> pieces);
    /// The result of arithmetic. The processor may give a NaN a sign, which would show in its text.
    static BlockValue computed(double number) {
        return number == number ? number : std::numeric_limits<double>::quiet_NaN();
    }
    static BlockValue createList(ValueList items = {});
    static BlockValue createObj();
    static BlockValue createObj(ValueTable entries);
    /// A text that a program has built up, cut to `kMaxTextBytes` between two characters.
    static BlockValue boundedText(std::string_view text);
    static void cutToMaxTextBytes(std::string& text);
    /// Turns a text into `joined({textView(), piece})`. Where no other value shares its characters they grow in
    /// place, with room to spare once they had to move, so that a text built up piece by piece is not copied whole at
    /// each piece. `piece` may be a view of this text. False when the value is still `isSame` as before, as a short
    /// text with nothing joined is.
    bool growText(std::string_view piece);

    Type getType() const { return m_tail.type == Type::List ? m_pPayload->type : m_tail.type; }
    bool isNil() const { return m_tail.type == Type::Nil; }
    bool isText() const { return m_tail.type == Type::Text; }
    bool isBoolean() const { return m_tail.type == Type::Boolean; }
    bool isNumber() const { return m_tail.type == Type::Integer || m_tail.type == Type::Double; }
    bool isList() const { return getType() == Type::List; }
    bool isObject() const { return getType() == Type::Object; }

    /// Doubles have at most six decimals, lists are joined with blanks, objects are JSON and nil is "null".
    std::string getString() const;
    void appendTo(std::string& text) const;
    /// NaN for a text that is not wholly a number; 0 for the empty text and nil. Lists and objects count their items.
    double getDouble() const { return _isScalar() ? m_fNumber : _payloadAsDouble(); }
    /// A text gives its leading digits. Saturates.
    int getInteger() const { return _isScalar() ? saturatedInt(m_fNumber) : _payloadAsInteger(); }
    /// Of texts, only the empty one and "false" are false.
    bool getBoolean() const { return _isScalar() ? m_fNumber != 0 : _payloadAsBoolean(); }

    /// The characters of a text, without a copy; empty for every other type. A short text's characters are in the
    /// value itself, so the view lasts as long as the value stays where it is.
    std::string_view textView() const {
        if (!isText()) return {};
        return m_pPayload ? static_cast<const Text&>(*m_pPayload).view()
                          : std::string_view(m_tail.shortText, m_tail.shortSize);
    }
    /// Whether the text form is exactly `text`.
    bool readsAs(std::string_view text) const { return isText() ? textView() == text : getString() == text; }
    /// The shared items of a list; null for every other type.
    ValueList* getList() const;
    /// The shared entries of an object; null for every other type.
    ValueTable* getEntries() const;
    /// Turns the value into an object. A list becomes one keyed by index, for everyone who shares it; a text or a
    /// number becomes an empty one. Asking a boolean or nil is an error: it stays, and the table belongs to nobody.
    ValueTable& getObj();

    /// A text that is exactly how a boolean or a number prints gives that value ("12", but not "012" or "1.50").
    /// Everything else gives itself.
    BlockValue toNative() const { return isText() ? _textAsNative() : *this; }
    /// A copy that shares no list or object with this value.
    BlockValue makeCopy() const;

    /// The same scalar of the same type, the same short text, or the very same longer text, list or object.
    bool isSame(const BlockValue& other) const {
        return std::bit_cast<uint64_t>(m_fNumber) == std::bit_cast<uint64_t>(other.m_fNumber) &&
               std::bit_cast<uint64_t>(m_tail) == std::bit_cast<uint64_t>(other.m_tail) &&
               m_pPayload == other.m_pPayload;
    }

    /// Frees the lists and objects that nothing holds but each other, and gives their number.
    static size_t collectCycles();

private:
    friend class ValueWalk;

    struct Payload : engine::Counted {
        explicit Payload(Type type) : type(type) {}
        virtual ~Payload() = default;

        Type type;
    };
    /// Its characters follow it in the same allocation, with a zero byte after them, and room for `capacity`.
    struct Text final : Payload {
        static engine::CountedRef<Payload> make(size_t size, char*& characters, size_t capacity = 0);
        static void operator delete(void* text) { ::operator delete(text); }

        std::string_view view() const { return {characters(), size}; }
        char* characters() const { return reinterpret_cast<char*>(const_cast<Text*>(this) + 1); }

        // Within `kMaxTextBytes`, and so as narrow as this, which keeps a text's header the size of one without room.
        uint32_t size;
        uint32_t capacity;

    private:
        Text(size_t size, size_t capacity)
            : Payload(Type::Text), size(static_cast<uint32_t>(size)), capacity(static_cast<uint32_t>(capacity)) {}
    };
    struct Collection;

    BlockValue(Type type, engine::CountedRef<Payload> payload) : m_tail{type}, m_pPayload(std::move(payload)) {}

    Collection* _collection() const;
    /// The collection, which may be changed through what it hands out from now on.
    Collection* _handOut() const;
    double _payloadAsDouble() const;
    int _payloadAsInteger() const;
    bool _payloadAsBoolean() const;
    BlockValue _textAsNative() const;

    /// Texts of up to this many bytes need no allocation. They are kept in what would be the padding after the type,
    /// so that a number is written and copied as it would be without them.
    static constexpr size_t kShortTextBytes = 6;

    /// Numbers, booleans and nil, which need no look at a payload.
    bool _isScalar() const {
        constexpr unsigned kScalars = 1u << static_cast<int>(Type::Integer) | 1u << static_cast<int>(Type::Double) |
                                      1u << static_cast<int>(Type::Boolean) | 1u << static_cast<int>(Type::Nil);
        return (kScalars >> static_cast<int>(m_tail.type) & 1) != 0;
    }
    /// Turns a nil into a text of `size` bytes, whose characters the caller writes there.
    char* _becomeTextOfSize(size_t size);

    double m_fNumber = 0;  // of integers and booleans too
    /// The type and a short text, one word that is written and copied at once: a copy that read it as a word after
    /// it had been written a byte at a time would wait for the writes.
    struct alignas(8) Tail {
        Tail(Type type = Type::Nil, size_t shortSize = 0) {
            static_assert(std::endian::native == std::endian::little);
            const uint64_t word = static_cast<uint64_t>(type) | shortSize << 8;
            std::memcpy(static_cast<void*>(this), &word, sizeof word);
        }

        Type type;  // `List` for an object too: a shared list can turn into one
        uint8_t shortSize;
        char shortText[kShortTextBytes];
    } m_tail;
    /// Of a list, an object or a text longer than `kShortTextBytes`. It comes last, so that assigning a value lets
    /// the old payload go only after all else is copied: the new value may be an item of the old list.
    engine::CountedRef<Payload> m_pPayload;
};

static_assert(sizeof(BlockValue) == 24);

/// Adds `item` after the last of `items`. A long list grows by four times its length at a time, not twice: each growth
/// moves every item into memory that the system then hands over page by page, and a list built up item by item spent
/// more time there than in its blocks. Only the pages that items reach are ever handed over.
inline void appendItem(ValueList& items, BlockValue item) {
    constexpr size_t kLong = 4096;
    if (items.size() == items.capacity() && items.size() >= kLong)
        items.reserve(std::min(items.size() * 4, BlockValue::kMaxItems));
    items.push_back(std::move(item));
}

/// A value's text form, as `BlockValue::getString` gives it, made without an allocation for texts, booleans, nil and
/// most numbers. It reads a text's own characters, so it lasts no longer than the value and must not outlive it.
class TextForm {
public:
    explicit TextForm(const BlockValue& value);
    TextForm(const TextForm&) = delete;
    TextForm& operator=(const TextForm&) = delete;

    std::string_view view() const { return m_view; }

private:
    char m_aDigits[16];
    std::string m_sMade;  // of other numbers, lists and objects
    std::string_view m_view;
};

}
