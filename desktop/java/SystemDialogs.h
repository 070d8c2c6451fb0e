#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace desktop {

enum class FileKind { Picture, Sound };

struct WebPage {
    std::string url;
    engine::java::Map headers;
    /// Addresses, without their query, that end the page instead of being shown.
    std::vector<std::string> endings;
    /// The service's host, which alone may show a certificate from `certsPath` and gets the credentials.
    std::string serviceHost;
    std::string certsPath;
    std::string user;
    std::string password;
    /// Where the page's messages go, as JSON text, on any thread. Without it the page can post none.
    std::function<void(const std::string&)> message{};

    bool endsAt(std::string_view address) const {
        return std::ranges::find(endings, address.substr(0, address.find_first_of("?#"))) != endings.end();
    }
};

/// What the desktop shows outside the app's own window. The driver stands in for the user here.
class SystemDialogs {
public:
    /// Called once, on any thread; with nothing when the user gave up or the dialog failed.
    using Answer = std::function<void(std::optional<std::string>)>;

    virtual ~SystemDialogs() = default;

    virtual void chooseFile(FileKind kind, Answer chosen) = 0;

    /// `ended` gets the whole address that ended the page. One page is open at a time.
    virtual void openPage(const WebPage& page, Answer ended) = 0;
    virtual bool isPageOpen() const = 0;
    virtual void closePage() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;

    /// Hands an address to the user's browser or mail program.
    virtual void openUrl(const std::string& url) = 0;
};

}
