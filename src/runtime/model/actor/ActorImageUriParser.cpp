/*
 * Splits a block url into code and scale, resetting earlier results first.
 */
#include "runtime/model/actor/ActorImageUriParser.h"

#include <locale>
#include <sstream>

namespace runtime {
namespace {

constexpr std::string_view kBlockScheme = "block://";

float readScale(std::string text) {
    std::istringstream stream(std::move(text));
    stream.imbue(std::locale::classic());
    float scale = 0;
    return stream >> scale && scale > 0 ? scale : 1;
}

}

void ActorImageUriParser::parse(std::string_view url) {
    *this = {};
    if (!url.starts_with(kBlockScheme)) return;
    m_bCodeBlock = true;
    m_sCode = url.substr(kBlockScheme.size());

    const size_t lastBrace = m_sCode.rfind('}');
    if (lastBrace == std::string::npos) return;
    const size_t slash = lastBrace + 1;
    // Without a suffix this reads the string's terminating null.
    if (m_sCode[slash] != '/') return;
    m_fScale = readScale(m_sCode.substr(slash + 1));
    m_sCode.resize(slash);
}

}
