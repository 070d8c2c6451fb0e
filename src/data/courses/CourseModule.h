#pragma once

#include <string>
#include <vector>

#include "data/projects/CourseModuleProject.h"
#include "data/storage/Db.h"
#include "engine/core/AutoreleasePool.h"
#include "util/JsonUtils.h"

namespace data {

/// The files that a module's project takes from its course: "manifest.json" in the project's folder.
struct CourseProjectManifest {
    std::vector<std::string> assets;
    std::vector<std::string> libs;
    std::vector<std::string> noteAssets;
    std::vector<std::string> skel;
    std::vector<std::string> diyAudio;
};

/// One activity of a chapter: an introduction, a puzzle, a project to build, a quiz. Its progress mirrors a row of
/// the table course_module.
class CourseModule : public engine::Object, public CourseModuleProject {
public:
    enum Type : unsigned {
        kUnknown = 0,
        kSandboxDiy = 1,
        kSandboxPlayer = 2,
        kSandboxPlayerWithInstructions = 3,
        kPuzzle = 4,
        kDiy = 5,
        kQuiz = 6,
        kMinecraftDiy = 7,
        kVirtualWorld = 8,
    };

    static CourseModule* create(std::string_view courseId, std::string_view chapterId);
    bool init(std::string_view courseId, std::string_view chapterId);

    /// Reads a module of a chapter's "modules"; anything but an object changes nothing.
    void deserialize(const util::JsonValue& value);
    static unsigned typeFromText(std::string_view text);

    void setAssetDir(std::string dir) { m_sAssetDir = std::move(dir); }
    const std::string& getAssetDir() const { return m_sAssetDir; }

    const std::string& getCourseId() const { return m_sCourseId; }
    const std::string& getChapterId() const { return m_sChapterId; }
    const std::string& getName() const { return m_sName; }
    unsigned getType() const { return m_iType; }
    const std::string& getProjectId() const { return m_sProjectId; }
    const std::string& getQuizId() const { return m_sQuizId; }
    const std::string& getMCAddonId() const { return m_sMCAddonId; }
    const std::string& getInstructions() const { return m_sInstructions; }
    unsigned getNumQuizQuestions() const { return m_iNumQuizQuestions; }
    unsigned getIndex() const { return m_iIndex; }
    int getPkId() const { return m_iId; }
    int getChapterFkId() const { return m_iChapterFkId; }
    unsigned getNumStars() const { return m_iStars; }
    int64_t getStartedAt() const { return m_iStartedAt; }
    int64_t getCompletedAt() const { return m_iCompletedAt; }
    bool isValid() const { return m_bValid; }
    bool hasHelp() const { return m_bHasHelp; }
    bool isCurrent() const { return m_bCurrent; }
    void setCurrent(bool current) { m_bCurrent = current; }
    bool isStarted() const { return m_iStartedAt > 0; }
    bool isCompleted() const { return m_iCompletedAt > 0; }
    bool isUnlocked() const { return m_bCurrent || isCompleted(); }
    bool stopsAutomatically() const { return m_iType != kSandboxPlayerWithInstructions; }
    /// Stars only rise; nothing is written.
    void setNumStars(unsigned stars);
    std::string getModuleId() const { return std::to_string(m_iIndex); }
    /// "course:chapter:index", the key of a learner's copy of the module's project.
    std::string getFullModuleId() const override;

    // Folders end in "/". They include the language's folder, and are empty when an id would lead out of the course.

    std::string getCourseDir() const;
    std::string getChapterDir() const;
    std::string getProjectDir() const override;
    std::string getProjectFile() const;
    std::string getLibDir() const;
    /// Empty for the types that have no configuration, and when the module's ids are unsafe.
    std::string getPuzzleConfFile() const;

    void userStarted(int64_t time);
    void userCompleted(int64_t time);
    void dbUpdate(Db* db);
    void resetProgress(Db* db);
    void debugUnlockAllModules(Db* db);
    void debugUnlockAllModulesForDemo(Db* db);

    static void staticResetAllProgress(Db& db);
    static void dbCreateTable(Db& db);
    static void dbDropTable(Db& db);
    void dbInsert(Db& db, int chapterRowId);
    bool dbRead(Db& db, int chapterRowId, int index);
    void updateFromDbResult(const DbRow* row);
    static std::vector<DbRow> dbReadAll(Db& db, int chapterRowId);
    /// Takes what the service knows beyond what is stored here; never lowers a value.
    void _updateProgressFromJson(const util::JsonValue& entry, Db* db);

    static CourseProjectManifest deserializeModuleManifest(const util::JsonValue& object);
    /// Copies the course's files that the module's project names in its manifest. `dir` ends in a slash.
    void copyCourseManifestFilesTo(const std::string& dir) const override;

private:
    std::string m_sChapterId;
    std::string m_sName;
    unsigned m_iType = kUnknown;
    std::string m_sProjectId;
    std::string m_sQuizId;
    std::string m_sMCAddonId;
    std::string m_sAssetDir;
    std::string m_sCourseId;
    std::string m_sInstructions;
    unsigned m_iNumQuizQuestions = 5;
    bool m_bValid = false;
    bool m_bHasHelp = true;
    unsigned m_iIndex = 0;
    bool m_bCurrent = false;
    int m_iId = -1;
    int m_iChapterFkId = -1;
    int64_t m_iStartedAt = 0;
    int64_t m_iCompletedAt = 0;
    unsigned m_iStars = 0;
};

/// Whether an id from a course's documents may name a file or folder of the course.
bool isSafeCoursePathPiece(std::string_view id);

}
