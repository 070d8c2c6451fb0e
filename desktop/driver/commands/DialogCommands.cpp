// The user's part in what the desktop shows outside the app: pickers, web pages and the browser.

#include "desktop/driver/Driver.h"
#include "engine/core/FileUtils.h"
#include "entry/NativeEntry.h"

namespace desktop {
namespace {

void pick(Call& call) {
    ScriptedDialogs& dialogs = call.driver.getDialogs();
    call.robot.waitUntil([&] { return dialogs.isChoosingFile(); }, "a picker");
    if (call.args.empty()) return dialogs.pick(std::nullopt);

    const std::string& name = call.args[0];
    dialogs.pick(std::filesystem::exists(name) ? std::filesystem::absolute(name).string()
                                               : engine::FileUtils::sharedInstance()->fullPathForFilename(name));
}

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
    dialogs.dropPage();
    entry::nativeOnWebViewFinishedCallback(std::stoi(call.args[0]), call.args.size() > 1 ? call.args[1] : "");
}

/// A message that the open page posts, as its script would.
void postFromPage(Call& call) {
    ScriptedDialogs& dialogs = waitForPage(call);
    if (!dialogs.getPage().message) throw AutomationError("the open page cannot post messages");
    dialogs.getPage().message(call.args[0]);
}

const Commands kCommands{
    {"pick [FILE]", "answers the picker with a file, which may be one of the app's; without one, cancels it", pick},
    {"page", "page: the address of the web page, once one is open",
     [](Call& call) { call.reply.set("page", waitForPage(call).getAddress()); }},
    {"page-go ADDRESS", "follows a link in the web page; a path is one of the service", goToPage},
    {"page-close", "closes the web page's window", [](Call& call) { waitForPage(call).closePage(); }},
    {"page-message JSON", "the open page posts this message to the app", postFromPage},
    {"page-finish CODE [DATA]", "ends the web page as the platform reports it: with this code and data", finishPage},
    {"opened", "opened: the addresses handed to the browser",
     [](Call& call) { call.reply.setList("opened", call.driver.getDialogs().getOpenedUrls()); }},
};

}
}
