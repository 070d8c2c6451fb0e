/*
 * Drives the community search widgets one at a time, and then the whole search screen against a
 * local service. Widget tests put one widget on stage, change or tap it, and read what it reported
 * from a recording listener. Screen tests go through the shared UIController, let time and replies
 * pass with settle(), then look up the current screen again and compare its contents with the
 * requests the service logged. Since the controller, the text lookup and the navigation are
 * process-wide, the fixtures set them up in their constructors, and the screen fixture clears the
 * back stack at both ends.
 */
#include <gmock/gmock.h>

#include "appui/community/browse/QVCommunity.h"
#include "appui/community/search/QVCommunitySearch.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "desktop/host/automation/Target.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/Contrast.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// One listener serves every widget. Each callback that records puts its own prefix before the
// text, so a single ordered list shows which widget spoke and how often.
struct Heard : AutosuggestResultsListener, SearchTagsListener, SearchFooterListener, SearchBoxListener {
    void onAutosuggestResultSelected(const std::string& text) override { texts.push_back("suggestion " + text); }
    void onSearchTagSelected(const std::string& text) override { texts.push_back("tag " + text); }
    void onTopSearchSelected(const std::string& text) override { texts.push_back("top " + text); }
    void onSearchBoxSendQuery(const std::string& text) override { texts.push_back("send " + text); }
    void onSearchBoxTextChanged(const std::string&) override {}
    void onSearchBoxEditingDidBegin(const std::string&) override {}
    void onSearchBoxEditingDidEnd(const std::string&) override {}
    std::vector<std::string> texts;
};

class SearchWidgetsTest : public test::OnBothDevices<> {
protected:
    SearchWidgetsTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }
    Heard heard;
};

TEST_P(SearchWidgetsTest, SuggestionsAndTagsKeepTheFirstFourTextsAndNoneTakeNoHeight) {
    // Six texts go in and four come out: the empty one is skipped without using up a place, so
    // "cat" and "dog" still fit and "eel" is the one cut off.
    const std::vector<std::string> texts{"apple", "", "banana", "cat", "dog", "eel"};
    auto* suggestions = show(AutosuggestResults::create(texts, dp(400)), {dp(100), dp(100)});
    suggestions->setListener(&heard);
    EXPECT_THAT(suggestions->getSuggestions(), ElementsAre("apple", "banana", "cat", "dog"));
    EXPECT_FLOAT_EQ(heightOf(suggestions), 4 * dp(75));
    tap("dog");
    // The list empties in place, and its height must fall from four rows to nothing so that it
    // leaves no gap in a layout.
    suggestions->updateSuggestions({});
    EXPECT_FLOAT_EQ(heightOf(suggestions), 0);

    // Created empty and filled later, so this covers the update path, where the suggestions above
    // got their texts on creation.
    auto* tags = show(SearchTags::create({}), {dp(100), winSize().height - dp(50)});
    EXPECT_FLOAT_EQ(heightOf(tags), 0);
    tags->setListener(&heard);
    tags->updateSearchTags(texts);
    EXPECT_THAT(tags->getTags(), ElementsAre("apple", "banana", "cat", "dog"));
    EXPECT_GT(heightOf(tags), 0);
    seconds(0.2);
    tap("banana");
    EXPECT_THAT(heard.texts, ElementsAre("suggestion dog", "tag banana"));
}

