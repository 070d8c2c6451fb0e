// What is done to one add-on: remove, publish, unpublish, claim, report, like, download; and the screenshot queue.

#include "data/mcaddons/MCAddonFiles.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "data/net/ServiceCall.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {

// One queue shared by all managers, so screenshots are fetched one after another whoever asks. The
// entry at index 0 is the one in transfer, and it stays there until its reply has been handled.
DataRequestQueue MyMCAddonManager::m_MCAddonScreenshotDownloads;

namespace {

constexpr HttpTimeouts kActionTimeouts{10, 10};
constexpr HttpTimeouts kReportTimeouts{10, 60};
constexpr HttpTimeouts kDownloadTimeouts{10, 300};
constexpr HttpTimeouts kScreenshotTimeouts{10, 60};
constexpr std::string_view kScreenshotPath = "/app/getmcaddonscreenshot";

/// A queued screenshot with the manager that asked for it, whose count it holds and whose listeners hear of it.
class ScreenshotRequest : public DataRequest {
public:
    ScreenshotRequest(std::string url, ScreenshotHttpContext* context, MyMCAddonManager* owner)
        : DataRequest(std::move(url), 0, context), m_pOwner(owner) {}

    MyMCAddonManager* getOwner() const { return m_pOwner; }

private:
    // A strong reference: the manager lives at least as long as its entry in the queue, so its
    // count can still be lowered and its listeners told.
    engine::Ref<MyMCAddonManager> m_pOwner;
};

DataRequestQueue& queue() {
    return MyMCAddonManager::m_MCAddonScreenshotDownloads;
}

ScreenshotRequest* head() {
    // Null when index 0 holds no ScreenshotRequest; callers test for that and start nothing.
    return dynamic_cast<ScreenshotRequest*>(queue().objectAtIndex(0));
}

// True tells the caller to stop. The test has to come before the id is joined to a folder: with
// the id "..", getDataDir() + id + '/' would mean the parent of the data folder, and a successful
// remove would hand that to deleteAddonOnDevice.
bool refused(const std::string& id, std::string_view what) {
    if (isSafeAddonId(id)) return false;
    engine::log("No {} for the add-on \"{}\"", what, id);
    return true;
}

Query withAddon(const std::string& id) {
    return Query::client().addId("mcaddonid", id);
}

}

void mcaddonFiles::dropScreenshotQueue() {
    // One element per request, not per manager: a manager with three queued screenshots is listed
    // three times and its count is lowered three times. The references also keep the managers
    // alive once the entries that held them are gone.
    std::vector<engine::Ref<MyMCAddonManager>> owners;
    for (size_t index = 0; index < queue().count(); ++index) {
        if (auto* request = dynamic_cast<ScreenshotRequest*>(queue().objectAtIndex(index)))
            owners.emplace_back(request->getOwner());
    }
    queue().removeAllObjects();
    for (const engine::Ref<MyMCAddonManager>& owner : owners) owner->decPendingRequests();
}

// The actions on the user's add-ons. The listener hears of each however it went; the next list says how.

void MyMCAddonManager::removeMCAddon(const std::string& id) {
    _postAction(Action::Remove, id);
}

void MyMCAddonManager::publishMCAddon(const std::string& id) {
    _postAction(Action::Publish, id);
}

void MyMCAddonManager::unpublishMCAddon(const std::string& id) {
    _postAction(Action::Unpublish, id);
}

void MyMCAddonManager::claimMCAddon(const std::string& id) {
    _postAction(Action::Claim, id);
}

