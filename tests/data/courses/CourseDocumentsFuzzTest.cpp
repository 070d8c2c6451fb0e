// Feeds the course readers documents that are cut, shuffled or hostile, from a fixed seed. Nothing may crash, name a
// file outside the course, write outside the folders it was given, or lower a learner's progress.
// VEXLOR_RANDOM_SEED picks the run and VEXLOR_RANDOM_STEPS its length (100 documents of each kind).

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseQuiz.h"
#include "data/courses/DIYProgress.h"
#include "data/storage/DbGuard.h"
#include "platform/CppUtil.h"
#include "tests/data/support/ServiceTest.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {
namespace {

using util::JsonUtils;

constexpr std::string_view kGuid = "58c969a1af9231de428b4570";
const std::string kChapter = "bbbbbbbbbbbbbbbbbbbbbb01";

// An unset or empty variable gives the fallback. Text that doesn't start with a number reads as 0
// through atoi, and a step count of 0 runs no step.
int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

/// Well-formed documents of each kind, which the mutations start from.
const std::vector<std::string>& seeds() {
    // NOLINTBEGIN(bugprone-suspicious-missing-comma): a document may run over several literals
    static const std::vector<std::string> documents = {
        R"({"usn":3,"title":"T","v":"2","xp":5,"xp_per_section":1,"holderOffset":4,"backgroundPath":"bg.png",)"
        R"("unlockPlaceholder":"u.png","donePlaceholder":"d.png","showTitle":false,"chapters":[{"id":")" +
            kChapter + R"(","title":"C","badgePath":"b.png"},{"id":"x"}]})",
        R"({"modulebg":"m.png","moduleIndicator":"i.png","backgroundprojectid":"bp","requiresSound":true,)"
        R"("modules":[{"id":"1","type":"puzzle","projectid":"p1","title":"P"},{"id":"2","type":"quiz","quizid":"q",)"
        R"("max":3},{"id":"3","type":"diy","projectid":"p3","hasHelp":false}]})",
        R"({"name":"L","modules":[{"id":"1","type":"sandbox-player","projectid":"p1"}]})",
        R"({"result":true,"courseprogress":{"started_at":10,"completed_at":20,"chapterprogress":[{"id":")" + kChapter +
            R"(","auth":"f:lgn","started_at":30,"completed_at":40,"moduleprogress":[{"id":"1",)"
            R"("started_at":50,"completed_at":60,"stars":2},{"id":"3","stars":-1}]}]}})",
        R"({"name":"Q","questions":[{"id":"a","question":"?","askType":"multiple","fixedChoices":true,)"
        R"("choices":[{"id":"c1","answer":"yes","correct":true},{"id":"c2","answer":"no"}]}]})",
        R"({"assets":["a.png","sub/b.png"],"libs":["l.js"],"noteAssets":["n.png"],"skel":["/s.json"],)"
        R"("diyAudio":["x.mp3"]})",
        R"({"list":[{"id":"58c85737af923147148b45e0","title":"A","auth":"ok"}],"classrooms":[{"classid":"c",)"
        R"("classname":"n","teachername":"t","isCurrentClass":true}]})",
        R"({"currentStep":4,"completed":true})",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    return documents;
}

/// What a stranger might put where a value belongs.
const std::vector<std::string>& hostileValues() {
    // Entries are JSON text ready to be spliced in, so a string carries its own quotes. Several
    // numbers sit at the edges of integer types: 2147483647 is the largest signed 32-bit value and
    // 2147483648 is one past it, -2147483649 is one below the smallest, and 18446744073709551615
    // is 2^64 - 1. The nested entries bring keys of their own, which a later round may change
    // again.
    static const std::vector<std::string> values = {
        R"("..")",
        R"("../../escape")",
        R"("a/../../b")",
        R"("/etc")",
        R"("")",
        R"("\u0000x")",
        "-1",
        "0",
        "2147483647",
        "2147483648",
        "-2147483649",
        "18446744073709551615",
        "1e308",
        "-0.5",
        "true",
        "null",
        "[]",
        "{}",
        R"([{"id":".."},{"id":"1"},7,null])",
        R"({"id":"1","modules":[{"id":"-3"}]})",
        R"("1")",
        R"("03")",
    };
    return values;
}

// Lays out one course folder whose names match the seeds, so that a document that survives its
// changes still leads the readers to real places: chapter x, project p1 and the two assets are all
// named there. The test rewrites the JSON documents in it at each step.
class CourseDocumentsFuzz : public test::ServiceTest {
protected:
    CourseDocumentsFuzz() : random(static_cast<unsigned>(fromEnvironment("VEXLOR_RANDOM_SEED", 1))) {
        Course::dbCreateTableAndSubtables();
        // The closing slash matters to expectInCourse, which compares prefixes: without it a
        // sibling folder whose name merely begins with this guid would count as inside.
        courseDir = Course::getCoursesParentDir() + std::string(kGuid) + "/";
        runtime::Utils::makeDirs(courseDir + kChapter + "/");
        runtime::Utils::makeDirs(courseDir + "x/");
        runtime::Utils::makeDirs(courseDir + "quizzes/");
        runtime::Utils::makeDirs(courseDir + "projects/p1/");
        runtime::Utils::makeDirs(courseDir + "assets/sub/");
        runtime::Utils::write(courseDir + "assets/a.png", "png");
        runtime::Utils::write(courseDir + "assets/sub/b.png", "png");
    }

