#include "service/support/Json.h"

#include "service/http/ApiError.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace service {
namespace {

/// Scripts nest one level per block, so real projects go deep; writing recurses, so there has to be a limit.
constexpr int kMaxDepth = 4000;

rapidjson::Value viewOf(std::string_view text) {
    const char* start = text.empty() ? "" : text.data();
    return rapidjson::Value(start, static_cast<rapidjson::SizeType>(text.size()));
}

bool isDeeperThan(const rapidjson::Value& value, int depth) {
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

Json::Json(double number) : Json(std::isfinite(number) ? rapidjson::Value(number) : rapidjson::Value()) {}

Json::Json(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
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

Json Json::raw(std::string text) {
    Json result;
    result.m_sText = std::move(text);
    return result;
}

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

void Json::_appendInside(std::string_view item) {
    const char closer = m_sText.back();
    m_sText.pop_back();
    if (m_sText.size() > 1) m_sText += ',';
    m_sText += item;
    m_sText += closer;
}

rapidjson::Document parseJson(std::string_view text) {
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    rapidjson::Document document;
    if (text.empty() || document.Parse<kFlags>(text.data(), text.size()).HasParseError()) {
        throw ApiError(Status::BadRequest, "The JSON is not valid.");
    }
    if (isDeeperThan(document, kMaxDepth)) throw ApiError(Status::BadRequest, "The JSON is nested too deeply.");
    return document;
}

const rapidjson::Value& memberOf(const rapidjson::Value& object, std::string_view name) {
    static const rapidjson::Value kNull;
    if (!object.IsObject()) return kNull;
    const auto found = object.FindMember(viewOf(name));
    return found == object.MemberEnd() ? kNull : found->value;
}

std::string textOf(const rapidjson::Value& object, std::string_view name, std::string_view fallback) {
    const auto& value = memberOf(object, name);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string(fallback);
}

std::int64_t integerOf(const rapidjson::Value& object, std::string_view name, std::int64_t fallback) {
    const auto& value = memberOf(object, name);
    return value.IsInt64() ? value.GetInt64() : fallback;
}

bool flagOf(const rapidjson::Value& object, std::string_view name, bool fallback) {
    const auto& value = memberOf(object, name);
    return value.IsBool() ? value.GetBool() : fallback;
}

rapidjson::Value::ConstArray arrayOf(const rapidjson::Value& object, std::string_view name) {
    static const rapidjson::Value kEmpty(rapidjson::kArrayType);
    const auto& value = memberOf(object, name);
    return (value.IsArray() ? value : kEmpty).GetArray();
}

}
