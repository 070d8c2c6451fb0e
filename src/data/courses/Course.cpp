#include "data/courses/Course.h"

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

using util::JsonUtils;

engine::Ref<engine::Object> Course::m_pCourseTarget;
Course::Selector Course::m_pfnCourseSelector;
Course::Selector Course::m_pfnCourseDownloadCompleteSelector;
engine::Ref<engine::Object> Course::m_pCourseListTarget;
Course::Selector Course::m_pfnCourseListSelector;

namespace {

constexpr std::string_view kCourseList = "course_list.json";
constexpr std::string_view kProgressFile = "course_progress.json";
constexpr std::string_view kUpdateMarker = "updt.txt";
constexpr std::string_view kServerUsnKey = "courses.serverusn.";

int columnOf(const DbRow& row, std::string_view column) {
    const runtime::BlockValue value = row[column];
    return value.isNil() ? 0 : value.getInteger();
}

/// Calls a copy, so that the call may change the receivers; the target lives to the end of it.
void notifyReceiver(const engine::Ref<engine::Object>& target, const Course::Selector& function,
                    CourseHttpContext* context) {
    if (!target || !function) return;
    const engine::Ref<engine::Object> held = target;
    const Course::Selector call = function;
    call(held.get(), context);
}

std::string courseFolder(std::string_view guid) {
    return Course::getCoursesParentDir() + std::string(guid) + "/";
}

}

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
    if (m_vChapters.empty()) load(*DbGuard().getDb());
    return m_vChapters;
}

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
        loadManifest();
    }
    _loadRows(db);
}

void Course::_loadRows(Db& db) {
    if (dbRead(db)) {
        const std::vector<DbRow> rows = CourseChapter::dbReadAll(db, m_iId);
        // Each row serves one chapter, so that two chapters of one id keep their progress apart.
        std::vector<bool> taken(rows.size());
        for (const auto& chapter : m_vChapters) {
            const DbRow* match = nullptr;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (!taken[i] && rows[i]["lesson_id"].getString() == chapter->getGuid()) {
                    taken[i] = true;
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
    if (m_iId < 0) return;
    for (const auto& chapter : m_vChapters) chapter->dbInsert(db, m_iId);
}

void Course::loadManifest() {
    if (!util::isSafeName(m_sGuid)) return;
    const std::string language = VexlorI18N::getLanguage();
    const std::string path =
        getCourseDir() + (language == "en" || language.empty() ? "" : language + "/") + "course.json";
    util::JsonDocument document;
    if (JsonUtils::read(document, path) && document.IsObject()) deserializeCourse(document);
}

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

    m_vChapters.clear();
    const util::JsonValue* chapters = JsonUtils::getArray(object, "chapters");
    if (!chapters) return;
    unsigned number = 1;
    for (const util::JsonValue& element : chapters->GetArray()) {
        if (m_vChapters.size() == kMaxChapters) break;
        engine::Ref<CourseChapter> chapter = CourseChapter::create(m_sGuid);
        chapter->setAssetDir(getCourseDir() + "assets/");
        chapter->deserialize(element);
        chapter->setChapterNumber(number++);
        m_vChapters.push_back(chapter);
    }
}

// Paths

std::string Course::getCoursesParentDir() {
    return CppUtil::getAppSupportDir() + "courses/";
}

std::string Course::getCourseDir() const {
    return courseFolder(m_sGuid);
}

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
    return util::isSafeName(guid) && runtime::Utils::fileExists(courseFolder(guid) + "course.json");
}

bool Course::allChaptersCompleted() {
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
    if (english) locales.emplace_back("en");
    return locales;
}

CourseChapter* Course::getChapterByGuid(std::string_view guid) const {
    for (const auto& chapter : m_vChapters)
        if (chapter->getGuid() == guid) return chapter.get();
    return nullptr;
}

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
    const size_t position = module->getIndex();
    return position < modules.size() ? modules[position].get() : nullptr;
}

int Course::getCourseChapterIndex(const CourseChapter* chapter) const {
    for (size_t i = 0; i < m_vChapters.size(); ++i)
        if (m_vChapters[i].get() == chapter) return static_cast<int>(i);
    return -1;
}

CourseChapter* Course::getFirstUnstartedChapterIfNoneInProgress() const {
    for (const auto& chapter : m_vChapters)
        if (chapter->isStarted() && !chapter->isCompleted()) return nullptr;
    for (const auto& chapter : m_vChapters)
        if (!chapter->isCompleted()) return chapter.get();
    return nullptr;
}

