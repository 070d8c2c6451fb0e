// What a course asks of the service: the list of courses, a course's archive and its version.

#include "data/courses/Course.h"

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

using util::JsonUtils;

namespace {

constexpr std::string_view kCourseList = "course_list.json";
// Only the presence of this file in a course's folder counts; its content is never read here.
constexpr std::string_view kUpdateMarker = "updt.txt";
// The course's guid is appended, so guid "abc" is stored under "courses.serverusn.abc".
constexpr std::string_view kServerUsnKey = "courses.serverusn.";

/// Calls a copy, so that the call may change the receivers; the target lives to the end of it.
void notifyReceiver(const engine::Ref<engine::Object>& target, const Course::Selector& function,
                    CourseHttpContext* context) {
    // Having no receiver is normal, and the notice is then dropped.
    if (!target || !function) return;
    const engine::Ref<engine::Object> held = target;
    const Course::Selector call = function;
    call(held.get(), context);
}

}

// The course list

void Course::_setCourseListReceivedTarget(engine::Object* target, Selector function) {
    m_pCourseListTarget = target;
    // Without a target the function is dropped as well, along with whatever it captured.
    m_pfnCourseListSelector = target ? std::move(function) : Selector();
}

// The request context is the same member that getCourse uses, so whichever request starts last is
// the one that cancelGetCourse and getDownloadProgress refer to.
void Course::getCourseList() {
    m_pRequestContext = CourseHttpContext::create();
    m_pRequestContext->tmpFile = "getcourselist";
    runtime::Utils::ensureDir(getCoursesParentDir(), true);
    // Kept with the request, so that the reply is written to the folder that was prepared for it.
    m_pRequestContext->coursesParentDir = getCoursesParentDir();
    ServiceCall::get("/app/getcourselist")
        .context(m_pRequestContext.get())
        .timeouts(kLargeDownloadTimeouts)
        .send(owningCall(this, &Course::_courseListReceived));
}

// Leaves status 0 when the list was stored, 2 when the transfer, the parsing or the writing
// failed, and 1 when the reply is not that of a GET. The receiver is told in every case, and the
// context it gets can be null.
void Course::_courseListReceived(const HttpResponsePacket& response) {
    CourseHttpContext* context = response.context<CourseHttpContext>();
    int status = 1;
    if (response.request.type == HttpRequestType::Get && context) {
        status = 2;
        if (response.success && _writeCourseList(context->coursesParentDir, response.body)) status = 0;
        context->setRequestStatus(status);
    }
    notifyReceiver(m_pCourseListTarget, m_pfnCourseListSelector, context);
}

bool Course::_writeCourseList(const std::string& dir, const std::string& body) {
    // Only a list replaces the one we have, and only whole; anything else keeps it.
    util::JsonDocument document;
    // The checks run from left to right and writing comes last. A body of "[]" parses but is no
    // object, so the stored file is not touched.
    return JsonUtils::readFromString(document, body) && document.IsObject() &&
           runtime::Utils::write(dir + std::string(kCourseList), body);
}

// Looks only for the file; a list that exists can still give no courses when it is read.
bool Course::hasCoursesFromServer() {
    return runtime::Utils::fileExists(getCoursesParentDir() + std::string(kCourseList));
}

std::vector<CourseFromServer> Course::getCoursesFromServer() {
    std::vector<CourseFromServer> courses;
    util::JsonDocument document;
    // The file is read anew at each call. A missing or unreadable one gives the same empty result
    // as a list without courses.
    if (!JsonUtils::read(document, getCoursesParentDir() + std::string(kCourseList)) || !document.IsObject())
        return courses;
    const util::JsonValue* list = JsonUtils::getArray(document, "list");
    if (!list) return courses;
    for (const util::JsonValue& entry : list->GetArray()) {
        if (!entry.IsObject()) continue;
        // An entry without "auth" counts as "ok". Unlike a classroom, a course without an id is
        // still listed.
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
        // A classroom without an id is left out altogether.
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
    // The result is ignored, since having no list to delete is just as good.
    std::remove((getCoursesParentDir() + std::string(kCourseList)).c_str());
}

// Download

void Course::_setCourseReceivedTarget(engine::Object* target, Selector function) {
    m_pCourseTarget = target;
    m_pfnCourseSelector = target ? std::move(function) : Selector();
    // Both course functions are called on this one target, so taking it away drops the
    // download-complete function too. Setting another target leaves that function in place.
    if (!target) m_pfnCourseDownloadCompleteSelector = {};
}

// Requests the archive of this course. The reply goes to _courseReceived, which installs it and
// then tells the receiver.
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
    // The installed number is sent only for a course that is on the device; a first download goes
    // out without it.
    if (isDownloaded()) query.add("courseusn", getCourseUsnFromEnManifest());
    ServiceCall::download("/app/getcourse", std::move(query))
        .context(m_pRequestContext.get())
        .timeouts(kLargeDownloadTimeouts)
        .send(owningCall(this, &Course::_courseReceived));
}

