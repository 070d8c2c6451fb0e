#pragma once

// The plain values that stand for a project folder and its state files.

#include <cstdint>
#include <optional>
#include <string>

namespace data {

/// What "syncing.txt" says.
enum class ProjectSyncState {
    NeedsPush = 0,  ///< "DSND": local changes wait for an upload
    NeedsPull = 1,  ///< "DRCV": the service has a newer copy
    Sending = 2,    ///< "SEND"
    Receiving = 3,  ///< "RECV"
    None = 4,
};

/// Whether the folder may hold work that exists nowhere else.
constexpr bool hasUnsentWork(ProjectSyncState state) {
    return state == ProjectSyncState::NeedsPush || state == ProjectSyncState::Sending;
}

/// What "auth.txt" says: whether somebody was signed in when the project was last saved, copied or downloaded.
enum class ProjectAuthState { Unknown = 0, Anonymous = 1, Authenticated = 2 };

/// "remote.txt": the service's time of the copy last synced. `{}` stands for no file, here and below.
struct ProjectRemoteState {
    bool exists = false;
    int64_t timestamp = 0;
};

/// "local.txt": the time of the last local change, on the service's clock.
struct ProjectLocalState {
    bool exists = false;
    int64_t timestamp = 0;
};

/// "synced.txt": the work as it was when the folder was last in step with the service, and the service's version of
/// it. A folder whose work no longer has this digest holds work that the service has not seen.
struct ProjectSyncRecord {
    bool exists = false;
    std::string digest;              ///< empty: no digest is known, and the work counts as unsent
    std::optional<int64_t> version;  ///< the service's revision; none from a service that gives none
};

/// "placeholder.txt": the name of a project that the service lists but that was not downloaded yet.
struct ProjectPlaceholderState {
    bool exists = false;
    std::string name;
};

/// The projects that the service does not have in their present state, by owner.
struct UnsyncedProjectInfo {
    int numNewSignedIn = 0;
    int numSignedInOnServer = 0;
    int numAnonymous = 0;
    int numUnknownOwner = 0;
};

struct ProjectItemSpec {
    std::string id;
    std::string path;  ///< of the folder, with or without a final slash
};

}
