// The links of messages and of the host: what each shape reads as, and where the router goes with it.

#include <gmock/gmock.h>

#include "appui/ads/AdSelector.h"
#include "appui/home/HomeScreen.h"
#include "appui/links/DeepLink.h"
#include "appui/projects/templates/TemplateSelector.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/courses/CourseSummary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectCatalog.h"
#include "designer/Studio.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Shape = DeepLink::Shape;

// Holds one text and the shape it should read as. The text is a view onto a string literal, which
// lives as long as the program, so the table owns nothing.
struct ShapeCase {
    std::string_view text;
    std::optional<Shape> shape;  ///< none: ignored
};

TEST(DeepLinkParse, TellsTheShapesApartAndIgnoresTheRest) {
    // Apart from web addresses, the pieces between slashes tell the shapes apart: "x/home" has two
    // and is a Name, "a/b/home" has three and is a Path, "home" has one and "a/b/c/d" has four, so
    // both are ignored. "a/b" is a Name too, because parse judges the form and leaves it to the
    // router to know the name.
    const ShapeCase cases[] = {
        {"https://example.org/a/b/c", Shape::Web},
        {"http:x", Shape::Web},
        {"x/http://example.org", std::nullopt},  // "http:" only later: four pieces
        {"x/home", Shape::Name},
        {"a/b/home", Shape::Path},
        {"launchlesson/course/chapter?onError=doNothing", Shape::Path},
        {"scheme://home", std::nullopt},  // a path form whose address has no three segments
        {"a/b", Shape::Name},
        {"home", std::nullopt},
        {"a/b/c/d", std::nullopt},
        {"", std::nullopt},
        {"x/home?a=1?b=2", std::nullopt},  // two "?"
    };
    for (const ShapeCase& one : cases) {
        const std::optional<DeepLink> link = DeepLink::parse(one.text);
        EXPECT_EQ(link.has_value(), one.shape.has_value()) << one.text;
        // When the two sides disagree, the line above has already recorded it; this guard keeps an
        // empty optional from being dereferenced.
        if (link && one.shape) {
            EXPECT_EQ(link->shape(), *one.shape) << one.text;
        }
    }
}

TEST(DeepLinkParse, ReadsSegmentsNamesAndQueries) {
    // The query is cut off before the segments are split, so "mcaddons" comes out without it, and
    // %20 in a value is read as a space.
    const auto path = DeepLink::parse("any/templates/mcaddons?category=skins%20and%20more&x=1");
    // FAIL returns from the test, so the lines below it can dereference the link.
    if (!path) FAIL() << "the link is not read";
    EXPECT_THAT(path->segments(), ElementsAre("any", "templates", "mcaddons"));
    EXPECT_EQ(path->value("category"), "skins and more");

    // The query is a list of pairs, not a map: it keeps the order of the link and both values of
    // "pid". A name without "=", such as "flag", has the empty value.
    const auto name = DeepLink::parse("x/project?action=play&pid=abc&pid=second&flag");
    if (!name) FAIL() << "the link is not read";
    EXPECT_EQ(name->name(), "project");
    EXPECT_THAT(name->query(),
                ElementsAre(Pair("action", "play"), Pair("pid", "abc"), Pair("pid", "second"), Pair("flag", "")));
    EXPECT_EQ(name->value("pid"), "abc");  // the first of a name
    EXPECT_EQ(name->value("missing"), "");
    // Through value() a missing name cannot be told from an empty one; _getValue lets the caller
    // choose what a missing name gives.
    EXPECT_EQ(DeepLink::_getValue(name->query(), "missing", "fallback"), "fallback");

    // The escaped slash does not count as a separator, so the link still has two pieces and is a
    // Name. The id is decoded on reading: a%2Fb gives a/b.
    const auto course = DeepLink::parse("x/course?id=a%2Fb");
    if (!course) FAIL() << "the link is not read";
    EXPECT_EQ(DeepLink::_getValue(course->addressQuery(), "id"), "a/b");
}

TEST(DeepLinkParse, AnAddressWithAPortIsNoLink) {
    // The port in the host part is enough to have this address refused.
    EXPECT_FALSE(DeepLink::parse("//host:8080/templates/mcaddons"));
    // This one splits into three pieces like a path link, yet is refused as well; %zz is no valid
    // escape, since two hex digits have to follow the percent sign.
    EXPECT_FALSE(DeepLink::parse("a:/b/%zz"));
}

// What the platform was asked to show. Not the fixture's: the platform's methods outlive a test.
std::vector<std::string> pages;
// Addresses passed to openURL land here, while loginWebView and showWebPage both add to the list
// above. The fixture's constructor empties the two lists, so each test counts its own calls.
std::vector<std::string> browsed;

