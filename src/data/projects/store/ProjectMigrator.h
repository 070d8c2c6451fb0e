#pragma once

#include <string_view>

#include "data/projects/ProjectState.h"
#include "util/json/JsonFwd.h"

namespace data {

class Prefs;

/// Gives project folders that lack them their state files, once per installation, from the first project list.
class ProjectMigrator {
public:
    static constexpr std::string_view kFileVersionKey = "myprojects.file_version";

    /// Whether the service lists a project.
    enum class Presence { OnService, ClientOnly };

    /// For the start of the app: a sign-in later in the same run must not adopt the projects made without one.
    static void rememberAuthStateOnAppStart(Prefs* prefs);
    static bool projectsMigrated();
    /// With 0 the migration runs again at the next list.
    static void debugSetProjectFileVersion(int version);
    /// For every good reply to the project list request.
    static void migrate(const util::JsonValue& reply);

    static void migrateClientProject(std::string_view id);
    static void migrateServerProject(std::string_view id, int64_t modified);
    static void migrateAuthStateForProject(std::string_view id, ProjectAuthState now, Presence presence,
                                           ProjectAuthState atStart);
};

}