CourseChapter* Course::getNextIncompleteChapterAfter(const CourseChapter* chapter) const {
    bool passed = false;
    for (const auto& candidate : m_vChapters) {
        if (candidate.get() == chapter) passed = true;
        if (passed && !candidate->isCompleted()) return candidate.get();
    }
    return nullptr;
}

// The course list

void Course::_setCourseListReceivedTarget(engine::Object* target, Selector function) {
    m_pCourseListTarget = target;
    m_pfnCourseListSelector = target ? std::move(function) : Selector();
}

void Course::getCourseList() {
    m_pRequestContext = CourseHttpContext::create();
    m_pRequestContext->tmpFile = "getcourselist";
    runtime::Utils::ensureDir(getCoursesParentDir(), true);
    m_pRequestContext->coursesParentDir = getCoursesParentDir();
    ServiceCall::get("/app/getcourselist")
        .context(m_pRequestContext.get())
        .timeouts(kLargeDownloadTimeouts)
        .send(owningCall(this, &Course::_courseListReceived));
}

void Course::_courseListReceived(const HttpResponsePacket& response) {
    CourseHttpContext* context = response.context<CourseHttpContext>();
    int status = 1;
    if (response.request.type == HttpRequestType::Get && context) {
        status = 2;
        util::JsonDocument document;
        if (response.success && _writeCourseList(context->coursesParentDir, response.body)) status = 0;
        context->setRequestStatus(status);
    }
    notifyReceiver(m_pCourseListTarget, m_pfnCourseListSelector, context);
}

bool Course::_writeCourseList(const std::string& dir, const std::string& body) {
    // Only a list replaces the one we have, and only whole; anything else keeps it.
    util::JsonDocument document;
    return JsonUtils::readFromString(document, body) && document.IsObject() &&
           runtime::Utils::write(dir + std::string(kCourseList), body);
}

bool Course::hasCoursesFromServer() {
    return runtime::Utils::fileExists(getCoursesParentDir() + std::string(kCourseList));
}

std::vector<CourseFromServer> Course::getCoursesFromServer() {
    std::vector<CourseFromServer> courses;
    util::JsonDocument document;
    if (!JsonUtils::read(document, getCoursesParentDir() + std::string(kCourseList)) || !document.IsObject())
        return courses;
    const util::JsonValue* list = JsonUtils::getArray(document, "list");
    if (!list) return courses;
    for (const util::JsonValue& entry : list->GetArray()) {
        if (!entry.IsObject()) continue;
        courses.push_back({JsonUtils::getString(entry, "id"), JsonUtils::getString(entry, "title"),
                           JsonUtils::getString(entry, "auth", "ok")});
    }
    return courses;
}

std::vector<ClassroomFromServer> Course::getClassroomsFromServer() {
    std::vector<ClassroomFromServer> classes;
    util::JsonDocument document;
    if (!JsonUtils::read(document, getCoursesParentDir() + std::string(kCourseList)) || !document.IsObject())
        return classes;
    const util::JsonValue* list = JsonUtils::getArray(document, "classrooms");
    if (!list) return classes;
    for (const util::JsonValue& entry : list->GetArray()) {
        if (!entry.IsObject() || JsonUtils::getString(entry, "classid").empty()) continue;
        classes.push_back({JsonUtils::getString(entry, "classid"), JsonUtils::getString(entry, "classname"),
                           JsonUtils::getString(entry, "teachername"), JsonUtils::getBoolean(entry, "isCurrentClass")});
    }
    return classes;
}

std::vector<ClassroomFromServer> Course::getCurrentClassroomsFromServer() {
    std::vector<ClassroomFromServer> classes = getClassroomsFromServer();
    std::erase_if(classes, [](const ClassroomFromServer& entry) { return !entry.isCurrentClass; });
    return classes;
}

void Course::deleteCourseList() {
    std::remove((getCoursesParentDir() + std::string(kCourseList)).c_str());
}

// Download

void Course::_setCourseReceivedTarget(engine::Object* target, Selector function) {
    m_pCourseTarget = target;
    m_pfnCourseSelector = target ? std::move(function) : Selector();
    if (!target) m_pfnCourseDownloadCompleteSelector = {};
}

