// Renaming, preparing for publication and removing a project.

#include <set>

#include "data/RuntimeServices.h"
#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/ProjectSummary.h"

namespace data {

namespace {

using util::JsonUtils;

constexpr HttpTimeouts kRemovalTimeouts{.connect = 10, .total = 10};

// A null context tells the listener that the removal failed; otherwise it names the removed
// project.
void reportRemoval(ProjectHttpContext* removed) {
    deliverOnScene(ProjectCallbacks::slots().projectRemoved, removed);
}

void _projectRemoved(const JsonReply& reply) {
    // A reply that arrived can still carry a refusal, so both are checked before the local folder
    // is deleted.
    const bool removed = reply.response().success && reply.status() != kRequestRefused;
    auto* context = removed ? reply.context<ProjectHttpContext>() : nullptr;
    if (context) ProjectLifecycle::deleteProjectOnDevice(context->getProjectDir());
    // Takes back the count from removeProject, on failure too, or the request would stay pending.
    ProjectRequests::decPendingRequests();
    reportRemoval(context);
}

}

bool ProjectItem::renameUnique(Renaming when) {
    std::set<std::string> taken;
    for (const ProjectItem* other : getProjectsV1Static()) {
        // Folders are compared without the slash so that this project's own name is not counted as
        // taken, however its path is written.
        if (other->getDirWithoutSlash() != getDirWithoutSlash()) taken.insert(other->getName());
    }
    if (when == Renaming::OnlyOnClash && !taken.contains(m_sName)) return true;

    // With "Castle 1" taken, "Castle" becomes "Castle 2". Under Always a number is added even when
    // the plain name is free.
    for (int number = 1;; ++number) {
        const std::string candidate = m_sName + ' ' + std::to_string(number);
        if (!taken.contains(candidate)) return renameProject(candidate);
    }
}

bool ProjectItem::userRenameProject(const std::string& name) {
    if (name == m_sName) return true;
    if (!renameProject(name)) return false;
    // Comes after the rename so that a failed write records no local change.
    recordLocalChange(m_sDir);
    return true;
}

// The document is written first, and a failure there leaves the handle's name, the sync state and
// the summary as they were.
bool ProjectItem::renameProject(const std::string& name) {
    util::JsonDocument document;
    if (!JsonUtils::readUnencrypted(document, getProjectIndexFilePath()) || !document.IsObject()) return false;
    ProjectHelper::setName(ProjectHelper::projectOf(document), name, document.GetAllocator());
    if (!JsonUtils::write(document, getProjectIndexFilePath())) return false;
    m_sName = name;
    // This marks the folder only; the handle's own m_syncState follows at the next refreshModel.
    writeSyncState(m_sDir, ProjectSyncState::NeedsPush);

    // The summary is a secondary copy for the lists, so a missing one or a failed write does not
    // change the answer.
    if (ProjectSummary summary; summary.read(_file(projectFiles::kSummary))) {
        summary.rename(name);
        summary.write(_file(projectFiles::kSummary));
    }
    return true;
}

bool ProjectItem::removeTutorialFromFile() {
    ProjectHelper document;
    if (!document.read(getProjectIndexFilePath())) return false;
    document.removeTutorial();
    return document.write(getProjectIndexFilePath());
}

// Both edits go into one write, so the file never holds the new title with the old tags. The
// handle's own name is not touched.
bool ProjectItem::updateProjectInfo(const std::vector<std::string>& tags, std::string_view title) {
    ProjectHelper document;
    if (!document.read(getProjectIndexFilePath())) return false;
    document.updateProjectTitle(title);
    document.updateTags(tags);
    return document.write(getProjectIndexFilePath());
}

engine::Ref<runtime::ProjectMetadata> ProjectItem::createPublishInfo() const {
    util::JsonDocument document;
    // Null means that the document could not be read as an object, so callers must check before
    // using the result.
    if (!JsonUtils::readUnencrypted(document, getProjectIndexFilePath()) || !document.IsObject()) return nullptr;
    return RuntimeServices::current().readMetadata(
        document, JsonUtils::getString(ProjectHelper::projectOf(document), "projectName"));
}

void ProjectItem::removeProject() {
    const std::optional<std::string> dir = getUserProjectDir(m_sId);
    // An id without a user folder is reported as a failure before any request is made.
    if (!dir) return reportRemoval(nullptr);
    ProjectHttpContext* context = ProjectHttpContext::create();
    context->setProjectId(m_sId);
    // The reply handler is a free function without access to this handle, so the context carries
    // the folder to delete.
    context->setProjectDir(*dir);

    const Query query = Query::client().addId("pid", m_sId);
    const HttpQueueResult result = ServiceCall::post("/app/rmproject", query)
                                       .body('?' + query.str())
                                       .context(context)
                                       .timeouts(kRemovalTimeouts)
                                       .send(_projectRemoved);
    // Only a queued request is counted, to match the decrement in _projectRemoved; one that was
    // not queued is reported as failed right here.
    if (result == HttpQueueResult::Queued) {
        incPendingRequests();
    } else {
        reportRemoval(nullptr);
    }
}

}
