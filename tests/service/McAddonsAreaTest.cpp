/*
 * Drives the add-on endpoints over HTTP against a test server: listing, claiming, publishing,
 * removing, assets, search, likes, suggestions and the editor page. Requests go out as
 * installation i1, with a token when a test acts as a signed-in user. State that a test needs
 * beforehand is written straight into the server's store, by a command, an account or SQL, and the
 * replies are then read as ids or as fragments of the body.
 */
#include <regex>
#include <sstream>

#include "service/areas/accounts/Accounts.h"
#include "service/support/Archive.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The fixture is built anew for each test, so add-ons, likes and accounts made in one test are not
// there in the next.
class McAddonsArea : public testing::Test {
protected:
    // Finds the command by its name among all areas and runs it on the server's own store. The
    // command prints the new id and a line end, which is cut off here; if nothing was printed the
    // result is empty, so callers can assert on that.
    std::string give(const std::string& owner, const std::string& source) {
        std::ostringstream out;
        server.withStore([&](Store& store) {
            for (const Area& area : allAreas()) {
                for (const Command& command : area.commands) {
                    if (command.name == "mcaddons-give") command.run(store, std::vector{owner, source}, out);
                }
            }
        });
        std::string id = out.str();
        if (!id.empty()) id.pop_back();
        return id;
    }
    // Adds the account and signs it in within one use of the store, then takes the token out of
    // the JSON reply. The name must be new to this server, as the result of add is dereferenced
    // unchecked.
    std::string signIn(const std::string& name) {
        return server.withStore([&](Store& store) {
            Accounts accounts(store);
            const User user = *accounts.add({.username = name, .displayName = name}, {});
            return textOf(parseJson(accounts.signIn(user).text()), "token");
        });
    }
    // The path already gets its question mark and the installation's id here, so a query has to
    // begin with an ampersand, as in "&q=ro".
    test::Reply get(const std::string& path, const std::string& query, const std::string& token = {}) {
        return client.Get(path + "?id=i1" + query, headers(token));
    }
    test::Reply post(const std::string& path, const std::string& query, const std::string& token = {}) {
        return client.Post(path + "?id=i1" + query, headers(token), "", test::kForm);
    }
    static httplib::Headers headers(const std::string& token) {
        // Without a token no header is sent at all, which makes the request a signed-out one.
        if (token.empty()) return {};
        return {{"X-Vexlor-Authorization", "t=" + token}};
    }
    // Reads the list in the order of the reply, so callers can check sorting too. A request that
    // got no reply is read as an empty object. For a member other than "list" the records are
    // taken by their "term", as suggestions have no id to compare.
    std::vector<std::string> ids(const test::Reply& result, std::string_view member = "list") {
        std::vector<std::string> found;
        const JsonDocument reply = parseJson(result ? result->body : "{}");
        for (const JsonValue& record : arrayOf(reply, member)) {
            found.push_back(textOf(record, member == "list" ? "id" : "term"));
        }
        return found;
    }

    // The server has to stay declared before the client, which is built from it and must be
    // destroyed first.
    test::TestService server;
    test::ServiceClient client{server.get()};
};

TEST_F(McAddonsArea, AnAddonMadeBeforeSignInIsClaimedPublishedAndRemoved) {
    const std::string id = give("install:i1", "zombie-dance");
    ASSERT_FALSE(id.empty());
    const auto anonymous = get("/app/getmcaddonlist", "");
    EXPECT_THAT(ids(anonymous), ElementsAre(id));
    // The totals are an account's; signed out there are none to show.
    EXPECT_FALSE(parseJson(anonymous->body).HasMember("aggs"));
    const std::string token = signIn("ann");
    // Signed in, the installation's add-on is still listed, as one to claim.
    const auto before = get("/app/getmcaddonlist", "", token);
    EXPECT_THAT(ids(before), ElementsAre(id));
    EXPECT_THAT(before->body, HasSubstr(R"("authState":"anon")"));
    // Another installation signed in as the same user has nothing of it.
    EXPECT_TRUE(ids(client.Get("/app/getmcaddonlist?id=i2", headers(token))).empty());

    // Claiming needs an account: the same request is refused without the token and accepted with
    // it.
    EXPECT_EQ(errorStatusOf(post("/app/claimmcaddon", "&mcaddonid=" + id)), 403);
    ASSERT_EQ(post("/app/claimmcaddon", "&mcaddonid=" + id, token)->status, 200);
    const auto list = get("/app/getmcaddonlist", "", token);
    EXPECT_THAT(ids(list), ElementsAre(id));
    EXPECT_THAT(list->body, HasSubstr(R"("authState":"auth")"));
    EXPECT_THAT(list->body, HasSubstr(R"("aggs":{"stats":{"views":0,"likes":0,"remixes":0}})"));
    // The claim moved the add-on from the installation to the account, so the signed-out list of
    // i1 is now empty.
    EXPECT_TRUE(ids(get("/app/getmcaddonlist", "")).empty());

    ASSERT_EQ(post("/app/publishmcaddon", "&mcaddonid=" + id + "&publish=true", token)->status, 200);
    EXPECT_THAT(get("/app/getmcaddonlist", "", token)->body, HasSubstr(R"("publishState":"pending")"));
    // Another's add-on is nobody else's to remove.
    EXPECT_EQ(errorStatusOf(post("/app/rmmcaddon", "&mcaddonid=" + id)), 404);
    ASSERT_EQ(post("/app/rmmcaddon", "&mcaddonid=" + id, token)->status, 200);
    EXPECT_TRUE(ids(get("/app/getmcaddonlist", "", token)).empty());
}