TEST_P(SearchWidgetsTest, TheFooterKeepsNinePopularSearchesAndWithoutAnyHidesItsLabel) {
    std::vector<std::string> ten;
    // The terms run from term0 to term9, so with nine kept, term9 is the one that must be missing.
    for (int i = 0; i < 10; ++i) ten.push_back("term" + std::to_string(i));
    auto* footer = show(SearchFooter::create("rockets", ten, false), {0, dp(20)});
    footer->setListener(&heard);
    EXPECT_EQ(footer->getTopSearches().size(), 9u);
    EXPECT_TRUE(shows("TEXT_SEARCHFOOTER_CHECK_OUT_POP_SEARCH"));
    EXPECT_FALSE(shows("term9"));
    seconds(0.2);
    tap("term3");
    EXPECT_THAT(heard.texts, ElementsAre("top term3"));
    // Measured before the update below, because the same footer object is then refilled and its
    // old height is gone.
    const float withTerms = heightOf(footer);

    footer->updateSearchFooter("rockets", {}, true);
    EXPECT_FALSE(shows("TEXT_SEARCHFOOTER_CHECK_OUT_POP_SEARCH"));
    EXPECT_TRUE(shows(tr("TEXT_SEARCHFOOTER_NO_RESULTS", "rockets")));
    EXPECT_GT(heightOf(footer), 0);
    EXPECT_LT(heightOf(footer), withTerms);
}

TEST_P(SearchWidgetsTest, TheSearchButtonWorksOnlyWithText) {
    auto* box = show(SearchBox::create(), {winSize().width / 2, winSize().height / 2});
    box->setListener(&heard);
    EXPECT_FALSE(box->getSearchButton()->isEnabled());
    EXPECT_EQ(box->getSearchButton()->getOpacity(), 127);
    // An empty text must not reach the listener; the exact match on one entry at the end also
    // depends on that.
    box->setTextAndSendQuery("");
    EXPECT_THAT(heard.texts, IsEmpty());
    box->setTextAndSendQuery("space");
    EXPECT_TRUE(box->getSearchButton()->isEnabled());
    EXPECT_EQ(box->getSearchButton()->getOpacity(), 255);
    EXPECT_THAT(heard.texts, ElementsAre("send space"));
}

TEST_P(SearchWidgetsTest, ThePlaceholderReadsOnTheField) {
    auto* box = show(SearchBox::create(), {winSize().width / 2, winSize().height / 2});
    box->setPlaceholderText("Search projects");
    frames(2);
    const auto hint = desktop::Target("Search projects").find();
    // FAIL returns from the test body, so hint is dereferenced only when the placeholder was
    // found.
    if (!hint) FAIL() << "no placeholder";
    std::vector<Point> points;
    const Rect text = hint->box;
    // Samples the middle line of the text at every unit of width. Many of these points fall
    // between letters or on their soft edges, so the best contrast found is what counts.
    for (float x = text.minX(); x < text.maxX(); x += 1) points.emplace_back(x, text.midY());
    points.emplace_back(text.minX() - dp(4), text.midY());  // the field, left of the text
    const std::vector<Color> seen = pixelsAt(points);
    const Color field = seen.back();
    double best = 1;
    // The last sample is the field's own colour, so the loop stops one short of the end and
    // compares the others with it.
    for (size_t i = 0; i + 1 < seen.size(); ++i) best = std::max(best, test::contrast(seen[i], field));
    EXPECT_GE(best, 4.5);
    shot();
}

/// A desktop's keyboard, which is there before any field is tapped.
struct PhysicalKeyboard : TextInputHost {
    // The object is the text input's host for exactly as long as it lives. Clearing the host in
    // the destructor keeps the shared TextInput from holding a pointer to a destroyed object.
    PhysicalKeyboard() { TextInput::sharedInstance()->setHost(this); }
    ~PhysicalKeyboard() override { TextInput::sharedInstance()->setHost(nullptr); }
    void startTextInput(const KeyboardOptions&) override {}
    void stopTextInput() override {}
    void setCaretRect(const Rect&) override {}
    std::string getClipboardText() override { return {}; }
    void setClipboardText(std::string_view) override {}
    bool hasPhysicalKeyboard() const override { return true; }
};

