/*
 * These tests move between the browsing screens through the router and the main menu's navigation,
 * with the service offline, and run on both devices. After a move they let the engine run, then
 * check the screen on display and the ids on the back stack, and in places the last category or
 * the stored kind of activity. The router and the preferences are shared singletons, so the
 * fixture clears the back stack before and after a test. The last two tests look at project
 * folders on disk instead.
 */
#include <gmock/gmock.h>

#include "appui/community/details/QVMyLikeSelector.h"
#include "appui/home/HomeScreen.h"
#include "appui/mcaddons/QVMCAddonSelector.h"
#include "appui/mcaddons/QVMyMCAddonSelector.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/projects/templates/TemplateSelector.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace appui {
namespace {

using namespace engine;
using data::ActivityType;

class BrowseRoutesTest : public test::OnBothDevices<> {
protected:
    BrowseRoutesTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        widgets::Navigation::install(&m_navigation);
        server.setOnline(false);
        // Home is not an entry of its own, so a test starts from a stack of size 0 and is back at
        // 0 when it returns home.
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~BrowseRoutesTest() override {
        // The router outlives the fixture, so entries left here would carry over into the next
        // test. The navigation is a member and must be uninstalled before it goes.
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    // A cross-fade in progress is itself the running scene, so the screen is taken from the scene
    // coming in. Null means no running scene or a screen of another type, which the tests use to
    // prove that a screen is not there.
    template <class Screen>
    static Screen* shown() {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<Screen*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    /// The stack, bottom first; the tests keep it to two entries.
    std::vector<SceneId> stack() const {
        // Reading the two ids leaves the stack untouched. With three or more entries the answer is
        // the single id Invalid, so a stack that has grown too deep fails the comparison instead
        // of passing with its lower entries unseen.
        switch (router.getBackStackSize()) {
            case 0: return {};
            case 1: return {router.getCurrentSceneId()};
            case 2: return {router.getPreviousSceneId(), router.getCurrentSceneId()};
            default: return {SceneId::Invalid};
        }
    }

    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
    AppNavigation m_navigation;
};

TEST_P(BrowseRoutesTest, InTheOtherLanguagesAPublishedListIsAnEntryOfItsOwnThatBackRebuildsWithItsCategory) {
    ASSERT_TRUE(router.goSearchRecentlyPublished());
    seconds(0.5);
    ASSERT_NE(shown<TemplateSelector>(), nullptr);
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::PublishedTemplates));
    ASSERT_NE(router.getLastProjectCategory(), nullptr);
    EXPECT_TRUE(router.getLastProjectCategory()->isPublished());

    // Another list clears the last category; the entry still knows its own.
    ASSERT_TRUE(router.goQVProjects());
    seconds(0.5);
    EXPECT_EQ(router.getLastProjectCategory(), nullptr);
    // The router's last category is null by now, so the title checked below can come only from
    // what the entry kept.
    router.goBack();
    seconds(0.5);
    // The screen is looked up again because going back builds a new one; a pointer from before the
    // move would not do.
    TemplateSelector* list = shown<TemplateSelector>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTitle(), "Recently Published");
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::PublishedTemplates));
    // The entry is marked as returned to, which tells a rebuilt screen apart from one opened for
    // the first time.
    EXPECT_TRUE(router.getCurrentState().getBool(stateKeys::kCameBack));

    router.goBack();
    seconds(0.5);
    EXPECT_EQ(router.getBackStackSize(), 0u);
}