TEST_F(McAddonsArea, ServesPackagesSkinsScreenshotsAndWorldsAndNoPathFromAnId) {
    const auto package = get("/app/getmcaddonasset", "&mcaddonid=zombie-dance&installer=share");
    ASSERT_EQ(package->status, 200);
    EXPECT_THAT(unzip(package->body), testing::Contains(testing::Key("zombie-dance/manifest.json")));
    const auto skin = get("/app/getmcaddonasset", "&mcaddonid=space-suit&installer=share");
    // A skin is served as a bare PNG image, not as an archive like the package above.
    EXPECT_TRUE(skin->body.starts_with("\x89PNG"));

    const std::string mine = give("install:i1", "space-suit");
    const Archive shot = unzip(get("/app/getmcaddonscreenshot", "&mcaddonid=" + mine)->body);
    // The copy that belongs to i1 has a remote.txt beside its screenshot; the catalogue's own
    // add-on below has the screenshot alone.
    EXPECT_THAT(shot, ElementsAre(testing::Key(mine + "/remote.txt"), testing::Key(mine + "/screenshot.png")));
    EXPECT_THAT(unzip(get("/app/getmcaddonscreenshot", "&mcaddonid=zombie-dance")->body),
                ElementsAre(testing::Key("zombie-dance/screenshot.png")));

    // The slash and the backslash are percent-encoded, so they reach the server as part of the id:
    // "..%2Fcatalog.json" decodes to "../catalog.json".
    for (const std::string id : {"..", "..%2Fcatalog.json", "a%5Cb", ""}) {
        EXPECT_NE(get("/app/getmcaddonasset", "&mcaddonid=" + id)->status, 200) << id;
        EXPECT_NE(get("/app/getmcaddonscreenshot", "&mcaddonid=" + id)->status, 200) << id;
    }
    EXPECT_EQ(client.Get("/minecraft/worlds/vexlor-island.mcworld")->status, 200);
    EXPECT_NE(client.Get("/minecraft/worlds/..%2Fcatalog.json")->status, 200);
}

TEST_F(McAddonsArea, ListsSearchesLikesAndSuggestions) {
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=explore:tutorials")),
                ElementsAre("pig-rocket", "first-block", "dragon-egg"));
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=published:featured&resourcesubcat=resource:skin")),
                ElementsAre("space-suit"));
    // The search ignores case, as SWORD finds rainbow-sword.
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=published:recent&q=SWORD")), ElementsAre("rainbow-sword"));
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=published:recent&limit=2")).size(), 2u);
    // The resource lists name the app's templates of the kind, not the community's add-ons.
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=resource:mob")),
                ElementsAre("mob-pig", "mob-zombie", "mob-chicken"));

    ASSERT_EQ(post("/app/likemcaddon", "&mcaddonid=jelly-block&like=true")->status, 200);
    const auto liked = get("/app/searchmcaddons", "&category=published:mylikes");
    EXPECT_THAT(ids(liked), ElementsAre("jelly-block"));
    EXPECT_THAT(liked->body, HasSubstr(R"("likes":4,"views":40,"liked":true)"));
    ASSERT_EQ(post("/app/likemcaddon", "&mcaddonid=jelly-block&like=false")->status, 200);
    EXPECT_TRUE(ids(get("/app/searchmcaddons", "&category=published:mylikes")).empty());
    EXPECT_EQ(errorStatusOf(post("/app/likemcaddon", "&mcaddonid=nothing&like=true")), 404);
    // Here the installation's id travels in the form body, not in the query where the helper puts
    // it.
    ASSERT_EQ(client.Post("/app/reportmcaddon", "id=i1&mcaddonid=jelly-block", test::kForm)->status, 200);

    EXPECT_THAT(ids(get("/app/searchsuggestions", "&q=ro&type=mcaddon"), "suggestions"),
                ElementsAre("rocket", "rocket pigs"));
    // A term matches at the start of any of its words, so "zo" also finds "dancing zombies".
    EXPECT_THAT(ids(get("/app/searchsuggestions", "&q=zo&type=mcaddon"), "suggestions"),
                ElementsAre("zombies", "zombie", "dancing zombies", "zombie disco"));
    // A remix names what it was made from, and a search by several words finds what has them all.
    const auto remix = get("/app/searchmcaddons", "&category=published:recent&q=zombie");
    EXPECT_THAT(ids(remix), ElementsAre("zombie-dance", "zombie-disco"));
    EXPECT_THAT(remix->body, HasSubstr(R"("originalId":"zombie-dance","originalProjectName":"Dancing Zombies")"));
    EXPECT_THAT(ids(get("/app/searchmcaddons", "&category=published:recent&q=zombie%20disco")),
                ElementsAre("zombie-disco"));
    // The add-on named here stands for its publisher: the reply lists that publisher's add-ons,
    // not just the one named.
    const auto profile = get("/app/searchmcaddons", "&category=published:recent&usermcaddonid=zombie-dance");
    EXPECT_THAT(ids(profile), ElementsAre("zombie-dance", "jelly-block", "ninja-slim"));
    EXPECT_THAT(profile->body, HasSubstr(R"("stats":{)"));

    // A project's publisher has the add-ons published under their name, and a stranger's project has none.
    server.withStore([](Store& store) {
        store.db.run(
            "INSERT INTO user_projects(id, owner, modified, blob, listed, publisher_name)"
            " VALUES('p-block', 'maker:b', 1, '', 1, 'Blockbuilder'), ('p-kid', 'u:kid', 1, '', 1, 'kid')");
    });
    const std::vector<std::string> byBuilder =
        ids(get("/app/searchmcaddons", "&category=published:recent&userpid=p-block"));
    // The check below would also pass on an empty list, so this one has to come with it.
    EXPECT_FALSE(byBuilder.empty());
    EXPECT_THAT(byBuilder, testing::Not(testing::Contains("zombie-dance")));
    EXPECT_TRUE(ids(get("/app/searchmcaddons", "&category=published:recent&userpid=p-kid")).empty());
    // An empty project id finds nothing; it is not taken as a search without that filter.
    EXPECT_TRUE(ids(get("/app/searchmcaddons", "&category=published:recent&userpid=")).empty());
}

}
}

