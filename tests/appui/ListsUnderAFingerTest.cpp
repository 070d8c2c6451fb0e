// The list screens whose list comes in from the service while a finger is on one of their cards: the list waits for
// the finger to lift, so that the tap still counts, and comes in afterwards.

#include <functional>

#include "appui/community/browse/QVCommunity.h"
#include "appui/community/browse/QVCommunityPanel.h"
#include "appui/mcaddons/QVMyMCAddonSelector.h"
#include "appui/myprojects/I18NProjectSelector.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/projects/templates/QVTemplateSelector.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/Query.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;
using test::Device;

class ListsUnderAFingerTest;

/// A list screen, what a finger presses on it, the reply that rebuilds its list, and where the tap leads.
struct ListScreen {
    const char* name;
    /// Shows the screen with its first list in.
    std::function<void(ListsUnderAFingerTest&)> open;
    /// A target, or null for the middle of the first card's picture.
    const char* pressed;
    /// The table whose first card is pressed, when `pressed` is null.
    std::function<VexlorMultiColumnTableView*(ListsUnderAFingerTest&)> table = nullptr;
    /// Answers a request that the screen's list waits for, and comes back once the list has the reply.
    std::function<void(ListsUnderAFingerTest&)> reply;
    /// The names listed, to tell whether the list has been rebuilt.
    std::function<size_t(ListsUnderAFingerTest&)> count;
    SceneId opens;
};

class ListsUnderAFingerTest : public test::EngineTest,
                              public testing::WithParamInterface<std::tuple<Device, const ListScreen*>> {
public:
    ListsUnderAFingerTest() : EngineTest(std::get<0>(GetParam())) {
        data::Prefs::prefs()->sync();
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        widgets::Navigation::install(&navigation);
        router.clearSceneBackStack();
    }
    ~ListsUnderAFingerTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
        data::MyMCAddonManager::m_MCAddonScreenshotDownloads.removeAllObjects();
    }

    static Node* running() {
        Scene* scene = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
        return scene ? scene->getChildByTag(tags::kScreenLayer) : nullptr;
    }
    template <class Screen>
    static Screen* screen() {
        return dynamic_cast<Screen*>(running());
    }
    static QVCommunityPanel* communityPanel() {
        auto* community = screen<QVCommunity>();
        return community ? dynamic_cast<QVCommunityPanel*>(community->getPanelView()->getCurrentTabPanel()) : nullptr;
    }

    void show(VexlorLayer* layer) {
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(layer));
        settle();
    }
    void settle() {
        seconds(0.5);
        test::LocalService::settle();
        frames(2);
    }

    /// One of the installation's add-ons.
    void giveAddon(const std::string& id, const std::string& name, std::int64_t modified) {
        const std::string query = data::Query::client().str();
        const std::string owner = "install:" + query.substr(3, query.find('&') - 3);
        server.withStore([&](service::Store& store) {
            store.db.run(
                "INSERT INTO user_mcaddons(id, owner, source, name, kind, modified, published) "
                "VALUES(?, ?, ?, ?, ?, ?, 0)",
                id, owner, "zombie-dance", name, "addon", modified);
        });
    }

    test::LocalService server;
    AppNavigation navigation;
    UIController& router = *UIController::sharedInstance();
};

/// My Projects, in either of its forms: one project listed, and a second one that the next sync brings.
template <typename Selector>
ListScreen projectSelector(const char* name, const char* pressed, SceneId opens) {
    return {
        .name = name,
        .open =
            [](ListsUnderAFingerTest& test) {
                test::signIn(test.server, {.username = "robin"});
                test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa1", "Rocket Race", {{"local.txt", "1700000400"}});
                test.show(Selector::create(ProjectFilterType::All, nullptr));
            },
        .pressed = pressed,
        .reply =
            [](ListsUnderAFingerTest& test) {
                test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa2", "Dancing Cat", {{"local.txt", "1700000500"}});
                test.screen<Selector>()->retrySyncProjectList();
                test::LocalService::settle();
            },
        .count = [](ListsUnderAFingerTest& test) { return test.screen<Selector>()->getItems().size(); },
        .opens = opens,
    };
}

// The create card opens the finder for Android, since the desktop host says that it is Android.
const ListScreen kMyProjects =
    projectSelector<QVMyProjectSelector>("MyProjects", "projects/qv-stack-create.png", SceneId::FinderForAndroid);

const ListScreen kMyAddons{
    .name = "MyAddons",
    .open =
        [](ListsUnderAFingerTest& test) {
            test.giveAddon("mine-a", "Alpha", 100);
            test.show(QVMyMCAddonSelector::create(ProjectFilterType::All, nullptr));
        },
    .pressed = "projects/qv-mc-stack-create.png",
    .reply =
        [](ListsUnderAFingerTest& test) {
            test.giveAddon("mine-b", "Beta", 200);
            test.screen<QVMyMCAddonSelector>()->getManager()->fetchMyMCAddonsList(false);
            test::LocalService::settle();
        },
    .count = [](ListsUnderAFingerTest& test) { return test.screen<QVMyMCAddonSelector>()->getItems().size(); },
    .opens = SceneId::AddonCategories,
};

