// Reads a stranger's course: its manifest, a chapter, a lesson, the progress that the service sends, a quiz, a
// project's manifest, the course list and a tutorial's progress, one after the other in the input, each ending at a
// line "--". Nothing may crash, hang or leak, no path may lead out of the course, nothing is written outside the
// folders it was given, and merging the service's progress lowers nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseQuiz.h"
#include "data/courses/DIYProgress.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServerUtils.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace {

namespace Utils = runtime::Utils;
using data::Course;
using util::JsonUtils;

constexpr std::string_view kGuid = "58c969a1af9231de428b4570";
constexpr std::string_view kChapter = "bbbbbbbbbbbbbbbbbbbbbb01";
// Needs a line break on both sides, so "--" within a line does not end a document.
constexpr std::string_view kEnd = "\n--\n";
// The number of documents read below, from documents[0] to documents[7].
constexpr size_t kDocuments = 8;

struct Folders {
    Folders() {
        // Comes first, so that the preferences, the database and the courses set up below go into
        // the temporary folder.
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        // Reports no connection to any code that asks.
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [] { return false; });
        data::Prefs::prefs()->sync();
        ServerUtils::load();
        VexlorI18N::setLanguageHack("en");
        Course::dbCreateTableAndSubtables();
        // Ends in a slash, so that a neighbouring folder whose name merely begins with the same
        // characters does not pass as inside the course.
        courseDir = Course::getCoursesParentDir() + std::string(kGuid) + "/";
        outside = folder.path("elsewhere/");
        copies = folder.path("copies/");
    }

    test::TempFolder folder;
    std::string courseDir;
    std::string outside;
    std::string copies;
};

// Splits the input at the separators and returns exactly kDocuments strings. For "{}\n--\n[]"
// these are "{}", "[]" and six empty ones.
std::vector<std::string> documentsOf(std::string_view input) {
    std::vector<std::string> documents;
    // Makes at most seven cuts; the last document takes the rest, with any separators still in it.
    while (documents.size() + 1 < kDocuments) {
        const size_t end = input.find(kEnd);
        if (end == std::string_view::npos) break;
        documents.emplace_back(input.substr(0, end));
        input.remove_prefix(end + kEnd.size());
    }
    documents.emplace_back(input);
    // Fills up with empty documents, so that a short input can still be indexed up to 7.
    documents.resize(kDocuments);
    return documents;
}

