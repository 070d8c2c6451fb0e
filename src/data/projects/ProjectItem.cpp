// Reading a project's folder, and what can be asked of it. The changes are in ProjectItemEdits.cpp.

#include "data/projects/ProjectItem.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectHelper.h"
#include "engine/core/Log.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

// Codes outside 0 to 3 share the text of code 0, so a higher code needs both a new text and a
// higher limit here.
constexpr int kLastIssueCode = 3;
constexpr int kFixableCode = 1;

}

// The folder must be set before refreshModel, which builds its paths from it and returns at once
// when it is empty.
bool ProjectItem::init(const ProjectItemSpec& spec) {
    m_sId = spec.id;
    m_sDir = spec.path;
    refreshModel();
    return true;
}

// The order matters: the document's name replaces a placeholder's, and the summary comes last
// because applySummary offers its name only when the document was not valid and no name is known.
void ProjectItem::refreshModel() {
    if (m_sDir.empty()) return;
    m_bElsewhere = Utils::isLink(m_sDir);
    if (m_bElsewhere) {
        // Only its name is read, for the list; it stands as a project that does not open.
        _readDocument();
        // Overrides what _readDocument found, since a readable document behind the link would
        // otherwise leave the handle valid.
        m_bReady = true;
        m_bValid = false;
        return;
    }
    _readStateFiles();
    _readDocument();
    util::JsonDocument summary;
    if (JsonUtils::readUnencrypted(summary, _file(projectFiles::kSummary)) && summary.IsObject()) applySummary(summary);
}

void ProjectItem::_readStateFiles() {
    if (const ProjectRemoteState remote = readRemoteState(m_sDir); remote.exists) {
        m_iModified = remote.timestamp;
        m_bRemote = true;
    }
    // With a sync at 100 and a local change at 250 the result is 250; with a local change at 80 it
    // stays 100.
    if (const ProjectLocalState local = readLocalState(m_sDir); local.exists)
        m_iModified = std::max(m_iModified, local.timestamp);
    m_syncState = readSyncState(m_sDir);

    ProjectPlaceholderState placeholder = readPlaceholderState(m_sDir);
    m_bPlaceholder = placeholder.exists;
    if (m_bPlaceholder) m_sName = std::move(placeholder.name);
}

// There are three outcomes: no readable file leaves both flags false, text that is not a JSON
// object gives ready but not valid, and an object gives both.
void ProjectItem::_readDocument() {
    // A refresh after the document went away or broke must not keep reporting the old one.
    m_bReady = false;
    m_bValid = false;
    const std::optional<std::string> text = Utils::read(getProjectIndexFilePath());
    if (!text) return;
    m_bReady = true;

    util::JsonDocument document;
    if (!JsonUtils::readFromString(document, *text) || !document.IsObject()) return;
    parseNameAndId(ProjectHelper::projectOf(document));
    m_bValid = true;
}

// A key that is absent leaves its field alone, so a name taken from the placeholder survives a
// document without one.
void ProjectItem::parseNameAndId(const util::JsonValue& project) {
    const auto readIfPresent = [&](std::string_view key, std::string& field) {
        if (JsonUtils::find(project, key)) field = JsonUtils::getString(project, key);
    };
    readIfPresent("name", m_sName);
    // "projectName" wins over "name", which can belong to the first level: with "name" as "Level
    // 1" and "projectName" as "Castle", the project is called "Castle".
    m_sName = JsonUtils::getString(project, "projectName", m_sName);
    readIfPresent("originalid", m_sDocOriginalId);
    readIfPresent("projectType", m_facts.projectType);
    m_bHasDescription |= !JsonUtils::getString(project, "description").empty();
}

void ProjectItem::applySummary(const util::JsonValue& record) {
    ProjectFacts facts = ProjectFacts::read(record);
    // These two are carried over because the facts are replaced as a whole; deserializeRemixList
    // fills them from a remix list's reply.
    facts.slocs = m_facts.slocs;
    facts.publishedDate = m_facts.publishedDate;
    m_facts = std::move(facts);
    setPrivilege(m_facts.auth);
    if (!m_bValid && m_sName.empty()) m_sName = JsonUtils::getString(record, "name");
}

