/*
 * Builds JSON as text on the way out, and reads it on the way in either as a tree or as a stream
 * of events. `Json` holds finished text, and grows an object or array by inserting before its
 * closing bracket. `parseJson` returns a document whose members the lookup functions read with
 * fallbacks. `scanJson` instead pulls chunks from a source through `SourceStream`, while
 * `ScanHandler` forwards what rapidjson finds to the scanner. Both ways of reading turn broken or
 * too deeply nested text into an `ApiError`.
 */
#include "service/support/Json.h"

#include "service/http/ApiError.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace service {
namespace {

/// Scripts nest one level per block, so real projects go deep; writing recurses, so there has to be a limit.
constexpr int kMaxDepth = 4000;
// The iterative parser keeps its nesting in allocated memory instead of on the call stack, so deep
// input can be parsed before or while its depth is checked. The other flag makes malformed UTF-8
// in strings a parse error.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
constexpr std::size_t kScanChunkBytes = 64 << 10;

using Buffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonAllocator>;
using Writer = rapidjson::Writer<Buffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonAllocator>;
using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonAllocator>;

[[noreturn]] void rejectJson() {
    throw ApiError(Status::BadRequest, "The JSON is not valid.");
}

[[noreturn]] void rejectDepth() {
    throw ApiError(Status::BadRequest, "The JSON is nested too deeply.");
}

// The value only points at the text, so the text must outlive it. An empty view may hold a null
// pointer, hence the literal.
JsonValue viewOf(std::string_view text) {
    const char* start = text.empty() ? "" : text.data();
    return JsonValue(start, static_cast<rapidjson::SizeType>(text.size()));
}

/// rapidjson's input stream over a source, a chunk at a time. The end of the text, like a zero byte in it, reads as 0.
class SourceStream {
public:
    using Ch = char;

    // The source is held by reference and must outlive the stream. The first chunk is fetched here
    // so that `Peek` has a byte to show at once.
    SourceStream(const JsonSource& source, std::size_t maxBytes) : m_source(source), m_iLeft(maxBytes) { _fill(); }

    Ch Peek() const { return m_iAt < m_iEnd ? m_chunk[m_iAt] : '\0'; }
    Ch Take() {
        const Ch c = Peek();
        // Refills as soon as the last byte of a chunk is taken, so `Peek` never has to. Once the
        // source answers 0, both positions stay 0 and it is not asked again.
        if (m_iAt < m_iEnd && ++m_iAt == m_iEnd) _fill();
        ++m_iTaken;
        return c;
    }
    std::size_t Tell() const { return m_iTaken; }
    // Only for parsing in place, which a stream cannot do.
    Ch* PutBegin() { std::abort(); }
    void Put(Ch) { std::abort(); }
    void Flush() {}
    std::size_t PutEnd(Ch*) { std::abort(); }

private:
    void _fill() {
        m_iAt = 0;
        m_iEnd = m_source(m_chunk.data(), m_chunk.size());
        // Compared before subtracting, since the unsigned budget would wrap around. With a limit
        // of 100000, a full first chunk of 65536 leaves 34464; a second chunk of 34464 still
        // passes, one of 34465 throws.
        if (m_iEnd > m_iLeft) throw ApiError(Status::PayloadTooLarge, "The JSON is too large.");
        m_iLeft -= m_iEnd;
    }

    const JsonSource& m_source;
    std::size_t m_iLeft;
    std::array<Ch, kScanChunkBytes> m_chunk{};
    std::size_t m_iAt = 0;
    std::size_t m_iEnd = 0;
    std::size_t m_iTaken = 0;
};

/// rapidjson's handler, which passes what it hears on to the scanner, and keeps the depth.
class ScanHandler {
public:
    explicit ScanHandler(JsonScanner& scanner) : m_scanner(scanner) {}

    bool Null() { return _scalar(); }
    bool Bool(bool) { return _scalar(); }
    bool Int(int) { return _scalar(); }
    bool Uint(unsigned) { return _scalar(); }
    bool Int64(std::int64_t) { return _scalar(); }
    bool Uint64(std::uint64_t) { return _scalar(); }
    bool Double(double) { return _scalar(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return _scalar(); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        m_scanner.scalar(std::string_view(text, length));
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        m_scanner.key(std::string_view(text, length));
        return true;
    }
    bool StartObject() { return _begin(true); }
    bool EndObject(rapidjson::SizeType) { return _end(); }
    bool StartArray() { return _begin(false); }
    bool EndArray(rapidjson::SizeType) { return _end(); }

private:
    bool _scalar() {
        m_scanner.scalar(std::nullopt);
        return true;
    }
    bool _begin(bool isObject) {
        // Checked before the scanner hears of the level: the 4000th open object or array is passed
        // on, the 4001st throws.
        if (++m_iDepth > kMaxDepth) rejectDepth();
        m_scanner.begin(isObject);
        return true;
    }
    bool _end() {
        --m_iDepth;
        m_scanner.end();
        return true;
    }

    JsonScanner& m_scanner;
    int m_iDepth = 0;
};

// `depth` is how many more levels may follow, and falls by one per level. With 1, `[1]` passes but
// `[[1]]` does not, as its number is reached at -1. The recursion stops there, however deep the
// tree goes.
bool isDeeperThan(const JsonValue& value, int depth) {
    if (depth < 0) return true;
    if (value.IsArray()) {
        return std::any_of(value.Begin(), value.End(), [&](const auto& item) { return isDeeperThan(item, depth - 1); });
    }
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (isDeeperThan(member.value, depth - 1)) return true;
        }
    }
    return false;
}

}

