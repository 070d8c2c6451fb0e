/*
 * Puts the two template list screens on show against a local service and checks what a child sees
 * offline, after an empty or failed answer, and after choosing a card. The fixture installs the
 * navigation and the text lookup before a test body runs and leaves the service offline, so a test
 * that needs answers switches it on first. Each screen goes to the Director inside a scene and
 * then gets simulated time, because requests, answers and scene changes need it to take effect.
 * Opened projects are judged through the shared Studio and router, whose state the fixture clears
 * again when a test ends.
 */
#include <filesystem>

#include "appui/projects/templates/QVTemplateSelector.h"
#include "appui/projects/templates/TemplateSelector.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "designer/players/ProjectPlayer.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SpriteButton.h"

namespace appui {
namespace {

using namespace engine;

/// The list of templates of the other languages, offline with nothing fetched before.
class TemplateSelectorTest : public test::OnBothDevices<> {
protected:
    TemplateSelectorTest() {
        // The installed navigation is a member of the fixture, so the destructor has to withdraw
        // the pointer before that member is destroyed.
        widgets::Navigation::install(&navigation);
        VexlorI18N::initAppLanguage();
        // The tests name most texts by key, such as TEXT_SAMPLES_NONE, so the lookup has to be in
        // place before the first search for a text.
        desktop::Target::setTextLookup(&VexlorI18N::find);
        server.setOnline(false);
        router.clearSceneBackStack();
    }
    ~TemplateSelectorTest() override {
        // The Studio is shared by all tests in the process: an editor opened here would still be
        // set when the next one starts.
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    // Puts a TemplateSelector for the games category on show and lets half a second pass. The
    // caller gets a plain pointer and owns nothing, so it should be used only while that scene is
    // up.
    TemplateSelector* open() {
        auto* category = data::ProjectCategory::create({.id = "games", .name = "Games"});
        auto* screen = TemplateSelector::create(category, nullptr);
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
        seconds(0.5);
        return screen;
    }

    AppNavigation navigation;
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(TemplateSelectorTest, OfflineWithNothingFetchedItAsksForTheInternet) {
    TemplateSelector* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCardCount(), 0);
    EXPECT_TRUE(shows("TEXT_SAMPLES_DOWNLOAD"));
    // Offline there is nothing to wait for, so the downloading text must be gone and not merely
    // joined by the request for a connection.
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
}

TEST_P(TemplateSelectorTest, OnlineTheWaitEndsWithWhatTheServiceAnswered) {
    server.setOnline(true);
    // The order matters: the first half second lets the screen send its request, settling lets the
    // service answer, and the last stretch lets the screen act on that answer.
    const auto show = [&](TemplateListScreen* screen) {
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
        seconds(0.5);
        test::LocalService::settle();
        seconds(0.3);
    };
    // No template in the category: both screens say so instead of waiting on.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "TemplateSelector" : "QVTemplateSelector");
        auto* category = data::ProjectCategory::create({.id = "no-such-shelf", .name = "Empty"});
        // Both branches of a conditional need one common type. Casting the first to the shared
        // base lets the second pointer convert to it.
        show(older ? static_cast<TemplateListScreen*>(TemplateSelector::create(category, nullptr))
                   : QVTemplateSelector::create(category, nullptr));
        // The text alone could also come from a screen that never asked, so the request itself is
        // checked too.
        EXPECT_FALSE(server.requests("/app/searchprojects").empty());
        EXPECT_TRUE(shows("TEXT_SAMPLES_NONE"));
        EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
    }
    shot("empty");