TEST_P(BrowseRoutesTest, TheOwnListsTakeOneEntryAndMyProjectsLeadsToTheKindLookedAtLast) {
    data::Prefs* prefs = data::Prefs::prefs();
    // A category is set first so that the null checked below shows that opening the own projects
    // clears it.
    router.setLastProjectCategory(data::ProjectCategory::create({.id = "games"}));

    ASSERT_TRUE(router.goQVProjects());
    seconds(0.5);
    // Opening a list of one kind stores that kind, and dispatchProjects reads it later to choose
    // the list.
    EXPECT_EQ(prefs->getMyActivityType(), ActivityType::Coding);
    EXPECT_EQ(router.getLastProjectCategory(), nullptr);
    ASSERT_TRUE(router.goQVMyMCAddonSelector());
    seconds(0.5);
    EXPECT_EQ(prefs->getMyActivityType(), ActivityType::MinecraftResource);
    ASSERT_TRUE(router.goQVMyLikeSelector());
    seconds(0.5);
    // Three lists were opened in a row and one entry remains: each took the place of the one
    // before, so a single Back leaves them.
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::MyLikes));
    // The likes are of both kinds, so they leave the kind alone.
    EXPECT_EQ(prefs->getMyActivityType(), ActivityType::MinecraftResource);

    router.goHome();
    seconds(0.5);
    // The kind stored last was that of the add-ons, and neither the likes nor the way home changed
    // it, so the add-on list opens.
    ASSERT_TRUE(router.dispatchProjects());
    seconds(0.5);
    EXPECT_NE(shown<QVMyMCAddonSelector>(), nullptr);
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::MyAddons));

    // Opening the coding projects directly takes over the entry and stores their kind again, so
    // the next dispatch after home leads to them.
    ASSERT_TRUE(router.goQVProjects());
    seconds(0.5);
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::MyProjects));
    router.goHome();
    seconds(0.5);
    ASSERT_TRUE(router.dispatchProjects());
    seconds(0.5);
    EXPECT_NE(shown<QVMyProjectSelector>(), nullptr);
}

TEST_P(BrowseRoutesTest, AnAddOnCategoryOpensTheServicesTutorialsOrItsTemplates) {
    // A category's id, the file it is listed in, and the scene that the shared route is expected
    // to open for it.
    struct Case {
        const char* file;
        const char* id;
        SceneId scene;
    };
    for (const Case& each : {Case{QVFinder::kCategoryFile, "explore:tutorials", SceneId::AddonTutorials},
                             Case{QVMCAddonCategorySelector::kCategoryFile, "resource:block", SceneId::Addons}}) {
        // The stack is emptied for each case, because one entry is expected after the move.
        router.clearSceneBackStack();
        Ref<data::ProjectCategory> category = FinderCategoryFile::findInFlat(each.file, each.id);
        ASSERT_NE(category, nullptr) << each.id;
        ASSERT_TRUE(router.goQVMCAddonSelector(category)) << each.id;
        seconds(0.5);
        EXPECT_THAT(stack(), testing::ElementsAre(each.scene)) << each.id;
        // The pointers are compared, so the router must hold the very category it was given and
        // not an equal copy.
        EXPECT_EQ(router.getLastProjectCategory(), category.get()) << each.id;
        const bool tutorials = each.scene == SceneId::AddonTutorials;
        // For tutorials the first check wants its screen present and the second wants the other
        // absent; for the block category it is the reverse. One of the two types is thus on
        // display, not both.
        EXPECT_EQ(shown<QVMCServerControlledAddonSelector>() != nullptr, tutorials) << each.id;
        EXPECT_EQ(shown<QVMCAddonSelector>() != nullptr, !tutorials) << each.id;
    }

    // The tutorials' own route, from a list that is kept in its entry.
    router.clearSceneBackStack();
    ASSERT_TRUE(router.goQVMCAddonCategorySelector());
    seconds(0.5);
    ASSERT_TRUE(router.goQVMCAddonTutorialSelector(
        FinderCategoryFile::findInFlat(QVFinder::kCategoryFile, "explore:tutorials")));
    seconds(0.5);
    // Unlike the own lists, which replace one another, the tutorials go on top and leave the
    // categories below, so Back finds them again.
    EXPECT_THAT(stack(), testing::ElementsAre(SceneId::AddonCategories, SceneId::AddonTutorials));
    router.goBack();
    seconds(0.5);
    EXPECT_NE(shown<QVMCAddonCategorySelector>(), nullptr);
}

