#include <gmock/gmock.h>

#include <limits>

#include "appui/projects/finders/QVFinder.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/VexlorSceneBase.h"

namespace appui {
namespace {

using namespace engine;

/// A flat category file of `count` categories, the first with the id `firstId`.
std::string categories(int count, std::string_view firstId = "games") {
    std::string entries;
    for (int i = 0; i < count; ++i) {
        const std::string id = i == 0 ? std::string(firstId) : "cat" + std::to_string(i);
        if (!entries.empty()) entries += ',';
        entries +=
            R"({"id":")" + id + R"(","name":"Category )" + std::to_string(i) + R"(","img":"projects/stack-games.png"})";
    }
    return R"({"subcats":[)" + entries + "]}";
}

/// The screens, reading a file of the test's own.
template <class Screen>
class WithFile : public Screen {
public:
    static WithFile* create(std::string file) { return engine::create<WithFile>(std::move(file)); }
    bool init(std::string file) {
        m_sFile = std::move(file);
        return Screen::init(nullptr);
    }

protected:
    std::string getCategoryFilename() const override { return m_sFile; }

private:
    std::string m_sFile;
};

class QVFindersTest : public test::OnBothDevices<> {
protected:
    QVFindersTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        UIController::sharedInstance()->clearSceneBackStack();
    }
    ~QVFindersTest() override { UIController::sharedInstance()->clearSceneBackStack(); }

    template <class Screen>
    Screen* open(int count, std::string_view firstId = "games") {
        auto* screen = WithFile<Screen>::create(folder().write("categories.json", categories(count, firstId)));
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
        seconds(0.5);
        return screen;
    }

    /// Each tile's centre in the content.
    static std::vector<Point> centres(const QVFinderBase* screen) {
        std::vector<Point> points;
        for (const MenuItem* tile : screen->getTiles()) points.push_back(tile->getPosition());
        return points;
    }
};

TEST_P(QVFindersTest, TheFirstRowHoldsTheSmallTilesAndTheRestFollowBelowTheLineInRowsOfBigOnes) {
    const struct {
        int categories;
        int bigRows;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {5, 1}, {7, -1}};
    for (const auto& [count, bigRows] : cases) {
        auto* screen = open<QVFinder>(count);
        const std::vector<Point> at = centres(screen);
        ASSERT_EQ(at.size(), static_cast<size_t>(2 + count)) << count;
        // Two blank tiles, for coding and for Minecraft, come first.
        EXPECT_EQ(screen->getTiles()[0]->getTag(), MenuId::CreateProject);
        EXPECT_EQ(screen->getTiles()[1]->getTag(), MenuId::CreateMinecraftProject);
        const size_t small = std::min<size_t>(4, at.size());
        for (size_t i = 1; i < small; ++i) {
            EXPECT_FLOAT_EQ(at[i].y, at[0].y) << count;
            EXPECT_GT(at[i].x, at[i - 1].x) << count;
        }
        const float line = screen->getSeparator()->getPosition().y;
        if (at.size() <= 4) {
            // Nothing moved the line from where it was made.
            EXPECT_FLOAT_EQ(line, 0) << count;
        } else {
            EXPECT_LT(line, at[0].y - widthOf(screen->getTiles()[0]) / 4) << count;
            for (size_t i = 4; i < at.size(); ++i) EXPECT_LT(at[i].y, line) << count;
            EXPECT_GT(heightOf(screen->getTiles()[4]), heightOf(screen->getTiles()[0]));
        }
        if (bigRows == 1) {
            // Three big tiles fill one row on a wide window, two on a narrow one.
            const int columns = winSize().width / dp(1) >= 3 * (280 + 20) / 0.9 ? 3 : 2;
            EXPECT_EQ(at[4].y == at[6].y, columns == 3);
        }
        if (count == 5) shot("five");
    }
}

/// The lowest tile's bottom above the view's bottom, with the list scrolled to its end.
float roomBelowTheEnd(const QVFinderBase* screen) {
    ScrollViewWithMenuV2* scroll = screen->getScrollView();
    scroll->setContentOffset(scroll->maxContainerOffset());
    float lowest = std::numeric_limits<float>::max();
    for (const MenuItem* tile : screen->getTiles()) {
        lowest = std::min(lowest, tile->getParent()->convertToWorldSpace(tile->getBoundingBox().origin).y);
    }
    return lowest - scroll->convertToWorldSpace({}).y;
}

TEST_P(QVFindersTest, AtTheEndOfEachListItsLastRowStandsAtTheBottom) {
    // Lists longer than the view at either size: a swipe up stops with the last row in sight, no empty row below it.
    auto check = [](const QVFinderBase* screen) {
        ASSERT_GT(screen->getScrollView()->getContentSize().height, screen->getScrollView()->getViewSize().height)
            << screen->logId();
        const float room = roomBelowTheEnd(screen);
        EXPECT_GE(room, 0) << screen->logId();
        EXPECT_LT(room, dp(60)) << screen->logId();
    };
    check(open<QVFinder>(10));
    shot("end");
    check(open<QVFinderForCoding>(10));
    check(open<QVMCAddonCategorySelector>(10));
}

TEST_P(QVFindersTest, AnAddOnCategoryOpensTheAddOnCategoriesAndAnotherItsTemplates) {
    auto* screen = open<QVFinder>(3, "mcpeaddons");
    UIController& router = *UIController::sharedInstance();
    router.rememberScene(SceneId::Finder);
    screen->getTiles()[3]->activate();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Templates);
    router.popSceneBackStack();