// The shared body of the four public actions. The context carries the id and the folder through to
// the reply, where the handlers read them back.
void MyMCAddonManager::_postAction(Action action, const std::string& id) {
    if (refused(id, "action")) return;
    Query query = withAddon(id);
    if (action == Action::Publish) query.add("publish", true);
    if (action == Action::Unpublish) query.add("publish", false);
    // Publish and unpublish share a path and differ only in the flag added above. Claim is what
    // remains when the other three are ruled out, so a new action without its own branch here
    // would be sent as a claim.
    const std::string_view path = action == Action::Remove                                   ? "/app/rmmcaddon"
                                  : action == Action::Publish || action == Action::Unpublish ? "/app/publishmcaddon"
                                                                                             : "/app/claimmcaddon";
    const engine::Ref<ProjectHttpContext> context = ProjectHttpContext::create();
    context->setProjectId(id);
    context->setProjectDir(getDataDir() + id + '/');
    // The callback holds a reference to the manager, so the manager outlives the request even when
    // its owner lets go. It also carries the action, by which _actionDone picks the handler.
    ServiceCall::post(path, std::move(query))
        .body({})
        .context(context)
        .timeouts(kActionTimeouts)
        .send([self = engine::Ref<MyMCAddonManager>(this), action](const HttpResponsePacket& response) {
            self->_actionDone(action, response);
        });
}

void MyMCAddonManager::_actionDone(Action action, const HttpResponsePacket& response) {
    switch (action) {
        case Action::Remove: return _addonRemoved(response);
        case Action::Publish: return _addonPublished(response);
        case Action::Unpublish: return _addonUnpublished(response);
        case Action::Claim: return _addonClaimed(response);
    }
}

void MyMCAddonManager::_addonRemoved(const HttpResponsePacket& response) {
    const auto* context = response.context<ProjectHttpContext>();
    if (!context) return;
    // The local copy goes only after the service has confirmed the removal; after a failure it
    // stays. The delete comes before the listener is called, so a listener that reads the folder
    // again does so after it.
    if (response.success) deleteAddonOnDevice(context->getProjectDir());
    if (m_pListener) m_pListener->onMCAddonDeleted(context->getProjectId());
}

void MyMCAddonManager::_addonPublished(const HttpResponsePacket& response) {
    const auto* context = response.context<ProjectHttpContext>();
    if (context && m_pListener) m_pListener->onMCAddonPublished(context->getProjectId());
}

void MyMCAddonManager::_addonUnpublished(const HttpResponsePacket& response) {
    const auto* context = response.context<ProjectHttpContext>();
    if (context && m_pListener) m_pListener->onMCAddonUnpublished(context->getProjectId());
}

void MyMCAddonManager::_addonClaimed(const HttpResponsePacket& response) {
    const auto* context = response.context<ProjectHttpContext>();
    if (context && m_pListener) m_pListener->onMCAddonClaimed(context->getProjectId());
}

// Other people's add-ons. Screens count likes themselves, so nobody waits for these.

void MyMCAddonManager::reportMCAddon(const std::string& id) {
    if (refused(id, "report")) return;
    ServiceCall::post("/app/reportmcaddon", withAddon(id))
        .context(HttpContext::create())
        .timeouts(kReportTimeouts)
        .send(owningCall(this, &MyMCAddonManager::_addonReported));
}

void MyMCAddonManager::likeMCAddon(const std::string& id, bool like) {
    if (refused(id, "like")) return;
    Query query = withAddon(id);
    query.add("like", like);
    // Built before the query is moved into the call below, since a moved-from query can no longer
    // be relied on. The body repeats the parameters of the URL with a '?' in front.
    const std::string body = '?' + query.str();
    ServiceCall::post("/app/likemcaddon", std::move(query))
        .body(body)
        .context(HttpContext::create())
        .timeouts(kReportTimeouts)
        .send(owningCall(this, &MyMCAddonManager::_addonLiked));
}

void MyMCAddonManager::_addonReported(const HttpResponsePacket& /*response*/) {}

void MyMCAddonManager::_addonLiked(const HttpResponsePacket& /*response*/) {}

// The package for Minecraft.

void MyMCAddonManager::fetchMCAddon(const std::string& id) {
    if (refused(id, "download")) {
        // Unlike a report or a like, a download has someone waiting for it, so a refused id is
        // answered too. The call happens before fetchMCAddon returns.
        if (m_pDownloadListener) m_pDownloadListener->onMCAddonDownloaded({});
        return;
    }
    Query query = withAddon(id);
    query.add("installer", MCAddonInstaller::getTypeAsApiURLParam());
    ServiceCall::download("/app/getmcaddonasset", std::move(query))
        .context(AddonHttpContext::create())
        .timeouts(kDownloadTimeouts)
        .send(owningCall(this, &MyMCAddonManager::_addonDownloadReceived));
}