const ListScreen kCommunity{
    .name = "Community",
    .open =
        [](ListsUnderAFingerTest& test) {
            auto* category = data::ProjectCategory::create({.name = "Community", .published = true});
            EXPECT_TRUE(test.router.goQVSearch(category, {}, CommunityCategoryType::Recent));
            test.settle();
        },
    .pressed = nullptr,
    .table = [](ListsUnderAFingerTest& test) { return test.communityPanel()->getTableView(); },
    .reply =
        [](ListsUnderAFingerTest& test) {
            // As the store's completion target calls it; the request itself went out when the screen was entered.
            test.communityPanel()->sampleListReceived(data::ProjectItem::create());
        },
    .count = [](ListsUnderAFingerTest& test) { return test.communityPanel()->getItems().size(); },
    .opens = SceneId::PlayOnlyPlayer,
};

const ListScreen kTemplates{
    .name = "Templates",
    .open =
        [](ListsUnderAFingerTest& test) {
            data::ProjectCategory* category = FinderCategoryFile::findInFlat(QVFinder::kCategoryFile, "animation");
            ASSERT_NE(category, nullptr);
            test.show(QVTemplateSelector::create(category, nullptr));
        },
    .pressed = nullptr,
    .table = [](ListsUnderAFingerTest& test) { return test.screen<QVTemplateSelector>()->getTableView(); },
    .reply =
        [](ListsUnderAFingerTest& test) {
            // As the store's completion target calls it; the request itself went out when the screen was entered.
            test.screen<QVTemplateSelector>()->templateListReceived(nullptr);
        },
    .count = [](ListsUnderAFingerTest& test) { return test.screen<QVTemplateSelector>()->getItems().size(); },
    .opens = SceneId::Project,
};

const ListScreen kI18NProjects = projectSelector<I18NProjectSelector>("I18NProjects", "Rocket Race", SceneId::Project);

TEST_P(ListsUnderAFingerTest, AListThatArrivesWhileAFingerIsOnACardWaitsSoThatTheTapStillCounts) {
    const ListScreen& list = *std::get<1>(GetParam());
    list.open(*this);
    ASSERT_NE(running(), nullptr);
    const size_t before = list.count(*this);
    const SceneId shown = router.getCurrentSceneId();

    if (list.pressed) {
        press(list.pressed);
    } else {
        // The middle of the first card's picture, not its name below.
        Node* card = list.table(*this)->cellAtIndex(0);
        ASSERT_NE(card, nullptr);
        const Size size = card->getContentSize();
        press(card->convertToWorldSpace(Point(size.width / 2, size.height * 0.6f)));
    }
    frames(3);
    list.reply(*this);
    frames(2);
    EXPECT_EQ(list.count(*this), before) << "the list stays while the finger is down";
    EXPECT_EQ(static_cast<int>(router.getCurrentSceneId()), static_cast<int>(shown));

    release();
    seconds(0.5);
    test::LocalService::settle();
    seconds(0.5);
    EXPECT_EQ(static_cast<int>(router.getCurrentSceneId()), static_cast<int>(list.opens)) << "the tap counts";
}

/// The screens whose reply brings a card more.
class ListsWithNoFingerTest : public ListsUnderAFingerTest {};

TEST_P(ListsWithNoFingerTest, AListThatArrivesWithNoFingerDownComesInAtOnce) {
    const ListScreen& list = *std::get<1>(GetParam());
    list.open(*this);
    ASSERT_NE(running(), nullptr);
    const size_t before = list.count(*this);
    list.reply(*this);
    frames(2);
    EXPECT_EQ(list.count(*this), before + 1);
}

std::string caseName(const testing::TestParamInfo<ListsUnderAFingerTest::ParamType>& info) {
    return std::string(std::get<1>(info.param)->name) +
           (std::get<0>(info.param) == Device::Phone ? "OnAPhone" : "OnATablet");
}

INSTANTIATE_TEST_SUITE_P(, ListsUnderAFingerTest,
                         testing::Combine(testing::Values(Device::Tablet, Device::Phone),
                                          testing::Values(&kMyProjects, &kMyAddons, &kCommunity, &kTemplates,
                                                          &kI18NProjects)),
                         caseName);

INSTANTIATE_TEST_SUITE_P(, ListsWithNoFingerTest,
                         testing::Combine(testing::Values(Device::Tablet, Device::Phone),
                                          testing::Values(&kMyProjects, &kMyAddons, &kI18NProjects)),
                         caseName);

}
}
