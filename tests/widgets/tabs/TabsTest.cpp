/*
 * Checks how a tabbed view makes its pages, restores its selection and places its bar. The view
 * under test labels each page with its index, plus the note from the saved state if there is one,
 * so the text on screen tells which page is open and whether it was restored.
 */
#include <fmt/core.h>

#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace appui {
namespace {

using namespace engine;

class Page : public TabBarPanel {
public:
    // The leading space separates the note from the index when the label is built, as in "Page 1
    // again".
    void onSaveInstanceState(BackStackState& state) override { state.setString("note", " again"); }
    void resize(Size size) override { setContentSize(size); }
};

/// Its last tab has no page.
class Tabs : public TabBarPanelView {
public:
    int pagesMade = 0;

private:
    QVTabBar::Titles getTabNames() override { return {"Mine", "Liked", "Broken"}; }

    Node* createTabPanel(int index, Size size, BackStackState* state) override {
        if (index == 2) return nullptr;
        // Counted after the null case, so a tab without a page leaves the count alone.
        ++pagesMade;
        auto* page = engine::create<Page>(size);
        addPinned(page, makeLabel(fmt::format("Page {}{}", index, state ? state->getString("note") : ""), 40));
        return page;
    }
};

class TabsTest : public test::EngineTest {
protected:
    Tabs* open(BackStackState* state) { return show(create<Tabs>(winSize(), 1200.f, state)); }
};

TEST_F(TabsTest, ATapOnAnotherTabChangesThePage) {
    Tabs* tabs = open(nullptr);
    tap("Liked");
    tap("Liked");
    EXPECT_FALSE(shows("Page 0"));
    // One page from opening and one from the first tap; tapping the selected tab again makes none.
    EXPECT_EQ(tabs->pagesMade, 2);

    tap("Broken");
    // Index 3 is past the last tab, so the selection stays at 2. That tab has no page, which
    // leaves the previous one showing.
    tabs->setSelection(3);
    EXPECT_EQ(tabs->getSelection(), 2);
    EXPECT_TRUE(shows("Page 1"));

    tabs->getTabBar()->setFocus();
    EXPECT_TRUE(shows("Page 0"));
}

TEST_F(TabsTest, ComesBackOnTheSavedTab) {
    Tabs* tabs = open(nullptr);
    tap("Liked");
    BackStackState state(SceneId::Home);
    tabs->onSaveInstanceState(state);
    // The old view goes first, so the text found below can only come from the restored one.
    tabs->removeFromParent();

    EXPECT_EQ(open(&state)->getSelection(), 1);
    EXPECT_TRUE(shows("Page 1 again"));
}

TEST_F(TabsTest, TheBarStaysAtTheTopWhenTheHeightChanges) {
    Tabs* tabs = open(nullptr);
    tabs->setViewHeight(1000);
    EXPECT_EQ(tabs->getTabBar()->getBoundingBox().maxY(), 1000);
    // The page area gets what is left of the height after dp(68).
    EXPECT_EQ(heightOf(tabs->getTabBarPanel()), 1000 - dp(52 + 16));
}

TEST_F(TabsTest, TheBarLinesUpWithTheContentUnlessANotchIsInTheWay) {
    // The bar starts 12 dp to the left of the content's margin, cut to a whole number.
    const float margin = std::trunc(winSize().width / 40 + dp(5) - dp(12));
    EXPECT_EQ(TabBarUtils::getMarginHack(), winSize().width / 40 + dp(5));
    EXPECT_EQ(open(nullptr)->getTabBar()->getPositionX(), margin);

    // Set before the second view is opened, so that it is built with the inset. Its bar then
    // starts at 0 until it is centred.
    java::defineStatic(data::cppVexlorHelper.classPath(), "getNotchInset", [] { return 30; });
    Tabs* tabs = open(nullptr);
    EXPECT_EQ(tabs->getTabBar()->getPositionX(), 0);
    tabs->setTabBarCentered(true);
    EXPECT_EQ(tabs->getTabBar()->getPositionX(), std::trunc((winSize().width - 1200) / 2));
}

}
}