void MyMCAddonManager::_addonDownloadReceived(const HttpResponsePacket& response) {
    std::string path;
    if (response.successfulDownload() && !response.file().empty()) {
        // The name is the same for each package, so a new download takes the place of the one
        // before.
        const std::string target = CppUtil::getTempDir() + std::string(kAssetFile);
        // An older package must never be taken for this one.
        if (runtime::Utils::renameFile(response.file(), target)) {
            path = target;
        } else {
            engine::log("The add-on package could not be put at {}", target);
        }
    }
    if (m_pDownloadListener) m_pDownloadListener->onMCAddonDownloaded(path);
}

// Screenshots.

void MyMCAddonManager::fetchMCAddonScreenshot(const std::string& id) {
    if (refused(id, "screenshot")) return;
    const engine::Ref<ScreenshotHttpContext> context = ScreenshotHttpContext::create();
    context->setProjectDir(getDataDir() + id + '/');
    fetchMCAddonScreenshot(id, context);
}

void MyMCAddonManager::fetchUserProfileMCAddonScreenshot(const std::string& id, const std::string& dir) {
    // The folder is joined as it stands and must end in a slash: "likes/" and the id "42" give
    // "likes/42/". An empty one would give the relative path "42/", so it is turned away.
    if (refused(id, "screenshot") || dir.empty()) return;
    const engine::Ref<ScreenshotHttpContext> context = ScreenshotHttpContext::create();
    context->setProjectDir(dir + id + '/');
    fetchMCAddonScreenshot(id, context);
}

void MyMCAddonManager::fetchOriginalMCAddonScreenshot(const std::string& id) {
    if (refused(id, "screenshot")) return;
    const std::string parent = CppUtil::getAppSupportDir() + "omc/";
    const std::string dir = parent + id + '/';
    // The folder is made before the older ones are thinned out, and its id is passed along so that
    // the one about to be filled is spared.
    runtime::Utils::makeDirs(dir);
    // The sources of the last two remixes that were looked at.
    runtime::Utils::limitSubdirsToMostRecentExcluding(parent, id, 2);
    const engine::Ref<ScreenshotHttpContext> context = ScreenshotHttpContext::create();
    context->setProjectDir(dir);
    fetchOriginalMCAddonScreenshot(id, context);
}

void MyMCAddonManager::fetchOriginalMCAddonScreenshot(const std::string& id, ScreenshotHttpContext* context) {
    fetchMCAddonScreenshot(id, context);
}

void MyMCAddonManager::fetchMCAddonCommunitySearchScreenshots(const MCCommunityAddonList& addons,
                                                              const MCAddonCategory* category) {
    if (!category) return;
    // Asked for once, as it is the same for the whole list; each add-on then gets its own folder
    // below it.
    const std::string dir = category->getDir();
    for (const engine::Ref<MCCommunityAddon>& addon : addons) {
        // Add-ons whose screenshot is already on the device cost no request, so calling this again
        // for the same list asks only for those still lacking one.
        if (!addon->hasScreenshot()) fetchUserProfileMCAddonScreenshot(addon->getId(), dir);
    }
}

// Includes the download in progress, because its entry leaves the queue only when the reply is
// handled.
size_t MyMCAddonManager::queuedScreenshotCount() {
    return queue().count();
}

namespace {

/// Starts the download at the head of the queue, for the manager that asked for it.
void startHeadDownload(const engine::Callback<const HttpResponsePacket&>& completion) {
    const ScreenshotRequest* request = head();
    if (!request) return;
    const HttpQueueResult queued =
        ServiceCall::downloadUrl(request->getUrl())
            .context(request->getContext())
            .timeouts(kScreenshotTimeouts)
            // Whoever cancels the client's requests stops this one, and with it the whole queue.
            .onCancelled(mcaddonFiles::dropScreenshotQueue)
            .send(completion);
    if (queued != HttpQueueResult::Queued) engine::log("The screenshot queue has stopped");
}

}

