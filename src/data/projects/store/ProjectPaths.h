#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data {

/// The names inside a project's folder.
namespace projectFiles {
inline constexpr std::string_view kIndex = "index.json";
inline constexpr std::string_view kSummary = "summary.json";
inline constexpr std::string_view kScreenshot = "screenshot.png";
inline constexpr std::string_view kAssets = "assets/";  ///< media that the service has
inline constexpr std::string_view kCommit = "commit/";  ///< media that it has not
inline constexpr std::string_view kLevels = "level/";
}

/// Where projects live. Every folder answered here ends in a slash.
class ProjectPaths {
public:
    /// The folder of the user's projects, created if need be.
    static std::string getUserProjectParentDir();
    /// The folder of the user's project `id`, whether it exists or not. Nothing for an id that is not the name of
    /// one folder, so this is the way from an outside id to a path.
    static std::optional<std::string> getUserProjectDir(std::string_view id);
    /// Where copies live until their first save.
    static std::string getTempProjectParentDir();
    /// The file of the user's totals.
    static std::string getStatsFile();
    /// Where the projects of the account named `owner` wait, out of sight, while somebody else is signed in.
    static std::string getKeptWorkDir(std::string_view owner);

    /// The last part of a path, with or without a final slash.
    static std::string getProjectIdFromPath(std::string_view path);

    static bool isTemporaryProjectDir(std::string_view dir);
    /// Whether a project that is not the user's lies below a folder such as "/shared/". Where the app is installed
    /// does not count.
    static bool isCachedUnder(std::string_view dir, std::string_view folder);
};

}
