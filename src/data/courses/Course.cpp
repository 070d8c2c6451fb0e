/*
 * Ties together the sources of one course's state: the manifest and progress reply in its folder,
 * its rows in the database, and flags in the preferences. A load parses the manifest into chapter
 * objects first, then matches those chapters to rows, because the manifest decides which chapters
 * exist and the rows only add ids and times. Progress setters change the field in memory and then
 * write the row that m_iId names, so a course needs its row read or inserted before such a write
 * can take effect. Service replies pass through a context that remembers which course was asked
 * about. The static functions work on whole tables or on the course folders and leave Course
 * objects already in memory as they are.
 */
#include "data/courses/Course.h"

#include "data/i18n/VexlorI18N.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

using util::JsonUtils;

// Being static, these are shared by all Course objects: at any time there is one receiver for
// downloads and one for the list, whichever object sends the request. The download-complete
// selector has no target of its own and goes with m_pCourseTarget.
engine::Ref<engine::Object> Course::m_pCourseTarget;
Course::Selector Course::m_pfnCourseSelector;
Course::Selector Course::m_pfnCourseDownloadCompleteSelector;
engine::Ref<engine::Object> Course::m_pCourseListTarget;
Course::Selector Course::m_pfnCourseListSelector;

namespace {

// Reads a null column as 0, so callers need no null check. The result is an int, which suits ids
// and counts; the int64_t times go through wholeNumberOf instead.
int columnOf(const DbRow& row, std::string_view column) {
    const runtime::BlockValue value = row[column];
    return value.isNil() ? 0 : value.getInteger();
}

}

// Only the guid is stored here; no file or row is read until load or getChapters.
Course* Course::create(std::string_view guid) {
    Course* course = engine::create<Course>();
    course->init(guid);
    return course;
}

bool Course::init(std::string_view guid) {
    m_sGuid = guid;
    return true;
}

Course::~Course() = default;

// Loading

const Course::Chapters& Course::getChapters() {
    // The temporary DbGuard lives to the end of the statement, so it covers the whole load. An
    // empty list is the only sign of "not loaded", so a course whose manifest yields no chapters
    // tries again on every call.
    if (m_vChapters.empty()) load(*DbGuard().getDb());
    return m_vChapters;
}

// Fills the chapters from the manifest, then their progress from the database, in one transaction
// if possible. The flag ran tells two failures apart: if the body never ran, the objects are still
// as the manifest made them and can be used directly; if it ran, they may hold ids from inserts
// that were undone.
void Course::load(Db& db) {
    loadManifest();
    // The rows of a course are made together, and quickly.
    bool ran = false;
    if (db.transaction([this, &db, &ran] {
            ran = true;
            _loadRows(db);
            return true;
        }))
        return;
    // Row by row instead; the ids of rows that a failed transaction took back name nothing.
    if (ran) {
        m_iId = -1;
        // Parsing again replaces every chapter object, which drops whatever the failed pass stored
        // in the old ones.
        loadManifest();
    }
    _loadRows(db);
}

void Course::_loadRows(Db& db) {
    // dbRead also sets m_iId, which the chapter query and the inserts below depend on.
    if (dbRead(db)) {
        const std::vector<DbRow> rows = CourseChapter::dbReadAll(db, m_iId);
        // Each row serves one chapter, so that two chapters of one id keep their progress apart.
        std::vector<bool> taken(rows.size());
        for (const auto& chapter : m_vChapters) {
            const DbRow* match = nullptr;
            for (size_t i = 0; i < rows.size(); ++i) {
                // With two chapters of guid "a" and two rows for "a", the first chapter takes the
                // first row and marks it taken, so the second chapter skips it and gets the other.
                // Without the mark both would share one row.
                if (!taken[i] && rows[i]["lesson_id"].getString() == chapter->getGuid()) {
                    taken[i] = true;
                    // The pointer stays valid because rows is not changed while the loop runs.
                    match = &rows[i];
                    break;
                }
            }
            if (match) {
                chapter->updateFromDbResult(match);
                chapter->loadModules(db);
            } else {
                chapter->dbInsert(db, m_iId);  // a chapter that an update added
            }
        }
        return;
    }
    // A course that is not on the device gets its row when it arrives, not when a screen merely asks about it.
    if (!isDownloaded()) return;
    dbInsert(db);
    // The insert leaves m_iId at -1 when it adds no row, and chapter rows written then would
    // belong to no course.
    if (m_iId < 0) return;
    for (const auto& chapter : m_vChapters) chapter->dbInsert(db, m_iId);
}

