// The user's part in what the desktop shows outside the app: pickers, web pages and the browser.

#include <regex>

#include "data/net/HttpRequest.h"
#include "desktop/driver/Driver.h"
#include "engine/core/FileUtils.h"
#include "entry/NativeEntry.h"

namespace desktop {
namespace {

void pick(Call& call) {
    ScriptedDialogs& dialogs = call.driver.getDialogs();
    // The picker may open some frames after the step that asked for it, so the script need not
    // wait for it itself.
    call.robot.waitUntil([&] { return dialogs.isChoosingFile(); }, "a picker");
    if (call.args.empty()) return dialogs.pick(std::nullopt);

    const std::string& name = call.args[0];
    std::error_code error;
    // A path that exists on disk wins; any other name is looked up among the app's files. The
    // error code keeps a path that cannot be examined from throwing, and it then counts as not
    // existing.
    dialogs.pick(std::filesystem::exists(name, error) ? absolutePath(name)
                                                      : engine::FileUtils::sharedInstance()->fullPathForFilename(name));
}

// Shared by the page commands, so that each can follow directly on the step that opens the page.
ScriptedDialogs& waitForPage(Call& call) {
    ScriptedDialogs& dialogs = call.driver.getDialogs();
    call.robot.waitUntil([&] { return dialogs.isPageOpen(); }, "a web page");
    return dialogs;
}

void goToPage(Call& call) {
    ScriptedDialogs& dialogs = waitForPage(call);
    const std::string& address = call.args[0];
    dialogs.navigate(address.starts_with('/') ? "https://" + dialogs.getPage().serviceHost + address : address);
}

/// The platform's report of a page, sent as the Java part sends it.
void finishPage(Call& call) {
    ScriptedDialogs& dialogs = waitForPage(call);
    // Dropped before the report, so that a page which the callback may open is not the one
    // dropped.
    dialogs.dropPage();
    entry::nativeOnWebViewFinishedCallback(std::stoi(call.args[0]), call.args.size() > 1 ? call.args[1] : "");
}

/// A message that the open page posts, as its script would.
void postFromPage(Call& call) {
    ScriptedDialogs& dialogs = waitForPage(call);
    if (!dialogs.getPage().message) throw AutomationError("the open page cannot post messages");
    dialogs.getPage().message(call.args[0]);
}

/// Undoes the character references of the service's pages ("&#34;").
std::string unescapeHtml(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // For "&#34;" the digits between "&#" and ";" are "34", which gives a double quote. Named
        // references such as "&amp;" and a "&#" with no semicolon after it are copied as they
        // stand.
        const size_t end = text.substr(i).starts_with("&#") ? text.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            plain += text[i];
            continue;
        }
        plain += static_cast<char>(std::stoi(std::string(text.substr(i + 2, end - i - 2))));
        // The loop's own increment then steps past the semicolon.
        i = end;
    }
    return plain;
}

/// Loads the open page as its window would, with its headers, and presses the button of that label: the page posts
/// the button's message.
void pressOnPage(Call& call) {
    ScriptedDialogs& dialogs = waitForPage(call);
    const WebPage& page = dialogs.getPage();
    if (!page.message) throw AutomationError("the open page cannot post messages");
    data::HttpOptions options;
    for (const auto& [name, value] : page.headers) options.headers.push_back(name + ": " + value);
    // Shared with the callback, which may still run after a failed wait has thrown out of this
    // function; a reference to a local would then dangle.
    const auto body = std::make_shared<std::optional<std::string>>();
    data::HttpRequest::sharedHttpRequest()->addGetTask(
        dialogs.getAddress(),
        [body](const data::HttpResponsePacket& response) {
            if (response.success) *body = response.body;
        },
        std::move(options));
    // Waits for the shared request object to have nothing left to do, so other requests of the app
    // may prolong this.
    call.robot.waitUntil([] { return data::HttpRequest::sharedHttpRequest()->isIdle(); }, "the page");
    const std::optional<std::string>& loaded = *body;
    // Empty means that the request failed; a page that loaded with no text is still a value and
    // ends in the error about buttons.
    if (!loaded) throw AutomationError("the page did not load");
    // Group 1 is the argument of postMessage, up to the first closing parenthesis, and group 2 the
    // label. From postMessage(&#34;go&#34;)'>Start</button> come the label Start and the message
    // "go", with its quotes. Static, so that the pattern is compiled once.
    static const std::regex kButton(R"(postMessage\(([^)]*)\)'>([^<]*)</button>)");
    std::vector<std::string> labels;
    for (std::sregex_iterator it(loaded->begin(), loaded->end(), kButton), end; it != end; ++it) {
        const std::string label = unescapeHtml((*it)[2].str());
        // Labels are compared after unescaping, and the first that fits wins when several buttons
        // bear the same one.
        if (label == call.args[0]) return page.message(unescapeHtml((*it)[1].str()));
        labels.push_back(label);
    }
    throw AutomationError(
        fmt::format("the page has no button \"{}\", only \"{}\"", call.args[0], fmt::join(labels, "\", \"")));
}

const Commands kCommands{
    {"pick [FILE]", "answers the picker with a file, which may be one of the app's; without one, cancels it", pick},
    {"page", "page: the address of the web page, once one is open",
     [](Call& call) { call.reply.set("page", waitForPage(call).getAddress()); }},
    {"page-go ADDRESS", "follows a link in the web page; a path is one of the service", goToPage},
    {"page-close", "closes the web page's window", [](Call& call) { waitForPage(call).closePage(); }},
    {"page-message JSON", "the open page posts this message to the app", postFromPage},
    {"page-press LABEL", "loads the open page from the service and presses its button of that label", pressOnPage},
    {"page-finish CODE [DATA]", "ends the web page as the platform reports it: with this code and data", finishPage},
    {"opened", "opened: the addresses handed to the browser",
     [](Call& call) { call.reply.setList("opened", call.driver.getDialogs().getOpenedUrls()); }},
};

}
}
