/*
 * Exercises the course strip, chapter carousel, module grid, scene routing and teacher links
 * against small courses written as JSON into the courses folder. A typical test calls install() to
 * write the files, then current() to have UIController set the course, and then either shows one
 * widget directly or lets the router open a whole screen. Waits with seconds() let transitions and
 * replies play out before runningScreen() or shows() looks at the result. UIController, Director,
 * the language, preferences and feature flags are shared by the whole process, so the order of
 * setup and the resets at the end matter.
 */
#include <filesystem>

#include <fmt/format.h>

#include <rapidjson/document.h>
#include "appui/courses/ActivityScrollView.h"
#include "appui/courses/CourseChapterScrollView.h"
#include "appui/courses/CourseChapterSelector.h"
#include "appui/courses/CourseDownloader.h"
#include "appui/courses/CourseModuleSelector.h"
#include "appui/home/HomeScreen.h"
#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "designer/course/CourseProjectEditor.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/MinecraftFolder.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/json/JsonFwd.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"

namespace appui {
namespace {

using namespace engine;

// The id under which install() writes its course. The first-steps tile of the home screen leads to
// this same id: with the files present the tile opens the course, without them it opens the
// download screen, and one test relies on each case.
constexpr std::string_view kGuid = "58c85737af923147148b45e0";

// Pads n to two digits, so ids keep one length up to 99; chapterId(2) ends in "02". Tests that
// write their own chapter or progress files must build ids with this too, or the entries would not
// match the folders made by install().
std::string chapterId(int n) {
    return fmt::format("bbbbbbbbbbbbbbbbbbbbbb{:02}", n);
}

// Finds the screen layer of the scene now running, by tag, and casts it to T. While a cross-fade
// runs, the running scene is the transition itself, so the incoming scene is searched instead.
// Null means either no scene, no screen layer or a screen of another type, which lets tests assert
// that a given screen did not open.
template <class T>
T* runningScreen() {
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    return running ? dynamic_cast<T*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
}

class CourseScreensTest : public test::OnBothDevices<> {
protected:
    // The navigation goes in before the router is first used. The back stack is cleared once
    // before and once after the two short waits, so whatever the router's first screen entered
    // meanwhile is gone when the test body starts and the checks on top and previous scene see
    // only the test's own entries.
    CourseScreensTest() {
        widgets::Navigation::install(&navigation);
        // A new router shows its first screen: the tests start on an empty scene after it.
        UIController::sharedInstance()->clearSceneBackStack();
        seconds(0.1);
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        UIController::sharedInstance()->clearSceneBackStack();
        UIController::sharedInstance()->clearCourse();
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
    }
    // The course is dropped while the navigation is still installed, and the navigation is
    // uninstalled here because it is a member of this fixture: the pointer held by the widgets
    // would dangle once the fixture is gone.
    ~CourseScreensTest() override {
        UIController::sharedInstance()->clearCourse();
        widgets::Navigation::install(nullptr);
    }

    /// Puts a course on the device: `modules[i]` modules of `types` in chapter i + 1.
    static void install(const std::vector<int>& modules, std::string_view type = "puzzle") {
        // Only writes files; nothing is loaded until current() or a route sets the course.
        // install({2, 1}) gives chapter 1 modules "1" and "2" and chapter 2 a module "1", so
        // module and project ids start over in each chapter and are unique only together with the
        // chapter id.
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        std::string chapters;
        for (size_t i = 0; i < modules.size(); ++i) {
            std::string list;
            for (int index = 1; index <= modules[i]; ++index) {
                // The comma goes before each entry but the first, so the list is valid JSON for
                // any count; a count of 0 leaves "modules":[]. Doubled braces are fmt's escape for
                // one literal brace.
                list += fmt::format(R"({}{{"id":"{}","type":"{}","projectid":"p{}","title":"Module {}"}})",
                                    index > 1 ? "," : "", index, type, index, index);
            }
            const std::string id = chapterId(static_cast<int>(i) + 1);
            runtime::Utils::makeDirs(root + id);
            runtime::Utils::write(root + id + "/chapter.json", fmt::format(R"({{"modules":[{}]}})", list));
            chapters += fmt::format(R"({}{{"id":"{}","title":"Chapter {}","description":"About {}"}})",
                                    chapters.empty() ? "" : ",", id, i + 1, i + 1);
        }
        // With no chapters the loop above creates no folder at all, so the root has to be made
        // here before course.json can be written. With chapters it exists already and the call
        // changes nothing that matters.
        runtime::Utils::makeDirs(root);
        runtime::Utils::write(root + "course.json",
                              fmt::format(R"({{"usn":1,"v":"3","title":"Steps","chapters":[{}]}})", chapters));
    }

    // Not a plain getter: each call sets the course on the shared UIController again. It needs the
    // files from install() to be in place first.
    static data::Course* current() { return UIController::sharedInstance()->setCourse(kGuid); }

    // Completes the first count modules in order, leaving no gap before the first unfinished one,
    // and stops at the end of the chapter if count is larger. It records modules only; a test that
    // wants the chapter itself marked as finished also calls userCompleted() on it.
    static void complete(data::CourseChapter* chapter, unsigned count, int stars = 3) {
        const auto& modules = chapter->getCourseModules();
        for (unsigned i = 0; i < count && i < modules.size(); ++i) {
            data::CourseProgressManager::create(current(), chapter, modules[i])->moduleCompleted(stars);
        }
    }