// Gives 0 once the archive is installed and kStatusNotInstalled for every failure, from an
// unusable name to an archive that does not pass the check below.
int Course::_installDownload(const std::string& archive) const {
    // The guid becomes a folder name in the archive, so it is checked before any path is built
    // from it.
    if (!util::isSafeName(m_sGuid) || archive.empty()) return kStatusNotInstalled;
    const std::string manifest = "course.json";
    util::Installation installation;
    installation.mode = util::Installation::Mode::Replace;
    installation.folder = m_sGuid + "/";  // the one course, and nothing beside it
    installation.keep = {std::string(kProgressFile)};
    // Accepts the staged course only if its manifest reads as an object and its counts are within
    // the limits. The function holds `manifest` by reference, so it must not outlive this call.
    installation.verify = [&manifest](const std::string& staged) {
        util::JsonDocument document;
        return JsonUtils::read(document, staged + manifest) && document.IsObject() &&
               _isOfSensibleSize(document, staged);
    };
    return util::installArchive(archive, getCourseDir(), installation) ? 0 : kStatusNotInstalled;
}

// Counts the chapters, and then the modules of each chapter, against fixed limits. A count equal
// to the limit still passes.
bool Course::_isOfSensibleSize(const util::JsonValue& manifest, const std::string& dir) {
    const util::JsonValue* chapters = JsonUtils::getArray(manifest, "chapters");
    // A manifest without a chapter list has nothing to count and passes.
    if (!chapters) return true;
    // Comes before the loop, so that no more than kMaxChapters chapter files are opened.
    if (chapters->Size() > kMaxChapters) return false;
    for (const util::JsonValue& chapter : chapters->GetArray()) {
        const std::string id = JsonUtils::getString(chapter, "id");
        // The id becomes part of a path. A chapter whose id does not qualify, or whose file does
        // not read, is left uncounted and does not refuse the course.
        if (!isSafeCoursePathPiece(id)) continue;
        util::JsonDocument document;
        if (!JsonUtils::read(document, dir + id + "/chapter.json") || !document.IsObject()) continue;
        const util::JsonValue* modules = JsonUtils::getArray(document, "modules");
        if (modules && modules->Size() > CourseChapter::kMaxModules) return false;
    }
    return true;
}

// The status ends as 0 for an installed course, 2 for a failed or cancelled download,
// kStatusNotInstalled when the archive could not be installed, and 1 when the reply is not that of
// a download.
void Course::_courseReceived(const HttpResponsePacket& response) {
    CourseHttpContext* context = response.context<CourseHttpContext>();
    int status = 1;
    if (context && (response.request.type == HttpRequestType::Download ||
                    response.request.type == HttpRequestType::DownloadWithProgress)) {
        // A download that came through after being cancelled is not installed either.
        if (!response.success || context->shouldCancel()) {
            status = 2;
        } else {
            // Told before the installation starts, so the receiver hears twice about a good
            // download: here that the file has arrived, and below how installing it went.
            notifyReceiver(m_pCourseTarget, m_pfnCourseDownloadCompleteSelector, context);
            status = _installDownload(response.file());
            // A failed update is remembered, so that it is tried again.
            if (status == 0 && needsForceUpdate(m_sGuid)) writeNeedsForceUpdateForCourse(m_sGuid, false);
        }
        // Set before the last notice, so that the receiver finds the outcome in the context.
        context->setRequestStatus(status);
    }
    notifyReceiver(m_pCourseTarget, m_pfnCourseSelector, context);
}