    // Draws from 0 to count - 1, both included. The count must not be 0, since count - 1 would
    // wrap to the largest size_t; callers check for empty text or an empty list first.
    size_t below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    /// One seed, changed a few times: values swapped for hostile ones, or bytes flipped, dropped or cut off.
    std::string mutated(std::string text) {
        // Three draws in five swap values, which mostly keeps the JSON parseable and so reaches
        // the code behind the parser. The rest damage bytes. The choice holds for all one to three
        // rounds of a document.
        const bool structural = below(5) < 3;
        // Emptiness is checked before each round because a cut at position 0 leaves nothing to
        // draw a position from.
        for (size_t round = 0, rounds = 1 + below(3); round < rounds && !text.empty(); ++round) {
            if (structural) {
                swapValue(text);
                continue;
            }
            const size_t at = below(text.size());
            switch (below(3)) {
                case 0: text[at] = static_cast<char>(random()); break;
                case 1: text.erase(at, 1 + below(8)); break;
                default: text.resize(at); break;
            }
        }
        return text;
    }

    /// Puts a hostile value in place of the value of some key, or of the first element of some array.
    void swapValue(std::string& text) {
        std::vector<size_t> sites;
        // A site is the colon after a key's closing quote, or an opening bracket. In
        // "auth":"f:lgn" the first colon counts and the one inside the value doesn't, as it
        // follows an f.
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] == ':' && i > 0 && text[i - 1] == '"') || text[i] == '[') sites.push_back(i);
        if (sites.empty()) return;
        const size_t mark = sites[below(sites.size())];
        size_t end = mark + 1;
        // A whole value: a string, a number or word, or a nested object or array.
        if (end < text.size() && (text[end] == '{' || text[end] == '[')) {
            int depth = 0;
            // Counts both kinds of bracket together until the depth is back at 0. Text cut off
            // earlier may never get there; the loop then ends at the end of the text and the min
            // below keeps the position in range.
            for (; end < text.size(); ++end) {
                depth += text[end] == '{' || text[end] == '[';
                depth -= text[end] == '}' || text[end] == ']';
                if (depth == 0) break;
            }
            end = std::min(end + 1, text.size());
        } else if (end < text.size() && text[end] == '"') {
            end = text.find('"', end + 1);
            end = end == std::string::npos ? text.size() : end + 1;
        } else {
            // A missing delimiter gives npos, which min turns into the end of the text. For an
            // empty array the delimiter is the first character looked at, so nothing is removed
            // and the hostile value becomes its first element.
            end = std::min(text.find_first_of(",}]", end), text.size());
        }
        // For {"xp":5} the mark is 5 and the end is 7, so one character at position 6 is replaced;
        // with -1 the result is {"xp":-1}.
        text.replace(mark + 1, end - mark - 1, hostileValues()[below(hostileValues().size())]);
    }

    /// Every file below `root`, by path.
    static std::set<std::string> filesBelow(const std::string& root) {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.insert(entry.path().string());
        return files;
    }

    // An empty path passes, since that is how a reader refuses a name. The prefix alone proves
    // little, as courseDir + "../x" also begins with it, hence the search for /../ inside and for
    // /.. at the end, where no slash follows.
    void expectInCourse(const std::string& path, std::string_view what) const {
        if (path.empty()) return;
        EXPECT_TRUE(path.starts_with(courseDir)) << what << ": " << path;
        EXPECT_EQ(path.find("/../"), std::string::npos) << what << ": " << path;
        EXPECT_FALSE(path.ends_with("/..")) << what << ": " << path;
    }

    // One engine feeds every choice, so adding or removing a single draw changes all the documents
    // after it for a given seed.
    std::mt19937_64 random;
    std::string courseDir;
};