    // Installed by address in the constructor, so it has to live as long as the fixture.
    AppNavigation navigation;
};

// The strip

TEST_P(CourseScreensTest, TheStripScalesTheCentredCardAndReportsTheEntryOfATappedCard) {
    struct Listener : ActivityScrollViewListener {
        void onCourseSelected(const data::CourseSummary& summary) override { guids.push_back(summary.guid); }
        std::vector<std::string> guids;
    } listener;
    ActivityScrollView* strip =
        show(ActivityScrollView::create(ActivityScrollView::getDefaultCardHeightWithoutDecorations()));
    ASSERT_NE(strip, nullptr);
    const auto& cards = strip->getScrollViewMenuItems();
    // The checks below index cards 0 to 2, so a shorter catalogue must end the test here rather
    // than read past the list.
    ASSERT_GE(cards.size(), 3u);
    EXPECT_FLOAT_EQ(strip->getGap(), 0);

    auto* first = static_cast<ActivityCard*>(cards[0].get());
    auto* third = static_cast<ActivityCard*>(cards[2].get());
    // Positions are whole units, so the centred card is a hair off the centre.
    EXPECT_NEAR(first->getScale(), 1.0f, 1e-3);
    EXPECT_NEAR(third->getScale(), 0.8f, 1e-4);
    EXPECT_EQ(strip->getPageOrClickedIndex(), 0);

    strip->setPage(2);
    // The scroll callback is called by hand so that the scales checked next belong to page 2 at
    // once, without waiting for a frame. The centred card is drawn at 1.0 and a card two places
    // away at 0.8, so first and third swap their values.
    strip->scrollViewDidScroll(strip);
    EXPECT_EQ(strip->getPageOrClickedIndex(), 2);
    EXPECT_NEAR(third->getScale(), 1.0f, 1e-3);
    EXPECT_NEAR(first->getScale(), 0.8f, 1e-4);

    // Each card reports the entry it shows, and a tapped index outlives later scrolling.
    strip->setListener(&listener);
    // Card 1 is tapped while page 2 is showing, and the strip then moves to page 0. The index
    // stays 1, which is neither page, so the check can only pass if the tap is what is remembered.
    strip->menuSelected(cards[1].get());
    strip->setPage(0);
    EXPECT_EQ(strip->getPageOrClickedIndex(), 1);
    ASSERT_EQ(listener.guids.size(), 1u);
    EXPECT_EQ(listener.guids[0], static_cast<ActivityCard*>(cards[1].get())->getSummary().guid);
    EXPECT_EQ(listener.guids[0], "58c969a1af9231de428b4570");  // the second course of the catalogue
}

TEST_P(CourseScreensTest, InOtherLanguagesACardsTitleSitsInThePicturesBottomBandAtAnyHeight) {
    VexlorI18N::setLanguage("th");
    // A phone's strip fits the cards to its height; half the natural height is a short phone.
    ActivityScrollView* strip =
        show(ActivityScrollView::create(ActivityScrollView::getDefaultCardHeightWithoutDecorations() / 2));
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->getScrollViewMenuItems().empty());
    Node* card = strip->getScrollViewMenuItems()[0].get();
    Label* title = nullptr;
    // Keeps the last label among the card's children, whereas the subtitle test below keeps the
    // first one. Adding a label to the card can therefore change which of them either test
    // measures.
    for (Node* child : card->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) title = label;
    }
    // English is restored before the assertions that follow, because a failing ASSERT returns from
    // the test and would leave the Thai setting to the tests after it.
    VexlorI18N::setLanguage("en");
    ASSERT_NE(title, nullptr);
    const Rect box = title->getBoundingBox();
    const float height = card->getContentSize().height;
    // The y axis points up, so the title has to lie between the card's bottom edge and a fifth of
    // its height. On a card 200 units high its box must start above 0 and end below 40.
    EXPECT_GT(box.origin.y, 0);
    EXPECT_LT(box.maxY(), 0.2f * height) << "it covers the picture's own title";
}

TEST_P(CourseScreensTest, InAnotherLanguageACardsSubtitleFitsBelowItsPaintedTitle) {
    VexlorI18N::setLanguage("de");
    ActivityScrollView* strip =
        show(ActivityScrollView::create(ActivityScrollView::getDefaultCardHeightWithoutDecorations()));
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->getScrollViewMenuItems().size(), 2u);
    for (const auto& item : strip->getScrollViewMenuItems()) {
        const auto* card = static_cast<ActivityCard*>(item.get());
        const Label* subtitle = nullptr;
        // Once a label is found the conditional keeps it, so the first label among the children is
        // the one measured.
        for (Node* child : card->getChildren()) subtitle = subtitle ? subtitle : dynamic_cast<Label*>(child);
        ASSERT_NE(subtitle, nullptr) << card->getSummary().guid;
        // The title in the summary doubles as the translation key. Both sides go through the same
        // lookup, so this proves that the card uses the translated title but not that a German
        // text exists.
        EXPECT_EQ(subtitle->getString(), VexlorI18N::get(card->getSummary().title.c_str()));
        const Rect box = subtitle->getBoundingBox();
        const Size size = card->getContentSize();
        EXPECT_GE(box.minX(), 0) << subtitle->getString();
        EXPECT_LE(box.maxX(), size.width) << subtitle->getString();
        // The painted title takes the card's lower half down to a fifth of its height.
        EXPECT_LT(box.maxY(), size.height * 0.2f) << subtitle->getString();
    }
    // Pins one actual translation, since the comparison inside the loop would hold just as well if
    // the lookup returned its key unchanged.
    EXPECT_EQ(VexlorI18N::get("Bolt's First Steps"), std::string("Bolts erste Schritte"));
    VexlorI18N::setLanguage("en");
}

TEST_P(CourseScreensTest, TheFirstTileOfTheHomeScreenOpensTheCourseOnTheDevice) {
    install({5, 5});
    // The course files are written and the support directory is seeded before goHome(), so both
    // are in place when the home screen is built.
    SeedScreen::Job job;
    job.supportDir = data::CppUtil::getAppSupportDir();
    job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
    SeedScreen::seed(job);
    ASSERT_TRUE(UIController::sharedInstance()->goHome());
    seconds(0.5);
    ASSERT_NE(runningScreen<HomeScreen>(), nullptr);
    ASSERT_NE(runningScreen<HomeScreen>()->getCourseStrip(), nullptr);

    tap("common/home/firststeps/button.png");
    seconds(1);
    auto* course = runningScreen<CourseChapterSelector>();
    ASSERT_NE(course, nullptr);
    ASSERT_NE(course->getCarousel(), nullptr);
    EXPECT_EQ(course->getCarousel()->getCards().size(), 2u);
    // The back stack is checked along with the visible screen, because the two could disagree: a
    // screen may be shown without its entry, and going back would then lead to the wrong place.
    EXPECT_EQ(UIController::sharedInstance()->getTopSceneId(), SceneId::CourseChapters);

    tap("Chapter 2");
    seconds(1);
    auto* chapter = runningScreen<CourseModuleSelector>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getTitle(), "Chapter 2");
    EXPECT_EQ(UIController::sharedInstance()->getTopSceneId(), SceneId::CourseModules);

    // The grid stands right of the left column (396 points), 24 points and the safe margin away, and its first card
    // one card margin (48 points, or 32 where four cards would not fit) inside it.
    CourseModuleGrid* grid = chapter->getGrid();
    ASSERT_NE(grid, nullptr);
    const Rect gridBox = grid->getBoundingBox();
    EXPECT_NEAR(gridBox.minX(), dp(396 + 24) + VexlorLayer::_getSafeMargin(dp(20)), 0.5);
    CourseModuleCard* first = grid->_getCardForModule(chapter->getModuleByPos(0));
    ASSERT_NE(first, nullptr);
    // In the grid's own space, whose origin is its left edge.
    const Point middle = grid->convertToNodeSpace(first->getParent()->convertToWorldSpace(first->getPosition()));
    // The card's position is its middle, so half its width is taken off to get the left edge. With
    // the middle at 148 and a width of 200 the margin is 48.
    const float margin = middle.x - first->getContentSize().width / 2;
    // Either margin is accepted because the test runs on both devices and the window decides which
    // one applies. On failure the value is divided by dp(1), so the message reads in points and
    // can be compared with 48 and 32.
    EXPECT_TRUE(std::abs(margin - dp(48)) < 0.5 || std::abs(margin - dp(32)) < 0.5) << margin / dp(1) << " points";
}

