// The inbox of messages: its cards, their layouts, the row and its dots, and what the home screen does with them.

#include <gmock/gmock.h>

#include <rapidjson/document.h>
#include "appui/ads/AdSelector.h"
#include "appui/home/HomeScreen.h"
#include "appui/messages/InAppMessageDialog.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/messages/ImageManager.h"
#include "data/messages/InAppMessageManager.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Time.h"
#include "widgets/scroll/Pagination.h"

namespace appui {
namespace {

using namespace engine;
using data::InAppMessage;
using testing::ElementsAre;

// What a test wants to say about a message; makeMessage turns it into a record. The defaults make
// a plain notification, so a test names just the fields it cares about. Designated initializers
// must follow the order of declaration, so a new field belongs where the existing calls can still
// name theirs in order.
struct MessageSpec {
    std::string type = "n10n";
    std::string title = "Hello";
    std::string body = "A body";
    std::string action;
    std::string actionText;
    std::string sender;
    std::string senderId;
    int date = 0;
};

// Goes through the same JSON form that InAppMessage::create reads, instead of setting fields on a
// message. The group id is the title and the body joined, for example "One" and "A body" give
// "OneA body", so two specs with equal texts share a group; give messages different titles when
// they must count as different ones.
Ref<InAppMessage> makeMessage(const MessageSpec& spec) {
    util::JsonDocument record;
    record.SetObject();
    auto& a = record.GetAllocator();
    // Both strings are copied into the document's allocator. That matters for the group id, whose
    // joined string is a temporary that is gone once the call returns.
    const auto set = [&](const char* key, const std::string& value) {
        record.AddMember(util::JsonValue(key, a), util::JsonValue(value.c_str(), a), a);
    };
    set("type", spec.type);
    set("grpId", spec.title + spec.body);
    set("title", spec.title);
    set("body", spec.body);
    set("action", spec.action);
    set("actionText", spec.actionText);
    set("senderDisplayName", spec.sender);
    set("senderId", spec.senderId);
    // A date of 0 leaves the member out of the record altogether, which is how a test gets a
    // message without a date.
    if (spec.date) record.AddMember("date", spec.date, a);
    return Ref<InAppMessage>(InAppMessage::create(record));
}

/// Every label below `node`, in drawing order.
void collectTexts(const Node* node, std::vector<std::string>& texts) {
    // The node itself counts too when it is a label, and a parent's text comes before those of its
    // children.
    if (const auto* label = dynamic_cast<const Label*>(node)) texts.push_back(label->getString());
    for (const Node* child : node->getChildren()) collectTexts(child, texts);
}

std::vector<std::string> textsOf(const Node* node) {
    std::vector<std::string> texts;
    collectTexts(node, texts);
    return texts;
}

// The fixture is itself the dialog's listener: open registers it, and the callbacks just write
// down what they were told, so a test can compare the whole sequence of calls afterwards.
class InAppMessagesTest : public test::OnBothDevices<>, public InAppMessageDialogListener {
protected:
    InAppMessagesTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }

    // The listener is set before the starting page because that page is reported as well: with the
    // default page, the first entry in viewed is 0. Set the other way round, that report would
    // find no listener. The half second lets the dialog come to rest before a test measures or
    // swipes.
    InAppMessageDialog* open(const InAppMessageDialog::Messages& messages, int page = 0) {
        auto* dialog = show(InAppMessageDialog::create(dpSize(810, 460), messages));
        dialog->setListener(this);
        dialog->setStartingPage(page);
        seconds(0.5);
        return dialog;
    }

    void onInAppMessageActionInvoked(InAppMessage* message) override { actions.push_back(message->getTitle()); }
    void onPageViewed(int page) override { viewed.push_back(page); }
    void onInAppMessageDialogDismissed() override { ++dismissed; }

