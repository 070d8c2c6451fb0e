#include "designer/levels/EdittimeLevelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "command/ProjectEditorCommandManager.h"
#include "data/i18n/VexlorI18N.h"
#include "designer/ScreenshotManager.h"
#include "engine/core/DurableFiles.h"
#include "engine/core/Log.h"
#include "runtime/format/Serialize.h"
#include "runtime/scheduler/Runtime.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/UniqueNameGenerator.h"

using runtime::LevelSummary;
using runtime::Runtime;

namespace editor {

namespace {

constexpr int kFirst = LevelSummary::kFirstLevelId;
constexpr const char* kLevelFiles[] = {"index.json", "screenshot.png", "screenshot_preview.png"};
constexpr const char* kPictures[] = {"screenshot.png", "screenshot_preview.png"};

void resetDocument(LevelSummary& level) {
    util::JsonDocument empty;
    empty.SetObject();
    level.getDoc().Swap(empty);
}

/// The number that a level folder is named by; none for any other name.
std::optional<int> levelNumber(std::string_view name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size() || number < 0) return std::nullopt;
    return number;
}

}

// The editor's flows

void EdittimeLevelManager::onStartBeforeLoadingProject() {
    for (const auto& level : m_vLevels) {
        level->setCacheDirty(false);
        resetDocument(*level);
    }
    m_bLevelSummariesDirty = false;
    m_bCurrentLevelModified = false;
    m_iCurrentLevelId = kFirst;
}

void EdittimeLevelManager::onStartAfterLoadingProject(std::shared_ptr<runtime::RuntimeLevelManager> runtimeLevels,
                                                      std::string_view projectDir) {
    m_pRuntimeLevels = std::move(runtimeLevels);
    m_vLevels = m_pRuntimeLevels ? m_pRuntimeLevels->getSharedLevelSummaries() : Levels();
    m_sProjectDir = projectDir;
    runtime::Utils::ensureDirPathIsValid(m_sProjectDir);
    _cleanLevelsLeftByCrashOrKilledApp();
}

void EdittimeLevelManager::_cleanLevelsLeftByCrashOrKilledApp() {
    // Without the first level nothing says which folders are saved levels: keep them all.
    if (!_findLevel(kFirst)) return;
    const std::string parent = m_sProjectDir + "level/";
    const auto saved = static_cast<int>(m_vLevels.size());
    // Nor when the levels after a deletion could not all move down: they do so now, or everything stays.
    if (!_finishMovingLevelsDown(parent, saved)) return;
    for (const std::string& name : runtime::Utils::getSubDirs(parent)) {
        const std::optional<int> number = levelNumber(name);
        if (number && *number >= saved) runtime::Utils::removeDir(parent + name);
    }
    for (const std::string& name : runtime::Utils::getSubDirs(parent)) {
        ScreenshotManager(parent + name + "/").deleteScreenshotPreview();
    }
    ScreenshotManager manager(m_sProjectDir);
    manager.deleteScreenshotPreview();
    manager.deleteLevelsScreenshotPreview();
}

bool EdittimeLevelManager::_finishMovingLevelsDown(const std::string& parent, int saved) {
    // The saved levels are numbered 1, 2, ... after the first in the order of the list; a save whose move of a level
    // failed left it, and those after it, at their numbers from before the deletion, in the same order.
    std::vector<int> numbers;
    for (const std::string& name : runtime::Utils::getSubDirs(parent)) {
        const std::optional<int> number = levelNumber(name);
        if (number && *number != kFirst && std::to_string(*number) == name) numbers.push_back(*number);
    }
    std::ranges::sort(numbers);
    for (int place = 1; place <= static_cast<int>(numbers.size()) && place < saved; ++place) {
        const int number = numbers[place - 1];
        if (number == place) continue;
        const std::string from = parent + std::to_string(number);
        if (engine::durable::renameForGood(from, parent + std::to_string(place)) == engine::durable::Renamed::No) {
            engine::log("The level folder {} could not move down: {}", from, std::strerror(errno));
            return false;
        }
    }
    return true;
}

void EdittimeLevelManager::cacheCurrentLevelIfModified(bool ensurePreview) {
    if (m_bCurrentLevelModified) {
        _cacheCurrentLevelData(true);
        const std::string dir = m_iCurrentLevelId == kFirst ? m_sProjectDir : getLevelDir(m_iCurrentLevelId);
        if (m_iCurrentLevelId != kFirst) runtime::Utils::ensureDir(dir, true);
        ScreenshotManager(dir).updateScreenshotPreview();
    } else if (ensurePreview && m_iCurrentLevelId == kFirst) {
        ScreenshotManager manager(m_sProjectDir);
        if (!manager.hasScreenshotPreview()) manager.updateScreenshotPreview();
    }
    m_bCurrentLevelModified = false;
}