TEST_P(CourseScreensTest, AChapterThatNeedsAnAccountAsksToSignInInsteadOfOpening) {
    install({2, 2});
    // Islands to carry the lock: any picture of the built content serves.
    const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
    // The assets folder is found from the running executable and not from the working directory:
    // two parents up from the binary, so /build/bin/tests leads to /build/assets. The test
    // therefore depends on /proc and on this layout of the build.
    const std::filesystem::path assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    // The copy needs the course folder made by install(), and it fails if island.png is already
    // there, since copy_file without options does not overwrite.
    std::filesystem::copy_file(assets / "xxhd" / "course" / "module-locked.png", root + "island.png");
    std::string manifest = runtime::Utils::readFile(root + "course.json");
    // Position 1 is just after the opening brace. The inserted text ends in a comma because "usn"
    // follows it, giving {"unlockPlaceholder":"island.png","usn":1 and so on.
    manifest.insert(1, R"("unlockPlaceholder":"island.png",)");
    runtime::Utils::write(root + "course.json", manifest);
    // Only chapter 2 gets a progress entry with an auth value; chapter 1 has none. The file has to
    // exist before goCourse() is called, because the chapter's state is expected to come from it.
    runtime::Utils::write(
        data::Course::getCoursesParentDir() + std::string(kGuid) + "/course_progress.json",
        fmt::format(R"({{"courseprogress":{{"chapterprogress":[{{"id":"{}","auth":"f:lgn"}}]}}}})", chapterId(2)));
    ASSERT_TRUE(UIController::sharedInstance()->goCourse(data::Course::getCourseSummary(kGuid)));
    seconds(1);
    ASSERT_NE(runningScreen<CourseChapterSelector>(), nullptr);
    EXPECT_TRUE(shows("controls/registration-lock.png")) << "the chapter's island shows the lock";

    tap("Chapter 2");
    seconds(1);
    // Null here says that the module screen is not running. Together with the back stack still
    // ending in the chapters scene, it shows that the tap was answered by a prompt and that no
    // navigation took place.
    EXPECT_EQ(runningScreen<CourseModuleSelector>(), nullptr);
    EXPECT_TRUE(shows("*sign in to unlock this chapter."));
    EXPECT_EQ(UIController::sharedInstance()->getTopSceneId(), SceneId::CourseChapters);
}

TEST_P(CourseScreensTest, ATileOfACourseThatIsNotOnTheDeviceOpensItsDownloadScreen) {
    // install() is deliberately not called, so the tile tapped below is the one from the previous
    // home test but without course files behind it.
    SeedScreen::Job job;
    job.supportDir = data::CppUtil::getAppSupportDir();
    job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
    SeedScreen::seed(job);
    ASSERT_TRUE(UIController::sharedInstance()->goHome());
    seconds(0.5);
    HomeScreen* home = runningScreen<HomeScreen>();
    ASSERT_NE(home, nullptr);
    tap("common/home/firststeps/button.png");
    seconds(0.5);
    EXPECT_NE(runningScreen<CourseDownloader>(), nullptr);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::CourseDownloader);
}

// The carousel

TEST_P(CourseScreensTest, ACourseWithoutChaptersHasOnePageAndNothingToScroll) {
    // An empty list means a course with no chapters at all, unlike install({0}) further down,
    // which makes one chapter without modules.
    install({});
    CourseChapterScrollView* carousel = show(CourseChapterScrollView::create(current()));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->getPageOrClickedIndex(), 0);
    // With no cards the highest page would come out as -1 if it were taken as the count less one;
    // the carousel has to stay on page 0 with no offset, whatever page is asked for.
    carousel->setPage(3);
    EXPECT_EQ(carousel->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(carousel->getContentOffset().x, 0);
    // No chapter to open either: the route answers false and the screen stays.
    EXPECT_FALSE(UIController::sharedInstance()->goCourseModuleSelector(current(), nullptr, false, nullptr));
}

TEST_P(CourseScreensTest, TheCarouselClampsItsPagesAndAlternatesTheBob) {
    // More chapters than the screen holds at either size.
    install({2, 2, 2, 2, 2, 2, 2, 2});
    CourseChapterScrollView* carousel = show(CourseChapterScrollView::create(current()));
    ASSERT_EQ(carousel->getCards().size(), 8u);
    const float page = carousel->getPageWidth();
    EXPECT_FLOAT_EQ(page, dp(260));
    // Eight cards give pages 0 to 7, so -2 lands on 0, 1 stays 1 and 9 lands on 7. Content moves
    // left as the page rises, hence the negative offset: page 7 stands at -7 * dp(260).
    for (auto [asked, landed] : {std::pair{-2, 0}, {1, 1}, {9, 7}}) {
        carousel->setPage(asked);
        EXPECT_EQ(carousel->getCurrentPage(), landed);
        EXPECT_FLOAT_EQ(carousel->getContentOffset().x, -page * static_cast<float>(landed));
        EXPECT_EQ(carousel->getPageOrClickedIndex(), landed);
    }
}

TEST_P(CourseScreensTest, ACourseWhoseChaptersFitShowsThemAllInTheMiddleWhateverItsPage) {
    // The first course's three chapters: after a visit to the first, the row neither moves nor cuts off the third.
    {
        const int chapters = 3;
        install({2, 2, 2});
        CourseChapterScrollView* carousel = show(CourseChapterScrollView::create(current()));
        ASSERT_EQ(carousel->getCards().size(), static_cast<size_t>(chapters));
        // Both outer edges are converted to world space, so the content offset and any scale are
        // included. A centred row leaves equal room on both sides, and its left and right edges
        // then add up to the window's width: edges at 200 and 800 in a window of 1000. The
        // tolerance of 2 allows for rounding to whole units.
        const auto expectWholeRowInTheMiddle = [&] {
            const auto& cards = carousel->getCards();
            const Rect first = cards.front()->getBoundingBox();
            const Rect last = cards.back()->getBoundingBox();
            const float left = cards.front()->getParent()->convertToWorldSpace({first.minX(), 0}).x;
            const float right = cards.back()->getParent()->convertToWorldSpace({last.maxX(), 0}).x;
            EXPECT_GE(left, 0);
            EXPECT_LE(right, winSize().width);
            EXPECT_NEAR(left + right, winSize().width, 2) << "the row is in the middle";
        };
        // The row stands still, but the page is still tracked and clamped: 0, 1 and 2 are kept and
        // 5 becomes 2, the last of three chapters.
        for (const int asked : {0, 1, chapters - 1, 5}) {
            carousel->setPage(asked);
            expectWholeRowInTheMiddle();
            EXPECT_EQ(carousel->getPageOrClickedIndex(), std::min(asked, chapters - 1));
        }
        const Point middle = winSize().center();
        // Drags the row a third of the window to the right, then allows two seconds for it to come
        // to rest. Content that fits must end up where it began, and so must the row after the
        // entry animation, which is started by hand below.
        swipe(middle, middle + Point{winSize().width / 3, 0});
        seconds(2);
        expectWholeRowInTheMiddle();
        carousel->animateInOnEnterTransitionDidFinish();
        seconds(2);
        expectWholeRowInTheMiddle();
    }
}

