/*
 * Sends the app's smaller requests to a running test service and reads the outcome from its
 * tables: learning events, newsletter addresses, usage reports and content pages. The Areas
 * fixture holds one service and one client for a test, while the tests of the disk quota and of
 * old tables set up their own. The latter first opens a store with just the first migration of the
 * events area, fills it, and opens it again with all of them.
 */
#include "tests/service/ServiceClient.h"

#include <random>
#include <sstream>

#include "service/Area.h"
#include "tests/service/support/TestDatabase.h"

namespace service {

// Declared here, outside the unnamed namespace, so that it links to the service's own function and
// one area can be opened without the others.
Area eventsArea();

namespace {

using test::errorStatusOf;
using testing::HasSubstr;

class Areas : public testing::Test {
protected:
    test::Reply post(const std::string& path, const std::string& body) { return client.Post(path, body, test::kForm); }

    // Comes before the client, which is made from it and has to be gone before it.
    test::TestService server;
    test::ServiceClient client{server.get()};
};

/// Letters that do not compress.
std::string randomText(std::size_t size) {
    // The fixed seed gives the same text on every call of one size, so events built from it differ
    // just by their other fields.
    std::mt19937 random(7);
    std::string text(size, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    return text;
}

TEST_F(Areas, EventsAreStoredOnceForEachOwner) {
    const std::string batch = "events=" + encodeParam(R"([{"type":"course.start","courseid":"c","time":5},7,{},)"
                                                      R"({"type":"course.start","courseid":"c","time":6}])");
    // The batch holds two usable events; the 7 and the empty object are passed over. Owner a
    // stores two, the repeat none and b two, which makes the four counted below.
    for (const char* id : {"a", "a", "b"})
        EXPECT_EQ(post(fmt::format("/app/saveevents?id={}", id), batch)->status, 200);
    EXPECT_EQ(post("/app/saveevents?id=a", "events=%5B%5D")->status, 200);
    EXPECT_EQ(server.number("SELECT count(*) FROM learning_events"), 4);

    // A long answer makes an event larger than an index of its text could hold.
    const std::string large =
        "events=" + encodeParam(fmt::format(R"([{{"type":"quiz.answer","courseid":"c","time":7,"answer":"{}"}}])",
                                            randomText(8'000)));
    // The first round saves one event and the second, being the same, none: 1 - i gives 1 and then
    // 0.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(post("/app/saveevents?id=a", large)->body,
                  R"({"result":true,"saved":)" + std::to_string(1 - i) + "}");
    EXPECT_EQ(server.number("SELECT count(*) FROM learning_events"), 5);

    // Nested deeply enough to exhaust the stack of a parser that calls itself for each level, so
    // it has to be refused as bad input.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& events : {std::string(), std::string("{}"), std::string("[{"), deep}) {
        EXPECT_EQ(errorStatusOf(post("/app/saveevents?id=a", "events=" + events)), 400);
    }
    EXPECT_EQ(errorStatusOf(post("/app/saveevents", batch)), 400);
}

// Events are kept, and so take room on the disk: a child's own share, which made-up installations share too.
TEST(Events, TakeOnlySoMuchOfTheDisk) {
    test::TestService server{{.adjust = [](Options& options) { options.projectQuotaBytes = 10 << 20; }}};
    test::ServiceClient client{server.get()};
    // Times run from number * 100 on, so batch 2 holds 200 to 299 and no two batches share an
    // event. Each is some 300 kB of text.
    const auto batch = [](int number) {
        std::string events = "[";
        for (int i = 0; i < 100; ++i) {
            events += fmt::format(R"({}{{"type":"quiz.answer","courseid":"c","time":{},"answer":"{}"}})",
                                  i == 0 ? "" : ",", number * 100 + i, randomText(3'000));
        }
        return "events=" + encodeParam(events + "]");
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(client.Post("/app/saveevents?id=a", batch(i), test::kForm)->status, 200) << i;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(errorStatusOf(client.Post("/app/saveevents?id=a", batch(3), test::kForm)), 507);
    // Another installation at the same address is refused too, so a new id brings no new room.
    EXPECT_EQ(errorStatusOf(client.Post("/app/saveevents?id=made-up", batch(4), test::kForm)), 507);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("install:a"));
    EXPECT_EQ(server.number("SELECT count(*) FROM learning_events"), 300) << "nothing of a refused batch is kept";
    // A batch sent again takes no more room.
    EXPECT_EQ(client.Post("/app/saveevents?id=a", batch(2), test::kForm)->body, R"({"result":true,"saved":0})");
}

TEST(EventsTables, KeepTheirEventsAndKnowThemAgainOnceTheyAreKnownByTheirDigest) {
    const test::ScratchDir dir;
    const test::TestDatabase database;
    const Options options{.dataDir = dir.path / "data", .database = database.location()};
    const Area events = eventsArea();
    const std::string event = R"({"type":"course.start","courseid":"c","time":5})";
    {
        // A copy of the area cut down to its first migration, which leaves the tables as they were
        // before events had digests.
        Area before = events;
        before.migrations.erase(before.migrations.begin() + 1, before.migrations.end());
        Store store(options, {&before, 1});
        store.transaction([&] {
            // Inserted with plain SQL, as the area's own handler expects the later columns.
            for (const char* owner : {"install:a", "install:b"}) {
                store.db.run(
                    "INSERT INTO learning_events(owner, course_id, type, time, json) VALUES (?, 'c', 'course.start', "
                    "5, ?)",
                    owner, event);
            }
        });
    }
    // The first store is closed by now. Opening the same data with the whole area runs the
    // remaining migrations over the rows left above.
    Store store(options, {&events, 1});
    Request request{.method = Method::Post, .path = "/app/saveevents"};
    request.addParams("id=a&events=" +
                      encodeParam("[" + event + R"(,{"type":"course.complete","courseid":"c","time":6}])"));
    Reply reply;
    // Calls the handler without a server and takes it by its place, so saving events has to stay
    // the area's first route.
    store.transaction([&] { reply = events.routes.at(0).handler(request, store); });
    // One of the two is new. The other is recognised as the row that install:a had before the
    // migration.
    EXPECT_EQ(reply.body.whole(), R"({"result":true,"saved":1})");
    const auto rows = store.db.all("SELECT owner, type FROM learning_events ORDER BY id");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].text("owner"), "install:a");
    EXPECT_EQ(rows[1].text("owner"), "install:b");
    EXPECT_EQ(rows[2].text("type"), "course.complete");
}

TEST_F(Areas, OnlyRealAddressesAreRegistered) {
    // Two spellings of one address, both answered alike, make a single row in the end.
    for (const char* email : {"pat@example.org", "PAT@example.org"}) {
        EXPECT_EQ(post("/app/registeremail", "id=a&email=" + encodeParam(email))->body, R"({"result":true})");
    }
    for (const char* email : {"", "pat", "@example.org", "pat@example", "a@b@c.org", "p t@example.org"}) {
        EXPECT_EQ(errorStatusOf(post("/app/registeremail", "id=a&email=" + encodeParam(email))), 400) << email;
    }
    EXPECT_EQ(server.number("SELECT count(*) FROM newsletter"), 1);
}

TEST_F(Areas, TheTrackerKnowsOneSite) {
    EXPECT_EQ(post("/matomo.php", "idsite=10&rec=1&action_name=home")->status, 200);
    EXPECT_EQ(errorStatusOf(client.Get("/matomo.php?idsite=11&action_name=home")), 400);
    // The refused report for the other site left nothing behind.
    EXPECT_EQ(server.number("SELECT count(*) FROM usage_reports WHERE name = 'home'"), 1);
}

TEST_F(Areas, PagesShowNothingThatACallerSlipsIn) {
    EXPECT_THAT(client.Get("/app/contentrd?contenttype=terms&contentid=unknown")->body, HasSubstr("<h2>Be kind</h2>"));
    // The type is not used as a path: one that climbs out of its folder is simply not found.
    EXPECT_EQ(errorStatusOf(client.Get("/app/contentrd?contenttype=../pages/terms")), 404);
    EXPECT_THAT(client.Get("/play?p=%3Cscript%3E")->body, HasSubstr("&#60;script&#62;"));
}

}
}
