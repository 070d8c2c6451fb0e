#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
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
/// seen through all; `makeCopy` is the deep copy. Lists and objects belong to the main thread.
class BlockValue {
public:
    enum class Type : uint8_t { Text, Integer, Double, Boolean, List, Object, Nil };

    /// How far a program can grow a text, and a list or an object.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    static constexpr size_t kMaxItems = 5'000'000;

    /// Nil.
    BlockValue() = default;
    BlockValue(int integer) : m_fNumber(integer), m_eType(Type::Integer) {}
    BlockValue(double number) : m_fNumber(number), m_eType(Type::Double) {}
    BlockValue(bool truth) : m_fNumber(truth), m_eType(Type::Boolean) {}
    BlockValue(std::string text);
    BlockValue(std::string_view text) : BlockValue(std::string(text)) {}
    BlockValue(const char* text) : BlockValue(std::string(text)) {}
    /// Keeps other pointers from becoming booleans.
    template <class T>
    BlockValue(const T*) = delete;

    static BlockValue getNil() { return {}; }
    static BlockValue emptyText() { return BlockValue(Type::Text, {}); }
    /// The result of arithmetic. The processor may give a NaN a sign, which would show in its text.
    static BlockValue computed(double number) {
        return number == number ? number : std::numeric_limits<double>::quiet_NaN();
    }
    static BlockValue createList(ValueList items = {});
    static BlockValue createObj();
    static BlockValue createObj(ValueTable entries);
    /// A text that a program has built up, cut to `kMaxTextBytes` between two characters.
    static BlockValue boundedText(std::string text);
    static void cutToMaxTextBytes(std::string& text);

    Type getType() const { return m_eType == Type::List ? m_pPayload->type : m_eType; }
    bool isNil() const { return m_eType == Type::Nil; }
    bool isText() const { return m_eType == Type::Text; }
    bool isBoolean() const { return m_eType == Type::Boolean; }
    bool isNumber() const { return m_eType == Type::Integer || m_eType == Type::Double; }
    bool isList() const { return getType() == Type::List; }
    bool isObject() const { return getType() == Type::Object; }

    /// Doubles have at most six decimals, lists are joined with blanks, objects are JSON and nil is "null".
    std::string getString() const;
    void appendTo(std::string& text) const { isText() ? text.append(textView()) : text.append(getString()); }
    /// NaN for a text that is not wholly a number. Lists and objects count their items.
    double getDouble() const { return m_pPayload ? _payloadAsDouble() : m_fNumber; }
    /// A text gives its leading digits. Saturates.
    int getInteger() const { return m_pPayload ? _payloadAsInteger() : saturatedInt(m_fNumber); }
    /// Of texts, only the empty one and "false" are false.
    bool getBoolean() const { return m_pPayload ? _payloadAsBoolean() : m_fNumber != 0; }

    /// The characters of a text, without a copy; empty for every other type.
    std::string_view textView() const {
        return isText() && m_pPayload ? static_cast<const Text&>(*m_pPayload).characters : std::string_view();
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

    /// The same scalar of the same type, or the very same text, list or object.
    bool isSame(const BlockValue& other) const {
        return std::bit_cast<uint64_t>(m_fNumber) == std::bit_cast<uint64_t>(other.m_fNumber) &&
               m_eType == other.m_eType && m_pPayload == other.m_pPayload;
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
    struct Text final : Payload {
        explicit Text(std::string text) : Payload(Type::Text), characters(std::move(text)) {}

        const std::string characters;
    };
    struct Collection;

    BlockValue(Type type, engine::CountedRef<Payload> payload) : m_pPayload(std::move(payload)), m_eType(type) {}

    Collection* _collection() const;
    /// The collection, which may be changed through what it hands out from now on.
    Collection* _handOut() const;
    double _payloadAsDouble() const;
    int _payloadAsInteger() const;
    bool _payloadAsBoolean() const;
    BlockValue _textAsNative() const;

    double m_fNumber = 0;                    // of integers and booleans too
    engine::CountedRef<Payload> m_pPayload;  // null for the empty text
    Type m_eType = Type::Nil;                // `List` for an object too: a shared list can turn into one
};

}