// Starts each test at home with an empty back stack, records what the platform is asked to open,
// and gives the tests a way to follow a link and see which screen results.
class DeepLinkRoutesTest : public test::OnBothDevices<> {
protected:
    DeepLinkRoutesTest() {
        VexlorI18N::initAppLanguage();
        // A process-wide setting, which the destructor puts back to false so that it does not leak
        // into other tests.
        platform::Settings::current().allFeatures = true;
        SeedScreen::seedCourseTables();
        // The lambdas capture nothing and write to lists outside the fixture, so they stay valid
        // after this object is gone.
        java::defineStatic(data::cppVexlorHelper.classPath(), "loginWebView",
                           [](const std::string& url, const java::Map&) { pages.push_back(url); });
        java::defineStatic(data::cppVexlorHelper.classPath(), "showWebPage",
                           [](const std::string& url, const java::Map&) { pages.push_back(url); });
        java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                           [](const std::string& url) { browsed.push_back(url); });
        // Entries of an earlier test are dropped here; without this the size checks on the lists
        // would depend on the order of the tests.
        pages.clear();
        browsed.clear();
        // The stack is cleared before going home, so a screen left by an earlier test cannot be
        // returned to or counted in the depth.
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~DeepLinkRoutesTest() override {
        router.clearSceneBackStack();
        platform::Settings::current().allFeatures = false;
    }

    // During a cross fade the running scene is the transition itself, which does not hold the
    // screen layer directly; the scene that is fading in is searched instead. Gives null when no
    // scene runs or the scene has no such layer.
    Node* screenOnDisplay() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? running->getChildByTag(tags::kScreenLayer) : nullptr;
    }

    // Gives the scene change half a second after the link is handed over, so that callers can
    // check the result at once.
    void follow(const std::string& link) {
        router.goDeepLink(link);
        seconds(0.5);
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // service is there both for the first goHome and for the last clearing of the stack.
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(DeepLinkRoutesTest, MalformedAndUnknownLinksLeaveEverythingAsItWas) {
    // Starts away from home: a bad link that fell back to the home screen would go unnoticed if
    // the test began there.
    router.goQVMCAddonCategorySelector();
    seconds(0.5);
    Node* before = screenOnDisplay();
    const size_t depth = router.getBackStackSize();
    // The list mixes texts that do not parse, such as "x/home?a?b", with well-formed links that
    // fail later: an unknown name, an unknown action, a missing or unknown id, and ids such as
    // ".." or "a/b" that would step out of their place in a path.
    for (const std::string link : {"a/b/home", "scheme://home", "x/nothing", "x/home?a?b", "x/mcaddon?action=edit",
                                   "x/mcaddon?action=edit&id=..", "x/mcaddon?action=edit&id=a/b",
                                   "x/project?action=play&pid=../../evil", "x/project?action=fly", "x/course",
                                   "x/course?id=no-such-course", "launchlesson/no-such-course/ch?onError=doNothing",
                                   "launchlesson/no-such-course?onError=doNothing", "a/b/c/d", ""}) {
        follow(link);
        // Comparing the pointers is stricter than comparing scene ids: a second copy of the same
        // screen would count as a change too.
        EXPECT_EQ(screenOnDisplay(), before) << link;
        EXPECT_EQ(router.getBackStackSize(), depth) << link;
    }
    // Checked once after the loop, since the lists gather the calls of all the links.
    EXPECT_THAT(pages, IsEmpty());
    EXPECT_THAT(browsed, IsEmpty());
}

TEST_P(DeepLinkRoutesTest, WebAddressesOpenInTheBrowserAndHomeLinksGoHome) {
    follow("https://example.org/page");
    EXPECT_THAT(browsed, ElementsAre("https://example.org/page"));

    router.goQVMCAddonCategorySelector();
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonCategories);
    follow("x/home");
    // The home screen has no scene id of its own and reports Invalid, so the next line checks the
    // type of the screen as well.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
}

TEST_P(DeepLinkRoutesTest, TheAdsLinkOpensThePageOfItsId) {
    follow("x/ads?id=vexlor-tots");
    auto* ads = dynamic_cast<AdSelector*>(screenOnDisplay());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Ads);
    // The scene id would be the same for every page of the selector; the id of the page in front
    // shows that the link chose the right one.
    EXPECT_EQ(ads->getPages()[static_cast<size_t>(ads->getCurrentPage())]->getDeepLinkId(), "vexlor-tots");
}

// The first context is passed on as it is; "signinhomeparent" is not one of the notification
// contexts and arrives as "notificationregister". Both links open one page each, in the order
// followed.
TEST_P(DeepLinkRoutesTest, SignInLinksKeepOnlyTheNotificationContexts) {
    follow("x/signinreg?ctx=notificationsignin");
    follow("x/signinreg?ctx=signinhomeparent");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[0], HasSubstr("ctx=notificationsignin&orig=default"));
    EXPECT_THAT(pages[1], HasSubstr("ctx=notificationregister&orig=default"));
}

