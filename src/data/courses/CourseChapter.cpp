#include "data/courses/CourseChapter.h"

#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "util/files/Paths.h"

namespace data {

using util::JsonUtils;

namespace {

/// A path of a downloaded document that would lead out of the course counts as none.
std::string coursePath(const util::JsonValue& object, std::string_view key) {
    std::string path = JsonUtils::getString(object, key);
    return path.empty() || util::isSafeRelativePath(path) ? path : std::string();
}

int columnOf(const DbRow& row, std::string_view column, int fallback = 0) {
    const runtime::BlockValue value = row[column];
    return value.isNil() ? fallback : value.getInteger();
}

template <class Work>
void withDb(Db* db, Work work) {
    if (db) {
        work(*db);
    } else {
        work(*DbGuard().getDb());
    }
}

}

CourseChapter* CourseChapter::create(std::string_view courseGuid) {
    CourseChapter* chapter = engine::create<CourseChapter>();
    chapter->init(courseGuid);
    return chapter;
}

bool CourseChapter::init(std::string_view courseGuid) {
    m_sCourseGuid = courseGuid;
    return true;
}

std::string CourseChapter::_documentPath(std::string_view languagePath, std::string_view name) const {
    // An id from a downloaded document names a folder of the course, and nothing outside it.
    if (!util::isSafeName(m_sCourseGuid) || !isSafeCoursePathPiece(m_sGuid)) return {};
    return CppUtil::getAppSupportDir() + "courses/" + m_sCourseGuid + "/" + std::string(languagePath) + m_sGuid + "/" +
           std::string(name);
}

void CourseChapter::_readModules(const util::JsonValue& document, bool withAssets) {
    m_vModules.clear();
    const util::JsonValue* modules = JsonUtils::getArray(document, "modules");
    if (!modules) return;
    for (const util::JsonValue& element : modules->GetArray()) {
        if (m_vModules.size() == kMaxModules) break;
        engine::Ref<CourseModule> module = CourseModule::create(m_sCourseGuid, m_sGuid);
        if (withAssets) module->setAssetDir(m_sAssetDir);
        module->deserialize(element);
        m_vModules.push_back(module);
    }
}

void CourseChapter::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    m_sGuid = JsonUtils::getString(value, "id");
    m_sTitle = JsonUtils::getString(value, "title");
    m_sBadgePath = coursePath(value, "badgePath");
    m_sDescription = JsonUtils::getString(value, "description");

    const std::string path = _documentPath(VexlorI18N::getLanguagePath(), "chapter.json");
    util::JsonDocument document;
    if (path.empty() || !JsonUtils::read(document, path) || !document.IsObject()) return;
    m_sBackgroundImgPath = coursePath(document, "modulebg");
    m_sBackgroundProjectId = coursePath(document, "backgroundprojectid");
    m_sChapterImgPath = coursePath(document, "moduleIndicator");
    m_bRequiresSound = JsonUtils::getBoolean(document, "requiresSound");
    _readModules(document, true);
}

const CourseChapter::Modules& CourseChapter::getCourseModules() {
    if (m_vModules.empty()) loadCourseModules();
    return m_vModules;
}

void CourseChapter::loadCourseModules() {
    const std::string path = _documentPath({}, "lesson.json");
    util::JsonDocument document;
    if (path.empty() || !JsonUtils::read(document, path)) return;
    m_sTitle = JsonUtils::getString(document, "name");
    if (!JsonUtils::isObjectAndHasMember(document, "modules")) return;
    _readModules(document, false);
    // Modules read this late still need their rows, or their progress would go nowhere.
    if (m_iId >= 0 && !m_vModules.empty()) loadModules(*DbGuard().getDb());
}

bool CourseChapter::hasCompletedModule() const {
    return getCompletedModules() > 0;
}

int CourseChapter::getCompletedModules() const {
    int count = 0;
    for (const auto& module : m_vModules) count += module->isCompleted();
    return count;
}

CourseModule* CourseChapter::getNextIncompleteModule() const {
    for (const auto& module : m_vModules)
        if (!module->isCompleted()) return module.get();
    return nullptr;
}

CourseModule* CourseChapter::getLastModule() const {
    return m_vModules.empty() ? nullptr : m_vModules.back().get();
}

CourseModule* CourseChapter::getModuleById(std::string_view id) const {
    for (const auto& module : m_vModules)
        if (module->getModuleId() == id) return module.get();
    return nullptr;
}

void CourseChapter::userStarted(int64_t time) {
    m_iStartedAt = time;
    dbUpdate(nullptr);
}

void CourseChapter::userCompleted(int64_t time) {
    m_iCompletedAt = time;
    dbUpdate(nullptr);
}

void CourseChapter::dbUpdate(Db* db) {
    if (m_iId < 0) return;
    withDb(db, [this](Db& target) {
        target.exec("update lesson set started_at=?,completed_at=? where id=?",
                    {wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt), m_iId});
    });
}

void CourseChapter::resetProgress(Db* db) {
    for (const auto& module : m_vModules) module->resetProgress(db);
    m_iStartedAt = 0;
    m_iCompletedAt = 0;
    dbUpdate(db);
}

void CourseChapter::_updateProgressFromJson(const util::JsonValue& entry, Db* db) {
    if (!entry.IsObject()) return;
    bool changed = false;
    const auto raise = [&](std::string_view key, int64_t& field) {
        if (!JsonUtils::find(entry, key)) return;
        const int64_t value = std::min(JsonUtils::getLong(entry, key), runtime::Utils::kLatestTime);
        if (value > field) field = value, changed = true;
    };
    raise("started_at", m_iStartedAt);
    raise("completed_at", m_iCompletedAt);
    if (changed) dbUpdate(db);

    const util::JsonValue* modules = JsonUtils::getArray(entry, "moduleprogress");
    if (!modules) return;
    for (const util::JsonValue& element : modules->GetArray()) {
        if (!element.IsObject()) continue;
        const std::string id = JsonUtils::getString(element, "id");
        if (id.empty()) continue;
        if (CourseModule* module = getModuleById(id)) module->_updateProgressFromJson(element, db);
    }
}

