#pragma once

#include <string>
#include <string_view>

#include "data/projects/ProjectItem.h"
#include "tests/util/support/FileTrees.h"

// Project folders for tests, below the writable path, which the test's fixture must have set:
//
//     ProjectItem* robot = makeProject("a", "Robot", {{"remote.txt", "1000"}, {"syncing.txt", "DSND"}});

namespace test {

/// The smallest document that opens: an empty stage.
std::string projectDocument(std::string_view name);

/// Writes exactly `files` into `dir` and gives a handle on it.
data::ProjectItem* makeProjectFolder(const std::string& dir, const FileTree& files);
/// One of the user's projects, with a document and a screenshot unless `files` has its own.
data::ProjectItem* makeProject(std::string_view id, std::string_view name = "Robot", FileTree files = {});
/// The same at a path below the app-support folder, such as "templates/00" or "explore/games/a".
data::ProjectItem* makeCachedProject(std::string_view path, std::string_view name = "Robot", FileTree files = {});

FileTree filesOf(const data::ProjectItem* project);

}
