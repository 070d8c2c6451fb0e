/*
 * Drives the course endpoints of a running test service over HTTP, against a content folder with
 * one readable course archive and one file that is no archive. The fixture writes the folder
 * before the server starts on it; tests then rewrite the archive or post learner events between
 * requests. Replies are mostly compared as exact JSON text, so the order of fields counts as well
 * as their values. Classroom memberships are put straight into the store instead of being made by
 * requests.
 */
#include "service/areas/Classrooms.h"
#include "service/areas/accounts/Accounts.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::HasSubstr;

constexpr const char* kGuid = "58c85737af923147148b45e0";

// Kept apart from the fixture so that it can be its first base: bases are built before members and
// destroyed after them, so the archives exist before the server is built and the folder outlasts
// it.
struct CourseContent {
    CourseContent() {
        std::filesystem::create_directories(dir.path / "courses");
        write(3);
    }
    // Replaces both archives, so a test can call it again with another number to publish a new
    // version. The course names chapters c1 and c2 but only c1 has a file of its own, hence two
    // entries in the archive.
    void write(int usn) const {
        Archive files;
        files[std::string(kGuid) + "/course.json"] =
            fmt::format(R"({{"usn":{},"title":"Steps","chapters":[{{"id":"c1"}},{{"id":"c2"}}]}})", usn);
        files[std::string(kGuid) + "/c1/chapter.json"] = R"({"modules":[]})";
        // The stream is a temporary that closes at the end of its statement, so the whole archive
        // is written before the next request can read it.
        std::ofstream(dir.path / "courses" / (std::string(kGuid) + ".zip"), std::ios::binary) << zip(files);
        std::ofstream(dir.path / "courses" / "broken.zip", std::ios::binary) << "no zip at all";
    }
    test::ScratchDir dir;
};

class Courses : public CourseContent, public testing::Test {
protected:
    test::Reply get(const std::string& path) { return client.Get(path); }
    // The events are encoded because they travel as a form field, where a bare & or + would change
    // them. The install id goes into the query as it is, so it must need no encoding.
    void record(const std::string& install, const std::string& events) {
        client.Post("/app/saveevents?id=" + install, "events=" + encodeParam(events), test::kForm);
    }
    static JsonDocument json(const test::Reply& result) { return parseJson(result ? result->body : "{}"); }

    test::TestService server{{.contentDir = dir.path}};
    test::ServiceClient client{server.get()};
};

TEST_F(Courses, ServeTheWholeArchiveAndResumeIt) {
    const test::Reply whole = get(fmt::format("/app/getcourse?id=a&courseid={}", kGuid));
    ASSERT_EQ(whole->status, 200);
    EXPECT_EQ(whole->get_header_value("Content-Type"), "application/zip");
    EXPECT_EQ(whole->get_header_value("Content-Length"), std::to_string(whole->body.size()));
    EXPECT_EQ(unzip(whole->body).size(), 2u);

    // The range is an offset, not a length: 10 skips the first ten bytes and asks for all the
    // rest.
    const test::Reply rest = get(fmt::format("/app/getcourse?id=a&courseid={}&app__range=10", kGuid));
    EXPECT_EQ(rest->body, whole->body.substr(10));

    // %2F decodes to a slash, so two of these ids would lead out of the course folder or below it
    // if joined to its path unchecked.
    for (const char* id : {"unknown", "..%2Fsecrets", "", "a%2Fb"})
        EXPECT_THAT(errorStatusOf(get(fmt::format("/app/getcourse?id=a&courseid={}", id))), testing::AnyOf(400, 404))
            << id;
}

TEST_F(Courses, TheVersionIsTheArchivesOwn) {
    // Sends a new request at each call, so the second call shows that a rewritten archive is
    // noticed without a restart. Neither the "0" in the body nor ts=5 may affect the answer.
    const auto version = [&] {
        return client.Post(fmt::format("/app/getcourseversion?id=a&courseid={}&ts=5", kGuid),
                           R"({"course":{"id":"x","v":"0"},"progress":[]})", "application/json");
    };
    EXPECT_EQ(version()->body, R"({"result":true,"usn":3})");
    write(4);
    EXPECT_EQ(version()->body, R"({"result":true,"usn":4})");
    // A file that is there but cannot be unpacked is answered just like a course that does not
    // exist.
    EXPECT_EQ(errorStatusOf(client.Post("/app/getcourseversion?id=a&courseid=broken", "{}", "application/json")), 404);
    EXPECT_EQ(errorStatusOf(client.Post("/app/getcourseversion?id=a&courseid=none", "{}", "application/json")), 404);
}

