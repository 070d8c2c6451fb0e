#include "appui/projects/templates/QVTemplateSelector.h"
#include "appui/projects/templates/TemplateSelector.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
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
        widgets::Navigation::install(&navigation);
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        server.setOnline(false);
        router.clearSceneBackStack();
    }
    ~TemplateSelectorTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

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
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
}

TEST_P(TemplateSelectorTest, OnlineTheWaitEndsWithWhatTheServiceAnswered) {
    server.setOnline(true);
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
        show(older ? static_cast<TemplateListScreen*>(TemplateSelector::create(category, nullptr))
                   : QVTemplateSelector::create(category, nullptr));
        EXPECT_FALSE(server.requests("/app/searchprojects").empty());
        EXPECT_TRUE(shows("TEXT_SAMPLES_NONE"));
        EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
    }
    shot("empty");

    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchprojects"});
    show(QVTemplateSelector::create(data::ProjectCategory::create({.id = "games-2", .name = "Games"}), nullptr));
    EXPECT_TRUE(shows("TEXT_SAMPLES_FAILED"));
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));
}

TEST_P(TemplateSelectorTest, APublishedListFetchesWholeProjectsSoThatItsCardsShowAndOpen) {
    server.setOnline(true);
    auto* category = data::ProjectCategory::create({.name = "Recently Published", .published = true});
    auto* screen = TemplateSelector::create(category, nullptr);
    Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
    seconds(0.5);
    waitUntil(
        [&] {
            test::LocalService::settle();
            seconds(0.1);
            return shows("Banana Catch") && server.requests("/app/getproject").size() >= 2;
        },
        "the published projects");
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
    SeedScreen::seed(job);

    screen->cardSelected(SpriteButton::create(makeSprite("blank.png")));
    seconds(1);
    EXPECT_TRUE(editor::Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(temporary);
    ASSERT_EQ(folders.size(), 1u);
    // The blank template's name, numbered as every new project is.
    EXPECT_THAT(runtime::Utils::readFile(temporary + folders[0] + "/index.json"),
                testing::HasSubstr(R"("projectName":"My Project 1")"));
}

INSTANTIATE_TEST_SUITE_P(, TemplateSelectorTest, test::kBothDevices, test::deviceName);

}
}
