#include "command/paint/SnapshotFolder.h"

#include <set>

#include "platform/CppUtil.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace command {

namespace {

/// The folders' names held by the histories alive in this process. All of them live on the main thread. Never
/// freed: an editor that the hub holds ends among the statics at exit, after a static set would have gone.
std::set<std::string>& held() {
    static auto* names = new std::set<std::string>;
    return *names;
}

/// Removes what no history alive holds: folders of a process that ended without removing them, and loose files
/// from before histories had folders of their own.
void sweep(const std::string& parent) {
    for (const std::string& name : runtime::Utils::getSubDirs(parent)) {
        if (!held().contains(name)) runtime::Utils::removeDir(parent + name);
    }
    runtime::Utils::removeFilesFromDir(parent);
}

}

std::string SnapshotFolder::parent() {
    return data::CppUtil::getTempDir() + "pur/";
}

SnapshotFolder::SnapshotFolder() {
    const std::string base = parent();
    runtime::Utils::ensureDir(base);
    sweep(base);
    const std::string name = runtime::Utils::generateUniqueSubdir(base);
    held().insert(name);
    m_sName = name;
    m_sPath = base + name + "/";
    runtime::Utils::ensureDir(m_sPath);
}

SnapshotFolder::~SnapshotFolder() {
    runtime::Utils::removeDir(m_sPath);
    held().erase(m_sName);
}

void SnapshotFolder::empty() {
    runtime::Utils::removeFilesFromDir(m_sPath);
    ensure();
}

void SnapshotFolder::ensure() {
    // The folders above it may have gone with it.
    runtime::Utils::makeDirs(m_sPath);
}

}
