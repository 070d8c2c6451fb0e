/*
 * Keeps what is known about a project's sync, owner and origin as small text files in the
 * project's own folder, where a missing file is itself an answer. Readers and writers go through
 * StateFile, which turns an empty folder name into "absent". Whether work is unsent is settled
 * from the sync word, the local mark and a digest over the documents and media, compared with the
 * digest recorded at the last sync. Folders without such a record fall back to file dates. Content
 * hashes are cached for the whole process behind a mutex; all else is read from disk on each call.
 */
#include "data/projects/store/ProjectFolder.h"

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "data/account/UserItem.h"
#include "data/courses/DIYProgress.h"
#include "data/projects/store/ProjectPaths.h"
#include "util/Utils.h"
#include "util/files/Listing.h"
#include "util/files/Paths.h"
#include "util/text/Encodings.h"
#include "util/text/Numbers.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

constexpr std::string_view kRemoteFile = "remote.txt";
constexpr std::string_view kLocalFile = "local.txt";
constexpr std::string_view kPlaceholderFile = "placeholder.txt";
constexpr std::string_view kSyncFile = "syncing.txt";
constexpr std::string_view kAuthFile = "auth.txt";
constexpr std::string_view kOwnerFile = "owner.txt";
constexpr std::string_view kUploadDownloadFile = "uldl.txt";
constexpr std::string_view kCourseModuleFile = "coursemodule.txt";
constexpr std::string_view kProgressFile = "diy_progress.json";
constexpr std::string_view kPlayOnlyFile = "playonly.txt";
constexpr std::string_view kSyncedFile = "synced.txt";
/// In the record, where no digest is known.
constexpr std::string_view kNoDigest = "-";

// These limits apply to reading only: the file is read whole and then cut. A 64-bit number takes
// at most 20 characters, so 50 bytes never cut one short.
constexpr size_t kMaxTimeBytes = 50;
constexpr size_t kMaxOwnerBytes = 100;
constexpr size_t kMaxPlaceholderBytes = 63;

// The position in the array is the enumerator's numeric value: reading casts the index to the
// state, and writing indexes by the state. A new order here or in the enum would change the
// meaning of files already on disk.
constexpr std::array<std::string_view, 4> kSyncWords = {"DSND", "DRCV", "SEND", "RECV"};  // by state
constexpr std::string_view kAnonymousWord = "ANON";
constexpr std::string_view kAuthenticatedWord = "AUTH";

/// One file of a folder. Without a folder it is absent and cannot be written.
class StateFile {
public:
    StateFile(std::string_view dir, std::string_view name) : m_sPath(dir.empty() ? "" : util::joinPath(dir, name)) {}

    const std::string& path() const { return m_sPath; }
    bool exists() const { return !m_sPath.empty() && Utils::fileExists(m_sPath); }
    // An absent file and an empty one both give an empty string, so a caller that must tell them
    // apart asks exists() first.
    std::string text(size_t limit = std::string::npos) const {
        return exists() ? Utils::readFile(m_sPath).substr(0, limit) : std::string();
    }

    bool write(std::string_view text) const { return !m_sPath.empty() && Utils::write(m_sPath, text); }
    // True means that the file is not there afterwards, so removing an absent one succeeds, also
    // when there is no folder.
    bool remove() const { return !exists() || Utils::removeFile(m_sPath); }
    // For facts whose "no" is the absence of the file: an unwanted state deletes it, and the text
    // is then ignored.
    bool writeIf(bool wanted, std::string_view text) const { return wanted ? write(text) : remove(); }

private:
    std::string m_sPath;
};