void CourseChapter::dbInsert(Db& db, int courseRowId) {
    m_iCourseId = courseRowId;
    db.exec("insert into lesson(course_id,lesson_id,started_at,completed_at) values(?,?,?,?)",
            {courseRowId, m_sGuid, wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt)});
    if (db.changes() != 1) return;
    m_iId = static_cast<int>(db.lastRowId());
    for (const auto& module : m_vModules) module->dbInsert(db, m_iId);
}

bool CourseChapter::dbRead(Db& db, int courseRowId) {
    m_iCourseId = courseRowId;
    const std::optional<DbRow> row =
        db.exec("select * from lesson where course_id=? and lesson_id=?", {courseRowId, m_sGuid});
    if (row) updateFromDbResult(&*row);
    for (const auto& module : m_vModules) module->dbRead(db, m_iId, static_cast<int>(module->getIndex()));
    return row.has_value();
}

std::vector<DbRow> CourseChapter::dbReadAll(Db& db, int courseRowId) {
    return db.execAndReturnResultSet("select * from lesson where course_id=?", {courseRowId});
}

void CourseChapter::updateFromDbResult(const DbRow* row) {
    if (!row) return;
    m_iId = columnOf(*row, "id", -1);
    m_iCourseId = columnOf(*row, "course_id", -1);
    m_iStartedAt = wholeNumberOf((*row)["started_at"]);
    m_iCompletedAt = wholeNumberOf((*row)["completed_at"]);
}

void CourseChapter::loadModules(Db& db) {
    if (m_iId < 0) return;
    const std::vector<DbRow> rows = CourseModule::dbReadAll(db, m_iId);
    // Each row serves one module, so that two modules of one id keep their progress apart.
    std::vector<bool> taken(rows.size());
    for (const auto& module : m_vModules) {
        const DbRow* match = nullptr;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!taken[i] && columnOf(rows[i], "module_index", -1) == static_cast<int>(module->getIndex())) {
                taken[i] = true;
                match = &rows[i];
                break;
            }
        }
        if (match) {
            module->updateFromDbResult(match);
        } else {
            module->dbInsert(db, m_iId);  // a module that an update added
        }
    }
}

void CourseChapter::dbCreateTable(Db& db) {
    db.run(
        "create table lesson(id integer primary key autoincrement,course_id integer,lesson_id varchar(128) NOT "
        "NULL,started_at integer,completed_at integer)");
    db.run("create index lesson_course_id_idx on lesson (course_id)");
}

void CourseChapter::dbCreateTableAndSubtables(Db& db) {
    dbCreateTable(db);
    CourseModule::dbCreateTable(db);
}

void CourseChapter::dbDropTable(Db& db) {
    db.run("drop table if exists lesson");
}

void CourseChapter::dbDropTableAndSubtables(Db& db) {
    CourseModule::dbDropTable(db);
    dbDropTable(db);
}

void CourseChapter::staticResetAllProgress(Db& db) {
    db.exec("update lesson set started_at=?,completed_at=?", {0, 0});
}

void CourseChapter::deleteById(const std::set<std::string>& guids) {
    if (guids.empty()) return;
    std::string sql = "delete from lesson where lesson_id in (";
    Db::Args args;
    for (const std::string& guid : guids) {
        sql += args.empty() ? "?" : ",?";
        args.emplace_back(guid);
    }
    sql += ")";
    DbGuard()->exec(sql, args);
}

void CourseChapter::serializeSummary(util::JsonValue& object, util::JsonAllocator& allocator) const {
    JsonUtils::add(object, "id", m_sGuid, allocator);
}

void CourseChapter::_debugStart(bool complete, Db* db) {
    if (m_iStartedAt == 0) m_iStartedAt = runtime::Utils::nowInSecondsSkewed();
    if (complete && m_iCompletedAt == 0) m_iCompletedAt = m_iStartedAt + 1;
    dbUpdate(db);
}

void CourseChapter::debugUnlockAllModules(Db* db) {
    _debugStart(true, db);
    for (const auto& module : m_vModules) module->debugUnlockAllModules(db);
}

void CourseChapter::debugUnlockAllModulesForDemo(Db* db) {
    _debugStart(false, db);
    // The last module stays open, so that a demonstration can finish the chapter.
    for (size_t i = 0; i + 1 < m_vModules.size(); ++i) m_vModules[i]->debugUnlockAllModulesForDemo(db);
}

void CourseChapter::debugUnlockAllModuleCircles(Db* db) {
    _debugStart(true, db);
    for (const auto& module : m_vModules) module->debugUnlockAllModulesForDemo(db);
}

void CourseChapter::debugCycleCompletedModules() {
    if (!isCompleted()) {
        const int64_t now = runtime::Utils::nowInSecondsSkewed();
        CourseModule* next = getNextIncompleteModule();
        if (next) next->userCompleted(now);
        if (!next || next == getLastModule()) {
            m_iCompletedAt = now;
            dbUpdate(nullptr);
        }
        return;
    }
    const DbGuard db;
    for (const auto& module : m_vModules) module->resetProgress(db.getDb());
    m_iStartedAt = 0;
    m_iCompletedAt = 0;
    dbUpdate(db.getDb());
}

void CourseChapter::debugMarkAllModulesCompleted() {
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    for (const auto& module : m_vModules) {
        module->userStarted(now);
        module->userCompleted(now);
    }
}

}
