/*
 * Builds the public address of a project and reduces text to ASCII letters, digits and hyphens.
 */
#include "data/net/DeepLinkManager.h"

#include "data/net/Query.h"
#include "platform/Settings.h"

namespace util {

std::string DeepLinkManager::generateDeepLink(std::string_view projectId) {
    return fmt::format("https://{}/play?{}", platform::Settings::current().getPublicSiteHost(),
                       data::Query().addId("p", projectId).str());
}

std::string DeepLinkManager::seoCase(std::string text) {
    // Works byte by byte and does not merge runs: "a, b" becomes "a--b", and a two-byte UTF-8
    // letter becomes two hyphens.
    std::ranges::replace_if(text, isNotAlphaNum, '-');
    return text;
}

bool DeepLinkManager::isNotAlphaNum(char character) {
    const auto isIn = [character](char first, char last) { return character >= first && character <= last; };
    return !isIn('a', 'z') && !isIn('A', 'Z') && !isIn('0', '9');
}

}