void Course::getCourse() {
    m_pRequestContext = CourseHttpContext::create();
    m_pRequestContext->tmpFile = "getcourse";
    runtime::Utils::ensureDir(getCoursesParentDir(), true);
    m_pRequestContext->coursesParentDir = getCoursesParentDir();
    m_pRequestContext->setNumRetries(20);
    m_pRequestContext->courseId = m_sGuid;

    Query query = Query::client();
    query.addId("courseid", m_sGuid);
    if (AppFeatureFlags::appSupportsAssetDownloads()) query.add("standalone", true);
    if (isDownloaded()) query.add("courseusn", getCourseUsnFromEnManifest());
    ServiceCall::download("/app/getcourse", std::move(query))
        .context(m_pRequestContext.get())
        .timeouts(kLargeDownloadTimeouts)
        .send(owningCall(this, &Course::_courseReceived));
}

int Course::_installDownload(const std::string& archive) const {
    if (!util::isSafeName(m_sGuid) || archive.empty()) return kStatusNotInstalled;
    const std::string manifest = "course.json";
    util::Installation installation;
    installation.mode = util::Installation::Mode::Replace;
    installation.folder = m_sGuid + "/";  // the one course, and nothing beside it
    installation.keep = {std::string(kProgressFile)};
    installation.verify = [&manifest](const std::string& staged) {
        util::JsonDocument document;
        return JsonUtils::read(document, staged + manifest) && document.IsObject() &&
               _isOfSensibleSize(document, staged);
    };
    return util::installArchive(archive, getCourseDir(), installation) ? 0 : kStatusNotInstalled;
}

bool Course::_isOfSensibleSize(const util::JsonValue& manifest, const std::string& dir) {
    const util::JsonValue* chapters = JsonUtils::getArray(manifest, "chapters");
    if (!chapters) return true;
    if (chapters->Size() > kMaxChapters) return false;
    for (const util::JsonValue& chapter : chapters->GetArray()) {
        const std::string id = JsonUtils::getString(chapter, "id");
        if (!isSafeCoursePathPiece(id)) continue;
        util::JsonDocument document;
        if (!JsonUtils::read(document, dir + id + "/chapter.json") || !document.IsObject()) continue;
        const util::JsonValue* modules = JsonUtils::getArray(document, "modules");
        if (modules && modules->Size() > CourseChapter::kMaxModules) return false;
    }
    return true;
}

void Course::_courseReceived(const HttpResponsePacket& response) {
    CourseHttpContext* context = response.context<CourseHttpContext>();
    int status = 1;
    if (context && (response.request.type == HttpRequestType::Download ||
                    response.request.type == HttpRequestType::DownloadWithProgress)) {
        if (!response.success || context->shouldCancel()) {
            status = 2;
        } else {
            notifyReceiver(m_pCourseTarget, m_pfnCourseDownloadCompleteSelector, context);
            status = _installDownload(response.file());
            // A failed update is remembered, so that it is tried again.
            if (status == 0 && needsForceUpdate(m_sGuid)) writeNeedsForceUpdateForCourse(m_sGuid, false);
        }
        context->setRequestStatus(status);
    }
    notifyReceiver(m_pCourseTarget, m_pfnCourseSelector, context);
}

void Course::cancelGetCourse() {
    if (m_pRequestContext) m_pRequestContext->cancel();
}

void Course::getDownloadProgress(std::uint64_t& total, std::uint64_t& received) const {
    if (!m_pRequestContext) return;
    const HttpContextWithProgressAndCancel::Progress progress = m_pRequestContext->getProgress();
    total = progress.total;
    received = progress.done;
}

// Versions

void Course::serialize(util::JsonValue& object, util::JsonAllocator& allocator) {
    util::JsonValue course(rapidjson::kObjectType);
    JsonUtils::add(course, "id", m_sGuid, allocator);
    JsonUtils::add(course, "v", m_sVersion, allocator);
    JsonUtils::add(object, "course", std::move(course), allocator);
    util::JsonValue progress(rapidjson::kArrayType);
    for (const auto& chapter : m_vChapters) {
        util::JsonValue summary(rapidjson::kObjectType);
        chapter->serializeSummary(summary, allocator);
        progress.PushBack(summary, allocator);
    }
    JsonUtils::add(object, "progress", std::move(progress), allocator);
}

