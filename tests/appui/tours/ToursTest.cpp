// The onboarding tours and their pages, the school edition's welcome and the paged dialog.

#include <gmock/gmock.h>

#include "appui/pages/DialogWithCustomPagination.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "appui/tours/IntroPage.h"
#include "appui/tours/IntroPage7.h"
#include "appui/tours/MVOOnboardingTour.h"
#include "appui/tours/MVOPhoneNumberLoginRegOnboardingTour.h"
#include "appui/tours/SchoolIntro.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Style.h"
#include "widgets/scroll/Pagination.h"

namespace appui {
namespace {

using namespace engine;
using data::Prefs;
using vxlrapp::appui::MVOOnboardingTour;
using vxlrapp::appui::MVOPhoneNumberLoginRegOnboardingTourPage1;
using vxlrapp::appui::MVOPhoneNumberLoginRegOnboardingTourPage2;

// The analytics events, by name. Not the fixture's: the platform's methods outlive a test.
std::vector<std::string> events;

// Drives the tours through the shared router, once for each device. A test starts on a plain scene
// with an empty back stack, stores the preferences that choose a tour, opens it and then reads
// whatever screen is on display. The router and the preferences are shared by the whole process,
// so the fixture clears the stack at both ends and the tests set the preferences that they depend
// on.
class ToursTest : public test::OnBothDevices<> {
protected:
    ToursTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        // Navigation is handed over as a plain pointer to a member, so the destructor has to take
        // it back before the member goes.
        widgets::Navigation::install(&navigation);
        router.clearSceneBackStack();
        // Making the router shows the splash: the pages are shown on a plain scene instead.
        Director::sharedInstance()->replaceScene(Scene::create());
        frames(1);
    }
    ~ToursTest() override {
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    // While a cross-fade runs, the running scene is the transition and the new screen sits in its
    // incoming scene, so the search goes there. Gives null when no scene runs or the scene has no
    // screen layer.
    Node* screenOnDisplay() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? running->getChildByTag(tags::kScreenLayer) : nullptr;
    }

    // Both preferences are written before the router is asked, because the tour picks its flow
    // from them. The result is null when another screen is on display, so callers assert on it
    // first. A state, if given, is what the tour restores its page from.
    MVOOnboardingTour* openTour(int views, std::string_view app, BackStackState* state = nullptr) {
        Prefs::prefs()->setValue("app.has_seen_tour", views);
        Prefs::prefs()->setValue("app.id", std::string(app));
        EXPECT_TRUE(router.goOnboardingTour(0, state));
        seconds(0.5);
        return dynamic_cast<MVOOnboardingTour*>(screenOnDisplay());
    }

    // Sets the offset directly, with no swipe. It is negative because the content moves left: with
    // a view 400 wide, 4.5 pages give -1800, halfway between the pages with index 4 and 5.
    static void moveTo(OnboardingTour* tour, float pages) {
        ScrollView* view = tour->getScrollView();
        view->setContentOffset({-view->getViewSize().width * pages, 0});
    }