/// A file's identity on the disk: a write replaces the file whole, so a changed file has another.
struct FileStamp {
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Follows links, so a link to a regular file gets the stamp of its target. A missing path, a
// folder or a device has no stamp.
std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005. The int64_t must
    // come before the multiplication, so that it is done in 64 bits.
    return FileStamp{info.st_ino, info.st_size, int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

/// The content hashes of files that did not change since they were last hashed, so that asking a folder with large
/// media many times costs little. The start-up's thread may ask as well as the main one.
std::string hashOf(const std::string& path) {
    // The mutex guards only the map. Hashing happens outside it, so a large file on one thread
    // does not hold up the other; at worst both hash the same file and store the same result.
    static std::mutex mutex;
    static std::map<std::string, std::pair<FileStamp, std::string>, std::less<>> known;
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) return {};
    {
        const std::scoped_lock lock(mutex);
        if (const auto found = known.find(path); found != known.end() && found->second.first == *stamp)
            return found->second.second;
    }
    std::string hash = Utils::sha(path);
    // A file replaced while it was read has another stamp now, and its hash is not kept.
    if (hash.empty() || stampOf(path) != stamp) return hash;
    constexpr size_t kMostKnown = 4096;
    const std::scoped_lock lock(mutex);
    // Dropping everything keeps the memory bounded and also sheds paths that no longer exist. The
    // price is hashing the files once more.
    if (known.size() >= kMostKnown) known.clear();
    known[path] = {*stamp, hash};
    return hash;
}

/// The files of the work, by the name that they have in the digest, and where they lie. A medium moves from
/// "commit/" to "assets/" once it went up, and stays the same work.
std::map<std::string, std::string> workFiles(std::string_view dir) {
    // A sorted map, so the digest does not depend on the order in which the disk lists the files.
    std::map<std::string, std::string> files;
    // Entered without a check: if the document is missing, its hash is empty and no digest comes
    // about.
    files.emplace(projectFiles::kIndex, util::joinPath(dir, projectFiles::kIndex));
    const std::string levels = util::joinPath(dir, projectFiles::kLevels);
    for (const util::DirEntry& level : util::listDir(levels)) {
        if (!level.isDirectory()) continue;
        const std::string name =
            util::joinPath(util::joinPath(projectFiles::kLevels, level.name), projectFiles::kIndex);
        const std::string path = util::joinPath(util::joinPath(levels, level.name), projectFiles::kIndex);
        // A level's folder may lack a document, as that of level 0 does when it holds only a
        // picture; it then adds nothing to the work.
        if (Utils::fileExists(path)) files.emplace(name, path);
    }
    for (const std::string_view folder : {projectFiles::kAssets, projectFiles::kCommit}) {
        const std::string media = util::joinPath(dir, folder);
        for (const util::DirEntry& entry : util::listDir(media)) {
            if (entry.kind == util::DirEntry::Kind::Directory) continue;
            // Assignment, not emplace: "commit/" comes second and wins. With a.png in both folders
            // there is one entry, "media/a.png", and it points to the file in "commit/".
            files["media/" + entry.name] = util::joinPath(media, entry.name);
        }
    }
    return files;
}

std::optional<std::filesystem::file_time_type> modifiedAt(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? std::nullopt : std::optional(time);
}

/// A folder from before the record: its work changed after "remote.txt" was written, a second's grace for the
/// files of one download or upload; one of the user's that never had "remote.txt" was never sent.
bool changedSinceRemoteWritten(std::string_view dir) {
    const std::optional<std::filesystem::file_time_type> synced = modifiedAt(util::joinPath(dir, kRemoteFile));
    // Without "remote.txt" the place decides: a folder among the user's projects or a temporary
    // one counts as changed, and one elsewhere does not.
    if (!synced)
        return util::isInsideDir(dir, ProjectPaths::getUserProjectParentDir()) ||
               ProjectPaths::isTemporaryProjectDir(dir);
    for (const auto& [name, path] : workFiles(dir)) {
        const std::optional<std::filesystem::file_time_type> changed = modifiedAt(path);
        // Strictly later than the grace: with "remote.txt" written at 12:00:00, a file of 12:00:01
        // does not count and one of 12:00:02 does. A file whose date cannot be read is passed
        // over.
        if (changed && *changed > *synced + std::chrono::seconds(1)) return true;
    }
    return false;
}

}

ProjectRemoteState ProjectFolder::readRemoteState(std::string_view dir) {
    const StateFile file(dir, kRemoteFile);
    if (!file.exists()) return {};
    return {true, Utils::parseLong(file.text(kMaxTimeBytes))};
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
    // The name ends at the first zero byte, if there is one; without one, find gives npos and the
    // whole text is kept.
    return {true, name.substr(0, name.find('\0'))};
}

bool ProjectFolder::writePlaceholderState(std::string_view dir, const ProjectPlaceholderState& state) {
    return StateFile(dir, kPlaceholderFile).writeIf(state.exists, state.name);
}