TEST_P(SearchWidgetsTest, AFieldThatOpensReadyTakesTheKeysOnlyWhereTheKeyboardIsAlwaysThere) {
    auto* box = show(SearchBox::create(), {winSize().width / 2, winSize().height / 2});
    box->setListener(&heard);
    // The same call is made twice, before and after a physical keyboard exists, so the keyboard is
    // the only thing that can explain the different outcome.
    box->switchToInputMode();
    EXPECT_FALSE(box->getEditBox()->isEditing()) << "an on-screen keyboard waits for a tap";

    const PhysicalKeyboard keyboard;
    box->switchToInputMode();
    ASSERT_TRUE(box->getEditBox()->isEditing());
    type("rockets");
    EXPECT_EQ(box->getText(), "rockets");
    // Typing alone sends nothing. Pressing the button ends the editing and sends the text once,
    // which the single recorded entry confirms.
    box->getSearchButton()->activate();
    EXPECT_FALSE(box->getEditBox()->isEditing());
    EXPECT_THAT(heard.texts, ElementsAre("send rockets"));
}

// TEST_P only defines tests; this line makes gtest run each of them once per device, with
// deviceName supplying the end of the test's name.
INSTANTIATE_TEST_SUITE_P(, SearchWidgetsTest, test::kBothDevices, test::deviceName);

/// The search screens against the real service and its seeded community.
class CommunitySearchTest : public test::OnBothDevices<> {
protected:
    // The members below are built before this body runs, so navigation already exists when its
    // address is installed. Clearing the back stack drops entries an earlier test left in the
    // shared controller.
    CommunitySearchTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        widgets::Navigation::install(&navigation);
        router()->clearSceneBackStack();
    }
    // Runs before the members are destroyed, so the global navigation pointer is reset while the
    // object it points to still exists.
    ~CommunitySearchTest() override {
        router()->clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    static UIController* router() { return UIController::sharedInstance(); }
    static Node* running() {
        Scene* scene = Director::sharedInstance()->getRunningScene();
        // During a cross-fade the running scene is the transition itself, so the screen has to be
        // taken from the scene coming in.
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
        return scene ? scene->getChildByTag(tags::kScreenLayer) : nullptr;
    }
    // Gives null when the current screen is something else, which is how a test can tell that
    // going back has left the search.
    static QVCommunitySearch* search() { return dynamic_cast<QVCommunitySearch*>(running()); }

    // The result may be null, so callers assert on it before use. Each call looks up the screen
    // afresh, since a new query can put a different one on stage.
    QVCommunitySearch* openSearch(std::string_view query) {
        EXPECT_TRUE(router()->goCommunitySearch(query));
        settle();
        return search();
    }
    // Time passes on both sides of the service's own settling: before it, so that delayed work can
    // send its request, and after it, so that the replies can show on the screen.
    void settle() {
        seconds(0.6);
        test::LocalService::settle();
        seconds(0.3);
    }
    size_t searches() const { return server.requests("/app/searchprojects").size(); }
    // Sorted, so that expectations don't depend on the order in which the service returns
    // projects. The search screen must be the current one.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const auto& item : search()->getItems()) names.push_back(item->getName());
        std::ranges::sort(names);
        return names;
    }

    test::LocalService server;
    AppNavigation navigation;
};

TEST_P(CommunitySearchTest, AnEmptySearchAsksOnlyForSuggestionsAndShowsFourAtMost) {
    QVCommunitySearch* screen = openSearch("");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(searches(), 0u);
    EXPECT_FALSE(screen->getTableView()->isVisible());
    EXPECT_TRUE(screen->getSuggestions()->isVisible());

    screen->onSearchBoxEditingDidBegin("");
    screen->onSearchBoxTextChanged("s");
    settle();
    const auto requests = server.requests("/app/searchsuggestions");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().text("q"), "s");
    EXPECT_EQ(requests.back().text("limit"), "4");
    EXPECT_EQ(requests.back().text("type"), "project");
    EXPECT_FALSE(screen->getSuggestions()->getSuggestions().empty());
    EXPECT_LE(screen->getSuggestions()->getSuggestions().size(), 4u);
    shot("suggestions");

    // Clearing a field that is empty already asks for nothing.
    const size_t asked = server.requests("/app/searchsuggestions").size();
    screen->onSearchBoxTextChanged("");
    screen->onSearchBoxTextChanged("");
    settle();
    // The one extra request comes from the first call, which clears the "s"; the second finds the
    // field empty.
    EXPECT_EQ(server.requests("/app/searchsuggestions").size(), asked + 1);
    EXPECT_EQ(searches(), 0u);
}