    AppNavigation navigation;
    // Bound before the constructor's body runs, so the splash is already up when the body replaces
    // the scene.
    UIController& router = *UIController::sharedInstance();
};

TEST_P(ToursTest, APageWithoutItsPictureShowsItsTitleAsIfThereWereNone) {
    const Size window = winSize();
    // The file does not exist, so the page must end up with a null picture and its title in the
    // usual place, 72 dp below the top.
    auto* missing = show(IntroPage::create(window, "tours/no-such-picture.png", "Only a title"), window.center());
    EXPECT_EQ(missing->getPicture(), nullptr);
    ASSERT_NE(missing->getTitleLabel(), nullptr);
    EXPECT_NEAR(pointOf(missing->getTitleLabel(), Anchor::Top).y, window.height - dp(72), 1);

    // A page too short for its picture squeezes the margins first, then the picture; without a picture, only the
    // title moves, and it stays on the page.
    const Size shortPage{window.width, dp(200)};
    // At 200 dp the picture has to shrink. The title still keeps 16 dp below it and the picture at
    // least 50 dp above it; half a pixel is allowed for rounding.
    auto* squeezed = IntroPage::create(shortPage, "tours/onboarding2.png", "Title");
    ASSERT_NE(squeezed->getPicture(), nullptr);
    EXPECT_LT(squeezed->getPicture()->getScale(), 1);
    EXPECT_GE(pointOf(squeezed->getTitleLabel(), Anchor::Bottom).y, dp(16) - 0.5f);
    EXPECT_LE(pointOf(squeezed->getPicture(), Anchor::Top).y, shortPage.height - dp(50) + 0.5f);

    auto* titleOnly = IntroPage::create({window.width, dp(40)}, "", "A title much too tall for its page");
    EXPECT_EQ(titleOnly->getPicture(), nullptr);
    // The bottom margin wins over the top one: on this 40 dp page the title's lower edge stays at
    // 16 dp, which leaves 24 dp for the text, and what does not fit runs out at the top.
    EXPECT_NEAR(pointOf(titleOnly->getTitleLabel(), Anchor::Bottom).y, dp(16), 1);

    // The counterpart to the squeezed page: with the whole window to use, the picture keeps its
    // full scale and the 72 dp margin.
    auto* roomy = IntroPage2::create(window, 0);
    EXPECT_NEAR(pointOf(roomy->getPicture(), Anchor::Top).y, window.height - dp(72), 1);
    EXPECT_FLOAT_EQ(roomy->getPicture()->getScale(), 1);
    shot();
}

TEST_P(ToursTest, TheStartPagesLogoShowsOnlyWhileMoreThanHalfOfThePageDoes) {
    auto* page = IntroPage1::create(winSize(), "tours/onboarding1-logo.png", "tours/onboarding1.png", "Hi", 0);
    ASSERT_NE(page->getLogo(), nullptr);
    EXPECT_EQ(page->getLogo()->getParent(), page->getNonScrollingControls());
    // The picture fades over the whole range, the logo over the upper half only. At 0.75 the
    // picture has 0.75 * 255 = 191, while the logo is halfway through its own range and has 127;
    // at 0.5 the logo is already gone.
    for (const auto& [visible, opacity] : {std::pair{0.f, 0}, {0.5f, 0}, {0.75f, 127}, {1.f, 255}}) {
        page->scrollViewDidScroll(visible);
        EXPECT_EQ(page->getLogo()->getOpacity(), opacity) << visible;
        EXPECT_EQ(page->getPicture()->getOpacity(), static_cast<int>(visible * 255)) << visible;
    }
}

TEST_P(ToursTest, TheEditionButtonsStoreTheEditionBeforeTheyTellAnybody) {
    auto* untargeted = show(IntroPage7::create(winSize(), nullptr, {}), winSize().center());
    // Emptied first, so that the "s" found below can only come from the tap. The page has neither
    // target nor callback here, and the edition must be stored all the same.
    Prefs::prefs()->setValue("app.id", "");
    tap("At school");
    seconds(0.3);
    EXPECT_EQ(Prefs::prefs()->getAppId(), "s");
    // Takes the first page away before the second is shown, so that the next tap cannot find a
    // button of the old one.
    untargeted->removeFromParent();

    std::string seen;
    Node* owner = show(Node::create());
    // The callback reads the preference at the moment it is called. Were the edition stored after
    // the call, it would still see the "s" of the first half.
    auto* page = show(IntroPage7::create(winSize(), owner, [&](MenuItem*) { seen = Prefs::prefs()->getAppId(); }),
                      winSize().center());
    tap("At home");
    seconds(0.3);
    EXPECT_EQ(seen, "h");
    (void)page;
}

TEST_P(ToursTest, TheFlowFollowsTheViewsAndTheEdition) {
    struct Case {
        int views;
        std::string_view app;
        int flow;
        size_t pages;
        bool hint;
    };
    // The cases fit a simple sum: 0 for an unknown edition, 1 for home, 2 for school, plus 3 once
    // the tour has been seen twice or more. Three views at school give 2 + 3 = 5. The two-page
    // flow is the one without the hint.
    for (const Case& one :
         {Case{1, "h", 1, 6, true}, Case{2, "h", 4, 6, true}, Case{0, Prefs::kUnknownApp, 0, 6, true},
          Case{2, Prefs::kUnknownApp, 3, 2, false}, Case{0, "s", 2, 5, true}, Case{3, "s", 5, 5, true}}) {
        MVOOnboardingTour* tour = openTour(one.views, one.app);
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(tour->getFlowType(), one.flow) << one.views << one.app;
        EXPECT_EQ(tour->getPages().size(), one.pages) << one.views << one.app;
        EXPECT_EQ(tour->getPaginationHelpText()->isVisible(), one.hint) << one.views << one.app;
        // With fewer than three pages there is nothing to skip.
        EXPECT_EQ(tour->getSkipButton()->isVisible(), one.pages >= 3) << one.views << one.app;
        if (one.flow == 1) {
            EXPECT_NE(dynamic_cast<IntroPage5A*>(tour->getPages().back().get()), nullptr);
        }
        // Every page speaks in the app's own face, as its other screens do.
        std::vector<std::string> faces;
        // A lambda cannot name itself, so it is passed to itself as the first argument. The return
        // type is spelled out because the recursive call needs it before it could be deduced.
        const auto collectFaces = [&](const auto& self, Node* node) -> void {
            if (auto* label = dynamic_cast<Label*>(node)) faces.push_back(label->getFontName());
            for (Node* child : node->getChildren()) self(self, child);
        };
        collectFaces(collectFaces, tour);
        EXPECT_THAT(faces, testing::Each(testing::StrEq(fonts::kBold))) << one.views << one.app;
        // Each() also holds for an empty list, so this makes sure that labels were found, at least
        // as many as there are pages.
        EXPECT_GE(faces.size(), one.pages) << one.views << one.app;
    }
}

TEST_P(ToursTest, TheDotsAndSkipFadeTowardsTheLastPageWhereSwipingStops) {
    MVOOnboardingTour* tour = openTour(1, "h");
    ASSERT_NE(tour, nullptr);
    shot("start");
    // 153 is 60 percent of 255, the full strength of the hint and of Skip on the first page.
    EXPECT_EQ(tour->getPaginationHelpText()->getOpacity(), 153);
    EXPECT_EQ(tour->getSkipButton()->getOpacity(), 153);

    // This flow has six pages, so 4.5 is halfway into the last one: the dots are at half of 255,
    // and swiping still works.
    moveTo(tour, 4.5f);
    EXPECT_NEAR(tour->getPagination()->getOpacity(), 127, 1);
    EXPECT_TRUE(tour->getScrollView()->isTouchEnabled());

    moveTo(tour, 5);
    EXPECT_EQ(tour->getPagination()->getOpacity(), 0);
    EXPECT_FALSE(tour->getSkipButton()->isVisible());
    EXPECT_EQ(tour->getPaginationHelpText()->getOpacity(), 0);
    EXPECT_EQ(tour->getPagination()->getCurrentPage(), 5);
    // Touch goes off on arrival at the last page, so from here the button is the way on.
    EXPECT_FALSE(tour->getScrollView()->isTouchEnabled());
    seconds(0.3);
    shot("closing");

    tap("Let's go");
    seconds(0.8);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
}

TEST_P(ToursTest, ItComesBackOnTheSavedPage) {
    BackStackState state(SceneId::OnboardingTour);
    // The key has to match the one that onSaveInstanceState writes, which the end of this test
    // reads back.
    state.setInteger("page", 2);
    MVOOnboardingTour* tour = openTour(1, "h", &state);
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->getPagination()->getCurrentPage(), 2);
    EXPECT_EQ(tour->getCurrentPage(), 2);
    BackStackState saved;
    tour->onSaveInstanceState(saved);
    // The default of -1 is no page index, so a missing entry cannot pass for a saved one.
    EXPECT_EQ(saved.getInteger("page", -1), 2);
}

