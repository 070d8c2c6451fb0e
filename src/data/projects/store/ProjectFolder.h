#pragma once

#include <string>
#include <string_view>

#include "data/projects/ProjectState.h"

namespace data {

struct DIYProgress;

/// The small files that say where a project's folder stands.
///
/// `dir` is the folder, with or without a final slash. A file that cannot be read counts as absent. A write
/// happens whole or not at all and answers which; writing the empty state removes the file.
class ProjectFolder {
public:
    static ProjectRemoteState readRemoteState(std::string_view dir);
    static bool writeRemoteState(std::string_view dir, ProjectRemoteState state);
    static ProjectLocalState readLocalState(std::string_view dir);
    static bool writeLocalState(std::string_view dir, ProjectLocalState state);
    static ProjectPlaceholderState readPlaceholderState(std::string_view dir);
    static bool writePlaceholderState(std::string_view dir, const ProjectPlaceholderState& state);

    static ProjectSyncState readSyncState(std::string_view dir);
    static bool writeSyncState(std::string_view dir, ProjectSyncState state);
    /// The word that stands for a state in its file; empty for none.
    static std::string_view syncStateName(ProjectSyncState state);
    /// Whether the folder holds work that the service may not have, read from the work itself: its documents and
    /// media differ from those recorded when it last came from or went to the service. Before a folder has that
    /// record, work changed after "remote.txt" was written, or never sent at all, counts. A state that waits for an
    /// upload, one under way and "local.txt" count too. Whatever clears a state, replaces a folder or deletes one
    /// asks this first.
    static bool holdsUnsentWork(std::string_view dir);
    /// Only what the work itself says, without the state files.
    static bool workDiffersFromLastSync(std::string_view dir);

    /// The digest of the work now: the documents of the project and its levels and the media, whichever of
    /// "assets/" and "commit/" holds them. Empty without a document.
    static std::string workDigest(std::string_view dir);
    static ProjectSyncRecord readSyncRecord(std::string_view dir);
    static bool writeSyncRecord(std::string_view dir, const ProjectSyncRecord& record);
    /// Records the work as it is now as in step with the service's `version`.
    static bool recordInStep(std::string_view dir, std::optional<int64_t> version);
    /// The work now stands on another version of the service's, and is still what it was.
    static bool recordBase(std::string_view dir, std::optional<int64_t> version);
    /// The file in which the service names the version of a project that it sends; the device keeps it in its record.
    static constexpr std::string_view kServiceVersionFile = "version.txt";
    /// Records a transfer that was under way as still to be done; one to come down over a change made here becomes
    /// one to go up.
    static void resetInterruptedTransfer(std::string_view dir);
    /// Removes a download's state. Unsent work stays to be sent, or under way.
    static void clearDownloadState(std::string_view dir);

    static ProjectAuthState readAuthState(std::string_view dir);
    static bool writeAuthState(std::string_view dir, ProjectAuthState state);
    /// `Authenticated` while somebody is signed in, else `Anonymous`.
    static ProjectAuthState currentAuthState();
    /// The name of the account that an `Authenticated` folder belongs to ("owner.txt"), which `writeAuthState`
    /// records for whoever is signed in; empty when that is not known.
    static std::string readOwner(std::string_view dir);
    /// Makes work kept from another service this device's own, new to the service that it goes to next: nothing of
    /// the old one's records, versions or facts stays.
    static bool forgetService(std::string_view dir);

    /// Whether the project must go up to the service and come down again before it is opened.
    static bool projectRequiresUploadDownload(std::string_view dir);
    static bool writeRequiresUploadDownload(std::string_view dir, bool required);

    /// The full id of the course module that the project was copied from, or nothing.
    static std::string readCourseModule(std::string_view dir);
    static bool writeCourseModule(std::string_view dir, std::string_view moduleId);
    static void clearCourseModule(std::string_view dir);

    /// Leaves `progress` as it is when none is stored.
    static bool readTutorialProgress(std::string_view dir, DIYProgress& progress);
    static bool writeTutorialProgress(std::string_view dir, const DIYProgress& progress);
    static void clearTutorialProgress(std::string_view dir);

    static bool hasScreenshot(std::string_view dir);
    static void deleteScreenshot(std::string_view dir);
    static bool hasPlayOnlyMark(std::string_view dir);
    /// Whether there is a document, readable or not.
    static bool isProbablyValid(std::string_view dir);

private:
    static void _keepUnsentWork(std::string_view dir, ProjectSyncState state);
};

}