    // What the dialog has reported so far, in the order of the calls. A test that opens a second
    // dialog has to clear viewed itself, or the first dialog's pages stay in front.
    std::vector<std::string> actions;
    std::vector<int> viewed;
    int dismissed = 0;
};

TEST_P(InAppMessagesTest, OneMessageHasNoDotsAndSeveralHaveOneEach) {
    InAppMessageDialog* single = open({makeMessage({})});
    EXPECT_EQ(single->getPagination(), nullptr);
    EXPECT_EQ(single->getCurrentPage(), 0);
    EXPECT_EQ(single->getTag(), tags::kStandardDialog);
    // The first dialog is taken away so that the second stands alone in the scene and in the
    // picture.
    single->removeFromParent();

    InAppMessageDialog* three =
        open({makeMessage({.title = "One"}), makeMessage({.title = "Two"}), makeMessage({.title = "Three"})});
    ASSERT_NE(three->getPagination(), nullptr);
    EXPECT_EQ(three->getScrollView()->getCardCount(), 3);
    // The row's own menu lies among the cards: the index counts only cards.
    EXPECT_EQ(three->getMessageAt(2)->getTitle(), "Three");
    // One past the last of the three cards gives null, and so does a negative index. Index 3 is
    // the telling one, since the row has a further child that is not a card and must not be
    // returned in its place.
    EXPECT_EQ(three->getMessageAt(3), nullptr);
    EXPECT_EQ(three->getMessageAt(-1), nullptr);
    shot();
}

TEST_P(InAppMessagesTest, TheStartingPageIsReportedAtOnceAndShownWithoutSliding) {
    const InAppMessageDialog::Messages messages{makeMessage({.title = "One"}), makeMessage({.title = "Two"}),
                                                makeMessage({.title = "Three"})};
    InAppMessageDialog* dialog = open(messages, 1);
    EXPECT_THAT(viewed, ElementsAre(1));
    EXPECT_EQ(dialog->getCurrentPage(), 1);
    // One page is as wide as the dialog's body plus a gap of 10 dp. The content moves left to show
    // later cards, so page 1 stands at minus one pitch.
    const float pitch = dialog->getBodySize().width + dp(10);
    EXPECT_NEAR(dialog->getScrollView()->getContentOffset().x, -pitch, 0.5);
    dialog->removeFromParent();

    viewed.clear();
    // Page 7 does not exist among three messages. The dialog then stays on page 0 at offset 0, and
    // the listener hears of no page at all, not even of page 0.
    InAppMessageDialog* outside = open(messages, 7);
    EXPECT_THAT(viewed, ElementsAre());
    EXPECT_EQ(outside->getCurrentPage(), 0);
    EXPECT_NEAR(outside->getScrollView()->getContentOffset().x, 0, 0.5);
}

TEST_P(InAppMessagesTest, EverySettlingOfTheRowIsReported) {
    InAppMessageDialog* dialog = open({makeMessage({.title = "One"}), makeMessage({.title = "Two"})});
    const Rect box = dialog->getScrollView()->getWorldBoundingBox();
    // The swipes run between two points 60 dp inside the row's edges, at half its height. Right to
    // left brings the next card, left to right the one before.
    const Point right{box.maxX() - dp(60), box.midY()}, left{box.minX() + dp(60), box.midY()};
    swipe(desktop::Target(right), desktop::Target(left));
    // The row must settle before the next swipe starts, because a page is reported on settling;
    // without the pause two swipes could end in one report.
    seconds(0.6);
    swipe(desktop::Target(left), desktop::Target(right));
    seconds(0.6);
    swipe(desktop::Target(right), desktop::Target(left));
    seconds(0.6);
    // The first 0 is the starting page, reported on opening; the three swipes add 1, 0 and 1.
    // Coming back to a page already seen is reported again.
    EXPECT_THAT(viewed, ElementsAre(0, 1, 0, 1));
    EXPECT_EQ(dialog->getCurrentPage(), 1);
}

TEST_P(InAppMessagesTest, CardsFallBackOnTheirOwnBackgroundAndOnOK) {
    // The message has an action but no text for its button and no picture, so both fallbacks are
    // needed. Tapping the fallback button still invokes the action, which the listener records by
    // title.
    open({makeMessage({.title = "Open me", .action = "x/home"})});
    EXPECT_TRUE(shows("controls/default-message-bkgnd.png"));
    EXPECT_TRUE(shows("OK"));
    tap("OK");
    seconds(0.3);
    EXPECT_THAT(actions, ElementsAre("Open me"));
    shot();
}

TEST_P(InAppMessagesTest, ALongNotificationStopsAboveItsButton) {
    std::string body;
    // The sentence has 53 characters with its trailing space, so the body comes to 3180, far more
    // than a card can hold on either device.
    for (int i = 0; i < 60; ++i) body += "Make a game with a cat, a dog and a very long story. ";
    open({makeMessage({.title = "A long one", .body = body, .action = "x/home", .actionText = "Show me"})});
    const auto button = desktop::Target("Show me").find();
    // The star stands for the rest of the text, as the label may not hold the whole body.
    const auto text = desktop::Target("Make a game*").find();
    // FAIL leaves the test here, so both results can be dereferenced below.
    if (!button || !text) FAIL() << "no button or no text";
    shot();
    // The y axis points up: the lower edge of the text must lie at least 10 dp above the upper
    // edge of the button. Half a unit is allowed for rounding.
    EXPECT_GE(text->node->getWorldBoundingBox().minY(), button->node->getWorldBoundingBox().maxY() + dp(10) - 0.5f);
}

TEST_P(InAppMessagesTest, ATeachersMessageShowsItsSenderOnlyWithADate) {
    const std::string title40(40, 't');
    // A title of 40 bytes keeps its first 35 and gets three dots. The limit for a long title is
    // lower and separate: 40 bytes are long, 20 are not.
    EXPECT_EQ(InAppMessageCard::teacherTitle(title40), std::string(35, 't') + "...");
    EXPECT_TRUE(InAppMessageCard::isLongTitle(title40));
    EXPECT_FALSE(InAppMessageCard::isLongTitle("Twenty bytes exactly"));

    // Without a header, an action and a title, the body has three parts' more room before it is cut.
    const std::string body(300, 'b');
    bool small = false;
    // The 300 bytes are cut to 245 and three dots here, while the next call, with true and 3, lets
    // all of them through. The flag does not depend on cutting: it is true in both cases.
    EXPECT_EQ(InAppMessageCard::teacherBody(body, false, 0, &small), std::string(245, 'b') + "...");
    EXPECT_TRUE(small);
    EXPECT_EQ(InAppMessageCard::teacherBody(body, true, 3, &small), std::string(300, 'b'));
    EXPECT_TRUE(small);
    // The flag still holds true from the call before, so this also shows that a short body sets it
    // back to false.
    EXPECT_EQ(InAppMessageCard::teacherBody(std::string(150, 'b'), false, 1, &small), std::string(150, 'b'));
    EXPECT_FALSE(small);

    auto* dated = InAppMessageCard::create(
        dpSize(810, 460), makeMessage({.type = "msg", .sender = "Ms Lee", .senderId = "t1", .date = 1790000000}));
    // The labels are read from the card's own node tree, so neither card needs to be in a scene
    // for this check. Just the dated one is shown afterwards, for its icon and the picture.
    EXPECT_THAT(textsOf(dated), testing::Contains("Ms Lee"));
    auto* undated = InAppMessageCard::create(dpSize(810, 460), makeMessage({.type = "msg", .sender = "Ms Lee"}));
    EXPECT_THAT(textsOf(undated), testing::Not(testing::Contains("Ms Lee")));
    show(dated, winSize().center());
    seconds(0.1);
    EXPECT_TRUE(shows("controls/msg-default-teacher-icon.png"));
    shot();
}

TEST_P(InAppMessagesTest, ClosingTellsTheListenerOnce) {
    InAppMessageDialog* dialog = open({makeMessage({})});
    dialog->dismiss(nullptr);
    // The wait goes on past the closing, so that a second report would have been counted too.
    seconds(0.8);
    EXPECT_EQ(dismissed, 1);
}

// Runs the home screen through the real router on a seeded support folder. Much of what it sets up
// is shared by the whole process, so the constructor resets it before a test and the destructor
// takes back what would outlive it.
class HomeMessagesTest : public test::OnBothDevices<> {
protected:
    HomeMessagesTest() {
        // The message pictures of this test's own folder, not of the folder of the test that first asked for them,
        // and its messages: those of an earlier test, seen there, would count as seen here too.
        data::ImageManager::sharedInstance()->load();
        data::InAppMessageManager::sharedInstance()->setMessageList(data::InAppMessageManager::readMessages());
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        platform::Settings::current().allFeatures = true;
        widgets::Navigation::install(&navigation);
        data::Prefs::prefs()->setValue("app.id", "h");
        // The seeding is run directly as a job, with no seed screen shown, so the support folder
        // is ready before the first goHome.
        SeedScreen::Job job;
        job.supportDir = data::CppUtil::getAppSupportDir();
        job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
        SeedScreen::seed(job);
        router.clearSceneBackStack();
    }
    // The installed navigation is a member of this fixture. It has to be uninstalled here, before
    // the members are destroyed, or the global pointer would outlive its object.
    ~HomeMessagesTest() override {
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
        platform::Settings::current().allFeatures = false;
    }

