// JsonUtils: from values to texts and files.

#include <rapidjson/prettywriter.h>

#include <cmath>

#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "util/json/JsonWalk.h"

namespace util {

namespace {

using rapidjson::SizeType;
using rapidjson::StringBuffer;

/// The library's writers give up at a number that JSON has no form for; this one writes its name.
template <class Writer>
class TotalWriter : public Writer {
public:
    explicit TotalWriter(StringBuffer& buffer) : Writer(buffer) {}

    bool Double(double number) {
        if (std::isfinite(number)) return Writer::Double(number);
        return Writer::String(std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf");
    }
};

using CompactWriter = TotalWriter<rapidjson::Writer<StringBuffer>>;

/// Stops indenting far down, where the blanks alone would grow with the square of the depth.
class PrettyWriter : public TotalWriter<rapidjson::PrettyWriter<StringBuffer>> {
public:
    using TotalWriter::TotalWriter;

    bool StartObject() { return TotalWriter::StartObject() && _changeDepth(+1); }
    bool EndObject(SizeType count) { return _changeDepth(-1) && TotalWriter::EndObject(count); }
    bool StartArray() { return TotalWriter::StartArray() && _changeDepth(+1); }
    bool EndArray(SizeType count) { return _changeDepth(-1) && TotalWriter::EndArray(count); }

private:
    static constexpr unsigned kIndent = 4;
    static constexpr int kMaxIndentedDepth = 200;

    bool _changeDepth(int change) {
        m_iDepth += change;
        SetIndent(' ', m_iDepth <= kMaxIndentedDepth ? kIndent : 0);
        return true;
    }

    int m_iDepth = 0;
};

template <class Writer>
std::string toText(const JsonValue& value) {
    StringBuffer buffer;
    Writer writer(buffer);
    walkJson(value, writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}

std::string JsonUtils::json2string(const JsonValue& value) {
    return toText<CompactWriter>(value);
}

std::string JsonUtils::debugPrettyPrint(const JsonValue& value) {
    return toText<PrettyWriter>(value);
}

void JsonUtils::debugLog(const JsonValue& value) {
    engine::logLine(debugPrettyPrint(value));
}

bool JsonUtils::write(const JsonValue& value, std::string_view path, bool pretty) {
    return runtime::Utils::write(path, pretty ? toText<PrettyWriter>(value) : toText<CompactWriter>(value));
}

}
