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
    /// Cancels all requests and deletes the community's caches and every project but those that hold work the
    /// service has not seen.
    static void clearProjectCachesStatic();
    /// For a change of server, after `clearProjectCachesStatic`: what stayed becomes this device's own work, to go up
    /// to the new service as new (`ProjectFolder::forgetService`).
    static void forgetServiceStatic();
    /// When the account named `user` has signed in: another account's work that the service has not seen goes out of
    /// sight, kept for that account, and what the service has of it leaves the device; what was kept for `user` comes
    /// back.
    static void handOverProjectsStatic(std::string_view user);
    static void deleteAllTutorials();

    /// Records every transfer that was under way as still to be done.
    static void removeFlagsStatic();
    /// Removes the download state of the projects that have no screenshot.
    static void removeSyncNoScreenshotStatic();
};

}