ProjectSyncState ProjectFolder::readSyncState(std::string_view dir) {
    // The whole content must equal a word. An absent file reads as empty text, matches none and so
    // means None, like an unknown word.
    const auto word = std::ranges::find(kSyncWords, StateFile(dir, kSyncFile).text());
    return word == kSyncWords.end() ? ProjectSyncState::None : static_cast<ProjectSyncState>(word - kSyncWords.begin());
}

bool ProjectFolder::writeSyncState(std::string_view dir, ProjectSyncState state) {
    return StateFile(dir, kSyncFile).writeIf(state != ProjectSyncState::None, syncStateName(state));
}

std::string_view ProjectFolder::syncStateName(ProjectSyncState state) {
    // None has no word and must be caught before the cast, which would otherwise index the array
    // with it.
    return state == ProjectSyncState::None ? std::string_view() : kSyncWords[static_cast<size_t>(state)];
}

bool ProjectFolder::holdsUnsentWork(std::string_view dir) {
    // The cheap signs come first; the folder's files are looked at, and perhaps hashed, only when
    // neither the sync word nor "local.txt" has settled it.
    return hasUnsentWork(readSyncState(dir)) || StateFile(dir, kLocalFile).exists() || workDiffersFromLastSync(dir);
}

bool ProjectFolder::workDiffersFromLastSync(std::string_view dir) {
    // Without its document a folder holds nothing that counts as work, whatever media lie in it.
    if (dir.empty() || !isProbablyValid(dir)) return false;
    const ProjectSyncRecord record = readSyncRecord(dir);
    if (!record.exists) return changedSinceRemoteWritten(dir);
    // Doubt counts as a difference: a record without a digest differs, and so does a folder whose
    // digest cannot be made now, since an empty digest never equals a recorded one.
    return record.digest.empty() || record.digest != workDigest(dir);
}

std::string ProjectFolder::workDigest(std::string_view dir) {
    if (dir.empty() || !isProbablyValid(dir)) return {};
    std::string listing;
    for (const auto& [name, path] : workFiles(dir)) {
        // A file that does not read is no work that was recorded: the digest is then one that nothing matches.
        const std::string hash = hashOf(path);
        if (hash.empty()) return {};
        // One line for each file, such as "media/cat.png", a tab and its hash. The name is the one
        // from workFiles and not the path, so a medium that moves from "commit/" to "assets/"
        // leaves the digest as it was.
        listing += name + '\t' + hash + '\n';
    }
    return Utils::shaForString(listing);
}

ProjectSyncRecord ProjectFolder::readSyncRecord(std::string_view dir) {
    const StateFile file(dir, kSyncedFile);
    if (!file.exists()) return {};
    const std::string text = file.text(kMaxTimeBytes + 2 * kMaxTimeBytes);
    const size_t space = text.find(' ');
    // The text is a digest, then optionally a space and a version. "- 17" gives no digest and
    // version 17; "-" alone gives neither, because npos makes substr take the whole text and the
    // dash does not look like a hash.
    ProjectSyncRecord record{.exists = true, .digest = text.substr(0, space)};
    if (!Utils::looksLikeSha(record.digest)) record.digest.clear();
    if (space != std::string::npos) {
        // A version that is not a number stays unset, which is not the same as version 0.
        if (const std::string version = text.substr(space + 1); Utils::isLong(version))
            record.version = Utils::parseLong(version);
    }
    return record;
}

bool ProjectFolder::writeSyncRecord(std::string_view dir, const ProjectSyncRecord& record) {
    std::string text = record.digest.empty() ? std::string(kNoDigest) : record.digest;
    if (record.version) text += ' ' + std::to_string(*record.version);
    return StateFile(dir, kSyncedFile).writeIf(record.exists, text);
}

bool ProjectFolder::recordInStep(std::string_view dir, std::optional<int64_t> version) {
    // Takes the digest of the folder as it is at this moment, so call it only while the work
    // matches what the service has: a change made before the call would be recorded as synced. If
    // a file does not read, the record has no digest and the folder goes on counting as changed.
    return writeSyncRecord(dir, {.exists = true, .digest = workDigest(dir), .version = version});
}

bool ProjectFolder::recordBase(std::string_view dir, std::optional<int64_t> version) {
    // Only the version changes. The old digest stays, so work changed since the last sync still
    // shows as different. A folder that had no record gets one without a digest, and from then on
    // counts as different.
    ProjectSyncRecord record = readSyncRecord(dir);
    record.exists = true;
    record.version = version;
    return writeSyncRecord(dir, record);
}