// Picks the manifest by language: "de" gives "<course>/de/course.json", while "en" or an empty
// language gives "<course>/course.json". If the guid is not a safe name, or the file is unreadable
// or not an object, all fields and chapters keep their present values.
void Course::loadManifest() {
    if (!util::isSafeName(m_sGuid)) return;
    const std::string language = VexlorI18N::getLanguage();
    const std::string path =
        getCourseDir() + (language == "en" || language.empty() ? "" : language + "/") + "course.json";
    util::JsonDocument document;
    if (JsonUtils::read(document, path) && document.IsObject()) deserializeCourse(document);
}

// Overwrites every manifest field, so a key that is absent resets its field to a default instead
// of keeping the old value; the version becomes "0" and the title is shown. The id and the
// progress times are not touched.
void Course::deserializeCourse(const util::JsonValue& object) {
    m_iUsn = JsonUtils::getUInt64(object, "usn");
    m_sTitle = JsonUtils::getString(object, "title");
    m_sVersion = JsonUtils::getString(object, "v", "0");
    m_iXp = JsonUtils::getInteger(object, "xp");
    m_iXpPerModule = JsonUtils::getInteger(object, "xp_per_section");
    m_iChapterIconOffsetAt2xRes = JsonUtils::getInteger(object, "holderOffset");
    m_sBackgroundPath = JsonUtils::getString(object, "backgroundPath");
    m_sUnlockPlaceholder = JsonUtils::getString(object, "unlockPlaceholder");
    m_sDonePlaceholder = JsonUtils::getString(object, "donePlaceholder");
    m_sBadgePlaceholder = JsonUtils::getString(object, "badgePlaceholder");
    m_sHilightbg = JsonUtils::getString(object, "hilightbg");
    m_bShowTitle = JsonUtils::getBoolean(object, "showTitle", true);

    // Cleared before the array is looked up, so a manifest without "chapters" leaves an empty
    // list. Raw chapter pointers handed out earlier must not be used after this unless the holder
    // has its own reference.
    m_vChapters.clear();
    const util::JsonValue* chapters = JsonUtils::getArray(object, "chapters");
    if (!chapters) return;
    // Chapter numbers count from 1, while getCourseChapterIndex counts from 0: the first chapter
    // has number 1 and index 0.
    unsigned number = 1;
    for (const util::JsonValue& element : chapters->GetArray()) {
        // Elements past the limit are ignored: of 120 chapters the first 100 are read, numbered 1
        // to 100.
        if (m_vChapters.size() == kMaxChapters) break;
        engine::Ref<CourseChapter> chapter = CourseChapter::create(m_sGuid);
        chapter->setAssetDir(getCourseDir() + "assets/");
        chapter->deserialize(element);
        chapter->setChapterNumber(number++);
        m_vChapters.push_back(chapter);
    }
}

// Paths

std::string Course::_folderOf(std::string_view guid) {
    return getCoursesParentDir() + std::string(guid) + "/";
}

std::string Course::getCoursesParentDir() {
    // Nothing is put between the two parts, so the support directory has to end in "/".
    return CppUtil::getAppSupportDir() + "courses/";
}

std::string Course::getCourseDir() const {
    return _folderOf(m_sGuid);
}

// Joins a relative path to the course folder: "img/bg.png" becomes "<course>/img/bg.png". The icon
// and background getters pass the result straight on, so their callers must be ready for an empty
// string.
std::string Course::_pathInCourse(std::string_view relative) const {
    // A path from a downloaded manifest stays inside the course, or names nothing.
    if (!util::isSafeName(m_sGuid) || !util::isSafeRelativePath(relative)) return {};
    return getCourseDir() + std::string(relative);
}

