#include "data/projects/store/ProjectFolder.h"

#include <algorithm>
#include <array>

#include "data/account/UserItem.h"
#include "data/courses/DIYProgress.h"
#include "data/projects/store/ProjectPaths.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

constexpr std::string_view kRemoteFile = "remote.txt";
constexpr std::string_view kLocalFile = "local.txt";
constexpr std::string_view kPlaceholderFile = "placeholder.txt";
constexpr std::string_view kSyncFile = "syncing.txt";
constexpr std::string_view kAuthFile = "auth.txt";
constexpr std::string_view kUploadDownloadFile = "uldl.txt";
constexpr std::string_view kCourseModuleFile = "coursemodule.txt";
constexpr std::string_view kProgressFile = "diy_progress.json";
constexpr std::string_view kPlayOnlyFile = "playonly.txt";

constexpr size_t kMaxTimeBytes = 50;
constexpr size_t kMaxPlaceholderBytes = 63;

constexpr std::array<std::string_view, 4> kSyncWords = {"DSND", "DRCV", "SEND", "RECV"};  // by state
constexpr std::string_view kAnonymousWord = "ANON";
constexpr std::string_view kAuthenticatedWord = "AUTH";

/// One file of a folder. Without a folder it is absent and cannot be written.
class StateFile {
public:
    StateFile(std::string_view dir, std::string_view name) : m_sPath(dir.empty() ? "" : util::joinPath(dir, name)) {}

    const std::string& path() const { return m_sPath; }
    bool exists() const { return !m_sPath.empty() && Utils::fileExists(m_sPath); }
    std::string text(size_t limit = std::string::npos) const {
        return exists() ? Utils::readFile(m_sPath).substr(0, limit) : std::string();
    }

    bool write(std::string_view text) const { return !m_sPath.empty() && Utils::write(m_sPath, text); }
    bool remove() const { return !exists() || Utils::removeFile(m_sPath); }
    bool writeIf(bool wanted, std::string_view text) const { return wanted ? write(text) : remove(); }

private:
    std::string m_sPath;
};

}

ProjectRemoteState ProjectFolder::readRemoteState(std::string_view dir) {
    const StateFile file(dir, kRemoteFile);
    if (!file.exists()) return {};
    return {true, Utils::parseInt(file.text(kMaxTimeBytes))};
}

bool ProjectFolder::writeRemoteState(std::string_view dir, ProjectRemoteState state) {
    return StateFile(dir, kRemoteFile).writeIf(state.exists, std::to_string(state.timestamp));
}

ProjectLocalState ProjectFolder::readLocalState(std::string_view dir) {
    const StateFile file(dir, kLocalFile);
    if (!file.exists()) return {};
    return {true, Utils::parseLong(file.text(kMaxTimeBytes))};
}

bool ProjectFolder::writeLocalState(std::string_view dir, ProjectLocalState state) {
    return StateFile(dir, kLocalFile).writeIf(state.exists, std::to_string(state.timestamp));
}

ProjectPlaceholderState ProjectFolder::readPlaceholderState(std::string_view dir) {
    const StateFile file(dir, kPlaceholderFile);
    if (!file.exists()) return {};
    const std::string name = file.text(kMaxPlaceholderBytes);
    return {true, name.substr(0, name.find('\0'))};
}

bool ProjectFolder::writePlaceholderState(std::string_view dir, const ProjectPlaceholderState& state) {
    return StateFile(dir, kPlaceholderFile).writeIf(state.exists, state.name);
}

ProjectSyncState ProjectFolder::readSyncState(std::string_view dir) {
    const auto word = std::ranges::find(kSyncWords, StateFile(dir, kSyncFile).text());
    return word == kSyncWords.end() ? ProjectSyncState::None : static_cast<ProjectSyncState>(word - kSyncWords.begin());
}

bool ProjectFolder::writeSyncState(std::string_view dir, ProjectSyncState state) {
    return StateFile(dir, kSyncFile).writeIf(state != ProjectSyncState::None, syncStateName(state));
}

std::string_view ProjectFolder::syncStateName(ProjectSyncState state) {
    return state == ProjectSyncState::None ? std::string_view() : kSyncWords[static_cast<size_t>(state)];
}