void EdittimeLevelManager::_cacheLevelData(int id, bool dirty) {
    LevelSummary* level = _findLevel(id);
    if (!level) return;
    runtime::SerializeContext context;
    context.m_bLevelOnly = id != kFirst;
    runtime::Serialize::serialize(level->getDoc(), context);
    level->setCached(true);
    level->setCacheDirty(dirty);
}

bool EdittimeLevelManager::onSaveProject() {
    cacheCurrentLevelIfModified(true);
    // A save writes nothing through a link: what lies beyond it is not the project's.
    if (!_takeInLinkedFolders()) return false;
    // A level whose document did not reach its file keeps its folder and number: nothing that refers to it moves.
    // Nor does the picture of what was not saved take the saved picture's place.
    if (!_saveCache()) return false;
    for (const auto& level : m_vLevels) {
        if (level->isDeleted()) continue;
        const int id = level->getLevelId();
        ScreenshotManager pictures(id == kFirst ? m_sProjectDir : getLevelDir(id));
        // The stage shows only the level being edited. Another level that has no picture yet gets the one of a new
        // level, as its card shows, and never a picture of some other level.
        const bool ownPicture = pictures.hasScreenshotPreview() || pictures.hasScreenshot() ||
                                (id == kFirst && runtime::Utils::fileExists(getLevelDir(kFirst) + "screenshot.png"));
        if (id != m_iCurrentLevelId && !ownPicture) pictures.updateBlankScreenshotPreview();
        pictures.ensureScreenshotWhenSavingProject();
    }
    const bool moved = _removeDeletedLevels();
    _shareLevelSummariesWithRuntime();
    return moved;
}

bool EdittimeLevelManager::_takeInLinkedFolders() const {
    if (!runtime::Utils::takeInLinkedFolder(m_sProjectDir + "level/")) return false;
    // The first level's folder holds its own picture.
    bool taken = runtime::Utils::takeInLinkedFolder(getLevelDir(kFirst));
    for (const auto& level : m_vLevels) {
        if (!level->isDeleted()) taken = runtime::Utils::takeInLinkedFolder(getLevelDir(level->getLevelId())) && taken;
    }
    return taken;
}

bool EdittimeLevelManager::_saveCache() {
    if (m_bLevelSummariesDirty) {
        if (LevelSummary* first = _findLevel(kFirst)) {
            const std::vector<LevelSummary*> kept = getLevelSummaries();
            runtime::Serialize::serializeLevelSummaries(first->getDoc(), kept);
            first->setCacheDirty(true);
        }
        m_bLevelSummariesDirty = false;
    }
    bool written = true;
    const auto write = [&](LevelSummary& level) {
        if (!level.isCacheDirty()) return;
        // The folder of a deleted level goes next; its document need not reach it.
        if (level.isDeleted()) {
            level.setCacheDirty(false);
            return;
        }
        const int id = level.getLevelId();
        if (id != kFirst) runtime::Utils::makeDirs(getLevelDir(id));
        if (runtime::Serialize::save(level.getDoc(), _levelFile(id))) {
            level.setCacheDirty(false);
        } else {
            written = false;
        }
    };
    // The first level's document lists the others, so it goes last, and only once they are all on the disk: a power
    // cut, a kill or a full disk in between never leaves it naming a level that has no document.
    for (const auto& level : m_vLevels)
        if (level->getLevelId() != kFirst) write(*level);
    if (LevelSummary* first = _findLevel(kFirst); first && written) write(*first);
    if (!written) {
        // The list must be written again with the next try.
        m_bLevelSummariesDirty = true;
        return false;
    }
    for (const auto& level : m_vLevels) level->setCleanupIfProjectNotSaved(false);
    return true;
}

