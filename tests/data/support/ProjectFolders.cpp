/*
 * Writes project folders from a map of relative file names to contents, and reads them back as the
 * same kind of map. The two makers of whole projects fill in the default files through
 * completed(), join their id or path to a parent folder of their own, and leave the writing to
 * makeProjectFolder().
 */
#include "tests/data/support/ProjectFolders.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "platform/CppUtil.h"
#include "util/files/Paths.h"

namespace test {

namespace {

using data::ProjectItem;

FileTree completed(FileTree files, std::string_view name) {
    // An emplace() leaves a key that is present alone, so a document or screenshot from the caller
    // wins.
    files.emplace(data::projectFiles::kIndex, projectDocument(name));
    files.emplace(data::projectFiles::kScreenshot, "a picture");
    return files;
}

}

std::string projectDocument(std::string_view name) {
    // Doubled braces are fmt's escape for one literal brace; the single {} takes the name, which
    // goes in without JSON escaping.
    return fmt::format(R"({{"project":{{"projectName":"{}","name":"Level 1","background":{{"width":1024,"height":768,)"
                       R"("backgrounds":[],"sounds":[],"scripts":[]}},"sprites":[]}},"v":2}})",
                       name);
}

ProjectItem* makeProjectFolder(const std::string& dir, const FileTree& files) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, content] : files) {
        const std::filesystem::path path = util::joinPath(dir, name);
        // A name may hold folders, such as "a/b.txt", and ofstream creates none.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    return ProjectItem::create({ProjectItem::getProjectIdFromPath(dir), dir});
}

ProjectItem* makeProject(std::string_view id, std::string_view name, FileTree files) {
    return makeProjectFolder(util::joinPath(ProjectItem::getUserProjectParentDir(), id),
                             completed(std::move(files), name));
}

ProjectItem* makeCachedProject(std::string_view path, std::string_view name, FileTree files) {
    return makeProjectFolder(util::joinPath(data::CppUtil::getAppSupportDir(), path),
                             completed(std::move(files), name));
}

FileTree filesOf(const ProjectItem* project) {
    return readTree(project->getDirWithSingleSlash());
}

}