std::string Course::getPostData() {
    util::JsonDocument document(rapidjson::kObjectType);
    serialize(document, document.GetAllocator());
    return JsonUtils::json2string(document);
}

void Course::fetchVersion() {
    engine::Ref<CourseHttpContext> context = CourseHttpContext::create();
    context->courseId = m_sGuid;
    Query query = Query::client();
    query.addId("courseid", m_sGuid).add("ts", runtime::Utils::nowInSecondsAsString());
    ServiceCall::post("/app/getcourseversion", std::move(query))
        .body(getPostData())
        .context(context.get())
        .timeouts(kUsualTimeouts)
        .send(owningCall(this, &Course::_onVersionReceived));
}

void Course::_onVersionReceived(const JsonReply& reply) {
    CourseHttpContext* context = reply.context<CourseHttpContext>();
    const bool ok = static_cast<bool>(reply);
    if (ok && context) {
        context->usn = JsonUtils::getUInt64(reply.json(), "usn");
        context->fullSyncBefore = JsonUtils::getUInt64(reply.json(), "fullSyncBefore");
    }
    if (ok && JsonUtils::find(reply.json(), "skew"))
        Prefs::prefs()->setSkew(JsonUtils::getInteger(reply.json(), "skew"));
    if (m_pListener) m_pListener->onCourseVersionReceived(ok, context);
}

std::uint64_t Course::getServerUsn(std::string_view guid) {
    return Prefs::prefs()->getUnsignedLongValue(std::string(kServerUsnKey) + std::string(guid));
}

void Course::setServerUsn(std::string_view guid, std::uint64_t usn) {
    Prefs::prefs()->setUnsignedLongValue(std::string(kServerUsnKey) + std::string(guid), usn);
}

bool Course::requiresUpdate() const {
    if (getCourseUsnFromEnManifest() < getServerUsn(m_sGuid)) return true;
    if (AppFeatureFlags::appSupportsCourseI18N()) {
        const std::vector<std::string> locales = getInstalledCourseLocales();
        if (std::ranges::find(locales, VexlorI18N::getLanguage()) == locales.end()) return true;
    }
    return AppFeatureFlags::appSupportsAssetDownloads() && needsForceUpdate(m_sGuid);
}

std::uint64_t Course::getCourseUsnFromEnManifest() const {
    return getCourseUsnFromLangManifest({});
}

std::uint64_t Course::getCourseUsnFromLangManifest(std::string_view language) const {
    if (!util::isSafeName(m_sGuid) || (!language.empty() && !util::isSafeName(language))) return 0;
    util::JsonDocument document;
    const std::string path = getCourseDir() + (language.empty() ? "" : std::string(language) + "/") + "course.json";
    if (!JsonUtils::read(document, path) || !document.IsObject()) return 0;
    return JsonUtils::getUInt64(document, "usn");
}

bool Course::needsForceUpdate(std::string_view guid) {
    return util::isSafeName(guid) && runtime::Utils::fileExists(courseFolder(guid) + std::string(kUpdateMarker));
}

void Course::writeNeedsForceUpdateForCourse(std::string_view guid, bool needsUpdate) {
    if (!util::isSafeName(guid)) return;
    const std::string path = courseFolder(guid) + std::string(kUpdateMarker);
    if (needsUpdate) {
        runtime::Utils::write(path, "UPDT");
    } else {
        std::remove(path.c_str());
    }
}

void Course::writeNeedsForceUpdateForAllInstalledCourses() {
    for (const std::string& name : runtime::Utils::getSubDirs(getCoursesParentDir()))
        writeNeedsForceUpdateForCourse(name, true);
}

// Tables

bool Course::dbHasTable() {
    const std::optional<DbRow> row =
        DbGuard()->exec("select count(type) from sqlite_master where type='table' and name='course'");
    return row && !row->empty() && row->begin()->second.getInteger() != 0;
}

void Course::dbCreateTableAndSubtables() {
    const DbGuard db;
    dbCreateTable(*db.getDb());
    CourseChapter::dbCreateTableAndSubtables(*db.getDb());
}

void Course::dbDropTableAndSubtables() {
    const DbGuard db;
    CourseChapter::dbDropTableAndSubtables(*db.getDb());
    dbDropTable(*db.getDb());
}

void Course::deleteCachedCourses() {
    runtime::Utils::removeDir(getCoursesParentDir());
}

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