bool EdittimeLevelManager::_removeDeletedLevels() {
    int kept = 0;
    bool moving = true;
    bool currentMoved = false;
    for (const auto& level : m_vLevels) {
        const int id = level->getLevelId();
        if (id != kFirst && level->isDeleted()) {
            const std::string dir = getLevelDir(id);
            if (runtime::Utils::dirExists(dir)) runtime::Utils::removeDir(dir);
            continue;
        }
        // Also a level that an earlier save could not move. Once one cannot, the rest keep their numbers for the next
        // save: the place below them is still that level's folder.
        if (moving && id != kFirst && id != kept) {
            std::string from = getLevelDir(id);
            std::string to = getLevelDir(kept);
            runtime::Utils::ensureDirPathWithoutSlash(from);
            runtime::Utils::ensureDirPathWithoutSlash(to);
            if (runtime::Utils::dirExists(to)) runtime::Utils::removeDir(to);
            // One whose folder could not be synced after it has moved all the same.
            if (engine::durable::renameForGood(from, to) == engine::durable::Renamed::No) {
                engine::log("The level folder {} could not move down: {}", from, std::strerror(errno));
                moving = false;
                m_bLevelSummariesDirty = true;
                ++kept;
                continue;
            }
            if (id == m_iCurrentLevelId && !currentMoved) {
                m_iCurrentLevelId = kept;
                currentMoved = true;
            }
            level->setLevelId(kept);
            level->setScreenshotDir(getLevelDir(kept));
        }
        ++kept;
    }
    std::erase_if(m_vLevels, [](const auto& level) { return level->isDeleted(); });
    // The runtime loads by the same numbers, or a switch after this save would find nothing.
    if (m_pRuntimeLevels) m_pRuntimeLevels->setCurrentLevelId(m_iCurrentLevelId);
    return moving;
}

void EdittimeLevelManager::onSaveProjectNo() {
    for (const auto& level : m_vLevels) {
        const int id = level->getLevelId();
        if (id == kFirst || !level->requiresCleanupIfProjectNotSaved()) continue;
        const std::string dir = getLevelDir(id);
        if (runtime::Utils::dirExists(dir)) runtime::Utils::removeDir(dir);
    }
}

int EdittimeLevelManager::onAppEnterBackground() {
    const int shown = getNextCurrentLevelIfCurrentIsDeleted();
    for (const auto& level : m_vLevels) {
        if (level->getCommandManager()) level->getCommandManager()->clear();
    }
    _shareLevelSummariesWithRuntime();
    return shown;
}

// Level operations

int EdittimeLevelManager::addLevelAtEndAndSync(std::string_view name) {
    cacheCurrentLevelIfModified(true);
    m_iCurrentLevelId = addLevelAtEnd(name);
    _shareLevelSummariesWithRuntime();
    return m_iCurrentLevelId;
}

int EdittimeLevelManager::addLevelAtEnd(std::string_view name) {
    LevelSummary& level = _prepareLevelAtEnd(name);
    if (const LevelSummary* first = _findLevel(kFirst)) level.initEmptyLevelAndCopyAttributes(*first);
    level.setCached(true);
    level.setCacheDirty(true);
    level.setScreenshotDir(getScreenshotDir(level.getLevelId(), true));
    ScreenshotManager(level.getScreenshotDir()).updateBlankScreenshotPreview();
    level.setName(level.getName());
    return level.getLevelId();
}

LevelSummary& EdittimeLevelManager::_prepareLevelAtEnd(std::string_view name) {
    // After every level so far, also one that a failed save left at its number from before a deletion.
    int id = 0;
    for (const auto& level : m_vLevels) id = std::max(id, level->getLevelId() + 1);
    const std::string chosen = name.empty() || !isUniqueName(name) ? generateUniqueLevelName() : std::string(name);
    auto level = std::make_shared<LevelSummary>(chosen, "", id);
    level->setTag(0);
    level->setCleanupIfProjectNotSaved(true);
    resetDocument(*level);
    m_vLevels.push_back(level);
    runtime::Utils::makeDirs(getLevelDir(id));
    m_bLevelSummariesDirty = true;
    return *level;
}

int EdittimeLevelManager::duplicateLevel(int sourceId, std::string_view name) {
    const LevelSummary* source = _findLevel(sourceId);
    std::string chosen(name);
    if (chosen.empty() || !isUniqueName(chosen)) chosen = generateCopiedLevelName(source ? source->getName() : "");
    LevelSummary& copy = _prepareLevelAtEnd(chosen);
    const int id = copy.getLevelId();
    _copyLevel(sourceId, id);
    if (!copy.isCached()) _loadCacheLevel(id);
    copy.setScreenshotDir(getScreenshotDir(id, false));
    copy.setName(chosen);
    copy.setCacheDirty(true);
    m_bLevelSummariesDirty = true;
    return id;
}