std::string Course::getResourceDir() const {
    return getCourseDir() + "resources/";
}

std::string Course::getProjectDir(std::string_view id) const {
    const std::string dir = _pathInCourse(std::string("projects/") + std::string(id));
    // The test of id matters on its own: an empty id would otherwise name the "projects/" folder
    // itself, with a second slash, as if it were a project.
    return dir.empty() || id.empty() ? std::string() : dir + "/";
}

std::string Course::getQuizDir() const {
    return getCourseDir() + "quizzes/";
}

std::string Course::getCacheDir() const {
    return getCourseDir() + "cache/";
}

std::string Course::getCourseBackgroundPath() const {
    return _pathInCourse(m_sBackgroundPath);
}

std::string Course::getUnlockedChapterIconPath() const {
    return _pathInCourse(m_sUnlockPlaceholder);
}

std::string Course::getCompletedChapterIconPath() const {
    return _pathInCourse(m_sDonePlaceholder);
}

std::string Course::getCourseBadgePlaceholderIconPath() const {
    return _pathInCourse(m_sBadgePlaceholder);
}

std::string Course::getCourseHighlightIconPath() const {
    return _pathInCourse(m_sHilightbg);
}

float Course::getStorageInMBytes() const {
    return static_cast<float>(CppUtil::dirStorageInMBytes(getCourseDir()));
}

// Predicates and lookups

bool Course::isDownloaded(std::string_view guid) {
    // The name is checked before a path is built from it. Only the manifest at the root of the
    // course folder counts; one in a language folder does not make the course downloaded.
    return util::isSafeName(guid) && runtime::Utils::fileExists(_folderOf(guid) + "course.json");
}

bool Course::allChaptersCompleted() {
    // Goes through getChapters, so the question may trigger a load. With no chapters the loop
    // finds nothing unfinished and the answer is true.
    for (const auto& chapter : getChapters())
        if (!chapter->isCompleted()) return false;
    return true;
}

bool Course::hasCharacterSkins() const {
    return !runtime::Utils::getSubDirs(getCourseDir() + "assets/skel/skins/").empty();
}

bool Course::hasDownloadImageWithTransparentPixelsAtTop() const {
    return m_sGuid == "58c85737af923147148b45e0" || m_sGuid == "58c969a1af9231de428b4570";
}

bool Course::shouldBottomAlignBackgroundOnPhones() const {
    return CppUtil::isPhone() &&
           std::ranges::find(m_vBottomAlignBackgroundOnIphoneIds, m_sGuid) != m_vBottomAlignBackgroundOnIphoneIds.end();
}

std::vector<std::string> Course::getInstalledCourseLocales() const {
    std::vector<std::string> locales;
    bool english = false;
    for (const std::string& name : runtime::Utils::getSubDirs(getCourseDir())) {
        if (name.size() == 2 || name.size() == 5) locales.push_back(name);
        if (name.size() == 24) english = true;
    }
    // Added once and last, however many folders set the flag.
    if (english) locales.emplace_back("en");
    return locales;
}

// Searches only chapters already loaded and, unlike getChapters, does not load them. If two
// chapters share a guid, the first one wins.
CourseChapter* Course::getChapterByGuid(std::string_view guid) const {
    for (const auto& chapter : m_vChapters)
        if (chapter->getGuid() == guid) return chapter.get();
    return nullptr;
}

// Matches by database key, not by guid, so the chapters must have been given their row ids by a
// load first.
CourseChapter* Course::getChapterForModule(const CourseModule* module) const {
    if (!module) return nullptr;
    for (const auto& chapter : m_vChapters)
        if (chapter->getPkId() == module->getChapterFkId()) return chapter.get();
    return nullptr;
}

std::string Course::chapterGuidForModule(const CourseModule* module) const {
    const CourseChapter* chapter = getChapterForModule(module);
    return chapter ? chapter->getGuid() : std::string();
}

