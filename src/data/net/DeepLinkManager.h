#pragma once

#include <string>
#include <string_view>

namespace util {

/// Links that lead to a project from outside the app.
class DeepLinkManager {
public:
    /// The project's page on the public site.
    static std::string generateDeepLink(std::string_view projectId);
    /// Replaces every byte but ASCII letters and digits with "-".
    static std::string seoCase(std::string text);
    static bool isNotAlphaNum(char character);
};

}
