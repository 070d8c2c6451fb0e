// The house ads: their pages, where they open, and which actions ask a grown-up first.

#include <gmock/gmock.h>

#include <set>

#include "appui/ads/AdSelector.h"
#include "appui/settings/gate/ParentalGateV1.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "desktop/host/automation/Target.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Style.h"
#include "widgets/scroll/Pagination.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// What the platform was asked. Not the fixture's: the platform's methods outlive a test.
std::set<int> installed;
// App numbers in the order they were asked for. A request made twice shows as an extra element,
// which a set would hide.
std::vector<int> opened, installing;

// Each test runs once for each device. The ads are opened through the router, so the back stack
// and the saved state are tested together with the screen.
class AdSelectorTest : public test::OnBothDevices<> {
protected:
    AdSelectorTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        const std::string helper(data::cppVexlorHelper.classPath());
        // These live as long as the program, so they still hold what the test before put in them.
        installed.clear();
        opened.clear();
        installing.clear();
        java::defineStatic(helper, "isAppInstalled", [](int app) { return installed.contains(app); });
        java::defineStatic(helper, "openApp", [](int app) { opened.push_back(app); });
        java::defineStatic(helper, "installApp", [](int app) { installing.push_back(app); });
        router.clearSceneBackStack();
    }
    ~AdSelectorTest() override { router.clearSceneBackStack(); }

    // Without a state the screen opens on its first page; a state can name a page by "id" or by
    // number. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    // The result is null if another screen is on display, so callers check it before use.
    AdSelector* openAds(BackStackState* state = nullptr) {
        EXPECT_TRUE(router.goAds(state));
        seconds(0.5);
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<AdSelector*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    static bool gateIsOpen() {
        return findIn<ParentalGateV1>(Director::sharedInstance()->getRunningScene()) != nullptr;
    }

    // Goes depth first and tries the node itself before its children, so the first match in tree
    // order wins. A null node gives null, which lets gateIsOpen pass on a missing scene.
    template <class T>
    static T* findIn(Node* node) {
        if (!node) return nullptr;
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (Node* child : node->getChildren()) {
            if (T* found = findIn<T>(child)) return found;
        }
        return nullptr;
    }

    // The content moves left as the page number grows, so the offset is negative: page 2 in a view
    // 400 wide lies at -800. The frames that follow let the screen take note of its new page.
    void goToPage(AdSelector* ads, int page) {
        ScrollView* view = ads->getScrollView();
        view->setContentOffset({-view->getViewSize().width * static_cast<float>(page), 0});
        seconds(0.3);
    }

    UIController& router = *UIController::sharedInstance();
};

// The tablet has four pages and the phone three, with "vexlor-tots" last on both. That is why the
// tests reach the last page through the size of the list and not by a fixed number.
TEST_P(AdSelectorTest, OffersTheModAppOnlyWhereItCanBeHad) {
    AdSelector* ads = openAds();
    ASSERT_NE(ads, nullptr);
    const bool tablet = !data::CppUtil::isPhone();
    std::vector<std::string> ids;
    for (const auto& page : ads->getPages()) ids.push_back(page->getDeepLinkId());
    if (tablet) {
        EXPECT_THAT(ids, ElementsAre("web-text-coding", "web-block-coding", "craftwright", "vexlor-tots"));
    } else {
        EXPECT_THAT(ids, ElementsAre("web-text-coding", "web-block-coding", "vexlor-tots"));
    }
    EXPECT_EQ(ads->getPagination()->getCurrentPage(), 0);
    // The pages speak in the app's own face, as its other screens do.
    std::vector<std::string> faces;
    // A lambda cannot name itself, so it is handed itself as an argument. The return type must be
    // written out, since the recursive call needs it before it could be deduced.
    const auto collectFaces = [&](const auto& self, Node* node) -> void {
        if (auto* label = dynamic_cast<Label*>(node)) faces.push_back(label->getFontName());
        for (Node* child : node->getChildren()) self(self, child);
    };
    collectFaces(collectFaces, ads);
    EXPECT_THAT(faces, testing::Each(testing::StrEq(fonts::kBold)));
    // Each also passes on an empty list, so this makes sure that labels were found: at least eight
    // on the tablet and six on the phone.
    EXPECT_GE(faces.size(), 2 * ids.size());
    shot("first");
    goToPage(ads, static_cast<int>(ids.size()) - 1);
    EXPECT_EQ(ads->getPagination()->getCurrentPage(), static_cast<int>(ids.size()) - 1);
    shot("last");
}