TEST_P(CommunitySearchTest, AFewResultsComeWithTagsAndPopularSearchesAndEachQueryIsAnEntry) {
    // Puts an empty search under the "catch" entry, so that going back at the end has one to pass
    // over.
    openSearch("");
    QVCommunitySearch* screen = openSearch("catch");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(searches(), 1u);
    EXPECT_EQ(server.requests("/app/searchprojects")[0].text("q"), "catch");
    EXPECT_EQ(server.requests("/app/searchprojects")[0].text("limit"), "48");
    EXPECT_FALSE(server.requests("/app/searchprojects")[0].has("category"));
    EXPECT_THAT(listed(), ElementsAre("Apple Catch", "Banana Catch", "Catch the Star"));
    EXPECT_TRUE(screen->hasReceivedReply());
    EXPECT_FALSE(screen->getTags()->getTags().empty());
    EXPECT_EQ(screen->getTableView()->getFooter(), screen->getFooter());
    EXPECT_TRUE(shows(tr("TEXT_SEARCHFOOTER_NO_MORE_RESULTS", "catch")));
    shot("results");

    // The same query again adds no entry; a tag refines the query into a new one.
    router()->goCommunitySearch("catch");
    settle();
    EXPECT_EQ(router()->getCurrentSceneId(), SceneId::CommunitySearch);
    EXPECT_EQ(router()->getPreviousSceneId(), SceneId::CommunitySearch);
    search()->onSearchTagSelected("games");
    settle();
    EXPECT_EQ(search()->getQuery(), "catch games");
    // A tag whose word the query has already adds nothing: the query stays, and so does its one entry.
    for (const char* again : {"catch", "Games"}) {
        // "Games" is refused although the query holds "games", so the comparison ignores case.
        search()->onSearchTagSelected(again);
        settle();
        EXPECT_EQ(search()->getQuery(), "catch games");
    }

    // Back: to "catch", then past the empty search to where it began.
    router()->goBack();
    settle();
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(search()->getQuery(), "catch");
    router()->goBack();
    settle();
    EXPECT_EQ(search(), nullptr);
}

TEST_P(CommunitySearchTest, NothingFoundFailedAndAllReportedEachSayWhy) {
    QVCommunitySearch* screen = openSearch("zebra");
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(screen->getItems(), IsEmpty());
    EXPECT_TRUE(shows(tr("TEXT_SEARCHFOOTER_NO_RESULTS", "zebra")));

    server.fail({.path = "/app/searchprojects"});
    screen = openSearch("penguin");
    EXPECT_FALSE(screen->hasReceivedReply());
    EXPECT_TRUE(shows("TEXT_SEARCHPROJECTS_DOWNLOAD"));
    EXPECT_FALSE(shows(tr("TEXT_SEARCHFOOTER_NO_RESULTS", "penguin")));

    screen = openSearch("space");
    // Without any results the loop below would block nothing, and the message would be about an
    // empty search instead of reported projects.
    ASSERT_FALSE(screen->getItems().empty());
    for (const auto& item : screen->getItems()) data::BlockedProjects().block(item->getId());
    screen->refreshList(false);
    EXPECT_TRUE(shows("TEXT_SEARCH_ALL_REPORTED"));

    server.setOnline(false);
    // A query not used before in this test, so no earlier answer can stand in for the reply that
    // fails.
    screen = openSearch("nothing cached");
    EXPECT_TRUE(shows("TEXT_SEARCHPROJECTS_DOWNLOAD"));
}

INSTANTIATE_TEST_SUITE_P(, CommunitySearchTest, test::kBothDevices, test::deviceName);

}
}
