#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/account/ObjectWithPrivileges.h"
#include "data/courses/CourseModule.h"
#include "engine/core/Ref.h"

namespace data {

/// One step of a course: a titled group of modules. In the database, and in older documents, it is a lesson.
class CourseChapter : public engine::Object, public vxlrapp::data::ObjectWithPrivileges {
public:
    using Modules = std::vector<engine::Ref<CourseModule>>;

    /// A chapter reads no more modules than this; real ones have about ten. Each costs a database row.
    static constexpr size_t kMaxModules = 100;

    static CourseChapter* create(std::string_view courseGuid);
    bool init(std::string_view courseGuid);

    /// Reads its entry of course.json and then its own "chapter.json" in the current language.
    void deserialize(const util::JsonValue& value);
    /// The modules, read from the older "lesson.json" when the chapter has none yet.
    const Modules& getCourseModules();
    void loadCourseModules();
    const Modules& getModules() const { return m_vModules; }
    size_t getNumModules() const { return m_vModules.size(); }

    int getPkId() const { return m_iId; }
    const std::string& getCourseGuid() const { return m_sCourseGuid; }
    const std::string& getGuid() const { return m_sGuid; }
    const std::string& getName() const { return m_sTitle; }
    const std::string& getDescription() const { return m_sDescription; }
    const std::string& getAssetDir() const { return m_sAssetDir; }
    void setAssetDir(std::string dir) { m_sAssetDir = std::move(dir); }
    const std::string& getBadgePath() const { return m_sBadgePath; }
    const std::string& getChapterBackgroundImgPath() const { return m_sBackgroundImgPath; }
    const std::string& getChapterBackgroundProjectId() const { return m_sBackgroundProjectId; }
    const std::string& getChapterImgPath() const { return m_sChapterImgPath; }
    bool requiresSound() const { return m_bRequiresSound; }
    unsigned getChapterNumber() const { return m_iChapterNumber; }
    void setChapterNumber(unsigned number) { m_iChapterNumber = number; }
    int getCourseFkId() const { return m_iCourseId; }
    int64_t getStartedAt() const { return m_iStartedAt; }
    int64_t getCompletedAt() const { return m_iCompletedAt; }
    bool isStarted() const { return m_iStartedAt > 0; }
    bool isCompleted() const { return m_iCompletedAt > 0; }

    bool hasCompletedModule() const;
    int getCompletedModules() const;
    CourseModule* getNextIncompleteModule() const;
    CourseModule* getLastModule() const;
    bool isLastModule(const CourseModule* module) const { return module == getLastModule(); }
    /// By the module's index in decimal: "3" finds 3, "03" nothing.
    CourseModule* getModuleById(std::string_view id) const;

    void userStarted(int64_t time);
    void userCompleted(int64_t time);
    void setCompleted(int64_t time) { m_iCompletedAt = time; }
    void dbUpdate(Db* db);
    void resetProgress(Db* db);
    void _updateProgressFromJson(const util::JsonValue& entry, Db* db);

    void dbInsert(Db& db, int courseRowId);
    bool dbRead(Db& db, int courseRowId);
    static std::vector<DbRow> dbReadAll(Db& db, int courseRowId);
    void updateFromDbResult(const DbRow* row);
    /// Matches the module rows by index, and gives each module without one a row of its own.
    void loadModules(Db& db);

    static void dbCreateTable(Db& db);
    static void dbCreateTableAndSubtables(Db& db);
    static void dbDropTable(Db& db);
    static void dbDropTableAndSubtables(Db& db);
    static void staticResetAllProgress(Db& db);
    static void deleteById(const std::set<std::string>& guids);

    /// The chapter's member of the version check.
    void serializeSummary(util::JsonValue& object, util::JsonAllocator& allocator) const;

    void debugUnlockAllModules(Db* db);
    void debugUnlockAllModulesForDemo(Db* db);
    void debugUnlockAllModuleCircles(Db* db);
    void debugCycleCompletedModules();
    void debugMarkAllModulesCompleted();

private:
    void _debugStart(bool complete, Db* db);
    void _readModules(const util::JsonValue& modules, bool withAssets);
    std::string _documentPath(std::string_view languagePath, std::string_view name) const;

    int m_iId = -1;
    std::string m_sCourseGuid;
    std::string m_sGuid;
    std::string m_sTitle;
    std::string m_sDescription;
    std::string m_sAssetDir;
    std::string m_sBadgePath;
    std::string m_sBackgroundImgPath;
    std::string m_sBackgroundProjectId;
    std::string m_sChapterImgPath;
    bool m_bRequiresSound = false;
    unsigned m_iChapterNumber = 0;
    Modules m_vModules;
    int m_iCourseId = -1;
    int64_t m_iStartedAt = 0;
    int64_t m_iCompletedAt = 0;
};

}
