// The requests that keep the user's own projects in step with the service: the list, one project down, one project
// up (also to publish or claim it), unpublishing and liking. Each ends in one call of its listener, with a context
// whose status tells how it went, and leaves the local folder as it was when it failed.

#include <filesystem>

#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectMigrator.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "util/files/Paths.h"

namespace data {

namespace {

namespace fs = std::filesystem;

constexpr int kRequestFailed = 1;

/// Counts a request until exactly one of its completion and its cancellation has run.
struct Counted {
    static engine::Callback<> onCancelled() {
        return [] { ProjectRequests::decPendingRequests(); };
    }
};

bool queued(HttpQueueResult result) {
    if (result == HttpQueueResult::Queued) return true;
    ProjectRequests::decPendingRequests();
    return false;
}

/// The files of a project folder, relative to it, but the state files that only this device needs.
std::vector<std::string> uploadFiles(const std::string& dir) {
    static constexpr std::string_view kLocalOnly[] = {"syncing.txt", "local.txt",       "remote.txt",
                                                      "auth.txt",    "placeholder.txt", "uldl.txt"};
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::string relative = fs::relative(it->path(), dir).generic_string();
        if (std::ranges::find(kLocalOnly, relative) != std::end(kLocalOnly)) continue;
        files.push_back(std::move(relative));
    }
    return files;
}

void listReceived(engine::Ref<ProjectListHttpContext> context, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const JsonReply reply(response);
    if (!response.success || !reply) {
        context->setRequestStatus(response.success ? context->getRequestStatus() : kRequestFailed);
        if (context->getRequestStatus() == kRequestOk) context->setRequestStatus(kRequestFailed);
        deliverOnScene(ProjectCallbacks::slots().projectList, context.get());
        return;
    }
    // Folders of an older layout get their state files from the first good list, before the list is applied.
    ProjectMigrator::migrate(reply.json());
    for (const util::JsonValue& record : reply.array("list")) {
        const std::string id = util::JsonUtils::getString(record, "id");
        if (!util::isSafeName(id)) continue;
        const std::optional<std::string> dir = ProjectItem::getUserProjectDir(id);
        if (!dir) continue;
        util::JsonUtils::write(record, *dir + '/' + std::string(projectFiles::kSummary));
        const int64_t modified = static_cast<int64_t>(util::JsonUtils::getDouble(record, "modified"));
        const ProjectRemoteState remote = ProjectItem::readRemoteState(*dir);
        const ProjectSyncState state = ProjectItem::readSyncState(*dir);
        if (remote.exists && modified > remote.timestamp && !hasUnsentWork(state)) {
            ProjectItem::writeSyncState(*dir, ProjectSyncState::NeedsPull);
        }
    }
    deliverOnScene(ProjectCallbacks::slots().projectList, context.get());
}

/// A handle with a callback of its own hears of its download there; the others through the shared listener.
void deliverProject(ProjectItem* handle, ProjectHttpContext* context) {
    const bool ok = context->getRequestStatus() == kRequestOk;
    if (!handle->scheduleCallbackOnUIThread(ok ? context : nullptr)) {
        deliverOnScene(ProjectCallbacks::slots().project, context);
    }
}

void projectReceived(engine::Ref<ProjectItem> handle, engine::Ref<ProjectHttpContext> context,
                     const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string& id = context->getProjectId();
    const std::optional<std::string> dir = context->getProjectDir();  // set before the request went out
    bool installed = false;
    if (response.success && dir) {
        // Changes that wait for an upload are never overwritten.
        if (!hasUnsentWork(ProjectItem::readSyncState(*dir)) || ProjectItem::projectRequiresUploadDownload(*dir)) {
            installed =
                util::installArchive(response.file(), *dir, {.folder = id + '/', .keep = {"auth.txt", "uldl.txt"}});
        }
    }
    if (installed) {
        ProjectItem::writeSyncState(*dir, ProjectSyncState::None);
    } else {
        context->setRequestStatus(kRequestFailed);
        if (dir) ProjectItem::resetInterruptedTransfer(*dir);
    }
    deliverProject(handle, context.get());
}

void projectSent(engine::Ref<SendProjectHttpContext> context, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const JsonReply reply(response);
    const std::string dir = context->getProjectDir();
    if (response.success && reply) {
        ProjectItem::writeSyncState(dir, ProjectSyncState::None);
        ProjectItem::writeRemoteState(dir, {.exists = true, .timestamp = static_cast<int>(reply.integer("modified"))});
        if (context->shouldClaim()) ProjectItem::writeAuthState(dir, ProjectAuthState::Authenticated);
        if (reply.isJson()) {
            util::JsonDocument summary;
            if (util::JsonUtils::readFromString(summary, response.body) && summary.IsObject() &&
                summary.HasMember("project")) {
                util::JsonUtils::write(summary["project"], dir + '/' + std::string(projectFiles::kSummary));
            }
        }
    } else {
        // The work is still only here: it waits for the next upload.
        if (context->getRequestStatus() == kRequestOk) context->setRequestStatus(kRequestFailed);
        ProjectItem::writeSyncState(dir, ProjectSyncState::NeedsPush);
    }
    deliverOnScene(ProjectCallbacks::slots().sent, context.get());
}

}

