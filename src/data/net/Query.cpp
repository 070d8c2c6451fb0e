/*
 * Builds query text in one string: the factories set its start, and the add methods encode a value
 * and pass it to `_append`, which joins it on. Names are joined as given, without encoding.
 */
#include "data/net/Query.h"

#include "data/net/ClientVersionInfo.h"
#include "util/text/Encodings.h"

namespace data {

Query Query::client() {
    return encoded(ClientVersionInfo::getVersionInfoForURLV1());
}

Query Query::clientForProjects() {
    return encoded(ClientVersionInfo::getVersionInfoForProjectURL());
}

Query Query::encoded(std::string text) {
    Query query;
    query.m_sText = std::move(text);
    return query;
}

Query& Query::add(std::string_view name, std::string_view value) {
    return _append(name, runtime::Utils::urlencode(value));
}

std::string Query::encodeId(std::string_view id) {
    constexpr std::string_view kKept = "-._:~";
    std::string value;
    for (const char c : id) {
        // `std::isalnum` is undefined for negative values, hence the unsigned byte. The 0x80 test
        // has each byte of a multi-byte UTF-8 character escaped, whatever the locale.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = byte < 0x80 && (std::isalnum(byte) || kKept.find(c) != std::string_view::npos);
        value += kept ? std::string(1, c) : '%' + runtime::Utils::char2hex(c);
    }
    return value;
}

Query& Query::addId(std::string_view name, std::string_view id) {
    return _append(name, encodeId(id));
}

Query& Query::addIfNotEmpty(std::string_view name, std::string_view value) {
    return value.empty() ? *this : add(name, value);
}

Query& Query::_append(std::string_view name, std::string_view encodedValue) {
    // No "&" goes before the first pair: "p=1" followed by q with 2 gives "p=1&q=2".
    if (!m_sText.empty()) m_sText += '&';
    m_sText.append(name).append("=").append(encodedValue);
    return *this;
}

}
