#pragma once

#include <string_view>

namespace data {

/// Tidies and empties project folders in bulk.
class ProjectCleanup {
public:
    /// Deletes the new media that no document of the project names; nothing when a document does not read or is
    /// missing, and nothing beyond a link.
    static void cleanProjectAssets(std::string_view dir);
    static void removeNotesFromSummary(std::string_view dir);

    /// What a sign-out does with work of the account's that the service has not seen.
    enum class UnsentWork {
        Keep,     ///< it stays on the device
        Discard,  ///< the user chose to delete it
    };
    /// Deletes the projects that belong to the account. Those made while nobody was signed in stay.
    static void deleteProjectsOnLogoutStatic(UnsentWork unsent = UnsentWork::Keep);
    static void deleteProjectsOnLogoutForDirectoryStatic(std::string_view parent, UnsentWork unsent = UnsentWork::Keep);
    /// Deletes the projects that the service can deliver again. Those that hold work it has not seen stay as they are.
    static void deleteProjectsForAssetDownloadUpgradeStaticAndMarkUlDl();
    static void deleteProjectsForAssetDownloadUpgradeDirectoryStatic(std::string_view parent);
    /// For a change of server: cancels all requests and deletes every project, and the community's caches.
    static void clearProjectCachesStatic();
    static void deleteAllTutorials();

    /// Records every transfer that was under way as still to be done.
    static void removeFlagsStatic();
    /// Removes the download state of the projects that have no screenshot.
    static void removeSyncNoScreenshotStatic();
};

}