    // While a cross fade runs, the running scene is the transition, and the screen is found in its
    // incoming scene. The result is null when no scene runs or when its screen layer is something
    // other than the home screen.
    HomeScreen* home() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<HomeScreen*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    AppNavigation navigation;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(HomeMessagesTest, TheButtonOpensTheInboxAndAMessagesLinkIsFollowed) {
    data::Prefs::prefs()->setBoolValue("app.has_seen_splash", false);
    data::Prefs::prefs()->setLongValue("app.last_msg_timestamp", runtime::Utils::nowInSeconds());
    ASSERT_TRUE(router.goHome());
    seconds(0.8);
    HomeScreen* screen = home();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMessagesDialog(), nullptr);  // shown within the last six hours

    // The button opens the inbox regardless of the time stored above, which just keeps it from
    // opening by itself.
    screen->messagesButtonClicked();
    seconds(0.5);
    ASSERT_NE(screen->getMessagesDialog(), nullptr);
    shot();
    // The back key closes the dialog and leaves the home screen standing, which is why screen can
    // still be used below.
    screen->keyBackClicked();
    seconds(0.8);
    EXPECT_EQ(screen->getMessagesDialog(), nullptr);

    auto message = makeMessage({.title = "Ads", .action = "x/ads?id=web-block-coding"});
    // The screen is called as the dialog's listener, without opening the inbox first. The part of
    // the link after "id=" picks the page: the ads open on page 1, not on page 0.
    screen->onInAppMessageActionInvoked(message);
    seconds(0.8);
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    auto* ads = dynamic_cast<AdSelector*>(running->getChildByTag(tags::kScreenLayer));
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->getCurrentPage(), 1);
}

