/*
 * Keeps one course activity: its definition from the chapter's JSON, the paths derived from its
 * ids, and its progress in a row of course_module. init supplies the course and chapter ids,
 * deserialize the rest of the definition, and dbInsert, dbRead or updateFromDbResult the row id.
 * Until a row id is known, dbUpdate writes nothing, so progress lives in memory alone. Changes are
 * made to the fields first and then written to the row. Paths are built anew at each call, and an
 * empty path means that an id was refused.
 */
#include "data/courses/CourseModule.h"

#include <charconv>
#include <cstdlib>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "engine/core/Random.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

using util::JsonUtils;

// The empty id is refused here because it would otherwise name the parent: an empty project id
// would turn "projects/" + id + "/" into the folder that holds the projects.
bool isSafeCoursePathPiece(std::string_view id) {
    return !id.empty() && util::isSafeRelativePath(id);
}

namespace {

// A column that is NULL, as started_at, completed_at and stars may be by the table's definition,
// gives the fallback instead of being read as an integer.
int columnOf(const DbRow& row, std::string_view column, int fallback = 0) {
    const runtime::BlockValue value = row[column];
    return value.isNil() ? fallback : value.getInteger();
}

/// "07" is 7, " -3x" is -3, and no digits are 0.
unsigned leadingNumber(const std::string& text) {
    return static_cast<unsigned>(std::strtol(text.c_str(), nullptr, 10));
}

}

CourseModule* CourseModule::create(std::string_view courseId, std::string_view chapterId) {
    CourseModule* module = engine::create<CourseModule>();
    module->init(courseId, chapterId);
    return module;
}

bool CourseModule::init(std::string_view courseId, std::string_view chapterId) {
    m_sCourseId = courseId;
    m_sChapterId = chapterId;
    return true;
}

// The whole text must match, case included: "puzzle" gives kPuzzle, while "Puzzle" gives kUnknown,
// which getPuzzleConfFile treats as having no configuration.
unsigned CourseModule::typeFromText(std::string_view text) {
    static constexpr std::pair<std::string_view, Type> kTypes[] = {
        {"sandbox-diy", kSandboxDiy},
        {"sandbox-player", kSandboxPlayer},
        {"sandbox-player-with-instructions", kSandboxPlayerWithInstructions},
        {"puzzle", kPuzzle},
        {"diy", kDiy},
        {"quiz", kQuiz},
        {"mcpe-diy", kMinecraftDiy},
        {"virtual-world", kVirtualWorld},
    };
    for (const auto& [name, type] : kTypes)
        if (name == text) return type;
    return kUnknown;
}

// Replaces the definition but leaves the ids from init, the row id and the progress alone, so
// reading a document again does not lose what the learner has done.
void CourseModule::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    m_sName = JsonUtils::getString(value, "title");
    m_iType = typeFromText(JsonUtils::getString(value, "type"));
    m_sProjectId = JsonUtils::getString(value, "projectid");
    m_sQuizId = JsonUtils::getString(value, "quizid");
    m_sMCAddonId = JsonUtils::getString(value, "mcaddonid");
    // A quiz asks at least one question: a count below 1 would grade by nothing.
    const int questions = JsonUtils::getInteger(value, "max", 5);
    // A "max" of 0 or -2 becomes 5, the same as a missing one, while 1 stays 1.
    m_iNumQuizQuestions = questions < 1 ? 5u : static_cast<unsigned>(questions);
    // The number drops leading zeros, so an id of "07" becomes index 7. That index is the
    // module_index of the row, the last part of the full id and the name of the file "7.json".
    m_iIndex = leadingNumber(JsonUtils::getString(value, "id", "0"));
    m_bHasHelp = JsonUtils::getBoolean(value, "hasHelp", true);
    m_sInstructions = JsonUtils::getString(value, "instructions");
    m_bValid = true;
}

// After 3 stars, a result of 1 leaves 3. Call this before userCompleted or dbUpdate, which carry
// the new value to the row.
void CourseModule::setNumStars(unsigned stars) {
    m_iStars = std::max(m_iStars, stars);
}

std::string CourseModule::getFullModuleId() const {
    return m_sCourseId + ":" + m_sChapterId + ":" + std::to_string(m_iIndex);
}

// The language is asked for at each call, so the folder follows the current language.
// getLanguagePath has to end in a slash, since callers append names directly.
std::string CourseModule::getCourseDir() const {
    if (!util::isSafeName(m_sCourseId)) return {};
    return CppUtil::getAppSupportDir() + "courses/" + m_sCourseId + "/" + VexlorI18N::getLanguagePath();
}

std::string CourseModule::getChapterDir() const {
    if (!isSafeCoursePathPiece(m_sChapterId)) return {};
    const std::string course = getCourseDir();
    // The empty result is passed on as it is. Appending to it would make a path relative to the
    // working directory instead of a refusal.
    return course.empty() ? course : course + m_sChapterId + "/";
}

