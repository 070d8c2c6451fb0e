/*
 * Drives the message manager and the picture cache against the test service, from the arrival of a
 * list to what is left after a logout. Some fixtures replace the messages endpoint, with a fixed
 * reply or with one that the test rewrites between updates. An update has taken effect once the
 * server has settled. A message whose picture has not arrived is held back, so tests decide what
 * is visible by serving /test/picture or not. The id last viewed is static and therefore outlives
 * a single manager.
 */
#include <gmock/gmock.h>

#include "data/messages/ImageManager.h"
#include "data/messages/InAppMessageManager.h"
#include "platform/Settings.h"
#include "tests/data/support/ServiceTest.h"
#include "util/Utils.h"

namespace data {
namespace {

using testing::ElementsAre;

// With nothing to show, the manager hands out a placeholder whose id is "NoMessage", so the result
// is not empty even then.
std::vector<std::string> shownIds(const InAppMessageManager& manager) {
    std::vector<std::string> ids;
    for (const InAppMessage* message : manager.getMessagesToDisplay().messages) ids.push_back(message->getGrpId());
    return ids;
}

// Two usable messages, then an object without grpId and a bare number. The tests expect the last
// two to be dropped without losing the others.
service::Reply twoMessages(const service::Request&, service::Store&) {
    return service::Reply::json(service::Json::raw(R"({"result":true,"list":[
        {"grpId":"pictured","type":"msg","img":"test/picture"}, {"grpId":"plain"}, {"title":"no id"}, 5]})"));
}

struct InAppMessagesTest : test::ServiceTest {
    InAppMessagesTest() : ServiceTest({.overrides = {{service::Method::Post, "/app/getmessages", twoMessages}}}) {}

    void update(InAppMessageManager& manager) {
        manager.updateMessages();
        server.settle();
    }
};

/// The messages endpoint answers with the list that the test has put in `list`.
struct ScriptedMessagesTest : test::ServiceTest {
    // The handler reads the member when a request arrives, so each update sees the current text.
    // The member is constructed after the base class that stores the handler.
    ScriptedMessagesTest()
        : ServiceTest(
              {.overrides = {
                   {service::Method::Post, "/app/getmessages", [this](const service::Request&, service::Store&) {
                        return service::Reply::json(service::Json::raw(R"({"result":true,"list":)" + list + "}"));
                    }}}}) {}

    void update(InAppMessageManager& manager, std::string records) {
        list = std::move(records);
        manager.updateMessages();
        server.settle();
    }