namespace service {
namespace {

/// The buttons' messages of a page, as the page's script would post them.
std::vector<std::string> messagesOf(const std::string& page) {
    std::vector<std::string> messages;
    // Matches only calls that end a single-quoted attribute, so other uses of postMessage in the
    // page are passed over. The captured argument may not contain a closing parenthesis.
    const std::regex button(R"(postMessage\(([^)]*)\)'>)");
    for (std::sregex_iterator it(page.begin(), page.end(), button), end; it != end; ++it) {
        std::string message = (*it)[1].str();
        // The page escapes quotes inside attributes, so {&#34;done&#34;:true} becomes
        // {"done":true}. Searching from the start again ends, because each replacement removes one
        // entity and adds none.
        for (size_t at = message.find("&#34;"); at != std::string::npos; at = message.find("&#34;"))
            message.replace(at, 5, "\"");
        messages.push_back(message);
    }
    return messages;
}

TEST_F(McAddonsArea, TheEditorPageMakesAnAddOnFromATemplateAndOffersTheFiveMessagesOfThePage) {
    // Opening a template's page is what makes the add-on; no other request is needed before the
    // list shows it.
    const auto page = get("/minecraft/editor/block-stone", "&installer=share");
    ASSERT_EQ(page->status, 200);
    const std::vector<std::string> mine = ids(get("/app/getmcaddonlist", ""));
    ASSERT_EQ(mine.size(), 1u);
    // The new id ends with the template's name, and what precedes it is not fixed, so the messages
    // below are built from the id that was listed.
    EXPECT_THAT(mine[0], testing::EndsWith("-block-stone"));
    EXPECT_THAT(messagesOf(page->body),
                ElementsAre(R"({"message":"closeEditor","done":true})",
                            R"({"message":"runAddon","id":")" + mine[0] + R"(","type":"addon"})",
                            R"({"message":"downloadAddon","id":")" + mine[0] + R"("})", R"({"message":"promptLogin"})",
                            R"({"message":"closeEditor","done":false})"));

    // The user's own add-on opens as it is, and a skin runs as a skin.
    EXPECT_EQ(get("/minecraft/editor/" + mine[0], "")->status, 200);
    // Still one: opening an add-on of one's own makes no second copy.
    EXPECT_EQ(ids(get("/app/getmcaddonlist", "")).size(), 1u);
    // This looks at the raw page, where the quotes are still escaped. The request also makes an
    // add-on from the skin template, which counts in the total at the end.
    EXPECT_THAT(get("/minecraft/editor/skin-robot", "")->body, HasSubstr("&#34;type&#34;:&#34;skin&#34;"));
    // A community add-on, somebody else's, or no add-on at all makes nothing and only leads back.
    for (const std::string id : {"zombie-dance", "nothing-here", "..%2Fcatalog.json"}) {
        const auto refused = get("/minecraft/editor/" + id, "");
        EXPECT_THAT(messagesOf(refused->body), ElementsAre(R"({"message":"closeEditor","done":false})")) << id;
    }
    // The two are those made from block-stone and skin-robot; the three refused pages added none.
    EXPECT_EQ(ids(get("/app/getmcaddonlist", "")).size(), 2u);
}

}
}