// Each step writes a fresh set of documents, runs the readers over them, notes the progress they
// found, merges the same progress text as if the service had sent it, and then compares the values
// and the files on disk.
TEST_F(CourseDocumentsFuzz, StrangeDocumentsCostNothing) {
    const int steps = fromEnvironment("VEXLOR_RANDOM_STEPS", 100);
    const std::string outside = folder.path("elsewhere/");
    runtime::Utils::makeDirs(outside);
    const std::string copies = folder.path("copies/");

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // One document in four stays as its seed, so that damage in one file is also met by intact
        // neighbours.
        const auto pick = [&](size_t seed) { return below(4) == 0 ? seeds()[seed] : mutated(seeds()[seed]); };
        runtime::Utils::write(courseDir + "course.json", pick(0));
        runtime::Utils::write(courseDir + kChapter + "/chapter.json", pick(1));
        runtime::Utils::write(courseDir + kChapter + "/lesson.json", pick(2));
        runtime::Utils::write(courseDir + "x/lesson.json", pick(2));
        const std::string progress = pick(3);
        runtime::Utils::write(courseDir + "course_progress.json", progress);
        runtime::Utils::write(courseDir + "quizzes/q.json", pick(4));
        runtime::Utils::write(courseDir + "projects/p1/manifest.json", pick(5));
        runtime::Utils::write(Course::getCoursesParentDir() + "course_list.json", pick(6));
        runtime::Utils::write(outside + "diy_progress.json", pick(7));
        // Taken after the test's own writes, so that whatever appears later was written by the
        // code under test. Names are compared, not contents.
        const std::set<std::string> before = filesBelow(folder.path());

        const engine::Ref<Course> course = Course::create(kGuid);
        const DbGuard db;
        course->load(*db.getDb());
        expectInCourse(course->getCourseBackgroundPath(), "background");
        expectInCourse(course->getUnlockedChapterIconPath(), "unlock icon");
        expectInCourse(course->getCompletedChapterIconPath(), "done icon");
        course->getCourseUsnFromEnManifest();
        course->getPostData();
        std::map<std::string, std::string> privileges;
        course->loadChapterPrivileges(privileges);
        Course::getCoursesFromServer();
        Course::getCurrentClassroomsFromServer();
        DIYProgress diy;
        diy.read(outside + "diy_progress.json");

        // What the learner has, before the service's answer is merged.
        std::vector<std::vector<int64_t>> had;
        for (const auto& chapter : course->getChapters()) {
            expectInCourse(chapter->getAssetDir() + chapter->getBadgePath(), "badge");
            expectInCourse(chapter->getAssetDir() + chapter->getChapterImgPath(), "chapter picture");
            expectInCourse(chapter->getAssetDir() + chapter->getChapterBackgroundImgPath(), "module background");
            expectInCourse(course->getProjectDir(chapter->getChapterBackgroundProjectId()), "background project");
            // A row holds the chapter's start and completion, then start, completion and stars for
            // each module in order.
            std::vector<int64_t>& values = had.emplace_back();
            values = {chapter->getStartedAt(), chapter->getCompletedAt()};
            for (const auto& module : chapter->getCourseModules()) {
                expectInCourse(module->getProjectDir(), "project");
                expectInCourse(module->getPuzzleConfFile(), "configuration");
                expectInCourse(module->getChapterDir(), "chapter folder");
                values.insert(values.end(), {module->getStartedAt(), module->getCompletedAt(),
                                             static_cast<int64_t>(module->getNumStars())});
                if (!module->getQuizId().empty())
                    engine::Ref<CourseQuiz>(CourseQuiz::create(module->getQuizId(), *course));
                module->copyCourseManifestFilesTo(copies);
            }
        }
        const int64_t courseStarted = course->getStartedAt();
        const int64_t courseCompleted = course->getCompletedAt();
        util::JsonDocument reply;
        // The changed text may no longer parse, or may parse to something other than an object,
        // and then nothing is merged.
        if (JsonUtils::readFromString(reply, progress) && reply.IsObject()) {
            if (const util::JsonValue* values = JsonUtils::getObject(reply, "courseprogress"))
                course->updateProgressFromJson(*values, *db.getDb());
        }

        EXPECT_GE(course->getStartedAt(), courseStarted);
        EXPECT_GE(course->getCompletedAt(), courseCompleted);
        for (size_t index = 0; index < had.size(); ++index) {
            const CourseChapter& chapter = *course->getChapters()[index];
            EXPECT_GE(chapter.getStartedAt(), had[index][0]);
            EXPECT_GE(chapter.getCompletedAt(), had[index][1]);
            for (size_t m = 0; m < chapter.getModules().size(); ++m) {
                const CourseModule& module = *chapter.getModules()[m];
                // Module m begins at 2 + 3 * m, past the chapter's two values: module 1 has its
                // start at 5, its completion at 6 and its stars at 7.
                EXPECT_GE(module.getStartedAt(), had[index][2 + 3 * m]);
                EXPECT_GE(module.getCompletedAt(), had[index][3 + 3 * m]);
                EXPECT_GE(static_cast<int>(module.getNumStars()), had[index][4 + 3 * m]);
            }
        }
        // Reading writes nothing but copies of the course's own files, and the database.
        for (const std::string& file : filesBelow(folder.path())) {
            if (before.contains(file) || file.starts_with(copies)) continue;
            EXPECT_TRUE(file.find("userdata.dat") != std::string::npos) << "wrote " << file;
        }
        // Stops at the first step that fails; its number is in the trace, and later steps would
        // run on top of its leftovers.
        if (HasFailure()) return;
    }
}

}
}