TEST_P(ToursTest, ChoosingTheHomeEditionLandsOnTheClosingPageOfTheRebuiltFlow) {
    MVOOnboardingTour* tour = openTour(0, Prefs::kUnknownApp);
    ASSERT_NE(tour, nullptr);
    // The edition buttons are on the last of the six pages of flow 0.
    moveTo(tour, 5);
    seconds(0.3);
    tap("At home");
    seconds(0.3);
    // The same tour object is read after the tap: it swaps its pages in place and stays on
    // display. With no views yet, home means flow 1. That also has six pages, so index 5 is valid
    // in both flows.
    EXPECT_EQ(tour->getFlowType(), 1);
    EXPECT_EQ(tour->getCurrentPage(), 5);
    EXPECT_NE(dynamic_cast<IntroPage5A*>(tour->getPages()[5].get()), nullptr);
    EXPECT_EQ(tour->getPagination()->getCurrentPage(), 5);
    EXPECT_TRUE(shows("Let's go"));
}

TEST_P(ToursTest, ChoosingTheSchoolEditionGoesHome) {
    MVOOnboardingTour* tour = openTour(0, Prefs::kUnknownApp);
    ASSERT_NE(tour, nullptr);
    moveTo(tour, 5);
    seconds(0.3);
    tap("At school");
    // A longer wait than for the home edition, because this choice leaves the tour for another
    // screen.
    seconds(0.8);
    EXPECT_EQ(Prefs::prefs()->getAppId(), "s");
    EXPECT_EQ(dynamic_cast<MVOOnboardingTour*>(screenOnDisplay()), nullptr);
}