bool ProjectFolder::holdsUnsentWork(std::string_view dir) {
    return hasUnsentWork(readSyncState(dir)) || StateFile(dir, kLocalFile).exists();
}

void ProjectFolder::resetInterruptedTransfer(std::string_view dir) {
    const ProjectSyncState state = readSyncState(dir);
    if (state == ProjectSyncState::Sending) writeSyncState(dir, ProjectSyncState::NeedsPush);
    if (state == ProjectSyncState::Receiving || state == ProjectSyncState::NeedsPull) _keepUnsentWork(dir, state);
}

void ProjectFolder::clearDownloadState(std::string_view dir) {
    const ProjectSyncState state = readSyncState(dir);
    if (!holdsUnsentWork(dir)) {
        writeSyncState(dir, ProjectSyncState::None);
    } else if (state == ProjectSyncState::Receiving || state == ProjectSyncState::NeedsPull) {
        writeSyncState(dir, ProjectSyncState::NeedsPush);
    }
}

/// A folder that was to come down, but holds a change made here: a clock had it wrong, and the change is sent.
void ProjectFolder::_keepUnsentWork(std::string_view dir, ProjectSyncState state) {
    const bool changedHere = StateFile(dir, kLocalFile).exists();
    if (changedHere) {
        writeSyncState(dir, ProjectSyncState::NeedsPush);
    } else if (state == ProjectSyncState::Receiving) {
        writeSyncState(dir, ProjectSyncState::NeedsPull);
    }
}

ProjectAuthState ProjectFolder::readAuthState(std::string_view dir) {
    const std::string word = StateFile(dir, kAuthFile).text();
    if (word == kAnonymousWord) return ProjectAuthState::Anonymous;
    return word == kAuthenticatedWord ? ProjectAuthState::Authenticated : ProjectAuthState::Unknown;
}

bool ProjectFolder::writeAuthState(std::string_view dir, ProjectAuthState state) {
    const std::string_view word = state == ProjectAuthState::Anonymous ? kAnonymousWord : kAuthenticatedWord;
    return StateFile(dir, kAuthFile).writeIf(state != ProjectAuthState::Unknown, word);
}

ProjectAuthState ProjectFolder::currentAuthState() {
    return UserItem::staticIsSignedIn() ? ProjectAuthState::Authenticated : ProjectAuthState::Anonymous;
}

bool ProjectFolder::projectRequiresUploadDownload(std::string_view dir) {
    return StateFile(dir, kUploadDownloadFile).exists();
}

bool ProjectFolder::writeRequiresUploadDownload(std::string_view dir, bool required) {
    return StateFile(dir, kUploadDownloadFile).writeIf(required, "ULDL");
}

std::string ProjectFolder::readCourseModule(std::string_view dir) {
    return StateFile(dir, kCourseModuleFile).text();
}

bool ProjectFolder::writeCourseModule(std::string_view dir, std::string_view moduleId) {
    return StateFile(dir, kCourseModuleFile).write(moduleId);
}

void ProjectFolder::clearCourseModule(std::string_view dir) {
    StateFile(dir, kCourseModuleFile).remove();
}

bool ProjectFolder::readTutorialProgress(std::string_view dir, DIYProgress& progress) {
    const StateFile file(dir, kProgressFile);
    return file.exists() && progress.read(file.path());
}

bool ProjectFolder::writeTutorialProgress(std::string_view dir, const DIYProgress& progress) {
    return !dir.empty() && progress.write(util::joinPath(dir, kProgressFile));
}

void ProjectFolder::clearTutorialProgress(std::string_view dir) {
    StateFile(dir, kProgressFile).remove();
}

bool ProjectFolder::hasScreenshot(std::string_view dir) {
    return StateFile(dir, projectFiles::kScreenshot).exists();
}

void ProjectFolder::deleteScreenshot(std::string_view dir) {
    StateFile(dir, projectFiles::kScreenshot).remove();
}

bool ProjectFolder::hasPlayOnlyMark(std::string_view dir) {
    return StateFile(dir, kPlayOnlyFile).exists();
}

bool ProjectFolder::isProbablyValid(std::string_view dir) {
    return StateFile(dir, projectFiles::kIndex).exists();
}

}
