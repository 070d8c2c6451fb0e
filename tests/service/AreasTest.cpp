#include "tests/service/ServiceClient.h"

#include <sstream>

#include "service/Area.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::HasSubstr;

class Areas : public testing::Test {
protected:
    httplib::Result post(const std::string& path, const std::string& body) {
        return client.Post(path, body, test::kForm);
    }

    test::TestService server;
    test::ServiceClient client{server.get()};
};

TEST_F(Areas, EventsAreStoredOnceForEachOwner) {
    const std::string batch = "events=" + encodeParam(R"([{"type":"course.start","courseid":"c","time":5},7,{},)"
                                                      R"({"type":"course.start","courseid":"c","time":6}])");
    for (const char* id : {"a", "a", "b"})
        EXPECT_EQ(post(fmt::format("/app/saveevents?id={}", id), batch)->status, 200);
    EXPECT_EQ(post("/app/saveevents?id=a", "events=%5B%5D")->status, 200);
    EXPECT_EQ(server.number("SELECT count(*) FROM learning_events"), 4);

    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& events : {std::string(), std::string("{}"), std::string("[{"), deep}) {
        EXPECT_EQ(errorStatusOf(post("/app/saveevents?id=a", "events=" + events)), 400);
    }
    EXPECT_EQ(errorStatusOf(post("/app/saveevents", batch)), 400);
}

TEST_F(Areas, OnlyRealAddressesAreRegistered) {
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
    EXPECT_EQ(server.number("SELECT count(*) FROM usage_reports WHERE name = 'home'"), 1);
}

TEST_F(Areas, PagesShowNothingThatACallerSlipsIn) {
    EXPECT_THAT(client.Get("/app/contentrd?contenttype=terms&contentid=unknown")->body, HasSubstr("<h2>Be kind</h2>"));
    EXPECT_EQ(errorStatusOf(client.Get("/app/contentrd?contenttype=../pages/terms")), 404);
    EXPECT_THAT(client.Get("/play?p=%3Cscript%3E")->body, HasSubstr("&#60;script&#62;"));
}

}
}