TEST_P(ToursTest, ThePhoneTourLeadsFromItsFirstPageToSigningIn) {
    events.clear();
    // Puts a recorder in place of the analytics method. It writes to the list at namespace scope,
    // since the definition stays after this test has ended.
    java::defineStatic(data::cppVexlorAnalyticsHelper.classPath(), "logEventWithArgs",
                       [](std::string name, java::Map) { events.push_back(name); });
    ASSERT_TRUE(router.goMVOPhoneNumberLoginRegOnboardingTourPage1());
    seconds(0.5);
    auto* first = dynamic_cast<MVOPhoneNumberLoginRegOnboardingTourPage1*>(screenOnDisplay());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getToolbar(), nullptr);
    EXPECT_EQ(first->getGoHomeButton(), nullptr);
    EXPECT_TRUE(shows("Keep your projects safe"));
    shot("first");

    // Forgets what opening the page logged, so that the count below belongs to the tap alone.
    events.clear();
    tap("Next");
    seconds(0.8);
    // Counts one name instead of comparing the whole list, so other events may be logged along
    // with it.
    EXPECT_EQ(std::ranges::count(events, "phone_login_tour_go_next_page"), 1);
    auto* second = dynamic_cast<MVOPhoneNumberLoginRegOnboardingTourPage2*>(screenOnDisplay());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PhoneNumberTourPage2);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::PhoneNumberTourPage1);
    EXPECT_NE(second->getToolbar(), nullptr);
    ASSERT_NE(second->getGoHomeButton(), nullptr);
    EXPECT_TRUE(shows("Sign in"));
    shot("second");

    events.clear();
    // The back button has no text, so it is found by its picture.
    tap("controls/button-back.png");
    seconds(0.8);
    EXPECT_EQ(std::ranges::count(events, "phone_login_tour_go_prev_page"), 1);
    EXPECT_NE(dynamic_cast<MVOPhoneNumberLoginRegOnboardingTourPage1*>(screenOnDisplay()), nullptr);
}

TEST_P(ToursTest, TheSchoolIntroClosesOnceAndSwitchesOnlyWithATarget) {
    auto* intro = show(SchoolIntro::create());
    intro->showFromCenter(false);
    seconds(0.5);
    EXPECT_TRUE(shows("Let's start"));
    EXPECT_EQ(intro->getTag(), tags::kStandardDialog);
    shot();

    tap("I'm at home");  // no target: nothing
    seconds(0.5);
    EXPECT_TRUE(shows("Let's start"));

    int switched = 0;
    // The same tap as before, now with a target, must call back exactly once.
    intro->setTarget(scene(), [&] { ++switched; });
    tap("I'm at home");
    seconds(0.3);
    EXPECT_EQ(switched, 1);

    // Closing takes the dialog off its parent. This extra reference keeps it alive, so that its
    // parent can still be asked for afterwards.
    const engine::Ref<SchoolIntro> held(intro);
    intro->keyBackClicked();
    // The second key arrives before any frame has passed, while the first close is still under
    // way, and must do no harm.
    intro->keyBackClicked();
    seconds(0.8);
    EXPECT_EQ(intro->getParent(), nullptr);
}

/// Three plain pages that remember what they were told.
class ThreePages : public DialogWithCustomPagination {
public:
    struct Page : ProductPage {
        static Page* create(Size size) { return engine::create<Page>(size); }
        using ProductPage::init;
        void scrollViewDidScroll(float visible) override { shown = visible; }
        // Starts at -1, outside the range 0 to 1, so a page that was told nothing differs from one
        // told that it is hidden.
        float shown = -1;
    };

    static ThreePages* create() { return engine::create<ThreePages>(); }
    bool init() override { return DialogWithCustomPagination::init("Pages"); }
    void getPages(Pages& pages, Size body) override {
        for (int i = 0; i < 3; ++i) pages.emplace_back(Page::create(body));
    }
    // The cast holds because getPages puts nothing but Page objects in the list.
    float shownOf(size_t index) const { return static_cast<Page*>(getPageList()[index].get())->shown; }
};

TEST_P(ToursTest, ThePagedDialogTellsEachPageHowMuchOfItShows) {
    auto* dialog = show(ThreePages::create());
    seconds(0.5);
    const float width = dialog->getBodySize().width;
    // At 1.4 widths, page 1 is 0.4 past its place and shows 0.6, and page 2 shows the remaining
    // 0.4. Page 0 would come to -0.4 and is told 0. The dot goes to the nearest page, 1.
    dialog->getPagesView()->setContentOffset({-1.4f * width, 0});
    EXPECT_EQ(dialog->getPageDots()->getCurrentPage(), 1);
    EXPECT_NEAR(dialog->shownOf(0), 0, 1e-4);
    EXPECT_NEAR(dialog->shownOf(1), 0.6, 1e-4);
    EXPECT_NEAR(dialog->shownOf(2), 0.4, 1e-4);
    EXPECT_FALSE(dialog->getPagesView()->isBounceable());
}

// The empty prefix leaves the suite's name as it is; the device's name tells the two runs of a
// test apart.
INSTANTIATE_TEST_SUITE_P(, ToursTest, test::kBothDevices, test::deviceName);

}
}
