#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "util/json/JsonFwd.h"

namespace command {
class ProjectEditorCommandManager;
}

namespace runtime {

/// One level of a project: its name, its document while that is cached, and its undo history.
class LevelSummary {
public:
    /// The level that is the project's own document.
    static constexpr int kFirstLevelId = 0;
    static constexpr int kNoTag = -1;

    LevelSummary(std::string_view name, std::string_view screenshotId, int levelId);
    ~LevelSummary();

    const std::string& getName() const { return m_sName; }
    /// Also renames it in the cached document.
    void setName(std::string_view name);
    int getLevelId() const { return m_iLevelId; }
    void setLevelId(int id) { m_iLevelId = id; }
    /// For the level editor's own use.
    int getTag() const { return m_iTag; }
    void setTag(int tag) { m_iTag = tag; }
    const std::string& getScreenshotId() const { return m_sScreenshotId; }
    const std::string& getScreenshotDir() const { return m_sScreenshotDir; }
    void setScreenshotDir(std::string_view dir) { m_sScreenshotDir = dir; }

    /// Deleted in the editor, and kept for undo.
    bool isDeleted() const { return m_bDeleted; }
    void setDeleted(bool deleted) { m_bDeleted = deleted; }
    /// Its document cannot be read, so it opens nothing; for the level cards, which say so.
    bool isUnreadable() const { return m_bUnreadable; }
    void setUnreadable(bool unreadable) { m_bUnreadable = unreadable; }
    /// Whether its files go when the child leaves without saving.
    bool requiresCleanupIfProjectNotSaved() const { return m_bCleanupIfProjectNotSaved; }
    void setCleanupIfProjectNotSaved(bool cleanup) { m_bCleanupIfProjectNotSaved = cleanup; }

    util::JsonDocument& getDoc() { return *m_pDocument; }
    const util::JsonDocument& getDoc() const { return *m_pDocument; }
    /// Whether the document holds the level.
    bool isCached() const { return m_bCached; }
    void setCached(bool cached) { m_bCached = cached; }
    /// Whether the document has changes that the level's file lacks.
    bool isCacheDirty() const { return m_bCacheDirty; }
    void setCacheDirty(bool dirty) { m_bCacheDirty = dirty; }

    /// Takes a copy of the other's document, with its tag and state.
    void copyData(const LevelSummary& other);
    /// Takes the first level's document without what belongs to the whole project.
    void copyProjectDataToLevelData(const LevelSummary& firstLevel);
    /// Takes an empty document with the other's stage settings.
    void initEmptyLevelAndCopyAttributes(const LevelSummary& other);

    /// Null until the editor puts one here. It then lives as long as the level.
    std::shared_ptr<command::ProjectEditorCommandManager>& getCommandManager() { return m_pCommandManager; }

private:
    std::string m_sName;
    std::string m_sScreenshotId;
    std::string m_sScreenshotDir;
    std::unique_ptr<util::JsonDocument> m_pDocument;
    std::shared_ptr<command::ProjectEditorCommandManager> m_pCommandManager;
    int m_iLevelId;
    int m_iTag = kNoTag;
    bool m_bCached = false;
    bool m_bCacheDirty = false;
    bool m_bDeleted = false;
    bool m_bCleanupIfProjectNotSaved = false;
    bool m_bUnreadable = false;
};

}
