#include <fmt/core.h>

#include <filesystem>
#include <functional>

#include "appui/shell/AppNavigation.h"
#include "appui/shell/ProjectNavigation.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/input/KeyHandler.h"
#include "engine/scene/Director.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

namespace fs = std::filesystem;
using engine::Key;

constexpr const char* kBackButton = "controls/button-back.png";

/// One way of going back: a tap on the toolbar's back button, or the back key.
enum class Back { Tap, Key };

struct Pair {
    Back first;
    Back second;
};

constexpr Pair kPairs[] = {
    {Back::Tap, Back::Tap}, {Back::Key, Back::Key}, {Back::Tap, Back::Key}, {Back::Key, Back::Tap}};

/// A screen opened on top of another, both through the router.
struct Route {
    const char* name;
    std::function<bool(UIController&)> under;
    std::function<bool(UIController&, const std::string& project)> over;
};

const Route kRoutes[] = {
    {"the workshop over my projects", [](UIController& r) { return r.dispatchProjects(); },
     [](UIController& r, const std::string&) { return r.dispatchFinder(); }},
    {"the settings over the workshop", [](UIController& r) { return r.dispatchFinder(); },
     [](UIController& r, const std::string&) { return r.dispatchSettings(); }},
    {"my projects over the workshop", [](UIController& r) { return r.dispatchFinder(); },
     [](UIController& r, const std::string&) { return r.dispatchProjects(); }},
    {"the editor over my projects", [](UIController& r) { return r.dispatchProjects(); },
     [](UIController& r, const std::string& project) {
         return r.goProject(
             data::ProjectItem::create({.id = data::ProjectItem::getProjectIdFromPath(project), .path = project}));
     }},
    {"the player over my projects", [](UIController& r) { return r.dispatchProjects(); },
     [](UIController& r, const std::string& project) { return r.goPlayer(project); }},
};

class BackTwiceTest : public test::OnBothDevices<> {
protected:
    BackTwiceTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        widgets::Navigation::install(&m_navigation);
        editor::DesignerNavigation::install(&m_projectNavigation);
        server.setOnline(false);
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~BackTwiceTest() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        router.clearSceneBackStack();
        widgets::Navigation::install(nullptr);
        editor::DesignerNavigation::install(nullptr);
    }

    std::string makeProject() {
        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "p1/";
        fs::create_directories(dir);
        runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        // A project of its own: the note and metadata of the project that the runtime held before would open with it.
        runtime->setDescription("");
        runtime->setProjectMetadata(runtime::ProjectMetadata::create());
        runtime::Sprite::addSprite({.label = "Cat"});
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime->reset(true);
        return dir;
    }

    void goBack(Back way) {
        if (way == Back::Tap)
            tap(kBackButton);
        else
            key(Key::Back);
    }

    /// The second of a quick pair comes at once, while the screen that the first led to is only just there.
    void goBackAgainAtOnce(Back way) {
        setHurried(true);
        goBack(way);
        setHurried(false);
    }

    /// The ids of the back stack, the top last.
    std::vector<SceneId> stack() {
        std::vector<SceneId> ids;
        std::vector<BackStackState> taken;
        while (router.getBackStackSize() > 0) {
            ids.insert(ids.begin(), router.getCurrentSceneId());
            taken.push_back(std::move(router.getCurrentState()));
            router.popSceneBackStack();
        }
        for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) {
            router.rememberScene(entry->getId());
            router.getCurrentState() = std::move(*entry);
        }
        return ids;
    }

    /// Two quick backs leave the screen on top and no more, whichever way each comes; a later one leaves the next.
    void checkTwoQuickBacks(const Route& route) {
        const std::string project = makeProject();
        for (const Pair& pair : kPairs) {
            const std::string what = fmt::format("{}, {} then {}", route.name, pair.first == Back::Tap ? "tap" : "key",
                                                 pair.second == Back::Tap ? "tap" : "key");
            router.clearSceneBackStack();
            ASSERT_TRUE(route.under(router)) << what;
            seconds(0.3);
            const std::vector<SceneId> under = stack();
            ASSERT_TRUE(route.over(router, project)) << what;
            seconds(0.3);
            ASSERT_GT(stack().size(), under.size()) << what;

            goBack(pair.first);
            goBackAgainAtOnce(pair.second);
            seconds(0.3);
            EXPECT_EQ(stack(), under) << what;
            EXPECT_FALSE(editor::Studio::isOnDisplay()) << what;

            // Once the screen has come in, Back leaves it too.
            goBack(pair.second);
            seconds(0.3);
            EXPECT_LT(stack().size(), under.size()) << what;
        }
    }

    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
    AppNavigation m_navigation;
    ProjectNavigation m_projectNavigation;
};

TEST_P(BackTwiceTest, FromTheWorkshop) {
    checkTwoQuickBacks(kRoutes[0]);
}

TEST_P(BackTwiceTest, FromTheSettings) {
    checkTwoQuickBacks(kRoutes[1]);
}

TEST_P(BackTwiceTest, FromMyProjects) {
    checkTwoQuickBacks(kRoutes[2]);
}

TEST_P(BackTwiceTest, FromTheEditor) {
    checkTwoQuickBacks(kRoutes[3]);
}

TEST_P(BackTwiceTest, FromThePlayer) {
    checkTwoQuickBacks(kRoutes[4]);
}

TEST_P(BackTwiceTest, FromThePlayerAfterAProjectWithANote) {
    // What the runtime held of the project played before, whose note would open over this one's player.
    runtime::Runtime::sharedInstance()->setDescription("A note of the project played before");
    checkTwoQuickBacks(kRoutes[4]);
}

INSTANTIATE_TEST_SUITE_P(, BackTwiceTest, test::kBothDevices, test::deviceName);

}
}