TEST_P(AdSelectorTest, OpensOnTheLinkedOrSavedPage) {
    BackStackState unknown(SceneId::Ads);
    unknown.setString("id", "no-such-page");
    EXPECT_EQ(openAds(&unknown)->getCurrentPage(), 0);

    BackStackState linked(SceneId::Ads);
    linked.setString("id", "web-block-coding");
    EXPECT_EQ(openAds(&linked)->getCurrentPage(), 1);

    BackStackState beyond(SceneId::Ads);
    // Past the end on both devices, so the screen has to settle for the last page: 3 on the
    // tablet, 2 on the phone.
    beyond.setInteger("page", 9);
    AdSelector* ads = openAds(&beyond);
    const int last = static_cast<int>(ads->getPages().size()) - 1;
    EXPECT_EQ(ads->getCurrentPage(), last);
    EXPECT_NEAR(ads->getScrollView()->getContentOffset().x, -ads->getScrollView()->getViewSize().width * last, 0.5);
    BackStackState saved;
    ads->onSaveInstanceState(saved);
    // The default of -1 is no page number, so a state that was never written cannot pass.
    EXPECT_EQ(saved.getInteger("page", -1), last);
}

TEST_P(AdSelectorTest, InstallingAnAppOrOpeningAPageAsksAGrownUpButOpeningAnInstalledAppDoesNot) {
    // Number 2 is the app on the last page. As it counts as installed, that page offers to open
    // it.
    installed = {2};
    AdSelector* ads = openAds();
    ASSERT_NE(ads, nullptr);
    goToPage(ads, static_cast<int>(ads->getPages().size()) - 1);
    tap("Open the app");
    seconds(0.3);
    EXPECT_THAT(opened, ElementsAre(2));
    EXPECT_FALSE(gateIsOpen());

    goToPage(ads, 0);
    tap("Try typed code");
    seconds(0.5);
    EXPECT_TRUE(gateIsOpen());

    installed.clear();
    // Opened afresh after the app has gone, so that the button is made for an app still to be
    // installed.
    ads = openAds();
    goToPage(ads, static_cast<int>(ads->getPages().size()) - 1);
    EXPECT_EQ(ads->getPages().back()->getActionButton()->getTag(), AdMenuId::InstallTots);
    tap("Get the app");
    seconds(0.5);
    EXPECT_TRUE(gateIsOpen());
    EXPECT_THAT(installing, IsEmpty());
    // Stands in for a grown-up passing the gate. Until this call the install must wait, and after
    // it the app is asked for once.
    ads->_approvedAction();
    EXPECT_THAT(installing, ElementsAre(2));
}

TEST_P(AdSelectorTest, ADoubleTapOnCloseLeavesOnce) {
    ASSERT_TRUE(router.goQVMCAddonCategorySelector());
    seconds(0.5);
    AdSelector* ads = openAds();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(router.getBackStackSize(), 2u);
    // No frame runs between the two calls, so the second arrives while the screen is still
    // leaving. If it counted as well, the categories entry below would go too and the size would
    // be 0, not 1.
    ads->onMenuItemSelected(AdMenuId::Close);
    ads->onMenuItemSelected(AdMenuId::Close);
    seconds(0.5);
    EXPECT_EQ(router.getBackStackSize(), 1u);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonCategories);
}

INSTANTIATE_TEST_SUITE_P(, AdSelectorTest, test::kBothDevices, test::deviceName);

}
}
