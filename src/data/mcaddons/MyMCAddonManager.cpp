// The user's own add-ons: the list from the service, its cache and the add-on folders that follow it.

#include "data/mcaddons/MyMCAddonManager.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MCAddonFiles.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {

namespace {

using util::JsonUtils;

// Fetches the user's add-on list, keeps the reply on disk and makes the folders beside it match. A
// fetch raises the pending count and sends the request; the reply handler lowers the count, writes
// the file, reads it back, syncs the folders, asks for screenshots and tells the listener last. No
// list is held in memory, so the stored file is what the later reads work from.
constexpr HttpTimeouts kListTimeouts{10, 60};

}

MyMCAddonManager::~MyMCAddonManager() = default;

std::string MyMCAddonManager::getDataDir() {
    // The trailing slash belongs to the result, because callers append file names to it directly.
    const std::string dir = CppUtil::getUserDataDir() + "mcaddons/";
    runtime::Utils::ensureDir(dir, true);
    return dir;
}

void MyMCAddonManager::fetchMyMCAddonsList(bool viewMore) {
    Query query = Query::client();
    query.add("ts", runtime::Utils::nowInSecondsAsString());
    const engine::Ref<ProjectListHttpContext> context = ProjectListHttpContext::create();
    // Paging is for English alone. In other languages the request carries no offset or limit, and
    // the context gets no view-more mark even when `viewMore` is true.
    if (VexlorI18N::isEnglish()) {
        if (viewMore) context->setViewMore();
        query.add("offset", 0).add("limit", appui::ViewMorePolicy::numMCAddonsToRequest(viewMore));
    }
    // Raised before the request goes out, so isAppSyncInProgress is already true while it waits.
    // The reply handler or the cancel handler lowers it again.
    incPendingRequests();
    ServiceCall::get("/app/getmcaddonlist", std::move(query))
        .context(context)
        .timeouts(kListTimeouts)
        // A list that never comes must not keep the screens waiting for it.
        .onCancelled(owningCall(this, &MyMCAddonManager::decPendingRequests))
        .send(owningCall(this, &MyMCAddonManager::_myMCAddonListReceived));
}

void MyMCAddonManager::_myMCAddonListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<ProjectListHttpContext>();
    // Stands ahead of the success check, so that a failed request lowers the count too.
    decPendingRequests();
    if (!response.success) return;

    const std::string dir = getDataDir();
    std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    const JsonReply reply(response);
    // Without a usable reply the stored file stays as it was, and the steps below run on the
    // earlier list.
    if (reply) {
        if (VexlorI18N::isEnglish() && JsonUtils::find(reply.json(), "total")) {
            Prefs::prefs()->setNumMyMCAddonsOnServer(static_cast<int>(reply.integer("total")));
        }
        if (const util::JsonValue* skew = JsonUtils::find(reply.json(), "skew"); skew && skew->IsInt()) {
            Prefs::prefs()->setSkew(skew->GetInt());
        }
        _writeData(dir + std::string(kListFile), response.body);
    }

    const MyMCAddonList addons = getMyMCAddons();
    std::vector<std::string> ids;
    for (const engine::Ref<MyMCAddon>& addon : addons) ids.push_back(addon->getId());
    _syncFolders(dir, std::move(folders), std::move(ids));

    for (const engine::Ref<MyMCAddon>& addon : addons) {
        // A screenshot on disk is enough only while the add-on needs no download. This loop
        // follows _syncFolders, which makes the folders of newly listed add-ons.
        if (addon->hasScreenshot() && !addon->requiresDownload()) continue;
        const engine::Ref<ScreenshotHttpContext> screenshot = ScreenshotHttpContext::create();
        screenshot->setProjectDir(addon->getDir());
        fetchMCAddonScreenshot(addon->getId(), screenshot);
    }
    if (m_pListener) m_pListener->onMyMCAddonsReceived(context && context->getViewMore());
}

MyMCAddonList MyMCAddonManager::getMyMCAddons() const {
    MyMCAddonList addons;
    util::JsonDocument document;
    if (!JsonUtils::readUnencrypted(document, getDataDir() + std::string(kListFile))) return addons;
    for (const util::JsonValue& entry : mcaddonFiles::entries(document, "list").GetArray()) {
        engine::Ref<MyMCAddon> addon = MyMCAddon::create();
        addon->deserialize(entry);
        // The ids become folder names in _syncFolders, so an entry with an unfit id is dropped
        // here, before any path is built from it.
        if (isSafeAddonId(addon->getId())) addons.push_back(std::move(addon));
    }
    return addons;
}

AttributionToolbarStats MyMCAddonManager::getMyMCAddonsStats() const {
    return mcaddonFiles::statsOf(getDataDir() + std::string(kListFile));
}

void MyMCAddonManager::cancelAllPendingRequests(bool reset) {
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    mcaddonFiles::dropScreenshotQueue();
    // Without `reset` the count is left for the cancel and reply handlers to lower.
    if (reset) clearPendingRequests();
}

void MyMCAddonManager::logout() {
    // The list file lies in this folder as well, so the cached list goes together with the add-on
    // folders.
    runtime::Utils::removeDir(getDataDir(), false);
}

void MyMCAddonManager::_writeData(const std::string& path, std::string_view text) {
    // Written aside and renamed, so that a torn file never reads as an empty list.
    if (!runtime::Utils::write(path, text)) engine::log("Could not store {}", path);
}

void MyMCAddonManager::deleteAddonOnDevice(const std::string& dir) {
    if (!dir.empty()) runtime::Utils::removeDir(dir);
}

void MyMCAddonManager::_syncFolders(const std::string& dir, std::vector<std::string> folders,
                                    std::vector<std::string> ids) {
    // set_difference needs both ranges in the same order, hence the sorting of these by-value
    // copies. With folders {a, b, c} and ids {b, c, d}, `stale` becomes {a} and `missing` {d},
    // while b and c keep their contents. An empty id list makes every folder passed in stale.
    std::ranges::sort(folders);
    std::ranges::sort(ids);
    std::vector<std::string> stale;
    std::ranges::set_difference(folders, ids, std::back_inserter(stale));
    std::vector<std::string> missing;
    std::ranges::set_difference(ids, folders, std::back_inserter(missing));
    runtime::Utils::deleteSubDirs(dir, stale);
    runtime::Utils::createSubDirs(dir, missing);
}

}