bool Course::dbRead(Db& db) {
    const std::optional<DbRow> row = db.exec("select * from course where course_guid=?", {m_sGuid});
    if (!row) return false;
    m_iId = columnOf(*row, "id");
    m_iStartedAt = columnOf(*row, "started_at");
    m_iCompletedAt = columnOf(*row, "completed_at");
    m_iScrolledInAt = columnOf(*row, "scrolled_in_at");
    return true;
}

void Course::dbInsert(Db& db) {
    db.exec("insert into course(course_guid,started_at,completed_at,scrolled_in_at) values(?,?,?,?)",
            {m_sGuid, m_iStartedAt, m_iCompletedAt, m_iScrolledInAt});
    if (db.changes() == 1) m_iId = static_cast<int>(db.lastRowId());
}

void Course::dbUpdate(Db* db) {
    const auto write = [this](Db& target) {
        target.exec("update course set started_at=?,completed_at=?,scrolled_in_at=? where id=?",
                    {m_iStartedAt, m_iCompletedAt, m_iScrolledInAt, m_iId});
    };
    if (db) {
        write(*db);
    } else {
        write(*DbGuard().getDb());
    }
}

void Course::dbUpdateFromServer(Db* db) {
    const auto write = [this](Db& target) {
        target.exec("update course set started_at=?,completed_at=? where id=?", {m_iStartedAt, m_iCompletedAt, m_iId});
    };
    if (db) {
        write(*db);
    } else {
        write(*DbGuard().getDb());
    }
}

void Course::userStarted(int time) {
    m_iStartedAt = time;
    dbUpdate(nullptr);
}

void Course::userCompleted(int time) {
    m_iCompletedAt = time;
    dbUpdate(nullptr);
}

void Course::setScrolledInAt(int time) {
    m_iScrolledInAt = time;
    dbUpdate(nullptr);
}

CourseChapterProgress Course::dbQueryCourseChapterProgress(std::string_view guid) {
    const DbGuard db;
    const std::optional<DbRow> course = db->exec("select * from course where course_guid=?", {guid});
    if (!course) return {};
    CourseChapterProgress progress;
    for (const DbRow& row :
         db->execAndReturnResultSet("select completed_at from lesson where course_id=?", {columnOf(*course, "id")})) {
        ++progress.chapters;
        progress.completed += columnOf(row, "completed_at") != 0;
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
    context->courseDir = util::isSafeName(guid) ? courseFolder(guid) : std::string();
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
    if (ok && context && !context->courseDir.empty() && runtime::Utils::fileExists(context->courseDir)) {
        runtime::Utils::write(context->courseDir + std::string(kProgressFile), reply.response().body);
    }
    if (m_pListener) m_pListener->onCourseProgressReceived(ok, context, reply.json());
}

void Course::updateProgressFromJson(const util::JsonValue& progress, Db& db) {
    if (!progress.IsObject()) return;
    bool changed = false;
    const auto raise = [&](std::string_view key, int& field) {
        if (!JsonUtils::find(progress, key)) return;
        const int value = JsonUtils::getInteger(progress, key);
        if (value > field) field = value, changed = true;
    };
    raise("started_at", m_iStartedAt);
    raise("completed_at", m_iCompletedAt);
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

// Resets

void Course::resetProgress(Db& db) {
    m_iCompletedAt = 0;
    m_iStartedAt = runtime::Utils::nowInSecondsSkewed();
    m_iScrolledInAt = 0;
    dbUpdate(&db);
    for (const auto& chapter : m_vChapters) chapter->resetProgress(&db);
}

void Course::staticResetAllProgress(Db& db) {
    db.exec("update course set started_at=?,completed_at=?,scrolled_in_at=?", {0, 0, 0});
    CourseChapter::staticResetAllProgress(db);
    CourseModule::staticResetAllProgress(db);
}

void Course::resetAllProgress() {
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
        if (course->m_iCompletedAt <= 0) course->debugUnlockAllModuleCircles(*db.getDb());
    }
}

CourseChapter* Course::debugFinishNextChapter() {
    for (const auto& chapter : getChapters()) {
        if (chapter->isCompleted()) continue;
        const int now = runtime::Utils::nowInSecondsSkewed();
        if (!chapter->isStarted()) chapter->userStarted(now);
        chapter->userCompleted(now);
        chapter->debugMarkAllModulesCompleted();
        return chapter.get();
    }
    return nullptr;
}

}
