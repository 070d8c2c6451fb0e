// The requests that keep the user's own projects in step with the service: the list, one project down, one project
// up (also to publish or claim it), unpublishing and liking. Each ends in one call of its listener, with a context
// whose status tells how it went, and leaves the local folder as it was when it failed.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/APIError.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/ProjectSummary.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectMigrator.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/projects/sync/ServiceCopy.h"
#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "engine/core/DurableFiles.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Numbers.h"

namespace data {

namespace {

constexpr int kRequestFailed = 1;

/// Counts a request until exactly one of its completion and its cancellation has run.
struct Counted {
    static engine::Callback<> onCancelled() {
        return [] { ProjectRequests::decPendingRequests(); };
    }
};

/// A refused request has been counted off by its cancel callback already.
bool queued(HttpQueueResult result) {
    return result == HttpQueueResult::Queued;
}

/// The project downloads that have yet to end, so that the last one can say that all are done.
int g_iProjectDownloads = 0;

/// What an upload sends, relative to the folder: the document, its screenshot (a Minecraft mod has none), the media
/// that are new since the last upload (all of them the first time) and, for a project of several levels, each
/// level's files. The service keeps what it has of the rest.
std::vector<std::string> uploadFiles(const std::string& dir) {
    std::vector<std::string> files{std::string(projectFiles::kIndex)};
    ProjectHelper document;
    const bool read = document.read(dir + std::string(projectFiles::kIndex));
    if (!read || document.getProjectType() != "mcpe") files.emplace_back(projectFiles::kScreenshot);
    for (const std::string_view folder : {"assets", "commit"}) {
        // A project that the service has never had may have come with media of its own, from a copy or a course.
        if (folder == "assets" && ProjectItem::readRemoteState(dir).exists) continue;
        std::vector<std::string> media = runtime::Utils::getFilesV1(dir + std::string(folder), false, true);
        std::ranges::sort(media);
        for (const std::string& name : media) files.push_back(std::string(folder) + '/' + name);
    }
    const unsigned levels = read ? document.numLevels() : 1;
    if (AppFeatureFlags::appSupportsLevels() && levels >= 2) {
        files.emplace_back("level/0/screenshot.png");
        for (unsigned level = 1; level < levels; ++level) {
            files.push_back("level/" + std::to_string(level) + "/index.json");
            files.push_back("level/" + std::to_string(level) + "/screenshot.png");
        }
    }
    return files;
}

/// The service's version of a project in a record of its or a reply; none from a service that gives none.
std::optional<int64_t> versionIn(const util::JsonValue& record) {
    const util::JsonValue* version = util::JsonUtils::find(record, "version");
    return version && version->IsInt64() ? std::optional(version->GetInt64()) : std::nullopt;
}

/// The version that an unpacked download names. The file is the service's word to this device, not the project's.
std::optional<int64_t> takeServiceVersion(const std::string& staged) {
    const std::string file = staged + std::string(ProjectFolder::kServiceVersionFile);
    const std::string text = runtime::Utils::fileExists(file) ? runtime::Utils::readFile(file) : std::string();
    runtime::Utils::removeFile(file);
    if (!runtime::Utils::isLong(text)) return std::nullopt;
    return runtime::Utils::parseLong(text);
}

/// Caches of other people's projects hold no work of the child's.
bool holdsWorkOfTheChild(const std::string& dir) {
    return util::isInsideDir(dir, ProjectItem::getUserProjectParentDir()) && ProjectItem::holdsUnsentWork(dir);
}

/// "sync.lastsynctime": when the service last answered, in seconds.
void recordSyncTime() {
    Prefs::prefs()->setValue("sync.lastsynctime", runtime::Utils::nowInSecondsAsString());
}

/// Rewrites the summaries of the listed projects that this device has; it creates no folder.
void writeListedSummaries(const rapidjson::Value::ConstArray& list) {
    for (const util::JsonValue& record : list) {
        const std::optional<std::string> dir = ProjectItem::getUserProjectDir(util::JsonUtils::getString(record, "id"));
        if (dir && runtime::Utils::fileExists(*dir)) ProjectItem::_writeProjectSummary(*dir, record);
    }
}

/// Moves the media that went up from "commit/" to "assets/". Media added while the upload ran stay for the next one.
/// Where either folder, or the project's own, is a link, nothing moves: what lies beyond a link is not the project's
/// to take away or to replace, and those media go up again with the next upload.
void moveSentMedia(const std::string& dir, const std::vector<std::string>& sent) {
    for (const std::string& folder : {dir, dir + "commit", dir + "assets"})
        if (runtime::Utils::isLink(folder)) return;
    bool made = false;
    for (const std::string& file : sent) {
        if (!file.starts_with("commit/")) continue;
        const std::string source = dir + file;
        if (!runtime::Utils::fileExists(source)) continue;
        if (!made) made = runtime::Utils::ensureDir(dir + "assets");
        const std::string target = dir + "assets/" + file.substr(std::string_view("commit/").size());
        if (!runtime::Utils::renameFile(source, target))
            engine::log("Could not move {} into the assets: {}", file, std::strerror(errno));
    }
}

/// "stats.json": the user's totals, when the reply has them.
void storeStats(const JsonReply& reply) {
    const util::JsonValue* aggs = util::JsonUtils::find(reply.json(), "aggs");
    const std::string file = ProjectItem::getStatsFile();
    if (!aggs) {
        runtime::Utils::removeFile(file);
        return;
    }
    const util::JsonValue* stats = util::JsonUtils::find(*aggs, "stats");
    if (!stats || !stats->IsObject()) return;
    util::JsonDocument totals;
    totals.SetObject();
    for (const char* key : {"likes", "views", "remixes"}) {
        const util::JsonValue* member = util::JsonUtils::find(*stats, key);
        if (member && member->IsInt64()) util::JsonUtils::set(totals, key, member->GetInt64(), totals.GetAllocator());
    }
    util::JsonUtils::write(totals, file);
}

using WaitingUpload = std::pair<engine::Ref<ProjectItem>, engine::Ref<SendProjectHttpContext>>;

/// The uploads of a project whose service version is on its way down as a copy of its own: until that is safe, this
/// device's version must not replace it on the service.
struct HeldUploads {
    bool fetching = false;
    std::vector<WaitingUpload> waiting;
};

std::map<std::string, HeldUploads, std::less<>> g_heldUploads;

/// Lists on their way, which may yet tell of a service version to keep before an upload, and the uploads that
/// wait for them.
int g_iListsUnderWay = 0;
std::vector<WaitingUpload> g_uploadsAfterList;

void deliverSent(SendProjectHttpContext* context);

void sendUploads(const std::vector<WaitingUpload>& uploads) {
    for (const auto& [handle, context] : uploads) handle->sendProject(context.get());
}

void failUploads(const std::vector<WaitingUpload>& uploads) {
    for (const auto& [handle, context] : uploads) {
        context->setRequestStatus(kRequestFailed);
        deliverSent(context.get());
    }
}

/// A list was answered, well or not, or called off with everything else.
void listEnded(bool answered) {
    g_iListsUnderWay = std::max(g_iListsUnderWay - 1, 0);
    if (g_iListsUnderWay > 0) return;
    const std::vector<WaitingUpload> waiting = std::exchange(g_uploadsAfterList, {});
    answered ? sendUploads(waiting) : failUploads(waiting);
}

/// The service's version is kept, or was the same work: the uploads that waited go.
void releaseUploads(std::string_view id) {
    const auto held = g_heldUploads.find(id);
    if (held == g_heldUploads.end()) return;
    const std::vector<WaitingUpload> waiting = std::move(held->second.waiting);
    g_heldUploads.erase(held);
    sendUploads(waiting);
}

/// The service's version did not come: the uploads that waited fail. A later one asks again, since the service
/// refuses it while it stands on an older version.
void failHeldUploads(std::string_view id) {
    const auto held = g_heldUploads.find(id);
    if (held == g_heldUploads.end()) return;
    const std::vector<WaitingUpload> waiting = std::move(held->second.waiting);
    g_heldUploads.erase(held);
    failUploads(waiting);
}

void projectDownloadEnded(const ProjectHttpContext* context);

/// The service's version arrived: it becomes a project of its own beside this device's, which from now on stands
/// on it, unless it is this device's own work that went up before.
void serviceCopyReceived(engine::Ref<ProjectHttpContext> context, const std::string& ours, int64_t listed,
                         const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string id = context->getProjectId();
    const std::string dir = context->getProjectDir();
    const std::string copyId = ProjectItem::getProjectIdFromPath(dir);
    bool same = false;
    // The version that came, which may be later than the one listed.
    int64_t time = listed;
    std::optional<int64_t> version;
    const auto verify = [&](const std::string& staged) {
        if (const ProjectRemoteState sent = ProjectItem::readRemoteState(staged); sent.exists) time = sent.timestamp;
        version = takeServiceVersion(staged);
        same = ServiceCopy::holdSameWork(staged, ours);
        if (!same) ServiceCopy::adopt(staged, copyId);
        return !same;
    };
    const bool kept = response.success && !response.file().empty() &&
                      util::installArchive(response.file(), dir, {.folder = id + '/', .verify = verify});
    if (kept || same) {
        recordSyncTime();
        // This device's work now stands on that version, and is still to be sent.
        ProjectItem::writeRemoteState(ours, {.exists = true, .timestamp = time});
        ProjectFolder::recordBase(ours, version);
        if (kept) ProjectItem::create({copyId, dir})->renameUnique(ProjectItem::Renaming::OnlyOnClash);
        if (kept) engine::log("The service's version of {} is kept as {}", id, copyId);
        releaseUploads(id);
    } else {
        engine::log("The service's version of {} did not arrive; this device's waits", id);
        failHeldUploads(id);
    }
    projectDownloadEnded(context.get());
}

/// Fetches the service's version of a project that this device has changed too, into a new folder.
void keepServiceCopy(const std::string& id, const std::string& ours, int64_t listed) {
    HeldUploads& held = g_heldUploads[id];
    if (held.fetching) return;
    held.fetching = true;
    const std::string parent = ProjectItem::getUserProjectParentDir();
    auto* context = ProjectHttpContext::create();
    context->setProjectId(id);
    context->setProjectDir(parent + runtime::Utils::generateUniqueSubdir(parent) + '/');
    context->setTmpFile("getproject");
    ProjectRequests::incPendingRequests();
    ++g_iProjectDownloads;
    const engine::Ref<ProjectHttpContext> kept(context);
    ServiceCall::download("/app/getproject", Query::clientForProjects())
        .id("p", id)
        .context(context)
        .timeouts(kLargeDownloadTimeouts)
        .onCancelled([id] {
            ProjectRequests::decPendingRequests();
            g_iProjectDownloads = std::max(g_iProjectDownloads - 1, 0);
            failHeldUploads(id);
        })
        .send([kept, ours, listed](const HttpResponsePacket& response) {
            serviceCopyReceived(kept, ours, listed, response);
        });
}

/// Where a folder that this device had already stands against the service's copy. Work of this device that the
/// service may lack is never pulled over: it is sent, and when the service has a newer version as well, that
/// comes down as a copy first.
void decideSyncState(ProjectItem& store, const std::string& id, const std::string& dir, int64_t server,
                     std::optional<int64_t> version) {
    const bool newer = ServiceCopy::serviceHasNewer(dir, server, version);
    if (ProjectItem::holdsUnsentWork(dir)) {
        ProjectItem::writeSyncState(dir, ProjectSyncState::NeedsPush);
        if (newer) {
            keepServiceCopy(id, dir, server);
        } else {
            releaseUploads(id);
        }
        return;
    }
    if (!ProjectItem::hasScreenshot(dir)) return store.getProjectScreenshot(id);
    const bool hasIndex = runtime::Utils::fileExists(dir + std::string(projectFiles::kIndex));
    ProjectItem::writeSyncState(dir, !hasIndex || newer ? ProjectSyncState::NeedsPull : ProjectSyncState::None);
}

/// Whether the list was read.
bool applyList(engine::Ref<ProjectListHttpContext> context, const HttpResponsePacket& response) {
    const JsonReply reply(response);
    if (!response.success || !reply) {
        if (context->getRequestStatus() == kRequestOk) context->setRequestStatus(kRequestFailed);
        deliverOnScene(ProjectCallbacks::slots().projectList, context.get());
        return false;
    }
    runtime::Utils::ensureDir(ProjectItem::getUserProjectParentDir());
    recordSyncTime();
    if (VexlorI18N::isEnglish() && util::JsonUtils::find(reply.json(), "total")) {
        Prefs::prefs()->setNumMyProjectsOnServer(static_cast<int>(reply.integer("total")));
    }
    if (util::JsonUtils::find(reply.json(), "skew")) Prefs::prefs()->setSkew(static_cast<int>(reply.integer("skew")));
    storeStats(reply);
    // Folders of an older layout get their state files from the first good list, before the list is applied.
    ProjectMigrator::migrate(reply.json());
    const ProjectAuthState auth = ProjectItem::currentAuthState();
    const engine::Ref<ProjectItem> store(ProjectItem::create());
    for (const util::JsonValue& record : reply.array("list")) {
        const std::string id = util::JsonUtils::getString(record, "id");
        const std::optional<std::string> dir = ProjectItem::getUserProjectDir(id);
        if (!dir) continue;
        const int64_t server = util::JsonUtils::getLong(record, "modified");
        const bool existed = runtime::Utils::fileExists(*dir);
        if (!existed) {
            if (!runtime::Utils::ensureDir(*dir)) continue;
            ProjectItem::writeRemoteState(*dir, {.exists = true, .timestamp = server});
            ProjectItem::writePlaceholderState(*dir,
                                               {.exists = true, .name = util::JsonUtils::getString(record, "name")});
        }
        ProjectItem::_writeProjectSummary(*dir, record);
        ProjectItem::writeAuthState(*dir, auth);
        if (existed) {
            decideSyncState(*store, id, *dir, server, versionIn(record));
        } else if (context->shouldFetchProjects() && util::JsonUtils::getBoolean(record, "sync")) {
            store->getProject(id);
        } else {
            store->getProjectScreenshot(id);
        }
    }
    deliverOnScene(ProjectCallbacks::slots().projectList, context.get());
    return true;
}

/// The uploads that waited for the list go once it was read; when it could not be, they fail and wait for the next.
void listReceived(const engine::Ref<ProjectListHttpContext>& context, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    listEnded(applyList(context, response));
}

/// Asks for the list of the user's projects. Nothing else waits for it but the uploads that do so of themselves.
HttpQueueResult requestList(ProjectListOptions options) {
    auto* context = ProjectListHttpContext::create();
    if (options.fetchProjects) context->setFetchProjects();
    Query query = Query::client();
    query.add("ts", runtime::Utils::nowInSecondsAsString());
    // Other languages have no paging of their own.
    if (VexlorI18N::isEnglish()) {
        if (options.viewMore) context->setViewMore();
        query.add("offset", 0).add("limit", appui::ViewMorePolicy::numProjectsToRequest(options.viewMore));
    }
    ProjectRequests::incPendingRequests();
    ++g_iListsUnderWay;
    // The request goes both in the URL and in the body.
    return ServiceCall::post("/app/getprojectlist", query)
        .body(query.str())
        .context(context)
        .onCancelled([] {
            ProjectRequests::decPendingRequests();
            listEnded(false);
        })
        .send([held = engine::Ref<ProjectListHttpContext>(context)](const HttpResponsePacket& response) {
            listReceived(held, response);
        });
}

/// A handle with a callback of its own hears of its download there; the others through the shared listener.
void deliverProject(ProjectItem* handle, ProjectHttpContext* context) {
    const bool ok = context->getRequestStatus() == kRequestOk;
    ProjectHttpContext* delivered = ok ? context : nullptr;
    if (!handle->scheduleCallbackOnUIThread(delivered)) deliverOnScene(ProjectCallbacks::slots().project, delivered);
}

/// The screenshot comes as an archive of the project's folder with that one file in it, which joins the folder.
void screenshotReceived(engine::Ref<ScreenshotHttpContext> context, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string id = context->getProjectId();
    const std::string dir = context->getProjectDir();
    const bool installed =
        response.success && !response.file().empty() &&
        util::installArchive(response.file(), dir, {.mode = util::Installation::Mode::Merge, .folder = id + '/'});
    // A folder that already had a picture is left to be pulled; work that waits for an upload keeps its mark.
    const bool stillToPull = !installed && ProjectItem::hasScreenshot(dir);
    ProjectItem::clearDownloadState(dir);
    if (stillToPull && ProjectItem::readSyncState(dir) == ProjectSyncState::None) {
        ProjectItem::writeSyncState(dir, ProjectSyncState::NeedsPull);
    }
    deliverOnScene(ProjectCallbacks::slots().screenshot, installed ? context.get() : nullptr);
}

/// When the last download has ended, folders that are still without a screenshot have nothing under way, and the
/// screen hears once more, with null, unless the download asked to be told once.
void projectDownloadEnded(const ProjectHttpContext* context) {
    g_iProjectDownloads = std::max(g_iProjectDownloads - 1, 0);
    if (g_iProjectDownloads > 0) return;
    ProjectCleanup::removeSyncNoScreenshotStatic();
    if (!context || !context->shouldCallbackOnceOnDownloads()) {
        deliverOnScene(ProjectCallbacks::slots().project, static_cast<ProjectHttpContext*>(nullptr));
    }
}

void projectReceived(engine::Ref<ProjectItem> handle, engine::Ref<ProjectHttpContext> context,
                     const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string id = context->getProjectId();
    const std::string dir = context->getProjectDir();
    bool installed = false;
    if (response.success && !response.file().empty()) {
        // Changes that the service may lack are never overwritten, not even to go up and come down again; nor is
        // a version that the child chose to keep and that is still on its way back.
        if (ProjectLifecycle::finishRestoresInto(dir) && !holdsWorkOfTheChild(dir)) {
            // What only this device knows of the project: its owner, its marks, and the course module that it
            // belongs to with the progress of its tutorial, which no upload sends.
            std::vector<std::string> keep{"auth.txt", "uldl.txt", "coursemodule.txt", "diy_progress.json"};
            if (!context->shouldIncludeSummary()) keep.emplace_back(projectFiles::kSummary);
            // What came is in step with the service before it takes the folder's place.
            const auto record = [](const std::string& staged) {
                return ProjectFolder::recordInStep(staged, takeServiceVersion(staged));
            };
            installed = util::installArchive(response.file(), dir,
                                             {.folder = id + '/', .verify = record, .keep = std::move(keep)});
        }
    }
    if (installed) {
        recordSyncTime();
        ProjectItem::writeSyncState(dir, ProjectSyncState::None);
    } else {
        context->setRequestStatus(response.success ? kRequestRefused : kRequestTransferFailed);
        ProjectItem::resetInterruptedTransfer(dir);
        engine::log("The project {} did not arrive", id);
    }
    // A bad archive is no project, whether or not the caller asked for the check.
    deliverProject(handle, context.get());
    projectDownloadEnded(context.get());
}

void deliverSent(SendProjectHttpContext* context) {
    if (context->shouldHandleResponseSynchronously()) {
        if (const auto& listener = ProjectCallbacks::slots().sent) listener(context);
    } else {
        deliverOnScene(ProjectCallbacks::slots().sent, context);
    }
}

/// The upload went well when the reply is the service's, names by "sentid" the project that went up and by "id" a
/// folder name, and the folder could take that name. Until then nothing but the state of the folder changes.
void projectSent(engine::Ref<SendProjectHttpContext> context, engine::Ref<ProjectItem> handle,
                 const std::vector<std::string>& sent, const std::string& sentWork,
                 const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string sentDir = context->getProjectDir();
    const std::string sentId = context->getProjectId();
    const JsonReply reply(response);
    const std::string id = reply.text("id");
    const std::optional<std::string> dir = ProjectItem::getUserProjectDir(id);
    const auto fail = [&](int status) {
        context->setRequestStatus(status);
        // The work is still only here: it waits for the next upload.
        ProjectItem::writeSyncState(sentDir, ProjectSyncState::NeedsPush);
        deliverSent(context.get());
    };
    if (!response.success) {
        // Another device has sent the project since this one last had it. Its version comes down as a copy, and this
        // upload goes again once that is kept; a second refusal leaves the work here for the next sync.
        if (reply.error().guid == kChangedSinceGuid && !context->hasMetNewerVersion()) {
            context->setMetNewerVersion();
            ProjectItem::writeSyncState(sentDir, ProjectSyncState::NeedsPush);
            keepServiceCopy(sentId, sentDir, ProjectItem::readRemoteState(sentDir).timestamp);
            // A download that could not even be asked for has failed the uploads that waited already.
            const auto held = g_heldUploads.find(sentId);
            if (held == g_heldUploads.end()) return fail(kRequestTransferFailed);
            held->second.waiting.emplace_back(handle, context);
            return;
        }
        return fail(kRequestTransferFailed);
    }
    if (!reply || !dir || reply.text("sentid") != sentId) {
        engine::log("The service did not take the upload of {}", sentId);
        return fail(kRequestRefused);
    }
    if (id != sentId) {
        // A folder whose new name could not be synced has moved all the same: from here on it is the service's id.
        // A version still to come back names the folder where it is, which then keeps its name until the next sync.
        if (runtime::Utils::fileExists(*dir) || !ProjectLifecycle::finishRestoresInto(sentDir) ||
            engine::durable::renameForGood(sentDir, *dir) == engine::durable::Renamed::No) {
            engine::log("The project {} could not take the id {}", sentId, id);
            return fail(kRequestRefused);
        }
    }

    recordSyncTime();
    handle->setId(id);
    context->setProjectId(id);
    context->setProjectDir(*dir);
    // The work that went up is the service's now, recorded before anything says so. A save while the upload ran, or
    // a record that could not be written, leaves changes that the service has yet to get.
    const bool recorded =
        ProjectFolder::writeSyncRecord(*dir, {.exists = true, .digest = sentWork, .version = versionIn(reply.json())});
    const bool savedMeanwhile = ProjectItem::readSyncState(*dir) != ProjectSyncState::Sending;
    if (recorded && !savedMeanwhile && !ProjectFolder::workDiffersFromLastSync(*dir)) {
        ProjectItem::writeSyncState(*dir, ProjectSyncState::None);
        ProjectItem::writeLocalState(*dir, {});
    } else {
        ProjectItem::writeSyncState(*dir, ProjectSyncState::NeedsPush);
    }
    const util::JsonValue* modified = util::JsonUtils::find(reply.json(), "modified");
    // Without the service's time, this device's now on the service's clock.
    const int64_t remoteTime = modified && modified->IsNumber() ? static_cast<int64_t>(modified->GetDouble())
                                                                : runtime::Utils::nowInSecondsSkewed();
    ProjectItem::writeRemoteState(*dir, {.exists = true, .timestamp = remoteTime});
    ProjectItem::writeAuthState(*dir, ProjectItem::currentAuthState());
    writeListedSummaries(reply.array("list"));
    moveSentMedia(*dir, sent);
    if (context->shouldPublish()) ProjectItem::clearCourseModule(*dir);
    context->setRequestStatus(kRequestOk);
    deliverSent(context.get());
}

}

HttpQueueResult ProjectItem::syncProjectList(ProjectListOptions options) {
    // Transfers that were under way when the last sync ended are still to be done.
    runtime::Utils::ensureDir(getUserProjectParentDir());
    ProjectCleanup::removeFlagsStatic();
    return requestList(options);
}

void ProjectItem::getProject(std::string_view id, int priority) {
    auto* context = ProjectHttpContext::create();
    context->setProjectId(std::string(id));
    const std::optional<std::string> dir = getUserProjectDir(id);
    if (!dir) {
        context->setRequestStatus(kRequestFailed);
        return deliverProject(this, context);
    }
    context->setProjectDir(*dir);
    getProject(context, priority);
}

void ProjectItem::getProject(ProjectHttpContext* context, int priority) {
    const std::string id = context->getProjectId();
    // The folder is the caller's: one of the user's projects, or one of a cache.
    if (!util::isSafeName(id) || context->getProjectDir().empty()) {
        context->setRequestStatus(kRequestFailed);
        return deliverProject(this, context);
    }
    const std::string dir = context->getProjectDir();
    context->setTmpFile("getproject");
    if (!holdsWorkOfTheChild(dir)) writeSyncState(dir, ProjectSyncState::Receiving);
    ProjectRequests::incPendingRequests();
    ++g_iProjectDownloads;
    const engine::Ref<ProjectHttpContext> held(context);
    // Where the media library is downloaded, a project brings the library media that it uses.
    ServiceCall call = ServiceCall::download("/app/getproject", Query::clientForProjects()).id("p", id);
    if (context->shouldIncludeSummary()) call.param("inc", "summary");
    const bool sent =
        queued(call.context(context)
                   .priority(priority)
                   .timeouts(kLargeDownloadTimeouts)
                   .onCancelled([dir] {
                       ProjectRequests::decPendingRequests();
                       g_iProjectDownloads = std::max(g_iProjectDownloads - 1, 0);
                       resetInterruptedTransfer(dir);
                   })
                   .send([handle = engine::Ref<ProjectItem>(this), held](const HttpResponsePacket& response) {
                       projectReceived(handle, held, response);
                   }));
    if (!sent) {
        context->setRequestStatus(kRequestFailed);
        deliverProject(this, context);
    }
}

void ProjectItem::getProjectScreenshot(std::string_view id) {
    auto* context = ScreenshotHttpContext::create();
    context->setProjectId(std::string(id));
    context->setTmpFile("getprojectscreenshot");
    getProjectScreenshot(context);
}

void ProjectItem::getProjectScreenshot(ScreenshotHttpContext* context) {
    const std::string id = context->getProjectId();
    // A context that names a folder is for a project of a cache; without one it is one of the user's projects.
    const std::optional<std::string> dir = !context->hasProjectDir() ? getUserProjectDir(id)
                                           : util::isSafeName(id) && !context->getProjectDir().empty()
                                               ? std::optional(context->getProjectDir())
                                               : std::nullopt;
    if (!dir) {
        context->setRequestStatus(kRequestFailed);
        return deliverOnScene(slots().screenshot, static_cast<ScreenshotHttpContext*>(nullptr));
    }
    context->setProjectDir(*dir);
    if (!holdsUnsentWork(*dir)) writeSyncState(*dir, ProjectSyncState::Receiving);
    ProjectRequests::incPendingRequests();
    const engine::Ref<ScreenshotHttpContext> held(context);
    const bool sent =
        queued(ServiceCall::download("/app/getprojectscreenshot")
                   .id("p", id)
                   .context(context)
                   .onCancelled([dir = *dir] {
                       ProjectRequests::decPendingRequests();
                       resetInterruptedTransfer(dir);
                   })
                   .send([held](const HttpResponsePacket& response) { screenshotReceived(held, response); }));
    if (!sent) deliverOnScene(slots().screenshot, static_cast<ScreenshotHttpContext*>(nullptr));
}

void ProjectItem::sendProject(std::string_view id, UploadOptions options) {
    auto* context = SendProjectHttpContext::create();
    context->setProjectId(std::string(id));
    if (options.publish) context->setShouldPublish();
    if (options.claim) context->setShouldClaim();
    if (options.synchronous) context->setHandleResponseSynchronously();
    sendProject(context);
}

void ProjectItem::sendProject(SendProjectHttpContext* context) {
    const std::string id = context->getProjectId();
    const std::optional<std::string> dir = getUserProjectDir(id);
    if (!dir) {
        context->setRequestStatus(kRequestFailed);
        return deliverSent(context);
    }
    context->setProjectDir(*dir);
    // A list on its way may tell of a newer version on the service, which must come down first.
    if (g_iListsUnderWay > 0) {
        writeSyncState(*dir, ProjectSyncState::NeedsPush);
        g_uploadsAfterList.emplace_back(this, context);
        return;
    }
    if (const auto held = g_heldUploads.find(id); held != g_heldUploads.end()) {
        writeSyncState(*dir, ProjectSyncState::NeedsPush);
        held->second.waiting.emplace_back(this, context);
        return;
    }
    // A folder that holds some of a version put aside and some of the one that it replaces is no version to send.
    if (!ProjectLifecycle::finishRestoresInto(*dir)) {
        engine::log("{} is still on its way back to the version kept before; it goes up once it is back", id);
        writeSyncState(*dir, ProjectSyncState::NeedsPush);
        context->setRequestStatus(kRequestFailed);
        return deliverSent(context);
    }
    writeAuthState(*dir, currentAuthState());
    std::vector<std::string> files = uploadFiles(*dir);
    // What goes up, as the record of the last sync will say once the service has it.
    std::string work = ProjectFolder::workDigest(*dir);
    writeSyncState(*dir, ProjectSyncState::Sending);
    ProjectRequests::incPendingRequests();
    const engine::Ref<SendProjectHttpContext> held(context);
    const engine::Ref<ProjectItem> self(this);
    // A refused upload is given back through its cancel callback, which counts it off and marks it to be sent.
    ServiceCall call = ServiceCall::upload("/app/saveproject", context, files)
                           .id("pid", id)
                           .param("publish", context->shouldPublish() ? "true" : "false")
                           .param("claim", context->shouldClaim() ? "true" : "false");
    // The version of the service's that this work stands on: the service refuses the upload when another one has
    // come since, whatever a list told this device, and the newer version comes down first. A folder that came
    // before the service had versions names the time of the one it stands on.
    if (const ProjectSyncRecord record = ProjectFolder::readSyncRecord(*dir); record.version) {
        call.param("base", "v" + std::to_string(*record.version));
    } else if (const ProjectRemoteState remote = readRemoteState(*dir); remote.exists) {
        call.param("base", remote.timestamp);
    }
    const HttpQueueResult result =
        call.onCancelled([dir = *dir] {
                ProjectRequests::decPendingRequests();
                writeSyncState(dir, ProjectSyncState::NeedsPush);
            })
            .send([held, self, files, work = std::move(work)](const HttpResponsePacket& response) {
                projectSent(held, self, files, work, response);
            });
    if (result != HttpQueueResult::Queued) {
        context->setRequestStatus(kRequestFailed);
        deliverSent(context);
    }
}

std::string ProjectItem::getPublishingClientDescription() {
    return ClientVersionInfo::getVersionInfoForPublishing();
}

void ProjectItem::unpublish() {
    auto* context = ProjectHttpContext::create();
    context->setProjectId(m_sId);
    context->setProjectDir(getDirWithSingleSlash());
    ProjectRequests::incPendingRequests();
    const engine::Ref<ProjectHttpContext> held(context);
    const Query query = Query::client().addId("pid", m_sId).add("action", "unpublish");
    const bool sent =
        queued(ServiceCall::post("/app/publish", query)
                   .body('?' + query.str())
                   .context(context)
                   .onCancelled(Counted::onCancelled())
                   .send([held](const HttpResponsePacket& response) {
                       ProjectRequests::decPendingRequests();
                       const JsonReply reply(response);
                       if (!response.success || !reply) {
                           // Still published: the screen hears of no change.
                           return deliverOnScene(slots().unpublished, static_cast<ProjectHttpContext*>(nullptr));
                       }
                       const rapidjson::Value::ConstArray list = reply.array("list");
                       if (!list.Empty()) {
                           writeListedSummaries(list);
                       } else if (ProjectSummary summary; summary.read(held->getProjectDir() + "summary.json")) {
                           summary.markAsUnpublished();
                           summary.write(held->getProjectDir() + "summary.json");
                       }
                       deliverOnScene(slots().unpublished, held.get());
                   }));
    if (!sent) deliverOnScene(slots().unpublished, static_cast<ProjectHttpContext*>(nullptr));
}

HttpQueueResult ProjectItem::likeProject(bool like) {
    const engine::Ref<ProjectItem> self(this);
    const Query query = Query::client().addId("pid", m_sId).add("like", like);
    return ServiceCall::post("/app/likeproject", query)
        .body('?' + query.str())
        .send([self, like](const HttpResponsePacket& response) {
            if (const JsonReply reply(response); reply) {
                self->m_facts.liked = like;
                self->m_facts.likes = static_cast<int>(reply.integer("likes", self->m_facts.likes));
            }
            self->_projectLiked(response);
        });
}

void ProjectItem::_projectLiked(const HttpResponsePacket& response) {
    const JsonReply reply(response);
    // A refusal is no like; a reply that says nothing more still tells the screen.
    const bool told = response.success && reply.status() != kRequestRefused;
    if (reply && !m_sDir.empty() && runtime::Utils::fileExists(m_sDir)) {
        for (const util::JsonValue& record : reply.array("list")) {
            if (util::JsonUtils::getString(record, "id") == m_sId) _writeProjectSummary(m_sDir, record);
        }
    }
    // A second after the reply, so that the heart has time to show.
    deliverOnScene(slots().liked, told ? this : nullptr, 1);
}

void ProjectItem::reportProject() {
    const engine::Ref<ProjectItem> self(this);
    // The report goes in the body alone.
    const HttpQueueResult result =
        ServiceCall::post("/app/reportproject").id("pid", m_sId).send([self](const HttpResponsePacket& response) {
            self->_projectReported(response);
        });
    if (result != HttpQueueResult::Queued) deliverOnScene(slots().reported, static_cast<ProjectItem*>(nullptr), 1);
}

void ProjectItem::_projectReported(const HttpResponsePacket& response) {
    const JsonReply reply(response);
    const bool told = response.success && reply.status() != kRequestRefused;
    deliverOnScene(slots().reported, told ? this : nullptr, 1);
}

int64_t ProjectItem::readLocalTimestamp(std::string_view dir) {
    return runtime::Utils::getModifiedTime(util::joinPath(dir, projectFiles::kIndex), 0);
}

bool ProjectItem::isProjectSubdir(std::string_view parent, std::string_view name) {
    return runtime::Utils::fileExists(util::joinPath(util::joinPath(parent, name), projectFiles::kSummary));
}

bool ProjectItem::_writeProjectSummary(std::string_view dir, const util::JsonValue& record) {
    util::JsonDocument summary;
    summary.SetObject();
    auto& allocator = summary.GetAllocator();
    const auto copy = [&](const char* key, auto accepts) {
        if (!record.IsObject()) return;
        const auto member = record.FindMember(key);
        if (member != record.MemberEnd() && accepts(member->value)) {
            summary.AddMember(rapidjson::StringRef(key), util::JsonValue(member->value, allocator), allocator);
        }
    };
    const auto any = [](const util::JsonValue&) { return true; };
    const auto isString = [](const util::JsonValue& value) { return value.IsString(); };
    const auto isBool = [](const util::JsonValue& value) { return value.IsBool(); };
    const auto isInteger = [](const util::JsonValue& value) { return value.IsInt64(); };

    util::JsonUtils::set(summary, "name", util::JsonUtils::getString(record, "name"), allocator);
    if (const util::JsonValue* id = util::JsonUtils::find(record, "id")) {
        summary.AddMember("id", util::JsonValue(*id, allocator), allocator);
    } else {
        summary.AddMember("id", util::JsonValue(), allocator);
    }
    copy("projectType", any);
    util::JsonUtils::set(summary, "hasNotes", util::JsonUtils::getBoolean(record, "hasNotes"), allocator);
    copy("difficulty", isString);
    util::JsonUtils::set(summary, "isPublished", util::JsonUtils::getBoolean(record, "isPublished"), allocator);
    copy("liked", isBool);
    for (const char* key : {"views", "likes", "remixes", "slocs", "publishedDate"}) copy(key, isInteger);
    for (const char* key : {"publishState", "publisherName"}) copy(key, isString);
    copy("isFeatured", isBool);
    for (const char* key : {"auth", "originalId", "originalProjectName", "originalPublisherName", "rejectionTitle"}) {
        copy(key, isString);
    }
    copy("rejectionTimestamp", isInteger);
    copy("rejectionMessage", isString);
    copy("rejectionReasons", any);
    return util::JsonUtils::write(summary, util::joinPath(dir, projectFiles::kSummary));
}

}
