/*
 * Shows a web page in place of the engine's own drawing and carries out what the page asks for.
 * The page opens once the screen's transition is over, and its JSON messages arrive in
 * onPageMessage, which picks a handler by name. A handler that ends the page first takes it down
 * and turns drawing on, then detaches the add-on manager, and only then may move to another
 * screen. onExit repeats the essential part for other ways out. Finished downloads return through
 * onMCAddonDownloaded.
 */
#include "appui/web/WkWebViewLayer.h"

#include "appui/shell/UIController.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "widgets/layout/Layout.h"

using data::CppUtil;
using engine::Director;

namespace appui {

namespace {

constexpr std::string_view kMessageKey = "message";
constexpr engine::Rect kShareSource{900, 650, 100, 200};

void setDrawingOff(bool off) {
    Director::sharedInstance()->setDrawingOff(off);
}

}

bool WkWebViewLayer::init(Headers headers, std::string url, std::string installerType, std::string pageId) {
    // Stored before the base init, so that logId already gives the right answer should it be asked
    // for during that call.
    m_vHeaders = std::move(headers);
    m_sUrl = std::move(url);
    m_sInstallerType = std::move(installerType);
    m_sPageId = std::move(pageId);
    if (!VexlorLayer::init()) return false;
    // The back key leaves the page as its close would; leaving switches drawing back on.
    setKeypadEnabled(true);
    m_pAddonManager = data::MyMCAddonManager::create();
    m_pAddonManager->setDownloadListener(this);
    return true;
}

std::string WkWebViewLayer::logId() const {
    // Pages other than the game all share the editor's log id.
    return m_sPageId == kGamePageId ? std::string(kGamePageId) : "mcresourceeditor";
}

void WkWebViewLayer::onEnter() {
    VexlorLayer::onEnter();
    CppUtil::setMCAddonShareListener(this);
}

void WkWebViewLayer::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    // Waits for the end of the transition, which could not be seen with drawing off.
    setDrawingOff(true);
    // Set before the page is requested, so a message that comes early already finds the right
    // state.
    m_bPageShown = true;
    CppUtil::showWebPage(m_sUrl, m_vHeaders, weakCall(this, &WkWebViewLayer::onPageMessage));
}

void WkWebViewLayer::onExit() {
    VexlorLayer::onExit();
    CppUtil::setMCAddonShareListener(nullptr);
    // However the screen is left, the next one must be drawn, the page must not outlive its screen, and no
    // download may come back to a screen that is gone.
    if (m_pAddonManager) m_pAddonManager->setDownloadListener(nullptr);
    _leavePage();
}

void WkWebViewLayer::_leavePage() {
    setDrawingOff(false);
    // The flag makes this work once per showing: when a handler has hidden the page, the later
    // call from onExit only switches drawing on again.
    if (std::exchange(m_bPageShown, false)) CppUtil::hideWebPage();
}

void WkWebViewLayer::_detachAddonManager() {
    if (!m_pAddonManager) return;
    // The listener goes first, so that a request being cancelled cannot report back to this
    // screen.
    m_pAddonManager->setDownloadListener(nullptr);
    // This cancels every request of the app that is still waiting, not only the manager's own.
    m_pAddonManager->cancelAllPendingRequests(true);
}

void WkWebViewLayer::onPageMessage(const std::string& message) {
    util::JsonDocument document;
    document.Parse(message.data(), message.size());
    // Text that does not parse, or whose top level is not an object, is dropped; so is a name
    // without a branch below.
    if (document.HasParseError() || !document.IsObject()) return;
    using util::JsonUtils;
    const std::string name = JsonUtils::getString(document, kMessageKey);
    if (name == "closeEditor") {
        onCloseEditor(JsonUtils::getBoolean(document, "done"));
    } else if (name == "closed") {
        // The page went away by itself: the screen is left as if the page had asked.
        m_bPageShown = false;
        // With the flag cleared, _leavePage no longer hides a page that is already gone, but still
        // turns drawing on.
        onCloseEditor(false);
    } else if (name == "runAddon") {
        onRunAddonInMinecraft(JsonUtils::getString(document, "id"), JsonUtils::getString(document, "type"));
    } else if (name == "downloadAddon") {
        downloadAddon(JsonUtils::getString(document, "id"));
    } else if (name == "closeCourseEditor") {
        onCloseCourseEditor(JsonUtils::getString(document, "action"), JsonUtils::getBoolean(document, "completed"),
                            JsonUtils::getInteger(document, "value"));
    } else if (name == "promptLogin") {
        onPromptLogin();
    }
}

void WkWebViewLayer::onCloseEditor(bool done) {
    _leavePage();
    _detachAddonManager();
    UIController::sharedInstance()->goBackFromMCAddonResourceEditor(done);
}

void WkWebViewLayer::onRunAddonInMinecraft(const std::string& addonId, const std::string& type) {
    // Set before the fetch, because onMCAddonDownloaded reads it to decide between saving an image
    // and sharing a file.
    if (type == "skin") m_bSkinDownload = true;
    downloadAddon(addonId);
}

void WkWebViewLayer::downloadAddon(const std::string& addonId) {
    if (m_pAddonManager) m_pAddonManager->fetchMCAddon(addonId);
}

// This version ends the page and moves to no other screen. The arguments are there for a subclass
// that overrides it.
void WkWebViewLayer::onCloseCourseEditor(const std::string& /*action*/, bool /*completed*/, int /*value*/) {
    _leavePage();
    _detachAddonManager();
}

void WkWebViewLayer::onPromptLogin() {
    _leavePage();
    _detachAddonManager();
    UIController::sharedInstance()->goLoginScreen("default", "default");
}

void WkWebViewLayer::onMCAddonDownloaded(const std::string& path) {
    if (path.empty()) return;
    if (m_bSkinDownload) {
        CppUtil::saveImageToPhotos(path);
        return;
    }
    const engine::Rect box = getBoundingBox();
    const engine::Point origin = convertToWorldSpace(box.origin);
    CppUtil::shareMCAddon(path, kShareSource, {origin, box.size});
}

bool WkWebViewLoginLayer::init(Headers headers, std::string url, std::string text,
                               std::vector<WebViewLayerCallbackSpec> watched) {
    // Only keeps the arguments: unlike WkWebViewLayer, this layer opens no page, leaves drawing on
    // and reads no messages.
    m_vHeaders = std::move(headers);
    m_sUrl = std::move(url);
    m_sText = std::move(text);
    m_vWatched = std::move(watched);
    return VexlorLayer::init();
}

}
