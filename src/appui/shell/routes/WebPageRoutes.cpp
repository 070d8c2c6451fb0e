// Features that are web pages of the service: the add-on editor and the web game in a screen of their own, and class
// booking in the platform's web view over the screen on display.

#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "appui/web/WkWebViewLayer.h"
#include "data/AppFeatureFlags.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"
#include "widgets/screen/Navigation.h"

using data::AppFeatureFlags;
using data::CppUtil;

namespace appui {

namespace {

constexpr std::string_view kAddonsFilterKey = "mymcaddons.filter";
constexpr int kStoredAddonsFilter = 3;

WkWebViewLayer::Headers standardHeaders() {
    data::HttpHeaderPairs headers;
    data::HttpRequest::addStandardHeaders(headers);
    return headers;
}

/// How the editor's page may hand an add-on to Minecraft.
std::string installerType() {
    if (!AppFeatureFlags::appUsesFilesForMCAddons()) return "share";
    return widgets::Navigation::current().hasMCPermissions() ? "direct" : "unavailable";
}

std::string pageAddress(std::string_view path) {
    return ServerUtils::getVexlorPath(path) + "?" + data::ClientVersionInfo::getVersionInfoForURLV1();
}

}

void UIController::goQVMCAddonEditor(std::string_view addonId) {
    m_sMCAddonId = addonId;
    widgets::Navigation& navigation = widgets::Navigation::current();
    if (!AppFeatureFlags::appUsesFilesForMCAddons() || navigation.hasMCPermissions() ||
        !data::Prefs::prefs()->okToAskForMCPermissions()) {
        _goQVMCAddonEditor();
        return;
    }
    // Whichever way the question ends, the editor opens.
    navigation.showMCPermissionsDialog(true, [this] { _goQVMCAddonEditor(); });
}

void UIController::_goQVMCAddonEditor() {
    // The id is a part of the address: encoded, so that it names one add-on and nothing else, and readable.
    std::string id = data::Query::encodeId(m_sMCAddonId);
    if (id == "." || id == "..") id = id == "." ? "%2E" : "%2E%2E";  // never a step up the path
    const std::string url = ServerUtils::getVexlorPath("/minecraft/editor/") + id + "?" +
                            data::ClientVersionInfo::getVersionInfoForURLV1() + "&installer=" + installerType();
    const WkWebViewLayer::Headers headers = standardHeaders();
    saveInstanceState();
    rememberScene(SceneId::AddonEditor);
    if (!_show(VexlorScene<WkWebViewLayer>::create(headers, url, installerType(), m_sMCAddonId), {.back = true})) {
        popSceneBackStack();
    }
}

void UIController::goBackFromMCAddonResourceEditor(bool done) {
    if (!done) {
        goBack();
        return;
    }
    while (getCurrentSceneId() != SceneId::Invalid) {
        const bool list = getCurrentSceneId() == SceneId::MyAddons;
        popSceneBackStack();
        if (list) break;
    }
    int filter = data::Prefs::prefs()->getIntValue(kAddonsFilterKey, kStoredAddonsFilter);
    if (filter == static_cast<int>(ProjectFilterType::Published)) filter = static_cast<int>(ProjectFilterType::All);
    // Where the list cannot be shown, home is better than the empty screen behind the page.
    if (!goQVMyMCAddonSelector(static_cast<ProjectFilterType>(filter))) goHome();
}

bool UIController::goEmberfold() {
    const WkWebViewLayer::Headers headers = standardHeaders();
    saveInstanceState();
    // The page's entry carries the home id, so that leaving it rebuilds the screen below, or home.
    rememberScene(SceneId::Home);
    const std::string url = pageAddress("/mobile/emberfold/");
    if (!_show(VexlorScene<WkWebViewLayer>::create(headers, url, "", std::string(WkWebViewLayer::kGamePageId)),
               {.back = true})) {
        popSceneBackStack();
        return false;
    }
    return true;
}

bool UIController::goZDKClassScheduling(bool fromCourseStrip) {
    if (!CppUtil::isConnected()) {
        showError("TEXT_ZDK_CLASS_SCHEDULING_OFFLINE");
        return false;
    }
    std::string url = pageAddress("/app/scheduling");
    if (!CppUtil::supportsCustomTabs()) url += "&excludedServices=google";
    url += fromCourseStrip ? "#/from-cabinet" : "#/from-button";
    CppUtil::addWebViewLayer(url, weakCall(this, &UIController::onLoginComplete), {}, standardHeaders());
    return true;
}

bool UIController::hasZDKClassScheduling() const {
    return AppFeatureFlags::appSupportsZDKClassScheduling();
}

}