TEST_P(DeepLinkRoutesTest, AnAddonIdIsEncodedIntoTheEditorsAddress) {
    follow("x/mcaddon?action=edit&id=my%20addon");
    ASSERT_EQ(pages.size(), 1u);
    // %2520 is an escaped %20: decoding the address once gives my%20addon, and decoding again
    // gives "my addon". An id put in with one escape fewer would fail here.
    EXPECT_THAT(pages[0], HasSubstr("/minecraft/editor/my%2520addon?"));
}

TEST_P(DeepLinkRoutesTest, TheAddonTemplatesLinkWithoutACategoryOpensTheChooser) {
    follow("any/templates/mcaddons");
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonCategories);
}

TEST_P(DeepLinkRoutesTest, TheCreateLinkCopiesTheFirstTemplateOnlyWhenThereIsOne) {
    // No templates have been seeded yet, so the link has nothing to copy: no editor opens and no
    // project is left behind.
    follow("x/project?action=create&mode=paint");
    EXPECT_FALSE(editor::Studio::isOnDisplay());
    EXPECT_TRUE(data::ProjectCatalog::getProjectsStatic().empty());

    // Unpacks the template archive into the app's support directory, which gives the same link
    // something to copy.
    SeedScreen::Job job;
    job.supportDir = data::CppUtil::getAppSupportDir();
    job.templatesArchive = FileUtils::sharedInstance()->find("templates.zip");
    SeedScreen::seed(job);
    // Stops here if the seeding yielded nothing, because the checks below would then fail for a
    // reason that has nothing to do with the link.
    ASSERT_FALSE(data::ProjectCatalog::getProjectTemplates().empty());
    follow("x/project?action=create&mode=paint");
    EXPECT_TRUE(editor::Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    EXPECT_EQ(data::ProjectCatalog::getProjectsStatic().size(), 1u);
    // The studio is a shared instance that outlives the test, so the editor opened by the link is
    // taken off it before the fixture is torn down.
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

TEST_P(DeepLinkRoutesTest, TheNameLinksOpenTheListsTheyName) {
    // Cases that leave selectedTab out keep -1, which skips the tab check. Both likes links lead
    // to the same scene, so the tab is what tells them apart: 1 for add-ons, 0 for projects. An
    // unknown template category falls back to the finder.
    const struct {
        std::string_view link;
        SceneId scene;
        int selectedTab = -1;  ///< of the likes, where it matters
    } cases[] = {
        {"x/mcaddons?category=mylikes", SceneId::MyLikes, 1},
        {"x/projects?category=mylikes", SceneId::MyLikes, 0},
        {"x/projects?category=published", SceneId::MyProjects},
        {"x/templates", SceneId::Finder},
        {"x/templates?category=no-such-category", SceneId::Finder},
        {"x/templates?category=animation", SceneId::Templates},
        {"x/templates?category=teacherprojects", SceneId::Templates},
        {"x/community?category=published:recent", SceneId::Community},
        {"x/community?category=published:mylikes", SceneId::Community},
        {"any/community/mcaddons?category=published:recent", SceneId::Community},
        {"x/ads", SceneId::Ads},
    };
    for (const auto& one : cases) {
        // Neighbouring cases expect the same scene, so each starts from home again; otherwise a
        // link that did nothing would pass on the screen of the case before.
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
        follow(std::string(one.link));
        EXPECT_EQ(router.getCurrentSceneId(), one.scene) << one.link;
        if (one.selectedTab >= 0) {
            // The tab is read from the saved state, so the state has to be saved first. If the
            // screen stores no tab, the default of -1 matches no expected value.
            router.saveInstanceState();
            EXPECT_EQ(router.getCurrentState().getInteger("selectedTab", -1), one.selectedTab) << one.link;
        }
    }
}

TEST_P(DeepLinkRoutesTest, TheClassProjectsOpenFromTheirLinkAndTheirTileInEveryLanguage) {
    data::CourseSummary tile;
    tile.guid = "teacher-projects";
    for (const char* language : {"en", "de"}) {
        // Set before going home, so the screens that follow are built in this language.
        VexlorI18N::setLanguage(language);
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
        follow("x/templates?category=teacherprojects");
        // The other languages list templates on a screen of their own.
        if (std::string_view(language) == "en") {
            EXPECT_EQ(router.getCurrentSceneId(), SceneId::Templates);
        } else {
            EXPECT_NE(dynamic_cast<TemplateSelector*>(screenOnDisplay()), nullptr) << language;
        }
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
        // Unlike the link, the tile leads to the same scene in both languages.
        router.goCourse(tile);
        seconds(0.5);
        EXPECT_EQ(router.getCurrentSceneId(), SceneId::Templates) << language;
    }
    // The language is shared by the whole process. The loop uses EXPECT and not ASSERT, so a
    // failed check does not skip this line.
    VexlorI18N::setLanguage("en");
}

// Runs each test of the fixture once per device; the empty prefix keeps the test names short.
INSTANTIATE_TEST_SUITE_P(, DeepLinkRoutesTest, test::kBothDevices, test::deviceName);

}
}