CourseModule* Course::getNextModule(const CourseModule* module) const {
    CourseChapter* chapter = getChapterForModule(module);
    if (!chapter) return nullptr;
    const CourseChapter::Modules& modules = chapter->getCourseModules();
    // A null module has already returned above, since no chapter is found for it. The index itself
    // serves as the position of the next module, counting from 1: in a chapter of three, index 2
    // gives modules[2], the third, and index 3 is past the end and gives null.
    const size_t position = module->getIndex();
    return position < modules.size() ? modules[position].get() : nullptr;
}

// Compares object identity. A chapter with the same guid that belongs to another Course object is
// not found and gives -1.
int Course::getCourseChapterIndex(const CourseChapter* chapter) const {
    for (size_t i = 0; i < m_vChapters.size(); ++i)
        if (m_vChapters[i].get() == chapter) return static_cast<int>(i);
    return -1;
}

CourseChapter* Course::getFirstUnstartedChapterIfNoneInProgress() const {
    for (const auto& chapter : m_vChapters)
        if (chapter->isStarted() && !chapter->isCompleted()) return nullptr;
    // The first loop has ruled out chapters that are started but unfinished, so an incomplete one
    // found here has not been started.
    for (const auto& chapter : m_vChapters)
        if (!chapter->isCompleted()) return chapter.get();
    return nullptr;
}

CourseChapter* Course::getNextIncompleteChapterAfter(const CourseChapter* chapter) const {
    bool passed = false;
    for (const auto& candidate : m_vChapters) {
        // The mark is set before the completion test, so the search includes the given chapter: if
        // it is itself incomplete, it is returned. A chapter that is not in this course never sets
        // the mark, and the result is null.
        if (candidate.get() == chapter) passed = true;
        if (passed && !candidate->isCompleted()) return candidate.get();
    }
    return nullptr;
}

// Tables

bool Course::dbHasTable() {
    const std::optional<DbRow> row =
        DbGuard()->exec("select count(type) from sqlite_master where type='table' and name='course'");
    // The query yields a single unnamed count, so the first cell is read by position instead of by
    // column name.
    return row && !row->empty() && row->begin()->second.getInteger() != 0;
}

void Course::dbCreateTableAndSubtables() {
    // One guard is held across both steps, so the course table and its subtables are made on the
    // same connection.
    const DbGuard db;
    dbCreateTable(*db.getDb());
    CourseChapter::dbCreateTableAndSubtables(*db.getDb());
}

void Course::dbDropTableAndSubtables() {
    const DbGuard db;
    // The subtables go first because their rows refer to the course table.
    CourseChapter::dbDropTableAndSubtables(*db.getDb());
    dbDropTable(*db.getDb());
}

void Course::deleteCachedCourses() {
    runtime::Utils::removeDir(getCoursesParentDir());
}

// The tables have to be dropped before they are made again, as the create statement has no "if not
// exists" and fails on a table that is still there.
void Course::deleteAllCoursesFromDevice() {
    deleteCachedCourses();
    dbDropTableAndSubtables();
    dbCreateTableAndSubtables();
}

void Course::dbCreateTable(Db& db) {
    db.run(
        "create table course(id integer primary key autoincrement,course_guid varchar(128) NOT NULL "
        "UNIQUE,started_at integer,completed_at integer,scrolled_in_at integer)");
}

void Course::dbDropTable(Db& db) {
    db.run("drop table if exists course");
}

void Course::dbDeleteAll(Db& db) {
    db.run("delete from course");
}

void Course::dbDeleteAllIncludingForeignKeys() {
    dbDeleteAll(*DbGuard().getDb());
}

// Returns false and changes no field when the course has no row. The guid is unique in the table,
// so there is at most one row to read.
bool Course::dbRead(Db& db) {
    const std::optional<DbRow> row = db.exec("select * from course where course_guid=?", {m_sGuid});
    if (!row) return false;
    m_iId = columnOf(*row, "id");
    m_iStartedAt = wholeNumberOf((*row)["started_at"]);
    m_iCompletedAt = wholeNumberOf((*row)["completed_at"]);
    m_iScrolledInAt = wholeNumberOf((*row)["scrolled_in_at"]);
    return true;
}

