/*
 * Plays saved projects in the two players and checks what is on screen, where stopping or going
 * back leads, and that stop puts the actors back. writeProject builds actors in the runtime, saves
 * them to index.json and resets the runtime; open then loads that folder into a player, gives it
 * to the Studio and starts it. press works the play toggle, and a navigation object notes the
 * routes instead of changing screens. The Studio, the installed navigation and the language
 * outlive a single test, so the fixture sets them back when it ends.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/Studio.h"
#include "designer/players/ProjectPlayer.h"
#include "designer/players/ProjectPlayerPlayOnly.h"
#include "engine/render/Label.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "util/RenderConstants.h"
#include "util/files/Files.h"
#include "util/text/Text.h"
#include "widgets/layout/Layout.h"
#include "widgets/stage/MessageBox.h"
#include "widgets/toolbar/AppToolbar.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Writes down where the players lead.
class RecordingNavigation : public editor::DesignerNavigation {
public:
    void goBackFromPlayer() override { routes.push_back("back"); }
    void goCopyOfProject(std::string_view folder) override { routes.push_back("copy " + std::string(folder)); }
    void goProject(data::ProjectItem*) override { routes.push_back("project"); }
    void goBackAndShowProjectDetails(std::string_view folder) override {
        routes.push_back("details " + std::string(folder));
    }
    // In the order they were taken. Tests compare the whole list, so an extra route fails as well
    // as a missing one.
    std::vector<std::string> routes;
};

class PlayerTest : public test::StageTest {
protected:
    explicit PlayerTest(test::Device device = test::Device::Tablet) : StageTest(device) {
        VexlorI18N::setLanguage("en");
        editor::DesignerNavigation::install(&m_navigation);
    }
    // The installed navigation is a member of this fixture and dies right after this body, so the
    // pointer has to be withdrawn here. The player goes first, while there is still a navigation
    // for it to call.
    ~PlayerTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
        VexlorI18N::setLanguage("en");
    }

    /// A project folder with two actors: Cat moves right, hides and waits when the project starts; Dog stays.
    std::string writeProject(std::initializer_list<std::string_view> markers = {}) {
        runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
        addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
        // The long wait keeps the script alive, so the project is still running when a test
        // presses stop.
        load("start\nmotionSetX 250\nlooksHide\nwait 100", cat);
        const std::string dir = folder().path("project");  // where the actors' pictures are
        std::filesystem::create_directories(dir);
        // serialize is given no project and writes what the runtime holds, so the reset has to
        // come after it. What a test sees later was loaded from the file.
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "/index.json", runtime::SerializeContext{}));
        // The markers are empty files: only their names can tell the player something.
        for (std::string_view marker : markers) runtime::Utils::write(dir + "/" + std::string(marker), "");
        runtime().reset(true);
        return dir;
    }

    // Makes the player the Studio's project editor and shows the Studio before it starts the
    // player. Opening another one in the same test replaces the first in the Studio, so tests go
    // on with the new pointer.
    template <class Player>
    Player* open(const std::string& dir) {
        Player* player = Player::create(dir);
        editor::Studio::sharedInstance()->setProjectEditor(player);
        show(editor::Studio::sharedInstance());
        EXPECT_TRUE(player->start());
        return player;
    }

    // Looks the name up anew on each call. A purged actor has no sprite any more and the lookup
    // gives null, so ask only for actors that are still there.
    static runtime::SpriteObj& actor(std::string_view name) { return nodeOf(runtime().getSpriteByName(name)); }

    /// The stage says words that fit on one line across the whole stage, but not on one that keeps clear of its right
    /// end, as the editor's does not.
    void expectTheStageToSayOnOneLine(std::string_view where) {
        const float fontSize = 18.f * editor::RenderConstants::getMultiplier() / 2;
        const std::string font = runtime::Utils::mapFont(runtime::Bubble().fontName);
        const auto measure = [&](const std::string& text) {
            return Label::create(text, font, fontSize)->getContentSize();
        };
        const float width = stage().getCanvasSize().width;
        // Stops when one more word would reach width - 110 and then adds that word, so the text is
        // at least that wide. The assertion keeps it under width - 30. On a canvas 480 wide the
        // text measures from 370 up to 450: it fits the whole stage, but not a line that ends 110
        // early.
        std::string words = "Hello";
        while (measure(words + " there").width < width - 110) words += " there";
        words += " there";
        ASSERT_LT(measure(words).width, width - 30);
        runtime::Sprite* background = runtime().getBackground();
        background->getBubble().fillColor = 0x00FF00FF;
        background->setText(words);
        frames(2);

        // The fill colour shows where the bubble is. The first point must lie in it; the second is
        // 26 beyond the height of a single line and would be green only if the words had wrapped
        // and made the bubble taller.
        EXPECT_EQ(pixelOnStage({width / 2, 5}), Color::rgb(0x00FF00)) << where;
        EXPECT_NE(pixelOnStage({width / 2, measure(words).height + 26}), Color::rgb(0x00FF00)) << where << ": one line";
    }
    // Works through the toggle, so the same call starts a stopped player and stops a running one.
    // The frames let the scripts, or the stop, take effect.
    void press(editor::ProjectPlayerBase* player) {
        player->getToggle()->activate();
        frames(3);
    }

    RecordingNavigation m_navigation;
};

TEST_F(PlayerTest, PlaysAndStopsPuttingTheActorsBack) {
    const std::string dir = writeProject({editor::ProjectPlayer::kPlayOnlyMarker});
    auto* player = open<editor::ProjectPlayer>(dir);
    EXPECT_FALSE(runtime().isRunning());
    EXPECT_FALSE(player->getEditButton()->isVisible()) << "play only: no editing";
    // Read before the run as the reference: the run has to move Cat more than 100 away from it,
    // and stop has to bring Cat back to it.
    const double startX = actor("Cat").spriteGetPositionX();

    press(player);
    EXPECT_EQ(player->getToggle()->getSelectedIndex(), editor::ProjectPlayerBase::kStopShown);
    EXPECT_GT(actor("Cat").spriteGetPositionX(), startX + 100);
    EXPECT_FALSE(actor("Cat").spriteIsVisible());
    const auto recorded = player->getStartState().size();

    // Play again while the scripts run takes no new start state.
    player->_startPlaying();
    // A start state taken now would hold the moved and hidden Cat, and stop would put it back
    // there instead of at its start.
    EXPECT_EQ(player->getStartState().size(), recorded);

    EXPECT_FALSE(player->getToolbar()->isVisible()) << "the stage has the whole screen while it plays";
    press(player);
    EXPECT_TRUE(player->getToolbar()->isVisible()) << "back can be reached again";
    EXPECT_NEAR(actor("Cat").spriteGetPositionX(), startX, 0.01);
    EXPECT_TRUE(actor("Cat").spriteIsVisible());
    // isRunning speaks of the scripts and isPlaying of the mode. Stop in a player ends only the
    // first, while stop in the editor ends both.
    EXPECT_TRUE(runtime().isPlaying()) << "stopped, but still in play mode";
    EXPECT_THAT(m_navigation.routes, IsEmpty()) << "play only without autostart stays";
}

// Cat is removed during the run, but the start state was recorded while it was still there. Stop
// has to pass over it and go on to Dog.
TEST_F(PlayerTest, StopSkipsActorsThatAreGone) {
    const std::string dir = writeProject({editor::ProjectPlayer::kPlayOnlyMarker});
    auto* player = open<editor::ProjectPlayer>(dir);
    press(player);
    runtime::Sprite* cat = runtime().getSpriteByName("Cat");
    const double dogX = actor("Dog").spriteGetPositionX();
    // Dog has no script, so the test moves it by hand to give stop something to put back.
    actor("Dog").spriteSetPosition(5, 5);
    cat->purgeActor();
    frames(2);

    press(player);
    EXPECT_EQ(runtime().getSpriteByName("Cat"), nullptr);
    EXPECT_NEAR(actor("Dog").spriteGetPositionX(), dogX, 0.01);
}

TEST_F(PlayerTest, StopOpensACopyOrLeavesWithAutostart) {
    const std::string dir = writeProject();
    auto* player = open<editor::ProjectPlayer>(dir);
    EXPECT_TRUE(player->getEditButton()->isVisible());
    // The first press plays and the second stops. Without the play-only marker, stop leads to a
    // copy of the project.
    press(player);
    press(player);
    EXPECT_THAT(m_navigation.routes, ElementsAre("copy " + dir));

    m_navigation.routes.clear();
    // Written only now, so it counts for the player opened next. That one plays without a press,
    // which is why a single press below stops it, and it goes back instead of opening a copy.
    runtime::Utils::write(dir + "/autostart.txt", "");
    auto* autostart = open<editor::ProjectPlayer>(dir);
    EXPECT_TRUE(runtime().isRunning()) << "plays at once";
    EXPECT_EQ(autostart->getToggle()->getSelectedIndex(), editor::ProjectPlayerBase::kStopShown);
    frames(2);
    press(autostart);
    EXPECT_THAT(m_navigation.routes, ElementsAre("back"));
}

TEST_F(PlayerTest, LetsTheProjectHideAndShowThePlayButton) {
    auto* player = open<editor::ProjectPlayer>(writeProject());
    // A broadcast without a value counts as show. The row before it hides the button, so the last
    // row has something to change.
    const std::pair<std::optional<std::string_view>, bool> cases[] = {
        {"hide", false}, {"show", true}, {"hide", false}, {std::nullopt, true}};
    for (const auto& [value, shown] : cases) {
        player->runtimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.showchrome", value);
        EXPECT_EQ(player->getChrome()->isVisible(), shown) << value.value_or("none");
    }
    // The button is visible after the last case, so a hide sent under another name would be
    // noticed here.
    player->runtimeEvent(runtime::Runtime::RT_BROADCAST, "other", "hide");
    EXPECT_TRUE(player->getChrome()->isVisible());
}

TEST_F(PlayerTest, BackClosesARunningProjectsDialogFirst) {
    auto* player = open<editor::ProjectPlayer>(writeProject());
    // A bare node with this tag is enough to count as an open dialog. The first back removes it
    // and leads nowhere; the second finds none and leaves the player.
    editor::Studio::sharedInstance()->addChild(Node::create(), 200, editor::ProjectPlayerBase::kRuntimeDialogTag);
    player->doFocusableKeyBackClicked();
    EXPECT_EQ(editor::Studio::sharedInstance()->getChildByTag(editor::ProjectPlayerBase::kRuntimeDialogTag), nullptr);
    EXPECT_THAT(m_navigation.routes, IsEmpty());
    player->doFocusableKeyBackClicked();
    EXPECT_THAT(m_navigation.routes, ElementsAre("back"));
}

TEST_F(PlayerTest, BackClosesTheQuestionOfARunningProjectFirst) {
    // Installed before the new stage is created, so that the message box asked for below is the
    // one that can show a question.
    runtime::MessageBox::install();
    runtime().setStage(runtime::Stage::create());
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
    declare("answer", "none");
    // answer starts as "none" and is set only after the question is over. Reading it as empty
    // later therefore proves that the script went on once back had closed the dialog.
    load("start; looksSetBubble \"center message box\"; sensingAskAndWait \"Name?\"; set answer (sensingAnswer)", cat);
    const std::string dir = folder().path("project");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "/index.json", runtime::SerializeContext{}));
    runtime().reset(true);

    for (const bool playOnly : {false, true}) {
        m_navigation.routes.clear();
        // The two branches have different pointer types, so one is cast to the shared base and the
        // other converts to it.
        editor::ProjectPlayerBase* player =
            playOnly ? static_cast<editor::ProjectPlayerBase*>(open<editor::ProjectPlayerPlayOnly>(dir))
                     : open<editor::ProjectPlayer>(dir);
        // The play-only player already runs after open; a press would stop it and leave.
        if (!playOnly) press(player);
        // Asks the runtime for its stage on each call, so no pointer from the player of the first
        // pass is used in the second.
        const auto asked = [] {
            return runtime().getStage()->getMessageBox()->getChildByTag(runtime::MessageBox::kAskDialogTag);
        };
        waitUntil([&] { return asked() != nullptr; }, "the question");
        player->keyBackClicked();
        EXPECT_THAT(m_navigation.routes, IsEmpty()) << playOnly;
        // Time for the dialog to close and for the script to take the empty answer.
        frames(60);
        EXPECT_EQ(asked(), nullptr) << playOnly;
        EXPECT_EQ(text("$answer"), "") << playOnly;
        player->keyBackClicked();
        // Only the number of routes is compared, because the players leave differently: one goes
        // back, the other to the project's details.
        EXPECT_EQ(m_navigation.routes.size(), 1u) << playOnly;
    }
    // The factory is static and would still be set in the tests that follow.
    runtime::StageMessageBox::setFactory({});
}

TEST_F(PlayerTest, TheStagesOwnSpeechRunsAcrossTheWholeStageAsInTheEditor) {
    const std::string dir = folder().path("project");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "/index.json", runtime::SerializeContext{}));
    runtime().reset(true);

    // No actor is added here: the words come from the background, whose bubble may use the full
    // width in both players.
    for (const bool playOnly : {false, true}) {
        editor::ProjectPlayerBase* player =
            playOnly ? static_cast<editor::ProjectPlayerBase*>(open<editor::ProjectPlayerPlayOnly>(dir))
                     : open<editor::ProjectPlayer>(dir);
        if (!playOnly) press(player);
        expectTheStageToSayOnOneLine(playOnly ? "play only" : "player");
    }
}

TEST_F(PlayerTest, ANewLevelTakesTheOldOnesPlaceOnTheScreenAndRuns) {
    const std::string dir = folder().path("project");  // where the actors' pictures are
    std::filesystem::create_directories(dir + "/level/1");
    runtime().init(dir);
    addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
    declare("arrived", "no");
    load("start; set arrived yes");
    // The second level is saved first, on its own, into the folder whose number is the one given
    // to "Two" below. The runtime then starts over with the first level, which becomes index.json.
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "/level/1/index.json", {.m_bLevelOnly = true}));
    runtime().init(dir);
    addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
    // Both levels have this variable at "no" and only the script saved in level/1 sets it to
    // "yes", so "yes" proves that the start script of the new level ran.
    declare("arrived", "no");
    load("start; looksSetLevel Two");
    runtime().getRuntimeLevelManager()->addLevelSummary("One", "", 0);
    runtime().getRuntimeLevelManager()->addLevelSummary("Two", "", 1);
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "/index.json", runtime::SerializeContext{}));
    runtime().reset(true);

    press(open<editor::ProjectPlayer>(dir));
    frames(3);
    ASSERT_NE(runtime().getSpriteByName("Dog"), nullptr);
    // Finding Dog proves only that the level was loaded. Its stage must also hang in the viewer
    // layer and be running, or the player would not show it.
    EXPECT_EQ(runtime().getStage()->getParent(), runtime::ViewerLayer::sharedInstance());
    EXPECT_TRUE(runtime().getStage()->isRunning());
    EXPECT_EQ(text("$arrived"), "yes");
    expectTheStageToSayOnOneLine("the new level");
}

TEST_F(PlayerTest, PlayOnlyPlayerPlaysAtOnceAndCanAlwaysBeLeft) {
    const std::string dir = writeProject({editor::ProjectPlayer::kPlayOnlyMarker});
    // For each language the player is left once with the back key and once with the toggle, and
    // both have to lead to the project's details.
    for (std::string_view language : {"en", "fr", "de"}) {
        VexlorI18N::setLanguage(language);
        m_navigation.routes.clear();
        auto* player = open<editor::ProjectPlayerPlayOnly>(dir);
        EXPECT_TRUE(runtime().isRunning()) << language;
        // Null, not just hidden as in ProjectPlayer, so code that serves both players has to check
        // before it uses the toolbar.
        EXPECT_EQ(player->getToolbar(), nullptr);
        frames(2);
        player->keyBackClicked();
        EXPECT_FALSE(runtime().isRunning()) << language;
        EXPECT_TRUE(runtime().isPlaying());
        EXPECT_THAT(m_navigation.routes, ElementsAre("details " + dir)) << language;

        m_navigation.routes.clear();
        auto* again = open<editor::ProjectPlayerPlayOnly>(dir);
        // The project already plays after open, so this one press stops it and leaves.
        press(again);
        EXPECT_THAT(m_navigation.routes, ElementsAre("details " + dir)) << language;
    }
}

// Lets a test see what _adjustBottomControlRect does to a rectangle. That method changes its
// argument in place, so adjusted works on a copy and returns it.
class BandPlayer : public editor::ProjectPlayerPlayOnly {
public:
    // open calls Player::create and needs a BandPlayer back; the inherited create would make the
    // base class.
    static BandPlayer* create(std::string_view dir) { return engine::create<BandPlayer>(dir); }
    Rect adjusted(Rect band) const {
        _adjustBottomControlRect(band);
        return band;
    }
};

TEST_F(PlayerTest, KeepsBottomControlsClearOfThePlayButton) {
    auto* player = open<BandPlayer>(writeProject());
    const float limit = player->getToggle()->getPositionX() - player->getToggle()->getContentSize().width / 2 - dp(20);
    // Reaches from 100 to limit + 40. The middle has to stay, so both ends give way by 40 and the
    // result runs from 140 to limit.
    const Rect under{100, 0, limit - 100 + 40, 50};
    const Rect narrowed = player->adjusted(under);
    EXPECT_NEAR(narrowed.maxX(), limit, 0.01);
    EXPECT_NEAR(narrowed.midX(), under.midX(), 0.01);
    // Ends at limit - 50, clear of the button already, so it has to come back unchanged.
    const Rect clear{100, 0, limit - 150, 50};
    EXPECT_EQ(player->adjusted(clear), clear);
}

class PlayerLookTest : public testing::WithParamInterface<test::Device>, public PlayerTest {
protected:
    // GetParam can be used this early because it is static and googletest sets the parameter
    // before it creates the fixture.
    PlayerLookTest() : PlayerTest(GetParam()) {}
};

TEST_P(PlayerLookTest, ShowsTheStageAndThePlayButton) {
    auto* player = open<editor::ProjectPlayer>(writeProject());
    frames(3);
    const Rect button = player->getToggle()->getBoundingBox();
    // The place of the button may differ between devices; it only has to stay inside the left,
    // right and bottom edges.
    EXPECT_GE(button.minX(), 0);
    EXPECT_LE(button.maxX(), winSize().width);
    EXPECT_GE(button.minY(), 0);
    shot();
}

TEST_P(PlayerLookTest, TheDescriptionAndItsStartLinkShowWhole) {
    // Has to be set before writeProject, which saves the runtime and then resets it; the player
    // gets the text back from the file.
    runtime().setDescription("Move the basket and catch the falling apples. Each apple you catch is a point!");
    auto* player = open<editor::ProjectPlayer>(writeProject());
    player->onProjectLoadComplete();
    seconds(1);
    for (const char* text : {"Move the basket*", "Start playing"}) {
        const auto shown = desktop::Target(text).find();
        ASSERT_TRUE(shown.has_value()) << text;
        // A label that is partly covered or clipped is still found, so its visible part has to be
        // compared with its whole box.
        EXPECT_EQ(shown->visiblePart, shown->box) << text << " is cut";
    }
    shot();
}

// The empty first argument leaves out the prefix of the test names; deviceName supplies the ending
// for each device.
INSTANTIATE_TEST_SUITE_P(, PlayerLookTest, test::kBothDevices, test::deviceName);

}

namespace {

TEST_F(PlayerTest, ADescriptionIsShownWithAButtonThatStartsTheProject) {
    runtime().setDescription("Catch the stars!");
    const std::string dir = writeProject();
    auto* player = open<editor::ProjectPlayer>(dir);
    player->onProjectLoadComplete();
    seconds(1);
    EXPECT_TRUE(shows("Catch the stars!"));
    // Starts the project without touching the toggle, which must still change to stop, or the next
    // press on it would mean play.
    tap("Start playing");
    seconds(1);
    EXPECT_TRUE(runtime().isRunning());
    EXPECT_EQ(player->getToggle()->getSelectedIndex(), editor::ProjectPlayerBase::kStopShown);
}

TEST_F(PlayerTest, NoDescriptionNoDialog) {
    auto* player = open<editor::ProjectPlayer>(writeProject());
    // The project was saved without a description, so the end of loading must neither open the
    // dialog nor start anything.
    player->onProjectLoadComplete();
    seconds(1);
    EXPECT_FALSE(shows("Start playing"));
    EXPECT_FALSE(runtime().isRunning());
}

}