TEST_P(CourseScreensTest, CompletingTheLastChapterCallsBackWithoutScrolling) {
    install({1, 1});
    data::Course* course = current();
    for (const auto& chapter : course->getChapters()) {
        // The modules are completed first and then the chapter itself. Both steps come before the
        // carousel is created, so its cards are built from chapters that are already complete.
        complete(chapter, 1);
        chapter->userCompleted(100);
    }
    struct Listener : CourseChapterScrollViewListener {
        void onChapterSelected(int) override {}
        void onNextChapterAnimationComplete() override { ++calls; }
        int calls = 0;
    } listener;
    CourseChapterScrollView* carousel = show(CourseChapterScrollView::create(course));
    carousel->setListener(&listener);
    auto* last = static_cast<CourseChapterCard*>(carousel->getCards()[1].get());
    EXPECT_FALSE(last->showingAsIncomplete());
    carousel->setPage(1);
    // There is no next chapter to scroll to after the last one. The callback must still arrive,
    // exactly once and before animateChapterCompleted() returns, since no frames run between the
    // call and the check. Code waiting for it would otherwise hang at the end of a course.
    const float shown = carousel->getContentOffset().x;
    carousel->animateChapterCompleted(last->getCourseChapter());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FLOAT_EQ(carousel->getContentOffset().x, shown);
}

TEST_P(CourseScreensTest, TheCompletionSequenceTurnsAnOpenChapterCompleted) {
    install({2, 2});
    data::Course* course = current();
    complete(course->getChapters()[0], 1);
    // Strong references keep the carousel and its card alive through the seconds of animation, so
    // that the checks afterwards read valid objects.
    const Ref<CourseChapterScrollView> carousel = show(CourseChapterScrollView::create(course));
    const Ref<CourseChapterCard> card = static_cast<CourseChapterCard*>(carousel->getCards()[0].get());
    ASSERT_TRUE(card->showingAsIncomplete());
    ASSERT_NE(card->getProgressBar(), nullptr);
    EXPECT_EQ(card->getProgressBar()->getCurrent(), 1);

    // Only one of the two modules is complete, so the chapter's data would still show it as open.
    // It is the card's own sequence that turns the display to completed and leaves the content at
    // 0.8 of its size.
    card->animateChapterCompleted();
    seconds(3);
    EXPECT_FALSE(card->showingAsIncomplete());
    EXPECT_NEAR(card->getContentNode()->getScale(), 0.8f, 1e-4);
    // Accepts the label as a raw text key or as its English text.
    EXPECT_TRUE(shows("TEXT_COURSE_CHAPTER_CARD_COMPLETED") || shows("Completed!"));
}

// The course screen

TEST_P(CourseScreensTest, AVerifyingScreenWaitsForTheProgressReplyEvenAFailedOne) {
    install({1, 1});
    data::Course* course = current();
    // The third argument of create() together with this saved login context makes the screen hold
    // back its carousel and show a waiting label. It stays that way until progress for this course
    // arrives.
    BackStackState state;
    state.setString("_loginctx", "resendemail");
    auto* screen = show(CourseChapterSelector::create(course, nullptr, true, &state));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCarousel(), nullptr);
    EXPECT_NE(screen->getChildByTag(CourseChapterSelector::kWaitingLabelTag), nullptr);

    // A reply about another course changes nothing.
    Ref<data::CourseProgressHttpContext> other = data::CourseProgressHttpContext::create();
    // Replies are matched to the screen by courseId. Without that match, a late reply for a course
    // left earlier would end the wait and build the carousel too soon.
    other->courseId = "someothercourse";
    util::JsonDocument empty;
    screen->onCourseProgressReceived(false, other, empty);
    EXPECT_EQ(screen->getCarousel(), nullptr);

    Ref<data::CourseProgressHttpContext> context = data::CourseProgressHttpContext::create();
    context->courseId = std::string(kGuid);
    // The reply reports failure and carries an empty document, so the screen must not read fields
    // from it. It has to build the carousel from what the device holds, or a user without a
    // connection would be stuck at the waiting label.
    screen->onCourseProgressReceived(false, context, empty);
    ASSERT_NE(screen->getCarousel(), nullptr);
    EXPECT_EQ(screen->getChildByTag(CourseChapterSelector::kWaitingLabelTag), nullptr);
}

TEST_P(CourseScreensTest, AReplyThatCompletesAChapterShowsItOnTheCarouselAlreadyShown) {
    // Signed out, the screen shows what the device holds at once, and the service's progress comes after.
    install({2, 1});
    data::Course* course = current();
    auto* screen = show(CourseChapterSelector::create(course, nullptr, false, nullptr));
    ASSERT_NE(screen->getCarousel(), nullptr);
    ASSERT_TRUE(static_cast<CourseChapterCard*>(screen->getCarousel()->getCards()[0].get())->showingAsIncomplete());

    Ref<data::CourseProgressHttpContext> context = data::CourseProgressHttpContext::create();
    context->courseId = std::string(kGuid);
    util::JsonDocument reply;
    // Both modules of chapter 1 are completed, and so is the chapter through its own completed_at;
    // chapter 2 is left out of the reply. fmt halves the doubled braces, and the parse check below
    // catches a slip in them before the screen is blamed.
    reply.Parse(fmt::format(R"({{"result":true,"courseprogress":{{"started_at":10,"chapterprogress":[{{"id":"{}",)"
                            R"("started_at":10,"completed_at":20,"moduleprogress":[)"
                            R"({{"id":"1","started_at":10,"completed_at":11,"stars":3}},)"
                            R"({{"id":"2","started_at":12,"completed_at":20,"stars":2}}]}}]}}}})",
                            chapterId(1))
                    .c_str());
    ASSERT_FALSE(reply.HasParseError());
    screen->onCourseProgressReceived(true, context, reply);
    frames(2);
    ASSERT_NE(screen->getCarousel(), nullptr);
    // The card is looked up through the screen again and no earlier pointer is used, so the check
    // holds whether the reply updates the cards in place or builds new ones.
    EXPECT_FALSE(static_cast<CourseChapterCard*>(screen->getCarousel()->getCards()[0].get())->showingAsIncomplete());
}

