// Courses: their archives, their versions, and each learner's progress, which the learning events make.
//
// The content has "courses/GUID.zip" for each course, whose entries lie in "GUID/". Its "GUID/course.json" says the
// version ("usn"), the title and the chapters; the service reads it from the archive, so the two always agree.

#include <map>

#include "service/areas/Classrooms.h"
#include "service/areas/Owner.h"
#include "service/areas/accounts/Accounts.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

namespace service {
namespace {

constexpr std::string_view kFolder = "courses/";

// An id becomes part of a file name, so nothing but letters, digits, '-' and '_' gets through:
// "a1_b-2" passes, while "../x" fails on its first character and cannot lead out of the courses
// folder.
bool isCourseId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

std::string archiveName(std::string_view id) {
    return std::string(kFolder) + std::string(id) + ".zip";
}

/// The course's manifest, or nothing when the content has no such course.
std::optional<JsonDocument> manifestOf(const Store& store, std::string_view id) {
    // The id is checked here as well because getCourseList passes names taken from the folder,
    // which requiredCourse has not seen.
    if (!isCourseId(id) || !store.content.has(archiveName(id))) return std::nullopt;
    const std::string manifestName = std::string(id) + "/course.json";
    Archive files;
    try {
        files =
            unzipFile(store.content.path(archiveName(id)), [&](std::string_view name) { return name == manifestName; });
    } catch (const ApiError&) {
        return std::nullopt;  // a damaged archive is no course
    }
    const auto manifest = files.find(manifestName);
    if (manifest == files.end()) return std::nullopt;
    JsonDocument document = parseJson(manifest->second);
    // Callers look up members at once, and RapidJSON allows FindMember on objects alone, so an
    // array or a number counts as no manifest.
    if (!document.IsObject()) return std::nullopt;
    return document;
}

// Gives the handlers an id that is well formed, not one that is known to exist. For an unknown
// course getCourse and getCourseVersion answer NotFound, while getCourseProgress goes on with what
// the events tell.
std::string requiredCourse(const Request& request) {
    const std::string id = request.required("courseid");
    if (!isCourseId(id)) throw ApiError(Status::BadRequest, "That is no course.");
    return id;
}

// A version that is missing or no integer, such as "7" or 7.5, counts as 0.
std::int64_t usnOf(const JsonValue& manifest) {
    const auto usn = manifest.FindMember("usn");
    return usn != manifest.MemberEnd() && usn->value.IsInt64() ? usn->value.GetInt64() : 0;
}

// Looks for the archive without reading its manifest, unlike getCourseVersion, which answers
// NotFound when manifestOf gives nothing.
Reply getCourse(const Request& request, Store& store) {
    const std::string id = requiredCourse(request);
    if (!store.content.has(archiveName(id))) throw ApiError(Status::NotFound, "There is no such course.");
    return Reply::file(store.content.path(archiveName(id)), Reply::kZip);
}

Reply getCourseVersion(const Request& request, Store& store) {
    const std::string id = requiredCourse(request);
    const std::optional<JsonDocument> manifest = manifestOf(store, id);
    if (!manifest) throw ApiError(Status::NotFound, "There is no such course.");
    return Reply::ok({{"usn", usnOf(*manifest)}});
}

Reply getCourseList(const Request& request, Store& store) {
    Json list = Json::array();
    for (const std::string& name : store.content.list("courses")) {
        if (!name.ends_with(".zip")) continue;
        // Cuts the four characters of ".zip", so "abc.zip" gives "abc".
        const std::string id = name.substr(0, name.size() - 4);
        // An archive for which manifestOf gives nothing is left out, and the rest of the list
        // still goes out.
        if (const std::optional<JsonDocument> manifest = manifestOf(store, id))
            list.push(Json::object({{"id", id}, {"title", textOf(*manifest, "title")}}));
    }
    // Signing in is optional here: without a caller the courses are the same and the classrooms
    // are an empty list.
    const std::optional<User> caller = Accounts(store).caller(request);
    return Reply::ok({{"list", list}, {"classrooms", caller ? classroomsOf(store, *caller) : Json::array()}});
}

void joinClass(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    if (arguments.size() < 2 || arguments.size() > 3)
        throw ApiError(Status::BadRequest, "class-join USER CLASS [TEACHER]");
    const std::optional<User> user = Accounts(store).findByName(arguments[0]);
    if (!user) throw ApiError(Status::NotFound, "No user " + arguments[0]);
    // Without a third argument the teacher is empty, which joinClassroom takes as leaving the
    // class's present teacher alone.
    joinClassroom(store, *user, arguments[1], arguments.size() > 2 ? arguments[2] : std::string());
    out << arguments[0] << " is in " << arguments[1] << '\n';
}

/// What one learner has done in one course, as the events tell it: every time and star count only rises.
struct Progress {
    struct Times {
        std::int64_t started = 0;
        std::int64_t completed = 0;
        std::int64_t stars = 0;
    };
    Times course;
    // A chapter known just through its modules has an entry here too, with times of 0.
    std::map<std::string, Times> chapters;
    // By chapter id, then by module id, since a module is looked up within its chapter.
    std::map<std::string, std::map<std::int64_t, Times>> modules;
};

// Keeping the greater value makes repeated events harmless: after 3 stars, a second run with 2
// leaves 3, and one with 5 gives 5.
void raise(std::int64_t& field, std::int64_t value) {
    field = std::max(field, value);
}

// Works the progress out anew from the learner's stored events at each call, so there is no second
// record that could fall out of step with them.
Progress progressOf(Store& store, const std::string& owner, const std::string& course) {
    Progress progress;
    for (const Row& row : store.db.all("SELECT type, time, json FROM learning_events WHERE owner = ? AND course_id = ? "
                                       "ORDER BY time, id",
                                       owner, course)) {
        const std::string type = row.text("type");
        const std::int64_t time = row.integer("time");
        const JsonDocument event = parseJson(row.text("json"));
        const std::string chapter = textOf(event, "chapterid");
        if (type == "course.start") raise(progress.course.started, time);
        if (type == "course.complete") raise(progress.course.completed, time);
        // Course events are dealt with above this line because they need no chapter; everything
        // below is filed under one.
        if (chapter.empty()) continue;
        if (type == "chapter.start") raise(progress.chapters[chapter].started, time);
        if (type == "chapter.complete") raise(progress.chapters[chapter].completed, time);
        if (type != "module.start" && type != "module.complete") continue;
        const auto module = event.FindMember("moduleid");
        // A module event without an integer id is dropped whole, before the lookups below could
        // make an empty entry for it.
        if (module == event.MemberEnd() || !module->value.IsInt64()) continue;
        Progress::Times& times = progress.modules[chapter][module->value.GetInt64()];
        // Adds the chapter if it is new and leaves existing times alone. getCourseProgress finds
        // chapters that the manifest does not name through this map, so without the entry their
        // modules would be lost from the reply.
        progress.chapters.try_emplace(chapter);
        if (type == "module.start") {
            raise(times.started, time);
        } else {
            raise(times.completed, time);
            raise(times.stars, integerOf(event, "stars"));
        }
    }
    return progress;
}

Reply getCourseProgress(const Request& request, Store& store) {
    const std::string id = requiredCourse(request);
    const Progress progress = progressOf(store, ownerOf(request, store), id);

    // Every chapter of the course is named, so that the app learns of each whether it may be opened.
    std::vector<std::string> chapters;
    // With no manifest the list starts empty and is filled from the events alone.
    if (const std::optional<JsonDocument> manifest = manifestOf(store, id)) {
        for (const JsonValue& chapter : arrayOf(*manifest, "chapters")) {
            const std::string chapterId = textOf(chapter, "id");
            if (!chapterId.empty()) chapters.push_back(chapterId);
        }
    }
    // Chapters that just the events know come after the manifest's own: with "a", "b" in the
    // manifest and events for "b", "c", the reply has "a", "b", "c". The search keeps "b" from
    // appearing twice.
    for (const auto& [chapterId, times] : progress.chapters)
        if (std::ranges::find(chapters, chapterId) == chapters.end()) chapters.push_back(chapterId);

    Json chapterList = Json::array();
    for (const std::string& chapterId : chapters) {
        const auto found = progress.chapters.find(chapterId);
        // A chapter without events is still reported, with 0 for both times.
        const Progress::Times times = found == progress.chapters.end() ? Progress::Times() : found->second;
        Json modules = Json::array();
        // The map is ordered by its integer key, so modules come out by number, 2 before 10,
        // although their ids are sent as text.
        if (const auto list = progress.modules.find(chapterId); list != progress.modules.end()) {
            // Not a structured binding: the optional check of clang-tidy 16 fails on one here.
            for (const auto& entry : list->second) {
                modules.push(Json::object({{"id", std::to_string(entry.first)},
                                           {"started_at", entry.second.started},
                                           {"completed_at", entry.second.completed},
                                           {"stars", entry.second.stars}}));
            }
        }
        // "auth" is "ok" for each chapter, whatever the progress in it.
        chapterList.push(Json::object({{"id", chapterId},
                                       {"auth", "ok"},
                                       {"started_at", times.started},
                                       {"completed_at", times.completed},
                                       {"moduleprogress", modules}}));
    }
    return Reply::ok({{"courseprogress", Json::object({{"started_at", progress.course.started},
                                                       {"completed_at", progress.course.completed},
                                                       {"chapterprogress", chapterList}})}});
}

}

// There is no seed, because the handlers ask the content for its archives at each request and put
// nothing of them into tables. The migrations make the class tables alone; learning_events, which
// progressOf reads, is not among them.
Area coursesArea() {
    return {
        .name = "courses",
        .migrations = {kClassroomTables},
        .routes =
            {
                {Method::Get, "/app/getcourse", getCourse},
                {Method::Post, "/app/getcourseversion", getCourseVersion},
                {Method::Get, "/app/getcourselist", getCourseList},
                {Method::Get, "/app/getcourseprogress", getCourseProgress},
            },
        .commands = {{"class-join", "USER CLASS [TEACHER]: puts the user into that class, their current one",
                      joinClass}},
        .forget = forgetClassrooms,
    };
}

}
