#include "util/files/StagingDir.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <span>

#include "engine/core/DurableFiles.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"
#include "util/files/OpenFile.h"
#include "util/files/Paths.h"

namespace util {

namespace {

namespace Utils = runtime::Utils;

/// The paths of all that is below a folder, relative to it. A folder comes before those in it.
struct Tree {
    explicit Tree(const std::string& root) { _add(root, ""); }

    std::vector<std::string> folders;
    std::vector<std::string> files;

private:
    void _add(const std::string& root, const std::string& prefix) {
        for (const DirEntry& entry : listDir(root + prefix)) {
            (entry.isDirectory() ? folders : files).push_back(prefix + entry.name);
            if (entry.isDirectory()) _add(root, prefix + entry.name + '/');
        }
    }
};

/// Without this a power cut could leave the new names with empty files behind them, or a folder without its entries.
bool syncTree(const std::string& root, const Tree& tree) {
    const auto syncFile = [&](const std::string& file) { return OpenFile(root + file, O_RDONLY).sync(); };
    const auto syncFolder = [&](const std::string& folder) { return engine::durable::syncDir(root + folder); };
    return std::ranges::all_of(tree.files, syncFile) && std::ranges::all_of(tree.folders, syncFolder) &&
           engine::durable::syncDir(root);
}

bool fitsInto(const std::string& target, const Tree& tree) {
    const auto isFolder = [&](const std::string& name) { return Utils::dirExists(target + name); };
    const auto isFile = [&](const std::string& name) { return Utils::fileModified(target + name) && !isFolder(name); };
    const bool fits = std::ranges::none_of(tree.files, isFolder) && std::ranges::none_of(tree.folders, isFile);
    if (!fits) errno = EEXIST;
    return fits;
}

void removeTree(const std::string& path) {
    const int reason = errno;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    errno = reason;
}

bool swapDirs(const std::string& staged, const std::string& target) {
    if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return engine::durable::syncDir(parentDir(target));

    // Not every file system can. With two renames the target is missing for a moment, but never half there.
    // It waits under a plain name, so that it is not cleared away should the process die in that moment.
    std::string aside = target;
    Utils::ensureDirPathWithoutSlash(aside) += ".previous";
    removeTree(aside);
    using engine::durable::Renamed;
    // A rename whose folder could not be synced has moved all the same: what follows goes on from where it is.
    if (engine::durable::renameForGood(target, aside) == Renamed::No) return false;
    const Renamed exchanged = engine::durable::renameForGood(staged, target);
    engine::durable::renameForGood(aside, exchanged != Renamed::No ? staged : target);
    return exchanged == Renamed::ForGood;
}

}

StagingDir::StagingDir(std::string_view parent) : m_sPath(unfinishedPathIn(joinPath(parent, "")) + '/') {
    removeAbandonedWork(parent);
    removeTree(m_sPath);  // an earlier process may have had our id
    Utils::makeDirs(m_sPath);
}

StagingDir::~StagingDir() {
    removeTree(m_sPath);
}

bool StagingDir::replace(std::string_view targetDir) {
    if (!Utils::dirExists(m_sPath) || !syncTree(m_sPath, Tree(m_sPath))) return false;
    const std::string target = joinPath(targetDir, "");
    return Utils::dirExists(target) ? swapDirs(m_sPath, target) : engine::durable::rename(m_sPath, target);
}

bool StagingDir::mergeInto(std::string_view targetDir, std::string_view last) {
    const std::string target = joinPath(targetDir, "");
    Tree tree(m_sPath);
    std::ranges::stable_partition(tree.files, [&](const std::string& file) { return file != last; });

    const auto createFolder = [&](const std::string& name) {
        return Utils::ensureDir(target + name, true) && engine::durable::syncDir(parentDir(target + name));
    };
    const auto moveFile = [&](const std::string& name) { return Utils::renameFile(m_sPath + name, target + name); };
    // The file that says the others are there moves only once they are there for good.
    const auto syncFolders = [&] {
        return engine::durable::syncDir(target) && std::ranges::all_of(tree.folders, [&](const std::string& name) {
                   return engine::durable::syncDir(target + name);
               });
    };
    const bool hasLast = !tree.files.empty() && tree.files.back() == last && !last.empty();
    const auto others = hasLast ? std::span(tree.files).first(tree.files.size() - 1) : std::span(tree.files);
    return Utils::dirExists(m_sPath) && fitsInto(target, tree) && syncTree(m_sPath, tree) && Utils::makeDirs(target) &&
           engine::durable::syncDir(parentDir(target)) && std::ranges::all_of(tree.folders, createFolder) &&
           std::ranges::all_of(others, moveFile) && syncFolders() &&
           (!hasLast || engine::durable::rename(m_sPath + std::string(last), target + std::string(last)));
}

}
