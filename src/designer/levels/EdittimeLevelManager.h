#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/levels/RuntimeLevelManager.h"

namespace editor {

/// The project editor's model of the levels of the project being edited.
///
/// Each visited level's document stays in its summary, so switching levels writes nothing. Levels are added, copied,
/// renamed and deleted here, and only a save writes them into the project's folder: deleted levels lose their
/// folders then, and the others are numbered 0, 1, 2 ... again. Until then a new level's id is the length of the
/// list, deleted levels included, so that ids stay unique. Level 0 is the project's own document.
///
/// The summaries are the runtime's too: every change of the list is shared with the runtime before a level loads.
class EdittimeLevelManager {
public:
    using Levels = runtime::RuntimeLevelManager::Levels;
    static constexpr int kMaxLevels = 30;

    // The editor's flows

    void onStartBeforeLoadingProject();
    void onStartAfterLoadingProject(std::shared_ptr<runtime::RuntimeLevelManager> runtimeLevels,
                                    std::string_view projectDir);
    /// Stores the runtime's state in the edited level's document when it changed.
    void cacheCurrentLevelIfModified(bool ensurePreview);
    /// Writes every changed document and the level list, then drops the deleted levels and numbers the rest again.
    /// False when a document could not be written: then nothing is deleted or renumbered and the levels stay dirty.
    bool onSaveProject();
    /// The child left without saving: the folders of levels made since the opening go.
    void onSaveProjectNo();
    /// The level to show after the trip to the background.
    int onAppEnterBackground();

    // Level operations

    /// Makes the new level current and shares the list.
    int addLevelAtEndAndSync(std::string_view name);
    int addLevelAtEnd(std::string_view name);
    int duplicateLevel(int sourceId, std::string_view name);
    void renameLevel(int id, std::string_view name);
    void deleteLevel(int id);
    /// Every level but the first is marked deleted; their folders go at the next save.
    void deleteAllLevels();
    void syncAfterMultipleUnsyncedChanges() { _shareLevelSummariesWithRuntime(); }

    // Queries

    int getCurrentLevelId() const { return m_iCurrentLevelId; }
    void setCurrentLevelId(int id) { m_iCurrentLevelId = id; }
    runtime::LevelSummary* getCurrentLevel() const { return getLevelById(m_iCurrentLevelId); }
    std::string getCurrentLevelName() const;
    /// Deleted or not.
    runtime::LevelSummary* getLevelById(int id) const { return _findLevel(id); }
    /// Among those not deleted.
    runtime::LevelSummary* getLevelByIndex(int index) const;
    std::vector<runtime::LevelSummary*> getLevelSummaries() const;
    int getNumLevels() const;
    std::vector<std::string> getLevelDirs() const;
    std::string getScreenshotDir(int id, bool create) const;
    std::string getLevelDir(int id) const;
    int getNextCurrentLevelIfCurrentIsDeleted() const;
    /// Whether the level's document is at hand or reads from its file. One that does not read stays as it is on
    /// disk, and opens nothing.
    bool canOpenLevel(int id) const;
    bool isUniqueName(std::string_view name) const;
    std::string generateUniqueLevelName() const;
    std::string generateCopiedLevelName(std::string_view name) const;
    bool reachedLevelLimit() const { return getNumLevels() >= kMaxLevels; }
    bool isDirty() const;
    void setCurrentLevelModified(bool modified) { m_bCurrentLevelModified = modified; }
    bool isCurrentLevelModified() const { return m_bCurrentLevelModified; }
    void setLevelSummariesDirty(bool dirty) { m_bLevelSummariesDirty = dirty; }
    bool isLevelSummariesDirty() const { return m_bLevelSummariesDirty; }
    const std::string& getProjectDir() const { return m_sProjectDir; }

    /// While another level is edited, the first level's document takes the project's name and metadata from the
    /// runtime.
    void updateProjectNameFromRuntime();
    void updateProjectMetadataFromRuntime();
    /// The first level's document drops its tutorial, whichever level is edited and whether or not it changed.
    void removeTutorialFromFirstLevel();

private:
    void _cleanLevelsLeftByCrashOrKilledApp();
    /// Moves the folders of saved levels down into places that a deletion left empty. False when one cannot move.
    bool _finishMovingLevelsDown(const std::string& parent, int saved);
    void _cacheLevelData(int id, bool dirty);
    void _cacheCurrentLevelData(bool dirty) { _cacheLevelData(m_iCurrentLevelId, dirty); }
    bool _saveCache();
    /// Makes each folder that the save writes into the project's own, in place of a link to one elsewhere.
    bool _takeInLinkedFolders() const;
    /// False when a level that follows a deleted one could not move down; the next save moves it.
    bool _removeDeletedLevels();
    runtime::LevelSummary& _prepareLevelAtEnd(std::string_view name);
    void _copyLevel(int sourceId, int targetId);
    bool _loadCacheLevel(int id);
    std::vector<std::string> _getLevelNames() const;
    int _levelAfterDeleting(int id) const;
    void _shareLevelSummariesWithRuntime();
    void _clearCache();
    runtime::LevelSummary* _findLevel(int id) const;
    Levels::const_iterator _findLevelIter(int id) const;
    std::string _levelFile(int id) const;

    std::shared_ptr<runtime::RuntimeLevelManager> m_pRuntimeLevels;
    Levels m_vLevels;
    std::string m_sProjectDir;
    int m_iCurrentLevelId = runtime::LevelSummary::kFirstLevelId;
    bool m_bLevelSummariesDirty = false;
    bool m_bCurrentLevelModified = false;
};

}