void Course::dbInsert(Db& db) {
    db.exec("insert into course(course_guid,started_at,completed_at,scrolled_in_at) values(?,?,?,?)",
            {m_sGuid, wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt), wholeNumberArg(m_iScrolledInAt)});
    // The id is taken only when exactly one row was added. After an insert that added none,
    // SQLite's last row id may still be that of an earlier insert into any table.
    if (db.changes() == 1) m_iId = static_cast<int>(db.lastRowId());
}

// Pass the connection already in use, or null to have one opened for this write. While m_iId is -1
// the condition matches no row, and the change stays in memory only.
void Course::dbUpdate(Db* db) {
    const auto write = [this](Db& target) {
        target.exec(
            "update course set started_at=?,completed_at=?,scrolled_in_at=? where id=?",
            {wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt), wholeNumberArg(m_iScrolledInAt), m_iId});
    };
    if (db) {
        write(*db);
    } else {
        write(*DbGuard().getDb());
    }
}

void Course::dbUpdateFromServer(Db* db) {
    const auto write = [this](Db& target) {
        // Leaves scrolled_in_at alone, because the service's progress carries only the other two
        // times.
        target.exec("update course set started_at=?,completed_at=? where id=?",
                    {wholeNumberArg(m_iStartedAt), wholeNumberArg(m_iCompletedAt), m_iId});
    };
    if (db) {
        write(*db);
    } else {
        write(*DbGuard().getDb());
    }
}

void Course::userStarted(int64_t time) {
    m_iStartedAt = time;
    dbUpdate(nullptr);
}

void Course::userCompleted(int64_t time) {
    m_iCompletedAt = time;
    dbUpdate(nullptr);
}

void Course::setScrolledInAt(int64_t time) {
    m_iScrolledInAt = time;
    dbUpdate(nullptr);
}

// Counts rows without building a Course or reading a manifest, so it also works for a course that
// is not loaded. Three lessons with completed_at 0, 50 and 90 give 3 chapters, 2 completed. A guid
// without a row gives zeros.
CourseChapterProgress Course::dbQueryCourseChapterProgress(std::string_view guid) {
    const DbGuard db;
    const std::optional<DbRow> course = db->exec("select * from course where course_guid=?", {guid});
    if (!course) return {};
    CourseChapterProgress progress;
    for (const DbRow& row :
         db->execAndReturnResultSet("select completed_at from lesson where course_id=?", {columnOf(*course, "id")})) {
        ++progress.chapters;
        progress.completed += wholeNumberOf(row["completed_at"]) != 0;
    }
    return progress;
}

// Progress on the service

void Course::loadChapterPrivileges(std::map<std::string, std::string>& privileges) const {
    util::JsonDocument document;
    if (!JsonUtils::read(document, getCourseDir() + std::string(kProgressFile)) || !document.IsObject()) return;
    const util::JsonValue* progress = JsonUtils::getObject(document, "courseprogress");
    if (!progress) return;
    const util::JsonValue* chapters = JsonUtils::getArray(*progress, "chapterprogress");
    if (!chapters) return;
    for (const util::JsonValue& entry : chapters->GetArray()) {
        if (!entry.IsObject()) continue;
        const std::string id = JsonUtils::getString(entry, "id");
        if (!id.empty()) privileges[id] = JsonUtils::getString(entry, "auth", "ok");
    }
}

void Course::fetchCourseProgress(std::string_view guid) {
    engine::Ref<CourseProgressHttpContext> context = CourseProgressHttpContext::create();
    context->courseId = guid;
    // An unsafe guid is still asked about, but the empty folder keeps its reply from being written
    // to disk.
    context->courseDir = util::isSafeName(guid) ? _folderOf(guid) : std::string();
    Query query = Query::client();
    query.addId("courseid", guid);
    ServiceCall::get("/app/getcourseprogress", std::move(query))
        .context(context.get())
        .timeouts(kUsualTimeouts)
        .send(owningCall(this, &Course::_courseProgressReceived));
}