void requireInCourse(const Folders& folders, const std::string& path, std::string_view what) {
    // An empty path names no file, so there is nothing to check.
    if (path.empty()) return;
    // The prefix alone is not enough: the course's folder followed by "../x" starts correctly and
    // still leads out, so a ".." step is refused in the middle and at the end.
    const bool inside =
        path.starts_with(folders.courseDir) && path.find("/../") == std::string::npos && !path.ends_with("/..");
    fuzz::require(inside, std::string(what) + " outside the course: " + path);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up on the first input and kept for the later ones; the course files are written anew for
    // each input.
    static const Folders folders;
    // Declared before the course, so the pool is drained after the course's reference is released,
    // at the end of each input.
    const engine::AutoreleasePool pool;
    const std::vector<std::string> documents = documentsOf({reinterpret_cast<const char*>(data), size});

    const std::string& dir = folders.courseDir;
    // Removes what the previous input left, so that a result depends on this input's files and not
    // on older ones.
    Utils::removeDir(Course::getCoursesParentDir(), false);
    Utils::removeDir(folders.copies);
    for (const std::string& folder : {dir + std::string(kChapter) + "/", dir + "x/", dir + "quizzes/",
                                      dir + "projects/p1/", dir + "assets/sub/", folders.outside})
        Utils::makeDirs(folder);
    // A real file that a generated manifest can refer to by name.
    Utils::write(dir + "assets/a.png", "png");
    Utils::write(dir + "course.json", documents[0]);
    Utils::write(dir + std::string(kChapter) + "/chapter.json", documents[1]);
    Utils::write(dir + std::string(kChapter) + "/lesson.json", documents[2]);
    // The same lesson under a second, short folder name, so that a chapter that refers to "x"
    // finds one too.
    Utils::write(dir + "x/lesson.json", documents[2]);
    // The fourth document serves twice: here as the progress stored with the course, and further
    // down as the service's reply that is merged into it.
    Utils::write(dir + "course_progress.json", documents[3]);
    Utils::write(dir + "quizzes/q.json", documents[4]);
    Utils::write(dir + "projects/p1/manifest.json", documents[5]);
    Utils::write(Course::getCoursesParentDir() + "course_list.json", documents[6]);
    Utils::write(folders.outside + "diy_progress.json", documents[7]);
    // Taken once all the inputs are written and before anything reads them, so a name missing from
    // it was created by the reading.
    const std::set<std::string> before = fuzz::filesBelow(folders.folder.path());

    const engine::Ref<Course> course = Course::create(kGuid);
    const data::DbGuard db;
    course->load(*db.getDb());
    requireInCourse(folders, course->getCourseBackgroundPath(), "the background");
    requireInCourse(folders, course->getUnlockedChapterIconPath(), "the unlock icon");
    requireInCourse(folders, course->getCompletedChapterIconPath(), "the done icon");
    // The results of this call and the next are not used; they run only to show that they cope
    // with the input.
    course->getCourseUsnFromEnManifest();
    course->getPostData();
    std::map<std::string, std::string> privileges;
    course->loadChapterPrivileges(privileges);
    Course::getCoursesFromServer();
    Course::getCurrentClassroomsFromServer();
    data::DIYProgress diy;
    diy.read(folders.outside + "diy_progress.json");

    // What the learner has before the service's progress is merged: each chapter's times, then its modules'.
    std::vector<std::vector<int64_t>> had;
    for (const auto& chapter : course->getChapters()) {
        requireInCourse(folders, chapter->getAssetDir() + chapter->getBadgePath(), "a badge");
        requireInCourse(folders, chapter->getAssetDir() + chapter->getChapterImgPath(), "a chapter's picture");
        requireInCourse(folders, chapter->getAssetDir() + chapter->getChapterBackgroundImgPath(), "a background");
        requireInCourse(folders, course->getProjectDir(chapter->getChapterBackgroundProjectId()), "a project");
        // The reference stays valid through this round, because the outer vector grows only at the
        // start of the next one.
        std::vector<int64_t>& values = had.emplace_back();
        // Two numbers for the chapter come first, then three for each module, so module m starts
        // at 2 + 3 * m: module 1 has its times at 5 and 6 and its stars at 7.
        values = {chapter->getStartedAt(), chapter->getCompletedAt()};
        for (const auto& module : chapter->getCourseModules()) {
            requireInCourse(folders, module->getProjectDir(), "a module's project");
            requireInCourse(folders, module->getPuzzleConfFile(), "a puzzle's configuration");
            requireInCourse(folders, module->getChapterDir(), "a chapter's folder");
            values.insert(values.end(), {module->getStartedAt(), module->getCompletedAt(),
                                         static_cast<int64_t>(module->getNumStars())});
            // The quiz is read and dropped within the statement, since only the reading matters.
            if (!module->getQuizId().empty())
                engine::Ref<data::CourseQuiz>(data::CourseQuiz::create(module->getQuizId(), *course));
            // Writes into the one folder that the last check exempts as a whole.
            module->copyCourseManifestFilesTo(folders.copies);
        }
    }
    // Read before the merge below, which may change both times.
    const int64_t courseStarted = course->getStartedAt();
    const int64_t courseCompleted = course->getCompletedAt();
    util::JsonDocument reply;
    // A reply that does not parse or is not an object skips the merge, and the comparisons below
    // then see unchanged values.
    if (JsonUtils::readFromString(reply, documents[3]) && reply.IsObject()) {
        if (const util::JsonValue* values = JsonUtils::getObject(reply, "courseprogress"))
            course->updateProgressFromJson(*values, *db.getDb());
    }

    fuzz::require(course->getStartedAt() >= courseStarted && course->getCompletedAt() >= courseCompleted,
                  "the course's progress went down");
    // Pairs by position, so chapters and their modules must keep their number and order through
    // the merge.
    for (size_t index = 0; index < had.size(); ++index) {
        const data::CourseChapter& chapter = *course->getChapters()[index];
        fuzz::require(chapter.getStartedAt() >= had[index][0] && chapter.getCompletedAt() >= had[index][1],
                      "a chapter's progress went down");
        for (size_t m = 0; m < chapter.getModules().size(); ++m) {
            const data::CourseModule& module = *chapter.getModules()[m];
            fuzz::require(module.getStartedAt() >= had[index][2 + 3 * m] &&
                              module.getCompletedAt() >= had[index][3 + 3 * m] &&
                              static_cast<int>(module.getNumStars()) >= had[index][4 + 3 * m],
                          "a module's progress went down");
        }
    }
    // Reading writes nothing but copies of the course's own files, and the database.
    for (const std::string& file : fuzz::filesBelow(folders.folder.path())) {
        if (before.contains(file) || file.starts_with(folders.copies)) continue;
        // Looks for the name anywhere in the path, so files that add an ending to it, such as
        // "userdata.dat-journal", pass as part of the database.
        fuzz::require(file.find("userdata.dat") != std::string::npos, "wrote " + file);
    }
    return 0;
}