bool ProjectItem::isOriginalCommunityProject() const {
    return m_facts.originalId.empty() && m_facts.originalProjectName.empty();
}

// A project already on the service passes at once. Another needs its document at hand, not just a
// placeholder, and no newer state waiting to be pulled.
bool ProjectItem::canPublish() const {
    return m_bRemote || (!_isMerePlaceholder() && !requiresPull());
}

std::string ProjectItem::getOpenError() const {
    if (m_bElsewhere) return VexlorI18N::get("TEXT_MYPROJECTS_ELSEWHERE");
    util::JsonDocument report;
    JsonUtils::read(report, _file("unsupported.json"));
    const int issue = JsonUtils::getInteger(report, "issueCode");
    // Issue 2 picks TEXT_PROJECTS_ERRORCODE_2, while 7 or -1 picks TEXT_PROJECTS_ERRORCODE_0.
    const std::string& error =
        VexlorI18N::get(fmt::format("TEXT_PROJECTS_ERRORCODE_{}", issue >= 0 && issue <= kLastIssueCode ? issue : 0));
    if (JsonUtils::getInteger(report, "fixCode") != kFixableCode) return error;
    return VexlorI18N::format("TEXT_PROJECTS_ERROROPEN_FMT", error, VexlorI18N::get("TEXT_PROJECTS_FIXCODE_1"));
}

std::string ProjectItem::getDirWithoutSlash() const {
    std::string dir = m_sDir;
    return Utils::ensureDirPathWithoutSlash(dir);
}

// Without this check a handle without a folder would yield a bare relative name.
std::string ProjectItem::_file(std::string_view name) const {
    return m_sDir.empty() ? std::string() : util::joinPath(m_sDir, name);
}

std::string ProjectItem::getPathForImage(std::string_view image) const {
    if (Utils::fileExists(image)) return std::string(image);
    // Nothing is put between folder and image here, so the separator has to come from the strings
    // themselves.
    const std::string uploaded = _file(projectFiles::kAssets).append(image);
    return Utils::fileExists(uploaded) ? uploaded : _file(projectFiles::kCommit).append(image);
}

// Any subfolder counts here, even one whose name getLevelIndexFiles would skip.
bool ProjectItem::hasLevels() const {
    return !m_sDir.empty() && Utils::hasSubDir(_file(projectFiles::kLevels));
}

std::vector<std::string> ProjectItem::getLevelIndexFiles() const {
    if (m_sDir.empty()) return {};
    const std::string levelsDir = _file(projectFiles::kLevels);
    std::vector<int> levels;
    for (const std::string& name : Utils::getSubDirs(levelsDir)) {
        const int level = Utils::parseInt(name);
        // Turning the number back into text rejects names such as "02" or "3a", so no level is
        // listed twice or under a path that differs from its folder.
        if (level >= 1 && name == std::to_string(level)) levels.push_back(level);
    }
    // Sorting numbers rather than names puts level 10 after level 2.
    std::ranges::sort(levels);

    std::vector<std::string> files;
    for (const int level : levels) files.push_back(fmt::format("{}{}/{}", levelsDir, level, projectFiles::kIndex));
    return files;
}

// Reads the files again instead of printing the members, so it can differ from what the handle
// holds.
void ProjectItem::debugLog() const {
    if (const auto remote = readRemoteState(m_sDir); remote.exists) engine::log("remote.txt {}", remote.timestamp);
    if (const auto local = readLocalState(m_sDir); local.exists) engine::log("local.txt {}", local.timestamp);
    if (const auto state = syncStateName(readSyncState(m_sDir)); !state.empty()) engine::log("sync.txt {}", state);
    if (isProbablyValid(m_sDir)) engine::log("index.json {}", Utils::readFile(getProjectIndexFilePath()));
    for (const std::string& name : Utils::getFiles(m_sDir)) engine::logLine(name);
}

}