    screen = open<QVFinder>(3, "mcpeaddons");
    screen->getTiles()[2]->activate();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonCategories);
    EXPECT_EQ(router.getTopSceneId(), SceneId::AddonCategories);
}

TEST_P(QVFindersTest, TheCodingFinderDrawsItsLineAfterTheFirstRow) {
    auto* screen = open<QVFinderForCoding>(4);
    const size_t blanks = VexlorI18N::supportsMinecraft() ? 2 : 1;
    const std::vector<Point> at = centres(screen);
    ASSERT_EQ(at.size(), blanks + 4);
    EXPECT_EQ(screen->getTiles()[0]->getTag(), MenuId::CreateProject);
    EXPECT_EQ(screen->getTiles()[1]->getTag() == MenuId::CreateMinecraftProject, blanks == 2);
    const float line = screen->getSeparator()->getPosition().y;
    EXPECT_LT(line, at[0].y);
    const int columns = at[1].y == at[0].y && at[2].y == at[0].y ? 3 : 2;
    for (size_t i = 0; i < at.size(); ++i) {
        if (i < static_cast<size_t>(columns)) {
            EXPECT_GT(at[i].y, line) << i;
        } else {
            EXPECT_LT(at[i].y, line) << i;
        }
    }
    shot("coding");
}

TEST_P(QVFindersTest, TheAddOnCategoriesListEveryCategoryAsABigTile) {
    auto* screen = open<QVMCAddonCategorySelector>(4);
    EXPECT_EQ(screen->getTiles().size(), 4u);
    EXPECT_EQ(screen->logId(), "qvmcaddoncategories");
    auto* empty = open<QVMCAddonCategorySelector>(0);
    EXPECT_TRUE(empty->getTiles().empty());
}

TEST_P(QVFindersTest, TheRoutesPushTheirOwnEntriesAndComeBackToTheSameScroll) {
    UIController& router = *UIController::sharedInstance();
    ASSERT_TRUE(router.goQVFinder());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Finder);
    ASSERT_TRUE(router.goQVFinderForCoding());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::FinderForCoding);
    EXPECT_TRUE(shows("TEXT_QVFINDERFOR_CODING_TITLE"));
    shot("coding-route");
    router.goBack();
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Finder);
    EXPECT_TRUE(shows("TEXT_QVFINDER_TITLE"));
}

INSTANTIATE_TEST_SUITE_P(, QVFindersTest, test::kBothDevices, test::deviceName);

}
}