void Course::_courseProgressReceived(const JsonReply& reply) {
    CourseProgressHttpContext* context = reply.context<CourseProgressHttpContext>();
    const bool ok = static_cast<bool>(reply);
    // The folder must already exist, so progress for a course that is not on the device is passed
    // to the listener but not saved.
    if (ok && context && !context->courseDir.empty() && runtime::Utils::fileExists(context->courseDir)) {
        runtime::Utils::write(context->courseDir + std::string(kProgressFile), reply.response().body);
    }
    // The listener is told of failures too, and the context it gets can be null. It is a raw
    // pointer, so a listener must clear itself with setListener before it goes away.
    if (m_pListener) m_pListener->onCourseProgressReceived(ok, context, reply.json());
}

void Course::updateProgressFromJson(const util::JsonValue& progress, Db& db) {
    if (!progress.IsObject()) return;
    bool changed = false;
    const auto raise = [&](std::string_view key, int64_t& field) {
        if (!JsonUtils::find(progress, key)) return;
        // The cap matters because these times only ever rise: a value far in the future, once
        // taken, could not be corrected by a later reply.
        const int64_t value = std::min(JsonUtils::getLong(progress, key), runtime::Utils::kLatestTime);
        // With 500 held here, a reply of 400 changes nothing and one of 600 is taken and marks the
        // course as changed.
        if (value > field) field = value, changed = true;
    };
    raise("started_at", m_iStartedAt);
    raise("completed_at", m_iCompletedAt);
    // Without a row the new times stay in memory, and a later dbInsert stores them. The chapters
    // below are handled even when the course itself did not change.
    if (changed && m_iId >= 0) dbUpdateFromServer(&db);

    const util::JsonValue* chapters = JsonUtils::getArray(progress, "chapterprogress");
    if (!chapters) return;
    for (const util::JsonValue& entry : chapters->GetArray()) {
        if (!entry.IsObject()) continue;
        const std::string id = JsonUtils::getString(entry, "id");
        if (id.empty()) continue;
        if (CourseChapter* chapter = getChapterByGuid(id)) chapter->_updateProgressFromJson(entry, &db);
    }
}

// Preferences

int Course::getLastSelectedChapter() const {
    // The default of 1 is also what resetAllProgress writes, so a course never opened and one just
    // reset look the same.
    return Prefs::prefs()->getIntValueForFormattedKey("courses.lastindex.%s", m_sGuid, 1);
}

void Course::setLastSelectedChapter(int index) {
    Prefs::prefs()->setValueForFormattedKey("courses.lastindex.%s", m_sGuid, index);
}

bool Course::userChanged() const {
    return Prefs::prefs()->getBoolValueForFormattedKey("courses.userchanged.%s", m_sGuid, false);
}

void Course::setUserChanged(bool changed) {
    Prefs::prefs()->setBoolValueForFormattedKey("courses.userchanged.%s", m_sGuid, changed);
}

// Treats each folder name as a guid and counts the completed modules under it. The result is
// written even when it is false, which clears a note left by an earlier call. It has to run before
// progress is reset, since it relies on the completion times still in the rows.
void Course::rememberGuestProgress() {
    const DbGuard db;
    for (const std::string& name : runtime::Utils::getSubDirs(getCoursesParentDir())) {
        const std::optional<DbRow> done = db->exec(
            "select count(*) as done from course join lesson on lesson.course_id=course.id join course_module on "
            "course_module.chapter_id=lesson.id where course.course_guid=? and course_module.completed_at>0",
            {name});
        Prefs::prefs()->setBoolValueForFormattedKey("courses.guestprogress.%s", name,
                                                    done && columnOf(*done, "done") > 0);
    }
}

bool Course::hadGuestProgress() const {
    return Prefs::prefs()->getBoolValueForFormattedKey("courses.guestprogress.%s", m_sGuid, false);
}

void Course::forgetGuestProgress() {
    Prefs::prefs()->setBoolValueForFormattedKey("courses.guestprogress.%s", m_sGuid, false);
}

// Resets

void Course::resetProgress(Db& db) {
    m_iCompletedAt = 0;
    // The course counts as started again from now, whereas staticResetAllProgress sets this time
    // to 0 and so leaves courses unstarted.
    m_iStartedAt = runtime::Utils::nowInSecondsSkewed();
    m_iScrolledInAt = 0;
    dbUpdate(&db);
    for (const auto& chapter : m_vChapters) chapter->resetProgress(&db);
}

