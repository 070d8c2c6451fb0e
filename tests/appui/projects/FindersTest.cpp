/*
 * Opens the finder screens through the shared router on both devices and checks the grid of tiles,
 * the end of the scroll, the way into a category and back, and the finder of another language.
 * Each test starts from home, opens a finder, lets time pass for the scene to change and then
 * takes the finder from the running scene. Router and language are shared between tests, so the
 * fixture resets them.
 */
#include <gmock/gmock.h>

#include <limits>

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
        // The router is a singleton and may still hold scenes of an earlier test, so its back
        // stack is emptied before going home.
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~FindersTest() override {
        router.clearSceneBackStack();
        VexlorI18N::setLanguage("en");
    }

    // Looks at the direct children of the running scene only, and gives null when none is a
    // finder. The pointer belongs to that scene, so fetch it again after each change of scene.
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
            // A tile without a FinderNode, such as the blank one, is skipped, so positions in the
            // result do not match those in getTiles().
            if (auto* node = dynamic_cast<FinderNode*>(tile->getUserObject())) {
                ids.push_back(node->getProjectCategory()->getCategoryId());
            }
        }
        return ids;
    }

    // Initialised before the constructor's body runs, which already uses it.
    UIController& router = *UIController::sharedInstance();
};

TEST_P(FindersTest, TheBlankTileComesFirstAndTheCategoriesFillRowsOfEqualCells) {
    ASSERT_TRUE(router.goFinderForAndroid());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderForAndroid);
    const FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    const auto& tiles = finder->getTiles();
    // More than three tiles make a second row even with three columns, so the loop below takes
    // both of its branches.
    ASSERT_GT(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->getTag(), MenuId::CreateProject);
    EXPECT_FALSE(categoryIds(finder).empty());

    // 0.9 of the width in three columns, or in two where a tile and its margins would not fit in a third.
    const float width = winSize().width;
    // With dp(300) at 300, a width of 1200 gives thirds of 360 and so three columns; a width of
    // 900 gives thirds of 270, too narrow, and so two columns of 405.
    const int columns = dp(300) > 0.9f * width / 3 ? 2 : 3;
    const float cell = 0.9f * width / static_cast<float>(columns);
    for (size_t i = 1; i < tiles.size(); ++i) {
        const Point was = tiles[i - 1]->getPosition();
        const Point at = tiles[i]->getPosition();
        // This tile opens a new row: with three columns, tiles 3, 6 and so on. It stands lower, as
        // y grows upwards, and in line with the first tile.
        if (i % columns == 0) {
            EXPECT_LT(at.y, was.y) << i;
            EXPECT_FLOAT_EQ(at.x, tiles[0]->getPosition().x) << i;
        } else {
            EXPECT_FLOAT_EQ(at.y, was.y) << i;
            EXPECT_NEAR(at.x - was.x, cell, 0.5f) << i;
        }
    }
    shot();
}

/// The lowest tile's bottom above the view's bottom, in the view, with the list scrolled to its end.
float roomBelowTheEnd(ScrollViewWithMenuV2* scroll, const std::vector<MenuItem*>& tiles) {
    // The list stays scrolled to its end after the call.
    scroll->setContentOffset(scroll->maxContainerOffset());
    float lowest = std::numeric_limits<float>::max();
    for (const MenuItem* tile : tiles) {
        const Rect box = tile->getBoundingBox();
        // Tiles and view have different parents, so both are compared in world coordinates. The
        // box's origin is its bottom edge: a lowest tile at 130 over a view that starts at 100
        // leaves 30. A negative result means that the last row is cut off.
        lowest = std::min(lowest, tile->getParent()->convertToWorldSpace(box.origin).y);
    }
    return lowest - scroll->convertToWorldSpace({}).y;
}

TEST_P(FindersTest, AtTheEndOfTheListItsLastRowStandsAtTheBottom) {
    ASSERT_TRUE(router.goFinderForAndroid());
    seconds(1);
    FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    ScrollViewWithMenuV2* scroll = finder->getScrollView();
    const std::vector<MenuItem*>& tiles = finder->getTiles();
    // The half unit keeps a rounding difference from counting as something to scroll.
    if (scroll->getContentSize().height > scroll->getViewSize().height + 0.5f) {
        // A swipe up stops with the last row in sight, and no empty row below it.
        EXPECT_LT(roomBelowTheEnd(scroll, tiles), dp(60));
        EXPECT_GE(roomBelowTheEnd(scroll, tiles), 0);
        shot("end");
    } else {
        // All the rows fit: there is nothing to scroll, and the first row stands at the top.
        EXPECT_FLOAT_EQ(scroll->getContentSize().height, scroll->getViewSize().height);
        const Point top = tiles[0]->getParent()->convertToWorldSpace({0, tiles[0]->getBoundingBox().maxY()});
        EXPECT_NEAR(top.y, scroll->convertToWorldSpace({0, scroll->getViewSize().height}).y, dp(40));
    }
}

TEST_P(FindersTest, ACategoryOpensItsTemplatesAndBackComesToTheSameScroll) {
    ASSERT_TRUE(router.goFinderForAndroid());
    seconds(1);
    FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    ScrollViewWithMenuV2* scroll = finder->getScrollView();
    // Where the list is longer than its view, halfway down it.
    const float lowest = scroll->getViewSize().height - scroll->getContentSize().height;
    // A view of 600 with a content of 1000 gives a lowest offset of -400, and so -200 here. Where
    // both heights are equal it is 0.
    scroll->setContentOffset({0, lowest / 2});
    const float offset = finder->getScrollState();
    MenuItem* last = finder->getTiles().back();
    // Kept as a string, to compare after the way back without touching this finder or its tiles
    // again.
    const std::string id = dynamic_cast<FinderNode*>(last->getUserObject())->getProjectCategory()->getCategoryId();
    // Activated directly and not by a tap, as halfway down the list the last tile may be out of
    // sight.
    last->activate();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Templates);
    router.goBack();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderForAndroid);
    // The scene has changed twice, so the earlier pointer must not be used.
    finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    EXPECT_NEAR(finder->getScrollState(), offset, 1);
    EXPECT_EQ(categoryIds(finder).back(), id);
}

TEST_P(FindersTest, InAnotherLanguageTheFinderListsItsOwnCategoriesAndOpensTheirTemplates) {
    // Set before dispatchFinder(), which leads to the I18NFinder scene in this language.
    VexlorI18N::setLanguage("de");
    ASSERT_TRUE(router.dispatchFinder());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::I18NFinder);
    FinderBase* finder = finderOnDisplay();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->getTiles()[0]->getTag(), MenuId::CreateProject);
    const std::vector<std::string> ids = categoryIds(finder);
    // The blank tile has no id, so this shows that real categories are listed.
    ASSERT_FALSE(ids.empty());
    EXPECT_THAT(ids, testing::Not(testing::Contains(std::string(FinderCategoryFile::kHiddenId))));
    finder->getTiles().back()->activate();
    seconds(1);
    // Templates opened from this finder have a scene of their own, not the one that the Android
    // finder leads to.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderTemplates);
}

// The TEST_P bodies run only through this line, once for each value in kBothDevices. The empty
// first argument leaves the test names without a prefix, and deviceName supplies their endings.
INSTANTIATE_TEST_SUITE_P(, FindersTest, test::kBothDevices, test::deviceName);

}
}