std::string CourseModule::getProjectDir() const {
    if (!isSafeCoursePathPiece(m_sProjectId)) return {};
    const std::string course = getCourseDir();
    return course.empty() ? course : course + "projects/" + m_sProjectId + "/";
}

std::string CourseModule::getProjectFile() const {
    const std::string dir = getProjectDir();
    return dir.empty() ? dir : dir + "index.json";
}

std::string CourseModule::getLibDir() const {
    const std::string course = getCourseDir();
    return course.empty() ? course : course + "lib/";
}

// Types not named in the switch have a configuration, and so will a type added later unless it
// joins the first cases. A puzzle with index 7 gets "7.json" in its chapter's folder.
std::string CourseModule::getPuzzleConfFile() const {
    switch (m_iType) {
        case kUnknown:
        case kDiy:
        case kQuiz: return {};
        default: {
            const std::string chapter = getChapterDir();
            return chapter.empty() ? chapter : chapter + std::to_string(m_iIndex) + ".json";
        }
    }
}

// A second start replaces the first time. The row is written before the broadcast, so a receiver
// that reads the database finds the new time.
void CourseModule::userStarted(int64_t time) {
    m_iStartedAt = time;
    dbUpdate(nullptr);
    CppUtil::broadcastStartedModule(m_sCourseId, getFullModuleId());
}

// Leaves the start time alone. Stars raised by setNumStars beforehand reach the row in the same
// update.
void CourseModule::userCompleted(int64_t time) {
    m_iCompletedAt = time;
    dbUpdate(nullptr);
    CppUtil::broadcastCompletedModule(m_sCourseId, getFullModuleId());
}

// Pass the open database when the caller already has one; with null, the method takes a guard of
// its own for this one statement.
void CourseModule::dbUpdate(Db* db) {
    if (m_iId < 0) return;  // no row yet: touch nobody else's
    const auto write = [this](Db& target) {
        target.exec(
            "update course_module set started_at=?,completed_at=?,stars=?,avs=? where id=?",
            {wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt), static_cast<int>(m_iStars), "", m_iId});
    };
    if (db) {
        write(*db);
    } else {
        // The temporary guard lives until the end of the full expression, so it is still held
        // while write runs.
        write(*DbGuard().getDb());
    }
}

// The row stays and m_iId with it, so later progress goes to the same row. The stars are assigned
// directly because setNumStars could not lower them.
void CourseModule::resetProgress(Db* db) {
    m_iStartedAt = 0;
    m_iCompletedAt = 0;
    m_iStars = 0;
    dbUpdate(db);
}

void CourseModule::debugUnlockAllModules(Db* db) {
    if (m_iStartedAt == 0) m_iStartedAt = runtime::Utils::nowInSecondsSkewed();
    // Times already present are kept. A module that had neither gets a completion one second after
    // its start, such as 1000 and 1001.
    if (m_iCompletedAt == 0) m_iCompletedAt = m_iStartedAt + 1;
    dbUpdate(db);
}

void CourseModule::debugUnlockAllModulesForDemo(Db* db) {
    // The stars must be set before the call below, which is what writes the row. Stars already
    // earned are kept.
    if (m_iStars == 0) m_iStars = 2 + static_cast<unsigned>(engine::Random::below(2));
    debugUnlockAllModules(db);
}

void CourseModule::staticResetAllProgress(Db& db) {
    // There is no where clause, so the rows of every course are cleared. Loaded modules keep their
    // values in memory, and their next dbUpdate would store those again.
    db.exec("update course_module set started_at=?,completed_at=?,stars=?,avs=?", {0, 0, 0, ""});
}

void CourseModule::dbCreateTable(Db& db) {
    db.run(
        "create table course_module(id integer primary key autoincrement,chapter_id integer NOT NULL,"
        "module_index integer,started_at integer,completed_at integer,stars integer, avs varchar(512))");
    // dbRead and dbReadAll both select by chapter_id, which this index serves.
    db.run("create index course_module_chapter_id_idx on course_module (chapter_id)");
}

void CourseModule::dbDropTable(Db& db) {
    db.run("drop table if exists course_module");
}

void CourseModule::dbInsert(Db& db, int chapterRowId) {
    m_iChapterFkId = chapterRowId;
    // The insert runs in the if's initializer, and the condition then checks that it added a row.
    // If it did not, m_iId keeps its earlier value, and for a new module that is -1, which keeps
    // dbUpdate from writing. lastRowId has to be read before another insert on the same
    // connection.
    if (db.exec("insert into course_module(chapter_id,module_index,started_at,completed_at,stars,avs)"
                "values(?,?,?,?,?,?)",
                {chapterRowId, static_cast<int>(m_iIndex), wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt),
                 static_cast<int>(m_iStars), ""}),
        db.changes() == 1) {
        m_iId = static_cast<int>(db.lastRowId());
    }
}