// The way into the queue that the other screenshot methods end in. The caller has already set the
// context's folder, into which the reply is unpacked; the id is set here, and the reply method
// reads it back from the context.
void MyMCAddonManager::fetchMCAddonScreenshot(const std::string& id, ScreenshotHttpContext* context) {
    if (refused(id, "screenshot") || !context) return;
    const std::string url = ServerUtils::getVexlorPath(kScreenshotPath, withAddon(id));
    context->setProjectId(id);
    // The part after the last slash, "getmcaddonscreenshot". It does not depend on the id, which
    // suits a queue that transfers one entry at a time.
    context->setTmpFile(std::string(kScreenshotPath.substr(kScreenshotPath.rfind('/') + 1)));
    HttpRequest::sharedHttpRequestV1(kDownloadTimeouts.connect, kDownloadTimeouts.total);
    const engine::Ref<ScreenshotRequest> request = engine::makeRef<ScreenshotRequest>(url, context, this);
    // A duplicate leaves before the count is raised. Raising it first would leave the manager with
    // a pending request that no reply ever settles.
    if (!queue().addRequestIfUnique(request)) return;
    incPendingRequests();
    // A count of 1 means that the new entry is alone and nothing is in transfer, so it must be
    // started here. With A, B and C asked for in turn, A starts at count 1, while B and C wait at
    // 2 and 3; the reply to A removes it and starts B.
    if (queue().count() == 1) {
        startHeadDownload(owningCall(request->getOwner(), &MyMCAddonManager::_addonScreenshotReceived));
    }
}

// Handles the reply for the manager that asked: stores the picture, tells the listeners, takes the
// entry out and starts the next one. A failed download or unpacking goes through the same steps,
// so one bad picture does not hold up those behind it.
void MyMCAddonManager::_addonScreenshotReceived(const HttpResponsePacket& response) {
    decPendingRequests();
    const auto* context = response.context<ScreenshotHttpContext>();
    // Without a context the id is empty, and an empty id fails the check below.
    const std::string id = context ? context->getProjectId() : std::string();
    if (context && response.successfulDownload() && !response.file().empty() && isSafeAddonId(id)) {
        // Only the add-on's own folder of the archive is taken, so nothing lands beside it.
        const bool stored = util::installArchive(response.file(), context->getProjectDir(),
                                                 {.mode = util::Installation::Mode::Merge, .folder = id + '/'});
        if (!stored) engine::log("The screenshot of {} was not stored", id);
    }
    // Must come before the entry is removed. A listener may ask for another screenshot from inside
    // this call; with the finished entry still queued, the count is then at least 2 and the new
    // one waits. Were the queue already empty, the new request would start at once and be started
    // a second time at the end of this method.
    if (context) _tellScreenshot(id);

    for (size_t index = 0; index < queue().count(); ++index) {
        // The entry is found by the address of its context rather than by its position.
        if (queue().objectAtIndex(index)->getContext() == context) {
            // The loop ends right after the removal, because the entries behind it move up and the
            // index no longer fits.
            queue().removeRequest(queue().objectAtIndex(index));
            break;
        }
    }
    if (ScreenshotRequest* next = head()) {
        // The next entry may belong to another manager. The reply is bound to that entry's owner,
        // so the right count is lowered and the right listeners are told.
        startHeadDownload(owningCall(next->getOwner(), &MyMCAddonManager::_addonScreenshotReceived));
    }
}

// The four listeners are independent and each may be null. An object registered in two of these
// roles is told twice, and the id alone does not say whether a picture was stored.
void MyMCAddonManager::_tellScreenshot(const std::string& id) const {
    if (m_pListener) m_pListener->onMCAddonScreenshotReceived(id);
    if (m_pSearchListener) m_pSearchListener->onMCAddonScreenshotReceived(id);
    if (m_pCommunityListener) m_pCommunityListener->onMCAddonScreenshotReceived(id);
    if (m_pOriginalListener) m_pOriginalListener->onMCAddonScreenshotReceived(id);
}

}