TEST_P(BrowseRoutesTest, TheMainMenusPlacesStartAFreshBackStack) {
    // The moves are kept as functions so that the loop can build the same two-entry stack before
    // making each of them.
    const std::vector<std::pair<const char*, std::function<void()>>> places{
        {"create", [&] { m_navigation.goToCreate(); }},
        {"projects", [&] { m_navigation.goToProjects(); }},
        {"community", [&] { m_navigation.goToExplore("Community"); }},
    };
    for (const auto& [name, go] : places) {
        SCOPED_TRACE(name);
        router.clearSceneBackStack();
        ASSERT_TRUE(router.goQVMCAddonCategorySelector());
        ASSERT_TRUE(router.goQVMCAddonTutorialSelector(
            FinderCategoryFile::findInFlat(QVFinder::kCategoryFile, "explore:tutorials")));
        seconds(0.5);
        // This guards the check after the move: a stack that went from 2 to 1 shows that the old
        // entries were dropped.
        ASSERT_EQ(router.getBackStackSize(), 2u);
        go();
        seconds(0.5);
        EXPECT_EQ(router.getBackStackSize(), 1u);
        // Had the old entries survived beneath the new place, this Back would show the tutorials
        // instead of home.
        router.goBack();
        seconds(0.5);
        EXPECT_EQ(router.getBackStackSize(), 0u);
        EXPECT_NE(shown<HomeScreen>(), nullptr);
    }
}

TEST_P(BrowseRoutesTest, ANewProjectIsACopyOfTheFirstTemplateOfItsKindAndNothingWithoutOne) {
    using Kind = widgets::Navigation::ProjectKind;
    const std::string temporary = data::CppUtil::getUserDataDir() + "temp_projects/";
    // No templates have been unpacked for this test yet, so there is nothing to copy: home stays
    // on display and no folder is made.
    m_navigation.createProject(Kind::Coding);
    seconds(1);
    EXPECT_NE(shown<HomeScreen>(), nullptr);
    EXPECT_TRUE(runtime::Utils::getSubDirs(temporary).empty());

    // Seeding is called directly, without showing its screen, to unpack the template archive into
    // the support folder before the second attempt.
    SeedScreen::Job job;
    job.supportDir = data::CppUtil::getAppSupportDir();
    job.templatesArchive = FileUtils::sharedInstance()->find("templates.zip");
    SeedScreen::seed(job);
    m_navigation.createProject(Kind::Minecraft);
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(temporary);
    // The copy's folder name is not known beforehand, so the folder is found by listing. The empty
    // listing above makes this one the work of the second call.
    ASSERT_EQ(folders.size(), 1u);
    const std::string document = runtime::Utils::readFile(temporary + folders[0] + "/index.json");
    // The pattern leaves out the closing quote, so a name with something added, such as "My Mod
    // 2", matches as well.
    EXPECT_THAT(document, testing::HasSubstr(R"("projectName":"My Mod)"));
    // The studio is shared and outlives the test, so it has to let go of the editor opened here.
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

TEST_P(BrowseRoutesTest, ClearingTheProjectCachesEmptiesTheProjectsFolderOfAllButUnsentWork) {
    const data::ProjectItem* synced = test::makeProject("synced");
    const data::ProjectItem* unsent = test::makeProject("unsent");
    ASSERT_TRUE(synced->isReady() && unsent->isReady());
    // One project is recorded as in step and the other is not; that record is the only difference
    // made between them.
    ASSERT_TRUE(data::ProjectItem::recordInStep(synced->getDirWithSingleSlash(), 7));
    m_navigation.clearProjectCaches();
    // The exact match checks both halves: the recorded project's folder is gone, and the unsent
    // one is still there.
    EXPECT_THAT(runtime::Utils::getSubDirs(data::ProjectItem::getUserProjectParentDir()),
                testing::ElementsAre("unsent"));
}

INSTANTIATE_TEST_SUITE_P(, BrowseRoutesTest, test::kBothDevices, test::deviceName);

}
}
