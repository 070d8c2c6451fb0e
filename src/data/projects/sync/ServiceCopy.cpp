#include "data/projects/sync/ServiceCopy.h"

#include <set>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

/// The documents of a project folder: its own and those of its levels, by their paths inside it.
void addDocuments(std::string_view dir, std::set<std::string>& documents) {
    documents.emplace(projectFiles::kIndex);
    for (const std::string& level : Utils::getSubDirs(util::joinPath(dir, projectFiles::kLevels))) {
        documents.insert(util::joinPath(util::joinPath(projectFiles::kLevels, level), projectFiles::kIndex));
    }
}

}

bool ServiceCopy::serviceHasNewer(std::string_view dir, int64_t listed, std::optional<int64_t> version) {
    if (const ProjectSyncRecord record = ProjectFolder::readSyncRecord(dir); record.version && version) {
        return *version > *record.version;
    }
    if (const ProjectRemoteState remote = ProjectFolder::readRemoteState(dir); remote.exists) {
        return listed > remote.timestamp;
    }
    const ProjectLocalState local = ProjectFolder::readLocalState(dir);
    const int64_t changed =
        local.exists ? local.timestamp : Utils::toServiceClock(ProjectItem::readLocalTimestamp(dir));
    return listed > changed;
}

bool ServiceCopy::holdSameWork(std::string_view service, std::string_view device) {
    std::set<std::string> documents;
    addDocuments(service, documents);
    addDocuments(device, documents);
    for (const std::string& document : documents) {
        const std::string first = util::joinPath(service, document);
        const std::string second = util::joinPath(device, document);
        if (Utils::fileExists(first) != Utils::fileExists(second)) return false;
        if (Utils::readFile(first) != Utils::readFile(second)) return false;
    }
    // A picture painted anew may keep its name. The service keeps all media in "assets/"; here the new ones wait in
    // "commit/".
    const std::string serviceMedia = util::joinPath(service, projectFiles::kAssets);
    for (const std::string& name : Utils::getFiles(serviceMedia)) {
        const std::string theirs = Utils::readFile(util::joinPath(serviceMedia, name));
        for (const std::string_view folder : {projectFiles::kAssets, projectFiles::kCommit}) {
            const std::string ours = util::joinPath(util::joinPath(device, folder), name);
            if (Utils::fileExists(ours) && Utils::readFile(ours) != theirs) return false;
        }
    }
    return true;
}

void ServiceCopy::adopt(const std::string& staged, std::string_view id) {
    ProjectFolder::writeRemoteState(staged, {});
    ProjectFolder::writeSyncRecord(staged, {});
    ProjectFolder::writePlaceholderState(staged, {});
    Utils::removeFile(util::joinPath(staged, projectFiles::kSummary));
    // A document that does not read keeps its files all the same: they are the service's, and the child decides.
    const engine::Ref<ProjectItem> copy(ProjectItem::create({std::string(id), staged}));
    if (copy->isValid())
        copy->renameProject(VexlorI18N::format("TEXT_PROJECTS_SERVICE_COPY_NAME_FORMAT", copy->getName()));
    ProjectLifecycle::recordLocalChange(staged);
}

}
