/*
 * Checks how service addresses, queries and links are built, and how replies and request queues
 * are interpreted. The tests on `ServiceUrls` change stored preferences or replace Java methods,
 * then compare the resulting strings; a changed host setting takes effect through
 * `ServerUtils::load`. The plain tests need no service and work on values alone, mostly as tables
 * of input and expected result. Several tables depend on their order, because one object is
 * carried from row to row.
 */
#include "data/net/BrowserUrlUtils.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/DataRequestQueue.h"
#include "data/net/DeepLinkManager.h"
#include "data/net/HttpHelper.h"
#include "data/net/JsonReply.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/net/HttpTest.h"
#include "tests/engine/support/LogCapture.h"

namespace data {
namespace {

using namespace testing;
using ServiceUrls = test::HttpTest;

TEST(Query, NoValueCanAddAParameter) {
    // `add` escapes even the hyphen, while `addId` leaves : - _ and . readable. Both escape &, so
    // a value cannot start another parameter.
    const Query query = Query().add("q", "a-b &c=\xC3\xA9").addId("p", "x:a-b_c.d&e#f%+ ").add("n", -3).add("on", true);
    EXPECT_EQ(query.str(), "q=a%2Db%20%26c%3D%C3%A9&p=x:a-b_c.d%26e%23f%25%2B%20&n=-3&on=true");
}

TEST_F(ServiceUrls, OnlyAHostSettingOfThreePartsCounts) {
    const std::string standard = server.get().address();
    // The parts are user, password and host. Two parts or four, as with a port, fall back to the
    // standard address, while empty user and password still count as parts.
    const std::tuple<const char*, std::string, const char*, const char*> cases[] = {
        {"kim:pw:example.org", "example.org", "kim:pw", "pw"},
        {"::example.org", "example.org", ":", ""},
        {"kim:example.org", standard, "", ""},
        {"kim:pw:example.org:8443", standard, "", ""},
        {"", standard, "", ""},
    };
    for (const auto& [setting, host, credentials, password] : cases) {
        Prefs::prefs()->setValue("settings.host", setting);
        ServerUtils::load();
        EXPECT_EQ(ServerUtils::getVexlorPath("/app/a"), "https://" + host + "/app/a");
        EXPECT_EQ(ServerUtils::getHttpAuth(), credentials);
        EXPECT_EQ(ServerUtils::getHttpPwd(), password);
        // Authentication depends on the custom host being in use, not on credentials being
        // present: "::example.org" requires it with an empty user and password.
        EXPECT_EQ(ServerUtils::requiresHttpAuth(), host != standard);
    }
}

TEST_F(ServiceUrls, LookalikesAreNotTheService) {
    Prefs::prefs()->setValue("settings.host", "::example.org");
    ServerUtils::load();
    // Scheme and host compare without regard to case, and 443 equals the default port of https.
    EXPECT_TRUE(ServerUtils::isServiceUrl("HTTPS://Example.org:443/app?x"));
    // Each URL misses in one way: scheme, port, a longer host name, the host placed before @ as
    // user info or after # as a fragment, no scheme, or nothing at all.
    for (const char* url :
         {"http://example.org/", "https://example.org:444/", "https://example.org.evil.test/",
          "https://example.org@evil.test/", "https://evil.test#@example.org/", "example.org/app", ""}) {
        EXPECT_FALSE(ServerUtils::isServiceUrl(url)) << url;
    }
}

TEST_F(ServiceUrls, TheClientQueryDescribesTheInstallation) {
    engine::java::defineStatic(cppVexlorHelper.classPath(), "getDeviceModel", [] { return std::string("Tab 8"); });
    engine::java::defineStatic(cppVexlorHelper.classPath(), "getDeviceRegion", [] { return std::string("US"); });
    Prefs::prefs()->setValue("app.version", 14);
    Prefs::prefs()->setAppId("h");
    EXPECT_EQ(Query::clientForProjects().str(),
              "id=" + CppUtil::getGUID() + "&v=59&dbv=14&pf=android&appid=h&l=en-US&m=Tab%208&standalone=true");
    Prefs::prefs()->setAppId("");
    // An empty app id drops the parameter altogether, so `l` follows `pf` directly.
    EXPECT_THAT(Query::client().str(), HasSubstr("&pf=android&l="));
}

TEST_F(ServiceUrls, EveryLinkOpensAPageOfItsOwn) {
    using util::BrowserContentType;
    using util::BrowserUrlUtils;
    std::vector<std::string> opened;
    engine::java::defineStatic(cppVexlorHelper.classPath(), "openURL",
                               [&](const std::string& url) { opened.push_back(url); });
    for (int type = 0; type <= static_cast<int>(BrowserContentType::TeacherPurchasePromo); ++type) {
        BrowserUrlUtils::openContentUrl(static_cast<BrowserContentType>(type));
    }
    opened.push_back(util::DeepLinkManager::generateDeepLink("p1"));
    std::set<std::string> pages;
    for (const std::string& url : opened) {
        // Every link is really requested, since a well-formed URL may still lead nowhere.
        client.addGetTask(url, keep());
        EXPECT_TRUE(last().success) << url;
        pages.insert(last().body);
    }
    // Counting distinct bodies catches two links that open the same page, which the success check
    // would miss.
    EXPECT_EQ(pages.size(), 20u);
    EXPECT_THAT(opened.at(13), EndsWith("&contenttype="));
    EXPECT_THAT(BrowserUrlUtils::contentUrl(BrowserContentType::CourseAnswerKeys, "a&b", "c#d"),
                EndsWith("&contenttype=course-answer-keys&contentid=a%26b&t=c%23d"));
    // Each byte that is not kept becomes one hyphen: the two bytes of the accented letter and the
    // space give three, the dot and the space two.
    EXPECT_EQ(util::DeepLinkManager::seoCase("Caf\xC3\xA9 No. 9"), "Caf---No--9");
}

TEST(ReplyCheck, TellsTheOutcomesApart) {
    // Failed transfers give 2 even with a good body. After that, text that does not parse gives 5,
    // JSON without a `result` member gives 6, and a `result` that is the string "true" gives 3.
    const std::tuple<const char*, bool, int> cases[] = {
        {R"({"result":true,"x":1})", true, 0},
        {R"({"result":true})", false, 2},
        {R"({"result":"true"})", true, 3},
        {"<html>", true, 5},
        {"", true, 5},
        {R"({"ok":1})", true, 6},
        {"[1,2]", true, 6},
    };
    // Context and document are reused for all rows, so each check must overwrite the outcome of
    // the one before.
    HttpContext context;
    rapidjson::Document document;
    for (const auto& [body, success, status] : cases) {
        const HttpResponsePacket response{.body = body, .success = success};
        EXPECT_EQ(HttpHelper::checkHttpJsonResponse(&response, &context, document), status == 0);
        EXPECT_EQ(context.getRequestStatus(), status) << body;
    }
    EXPECT_FALSE(HttpHelper::checkHttpJsonResponse(nullptr, &context, document));
    EXPECT_EQ(context.getRequestStatus(), 1);

    // Missing members take defaults: an absent text is empty, and a reply that is not an object
    // gives the code -1.
    EXPECT_THAT(JsonReply({.body = R"({"error":{"guid":12,"title":"T"}})"}).error(), FieldsAre(12, "T", ""));
    EXPECT_THAT(JsonReply({.body = "[]"}).error(), FieldsAre(-1, "", ""));
}

TEST(ProjectContext, KnowsItsParentAndReportsWhatItLacks) {
    ProjectHttpContext context;
    const test::LogCapture log;
    EXPECT_EQ(context.getProjectId(), "");
    // The last folder is cut off and the slash before it kept. "p" has no slash to cut at, so it
    // comes back as "p/" and accounts for the second log line.
    for (const auto& [dir, parent] : {std::pair("/a/b/p/", "/a/b/"), {"/p/", "/"}, {"p", "p/"}}) {
        context.setProjectDir(dir);
        EXPECT_EQ(context.getProjectParentDir(), parent);
    }
    EXPECT_THAT(log.lines(), ElementsAre("*HttpContext must have a _projectId", HasSubstr("should contain /")));
}

TEST(DataRequestQueue, KeepsEachUrlOnceAndUrgentOnesFirst) {
    // A known URL returns false and can only become more urgent: `a` stays at 0 when asked for
    // with 5. `b` takes -1 but keeps its place, whereas -10 moves `c` to the front, and the newer
    // `d` goes ahead of it.
    const std::tuple<const char*, int, bool, const char*> steps[] = {
        {"a", 0, true, "a0 "},
        {"b", 5, true, "a0 b5 "},
        {"a", 5, false, "a0 b5 "},
        {"b", -1, false, "a0 b-1 "},
        {"c", 0, true, "a0 b-1 c0 "},
        {"c", -10, false, "c-10 a0 b-1 "},
        {"d", -10, true, "d-10 c-10 a0 b-1 "},
    };
    DataRequestQueue queue;
    for (const auto& [url, priority, added, expected] : steps) {
        EXPECT_EQ(queue.addRequestIfUnique(DataRequest::create(url, priority, nullptr)), added);
        std::string order;
        // `objectAtIndex` returns null past the end, which ends the loop.
        for (size_t i = 0; const DataRequest* request = queue.objectAtIndex(i); ++i) {
            order += fmt::format("{}{} ", request->getUrl(), request->getPriority());
        }
        EXPECT_EQ(order, expected);
    }
}

}
}