void ProjectFolder::resetInterruptedTransfer(std::string_view dir) {
    // Read once, so both tests below see the state from before any write. NeedsPush and None are
    // left as they are.
    const ProjectSyncState state = readSyncState(dir);
    if (state == ProjectSyncState::Sending) writeSyncState(dir, ProjectSyncState::NeedsPush);
    if (state == ProjectSyncState::Receiving || state == ProjectSyncState::NeedsPull) _keepUnsentWork(dir, state);
}

void ProjectFolder::clearDownloadState(std::string_view dir) {
    const ProjectSyncState state = readSyncState(dir);
    // With nothing unsent, any state is dropped. Otherwise a pending download turns into an
    // upload, since carrying it out could overwrite the work, and the remaining states stay.
    if (!holdsUnsentWork(dir)) {
        writeSyncState(dir, ProjectSyncState::None);
    } else if (state == ProjectSyncState::Receiving || state == ProjectSyncState::NeedsPull) {
        writeSyncState(dir, ProjectSyncState::NeedsPush);
    }
}

/// A folder that was to come down, but holds a change made here: a clock had it wrong, and the change is sent.
void ProjectFolder::_keepUnsentWork(std::string_view dir, ProjectSyncState state) {
    // The same signs as in holdsUnsentWork but for the sync word, which the caller has already
    // found to be one of a download.
    const bool changedHere = StateFile(dir, kLocalFile).exists() || workDiffersFromLastSync(dir);
    if (changedHere) {
        writeSyncState(dir, ProjectSyncState::NeedsPush);
    } else if (state == ProjectSyncState::Receiving) {
        // A download that was cut short starts over; NeedsPull already says so and needs no write.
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
    // Unknown removes the file. A failure ends here, before the owner is touched, so the old owner
    // is not lost while the old word may still stand.
    if (!StateFile(dir, kAuthFile).writeIf(state != ProjectAuthState::Unknown, word)) return false;
    // Whose account it is, so that no other child who signs in here gets it; an owner nobody knows now stays.
    const StateFile owner(dir, kOwnerFile);
    if (state != ProjectAuthState::Authenticated) return owner.remove();
    const std::string user = UserItem::staticIsSignedIn() ? UserItem::staticUsername() : std::string();
    return user.empty() || owner.write(user);
}

std::string ProjectFolder::readOwner(std::string_view dir) {
    // An owner counts only beside the word for a signed-in account; a leftover "owner.txt" is
    // ignored. Empty means that nobody is known, and handOverProjectsStatic then leaves the folder
    // where it is.
    if (readAuthState(dir) != ProjectAuthState::Authenticated) return {};
    return StateFile(dir, kOwnerFile).text(kMaxOwnerBytes);
}

bool ProjectFolder::forgetService(std::string_view dir) {
    // The chain stops at the first file that will not go, and the result is then false.
    // "local.txt", the course module and the tutorial's progress are not touched.
    bool done = StateFile(dir, kRemoteFile).remove() && StateFile(dir, kSyncedFile).remove() &&
                StateFile(dir, kPlaceholderFile).remove() && StateFile(dir, projectFiles::kSummary).remove() &&
                StateFile(dir, kUploadDownloadFile).remove();
    // The call stands before `done` so that it runs even after a failed removal; the same holds
    // for the next line. The anonymous state also removes the owner, and it keeps the folder from
    // being deleted at sign-out.
    done = writeAuthState(dir, ProjectAuthState::Anonymous) && done;
    return writeSyncState(dir, ProjectSyncState::NeedsPush) && done;
}

ProjectAuthState ProjectFolder::currentAuthState() {
    return UserItem::staticIsSignedIn() ? ProjectAuthState::Authenticated : ProjectAuthState::Anonymous;
}

bool ProjectFolder::projectRequiresUploadDownload(std::string_view dir) {
    // Only the presence of the file counts; its text is not read here.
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
    // The path is built here and not by a StateFile, so the empty folder name has to be caught by
    // hand.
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
    // Tests only that the document is there, not that it can be read. workDigest and
    // workDiffersFromLastSync depend on this before they look at any other file.
    return StateFile(dir, projectFiles::kIndex).exists();
}

}
