/*
 * Reads the context texts that a caller must have set, and derives a project's parent folder from
 * its own.
 */
#include "data/net/HttpContexts.h"

#include "engine/core/Log.h"

namespace data {

std::string requiredContextText(const std::optional<std::string>& text, std::string_view key) {
    if (!text) engine::logLine(HttpContext::errorMessage(key));
    return text.value_or("");
}

std::string ProjectHttpContext::getProjectParentDir() const {
    const std::string dir = getProjectDir();
    const size_t last = dir.rfind('/');
    // For "/a/b/p/" `last` is 6 and `previous` is 4, which gives "/a/b/". The test for 0 keeps
    // `last - 1` from wrapping around.
    const size_t previous = last == std::string::npos || last == 0 ? std::string::npos : dir.rfind('/', last - 1);
    if (previous == std::string::npos) engine::log("getProjectParentDir: directory should contain /");
    return dir.substr(0, previous) + '/';
}

}