void Course::staticResetAllProgress(Db& db) {
    // There is no condition, so every course row is cleared. Course objects in memory keep their
    // old times and should be loaded again before they write, or dbUpdate would put those times
    // back.
    db.exec("update course set started_at=?,completed_at=?,scrolled_in_at=?", {0, 0, 0});
    CourseChapter::staticResetAllProgress(db);
    CourseModule::staticResetAllProgress(db);
}

void Course::resetAllProgress() {
    // The preferences are reset only for courses with a folder, as their keys are built from the
    // folder names; the rows are reset for all courses.
    for (const std::string& name : runtime::Utils::getSubDirs(getCoursesParentDir())) {
        Prefs::prefs()->setValueForFormattedKey("courses.lastindex.%s", name, 1);
        Prefs::prefs()->setBoolValueForFormattedKey("courses.userchanged.%s", name, true);
    }
    staticResetAllProgress(*DbGuard().getDb());
}

void Course::debugResetCompletedProgress() {
    m_iCompletedAt = 0;
    dbUpdate(nullptr);
}

void Course::_onCourseSynced() {
    if (m_pListener) m_pListener->onCourseSynched(true);
}

// Debugging

void Course::_debugStart(bool complete, Db& db) {
    // Times that are already set are kept. A completion time is placed one second after the start,
    // so a start of 1000 gives 1001 and the course never ends before it begins.
    if (m_iStartedAt == 0) m_iStartedAt = runtime::Utils::nowInSecondsSkewed();
    if (complete && m_iCompletedAt == 0) m_iCompletedAt = m_iStartedAt + 1;
    dbUpdate(&db);
}

void Course::debugUnlockAllModules(Db& db) {
    _debugStart(true, db);
    for (const auto& chapter : m_vChapters) chapter->debugUnlockAllModules(&db);
}

void Course::debugUnlockAllModulesForDemo(Db& db) {
    _debugStart(false, db);
    for (const auto& chapter : m_vChapters) chapter->debugUnlockAllModulesForDemo(&db);
}

void Course::debugUnlockAllModuleCircles(Db& db) {
    _debugStart(true, db);
    for (const auto& chapter : m_vChapters) chapter->debugUnlockAllModuleCircles(&db);
}

void Course::debugUnlockAllCourses() {
    for (const std::string& guid : getInstalledCourseGuids()) {
        const DbGuard db;
        const engine::Ref<Course> course = Course::create(guid);
        // The load must come first: it creates missing rows and fills the chapters, without which
        // the unlocking would have no row to update and no chapters to go through.
        course->load(*db.getDb());
        course->debugUnlockAllModules(*db.getDb());
    }
}

void Course::debugUnlockAllCoursesForDemo() {
    for (const std::string& guid : getInstalledCourseGuids()) {
        const DbGuard db;
        const engine::Ref<Course> course = Course::create(guid);
        course->load(*db.getDb());
        course->debugUnlockAllModulesForDemo(*db.getDb());
    }
}

void Course::debugUnlockAllCoursesForMap() {
    for (const std::string& guid : getInstalledCourseGuids()) {
        const DbGuard db;
        const engine::Ref<Course> course = Course::create(guid);
        course->load(*db.getDb());
        // The completion time comes from the row just loaded; courses already completed are left
        // untouched.
        if (course->m_iCompletedAt <= 0) course->debugUnlockAllModuleCircles(*db.getDb());
    }
}

CourseChapter* Course::debugFinishNextChapter() {
    for (const auto& chapter : getChapters()) {
        if (chapter->isCompleted()) continue;
        const int64_t now = runtime::Utils::nowInSecondsSkewed();
        // A chapter that was already started keeps its start time; otherwise start and completion
        // get the same moment.
        if (!chapter->isStarted()) chapter->userStarted(now);
        chapter->userCompleted(now);
        chapter->debugMarkAllModulesCompleted();
        // Stops after one chapter, so repeated calls finish the course chapter by chapter, then
        // return null. The course still owns the chapter returned.
        return chapter.get();
    }
    return nullptr;
}

}