TEST_P(CourseScreensTest, AcceptingTheEndOfAChapterBeforeTheReplyBuildsTheCarouselFirst) {
    install({1, 1});
    data::Course* course = current();
    data::CourseChapter* first = course->getChapters()[0];
    BackStackState state;
    state.setString("_loginctx", "resendparentemail");
    // The finished chapter is passed in, and the saved context again makes the screen wait.
    auto* screen = show(CourseChapterSelector::create(course, first, true, &state));
    ASSERT_EQ(screen->getCarousel(), nullptr);
    // Answers the end-of-chapter dialog directly, with no reply delivered at all. The handler
    // needs a carousel to work on, so it has to build one and take the waiting label away by
    // itself.
    screen->_handleChapterEndDialogYes();
    ASSERT_NE(screen->getCarousel(), nullptr);
    EXPECT_EQ(screen->getChildByTag(CourseChapterSelector::kWaitingLabelTag), nullptr);
}

/// Minecraft's folder where add-ons are installed as files; the app has no access to it.
struct ClosedMinecraftFolder : platform::MinecraftFolder {
    // Reporting no access is what makes the screen ask. The other methods do nothing and never
    // call back, so the folder stays closed however the dialog proceeds.
    bool hasPermissions() const override { return false; }
    void requestPermissions(std::function<void(Outcome)>) override {}
    void installContent(const std::string&, std::function<void(const std::string&)>, std::function<void()>) override {}
    void deleteVexlorContent() override {}
};

TEST_P(CourseScreensTest, TheMinecraftCourseAsksForMinecraftsFolderWhereAddOnsAreFiles) {
    // This test writes its own files because install() always uses kGuid, while the question about
    // the folder depends on which course is open.
    constexpr std::string_view kMinecraftCourse = "5a78bd88a2dff8680b3ac9dd";
    const std::string root = data::Course::getCoursesParentDir() + std::string(kMinecraftCourse) + "/";
    runtime::Utils::makeDirs(root + chapterId(1));
    runtime::Utils::write(root + chapterId(1) + "/chapter.json", R"({"modules":[{"id":"1","type":"puzzle"}]})");
    runtime::Utils::write(
        root + "course.json",
        fmt::format(R"({{"usn":1,"v":"3","title":"Blocks","chapters":[{{"id":"{}"}}]}})", chapterId(1)));
    ClosedMinecraftFolder folder;
    platform::MinecraftFolder::install(&folder);
    // Declared after folder and so destroyed before it: the pointer is uninstalled while the
    // object still exists. As a destructor it also runs when an ASSERT leaves the test early, so
    // neither the flag nor the folder reaches other tests.
    const struct Restore {
        ~Restore() {
            data::AppFeatureFlags::switchOff("appUsesFilesForMCAddons");
            platform::MinecraftFolder::install(nullptr);
        }
    } restore;
    // Counts the dialogs among the running scene's direct children, because the dialog is placed
    // beside the screen and not inside it.
    auto dialogs = [] {
        return std::ranges::count_if(Director::sharedInstance()->getRunningScene()->getChildren(), [](Node* child) {
            return dynamic_cast<MCGrantPermissionsDialog*>(child) != nullptr;
        });
    };

    // The order matters. A dialog is never closed in this test, so the round that expects none has
    // to come before the one that opens it.
    for (const bool files : {false, true}) {
        SCOPED_TRACE(files ? "add-ons as files" : "add-ons shared");
        if (files) {
            ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
        }
        data::Course* minecraft = UIController::sharedInstance()->setCourse(kMinecraftCourse);
        ASSERT_TRUE(minecraft && minecraft->isRuneshoreCourse());
        auto* screen = show(CourseChapterSelector::create(minecraft, nullptr, false, nullptr));
        ASSERT_NE(screen, nullptr);
        seconds(0.5);
        EXPECT_EQ(dialogs(), files ? 1 : 0);
        // Takes away the screen alone. A dialog it opened belongs to the scene and stays, and the
        // last check counts on that.
        screen->removeFromParent();
    }

    // Another course never asks.
    install({1});
    auto* other = show(CourseChapterSelector::create(current(), nullptr, false, nullptr));
    ASSERT_NE(other, nullptr);
    seconds(0.5);
    // The one dialog counted is left over from the loop's second round. A count of 2 would mean
    // that the other course had asked as well, although the flag is still on and the folder still
    // closed.
    EXPECT_EQ(dialogs(), 1);
}

TEST_P(CourseScreensTest, FinishingAChapterFromTheDebugMenuStartsAFinishedCourseAfresh) {
    install({1, 1});
    data::Course* course = current();
    auto* screen = show(CourseChapterSelector::create(course, nullptr, false, nullptr));
    ASSERT_TRUE(screen->onMenuItemSelected(CourseChapterSelector::kDebugFinishChapter));
    EXPECT_TRUE(course->getChapters()[0]->isCompleted());
    // The dialog is a sibling of the screen, so it is looked for in the parent.
    EXPECT_NE(screen->getParent()->getChildByTag(CourseChapterSelector::kChapterEndDialogTag), nullptr);

    // With every chapter complete there is none left for the menu item to finish. The second call
    // then replaces the screen with a new one whose course has lost its progress.
    for (const auto& chapter : course->getChapters()) chapter->userCompleted(100);
    screen->onMenuItemSelected(CourseChapterSelector::kDebugFinishChapter);
    seconds(1);
    auto* fresh = runningScreen<CourseChapterSelector>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, screen);
    // The chapters are reached through the new screen's course and not through the earlier
    // pointer, so the check reads the data the user now sees.
    for (const auto& chapter : fresh->getCourse()->getChapters()) EXPECT_FALSE(chapter->isCompleted());
}

// The chapter screen

TEST_P(CourseScreensTest, OnlyCompletedModulesAndTheFirstUnfinishedOneOpen) {
    install({6});
    data::CourseChapter* chapter = current()->getChapters()[0];
    // Completes modules 0 and 1 with two stars each, which makes index 2 the first unfinished one.
    // Just that module is current, 0 to 2 are unlocked, and 3 to 5 stay locked.
    complete(chapter, 2, 2);
    CourseModuleGrid* grid = show(CourseModuleGrid::create(current(), chapter, winSize()));
    ASSERT_NE(grid, nullptr);
    const auto& modules = chapter->getModules();
    for (size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modules[i]->isCurrent(), i == 2);
        EXPECT_EQ(modules[i]->isUnlocked(), i <= 2);
    }
    // Two stars filled, one empty, on a completed module.
    CourseModuleCard* card = grid->_getCardForModule(modules[0]);
    ASSERT_NE(card, nullptr);
    // Stars are told apart by tag: 200 plus the position for a filled star, 100 plus the position
    // for an empty one. Two stars of three give 200, 201 and 102, and 202 must be absent.
    EXPECT_NE(card->getChildByTag(200), nullptr);
    EXPECT_NE(card->getChildByTag(201), nullptr);
    EXPECT_NE(card->getChildByTag(102), nullptr);
    EXPECT_EQ(card->getChildByTag(202), nullptr);
}