// The chapter's row id and the index are taken over even when no row is found. The result then is
// false, and the other fields are unchanged.
bool CourseModule::dbRead(Db& db, int chapterRowId, int index) {
    m_iChapterFkId = chapterRowId;
    m_iIndex = static_cast<unsigned>(index);
    const std::optional<DbRow> row =
        db.exec("select * from course_module where chapter_id=? and module_index=?", {chapterRowId, index});
    if (row) updateFromDbResult(&*row);
    return row.has_value();
}

// Overwrites the progress in memory, lower values included, unlike _updateProgressFromJson. The
// index is not taken from the row.
void CourseModule::updateFromDbResult(const DbRow* row) {
    if (!row) return;
    m_iId = columnOf(*row, "id");
    m_iChapterFkId = columnOf(*row, "chapter_id");
    m_iStartedAt = wholeNumberOf((*row)["started_at"]);
    m_iCompletedAt = wholeNumberOf((*row)["completed_at"]);
    // The clamp comes before the cast: -1 would otherwise turn into 4294967295 stars.
    m_iStars = static_cast<unsigned>(std::max(0, columnOf(*row, "stars")));
}

std::vector<DbRow> CourseModule::dbReadAll(Db& db, int chapterRowId) {
    // The query sets no order, so a caller has to match rows by module_index and not by position.
    return db.execAndReturnResultSet("select * from course_module where chapter_id=?", {chapterRowId});
}

void CourseModule::_updateProgressFromJson(const util::JsonValue& entry, Db* db) {
    if (!entry.IsObject()) return;
    bool changed = false;
    const auto raise = [&](std::string_view key, int64_t& field) {
        if (!JsonUtils::find(entry, key)) return;
        // Since the times here only rise, one far in the future could not be corrected by a later
        // reply; the cap bounds it. With 100 stored, 50 is ignored and 150 replaces it.
        const int64_t value = std::min(JsonUtils::getLong(entry, key), runtime::Utils::kLatestTime);
        if (value > field) field = value, changed = true;
    };
    raise("started_at", m_iStartedAt);
    raise("completed_at", m_iCompletedAt);
    if (JsonUtils::find(entry, "stars")) {
        // A negative count is nonsense, not a huge one.
        const int stars = JsonUtils::getInteger(entry, "stars");
        if (stars > 0 && static_cast<unsigned>(stars) > m_iStars)
            m_iStars = static_cast<unsigned>(stars), changed = true;
    }
    // One update covers the three values, and a reply that repeats known progress writes nothing.
    if (changed) dbUpdate(db);
}

CourseProjectManifest CourseModule::deserializeModuleManifest(const util::JsonValue& object) {
    const auto list = [&](std::string_view key) {
        std::vector<std::string> names;
        if (const util::JsonValue* array = JsonUtils::getArray(object, key)) {
            for (const util::JsonValue& name : array->GetArray())
                if (name.IsString()) names.emplace_back(JsonUtils::view(name));
        }
        return names;
    };
    // The lists fill the struct by position. They share one type, so the compiler would not notice
    // two of them swapped.
    return {list("assets"), list("libs"), list("noteAssets"), list("skel"), list("diyAudio")};
}

void CourseModule::copyCourseManifestFilesTo(const std::string& dir) const {
    const std::string projectDir = getProjectDir();
    const std::string course = getCourseDir();
    if (projectDir.empty() || course.empty()) return;
    util::JsonDocument document;
    if (!JsonUtils::read(document, projectDir + "manifest.json") || !document.IsObject()) return;
    const CourseProjectManifest manifest = deserializeModuleManifest(document);

    const auto copy = [&](const std::vector<std::string>& names, std::string_view from, std::string_view to) {
        for (const std::string& name : names) {
            // "skel" names begin with a slash; what matters is that nothing climbs out.
            const std::string_view relative = std::string_view(name).substr(name.starts_with('/') ? 1 : 0);
            // The check uses the name without its leading slash, while the paths below use the
            // name as written. A refused name or an absent source is skipped, and the remaining
            // names still get copied.
            if (!util::isSafeRelativePath(relative)) continue;
            const std::string source = course + std::string(from) + name;
            const std::string target = dir + std::string(to) + name;
            if (!runtime::Utils::fileExists(source)) continue;
            const size_t slash = target.rfind('/');
            runtime::Utils::makeDirs(target.substr(0, slash + 1));
            runtime::Utils::write(target, runtime::Utils::readFile(source));
        }
    };
    copy(manifest.assets, "assets/", "assets/");
    copy(manifest.libs, "lib/", "lib/");
    copy(manifest.noteAssets, "assets/", "assets/");
    // No slash follows "skel" here because the names bring their own: "/a/b.png" becomes
    // "assets/skel/a/b.png".
    copy(manifest.skel, "assets/skel", "assets/skel");
    copy(manifest.diyAudio, "assets/", "assets/");
}

}