TEST_P(HomeMessagesTest, ComingBackFromASignInThatAMessageStartedReopensTheInboxWhereItWas) {
    data::Prefs::prefs()->setBoolValue("app.has_seen_splash", false);
    data::Prefs::prefs()->setLongValue("app.last_msg_timestamp", runtime::Utils::nowInSeconds());
    // Stands for the state that a sign-in begun from a message leaves behind: the flag asks for
    // the inbox and the index says which message was showing.
    BackStackState state(SceneId::Home);
    state.setBool("backFromNotificationLoginReg", true);
    state.setInteger("IAMessageIdx", 0);
    ASSERT_TRUE(router.goHome(&state));
    seconds(0.8);
    HomeScreen* screen = home();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getMessagesDialog(), nullptr);  // even within six hours of the last time

    BackStackState saved(SceneId::Home);
    // The flag is set before the screen saves itself, and the screen is expected to add the page.
    // The default of -1 cannot be mistaken for a page, so a missing index fails the comparison.
    saved.setBool("backFromNotificationLoginReg", true);
    screen->onSaveInstanceState(saved);
    EXPECT_EQ(saved.getInteger("IAMessageIdx", -1), screen->getMessagesDialog()->getCurrentPage());
}

TEST_P(HomeMessagesTest, TheMoreTileOpensTheHouseAds) {
    ASSERT_TRUE(router.goHome());
    seconds(0.8);
    data::CourseSummary more;
    // A summary with nothing but this title is enough for the tile to lead to the ads instead of a
    // course.
    more.title = "More...";
    home()->onCourseSelected(more);
    seconds(0.8);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Ads);
}

/// The first start, when the service's messages come to a device that has none of their pictures yet.
class FirstMessagesTest : public HomeMessagesTest {
protected:
    // A member of the derived class, so it is made after the base constructor has seeded the
    // folder and is gone before the base destructor runs.
    test::LocalService server;
};

TEST_P(FirstMessagesTest, TheBellTurnsGreenOnceTheUnreadMessagesCanShow) {
    ASSERT_TRUE(router.goHome());
    seconds(0.5);
    // Lets the service answer what the home screen asked for on opening; the bell is expected to
    // be green only after that.
    server.settle();
    seconds(0.2);
    EXPECT_TRUE(shows("controls/btn-notification-green.png"));
    EXPECT_FALSE(shows("controls/btn-notification-blue.png"));
    shot("green");
}

// A fixture needs its own line here, even one derived from another, or its tests do not run. Every
// test then runs once for each of the two devices.
INSTANTIATE_TEST_SUITE_P(, InAppMessagesTest, test::kBothDevices, test::deviceName);
INSTANTIATE_TEST_SUITE_P(, HomeMessagesTest, test::kBothDevices, test::deviceName);
INSTANTIATE_TEST_SUITE_P(, FirstMessagesTest, test::kBothDevices, test::deviceName);

}
}
