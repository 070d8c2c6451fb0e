/*
 * Writes the runtime's project to a numbered file and reads it back, with the same context
 * settings both ways. The path is worked out anew at each call, so the undo id must be set before
 * execute and stay the same until the storage is released.
 */
#include "command/ProjectSnapshotCommand.h"

#include <fmt/format.h>

#include <rapidjson/document.h>
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace command {

namespace {

constexpr size_t kMaxPath = 1023;

runtime::SerializeContext snapshotContext(unsigned levelId) {
    runtime::SerializeContext context;
    context.m_bLevelOnly = levelId != 0;
    context.m_bSnapshot = true;
    return context;
}

std::string cut(std::string path) {
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    return path;
}

}

void ProjectSnapshotCommand::execute() {
    m_bStored = runtime::Serialize::serialize(_getFilePath(), snapshotContext(m_iLevelId));
}

bool ProjectSnapshotCommand::restore() {
    // Read first, so that a file that cannot be read leaves the project as it is rather than empty.
    util::JsonDocument document;
    if (!runtime::Serialize::load(document, _getFilePath()) || !document.IsObject()) return false;
    return runtime::Serialize::deserialize(document, snapshotContext(m_iLevelId));
}

void ProjectSnapshotCommand::releaseStorage() {
    runtime::Utils::removeFile(_getFilePath());
}

std::string ProjectSnapshotCommand::_getFilePath() const {
    const std::string temp = data::CppUtil::getTempDir();
    // Nothing is put between the temporary folder and "ur", so the folder must end in a slash.
    // With undo id 7, level 0 gives "ur/ur.7" and level 3 gives "ur/level/3/ur.7"; histories that
    // each count from 0 thus stay apart.
    if (m_iLevelId == 0) return cut(fmt::format("{}ur/ur.{}", temp, getUndoId()));

    const std::string levels = fmt::format("{}ur/level/", temp);
    if (!runtime::Utils::dirExists(levels)) runtime::Utils::makeDir(levels);
    const std::string level = fmt::format("{}{}/", levels, m_iLevelId);
    if (!runtime::Utils::dirExists(level)) runtime::Utils::makeDir(level);
    return cut(fmt::format("{}ur/level/{}/ur.{}", temp, m_iLevelId, getUndoId()));
}

}