    // Only the search path fails here. A server error must read differently from an empty answer:
    // TEXT_SAMPLES_FAILED and not TEXT_SAMPLES_NONE.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchprojects"});
    show(QVTemplateSelector::create(data::ProjectCategory::create({.id = "games-2", .name = "Games"}), nullptr));
    EXPECT_TRUE(shows("TEXT_SAMPLES_FAILED"));
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
}

TEST_P(TemplateSelectorTest, AnEmptyCategoryOnlineShowsItsOwnPictureAndWordsWhenItHasThem) {
    server.setOnline(true);
    // The category is filled from JSON because its own picture and message come in as the fields
    // zrimg and zrmsg. Both must then replace the general TEXT_SAMPLES_NONE.
    util::JsonDocument entry;
    ASSERT_TRUE(util::JsonUtils::readFromString(
        entry, R"({"id":"no-such-shelf","name":"Soon","zrimg":"projects/no-screenshot.png","zrmsg":"Coming soon!"})"));
    auto* category = data::ProjectCategory::create();
    category->deserialize(entry);
    Director::sharedInstance()->replaceScene(
        VexlorSceneBase::createWithLayer(QVTemplateSelector::create(category, nullptr)));
    seconds(0.5);
    test::LocalService::settle();
    seconds(0.3);
    EXPECT_TRUE(shows("Coming soon!"));
    EXPECT_TRUE(shows("projects/no-screenshot.png"));
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
    EXPECT_FALSE(shows("TEXT_SAMPLES_NONE"));
}

TEST_P(TemplateSelectorTest, APublishedListFetchesWholeProjectsSoThatItsCardsShowAndOpen) {
    server.setOnline(true);
    auto* category = data::ProjectCategory::create({.name = "Recently Published", .published = true});
    auto* screen = TemplateSelector::create(category, nullptr);
    Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
    seconds(0.5);
    // Cards arrive one request at a time, so this polls: each pass settles the service and runs a
    // tenth of a second, until the named card is visible and at least two whole projects were
    // asked for.
    waitUntil(
        [&] {
            test::LocalService::settle();
            seconds(0.1);
            return shows("Banana Catch") && server.requests("/app/getproject").size() >= 2;
        },
        "the published projects");
    // A published list takes its pictures from the projects it fetches, so no separate screenshot
    // request may appear.
    EXPECT_TRUE(server.requests("/app/getprojectscreenshot").empty());
    EXPECT_GT(screen->getCardCount(), 1);

    tap("Banana Catch");
    seconds(1);
    EXPECT_TRUE(editor::Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
}

TEST_P(TemplateSelectorTest, ACardWithoutATemplateStartsANewProjectInTheEditor) {
    TemplateSelector* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::string temporary = data::CppUtil::getUserDataDir() + "temp_projects/";
    SeedScreen::Job job;
    job.supportDir = data::CppUtil::getAppSupportDir();
    job.templatesArchive = FileUtils::sharedInstance()->find("templates.zip");
    // Seeding comes before the card is chosen, because the new project starts from a template that
    // has to be on the device by then.
    SeedScreen::seed(job);

    // The button carries a sprite and no project, which is the case of a card without a template.
    screen->cardSelected(SpriteButton::create(makeSprite("blank.png")));
    seconds(1);
    EXPECT_TRUE(editor::Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(temporary);
    // This has to stop the test on failure, since the next check reads folders[0].
    ASSERT_EQ(folders.size(), 1u);
    // The blank template's name, numbered as every new project is.
    EXPECT_THAT(runtime::Utils::readFile(temporary + folders[0] + "/index.json"),
                testing::HasSubstr(R"("projectName":"My Project 1")"));
}

TEST_P(TemplateSelectorTest, ATemplateOpensAsACopyButOneWithADescriptionPlays) {
    const std::string temporary = data::CppUtil::getUserDataDir() + "temp_projects/";
    // Catch has no description, so it opens as a copy and leaves one temporary folder. Story has
    // one, so it plays and leaves none.
    const struct {
        const char* name;
        bool described;
    } cases[] = {{"Catch", false}, {"Story", true}};
    for (const auto& [name, described] : cases) {
        SCOPED_TRACE(name);
        std::string document = test::projectDocument(name);
        // The field goes in right before the projectName key and brings its own trailing comma,
        // which keeps the JSON valid.
        if (described) document.insert(document.find("\"projectName\""), R"("description":"Read me first",)");
        Ref<data::ProjectItem> sample =
            test::makeCachedProject(std::string("explore/games/") + name, name, {{"index.json", document}});
        ASSERT_TRUE(sample->isReady());
        auto* screen = QVTemplateSelector::create(data::ProjectCategory::create({.id = "games", .name = "Games"}), {});
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
        seconds(0.5);
        screen->cardSelected(sample);
        seconds(1);
        ASSERT_TRUE(editor::Studio::isOnDisplay());
        // The cast gives null for any editor that is not a player, and the pointer then converts
        // to false.
        const bool plays = dynamic_cast<editor::ProjectPlayer*>(editor::Studio::sharedInstance()->getProjectEditor());
        EXPECT_EQ(plays, described);
        // A copy is the child's own, in a folder of its own; a played template stays where it is.
        EXPECT_EQ(runtime::Utils::getSubDirs(temporary).size(), described ? 0u : 1u);
        // The editor is dropped before its folder is deleted. Without the deletion the copy made
        // for Catch would still be counted for Story, which expects 0 folders. Removing a folder
        // that does not exist is no error.
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        std::filesystem::remove_all(temporary);
    }
}

TEST_P(TemplateSelectorTest, AClassProjectIsMarkedNewUntilItIsOpened) {
    auto* category = data::ProjectCategory::create({.id = "teacherprojects", .name = "Class"});
    const std::string dir = category->getDir();
    test::makeProjectFolder(dir + "c1c1c1c1c1c1c1c1c1c1c1c1", {{"index.json", test::projectDocument("Class Robot")}});
    test::makeProjectFolder(dir + "c2c2c2c2c2c2c2c2c2c2c2c2", {{"index.json", test::projectDocument("Seen Robot")}});
    // Only the second project is recorded as seen, and this happens before the screen lists the
    // folder.
    data::Prefs::prefs()->setSeenClassProjectId("c2c2c2c2c2c2c2c2c2c2c2c2");
    auto* screen = QVTemplateSelector::create(category, nullptr);
    Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
    seconds(0.5);
    // Keyed by name, so the order of the list does not matter. The references also keep the items
    // alive after the screen has given way to the editor, when the id is read once more.
    std::map<std::string, Ref<data::ProjectItem>> listed;
    for (const auto& item : screen->getItems()) listed[item->getName()] = item;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed["Class Robot"]->isNewClassProject());
    EXPECT_FALSE(listed["Seen Robot"]->isNewClassProject());

    // Opening it makes it the child's own class project, and it is new no more.
    screen->cardSelected(listed["Class Robot"]);
    seconds(1);
    EXPECT_TRUE(data::Prefs::prefs()->hasSeenClassProjectId(listed["Class Robot"]->getId()));
}

// The empty first argument leaves the suite without a prefix. Each test runs once per device and
// is named after it.
INSTANTIATE_TEST_SUITE_P(, TemplateSelectorTest, test::kBothDevices, test::deviceName);

}
}
