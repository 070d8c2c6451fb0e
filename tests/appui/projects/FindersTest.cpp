#include <gmock/gmock.h>

#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/FinderForAndroid.h"
#include "appui/projects/finders/FinderNode.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace appui {
namespace {

using namespace engine;

class FindersTest : public test::OnBothDevices<> {
protected:
    FindersTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~FindersTest() override {
        router.clearSceneBackStack();
        VexlorI18N::setLanguage("en");
    }

    static FinderBase* finderOnDisplay() {
        for (Node* child : Director::sharedInstance()->getRunningScene()->getChildren()) {
            if (auto* finder = dynamic_cast<FinderBase*>(child)) return finder;
        }
        return nullptr;
    }

    /// The ids of the category tiles, in order.
    static std::vector<std::string> categoryIds(const FinderBase* finder) {
        std::vector<std::string> ids;
        for (const MenuItem* tile : finder->getTiles()) {
            if (auto* node = dynamic_cast<FinderNode*>(tile->getUserObject())) {
                ids.push_back(node->getProjectCategory()->getCategoryId());
            }
        }
        return ids;
    }

    UIController& router = *UIController::sharedInstance();
};

TEST_P(FindersTest, TheBlankTileComesFirstAndTheCategoriesFillRowsOfEqualCells) {
    ASSERT_TRUE(router.goFinderForAndroid());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderForAndroid);
    const FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    const auto& tiles = finder->getTiles();
    ASSERT_GT(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->getTag(), MenuId::CreateProject);
    EXPECT_FALSE(categoryIds(finder).empty());

    // 0.9 of the width in three columns, or in two where a tile and its margins would not fit in a third.
    const float width = winSize().width;
    const int columns = dp(300) > 0.9f * width / 3 ? 2 : 3;
    const float cell = 0.9f * width / static_cast<float>(columns);
    for (size_t i = 1; i < tiles.size(); ++i) {
        const Point was = tiles[i - 1]->getPosition();
        const Point at = tiles[i]->getPosition();
        if (i % columns == 0) {
            EXPECT_LT(at.y, was.y) << i;
            EXPECT_FLOAT_EQ(at.x, tiles[0]->getPosition().x) << i;
        } else {
            EXPECT_FLOAT_EQ(at.y, was.y) << i;
            EXPECT_NEAR(at.x - was.x, cell, 0.5f) << i;
        }
    }
    const float rows = std::ceil(static_cast<float>(tiles.size()) / static_cast<float>(columns));
    const float content = finder->getScrollView()->getContentSize().height;
    EXPECT_GE(content + 0.5f, dp(30) + dp(300) * (rows + (columns == 3 ? 1 : 2)));
    shot();
}

TEST_P(FindersTest, ACategoryOpensItsTemplatesAndBackComesToTheSameScroll) {
    ASSERT_TRUE(router.goFinderForAndroid());
    seconds(1);
    FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    ScrollViewWithMenuV2* scroll = finder->getScrollView();
    const float lowest = scroll->getViewSize().height - scroll->getContentSize().height;
    ASSERT_LT(lowest, 0) << "the list must be longer than its view";
    scroll->setContentOffset({0, lowest / 2});
    const float offset = finder->getScrollState();
    MenuItem* last = finder->getTiles().back();
    const std::string id = dynamic_cast<FinderNode*>(last->getUserObject())->getProjectCategory()->getCategoryId();
    last->activate();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Templates);
    router.goBack();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderForAndroid);
    finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    EXPECT_NEAR(finder->getScrollState(), offset, 1);
    EXPECT_EQ(categoryIds(finder).back(), id);
}

TEST_P(FindersTest, InAnotherLanguageTheFinderListsItsOwnCategoriesAndOpensTheirTemplates) {
    VexlorI18N::setLanguage("de");
    ASSERT_TRUE(router.dispatchFinder());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::I18NFinder);
    FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->getTiles()[0]->getTag(), MenuId::CreateProject);
    const std::vector<std::string> ids = categoryIds(finder);
    ASSERT_FALSE(ids.empty());
    EXPECT_THAT(ids, testing::Not(testing::Contains(std::string(FinderCategoryFile::kHiddenId))));
    finder->getTiles().back()->activate();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderTemplates);
}

INSTANTIATE_TEST_SUITE_P(, FindersTest, test::kBothDevices, test::deviceName);

}
}