    std::string list;
};

TEST_F(ScriptedMessagesTest, ANewListKeepsWhatWasSeenAndOpensOnTheRightPage) {
    InAppMessageManager manager;
    update(manager, R"([{"grpId":"a"},{"grpId":"b"},{"grpId":"c"}])");
    // Marking a message also makes it the last one viewed: page 0 is expected next, although the
    // first unread message is on page 1.
    manager.markViewed(manager.getMessagesToDisplay().messages[0]);
    EXPECT_EQ(manager.getMessagesToDisplay().firstPage, 0) << "the one last looked at";
    InAppMessageManager::clearLastViewedId();
    EXPECT_EQ(manager.getMessagesToDisplay().firstPage, 1) << "the first unread one";
    InAppMessageManager::saveLastViewedId("c");
    EXPECT_EQ(manager.getMessagesToDisplay().firstPage, 2);

    // The same messages in another order: what was seen stays seen, but the last one looked at is forgotten.
    update(manager, R"([{"grpId":"c"},{"grpId":"a"},{"grpId":"b"}])");
    // The order is now c, a, b and just a was seen. With no last viewed id, the page is that of
    // the first unread message, c at 0.
    const auto [reordered, page] = manager.getMessagesToDisplay();
    EXPECT_EQ(InAppMessageManager::getLastViewedId(), "");
    EXPECT_THAT(std::vector({reordered[0]->isViewed(), reordered[1]->isViewed(), reordered[2]->isViewed()}),
                ElementsAre(false, true, false));
    EXPECT_EQ(page, 0);

    InAppMessageManager::saveLastViewedId("a");
    update(manager, R"([{"grpId":"c"},{"grpId":"a"},{"grpId":"b"}])");
    EXPECT_EQ(manager.getMessagesToDisplay().firstPage, 1) << "an unchanged list keeps it";

    // An empty list counts as a change, so the last viewed id goes as well.
    update(manager, "[]");
    EXPECT_FALSE(manager.hasNotifications());
    EXPECT_EQ(InAppMessageManager::getLastViewedId(), "");
    EXPECT_THAT(shownIds(manager), ElementsAre("NoMessage"));
}

TEST_F(InAppMessagesTest, AMessageWaitsForItsPictureAndStaysViewedAfterARestart) {
    // A cache file without the expected list is read as having no messages.
    folder.write("_app/messages/messages.json", R"({"no":"array"})");
    InAppMessageManager manager;
    EXPECT_THAT(shownIds(manager), ElementsAre("NoMessage"));

    update(manager);
    ASSERT_THAT(shownIds(manager), ElementsAre("plain"));
    manager.markViewed(manager.getMessagesToDisplay().messages[0]);
    // The pictured message is unread but still held back, so it does not count.
    EXPECT_FALSE(manager.hasUnreadMessage());

    server.serve("/test/picture", "bytes");
    // A second manager knows what was viewed just from what the first one stored.
    InAppMessageManager restarted;
    update(restarted);
    ASSERT_THAT(shownIds(restarted), ElementsAre("pictured", "plain"));
    const auto [messages, firstPage] = restarted.getMessagesToDisplay();
    // The last viewed message, plain at 1, wins over the unread one at 0.
    EXPECT_EQ(firstPage, 1);
    EXPECT_TRUE(messages[1]->isViewed());
    EXPECT_TRUE(restarted.hasUnreadTeacherMessages());

    const std::string picture = messages[0]->getImgPath();
    EXPECT_EQ(runtime::Utils::readFile(picture), "bytes");
    restarted.logout();
    EXPECT_FALSE(runtime::Utils::fileExists(picture));
    EXPECT_FALSE(InAppMessageManager().hasNotifications());
}

TEST_F(InAppMessagesTest, ListenersHearAgainWhenAMessagesPictureArrives) {
    struct Listener : InAppMessageManagerListener {
        explicit Listener(InAppMessageManager& manager) : manager(manager) {}
        // Asks the manager during the call, so each entry shows what a listener can see at that
        // moment.
        void onMessagesReceived() override { unread.push_back(manager.hasUnreadTeacherMessages()); }
        InAppMessageManager& manager;
        std::vector<bool> unread;
    };
    server.serve("/test/picture", "bytes");
    InAppMessageManager manager;
    Listener listener(manager);
    manager.addListener(&listener);
    update(manager);
    // First the list, whose teacher message waits for its picture; then that picture.
    EXPECT_THAT(listener.unread, ElementsAre(false, true));

    // Pictures that belong to no message tell nobody.
    ImageManager::sharedInstance()->getImage("/test/picture?other");
    server.settle();
    EXPECT_EQ(listener.unread.size(), 2u);
    // The manager keeps a pointer, and the listener, declared later, is destroyed first.
    manager.removeListener(&listener);
}

TEST_F(InAppMessagesTest, TheCacheKeepsTenPicturesHoweverOftenOneIsFetched) {
    server.serve("/test/picture", "bytes");
    ImageManager* cache = ImageManager::sharedInstance();
    // Twelve fetches of eleven pictures. With room for ten, only 0 is dropped; if the repeated 1
    // took two places, 1 would be dropped too.
    for (const int number : {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        cache->getImage(fmt::format("/test/picture?n={}", number));
    server.settle();

    EXPECT_FALSE(cache->available("/test/picture?n=0"));
    // A new instance has to find the picture on disk, not in the shared one's memory.
    EXPECT_TRUE(ImageManager().available("/test/picture?n=1"));
    EXPECT_EQ(runtime::Utils::getFiles(folder.path("_caches/vxlr_cache/inappmessages")).size(), 10);
}

TEST(InAppMessage, OnlyPicturesOnTheServiceAreUsed) {
    platform::Settings::current().serviceHost = "vexlor.example";
    // A plain path gains a leading slash, and an https address on the cdn host is cut down to its
    // path. Another host, scheme or port, a missing path or a broken percent escape gives an empty
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a/b.png?v=2", "/a/b.png?v=2"},
        {"/a.png", "/a.png"},
        {"https://cdn.vexlor.example/a.png", "/a.png"},
        {"https://cdn.vexlor.example", ""},
        {"https://cdn.vexlor.example?v=2", ""},
        {"https://vexlor.example/a.png", ""},
        {"https://cdn.vexlor.example:8443/a.png", ""},
        {"https://notvexlor.example/a.png", ""},
        {"http://cdn.vexlor.example/a.png", ""},
        {"//cdn.vexlor.example/a.png", ""},
        {"/%zz", ""},
    };
    for (const auto& [reference, image] : cases) EXPECT_EQ(InAppMessage::sanitizeImg(reference), image) << reference;
}

using ServedMessagesTest = test::ServiceTest;

// Uses the service's own messages. Since one waiting for a picture is left out, three ids mean
// that none is waiting.
TEST_F(ServedMessagesTest, ArriveWithTheirPictures) {
    InAppMessageManager manager;
    manager.updateMessages();
    server.settle();
    EXPECT_THAT(shownIds(manager), ElementsAre("welcome", "challenge", "remix"));
}

}
}