TEST_P(CourseScreensTest, AChapterWithoutModulesHasAnEmptyGrid) {
    install({0});
    CourseModuleGrid* grid = show(CourseModuleGrid::create(current(), current()->getChapters()[0], winSize()));
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->getContentHeight(), 0);
}

TEST_P(CourseScreensTest, AChapterThatNeedsSoundAsksForItOnce) {
    install({2});
    const std::string file =
        data::Course::getCoursesParentDir() + std::string(kGuid) + "/" + chapterId(1) + "/chapter.json";
    std::string text = runtime::Utils::readFile(file);
    // Replaces the opening brace with a brace plus the new field and its comma, so the rest of the
    // file stays valid. It has to happen before the first open(), which sets the course.
    text.replace(0, 1, R"({"requiresSound":true,)");
    runtime::Utils::write(file, text);
    // Goes to the same chapter anew each time, so the three stages below differ only in the sound
    // settings. The wait covers the transition as well as the appearance of a dialog; a null
    // result means that the module screen did not open.
    const auto open = [&] {
        data::Course* course = current();
        UIController::sharedInstance()->goCourseModuleSelector(course, course->getChapters()[0], false, nullptr);
        seconds(1);
        return runningScreen<CourseModuleSelector>();
    };
    const std::string_view key = data::PuzzlePlayerSoundPolicy::kCoursePuzzlesKey;

    // Course sounds off: OK turns them on.
    data::Prefs::prefs()->setBoolValue(key, true);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(shows("This chapter needs sound, and course sounds are off. Tap OK to turn them on."));
    tap("OK");
    seconds(1.5);
    // The fallback is true, so a missing entry fails the check just as an unchanged one does; the
    // tap has to have stored false.
    EXPECT_FALSE(data::Prefs::prefs()->getBoolValue(key, true));
    EXPECT_FALSE(runtime::Runtime::isMute());

    // Sounds on, but hardly audible.
    AudioEngine* audio = AudioEngine::sharedInstance();
    // The volume belongs to the shared audio engine. It is kept here and put back before the last
    // stage, which needs it to be audible again.
    const float volume = audio->getEffectsVolume();
    audio->setEffectsVolume(0.1f);
    ASSERT_NE(open(), nullptr);
    const std::string device = data::CppUtil::isPhone() ? "phone" : "tablet";
    EXPECT_TRUE(shows("This chapter needs sound. Turn up the volume of your Android " + device + " to hear it."));
    tap("OK");
    seconds(1.5);
    audio->setEffectsVolume(volume);

    // Audible: nothing to say.
    ASSERT_NE(open(), nullptr);
    // Every message in this test has an OK button, so its absence stands for no dialog at all. The
    // result depends on the first stage having turned course sounds on.
    EXPECT_FALSE(shows("OK"));
}

TEST_P(CourseScreensTest, AModuleThatOpensNothingLeavesTheGridTappable) {
    install({3}, "virtual-world");
    data::Course* course = current();
    auto* screen = show(CourseModuleSelector::create(
        data::CourseProgressManager::create(course, course->getChapters()[0], nullptr), nullptr));
    ASSERT_NE(screen, nullptr);
    // Creating the screen is expected to note the lesson in the session data, 1 for the first
    // chapter. The fallback of 0 makes a missing entry fail the check.
    const Object* lesson = runtime::Runtime::sharedInstance()->getSessionData()->objectForKey("lesson-index");
    EXPECT_EQ(unbox<int>(lesson, 0), 1);

    // Modules of this type lead to no screen. The screen must not note one as opened, or it would
    // go on ignoring taps with nothing in front of it.
    screen->onCourseModuleSelected(0);
    EXPECT_FALSE(screen->hasOpenedModule());
    screen->onCourseModuleSelected(7);  // beyond the last module
    EXPECT_FALSE(screen->hasOpenedModule());
}

TEST_P(CourseScreensTest, AfterAChaptersLastModuleTheCarouselComesBack) {
    install({2, 2});
    data::Course* course = current();
    data::CourseChapter* first = course->getChapters()[0];
    UIController* router = UIController::sharedInstance();
    // Builds the back stack by hand as it would stand inside a puzzle, so the test can start at
    // the module's end without opening the screens before it.
    for (SceneId id : {SceneId::CourseChapters, SceneId::CourseModules, SceneId::CoursePuzzle})
        router->rememberScene(id);

    // The chapter is passed as null and only the module is given. Index 1 is the last of two
    // modules, so completing it also ends the chapter.
    auto* progress = data::CourseProgressManager::create(course, nullptr, first->getCourseModules()[1]);
    ASSERT_TRUE(router->onCourseModuleComplete(progress));
    seconds(1);
    EXPECT_EQ(router->getTopSceneId(), SceneId::CourseChapters);
    // The entries for the modules and the puzzle have to go, and the carousel must not be entered
    // a second time. Otherwise going back from it would lead into the chapter just finished.
    EXPECT_EQ(router->getPreviousSceneId(), SceneId::Invalid);  // the carousel's own entry alone
    EXPECT_EQ(router->getCurrentChapter(), first);
    EXPECT_NE(runningScreen<CourseChapterSelector>(), nullptr);
}

TEST_P(CourseScreensTest, ANextModuleThatOpensNothingLeadsBackToTheModuleGrid) {
    install({3}, "virtual-world");
    data::Course* course = current();
    data::CourseChapter* chapter = course->getChapters()[0];
    UIController* router = UIController::sharedInstance();
    for (SceneId id : {SceneId::CourseChapters, SceneId::CourseModules, SceneId::CoursePuzzle})
        router->rememberScene(id);

    // Completes the first of three modules, so there is a next one, but its type opens nothing.
    // The router has to fall back to the grid and drop the puzzle's entry, leaving the grid above
    // the carousel.
    auto* progress = data::CourseProgressManager::create(course, nullptr, chapter->getCourseModules()[0]);
    ASSERT_TRUE(router->onCourseModuleComplete(progress));
    seconds(1);
    EXPECT_EQ(router->getTopSceneId(), SceneId::CourseModules);
    EXPECT_EQ(router->getPreviousSceneId(), SceneId::CourseChapters);
    EXPECT_NE(runningScreen<CourseModuleSelector>(), nullptr);
}

