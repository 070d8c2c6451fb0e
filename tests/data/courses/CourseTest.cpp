/*
 * Runs courses through their whole life against a test server: archives are zipped into a content
 * folder, downloaded, opened, updated, played, merged with progress from the service and reset.
 * Most tests serve an archive, download it and let the server settle, change progress through a
 * course object or its manager, and then open a new object of the same course, so that what they
 * compare was read back from disk and database. The order matters, because replies and event
 * uploads are awaited by settling the server. Receivers, language, settings and preferences are
 * shared by the process, so fixtures and tests put back those they change. The last fixtures look
 * at the courses that the build makes and at the catalogue shown for each edition of the app.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "data/AppFeatureFlags.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressManager.h"
#include "data/courses/CourseProgressRestore.h"
#include "data/courses/CourseQuiz.h"
#include "data/courses/DIYProgress.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/DbRescue.h"
#include "data/storage/Prefs.h"
#include "engine/core/Clock.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "service/Area.h"
#include "service/support/Archive.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/data/support/SignIn.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {
namespace {

using namespace testing;

constexpr std::string_view kGuid = "586aa3718edb50ebee0d3d03";
const std::string kChapter1 = "aaaaaaaaaaaaaaaaaaaaaa01";
const std::string kChapter2 = "aaaaaaaaaaaaaaaaaaaaaa02";
const std::string kChapter3 = "aaaaaaaaaaaaaaaaaaaaaa03";

/// A course's archive as the service hands it out: chapters with that many modules each.
service::Archive courseFiles(std::uint64_t usn, const std::vector<std::pair<std::string, int>>& chapters) {
    // Names in the archive begin with the course's guid, which is the folder the course is
    // installed under. Doubled braces in the format strings come out as single ones.
    const std::string root = std::string(kGuid) + "/";
    std::string list;
    service::Archive files;
    for (const auto& [id, count] : chapters) {
        std::string modules;
        // Module ids count from 1, and module n names project pn. A count of 2 gives ids 1 and 2
        // with projects p1 and p2; a count of 0 gives an empty modules array.
        for (int index = 1; index <= count; ++index) {
            modules += fmt::format(R"({}{{"id":"{}","type":"puzzle","projectid":"p{}","title":"Puzzle {}"}})",
                                   index > 1 ? "," : "", index, index, index);
        }
        // Naming an id twice writes the same path again but adds a second entry to the chapter
        // list, which is how a test gets two chapters with one id.
        files[root + id + "/chapter.json"] = fmt::format(R"({{"modulebg":"bg.png","modules":[{}]}})", modules);
        list += fmt::format(R"({}{{"id":"{}","title":"Chapter","badgePath":"b.png"}})", list.empty() ? "" : ",", id);
    }
    files[root + "course.json"] = fmt::format(R"({{"usn":{},"v":"3","title":"Steps","chapters":[{}]}})", usn, list);
    return files;
}

/// Remembers the outcome of each download, as a download screen would.
struct Downloads : engine::Object {
    // A missing context is noted as -1, to keep it apart from the statuses that a request reports.
    void received(CourseHttpContext* context) { statuses.push_back(context ? context->getRequestStatus() : -1); }
    void arrived(CourseHttpContext*) { ++arrivals; }

    std::vector<int> statuses;
    int arrivals = 0;
};

// Holds the content folder in a base class of its own. Bases are built in the order they are
// listed, so the folder exists when ServiceTest is given its path, and it is removed after the
// server is gone. As a member of Courses it would come too late.
struct CourseContent {
    test::TempFolder content;
};

// The common ground of the course tests: a server that serves from the content folder, the tables,
// and a receiver that notes how downloads end. The helpers are meant to be used in the order
// serve, download, open.
class Courses : public CourseContent, public test::ServiceTest {
protected:
    explicit Courses(std::vector<service::Route> overrides = {})
        : ServiceTest({.contentDir = content.path(), .overrides = std::move(overrides)}) {
        Course::dbCreateTableAndSubtables();
        AppEvent::dbCreateTable(*DbGuard().getDb());
        Course::setCourseReceivedTarget(downloads.get(), &Downloads::received);
        Course::setCourseDownloadCompleteSelector(&Downloads::arrived);
    }
    // The receiver is registered with the class, not with one course, and would outlive the
    // downloads object it points to if it were not cleared here.
    ~Courses() override { Course::setCourseReceivedTarget(nullptr, nullptr); }

    // There is one archive per guid, so serving again replaces what the next download gets and
    // leaves the installed course as it is.
    void serve(const service::Archive& files) {
        content.write("courses/" + std::string(kGuid) + ".zip", service::zip(files));
    }
    void serve(std::uint64_t usn, const std::vector<std::pair<std::string, int>>& chapters) {
        serve(courseFiles(usn, chapters));
    }

    // Gives the status of the latest download that reported back, or -2 if none has reported yet.
    // The statuses pile up over a test, so the last one is taken. The local reference keeps the
    // course alive until the server has settled.
    int download() {
        engine::Ref<Course> course = Course::create(kGuid);
        course->getCourse();
        server.settle();
        return downloads->statuses.empty() ? -2 : downloads->statuses.back();
    }

    // Makes a new object rather than sharing one, so that a test sees what was stored and not what
    // an earlier object still holds in memory. The call to getChapters is made for its effect, and
    // its result is dropped.
    static engine::Ref<Course> open() {
        engine::Ref<Course> course = Course::create(kGuid);
        course->getChapters();
        return course;
    }

    // Throws when the query fails, so that a missing table isn't taken for an empty one. The table
    // name goes into the statement as it stands, so pass literals only.
    static int count(std::string_view table) {
        const std::string sql = "select count(*) from " + std::string(table);
        const auto rows = DbGuard()->select(sql);
        if (!rows) throw std::runtime_error("cannot count " + std::string(table));
        return rows->at(0).at(0).getInt();
    }

    static std::string courseDir() { return Course::getCoursesParentDir() + std::string(kGuid) + "/"; }

    const engine::Ref<Downloads> downloads = engine::create<Downloads>();
};

TEST_F(Courses, DownloadAndOpenACourse) {
    serve(4, {{kChapter1, 3}, {kChapter2, 2}});
    EXPECT_FALSE(Course::isDownloaded(kGuid));
    EXPECT_EQ(download(), 0);
    EXPECT_EQ(downloads->arrivals, 1);
    EXPECT_TRUE(runtime::Utils::fileExists(courseDir() + "course.json"));
    // The temporary folder must hold nothing of the download once the course is installed.
    EXPECT_THAT(runtime::Utils::getFiles(CppUtil::getTempDir()), Not(Contains(HasSubstr("getcourse"))));

    const engine::Ref<Course> course = open();
    EXPECT_EQ(course->getCourseUsn(), 4u);
    EXPECT_EQ(course->getVersion(), "3");
    ASSERT_EQ(course->getChapters().size(), 2u);
    EXPECT_EQ(course->getChapters()[0]->getNumModules(), 3u);
    // Chapter numbers count from 1, so the chapter at index 1 has number 2.
    EXPECT_EQ(course->getChapters()[1]->getChapterNumber(), 2u);
    EXPECT_EQ(count("course"), 1);
    EXPECT_EQ(count("lesson"), 2);
    EXPECT_EQ(count("course_module"), 5);

    // A second object of the same course finds the rows and adds none.
    const engine::Ref<Course> again = open();
    EXPECT_EQ(again->getId(), course->getId());
    EXPECT_EQ(again->getChapters()[1]->getModules()[1]->getPkId(),
              course->getChapters()[1]->getModules()[1]->getPkId());
    EXPECT_EQ(count("course_module"), 5);

    // With nothing installed the request names the course alone. Once version 4 is on the device,
    // the second request also tells the service which one it has.
    const std::string request = server.requests("/app/getcourse").at(0).query;
    EXPECT_THAT(request, HasSubstr("courseid=586aa3718edb50ebee0d3d03"));
    EXPECT_THAT(request, Not(HasSubstr("courseusn")));
    download();
    EXPECT_THAT(server.requests("/app/getcourse").at(1).query, HasSubstr("courseusn=4"));
}

// Progress is recorded on version 1, then version 2 arrives with one more module in the first
// chapter and a second chapter. Old rows must be found again by the new documents, and new rows
// must be made for what was added.
TEST_F(Courses, AnUpdateKeepsProgressAndGivesNewChaptersRows) {
    serve(1, {{kChapter1, 2}});
    ASSERT_EQ(download(), 0);
    {
        const engine::Ref<Course> course = open();
        // The chapter is left null on purpose: the manager has to find it from the module, which
        // is checked two lines below.
        const engine::Ref<CourseProgressManager> manager =
            CourseProgressManager::create(course.get(), nullptr, course->getChapters()[0]->getModules()[0].get());
        manager->moduleCompleted(3);
        EXPECT_EQ(manager->getCourseChapter(), course->getChapters()[0].get());
        // This file isn't part of the archive. Writing it by hand shows whether installing an
        // update keeps it or replaces the folder as a whole.
        runtime::Utils::write(courseDir() + "course_progress.json", R"({"result":true})");
    }

    serve(2, {{kChapter1, 3}, {kChapter2, 1}});
    engine::Ref<Course> course = open();
    // The device learns of the newer version by this number alone. Version 1 is installed, so 2
    // calls for an update until the download has put version 2 in place.
    Course::setServerUsn(kGuid, 2);
    EXPECT_TRUE(course->requiresUpdate());
    ASSERT_EQ(download(), 0);
    EXPECT_FALSE(course->requiresUpdate());
    EXPECT_TRUE(runtime::Utils::fileExists(courseDir() + "course_progress.json"));

    course = open();
    ASSERT_EQ(course->getChapters().size(), 2u);
    EXPECT_EQ(course->getChapters()[0]->getModules()[0]->getNumStars(), 3u);
    EXPECT_TRUE(course->getChapters()[0]->getModules()[0]->isCompleted());
    EXPECT_EQ(count("lesson"), 2);
    // Three modules in the first chapter and one in the second make 4 rows: the two old ones are
    // reused, not doubled.
    EXPECT_EQ(count("course_module"), 4);

    // The new chapter and the new module keep what is done in them.
    CourseModule* added = course->getChapters()[1]->getModules()[0].get();
    CourseProgressManager::create(course.get(), nullptr, added)->moduleCompleted(2);
    CourseModule* third = course->getChapters()[0]->getModules()[2].get();
    CourseProgressManager::create(course.get(), nullptr, third)->moduleStarted();
    course = open();
    EXPECT_EQ(course->getChapters()[1]->getModules()[0]->getNumStars(), 2u);
    EXPECT_TRUE(course->getChapters()[0]->getModules()[2]->isStarted());
    EXPECT_FALSE(course->getChapters()[0]->getModules()[1]->isStarted());
}

// Two chapters share an id, and so do the modules in them, so an id alone can't tell the rows
// apart. Progress is given to the second module of the second chapter and must show up there and
// nowhere else.
TEST_F(Courses, ChaptersAndModulesOfOneIdKeepTheirProgressApart) {
    service::Archive files = courseFiles(1, {{kChapter1, 2}, {kChapter1, 2}});
    files[std::string(kGuid) + "/" + kChapter1 + "/chapter.json"] =
        R"({"modules":[{"id":"1","type":"puzzle","projectid":"p"},{"id":"1","type":"puzzle","projectid":"p"}]})";
    serve(files);
    ASSERT_EQ(download(), 0);
    {
        const engine::Ref<Course> course = open();
        ASSERT_EQ(course->getChapters().size(), 2u);
        CourseChapter* second = course->getChapters()[1].get();
        second->userCompleted(50);
        CourseProgressManager::create(course.get(), second, second->getModules()[1].get())->moduleCompleted(3);
    }
    // Loads twice, because a load that matched rows to the wrong twin could still look right the
    // first time and go wrong after writing them back.
    for (int load = 0; load < 2; ++load) {
        const engine::Ref<Course> course = open();
        EXPECT_FALSE(course->getChapters()[0]->isCompleted());
        EXPECT_TRUE(course->getChapters()[1]->isCompleted());
        EXPECT_FALSE(course->getChapters()[1]->getModules()[0]->isCompleted());
        EXPECT_EQ(course->getChapters()[1]->getModules()[1]->getNumStars(), 3u);
        for (const auto& module : course->getChapters()[0]->getModules()) EXPECT_FALSE(module->isCompleted());
    }
    EXPECT_EQ(count("lesson"), 2);
    EXPECT_EQ(count("course_module"), 4);
}

// An archive that can't be installed must leave the course, its manifest and its marker for a
// forced update as they were. The marker is set first so that a download which wrongly counts as
// done would be seen to clear it.
TEST_F(Courses, ABrokenOrHostileArchiveChangesNothing) {
    serve(1, {{kChapter1, 2}});
    ASSERT_EQ(download(), 0);
    CourseProgressManager::create(open().get(), nullptr, open()->getChapters()[0]->getModules()[0].get());
    runtime::Utils::write(courseDir() + "course_progress.json", R"({"result":true})");
    Course::writeNeedsForceUpdateForCourse(kGuid, true);
    const std::string before = runtime::Utils::readFile(courseDir() + "course.json");

    // Holds a proper course beside a folder of another guid. It is kept out of the table below
    // because it installs, while the others must be refused.
    service::Archive escaping = courseFiles(9, {{kChapter1, 1}});
    escaping["otherguid/course.json"] = R"({"usn":1})";
    service::Archive notAnObject = courseFiles(9, {{kChapter1, 1}});
    notAnObject[std::string(kGuid) + "/course.json"] = "[1,2]";
    service::Archive elsewhere;
    elsewhere["somewhere/course.json"] = R"({"usn":9})";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not an archive", "this is no zip"},
        {"truncated", service::zip(courseFiles(9, {{kChapter1, 1}})).substr(0, 60)},
        {"a manifest that is no object", service::zip(notAnObject)},
        {"no course folder", service::zip(elsewhere)},
        {"empty", ""},
    };
    // The archive served is replaced in each round, but the installed version 1 stays, so each
    // case starts from the same state and is compared with the same text.
    for (const auto& each : cases) {
        content.write("courses/" + std::string(kGuid) + ".zip", each.bytes);
        EXPECT_EQ(download(), Course::kStatusNotInstalled) << each.what;
        EXPECT_EQ(runtime::Utils::readFile(courseDir() + "course.json"), before) << each.what;
        EXPECT_TRUE(Course::needsForceUpdate(kGuid)) << each.what;
    }

    // Entries beside the course's own folder are left out.
    serve(escaping);
    // The course in this archive is sound, so it installs and its marker goes, while the other
    // guid gets no folder.
    EXPECT_EQ(download(), 0);
    EXPECT_FALSE(runtime::Utils::fileExists(Course::getCoursesParentDir() + "otherguid"));
    EXPECT_FALSE(Course::needsForceUpdate(kGuid));
    EXPECT_TRUE(runtime::Utils::fileExists(courseDir() + "course_progress.json"));
}

// The limits are kept in two places: an archive over them isn't installed, and a document that is
// on the device already is read up to them and no further.
TEST_F(Courses, AnOversizedCourseIsRefusedAndReadOnlyInPart) {
    std::vector<std::pair<std::string, int>> many;
    // The loop runs up to and including the limit, so it makes one chapter too many. The padding
    // gives ids of 24 characters, a c and 23 digits, all different.
    for (size_t index = 0; index <= Course::kMaxChapters; ++index) many.emplace_back(fmt::format("c{:023}", index), 1);
    serve(1, many);
    EXPECT_EQ(download(), Course::kStatusNotInstalled);
    serve(1, {{kChapter1, static_cast<int>(CourseChapter::kMaxModules) + 1}});
    EXPECT_EQ(download(), Course::kStatusNotInstalled);
    EXPECT_FALSE(Course::isDownloaded(kGuid));

    // One that is on the device already: a small document that names the same chapter and modules again and again.
    std::string chapters;
    std::string modules;
    // Half as many entries again as the chapter limit: a limit of 100 would give 150. The chapters
    // share one id and so one module document, which keeps the files small while the product of
    // both lists is large.
    for (size_t index = 0; index < 3 * Course::kMaxChapters / 2; ++index) {
        chapters += fmt::format(R"({}{{"id":"{}"}})", index ? "," : "", kChapter1);
        modules += fmt::format(R"({}{{"id":"{}"}})", index ? "," : "", index + 1);
    }
    runtime::Utils::makeDirs(courseDir() + kChapter1);
    runtime::Utils::write(courseDir() + "course.json", R"({"chapters":[)" + chapters + "]}");
    runtime::Utils::write(courseDir() + kChapter1 + "/chapter.json", R"({"modules":[)" + modules + "]}");
    const engine::Ref<Course> course = open();
    ASSERT_EQ(course->getChapters().size(), Course::kMaxChapters);
    EXPECT_EQ(course->getChapters().back()->getNumModules(), CourseChapter::kMaxModules);
    // Rows are made for what was kept, not for what the documents list: one per chapter, and the
    // two limits multiplied for the modules.
    EXPECT_EQ(count("lesson"), static_cast<int>(Course::kMaxChapters));
    EXPECT_EQ(count("course_module"), static_cast<int>(Course::kMaxChapters * CourseChapter::kMaxModules));
    // The last module must find its own row again on the next load, although its chapter has the
    // same id as the others; otherwise rows would be added or swapped at each opening.
    EXPECT_EQ(open()->getChapters().back()->getModules().back()->getPkId(),
              course->getChapters().back()->getModules().back()->getPkId());
}

// Goes through a dropped connection, a damaged body and a device that is offline. After these the
// old version must still open and still be marked for its forced update; only the download that
// succeeds changes both.
TEST_F(Courses, AFailedTransferKeepsTheOldCourseAndItsMarker) {
    serve(1, {{kChapter1, 1}});
    ASSERT_EQ(download(), 0);
    Course::writeNeedsForceUpdateForCourse(kGuid, true);
    serve(2, {{kChapter1, 2}});

    server.fail({.kind = service::Fault::Kind::Drop, .path = "/app/getcourse", .times = service::Fault::kAlways});
    EXPECT_EQ(download(), 2);
    server.stopFailing();
    server.fail({.kind = service::Fault::Kind::BrokenBody, .path = "/app/getcourse"});
    EXPECT_EQ(download(), Course::kStatusNotInstalled);
    // Three downloads have ended by now and the arrival call came twice, so it doesn't simply
    // count attempts.
    EXPECT_EQ(downloads->arrivals, 2);

    server.setOnline(false);
    EXPECT_EQ(download(), 2);
    // Version 2 has been on offer all along, but the device still has version 1 with its single
    // module.
    const engine::Ref<Course> course = open();
    EXPECT_EQ(course->getCourseUsn(), 1u);
    EXPECT_EQ(course->getChapters().at(0)->getNumModules(), 1u);
    EXPECT_TRUE(Course::needsForceUpdate(kGuid));

    server.setOnline(true);
    EXPECT_EQ(download(), 0);
    EXPECT_EQ(open()->getCourseUsn(), 2u);
    EXPECT_FALSE(Course::needsForceUpdate(kGuid));
}

// Two installed courses are marked together, and downloading one of them must clear its own marker
// and leave the other's.
TEST_F(Courses, AForcedUpdateLastsUntilThatCourseIsDownloaded) {
    serve(3, {{kChapter1, 1}});
    ASSERT_EQ(download(), 0);
    const std::string other = "542956fce7b051e2b3cdfb49";
    runtime::Utils::makeDirs(Course::getCoursesParentDir() + other);
    // The second course is written by hand with nothing but a manifest, which is enough for it to
    // count as installed.
    runtime::Utils::write(Course::getCoursesParentDir() + other + "/course.json", R"({"usn":1})");
    ASSERT_TRUE(AppFeatureFlags::appSupportsAssetDownloads());
    // Checked before the marker is written, so that the later true can come from nothing else.
    EXPECT_FALSE(open()->requiresUpdate());

    Course::writeNeedsForceUpdateForAllInstalledCourses();
    EXPECT_EQ(runtime::Utils::readFile(courseDir() + "updt.txt"), "UPDT");
    EXPECT_TRUE(open()->requiresUpdate());
    EXPECT_TRUE(engine::Ref<Course>(Course::create(other))->requiresUpdate());
    ASSERT_EQ(download(), 0);
    EXPECT_FALSE(open()->requiresUpdate());
    EXPECT_TRUE(engine::Ref<Course>(Course::create(other))->requiresUpdate());
}

// Follows the lookups through a course of four chapters while their state changes. Chapters are
// named by index below, from 0.
TEST_F(Courses, ChapterLookupsWalkTheChaptersInOrder) {
    const std::string kChapter4 = "aaaaaaaaaaaaaaaaaaaaaa04";
    serve(1, {{kChapter1, 2}, {kChapter2, 1}, {kChapter3, 1}, {kChapter4, 1}});
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    const auto& chapters = course->getChapters();
    // Nothing is started yet, so the first chapter is the one to begin with.
    EXPECT_EQ(course->getFirstUnstartedChapterIfNoneInProgress(), chapters[0].get());
    chapters[1]->userStarted(10);
    chapters[1]->userCompleted(20);
    chapters[2]->userCompleted(30);
    // Chapter 2 is completed, so the walk from chapter 1 goes past it to chapter 3.
    EXPECT_EQ(course->getNextIncompleteChapterAfter(chapters[1].get()), chapters[3].get());
    // The search begins at the given chapter itself: chapter 0 isn't completed, so it is its own
    // answer. A null chapter gives null.
    EXPECT_EQ(course->getNextIncompleteChapterAfter(chapters[0].get()), chapters[0].get());
    EXPECT_EQ(course->getNextIncompleteChapterAfter(nullptr), nullptr);
    chapters[3]->userStarted(40);
    // Chapter 3 is now started and not completed. With a chapter in progress there is none to
    // propose.
    EXPECT_EQ(course->getFirstUnstartedChapterIfNoneInProgress(), nullptr);

    // The next module is the one after, in its own chapter, and there is none after the last.
    CourseModule* first = chapters[0]->getModules()[0].get();
    EXPECT_EQ(course->getNextModule(first), chapters[0]->getModules()[1].get());
    EXPECT_EQ(course->getNextModule(chapters[0]->getModules()[1].get()), nullptr);
    EXPECT_EQ(course->chapterGuidForModule(chapters[3]->getModules()[0].get()), kChapter4);
    // This count comes from the database, so the two completions above were stored when they were
    // made, without a separate save.
    EXPECT_EQ(Course::dbQueryCourseChapterProgress(kGuid).chapters, 4);
    EXPECT_EQ(Course::dbQueryCourseChapterProgress(kGuid).completed, 2);
}

// The second chapter's own document has no modules, so they come from lesson.json, and not before
// getCourseModules asks for them.
TEST_F(Courses, AChapterWithoutModulesInItsDocumentReadsTheOlderLessonList) {
    service::Archive files = courseFiles(1, {{kChapter1, 1}, {kChapter2, 1}});
    files[std::string(kGuid) + "/" + kChapter2 + "/chapter.json"] = R"({"modulebg":"bg.png"})";
    files[std::string(kGuid) + "/" + kChapter2 + "/lesson.json"] =
        R"({"name":"Older","modules":[{"id":"1","type":"quiz"},{"id":"2","type":"diy"}]})";
    serve(files);
    ASSERT_EQ(download(), 0);

    engine::Ref<Course> course = open();
    CourseChapter* older = course->getChapters()[1].get();
    // The order of these checks matters. Until getCourseModules is called the chapter has no
    // modules and the name from course.json; the call then reads the older list, which also brings
    // its own name.
    EXPECT_EQ(older->getNumModules(), 0u);
    EXPECT_EQ(older->getName(), "Chapter");
    ASSERT_EQ(older->getCourseModules().size(), 2u);
    EXPECT_EQ(older->getName(), "Older");
    EXPECT_EQ(older->getModules()[0]->getType(), CourseModule::kQuiz);
    // A module from the older list has no asset folder, while one from chapter.json points to the
    // course's assets folder.
    EXPECT_EQ(older->getModules()[0]->getAssetDir(), "");
    EXPECT_EQ(course->getChapters()[0]->getModules()[0]->getAssetDir(), courseDir() + "assets/");

    // Modules read this late keep their progress like any other.
    CourseProgressManager::create(course.get(), older, older->getModules()[1].get())->moduleCompleted(2);
    EXPECT_EQ(course->getNextModule(older->getModules()[0].get()), older->getModules()[1].get());
    course = open();
    // A new object has to go through getCourseModules again before getModules has anything to
    // give, which the last check of this test relies on.
    const CourseModule* done = course->getChapters()[1]->getCourseModules().at(1).get();
    EXPECT_TRUE(done->isCompleted());
    EXPECT_EQ(done->getNumStars(), 2u);
    EXPECT_FALSE(course->getChapters()[1]->getModules()[0]->isCompleted());
}

// Steps through the debug actions on a chapter of three modules and one of a single module,
// reading the stored rows after each action.
TEST_F(Courses, TheDebugActionsFakeProgressRowByRow) {
    serve(1, {{kChapter1, 3}, {kChapter2, 1}});
    ASSERT_EQ(download(), 0);
    // Opens the course anew for each look, so a change that stayed in memory would not be seen.
    // The module is returned by value as a reference of its own, which keeps it alive after the
    // course it came from is released.
    const auto stored = [](size_t chapter, size_t module) {
        return open()->getChapters()[chapter]->getModules()[module];
    };

    // A demonstration leaves each chapter's last module to be done by hand.
    engine::Ref<Course> course = open();
    course->debugUnlockAllModulesForDemo(*DbGuard().getDb());
    course = open();
    EXPECT_TRUE(course->isStarted());
    EXPECT_FALSE(course->isCompleted());
    for (size_t chapter = 0; chapter < 2; ++chapter) {
        EXPECT_TRUE(course->getChapters()[chapter]->isStarted());
        EXPECT_FALSE(course->getChapters()[chapter]->isCompleted());
    }
    // Modules 0 and 1 of the first chapter are done, with a completion one second after the start
    // and 2 or 3 stars. Module 2 is the last one and stays untouched, as does the only module of
    // the second chapter.
    for (size_t module = 0; module < 2; ++module) {
        EXPECT_TRUE(stored(0, module)->isCompleted());
        EXPECT_EQ(stored(0, module)->getCompletedAt(), stored(0, module)->getStartedAt() + 1);
        EXPECT_THAT(stored(0, module)->getNumStars(), AnyOf(2u, 3u));
    }
    EXPECT_FALSE(stored(0, 2)->isStarted());
    EXPECT_FALSE(stored(1, 0)->isStarted()) << "a chapter of one module has only its own row touched";

    // Cycling completes the next module, the chapter with its last, and then starts the chapter afresh.
    course->getChapters()[0]->debugCycleCompletedModules();
    EXPECT_TRUE(stored(0, 2)->isCompleted());
    EXPECT_TRUE(open()->getChapters()[0]->isCompleted());
    course = open();
    course->getChapters()[0]->debugCycleCompletedModules();
    course = open();
    EXPECT_FALSE(course->getChapters()[0]->isStarted());
    EXPECT_FALSE(course->getChapters()[0]->isCompleted());
    for (size_t module = 0; module < 3; ++module) EXPECT_EQ(stored(0, module)->getNumStars(), 0u);

    // The first chapter was just cleared, so it is again the next one to finish, and this time all
    // three modules are completed at once.
    CourseChapter* finished = course->debugFinishNextChapter();
    EXPECT_EQ(finished, course->getChapters()[0].get());
    for (size_t module = 0; module < 3; ++module) EXPECT_TRUE(stored(0, module)->isCompleted());
    EXPECT_TRUE(open()->getChapters()[0]->isCompleted());

    // The map unlocks only the courses that are not completed yet.
    course->userCompleted(50);
    Course::debugUnlockAllCoursesForMap();
    EXPECT_FALSE(stored(1, 0)->isStarted());
    course->debugResetCompletedProgress();
    Course::debugUnlockAllCoursesForMap();
    EXPECT_TRUE(stored(1, 0)->isCompleted());
    EXPECT_TRUE(open()->isCompleted());
}

// No archive is served. Merely opening or asking for a course that doesn't exist must leave no
// trace, or it would later pass for an installed one.
TEST_F(Courses, AMissingCourseMakesNoFolderOrRow) {
    EXPECT_THAT(open()->getChapters(), IsEmpty());
    EXPECT_EQ(download(), 2);
    EXPECT_FALSE(runtime::Utils::fileExists(courseDir()));
    EXPECT_EQ(count("course"), 0);
}

// Clearing the receiver must also forget the arrival call that went with it. When the receiver is
// set again on its own, the download reports its status but no arrival is counted.
TEST_F(Courses, ClearingTheReceiverClearsItsArrivalCall) {
    serve(1, {{kChapter1, 1}});
    Course::setCourseReceivedTarget(nullptr, nullptr);
    Course::setCourseReceivedTarget(downloads.get(), &Downloads::received);
    EXPECT_EQ(download(), 0);
    EXPECT_EQ(downloads->arrivals, 0);
}

/// Listens to a course as the course screen does.
struct Listener : CourseListener {
    void onCourseSynched(bool) override {}
    void onCourseVersionReceived(bool ok, CourseHttpContext* context) override {
        versions.push_back(ok ? static_cast<std::int64_t>(context->usn) : -1);
    }
    void onCourseProgressReceived(bool ok, CourseProgressHttpContext*, const util::JsonValue& reply) override {
        progress.push_back(ok);
        if (ok) last = util::JsonUtils::json2string(reply);
    }
    std::vector<std::int64_t> versions;
    std::vector<bool> progress;
    std::string last;
};

TEST_F(Courses, TheVersionCheckTellsTheArchivesUsn) {
    serve(7, {{kChapter1, 1}, {kChapter2, 1}});
    Listener listener;
    engine::Ref<Course> course = Course::create(kGuid);
    course->setListener(&listener);
    course->fetchVersion();
    server.settle();
    const service::Request unloaded = server.requests("/app/getcourseversion").at(0);
    // Without an installed course the version is sent as "0" and the progress list is empty.
    EXPECT_EQ(unloaded.body, R"({"course":{"id":"58c85737af923147148b45e0","v":"0"},"progress":[]})");

    ASSERT_EQ(download(), 0);
    course = open();
    course->setListener(&listener);
    course->fetchVersion();
    server.settle();
    // One answer came before the download and one after it, both with the usn of the archive that
    // is served.
    EXPECT_THAT(listener.versions, ElementsAre(7, 7));
    EXPECT_THAT(server.requests("/app/getcourseversion").at(1).body,
                HasSubstr(R"("progress":[{"id":")" + kChapter1 + R"("},{"id":")" + kChapter2 + R"("}])"));

    Course::setServerUsn(kGuid, 8);
    EXPECT_TRUE(course->requiresUpdate());
    Course::setServerUsn(kGuid, 7);
    EXPECT_FALSE(course->requiresUpdate());
    // All 64 bits count.
    Course::setServerUsn(kGuid, (std::uint64_t{1} << 32) + 7);
    EXPECT_TRUE(course->requiresUpdate());
    // The listener lives on this function's stack, so the course must let go of it before the test
    // ends.
    course->setListener(nullptr);
}

/// A service whose progress and version replies are what the test says.
class CourseReplies : public Courses {
protected:
    CourseReplies() : Courses(routes()) {}

    // Static, because the routes are needed to build the base class, before this object exists.
    static std::vector<service::Route> routes() {
        const auto answer = [](const service::Request& request, service::Store&) {
            return service::Reply::bytes(answers()[request.path], "application/json");
        };
        return {{service::Method::Get, "/app/getcourseprogress", answer},
                {service::Method::Post, "/app/getcourseversion", answer}};
    }
    // The map is static and so outlives a single test. A path that has no entry is answered with
    // an empty body.
    static std::map<std::string, std::string>& answers() {
        static std::map<std::string, std::string> byPath;
        return byPath;
    }
};

// Failed transfers and unusable replies must change neither the stored progress nor the file with
// the last good reply, and the clock's skew must survive them too.
TEST_F(CourseReplies, AReplyThatFailsKeepsTheStoredProgressAndClock) {
    serve(7, {{kChapter1, 2}});
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    CourseProgressManager::create(course.get(), nullptr, course->getChapters()[0]->getModules()[0].get())
        ->moduleCompleted(2);
    server.settle();
    const std::string kept =
        R"({"result":true,"courseprogress":{"chapterprogress":[{"id":")" + kChapter1 + R"(","auth":"f:lgn"}]}})";
    runtime::Utils::write(courseDir() + "course_progress.json", kept);
    Listener listener;
    course->setListener(&listener);

    // This answer would be accepted as it stands, so in the rounds below it is the fault set on
    // the server that makes each fetch fail.
    answers()["/app/getcourseprogress"] = R"({"result":true,"courseprogress":{"started_at":5,"chapterprogress":[]}})";
    for (const service::Fault::Kind kind :
         {service::Fault::Kind::ServerError, service::Fault::Kind::Drop, service::Fault::Kind::BrokenBody}) {
        server.fail({.kind = kind, .path = "/app/getcourseprogress"});
        course->fetchCourseProgress();
        server.settle();
    }
    // These replies arrive whole but can't be used: one isn't JSON, one says that the request
    // failed, and one isn't an object.
    for (const char* junk : {"not json at all", R"({"result":false,"courseprogress":{}})", "[1,2,3]"}) {
        answers()["/app/getcourseprogress"] = junk;
        course->fetchCourseProgress();
        server.settle();
    }
    // Three faults and three unusable replies make six reports, so a failure is told to the
    // listener and not swallowed.
    EXPECT_THAT(listener.progress, ElementsAre(false, false, false, false, false, false));
    EXPECT_EQ(runtime::Utils::readFile(courseDir() + "course_progress.json"), kept);
    const engine::Ref<Course> again = open();
    EXPECT_EQ(again->getChapters()[0]->getModules()[0]->getNumStars(), 2u);

    // The version check sets the clock's skew only from a reply that passes, and only when it says one.
    Prefs::prefs()->setSkew(0);
    for (const char* reply : {R"({"result":true,"usn":9,"skew":120})", R"({"result":true,"usn":9})",
                              R"({"result":false,"usn":3,"skew":5})", "garbage"}) {
        answers()["/app/getcourseversion"] = reply;
        course->fetchVersion();
        server.settle();
        EXPECT_EQ(Prefs::prefs()->getSkew(), 120) << reply;
    }
    EXPECT_THAT(listener.versions, ElementsAre(9, 9, -1, -1));
    course->setListener(nullptr);
}

// One device sends its progress to the service, then the tables are made anew to stand for a
// second device with progress of its own. Merging the service's reply must bring the first
// device's results without taking away better local ones.
TEST_F(Courses, ProgressFromAnotherDeviceRaisesButNeverLowers) {
    serve(1, {{kChapter1, 3}, {kChapter2, 2}});
    ASSERT_EQ(download(), 0);
    {
        const engine::Ref<Course> course = open();
        const auto& modules = course->getChapters()[0]->getModules();
        CourseProgressManager::create(course.get(), nullptr, nullptr)->courseStarted();
        CourseProgressManager::create(course.get(), course->getChapters()[0].get(), nullptr)->chapterStarted();
        CourseProgressManager::create(course.get(), nullptr, modules[0].get())->moduleCompleted(3);
        CourseProgressManager::create(course.get(), nullptr, modules[1].get())->moduleCompleted(2);
        server.settle();
    }
    // An empty table means that the events have been delivered, so the service knows of the
    // progress before the local rows are dropped.
    EXPECT_EQ(count("app_event"), 0);

    // Another device: nothing stored yet but what it did itself.
    Course::dbDropTableAndSubtables();
    Course::dbCreateTableAndSubtables();
    Listener listener;
    engine::Ref<Course> course = open();
    CourseModule* third = course->getChapters()[0]->getModules()[2].get();
    CourseProgressManager::create(course.get(), nullptr, third)->moduleCompleted(1);
    // The service knows of 2 stars for this module. Storing 3 here gives the merge a local value
    // that is higher than the one it receives.
    course->getChapters()[0]->getModules()[1]->setNumStars(3);
    course->getChapters()[0]->getModules()[1]->dbUpdate(nullptr);
    server.settle();

    course->setListener(&listener);
    course->fetchCourseProgress();
    server.settle();
    ASSERT_THAT(listener.progress, ElementsAre(true));
    util::JsonDocument reply;
    util::JsonUtils::readFromString(reply, listener.last);
    // The listener hands over the reply and the test does the merging, as the caller of
    // fetchCourseProgress has to. The listener is detached right after, since it is local.
    course->updateProgressFromJson(reply["courseprogress"], *DbGuard().getDb());
    course->setListener(nullptr);

    course = open();
    const auto& modules = course->getChapters()[0]->getModules();
    EXPECT_TRUE(course->isStarted());
    EXPECT_TRUE(course->getChapters()[0]->isStarted());
    // Module 0 has its 3 stars from the service alone, and module 2 has the single star that was
    // earned on this device.
    EXPECT_EQ(modules[0]->getNumStars(), 3u);
    EXPECT_TRUE(modules[0]->isCompleted());
    EXPECT_EQ(modules[1]->getNumStars(), 3u);  // the higher local count stays
    EXPECT_EQ(modules[2]->getNumStars(), 1u);
    EXPECT_FALSE(course->getChapters()[1]->isStarted());

    // The reply is kept, and names every chapter with its access.
    std::map<std::string, std::string> privileges;
    // Read from the stored reply. The map is sorted by chapter id, so the expected pairs can be
    // listed in order.
    course->loadChapterPrivileges(privileges);
    EXPECT_THAT(privileges, ElementsAre(Pair(kChapter1, "ok"), Pair(kChapter2, "ok")));
}

// The restore is due when the database notes that it was made anew, and when no earlier restore
// has dealt with that note. The test covers a start with nothing to do, one that can't reach the
// service, one that succeeds and one after it.
TEST_F(Courses, ProgressLostWithADamagedDatabaseComesBackOnceFromTheService) {
    serve(1, {{kChapter1, 3}, {kChapter2, 2}});
    ASSERT_EQ(download(), 0);
    test::signIn(server, {.username = "ada"});
    {
        const engine::Ref<Course> course = open();
        const auto& modules = course->getChapters()[0]->getModules();
        CourseProgressManager::create(course.get(), nullptr, modules[0].get())->moduleCompleted(3);
        CourseProgressManager::create(course.get(), nullptr, modules[1].get())->moduleCompleted(2);
        server.settle();
    }
    const auto stars = [] {
        const engine::Ref<Course> course = open();
        std::vector<unsigned> stars;
        for (const auto& module : course->getChapters()[0]->getModules()) stars.push_back(module->getNumStars());
        return stars;
    };
    ASSERT_THAT(stars(), ElementsAre(3, 2, 0));
    // Counts the requests the server has seen, so that a start which does nothing can be told from
    // one that asks and gets no new progress.
    const auto fetches = [this] { return server.requests("/app/getcourseprogress").size(); };

    // Not made anew: nothing to fetch.
    CourseProgressRestore::startIfDue();
    EXPECT_EQ(fetches(), 0U);

    // Made anew, with the progress gone.
    Course::dbDropTableAndSubtables();
    Course::dbCreateTableAndSubtables();
    DbGuard()->run(fmt::format("create table {}(id integer primary key,at integer)", DbRescue::kRebuildsTable));
    DbGuard()->run(fmt::format("insert into {}(at) values(100)", DbRescue::kRebuildsTable));
    ASSERT_THAT(stars(), ElementsAre(0, 0, 0));

    // Offline it waits for a start that is online.
    server.setRunning(false);
    CourseProgressRestore::startIfDue();
    server.settle();
    EXPECT_FALSE(CourseProgressRestore::isRunning());
    EXPECT_THAT(stars(), ElementsAre(0, 0, 0));
    // The failed attempt must not be noted as done, or the start that follows online would skip it
    // and the progress would stay lost.
    EXPECT_FALSE(Prefs::prefs()->hasKey(CourseProgressRestore::kRestoredKey));
    server.setRunning(true);

    CourseProgressRestore::startIfDue();
    server.settle();
    EXPECT_FALSE(CourseProgressRestore::isRunning());
    EXPECT_THAT(stars(), ElementsAre(3, 2, 0));
    // The time of the rebuild is kept, not a plain yes, so a later rebuild with another time can
    // be told from this one. The next start finds 100 already noted and sends no request.
    EXPECT_EQ(Prefs::prefs()->getLongValue(CourseProgressRestore::kRestoredKey), 100);
    const size_t asked = fetches();
    CourseProgressRestore::startIfDue();
    EXPECT_EQ(fetches(), asked);
}

// Local values are set first, some above and some below those in the reply, and the larger of each
// pair must win. Entries that aren't objects, or have an empty or unknown id, are passed over
// without spoiling the rest.
TEST_F(Courses, MergingTakesOnlyLargerValues) {
    serve(1, {{kChapter1, 3}});
    ASSERT_EQ(download(), 0);
    engine::Ref<Course> course = open();
    // The module at index 2 has the id 3, which is the one the reply names with fewer stars and an
    // earlier completion.
    CourseModule* module = course->getChapters()[0]->getModules()[2].get();
    module->setNumStars(3);
    module->userCompleted(500);
    course->userStarted(200);

    util::JsonDocument progress;
    util::JsonUtils::readFromString(progress, R"({"started_at":100,"completed_at":300,"chapterprogress":[
        7, {"id":""}, {"id":"unknown"},
        {"id":")" + kChapter1 + R"(","started_at":50,"moduleprogress":[
            {"id":"3","stars":-1,"completed_at":400}, {"id":"03","stars":2}, {"id":"1","stars":2,"started_at":"9"},
            {"id":"2","stars":4294967295}]}]})");
    // Traced through: the course start stays 200 against 100, its completion goes from 0 to 300,
    // and the chapter start from 0 to 50. Module 3 keeps 500 against 400 and 3 stars against -1.
    // Module 1 takes its 2 stars, but its start stays 0, as "9" is text and not a number.
    course->updateProgressFromJson(progress, *DbGuard().getDb());

    course = open();
    EXPECT_EQ(course->getStartedAt(), 200);
    EXPECT_EQ(course->getCompletedAt(), 300);
    EXPECT_EQ(course->getChapters()[0]->getStartedAt(), 50);
    const auto& modules = course->getChapters()[0]->getModules();
    EXPECT_EQ(modules[2]->getNumStars(), 3u);
    EXPECT_EQ(modules[2]->getCompletedAt(), 500);
    EXPECT_EQ(modules[0]->getNumStars(), 2u);
    EXPECT_EQ(modules[0]->getStartedAt(), 0);
    EXPECT_EQ(modules[1]->getNumStars(), 0u);  // a count past 32 bits is nonsense
}

// The local time of 2400000000 is past the signed 32-bit limit of 2147483647, and the 4400000000
// in the reply is past the unsigned limit of 4294967295 as well, so cutting either way would show.
TEST_F(Courses, ProgressPastWhat32BitsHoldKeepsItsWholeTime) {
    serve(1, {{kChapter1, 3}});
    ASSERT_EQ(download(), 0);
    engine::Ref<Course> course = open();
    const auto& modules = course->getChapters()[0]->getModules();
    // A tablet twenty years ahead, with nothing from the service to mend its clock.
    constexpr int64_t kLate = 2'400'000'000;
    engine::Clock::takeOver(std::chrono::seconds(kLate));
    // Offline, the events stay in their table, where the next lines can read them.
    server.setOnline(false);
    CourseProgressManager::create(course.get(), nullptr, modules[0].get())->moduleCompleted(3);
    CourseProgressManager::create(course.get(), course->getChapters()[0].get(), nullptr)->chapterStarted();
    const auto events = DbGuard()->select("select args from app_event");
    // One event for the completed module and one for the started chapter. The first must carry the
    // whole time in its text.
    ASSERT_TRUE(events && events->size() == 2);
    EXPECT_THAT(events->at(0).at(0).getString(), HasSubstr(R"("time":2400000000)"));

    util::JsonDocument progress;
    util::JsonUtils::readFromString(progress, R"({"started_at":4400000000,"chapterprogress":[{"id":")" + kChapter1 +
                                                  R"(","started_at":4400000000,"moduleprogress":[
            {"id":"2","stars":1,"completed_at":4400000000}]}]})");
    course->updateProgressFromJson(progress, *DbGuard().getDb());
    course = open();
    EXPECT_EQ(course->getChapters()[0]->getModules()[0]->getCompletedAt(), kLate);
    // The chapter was started locally at 2400000000, so the later time from the reply replaces it,
    // while the first module, which the reply doesn't name, keeps its own.
    EXPECT_EQ(course->getChapters()[0]->getStartedAt(), 4'400'000'000);
    EXPECT_EQ(course->getStartedAt(), 4'400'000'000);
    EXPECT_EQ(course->getChapters()[0]->getModules()[1]->getCompletedAt(), 4'400'000'000);
}

// Progress made offline counts on the device at once, while its event waits in the table. The next
// event sent online takes the waiting one along in a single request, the older first, and the
// table is emptied.
TEST_F(Courses, EventsWaitOfflineAndLeaveOldestFirst) {
    serve(1, {{kChapter1, 2}});
    ASSERT_EQ(download(), 0);
    engine::Ref<Course> course = open();
    const auto& modules = course->getChapters()[0]->getModules();

    server.setOnline(false);
    CourseProgressManager::create(course.get(), nullptr, modules[0].get())->moduleCompleted(3);
    server.settle();
    EXPECT_EQ(open()->getChapters()[0]->getModules()[0]->getNumStars(), 3u);
    EXPECT_EQ(count("app_event"), 1);

    server.setOnline(true);
    CourseProgressManager::create(course.get(), nullptr, modules[1].get())->moduleStarted();
    server.settle();
    ASSERT_EQ(server.requests("/app/saveevents").size(), 1u);
    const std::string body = server.requests("/app/saveevents").at(0).text("events");
    // The completion was recorded first, so it must stand before the start in the body; a service
    // that reads the list in order then sees things as they happened.
    EXPECT_LT(body.find("module.complete"), body.find("module.start"));
    EXPECT_EQ(count("app_event"), 0);
}

// The stray module belongs to a chapter that the course doesn't have, so there is no place in the
// course to report. It still becomes started itself. The server is offline so that an event, if
// one were recorded, would still be in the table to be counted.
TEST_F(Courses, AModuleOutsideTheCourseRecordsNoEvent) {
    serve(1, {{kChapter1, 1}});
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    const engine::Ref<CourseModule> stray = CourseModule::create(kGuid, "elsewhere");
    server.setOnline(false);
    CourseProgressManager::create(course.get(), nullptr, stray.get())->moduleStarted();
    EXPECT_TRUE(stray->isStarted());
    EXPECT_EQ(count("app_event"), 0);
}

// Resetting clears starts, completions, stars and the selected chapter from the device but leaves
// the downloaded course in place, marked as having changed its user.
TEST_F(Courses, SigningOutForgetsProgressButKeepsTheFiles) {
    serve(1, {{kChapter1, 2}});
    ASSERT_EQ(download(), 0);
    engine::Ref<Course> course = open();
    server.setOnline(false);
    CourseProgressManager::create(course.get(), nullptr, course->getChapters()[0]->getModules()[0].get())
        ->moduleCompleted(3);
    course->setLastSelectedChapter(2);
    EXPECT_EQ(Course::dbQueryCourseChapterProgress(kGuid).chapters, 1);
    // Makes sure that there is something to forget; without it the zeros below would prove
    // nothing.
    ASSERT_GT(open()->getChapters()[0]->getModules()[0]->getCompletedAt(), 0);

    Course::resetAllProgress();
    course = open();
    EXPECT_EQ(course->getChapters()[0]->getModules()[0]->getNumStars(), 0u);
    EXPECT_FALSE(course->getChapters()[0]->getModules()[0]->isCompleted());
    for (const auto& module : course->getChapters()[0]->getModules()) {
        EXPECT_EQ(module->getStartedAt(), 0);
        EXPECT_EQ(module->getCompletedAt(), 0);
    }
    EXPECT_TRUE(Prefs::prefs()->getBoolValue("courses.userchanged." + std::string(kGuid), false));
    EXPECT_TRUE(Course::isDownloaded(kGuid));
    EXPECT_TRUE(course->userChanged());
    // Chapter 2 had been selected, and after the reset the course is back at its first chapter,
    // numbered 1.
    EXPECT_EQ(course->getLastSelectedChapter(), 1);
    const auto avs = DbGuard()->select("select avs from course_module");
    if (!avs) FAIL() << "no module";
    EXPECT_EQ(avs->at(0).at(0).getString(), "");
}

// The stored list is replaced when a readable one arrives and is kept when the body is damaged, so
// the learner goes on seeing the last good list.
TEST_F(Courses, TheServicesListReplacesOursOnlyWithAList) {
    Course::setCourseListReceivedTarget(downloads.get(), &Downloads::received);
    serve(1, {{kChapter1, 1}});
    const engine::Ref<Course> course = Course::create(kGuid);
    course->getCourseList();
    server.settle();
    ASSERT_THAT(downloads->statuses, ElementsAre(0));
    EXPECT_THAT(Course::getCoursesFromServer(), ElementsAre(Field(&CourseFromServer::id, std::string(kGuid))));

    server.fail({.kind = service::Fault::Kind::BrokenBody, .path = "/app/getcourselist"});
    course->getCourseList();
    server.settle();
    // The damaged list is reported with status 2, after the 0 of the first request, and the one
    // stored course is still there.
    EXPECT_THAT(downloads->statuses, ElementsAre(0, 2));
    EXPECT_THAT(Course::getCoursesFromServer(), SizeIs(1));

    runtime::Utils::write(
        Course::getCoursesParentDir() + "course_list.json",
        R"({"classrooms":[{"classid":"a","isCurrentClass":true},{"classname":"b"},{"classid":"c"}]})");
    // The second entry has a name but no classid and is left out. Of the two that remain, only the
    // first is marked as current.
    EXPECT_THAT(Course::getClassroomsFromServer(),
                ElementsAre(Field(&ClassroomFromServer::classid, "a"), Field(&ClassroomFromServer::classid, "c")));
    EXPECT_THAT(Course::getCurrentClassroomsFromServer(), SizeIs(1));
    Course::setCourseListReceivedTarget(nullptr, nullptr);
}

// The documents name files and folders above the course in each place where a path or id is read.
// A refused name comes back empty, and the entries around it are still used.
TEST_F(Courses, IdsThatLeadOutOfTheCourseNameNoFile) {
    service::Archive files = courseFiles(1, {{kChapter1, 1}});
    const std::string root = std::string(kGuid) + "/";
    files[root + "course.json"] =
        R"({"backgroundPath":"../../userdata.dat","chapters":[{"id":"../x"},{"id":")" + kChapter1 + R"("}]})";
    files[root + kChapter1 + "/chapter.json"] =
        R"({"modulebg":"a/../../b.png","backgroundprojectid":"../p","moduleIndicator":"ok.png",)"
        R"("modules":[{"id":"1","type":"quiz","quizid":"../../q"},{"id":"2","type":"puzzle","projectid":".."}]})";
    serve(files);
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    EXPECT_EQ(course->getCourseBackgroundPath(), "");
    ASSERT_EQ(course->getChapters().size(), 2u);
    // The chapter stays in the list, so the chapter after it keeps its place, but with an id that
    // leads elsewhere no document is read for it.
    EXPECT_EQ(course->getChapters()[0]->getNumModules(), 0u);
    EXPECT_EQ(course->getChapters()[1]->getChapterBackgroundImgPath(), "");
    EXPECT_EQ(course->getChapters()[1]->getChapterBackgroundProjectId(), "");
    EXPECT_EQ(course->getChapters()[1]->getChapterImgPath(), "ok.png");
    const auto& modules = course->getChapters()[1]->getModules();
    EXPECT_EQ(modules[1]->getProjectDir(), "");
    // The project id .. is refused, yet the configuration is named after the module's own id, 2,
    // and so is still found in the chapter's folder.
    EXPECT_EQ(modules[1]->getPuzzleConfFile(), courseDir() + kChapter1 + "/2.json");
    EXPECT_THAT(CourseQuiz::create(modules[0]->getQuizId(), *course)->getQuestions(), IsEmpty());
}

// Copies the files named by the project's manifest out of the course into a target folder. Assets
// and sounds go to assets/, libraries to lib/ and skeleton files to assets/skel/.
TEST_F(Courses, AModulesProjectTakesTheFilesItsManifestNames) {
    service::Archive files = courseFiles(1, {{kChapter1, 1}});
    const std::string root = std::string(kGuid) + "/";
    files[root + "projects/p1/manifest.json"] =
        R"({"assets":["a.png","deep/b.png","../course.json","missing.png"],"libs":["util.json"],)"
        R"("skel":["/skins/cat/head.png"],"diyAudio":[3,"v.mp3"]})";
    files[root + "assets/a.png"] = "A";
    files[root + "assets/deep/b.png"] = "B";
    files[root + "assets/v.mp3"] = "V";
    files[root + "assets/skel/skins/cat/head.png"] = "H";
    files[root + "lib/util.json"] = "{}";
    serve(files);
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    const std::string target = folder.path("copy/");
    course->getChapters()[0]->getModules()[0]->copyCourseManifestFilesTo(target);
    for (const char* name :
         {"assets/a.png", "assets/deep/b.png", "assets/v.mp3", "assets/skel/skins/cat/head.png", "lib/util.json"}) {
        EXPECT_TRUE(runtime::Utils::fileExists(target + name)) << name;
    }
    // The manifest entry ../course.json, taken from assets/, would have landed here.
    EXPECT_FALSE(runtime::Utils::fileExists(target + "course.json"));
    EXPECT_EQ(course->getChapters()[0]->getModules()[0]->getFullModuleId(),
              std::string(kGuid) + ":" + kChapter1 + ":1");
}

/// The courses that the build makes for the service.
class BuiltCourses : public test::ServiceTest {
protected:
    BuiltCourses() { Course::dbCreateTableAndSubtables(); }
    ~BuiltCourses() override { VexlorI18N::setLanguageHack("en"); }
};

TEST_F(BuiltCourses, TheFirstCourseOpensInEveryLanguage) {
    const engine::Ref<Course> course = Course::create(kGuid);
    course->getCourse();
    server.settle();
    ASSERT_EQ(course->getRequestContext()->getRequestStatus(), 0);
    for (const char* language : {"en", "fr", "zh-CN", "pt-BR"}) {
        VexlorI18N::setLanguageHack(language);
        // A new object is made for each language, since one that has read its chapters already
        // holds the texts of the language before.
        const engine::Ref<Course> opened = Course::create(kGuid);
        ASSERT_GE(opened->getChapters().size(), 3u) << language;
        for (const auto& chapter : opened->getChapters()) {
            EXPECT_EQ(chapter->getNumModules(), 5u) << language << " " << chapter->getGuid();
            for (const auto& module : chapter->getModules()) {
                EXPECT_NE(module->getType(), CourseModule::kUnknown);
                if (module->getType() == CourseModule::kQuiz) {
                    const engine::Ref<CourseQuiz> quiz = CourseQuiz::create(module->getQuizId(), *opened);
                    // A quiz must hold at least as many questions as its module asks, or a run
                    // couldn't be filled.
                    EXPECT_GE(quiz->getQuestions().size(), module->getNumQuizQuestions());
                } else {
                    EXPECT_TRUE(runtime::Utils::fileExists(module->getProjectFile())) << module->getProjectFile();
                }
            }
        }
    }
    EXPECT_THAT(course->getInstalledCourseLocales(), AllOf(Contains("fr"), Contains("zh-CN"), Contains("en")));
}

// Follows the German texts from the course name through the chapter name to the quiz and its first
// question, so that a translation missing on any of these levels is seen.
TEST_F(BuiltCourses, TheFirstCourseSpeaksGermanDownToItsQuizzes) {
    const engine::Ref<Course> course = Course::create(kGuid);
    course->getCourse();
    server.settle();
    ASSERT_EQ(course->getRequestContext()->getRequestStatus(), 0);
    VexlorI18N::setLanguageHack("de");
    const engine::Ref<Course> opened = Course::create(kGuid);
    ASSERT_FALSE(opened->getChapters().empty());
    EXPECT_EQ(opened->getName(), "Bolts erste Schritte");
    EXPECT_EQ(opened->getChapters()[0]->getName(), "Erste Schritte");
    for (const auto& module : opened->getChapters()[0]->getModules()) {
        if (module->getType() != CourseModule::kQuiz) continue;
        const engine::Ref<CourseQuiz> quiz = CourseQuiz::create(module->getQuizId(), *opened);
        EXPECT_EQ(quiz->getName(), "Was hat Bolt gelernt?");
        ASSERT_FALSE(quiz->getQuestions().empty());
        EXPECT_EQ(quiz->getQuestions()[0].question, "Bolt führt seine Blöcke aus ...");
    }
}

// A document that parses replaces both fields, with 0 and false for what is absent or of the wrong
// type. One that doesn't parse returns false and leaves the object as it was.
TEST(DIYProgressFile, ReadsWhatItCanAndSaysWhenItCannotWrite) {
    const test::TempFolder folder;
    const struct {
        const char* text;
        bool read;
        int step;
        bool completed;
    } cases[] = {
        {R"({"currentStep":7})", true, 7, false},
        {"[]", true, 0, false},
        {R"({"currentStep":"7","completed":1})", true, 0, false},
        {"{broken", false, 4, true},
    };
    for (const auto& each : cases) {
        // Starts from 4 and true, which differ from the defaults, so that a field set to its
        // default can be told from one that was never touched. The step "7" is text and gives 0,
        // while the broken document keeps 4.
        DIYProgress progress{.currentStep = 4, .completed = true};
        EXPECT_EQ(progress.read(folder.write("diy_progress.json", each.text)), each.read) << each.text;
        EXPECT_EQ(progress.currentStep, each.step) << each.text;
        EXPECT_EQ(progress.completed, each.completed) << each.text;
    }
    const DIYProgress done{.currentStep = 3, .completed = true};
    ASSERT_TRUE(done.write(folder.path("diy_progress.json")));
    EXPECT_EQ(runtime::Utils::readFile(folder.path("diy_progress.json")), R"({"currentStep":3,"completed":true})");
    // Writing doesn't create the folder: where it is missing, the result is false.
    EXPECT_FALSE(done.write(folder.path("no such folder/diy_progress.json")));
}

// Each row gives a module document and what must be read from it. Types are matched with their
// case, so Puzzle is 0, the unknown type. An index is read from the leading number of a text id:
// 07 gives 7 and a blank before 2x still gives 2, but the plain number 3 gives 0. The number of
// questions is 5 unless max is above 0.
TEST(CourseModules, ReadTheirTypesAndNumbers) {
    const struct {
        const char* json;
        unsigned type;
        unsigned index;
        unsigned questions;
        bool help;
    } cases[] = {
        {R"({"type":"puzzle","id":"07"})", 4, 7, 5, true},
        {R"({"type":"Puzzle","id":3})", 0, 0, 5, true},
        {R"({"type":"sandbox-player-with-instructions","id":" 2x","max":3,"hasHelp":false})", 3, 2, 3, false},
        {R"({"type":"quiz"})", 6, 0, 5, true},
        {R"({"type":"quiz","max":0})", 6, 0, 5, true},
        {R"({"type":"quiz","max":-3})", 6, 0, 5, true},
    };
    for (const auto& each : cases) {
        util::JsonDocument document;
        util::JsonUtils::readFromString(document, each.json);
        const engine::Ref<CourseModule> module = CourseModule::create("C1", "ch2");
        module->deserialize(document);
        EXPECT_EQ(module->getType(), each.type) << each.json;
        EXPECT_EQ(module->getIndex(), each.index) << each.json;
        EXPECT_EQ(module->getNumQuizQuestions(), each.questions) << each.json;
        EXPECT_EQ(module->hasHelp(), each.help) << each.json;
        // Of the types in the table, just number 3, the sandbox with instructions, goes on until
        // it is stopped.
        EXPECT_EQ(module->stopsAutomatically(), each.type != 3) << each.json;
    }
}

// Reads a quiz whose fields are partly of the wrong type, then follows a set of answers into the
// event that is sent. Entries that aren't objects are skipped, so four listed questions give three
// and three listed choices give two.
TEST_F(Courses, QuizzesReadTheirQuestionsAndAnswersSerialize) {
    service::Archive files = courseFiles(1, {{kChapter1, 1}});
    files[std::string(kGuid) + "/quizzes/q.json"] = R"({"name":"Q","questions":[
        {"id":"1","question":"a?","askType":"Multiple","fixedChoices":true,
         "choices":[{"id":"x","answer":"yes","correct":true},{"id":"y","answer":"no","correct":"true"}, 5]},
        {"id":"2","askType":"multiple","fixedChoices":"true"}, {"id":"3","fixedChoices":false}, 7]})";
    serve(files);
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    const engine::Ref<CourseQuiz> quiz = CourseQuiz::create("q", *course);
    ASSERT_EQ(quiz->getQuestions().size(), 3u);
    const auto& first = quiz->getQuestions()[0];
    // The document says Multiple with a capital, which doesn't match; the second question, with
    // multiple, does allow several answers.
    EXPECT_FALSE(first.multipleAnswers);
    EXPECT_EQ(first.answerOrder, CourseQuizQuestion::kKeepOrder);
    ASSERT_EQ(first.choices.size(), 2u);
    EXPECT_TRUE(first.choices[0].correct);
    // The text "true" isn't the value true, so this choice counts as wrong.
    EXPECT_FALSE(first.choices[1].correct);
    EXPECT_TRUE(quiz->getQuestions()[1].multipleAnswers);
    // fixedChoices has three outcomes: true keeps the order, false shuffles, and anything that
    // isn't a boolean leaves the order to the runner.
    EXPECT_EQ(quiz->getQuestions()[1].answerOrder, CourseQuizQuestion::kRunnerDecides);
    EXPECT_EQ(quiz->getQuestions()[2].answerOrder, CourseQuizQuestion::kShuffle);
    EXPECT_THAT(CourseQuiz::create("missing", *course)->getQuestions(), IsEmpty());

    CourseQuizUserAnswerSet answers;
    answers.quizId = "q";
    // The three parts are the question's id, the chosen answers and the order given. An empty list
    // of answers is still written, as an empty array.
    answers.answers.push_back({"1", {}, {"y", "x"}});
    util::JsonDocument array(rapidjson::kArrayType);
    answers.serialize(array, array.GetAllocator());
    EXPECT_EQ(util::JsonUtils::json2string(array), R"([{"questionGuid":"1","answerIds":[],"orderIds":["y","x"]}])");

    // A passed quiz: its answers, then the completion, go up together.
    CourseModule* module = course->getChapters()[0]->getModules()[0].get();
    const engine::Ref<CourseProgressManager> manager = CourseProgressManager::create(course.get(), nullptr, module);
    // The answers must be recorded before the completion, since events leave in the order they
    // were made and the body is checked for it.
    manager->moduleActivity(answers, false);
    manager->moduleCompleted(3);
    server.settle();
    const std::string body = server.requests("/app/saveevents").at(0).text("events");
    EXPECT_THAT(body, HasSubstr(R"("moduleid":"1","time":)"));
    EXPECT_LT(body.find("module.activity"), body.find("module.complete"));
}

// The copy for a language lies in a folder of that language beside the course's own quizzes. Only
// German has a usable one here: Japanese has none and the French one doesn't parse, so both fall
// back to Count.
TEST_F(Courses, AQuizAsksInTheLanguageOfItsCopy) {
    service::Archive files = courseFiles(1, {{kChapter1, 1}});
    files[std::string(kGuid) + "/quizzes/q.json"] = R"({"name":"Count","questions":[{"id":"1"}]})";
    files[std::string(kGuid) + "/de/quizzes/q.json"] = R"({"name":"Zählen","questions":[{"id":"1"}]})";
    files[std::string(kGuid) + "/fr/quizzes/q.json"] = "{ not a quiz";
    serve(files);
    ASSERT_EQ(download(), 0);
    const engine::Ref<Course> course = open();
    // A language without a copy of its own, or with a broken one, asks the quiz of the course's own folder.
    for (const auto& [language, name] : std::vector<std::pair<std::string, std::string>>{
             {"en", "Count"}, {"de", "Zählen"}, {"ja", "Count"}, {"fr", "Count"}}) {
        VexlorI18N::setLanguageHack(language);
        EXPECT_EQ(CourseQuiz::create("q", *course)->getName(), name) << language;
    }
    VexlorI18N::setLanguageHack("en");
}

// The summaries, the feature switch and the app id are shared by the process. They are cleared
// before a test and put back after it, so that one edition's catalogue doesn't show up in the next
// test.
class CourseCatalogue : public test::ServiceTest {
protected:
    CourseCatalogue() { Course::clearCourseSummaries(); }
    ~CourseCatalogue() override {
        platform::Settings::current().allFeatures = false;
        Prefs::clearAppIdOverride();
        Course::clearCourseSummaries();
    }
    static std::vector<std::string> guids(const std::vector<CourseSummary>& entries) {
        std::vector<std::string> result;
        for (const CourseSummary& entry : entries) result.push_back(entry.guid);
        return result;
    }
    // Both settings are needed together for the school catalogue. They have to be set before the
    // summaries are first asked for, since the fixture has just cleared them.
    static void schoolEdition() {
        platform::Settings::current().allFeatures = true;
        Prefs::setAppIdOverride(Prefs::kSchoolApp);
    }
    // Writes the list where a reply from the service would be stored, so no request is needed. The
    // argument is the inside of the array, and an empty text makes an empty list.
    static void listFromServer(const std::string& list) {
        runtime::Utils::makeDirs(Course::getCoursesParentDir());
        runtime::Utils::write(Course::getCoursesParentDir() + "course_list.json", R"({"list":[)" + list + "]}");
    }
};

TEST_F(CourseCatalogue, TheHomeStripShowsTenCoursesAndTheHourOfCode) {
    EXPECT_THAT(guids(Course::getCourseSummaries()),
                ElementsAre("586aa3718edb50ebee0d3d03", "581696fe088169888a4e8825", "hour-of-code",
                            "51bf590836d577fa15000002", "5aa32983a2dff8b01294f65a", "542956fce7b051e2b3cdfb49",
                            "54497fb784aafab763000002", "58f55050af923135598b460c", "591b6620af9231041d8b4587",
                            "591b2e54af92316d0f8b4582", "591b6624af92311f1d8b45be"));
    const CourseSummary& first = Course::getCourseSummaries().front();
    EXPECT_TRUE(first.allLanguages);
    EXPECT_EQ(first.colour, "#A4D8EB");
    EXPECT_EQ(first.promoImage, "common/course-promo-firststeps-no-title.png");
    EXPECT_EQ(first.description, VexlorI18N::get("TEXT_COURSE_PROMO_FIRSTSTEPS_DESCRIPTION"));
    EXPECT_THAT(Course::getHomeMinecraftCourseSummaries(), IsEmpty());

    // Lookups always find something: an index below the range gives the first entry, one above it
    // the last, and an unknown guid the first.
    EXPECT_EQ(Course::getCourseSummary(-5).guid, "586aa3718edb50ebee0d3d03");
    EXPECT_EQ(Course::getCourseSummary(99).guid, "591b6624af92311f1d8b45be");
    EXPECT_EQ(Course::getCourseSummary("unknown").guid, "586aa3718edb50ebee0d3d03");
    EXPECT_FALSE(Course::isCourseSummaryAvailable("more-cabinet"));

    // The folders are made in another order than the catalogue's, and cache is no course. The
    // result must follow the catalogue and leave cache out.
    for (const char* folder : {"542956fce7b051e2b3cdfb49", "586aa3718edb50ebee0d3d03", "cache"})
        runtime::Utils::makeDirs(Course::getCoursesParentDir() + folder);
    EXPECT_THAT(Course::getSortedInstalledCourseGuidsForApp(),
                ElementsAre("586aa3718edb50ebee0d3d03", "542956fce7b051e2b3cdfb49"));

    platform::Settings::current().allFeatures = true;
    // The summaries were already built with the switch off, so they are cleared for the new
    // setting to take effect.
    Course::clearCourseSummaries();
    EXPECT_THAT(Course::getCourseSummaries(), SizeIs(Gt(11u)));
    EXPECT_THAT(guids(Course::getHomeMinecraftCourseSummaries()),
                ElementsAre("588be3b0af9231c90f8b4787", "5a84e9b2af0ba3f626ad7487"));
    EXPECT_THAT(guids(Course::getHomeDeviceCourseSummaries()),
                ElementsAre("57f80854af9231e00d8b471a", "58b8ab24af923160118b4a29", "5d02c21904605807371fa3f8"));
    EXPECT_EQ(Course::getCourseSummaries().back().title, "More...");
}

// Goes through the school edition's catalogue with no list from the service, then with three
// different ones. The home list depends on what the service has assigned, while the classroom
// library is asked for separately and is much longer.
TEST_F(CourseCatalogue, AClassSeesWhatItsTeacherAssigned) {
    schoolEdition();
    ASSERT_TRUE(AppFeatureFlags::appShouldEnableSchoolOnlyCapability());
    EXPECT_THAT(Course::getCourseSummaries(), SizeIs(7));
    EXPECT_EQ(Course::getCourseSummaries(GetCourseSummariesOverride::kClassroomLibrary).size(), 31u);

    listFromServer(R"({"id":"58c85737af923147148b45e0","auth":"f:lgn"})");
    const std::vector<CourseSummary> first = Course::getCourseSummaries();
    // The listed course takes its access from the reply, where f:lgn asks for signing in. The
    // entry with the empty guid is the placeholder, shown while nothing beyond the two starting
    // courses is listed.
    ASSERT_THAT(guids(first), ElementsAre("581696fe088169888a4e8825", "586aa3718edb50ebee0d3d03", ""));
    EXPECT_TRUE(first[1].requiresSignin());
    EXPECT_TRUE(first[2].placeholder);

    listFromServer(R"({"id":"53dbcc4684aafab816000032","auth":"f:assign"},{"id":"536a758084aafaa36f000075"},)"
                   R"({"id":"nothing we know"})");
    const std::vector<CourseSummary> assigned = Course::getCourseSummaries();
    // Assigned courses follow the two starting ones and the placeholder is gone. The id that the
    // catalogue doesn't know is dropped. The mark f:assign asks for an assignment, and an entry
    // without a mark is open.
    ASSERT_THAT(guids(assigned), ElementsAre("586aa3718edb50ebee0d3d03", "581696fe088169888a4e8825",
                                             "53dbcc4684aafab816000032", "536a758084aafaa36f000075"));
    EXPECT_TRUE(assigned[2].requiresAssignment());
    EXPECT_TRUE(assigned[3].canAccess());
    EXPECT_THAT(Course::getCurrentAppCourseGuids(), SizeIs(3));

    listFromServer("");
    // An empty list counts as nothing assigned, so the starting courses and the placeholder come
    // back.
    EXPECT_THAT(guids(Course::getCourseSummaries()),
                ElementsAre("586aa3718edb50ebee0d3d03", "581696fe088169888a4e8825", ""));
}

}
}
