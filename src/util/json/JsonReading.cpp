// JsonUtils: from texts and files to documents.

#include <rapidjson/memorystream.h>

#include <charconv>

#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "util/text/Numbers.h"

namespace util {

namespace {

using rapidjson::SizeType;

// Numbers are taken as texts, since the library's own reading of a double can be off by a bit or more.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

template <class Number>
std::optional<Number> readWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end()) return std::nullopt;
    return number;
}

/// Passes what the parser finds on to a document, and reads the numbers for it.
class DocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentBuilder> {
public:
    explicit DocumentBuilder(JsonDocument& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool String(const char* text, SizeType length, bool) { return m_document.String(text, length, true); }
    bool StartObject() { return m_document.StartObject(); }
    bool EndObject(SizeType count) { return m_document.EndObject(count); }
    bool StartArray() { return m_document.StartArray(); }
    bool EndArray(SizeType count) { return m_document.EndArray(count); }

    bool RawNumber(const char* digits, SizeType length, bool) {
        const std::string_view text(digits, length);
        if (const auto integer = readWhole<int64_t>(text)) return m_document.Int64(*integer);
        if (const auto integer = readWhole<uint64_t>(text)) return m_document.Uint64(*integer);
        return m_document.Double(runtime::Utils::parseFloat(text));
    }

private:
    JsonDocument& m_document;
};

/// Only the document's own parser sets or clears its error, and it keeps the content when it fails.
void parseWithLibrary(JsonDocument& document, std::string_view text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    document.ParseStream<kParseFlags, rapidjson::UTF8<>>(stream);
}

}

bool JsonUtils::readFromString(JsonDocument& document, std::string_view text) {
    bool parsed = false;
    auto parse = [&](JsonDocument& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        DocumentBuilder builder(target);
        return parsed = !rapidjson::Reader().Parse<kParseFlags>(stream, builder).IsError();
    };
    JsonDocument content(&document.GetAllocator());
    content.Populate(parse);

    parseWithLibrary(document, parsed ? "null" : text);
    if (parsed) document.JsonValue::Swap(content);
    return parsed;
}

bool JsonUtils::read(JsonDocument& document, std::string_view path) {
    const std::optional<std::string> text = runtime::Utils::read(path, true);
    return text && readFromString(document, *text);
}

bool JsonUtils::readUnencrypted(JsonDocument& document, std::string_view path) {
    const std::optional<std::string> text = runtime::Utils::read(path);
    return text && readFromString(document, *text);
}

bool JsonUtils::isSuccessfulHttpResponse(JsonDocument& document, std::string_view body) {
    return readFromString(document, body) && getBoolean(document, "result");
}

}