TEST_P(CourseScreensTest, AProjectModuleOpenedAgainInTheHubKeepsItsEntryAboveTheModuleGrid) {
    install({1}, "diy");
    // The module written by install() names project "p1", so its files go under projects/p1. An
    // index with an empty sprite list is enough for the project to open.
    const std::string projects = data::Course::getCoursesParentDir() + std::string(kGuid) + "/projects/p1/";
    runtime::Utils::makeDirs(projects);
    runtime::Utils::write(projects + "index.json", R"({"project":{"sprites":[]}})");
    data::Course* course = current();
    data::CourseModule* module = course->getChapters()[0]->getCourseModules()[0];
    UIController* router = UIController::sharedInstance();
    for (SceneId id : {SceneId::CourseChapters, SceneId::CourseModules}) router->rememberScene(id);
    // Checks the top two entries together: a second CourseProject entry would leave the top
    // correct but put the wrong scene below it.
    const auto expectAboveTheGrid = [router](std::string_view after) {
        EXPECT_EQ(router->getTopSceneId(), SceneId::CourseProject) << after;
        EXPECT_EQ(router->getPreviousSceneId(), SceneId::CourseModules) << after;
    };

    ASSERT_TRUE(router->goCourseModule(course, module));
    seconds(1);
    expectAboveTheGrid("opening");
    const Ref<data::CourseProgressManager> progress = data::CourseProgressManager::create(course, nullptr, module);
    // Redo at the module's end, and a save on going to the background that moved the project, open it in the hub on
    // display.
    ASSERT_TRUE(router->restartCurrentModule(progress));
    seconds(0.5);
    expectAboveTheGrid("a redo");
    auto* editor = dynamic_cast<editor::CourseProjectEditor*>(editor::Studio::sharedInstance()->getProjectEditor());
    ASSERT_NE(editor, nullptr);
    // Opens the module from the folder the editor is using at this moment, which is why the editor
    // is fetched first. Like the redo above, it must reuse the entry already there.
    ASSERT_TRUE(router->reopenCurrentModule(progress, editor->_getProjectDir(), nullptr));
    seconds(0.5);
    expectAboveTheGrid("opening it again");
    // A single step back has to reach the grid, which confirms that three openings left only one
    // entry.
    router->goBack();
    seconds(1);
    EXPECT_NE(runningScreen<CourseModuleSelector>(), nullptr);
    // Studio is a shared instance that outlives the test, so the editor is taken out of it here.
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

TEST_P(CourseScreensTest, PuzzlesAndProjectsInTurnEachHaveOneEntryAboveTheModuleGrid) {
    // Written by hand because install() gives every module the same type, while this test needs
    // the two kinds to alternate.
    const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
    runtime::Utils::makeDirs(root + chapterId(1));
    runtime::Utils::write(root + chapterId(1) + "/chapter.json",
                          R"({"modules":[{"id":"1","type":"puzzle","projectid":"p1","title":"One"},)"
                          R"({"id":"2","type":"diy","projectid":"p2","title":"Two"},)"
                          R"({"id":"3","type":"puzzle","projectid":"p3","title":"Three"},)"
                          R"({"id":"4","type":"diy","projectid":"p4","title":"Four"}]})");
    runtime::Utils::write(
        root + "course.json",
        fmt::format(R"({{"usn":1,"v":"3","title":"Steps","chapters":[{{"id":"{}"}}]}})", chapterId(1)));
    // Only the project modules get files of their own; the puzzles p1 and p3 are opened without
    // any here.
    for (std::string_view id : {"p2", "p4"}) {
        runtime::Utils::makeDirs(root + "projects/" + std::string(id));
        runtime::Utils::write(root + "projects/" + std::string(id) + "/index.json", R"({"project":{"sprites":[]}})");
    }
    data::Course* course = current();
    const auto& modules = course->getChapters()[0]->getCourseModules();
    UIController* router = UIController::sharedInstance();
    for (SceneId id : {SceneId::CourseChapters, SceneId::CourseModules}) router->rememberScene(id);

    ASSERT_TRUE(router->goCourseModule(course, modules[0]));
    seconds(1);
    const SceneId kinds[] = {SceneId::CoursePuzzle, SceneId::CourseProject, SceneId::CoursePuzzle,
                             SceneId::CourseProject};
    // Module 0 was opened above, so the loop starts at 1. Each round completes module i - 1 and
    // expects module i on top, for instance the project of module 2 after puzzle 1. The entry
    // below must stay the grid's throughout; if entries piled up, the previous scene would be the
    // last module's.
    for (size_t i = 1; i < modules.size(); ++i) {
        const Ref<data::CourseProgressManager> progress =
            data::CourseProgressManager::create(course, nullptr, modules[i - 1]);
        ASSERT_TRUE(router->onCourseModuleComplete(progress)) << i;
        seconds(1);
        EXPECT_EQ(router->getTopSceneId(), kinds[i]) << "module " << i + 1;
        EXPECT_EQ(router->getPreviousSceneId(), SceneId::CourseModules) << "module " << i + 1;
    }
    router->goBack();
    seconds(1);
    EXPECT_EQ(router->getTopSceneId(), SceneId::CourseModules);
    EXPECT_NE(runningScreen<CourseModuleSelector>(), nullptr);
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

// Pure arithmetic without a scene, hence a plain TEST that runs once and not per device.
TEST(CourseModuleSelectorRoom, TheMarginsShrinkTowardsTheirLeastAndNoFurther) {
    struct Case {
        float content, window, top, bottom;
    };
    const float m = 2;
    // With m = 2 the default room is 272 + 96 = 368 and the least is 240 + 16 = 256, so 112 can be
    // given up: 32 at the top and 80 at the bottom. The second case is 28 too tall, a quarter of
    // 112, so each margin gives up a quarter of its share: 272 - 8 = 264 and 96 - 20 = 76. The
    // third would need 368, so both margins stop at their least.
    for (const Case& c : {Case{100, 1536, 272, 96},              // fits: the default room
                          Case{1536 - 368 + 28, 1536, 264, 76},  // a quarter of the slack
                          Case{1536, 1536, 240, 16}}) {          // more than the slack: the least
        const auto room = CourseModuleSelector::fitVertically(c.content, c.window, m);
        EXPECT_FLOAT_EQ(room.top, c.top) << c.content;
        EXPECT_FLOAT_EQ(room.bottom, c.bottom) << c.content;
    }
}

// Each TEST_P of this suite runs once per device. Suites derived from this fixture are suites of
// their own to GoogleTest: they do not repeat these tests, and each needs its own instantiation,
// as at the end.
INSTANTIATE_TEST_SUITE_P(, CourseScreensTest, test::kBothDevices, test::deviceName);

// The teacher's links of the school edition

class CourseSignInTest : public CourseScreensTest {
protected:
    // Stands in for the web service, so signing in and its requests are answered within the test.
    test::LocalService server;
};

TEST_P(CourseSignInTest, ASignedInChildWithoutStarsIsToldOnceThatThoseWonBeforeDoNotComeAlong) {
    install({2, 1});
    // Chapter 1 has two modules, and both are completed as a guest, so there are stars to leave
    // behind.
    complete(current()->getChapters()[0], 2);
    // As signing in does: what the guest held is noted, then every course begins afresh.
    data::Course::rememberGuestProgress();
    // Has to come after the guest's progress was noted, for once it is reset there is nothing left
    // to note. The course is then set again, and the ASSERT confirms that it really starts without
    // completed modules.
    data::Course::resetAllProgress();
    data::Course* course = UIController::sharedInstance()->setCourse(kGuid, true);
    ASSERT_FALSE(course->getChapters()[0]->hasCompletedModule());
    test::signIn(server, {.username = "kid"});

    auto* screen = show(CourseChapterSelector::create(course, nullptr, false, nullptr));
    Ref<data::CourseProgressHttpContext> context = data::CourseProgressHttpContext::create();
    context->courseId = std::string(kGuid);
    util::JsonDocument reply;
    // A successful reply with no chapters: the account has no progress of its own, which together
    // with the noted guest stars is the case for the message.
    reply.Parse(R"({"result":true,"courseprogress":{"chapterprogress":[]}})");
    screen->onCourseProgressReceived(true, context, reply);
    seconds(1.1);
    EXPECT_TRUE(shows(tr("TEXT_COURSE_GUEST_STARS_STAY_BEHIND")));
    tap(tr("TEXT_OK"));
    seconds(1.1);
    // The very same reply is delivered again after the message was dismissed. Replies can arrive
    // more than once, and the message must not come back with each.
    screen->onCourseProgressReceived(true, context, reply);
    seconds(1.1);
    EXPECT_FALSE(shows(tr("TEXT_COURSE_GUEST_STARS_STAY_BEHIND"))) << "once";
}

class CourseTeacherLinksTest : public CourseScreensTest {
protected:
    // The setup is passed through so that a derived fixture can replace single replies of the
    // service. openURL is redirected into a list, which lets tests read the address without a
    // browser being started.
    explicit CourseTeacherLinksTest(test::TestService::Setup setup = {}) : server(std::move(setup)) {
        java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                           [this](const std::string& url) { opened.push_back(url); });
        platform::Settings::current().allFeatures = true;
        data::Prefs::setAppIdOverride(data::Prefs::kSchoolApp);
        // Summaries gathered before the app id was overridden would belong to the other edition,
        // so they are dropped after the switch. The destructor keeps the same order, first the id
        // and then the summaries.
        data::Course::clearCourseSummaries();
    }
    ~CourseTeacherLinksTest() override {
        platform::Settings::current().allFeatures = false;
        data::Prefs::clearAppIdOverride();
        data::Course::clearCourseSummaries();
    }
    // Lets the service finish its outstanding requests first, then runs the app for a while so
    // that the replies are taken up and acted on. The other way round, a check could come before
    // the reply.
    void settle() {
        server.settle();
        seconds(1.1);
    }

    test::LocalService server;
    std::vector<std::string> opened;
};

TEST_P(CourseTeacherLinksTest, ATeacherOpensTheAnswerKeysWithAOneTimeToken) {
    install({1});
    test::signIn(server, {.username = "tia", .role = std::string(service::User::kTeacher)});
    auto* screen = show(CourseChapterSelector::create(current(), nullptr, false, nullptr));
    ASSERT_NE(screen, nullptr);
    // This course has no dashboard: the answer keys stand alone at the right edge.
    EXPECT_FALSE(shows("Teacher dashboard"));
    ASSERT_EQ(screen->getTeacherLinks()->getChildrenCount(), 1u);
    const Node* link = screen->getTeacherLinks()->getChildren()[0];
    const float right = winSize().width - VexlorLayer::_getSafeMargin(dp(16));
    // A link's position is its middle, so half its width is added to reach the right edge, which
    // must lie one safe margin inside the window.
    EXPECT_NEAR(link->getPositionX() + link->getContentSize().width / 2, right, 0.5f);
    shot("course-teacher-links");

    tap("Answer keys");
    settle();
    ASSERT_EQ(opened.size(), 1u);
    // The token must be present and not empty, but its value is not fixed because it is issued
    // anew. The single /app/login request shows that one tap asks for one token.
    EXPECT_THAT(opened[0], testing::HasSubstr("contenttype=course-answer-keys&contentid=" + std::string(kGuid)));
    EXPECT_THAT(opened[0], testing::ContainsRegex("&t=[^&]+"));
    EXPECT_EQ(server.requests("/app/login").size(), 1u);
}

struct NumericTokenTest : CourseTeacherLinksTest {
    // Overrides only the login reply: it reports success, but otu_token is the number 5 where a
    // string is expected. A reader that took the field for text without checking its type would
    // fail here.
    NumericTokenTest()
        : CourseTeacherLinksTest(
              {.overrides = {{service::Method::Post, "/app/login", [](const service::Request&, service::Store&) {
                                  return service::Reply::bytes(R"({"result":true,"otu_token":5})", "application/json");
                              }}}}) {}
};

TEST_P(NumericTokenTest, ATokenThatIsNoTextOpensNothing) {
    install({1});
    test::signIn(server, {.username = "tia", .role = std::string(service::User::kTeacher)});
    show(CourseChapterSelector::create(current(), nullptr, false, nullptr));
    tap("Answer keys");
    settle();
    // Proves that the tap did reach the service. Without this check the empty list below would
    // also pass if the link had done nothing.
    EXPECT_EQ(server.requests("/app/login").size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_P(CourseTeacherLinksTest, OnlyTeachersOfTheSchoolEditionHaveLinks) {
    install({1});
    // No role is given, so this account is signed in to the school edition without being a
    // teacher. The container for the links still exists but must stay empty.
    test::signIn(server, {.username = "sam"});
    auto* screen = show(CourseChapterSelector::create(current(), nullptr, false, nullptr));
    EXPECT_EQ(screen->getTeacherLinks()->getChildrenCount(), 0u);
    EXPECT_FALSE(shows("Answer keys"));
}

INSTANTIATE_TEST_SUITE_P(, CourseSignInTest, test::kBothDevices, test::deviceName);
INSTANTIATE_TEST_SUITE_P(, CourseTeacherLinksTest, test::kBothDevices, test::deviceName);
INSTANTIATE_TEST_SUITE_P(, NumericTokenTest, test::kBothDevices, test::deviceName);

}
}