TEST_F(Courses, TheListNamesEveryCourseThatCanBeRead) {
    // broken.zip lies in the same folder, and must be left out without spoiling the list.
    EXPECT_EQ(get("/app/getcourselist?id=a")->body,
              fmt::format(R"({{"result":true,"list":[{{"id":"{}","title":"Steps"}}],"classrooms":[]}})", kGuid));
}

TEST_F(Courses, TheListNamesTheCallersClassesAndTheCurrentOneUntilTheAccountGoes) {
    const std::string token = server.withStore([](Store& store) {
        Accounts accounts(store);
        const User kim = *accounts.add({.username = "kim"}, std::nullopt);
        const User lee = *accounts.add({.username = "lee"}, std::nullopt);
        // The class joined last becomes the current one, so Class 4B is expected to carry the flag
        // and Class 3A to have lost it.
        joinClassroom(store, kim, "Class 3A", "Mr Okafor");
        joinClassroom(store, kim, "Class 4B", "Ms Rivera");
        joinClassroom(store, lee, "Class 3A", "");  // an empty teacher keeps the one the class has
        return textOf(parseJson(accounts.signIn(kim).text()), "token");
    });
    const httplib::Headers signedIn{{"X-Vexlor-Authorization", "t=" + token}};
    const JsonDocument reply = json(client.Get("/app/getcourselist?id=a", signedIn));
    ASSERT_TRUE(reply.IsObject());
    EXPECT_EQ(Json(reply["classrooms"]).text(),
              R"([{"classid":"1","classname":"Class 3A","teachername":"Mr Okafor","isCurrentClass":false},)"
              R"({"classid":"2","classname":"Class 4B","teachername":"Ms Rivera","isCurrentClass":true}])");
    EXPECT_EQ(Json(json(get("/app/getcourselist?id=a"))["classrooms"]).text(), "[]");

    // Three memberships were made, two of them kim's, so one row must remain: lee's, in a class
    // that kim was in too.
    server.withStore([](Store& store) { store.forget(Accounts(store).findByName("kim")->ownerKey()); });
    EXPECT_EQ(server.number("SELECT count(*) FROM classroom_members"), 1);
}

TEST_F(Courses, ProgressIsBuiltFromEachLearnersEvents) {
    // Module 1 is completed at 13 with 3 stars and at 20 with 2: the later time and the better
    // stars are kept, giving 20 and 3. Chapter c9 is not in the archive and course "other" was not
    // asked for, so neither shows up.
    record("a", fmt::format(R"([{{"type":"course.start","courseid":"{0}","time":10}},
        {{"type":"chapter.start","courseid":"{0}","chapterid":"c1","time":11}},
        {{"type":"module.start","courseid":"{0}","chapterid":"c1","moduleid":1,"time":12}},
        {{"type":"module.complete","courseid":"{0}","chapterid":"c1","moduleid":1,"time":13,"stars":3}},
        {{"type":"module.complete","courseid":"{0}","chapterid":"c1","moduleid":1,"time":20,"stars":2}},
        {{"type":"module.complete","courseid":"{0}","chapterid":"c9","moduleid":"2","time":21,"stars":2}},
        {{"type":"course.start","courseid":"other","time":99}}])",
                            kGuid));
    // Were learners mixed up, this completion would turn a's completed_at from 0 into 50.
    record("b", fmt::format(R"([{{"type":"course.complete","courseid":"{}","time":50}}])", kGuid));

    const JsonDocument reply = json(get(fmt::format("/app/getcourseprogress?id=a&courseid={}", kGuid)));
    ASSERT_TRUE(reply.IsObject());
    // Chapters come from the archive, not from the events, so c2 is listed with zeros. The numeric
    // module id 1 comes back as a string.
    EXPECT_EQ(Json(reply["courseprogress"]).text(),
              R"({"started_at":10,"completed_at":0,"chapterprogress":[)"
              R"({"id":"c1","auth":"ok","started_at":11,"completed_at":0,"moduleprogress":[)"
              R"({"id":"1","started_at":12,"completed_at":20,"stars":3}]},)"
              R"({"id":"c2","auth":"ok","started_at":0,"completed_at":0,"moduleprogress":[]}]})");

    const std::string fresh = get(fmt::format("/app/getcourseprogress?id=c&courseid={}", kGuid))->body;
    EXPECT_THAT(fresh, HasSubstr(R"("courseprogress":{"started_at":0,"completed_at":0,"chapterprogress":[{"id":"c1")"));
    EXPECT_EQ(errorStatusOf(get("/app/getcourseprogress?id=a")), 400);
}

}
}
