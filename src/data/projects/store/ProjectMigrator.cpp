/*
 * Sorts the project folders on this device into those that the first readable project list names
 * and those that it lacks, and writes their remote, local, sync and owner state accordingly.
 * `rememberAuthStateOnAppStart` has to run before a sign-in can happen, because `migrate` compares
 * the state stored there with the one at the time of the reply. Both do nothing unless the version
 * in the preferences is 0, and either can set it to 1.
 */
#include "data/projects/store/ProjectMigrator.h"

#include <algorithm>
#include <map>

#include "data/projects/ProjectManager.h"
#include "data/storage/Prefs.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace data {

namespace {

using util::JsonUtils;
using enum ProjectAuthState;

constexpr std::string_view kSignedInAtStartKey = "myprojects.msioa";
constexpr int kUnmigrated = 0;
constexpr int kMigrated = 1;

int fileVersion(const Prefs* prefs) {
    return prefs->getIntValue(ProjectMigrator::kFileVersionKey, kUnmigrated);
}

std::optional<std::string> existingProjectDir(std::string_view id) {
    std::optional<std::string> dir = ProjectPaths::getUserProjectDir(id);
    return dir && runtime::Utils::dirExists(*dir) ? dir : std::nullopt;
}

}

void ProjectMigrator::rememberAuthStateOnAppStart(Prefs* prefs) {
    if (fileVersion(prefs) != kUnmigrated) return;
    // Folders that all have their owners are of this layout: the migration ran, or they never needed it, whatever one
    // row of a database says. Running it again would mark projects for upload that need none.
    const std::vector<std::string> ids = ProjectCatalog::getProjectIdsStatic();
    // `all_of` is true for an empty range, so without the first test a device with no projects
    // would count as migrated here. An id without a folder does not stand in the way.
    if (!ids.empty() && std::ranges::all_of(ids, [](const std::string& id) {
            const auto dir = existingProjectDir(id);
            return !dir || ProjectFolder::readAuthState(*dir) != Unknown;
        })) {
        prefs->setValue(kFileVersionKey, kMigrated);
        return;
    }
    prefs->setBoolValue(kSignedInAtStartKey, ProjectFolder::currentAuthState() == Authenticated, Prefs::Write::Memory);
}

bool ProjectMigrator::projectsMigrated() {
    return fileVersion(Prefs::prefs()) == kMigrated;
}

void ProjectMigrator::debugSetProjectFileVersion(int version) {
    // A negative version would be neither 0 nor 1, and so would block the migration without
    // counting as migrated; -1 is stored as 0.
    Prefs::prefs()->setValue(kFileVersionKey, std::max(version, kUnmigrated));
}

void ProjectMigrator::migrate(const util::JsonValue& reply) {
    Prefs* prefs = Prefs::prefs();
    const util::JsonValue* list = JsonUtils::getArray(reply, "list", nullptr);
    // A version that could not be read is no sign that the migration never ran.
    if (!list || fileVersion(prefs) != kUnmigrated || !prefs->wasLoaded()) return;

    std::map<std::string, int64_t> modifiedById;
    for (const util::JsonValue& record : list->GetArray())
        modifiedById.emplace(JsonUtils::getString(record, "id"), JsonUtils::getLong(record, "modified"));

    const ProjectAuthState now = ProjectFolder::currentAuthState();
    const ProjectAuthState atStart = prefs->getBoolValue(kSignedInAtStartKey) ? Authenticated : Anonymous;
    for (const std::string& id : ProjectCatalog::getProjectIdsStatic()) {
        if (const auto listed = modifiedById.find(id); listed != modifiedById.end()) {
            migrateServerProject(id, listed->second);
            migrateAuthStateForProject(id, now, Presence::OnService, atStart);
        } else {
            // The owner first: a sign-out deletes a project that waits for an upload and has none.
            migrateAuthStateForProject(id, now, Presence::ClientOnly, atStart);
            migrateClientProject(id);
        }
    }
    // Set last, so that a run cut short can start over; owners already written then stay as they
    // are.
    prefs->setValue(kFileVersionKey, kMigrated);
}

void ProjectMigrator::migrateClientProject(std::string_view id) {
    const auto dir = existingProjectDir(id);
    if (!dir) return;
    ProjectFolder::writeRemoteState(*dir, {});
    // Without a document there is nothing to send, so such a folder gets no local state and no
    // push mark.
    if (const auto modified = runtime::Utils::fileModified(util::joinPath(*dir, projectFiles::kIndex))) {
        ProjectFolder::writeLocalState(*dir, {true, *modified});
        ProjectFolder::writeSyncState(*dir, ProjectSyncState::NeedsPush);
    }
}

void ProjectMigrator::migrateServerProject(std::string_view id, int64_t modified) {
    const auto dir = existingProjectDir(id);
    if (!dir) return;
    if (const ProjectRemoteState stored = ProjectFolder::readRemoteState(*dir); stored.exists) {
        // With 100 stored and 150 listed nothing changes, so the folder still shows as older than
        // the service's copy. With 200 stored and 150 listed, 200 becomes the local time, unless
        // there is a local state already, and 150 the remote one.
        if (stored.timestamp <= modified) return;
        if (!ProjectFolder::readLocalState(*dir).exists) ProjectFolder::writeLocalState(*dir, {true, stored.timestamp});
    }
    ProjectFolder::writeRemoteState(*dir, {true, modified});
}

void ProjectMigrator::migrateAuthStateForProject(std::string_view id, ProjectAuthState now, Presence presence,
                                                 ProjectAuthState atStart) {
    const auto dir = existingProjectDir(id);
    if (!dir || ProjectFolder::readAuthState(*dir) != Unknown) return;
    // Signed out at the start and signed in now, a project that the service does not list becomes
    // Anonymous, while a listed one becomes Authenticated.
    const bool predatesSignIn = now == Authenticated && atStart == Anonymous && presence == Presence::ClientOnly;
    ProjectFolder::writeAuthState(*dir, predatesSignIn ? Anonymous : now);
}

}