void EdittimeLevelManager::_copyLevel(int sourceId, int targetId) {
    LevelSummary* source = _findLevel(sourceId);
    LevelSummary* target = _findLevel(targetId);
    if (!source || !target) return;
    const std::string to = getLevelDir(targetId);
    if (sourceId != kFirst) {
        const std::string from = getLevelDir(sourceId);
        for (const char* file : kLevelFiles) {
            if (runtime::Utils::fileExists(from + file)) runtime::Utils::copyFile(file, from, to);
        }
        target->copyData(*source);
        // A copy is a level of its own, whatever its source was.
        target->setDeleted(false);
    } else {
        for (const char* file : kPictures) {
            if (runtime::Utils::fileExists(m_sProjectDir + file)) runtime::Utils::copyFile(file, m_sProjectDir, to);
        }
        // Once the project has several levels its own picture shows them all, and the first level's is kept apart.
        const std::string own = getLevelDir(kFirst) + "screenshot.png";
        if (runtime::Utils::fileExists(own)) runtime::Utils::copyFile(own, to + "screenshot.png");
        if (!source->isCached()) _loadCacheLevel(sourceId);
        target->copyProjectDataToLevelData(*source);
    }
}

bool EdittimeLevelManager::_loadCacheLevel(int id) {
    LevelSummary* level = _findLevel(id);
    if (!level) return false;
    if (id != kFirst) runtime::Utils::makeDirs(getLevelDir(id));
    util::JsonDocument document;
    if (!runtime::Serialize::load(document, _levelFile(id)) || !document.IsObject()) return false;
    level->getDoc().Swap(document);
    level->setCached(true);
    return true;
}

bool EdittimeLevelManager::canOpenLevel(int id) const {
    const LevelSummary* level = _findLevel(id);
    if (!level) return false;
    if (level->isCached()) return true;
    util::JsonDocument document;
    return runtime::Serialize::load(document, _levelFile(id)) && document.IsObject();
}

void EdittimeLevelManager::renameLevel(int id, std::string_view name) {
    LevelSummary* level = _findLevel(id);
    if (!level) return;
    // A document that does not read is renamed in the list alone: nothing is written over it.
    const bool readable = level->isCached() || _loadCacheLevel(id);
    level->setName(name);
    if (readable) level->setCacheDirty(true);
    // The first level's document lists the names too.
    m_bLevelSummariesDirty = true;
}

void EdittimeLevelManager::deleteLevel(int id) {
    if (id == kFirst) return;
    if (LevelSummary* level = _findLevel(id)) level->setDeleted(true);
    m_bLevelSummariesDirty = true;
}

void EdittimeLevelManager::deleteAllLevels() {
    for (const auto& level : m_vLevels) {
        if (level->getLevelId() != kFirst) level->setDeleted(true);
    }
    m_bLevelSummariesDirty = true;
    _shareLevelSummariesWithRuntime();
}

// Queries

std::string EdittimeLevelManager::getCurrentLevelName() const {
    const LevelSummary* level = getCurrentLevel();
    return level ? level->getName() : std::string();
}

LevelSummary* EdittimeLevelManager::getLevelByIndex(int index) const {
    if (index < 0) return nullptr;
    for (const auto& level : m_vLevels) {
        if (level->isDeleted()) continue;
        if (index-- == 0) return level.get();
    }
    return nullptr;
}

std::vector<LevelSummary*> EdittimeLevelManager::getLevelSummaries() const {
    std::vector<LevelSummary*> levels;
    for (const auto& level : m_vLevels) {
        if (!level->isDeleted()) levels.push_back(level.get());
    }
    return levels;
}

int EdittimeLevelManager::getNumLevels() const {
    return static_cast<int>(std::ranges::count_if(m_vLevels, [](const auto& level) { return !level->isDeleted(); }));
}

std::vector<std::string> EdittimeLevelManager::getLevelDirs() const {
    std::vector<std::string> dirs;
    for (const auto& level : m_vLevels) {
        if (!level->isDeleted() && level->getLevelId() != kFirst) dirs.push_back(getLevelDir(level->getLevelId()));
    }
    return dirs;
}

std::string EdittimeLevelManager::getLevelDir(int id) const {
    return fmt::format("{}level/{}/", m_sProjectDir, id);
}

std::string EdittimeLevelManager::_levelFile(int id) const {
    return (id == kFirst ? m_sProjectDir : getLevelDir(id)) + "index.json";
}

std::string EdittimeLevelManager::getScreenshotDir(int id, bool create) const {
    if (id == kFirst) return m_sProjectDir;
    const std::string dir = getLevelDir(id);
    if (create && !runtime::Utils::dirExists(dir)) {
        runtime::Utils::makeDir(m_sProjectDir + "level/");
        runtime::Utils::makeDir(dir);
    }
    return dir;
}