HttpQueueResult ProjectItem::syncProjectList(ProjectListOptions options) {
    auto* context = ProjectListHttpContext::create();
    if (options.fetchProjects) context->setFetchProjects();
    if (options.viewMore) context->setViewMore();
    ProjectRequests::incPendingRequests();
    const HttpQueueResult result = ServiceCall::post("/app/getprojectlist")
                                       .context(context)
                                       .onCancelled(Counted::onCancelled())
                                       .send([held = engine::Ref<ProjectListHttpContext>(context)](
                                                 const HttpResponsePacket& response) { listReceived(held, response); });
    queued(result);
    return result;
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
    ProjectRequests::incPendingRequests();
    const engine::Ref<ProjectHttpContext> held(context);
    Query query = Query::client().addId("pid", id);
    if (context->shouldIncludeSummary()) query.add("inc", "summary");
    const bool sent =
        queued(ServiceCall::download("/app/getproject", std::move(query))
                   .context(context)
                   .priority(priority)
                   .timeouts(kLargeDownloadTimeouts)
                   .onCancelled(Counted::onCancelled())
                   .send([handle = engine::Ref<ProjectItem>(this), held](const HttpResponsePacket& response) {
                       projectReceived(handle, held, response);
                   }));
    if (!sent) {
        context->setRequestStatus(kRequestFailed);
        deliverProject(this, context);
    }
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
        return deliverOnScene(slots().sent, context);
    }
    context->setProjectDir(*dir);
    writeSyncState(*dir, ProjectSyncState::Sending);
    ProjectRequests::incPendingRequests();
    const engine::Ref<SendProjectHttpContext> held(context);
    const bool sent = queued(ServiceCall::upload("/app/saveproject", context, uploadFiles(*dir))
                                 .id("pid", id)
                                 .param("publish", context->shouldPublish() ? "true" : "false")
                                 .param("claim", context->shouldClaim() ? "true" : "false")
                                 .onCancelled([dir = *dir] {
                                     ProjectRequests::decPendingRequests();
                                     writeSyncState(dir, ProjectSyncState::NeedsPush);
                                 })
                                 .send([held](const HttpResponsePacket& response) { projectSent(held, response); }));
    if (!sent) {
        writeSyncState(*dir, ProjectSyncState::NeedsPush);
        context->setRequestStatus(kRequestFailed);
        deliverOnScene(slots().sent, context);
    }
}

void ProjectItem::unpublish() {
    auto* context = ProjectHttpContext::create();
    context->setProjectId(m_sId);
    context->setProjectDir(getDirWithoutSlash());
    ProjectRequests::incPendingRequests();
    const engine::Ref<ProjectHttpContext> held(context);
    const bool sent =
        queued(ServiceCall::post("/app/publish")
                   .id("pid", m_sId)
                   .param("action", "unpublish")
                   .context(context)
                   .onCancelled(Counted::onCancelled())
                   .send([held](const HttpResponsePacket& response) {
                       ProjectRequests::decPendingRequests();
                       const JsonReply reply(response);
                       if (response.success && reply) {
                           util::JsonDocument summary;
                           const std::string file = held->getProjectDir() + '/' + std::string(projectFiles::kSummary);
                           if (util::JsonUtils::read(summary, file) && summary.IsObject()) {
                               util::JsonUtils::set(summary, "isPublished", false, summary.GetAllocator());
                               util::JsonUtils::write(summary, file);
                           }
                       } else if (held->getRequestStatus() == kRequestOk) {
                           held->setRequestStatus(kRequestFailed);
                       }
                       deliverOnScene(slots().unpublished, held.get());
                   }));
    if (!sent) {
        context->setRequestStatus(kRequestFailed);
        deliverOnScene(slots().unpublished, context);
    }
}

HttpQueueResult ProjectItem::likeProject(bool like) {
    const engine::Ref<ProjectItem> self(this);
    const HttpQueueResult result = ServiceCall::post("/app/likeproject")
                                       .id("pid", m_sId)
                                       .param("like", like ? "true" : "false")
                                       .send([self, like](const JsonReply& reply) {
                                           if (reply) {
                                               self->m_facts.liked = like;
                                               self->m_facts.likes =
                                                   static_cast<int>(reply.integer("likes", self->m_facts.likes));
                                           }
                                           // Told a second after the reply, so that the heart has time to show.
                                           deliverOnScene(slots().liked, self.get(), 1);
                                       });
    return result;
}

}