Json::Json(std::string_view text) : Json(viewOf(text)) {}

// JSON has no NaN or infinity, so these become null.
Json::Json(double number) : Json(std::isfinite(number) ? JsonValue(number) : JsonValue()) {}

Json::Json(const JsonValue& value) {
    Buffer buffer;
    Writer writer(buffer);
    value.Accept(writer);
    m_sText.assign(buffer.GetString(), buffer.GetSize());
}

Json Json::object(std::initializer_list<Member> members) {
    Json result = raw("{}");
    for (const auto& [name, value] : members) result.add(name, value);
    return result;
}

Json Json::array(std::initializer_list<Json> elements) {
    Json result = raw("[]");
    for (const Json& element : elements) result.push(element);
    return result;
}

// The text is not checked; it goes as it stands into whatever it is added to.
Json Json::raw(std::string text) {
    Json result;
    result.m_sText = std::move(text);
    return result;
}

// The name passes through `Json` and so comes out quoted and escaped. Names are not compared with
// those already there, so adding one twice writes it twice.
Json& Json::add(std::string_view name, const Json& value) {
    assert(m_sText.ends_with('}'));
    _appendInside(Json(name).text() + ':' + value.text());
    return *this;
}

Json& Json::push(const Json& element) {
    assert(m_sText.ends_with(']'));
    _appendInside(element.text());
    return *this;
}

// Takes off the closing bracket, adds the item and puts the bracket back. From `{}` a lone `{`
// remains, of size 1, so no comma is added; `{"a":1}` with `"b":2` becomes `{"a":1,"b":2}`. This
// counts on an empty container having nothing between its brackets.
void Json::_appendInside(std::string_view item) {
    const char closer = m_sText.back();
    m_sText.pop_back();
    if (m_sText.size() > 1) m_sText += ',';
    m_sText += item;
    m_sText += closer;
}

void* JsonAllocator::Malloc(std::size_t size) {
    if (size == 0) return nullptr;
    void* memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* JsonAllocator::Realloc(void* original, std::size_t, std::size_t newSize) {
    // Freed by hand, because what `realloc` does with a size of zero differs between systems.
    if (newSize == 0) {
        std::free(original);
        return nullptr;
    }
    void* memory = std::realloc(original, newSize);
    if (!memory) throw std::bad_alloc();  // the original is still the caller's, and rapidjson frees it
    return memory;
}

void JsonAllocator::Free(void* pointer) {
    std::free(pointer);
}

JsonDocument parseJson(std::string_view text) {
    JsonDocument document;
    if (text.empty() || document.Parse<kParseFlags>(text.data(), text.size()).HasParseError()) rejectJson();
    // Whoever walks the tree later, such as the recursive writer behind `Json`, relies on this
    // bound.
    if (isDeeperThan(document, kMaxDepth)) rejectDepth();
    return document;
}

// The scanner hears events while the text is still being read, so it may have received part of a
// document by the time an error is thrown. Exceptions from the source or the scanner pass through
// to the caller.
void scanJson(const JsonSource& source, JsonScanner& scanner, std::size_t maxBytes) {
    SourceStream stream(source, maxBytes);
    ScanHandler handler(scanner);
    Reader reader;
    if (reader.Parse<kParseFlags>(stream, handler).IsError()) rejectJson();
}

// The result points into `object`, or at one shared null, so it is valid only as long as the
// object is. When a name occurs twice, the first one is found.
const JsonValue& memberOf(const JsonValue& object, std::string_view name) {
    static const JsonValue kNull;
    if (!object.IsObject()) return kNull;
    const auto found = object.FindMember(viewOf(name));
    return found == object.MemberEnd() ? kNull : found->value;
}

std::string textOf(const JsonValue& object, std::string_view name, std::string_view fallback) {
    const auto& value = memberOf(object, name);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string(fallback);
}

std::int64_t integerOf(const JsonValue& object, std::string_view name, std::int64_t fallback) {
    const auto& value = memberOf(object, name);
    // A number with a fraction part, even 2.0, or one outside the 64-bit range gives the fallback.
    return value.IsInt64() ? value.GetInt64() : fallback;
}

bool flagOf(const JsonValue& object, std::string_view name, bool fallback) {
    const auto& value = memberOf(object, name);
    return value.IsBool() ? value.GetBool() : fallback;
}

JsonValue::ConstArray arrayOf(const JsonValue& object, std::string_view name) {
    // Static because the returned array only refers to its value, which has to outlive the call.
    static const JsonValue kEmpty(rapidjson::kArrayType);
    const auto& value = memberOf(object, name);
    return (value.IsArray() ? value : kEmpty).GetArray();
}

}