void Course::cancelGetCourse() {
    // Acts on the latest request that set the context; before the first one there is nothing to
    // cancel.
    if (m_pRequestContext) m_pRequestContext->cancel();
}

void Course::getDownloadProgress(std::uint64_t& total, std::uint64_t& received) const {
    // Both numbers stay as the caller set them when no request was made, so they need starting
    // values.
    if (!m_pRequestContext) return;
    const HttpContextWithProgressAndCancel::Progress progress = m_pRequestContext->getProgress();
    total = progress.total;
    received = progress.done;
}

// Versions

void Course::serialize(util::JsonValue& object, util::JsonAllocator& allocator) {
    // Builds {"course": {"id", "v"}, "progress": [...]} with one summary for each chapter, in
    // chapter order. Everything must use the allocator of the document that `object` belongs to.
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
    // A context of its own, not the shared member, so that asking for the version does not disturb
    // the progress or the cancelling of a running download.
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

// Passes the numbers on through the context and stores neither of them itself. The listener hears
// of a failure too, with those fields left unfilled.
void Course::_onVersionReceived(const JsonReply& reply) {
    CourseHttpContext* context = reply.context<CourseHttpContext>();
    const bool ok = static_cast<bool>(reply);
    if (ok && context) {
        context->usn = JsonUtils::getUInt64(reply.json(), "usn");
        context->fullSyncBefore = JsonUtils::getUInt64(reply.json(), "fullSyncBefore");
    }
    // Stored only when the reply has the field, so a reply without it keeps the earlier value.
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

// Any one of three reasons is enough: an older number than the service's, a missing translation,
// or the update marker. With 7 installed and 9 stored for the service an update is due; with 9 and
// 9 the other two decide.
bool Course::requiresUpdate() const {
    if (getCourseUsnFromEnManifest() < getServerUsn(m_sGuid)) return true;
    if (AppFeatureFlags::appSupportsCourseI18N()) {
        // The current language must be among those installed with the course, even if the course
        // itself is up to date.
        const std::vector<std::string> locales = getInstalledCourseLocales();
        if (std::ranges::find(locales, VexlorI18N::getLanguage()) == locales.end()) return true;
    }
    // The marker counts only in an app that supports asset downloads.
    return AppFeatureFlags::appSupportsAssetDownloads() && needsForceUpdate(m_sGuid);
}

std::uint64_t Course::getCourseUsnFromEnManifest() const {
    // An empty language stands for the manifest directly in the course's folder.
    return getCourseUsnFromLangManifest({});
}

std::uint64_t Course::getCourseUsnFromLangManifest(std::string_view language) const {
    // Both names go into the path. The 0 given here, and for a manifest that does not read, is
    // below every other number, so requiresUpdate then asks for an update as soon as the service's
    // number is above 0.
    if (!util::isSafeName(m_sGuid) || (!language.empty() && !util::isSafeName(language))) return 0;
    util::JsonDocument document;
    // Language "fr" reads "fr/course.json" in the course's folder.
    const std::string path = getCourseDir() + (language.empty() ? "" : std::string(language) + "/") + "course.json";
    if (!JsonUtils::read(document, path) || !document.IsObject()) return 0;
    return JsonUtils::getUInt64(document, "usn");
}

bool Course::needsForceUpdate(std::string_view guid) {
    return util::isSafeName(guid) && runtime::Utils::fileExists(_folderOf(guid) + std::string(kUpdateMarker));
}

void Course::writeNeedsForceUpdateForCourse(std::string_view guid, bool needsUpdate) {
    if (!util::isSafeName(guid)) return;
    const std::string path = _folderOf(guid) + std::string(kUpdateMarker);
    if (needsUpdate) {
        runtime::Utils::write(path, "UPDT");
    } else {
        // Deleting a marker that is not there does no harm, so the result is not looked at.
        std::remove(path.c_str());
    }
}

void Course::writeNeedsForceUpdateForAllInstalledCourses() {
    // Takes every subfolder as a course; names that are not usable are turned away by the call
    // itself.
    for (const std::string& name : runtime::Utils::getSubDirs(getCoursesParentDir()))
        writeNeedsForceUpdateForCourse(name, true);
}

}
