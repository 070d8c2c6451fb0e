/*
 * Drives the footer with its "view more" button by touch and counts, as the footer's own listener,
 * how often a selection arrives. A tap that selects makes the button busy and hides its label, and
 * it selects again once reset() has been called. The fixture builds the footer anew for each test
 * and sets the language first, since the label is looked up by its text.
 */
#include "data/i18n/VexlorI18N.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Dp.h"
#include "widgets/cards/ViewMoreButton.h"
#include "widgets/cards/ViewMoreFooter.h"
#include "widgets/layout/Layout.h"

namespace test {
namespace {

using engine::Point;

class ViewMoreTest : public EngineTest, public appui::ViewMoreFooterListener {
protected:
    ViewMoreTest() {
        VexlorI18N::setLanguage("en");
        m_pFooter = show(appui::ViewMoreFooter::create({winSize().width, dp(122)}), {0, kBottom});
        m_pFooter->setListener(this);
    }

    void onViewMoreSelected() override { ++m_iSelected; }

    // Taps are given in window coordinates, so the footer's own offset kBottom is added to the
    // button's height within it.
    Point button() const { return {winSize().width / 2, kBottom + dp(68)}; }
    /// The button is the only child of the footer's menu.
    engine::Node* buttonNode() const { return m_pFooter->getMenu()->getChildren().front(); }
    bool showsLabel() const { return shows(tr("TEXT_VIEW_MORE")); }

    static constexpr float kBottom = 200;
    appui::ViewMoreFooter* m_pFooter = nullptr;
    int m_iSelected = 0;
};

TEST_F(ViewMoreTest, ATapTurnsTheButtonBusyAndFurtherTapsWaitForAReset) {
    ASSERT_TRUE(showsLabel());
    tap(button());
    seconds(0.3);
    EXPECT_EQ(m_iSelected, 1);
    EXPECT_FALSE(showsLabel());

    tap(button());
    seconds(0.3);
    // The second tap fell on a busy button, so the count stays at 1.
    EXPECT_EQ(m_iSelected, 1);

    m_pFooter->reset();
    frames(1);
    EXPECT_TRUE(showsLabel());
    tap(button());
    EXPECT_EQ(m_iSelected, 2);

    // Without a listener a tap reaches nobody.
    m_pFooter->reset();
    m_pFooter->setListener(nullptr);
    tap(button());
    EXPECT_EQ(m_iSelected, 2);
}

TEST_F(ViewMoreTest, ThePressedButtonGrowsAndLeavingItSelectsNothing) {
    const float width = widthOf(buttonNode());
    press(button());
    seconds(0.2);
    EXPECT_NEAR(widthOf(buttonNode()), width + dp(20), 0.5);

    // The finger goes to 400dp above the footer's bottom edge, well past its height of 122dp,
    // before it lifts.
    moveTo(Point(button().x, kBottom + dp(400)));
    release();
    seconds(0.3);
    EXPECT_EQ(m_iSelected, 0);
    EXPECT_FLOAT_EQ(buttonNode()->getScale(), 1);
    EXPECT_TRUE(showsLabel());
}

}
}
