#include "data/account/ObjectWithPrivileges.h"
#include "data/projects/AttributionToolbarStats.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "runtime/sound/SoundPolicy.h"
#include "tests/widgets/support/ScreenTest.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/menus/VexlorDropdownMenuWithMask.h"
#include "widgets/screen/SecretSettingsLauncher.h"
#include "widgets/screen/TouchInterceptor.h"
#include "widgets/toolbar/AttributionToolbar.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
namespace MenuId = appui::MenuId;

namespace {

constexpr const char* kBackButton = "button-back.png";
constexpr const char* kMenuButton = "menu-ide.png";

class VexlorLayerTest : public test::ScreenTest {
protected:
    void choose(const std::string& entry) {
        tap(kMenuButton);
        seconds(0.5);
        tap(entry);
    }
    void answer(const std::string& button) {
        settle();
        tap(button);
        settle();
    }
};

TEST_F(VexlorLayerTest, TwoTapsOnTheBackButtonGoBackOnce) {
    tap(kBackButton);
    tap(kBackButton);
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, TheFirstBackBeforeTheScreenHasEnteredOnlyClearsTheGuard) {
    auto* entering = create<test::PlainScreen>();
    entering->keyBackClicked();
    EXPECT_THAT(app.take(), IsEmpty());
    entering->keyBackClicked();
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, ScreenOnItsWayOutTakesNoSecondBack) {
    struct Leaving : test::RecordingNavigation {
        void goBack() override {
            RecordingNavigation::goBack();
            Director::sharedInstance()->replaceScene(Scene::create());
        }
    } leaving;
    screen->keyBackClicked();
    screen->keyBackClicked();
    screen->onGoBack();
    EXPECT_THAT(leaving.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, BackClosesStackedDialogsFromTheFrontAndThenLeaves) {
    std::string closed;
    screen->_okPrompt("Behind", {.dismissed = [&] { closed += "behind"; }});
    screen->_okPrompt("In front", {.dismissed = [&] { closed += "front "; }});
    for (int prompt = 0; prompt < 2; ++prompt) {
        EXPECT_TRUE(screen->_isDialogOpen());
        key(Key::Back);
        settle();
    }
    EXPECT_EQ(closed, "front behind");
    EXPECT_FALSE(screen->_isDialogOpen());
    EXPECT_THAT(app.take(), IsEmpty());

    key(Key::Back);
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, ADialogThatIsRemovedHandsTheKeysBack) {
    screen->presentDialog(Dialog::create(dpSize(300, 200)));
    frames();
    EXPECT_TRUE(screen->closedStandardDialog());
    EXPECT_FALSE(screen->closedStandardDialog());

    key(Key::Enter);
    key(Key::Back);
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, BackDoesNotLoseAnAnswerThatIsOnItsWay) {
    int saves = 0;
    screen->_yesNoPrompt("Save?", {.accepted = [&] { ++saves; }});
    key(Key::Enter);
    key(Key::Back);
    settle();
    EXPECT_EQ(saves, 1);
    EXPECT_THAT(app.take(), IsEmpty());
}

TEST_F(VexlorLayerTest, TabMovesOnThroughTheControlsThatEnterPresses) {
    struct Control : Focusable {
        void setFocus() override { marked = true; }
        void removeFocus() override { marked = false; }
        void doFocusedAction() override { ++presses; }
        bool marked = false;
        int presses = 0;
    } first, second;
    key(Key::Tab);
    screen->setFocusableIndex(&first);
    screen->setFocusableIndex(&second);

    key(Key::Enter);
    key(Key::Tab);
    key(Key::Enter);
    key(Key::Enter);
    key(Key::Tab);
    EXPECT_EQ(std::pair(first.presses, second.presses), std::pair(1, 2));
    EXPECT_TRUE(first.marked && !second.marked);
}

TEST_F(VexlorLayerTest, TheMenuOffersTheOtherSoundSwitch) {
    // The sound policy is the process's own: the tests after this one hear sounds again, whatever happens here.
    struct SoundsBack {
        ~SoundsBack() { data::SoundPolicyStack::current()->changePolicy(true); }
    } soundsBack;
    screen->addSoundMenuItems();
    choose("Turn sound off");
    EXPECT_FALSE(screen->getMainMenu()->isOpen());
    EXPECT_TRUE(data::Prefs::prefs()->isSet("sound.muteinterface"));

    tap(kMenuButton);
    seconds(0.5);
    EXPECT_TRUE(shows("Turn sound on"));
    EXPECT_FALSE(shows("Turn sound off"));

    tap(kBackButton);
    EXPECT_FALSE(screen->getMainMenu()->isOpen());
    EXPECT_THAT(app.take(), IsEmpty());
}

TEST_F(VexlorLayerTest, EntriesSuitTheUserAndTheScreenMayTakeThemOver) {
    app.user = "Ada";
    for (const int id : {MenuId::Home, MenuId::Community, MenuId::Login, MenuId::Logout}) screen->addMenuItem(id);
    EXPECT_FALSE(screen->getMainMenu()->hasItem(MenuId::Login));

    screen->ownId = MenuId::Home;
    for (const char* entry : {"Home", "Community", "Sign out Ada"}) choose(entry);
    EXPECT_THAT(app.take(), ElementsAre("explore Community", "log out"));
}

TEST_F(VexlorLayerTest, TheSignInEntryHasItsOwnIcon) {
    app.loginScreen = true;
    screen->addMenuItem(MenuId::Login);
    ASSERT_TRUE(screen->getMainMenu()->hasItem(MenuId::Login));
    tap(kMenuButton);
    seconds(0.5);
    EXPECT_TRUE(shows("ide/label-sign-in.png"));
    EXPECT_FALSE(shows("ide/label-reset-actors.png")) << "that arrow is the editor's reset of the actors";
}

TEST_F(VexlorLayerTest, SigningOutNeverLosesWorkUnasked) {
    app.unsaved = {.unknownOwner = 1, .migrated = false};
    screen->onLogout();
    answer("OK");
    EXPECT_THAT(app.take(), ElementsAre("migrate"));

    app.unsaved = {.unsynced = 1};
    screen->onLogout();
    setConnected(false);
    app.chooseSync();
    answer("OK");
    app.chooseDiscard();
    answer("Cancel");
    EXPECT_THAT(app.take(), ElementsAre("logout dialog"));

    setConnected(true);
    app.chooseSync();
    app.chooseDiscard();
    answer("Delete");
    EXPECT_THAT(app.take(), ElementsAre("sync", "log out, deleting unsent work"));
}

TEST_F(VexlorLayerTest, AReportIsConfirmedAndThankedForByKeysAlone) {
    screen->reportSelected(data::ProjectItem::create());
    answer("No");
    EXPECT_EQ(screen->getReportedProject(), nullptr);

    screen->reportSelected(data::ProjectItem::create());
    key(Key::Enter);
    seconds(2);
    EXPECT_TRUE(shows("Thank you*"));
    EXPECT_EQ(screen->reports, 0);

    key(Key::Enter);
    settle();
    EXPECT_EQ(screen->reports, 1);
    EXPECT_THAT(app.take(), ElementsAre("report"));
}

TEST_F(VexlorLayerTest, LockedItemsSayWhatToDo) {
    vxlrapp::data::ObjectWithPrivileges item;
    const auto isBlocked = [&](std::string_view privilege) {
        screen->closedStandardDialog();
        item.setPrivilege(privilege);
        const bool blocked = screen->_handleObjectWithPermissions(&item, {"Sorry", "this chapter"}, "lockedchapter");
        settle();
        return blocked;
    };

    setConnected(true);
    EXPECT_FALSE(isBlocked("ok"));
    EXPECT_TRUE(isBlocked("f:lgn") && isBlocked("f:verify") && isBlocked("f:consent"));
    EXPECT_THAT(app.take(), ElementsAre("login dialog 0", "login dialog 2", "login dialog 3"));
    EXPECT_TRUE(isBlocked("f:assign") && shows("*your teacher*"));
    EXPECT_TRUE(isBlocked("other") && shows("Sorry"));
    setConnected(false);
    EXPECT_TRUE(isBlocked("f:lgn") && shows("*sign in to unlock this chapter."));
}

TEST_F(VexlorLayerTest, NothingCanBeTouchedDuringTheFlash) {
    bool done = false;
    screen->_showFlashAnimation("controls/icon-new.png", "controls/icon-new.png", [&] { done = true; });
    tap(kBackButton);
    seconds(1);
    EXPECT_FALSE(done);
    EXPECT_THAT(app.take(), IsEmpty());

    seconds(0.8);
    EXPECT_TRUE(done);
    tap(kBackButton);
    EXPECT_THAT(app.take(), ElementsAre("back"));
}

TEST_F(VexlorLayerTest, TheBackgroundFallsBackToItsLastPicture) {
    screen->_configureBackground(
        {.projectFile = "none.json", .image = "none.png", .fallbackImage = "common/create-bg.png"});
    EXPECT_THAT(wait("create-bg.png").node->getWorldBoundingBox().size.width, testing::FloatNear(winSize().width, 1));
}

TEST_F(VexlorLayerTest, AnInterceptorCoversOnlyItsBoundsAndOnlyWhileOn) {
    auto* interceptor = show(TouchInterceptor::create(), {0, winSize().height - dp(100)});
    interceptor->setContentSize(dpSize(100, 100));
    interceptor->setTouchPriority(priority::kAboveMenus);
    screen->addMenuItem(MenuId::Home);
    tap(kBackButton);
    choose("Home");
    interceptor->setInterceptionEnabled(false);
    tap(kBackButton);
    EXPECT_THAT(app.take(), ElementsAre("home", "back"));
}

TEST_F(VexlorLayerTest, FiveTapsInARowAtTheTopArmTheHiddenSettings) {
    screen->addChild(SecretSettingsLauncher::create());
    const Point top{winSize().width / 2, winSize().height - dp(20)};
    for (const int taps : {4, 5}) {
        for (int count = 0; count < taps; ++count) tap(top);
        EXPECT_THAT(app.take(), IsEmpty());
        tap(winSize().center());
    }
    EXPECT_THAT(app.take(), ElementsAre("secret settings"));
}

TEST_F(VexlorLayerTest, TheToolbarLinesUpItsGroups) {
    auto* toolbar = AppToolbar::create();
    const auto button = [] { return MenuItemSprite::create(makeGroup(dpSize(40, 40))); };
    MenuItem *hidden = button(), *left = button(), *right = button(), *moved = button();
    for (MenuItem* item : {hidden, left, moved}) toolbar->addButtonLeft(item);
    toolbar->addButtonRight(right);
    toolbar->addButtonRight(moved, 0);
    EXPECT_EQ(toolbar->getLeftNode(2), nullptr);
    EXPECT_NEAR(right->getPositionX(), winSize().width - dp(30), 0.01);
    EXPECT_NEAR(toolbar->getNextRightOffset(), dp(110), 0.01);

    hidden->setVisible(false);
    for (const auto& [keepSlot, inset] : {std::pair(true, 100), std::pair(false, 50)}) {
        toolbar->hideNode(hidden, keepSlot);
        toolbar->layout();
        EXPECT_EQ(toolbar->getLeftControlsInset(), dp(inset));
    }

    toolbar->addChildToolbar(AppToolbar::create());
    toolbar->layout();
    EXPECT_EQ(heightOf(toolbar), dp(140));
    EXPECT_EQ(left->getPositionY(), dp(105));
}

TEST_F(VexlorLayerTest, AScreenMayDoWithoutToolbarTitleOrBackButton) {
    struct Bare : appui::VexlorLayer {
        bool shouldShowToolbar() const override { return false; }
    };
    struct NoBack : appui::VexlorLayer {
        appui::LeftButtonConfig getLeftButtonConfig() const override { return {""}; }
    };
    const auto titles = [](const Node* layer) {
        return std::ranges::count_if(layer->getChildren(),
                                     [](const Node* child) { return child->getZOrder() == depth::kTitle; });
    };

    auto* bare = show(create<Bare>());
    EXPECT_EQ(bare->getToolbar(), nullptr);
    EXPECT_EQ(bare->getSizeExcludingToolbar(), winSize());
    bare->removeToolbarItems();
    bare->addConfiguredLeftButton();
    EXPECT_EQ(titles(bare), 0);
    bare->setTitle("");
    bare->setTitle("Settings");
    EXPECT_EQ(titles(bare), 1);
    bare->removeFromParent();

    auto* noBack = show(create<NoBack>());
    EXPECT_EQ(noBack->getToolbar()->getLeftNode(0), nullptr);
    EXPECT_EQ(noBack->getSizeExcludingToolbar(), winSize() - Size(0, dp(70)));
    noBack->convertToolbarToAttributionToolbar();
    EXPECT_EQ(std::ranges::count(noBack->getChildren(), tags::kToolbar, &Node::getTag), 1);
}

TEST_F(VexlorLayerTest, AMenuOpensInTheNodeThatHostsItAndAsksFirst) {
    struct Editor : Layer, ObjectWithToolbarButtonDropdown {};
    struct : ToolbarButtonDropdownListener {
        void onPrepareOptionsMenu() override { ++asked; }
        int asked = 0;
    } listener;
    const auto listIn = [](const Node* host) -> const Node* {
        for (const Node* child : host->getChildren()) {
            if (dynamic_cast<const VexlorDropdownMenuWithMask*>(child)) return child;
        }
        return nullptr;
    };

    tap(kMenuButton);
    ASSERT_NE(listIn(screen), nullptr);
    EXPECT_EQ(listIn(screen)->getZOrder(), depth::kDropdown);
    tap(kMenuButton);
    EXPECT_EQ(listIn(screen), nullptr);

    auto* editor = show(create<Editor>());
    auto* toolbar = create<AppToolbar>();
    auto* menu = ToolbarButtonDropdown::create("ide/menu-ide.png");
    menu->setListener(&listener);
    toolbar->addButtonLeft(menu);
    editor->addChild(place(makeGroup(winSize()), Anchor::BottomLeft, {}));
    editor->getChildren().front()->addChild(toolbar);
    menu->menuToggle();
    ASSERT_NE(listIn(editor), nullptr);
    EXPECT_EQ(listIn(editor)->getZOrder(), 50);
    menu->menuToggle();
    EXPECT_EQ(listIn(editor), nullptr);
    EXPECT_EQ(listener.asked, 1);
}

TEST_F(VexlorLayerTest, CountsSayOneOrManyAndLeaveOutRemixesThatNeverHappened) {
    auto* toolbar = show(AttributionToolbar::create());
    toolbar->setStats({1'234, 1, 0, true});
    EXPECT_TRUE(shows("1,234 views"));
    EXPECT_TRUE(shows("1 like"));
    EXPECT_FALSE(shows("0 remix*"));
    const float twoWide = widthOf(toolbar->getChildren().back());

    toolbar->setStats({5, 5, 5, false});
    EXPECT_TRUE(shows("1 like"));
    toolbar->setStats({0, 2, 1, true});
    EXPECT_TRUE(shows("-- view"));
    EXPECT_TRUE(shows("2 likes"));
    EXPECT_TRUE(shows("1 remix"));
    EXPECT_EQ(heightOf(toolbar), dp(76));
    EXPECT_GT(widthOf(toolbar->getChildren().back()), twoWide);
}

}