int EdittimeLevelManager::getNextCurrentLevelIfCurrentIsDeleted() const {
    const LevelSummary* current = getCurrentLevel();
    return current && current->isDeleted() ? _levelAfterDeleting(m_iCurrentLevelId) : m_iCurrentLevelId;
}

int EdittimeLevelManager::_levelAfterDeleting(int id) const {
    if (id != m_iCurrentLevelId) return kFirst;
    const auto at = _findLevelIter(id);
    if (at == m_vLevels.end()) return kFirst;
    for (auto it = at; it != m_vLevels.end(); ++it) {
        if (!(*it)->isDeleted()) return (*it)->getLevelId();
    }
    for (auto it = at; it != m_vLevels.begin();) {
        --it;
        if (!(*it)->isDeleted()) return (*it)->getLevelId();
    }
    return kFirst;
}

bool EdittimeLevelManager::isUniqueName(std::string_view name) const {
    return std::ranges::none_of(m_vLevels,
                                [&](const auto& level) { return !level->isDeleted() && level->getName() == name; });
}

std::vector<std::string> EdittimeLevelManager::_getLevelNames() const {
    std::vector<std::string> names;
    for (const LevelSummary* level : getLevelSummaries()) names.push_back(level->getName());
    return names;
}

std::string EdittimeLevelManager::generateUniqueLevelName() const {
    return util::UniqueNameGenerator::generateNewName(VexlorI18N::get("TEXT_IDE_DEFAULT_LEVEL_NEW_NAME_FORMAT"),
                                                      VexlorI18N::get("TEXT_IDE_UNIQUE_LEVEL_NEW_NAME_FORMAT"),
                                                      _getLevelNames());
}

std::string EdittimeLevelManager::generateCopiedLevelName(std::string_view name) const {
    return util::UniqueNameGenerator::generateCopyName(name, VexlorI18N::get("TEXT_IDE_DEFAULT_LEVEL_DUP_NAME_FORMAT"),
                                                       VexlorI18N::get("TEXT_IDE_UNIQUE_LEVEL_DUP_NAME_FORMAT"),
                                                       _getLevelNames());
}

bool EdittimeLevelManager::isDirty() const {
    return m_bLevelSummariesDirty || std::ranges::any_of(m_vLevels, [](const auto& level) {
               return !level->isDeleted() && level->isCacheDirty();
           });
}

// Also when the first level is the one on display: one that was reloaded unchanged (as stop does) is not cached
// again by the save, and would keep the name it had before.
void EdittimeLevelManager::updateProjectNameFromRuntime() {
    LevelSummary* first = _findLevel(kFirst);
    if (!first || !first->isCached()) return;
    runtime::Serialize::serializeProjectNameFromRuntime(first->getDoc());
    first->setCacheDirty(true);
}

void EdittimeLevelManager::updateProjectMetadataFromRuntime() {
    LevelSummary* first = _findLevel(kFirst);
    if (!first || !first->isCached()) return;
    runtime::Serialize::serializeProjectMetadataFromRuntime(first->getDoc());
    first->setCacheDirty(true);
}

void EdittimeLevelManager::removeTutorialFromFirstLevel() {
    LevelSummary* first = _findLevel(kFirst);
    if (!first) return;
    if (!first->isCached() && !_loadCacheLevel(kFirst)) return;
    util::JsonDocument& document = first->getDoc();
    if (!document.IsObject() || !document.HasMember("notes")) return;
    document.RemoveMember("notes");
    first->setCacheDirty(true);
}

// The list

void EdittimeLevelManager::_shareLevelSummariesWithRuntime() {
    if (!m_pRuntimeLevels) return;
    Levels& shared = m_pRuntimeLevels->getSharedLevelSummaries();
    shared.clear();
    for (const auto& level : m_vLevels) {
        if (!level->isDeleted()) shared.push_back(level);
    }
}

void EdittimeLevelManager::_clearCache() {
    for (const auto& level : m_vLevels) {
        level->setCacheDirty(false);
        resetDocument(*level);
    }
    m_bLevelSummariesDirty = false;
}

LevelSummary* EdittimeLevelManager::_findLevel(int id) const {
    const auto found = _findLevelIter(id);
    return found == m_vLevels.end() ? nullptr : found->get();
}

EdittimeLevelManager::Levels::const_iterator EdittimeLevelManager::_findLevelIter(int id) const {
    return std::ranges::find(m_vLevels, id, &LevelSummary::getLevelId);
}

}
