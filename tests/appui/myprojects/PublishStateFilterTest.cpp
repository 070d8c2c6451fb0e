/*
 * Taps a filter button and its list as a user would, and checks which state it holds, which text
 * it shows and what it reports. The fixture is itself the listener and appends each reported state
 * to a vector, which the tests compare with the picks they made.
 */
#include <gmock/gmock.h>

#include "appui/myprojects/PublishStateFilter.h"
#include "data/i18n/VexlorI18N.h"
#include "desktop/host/automation/Target.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class PublishStateFilterTest : public test::EngineTest, public PublishStateFilterListener {
protected:
    PublishStateFilterTest() {
        VexlorI18N::initAppLanguage();
        // pick() taps by text key, not by the words on screen, so the lookup is set before any
        // tap.
        desktop::Target::setTextLookup(&VexlorI18N::find);
        // As on the screens: in a menu, which gives the button its touches, on a screen, which shows its list.
        auto* screen = engine::create<VexlorLayer>();
        show(screen);
        filter = PublishStateFilter::create({dp(184), dp(52)});
        filter->setPosition(winSize().center());
        auto* menu = makeMenu({filter});
        // With the menu at the origin, the filter's own position is also its place on the screen.
        menu->setPosition({});
        screen->addChild(menu, 15);
        frames(2);
    }

    void onFilterChanged(PublishState state) override { reported.push_back(state); }

    /// Opens the list from the button, which shows `current`, and picks `entry`: of two, the list draws on top.
    void pick(const char* current, const char* entry) {
        tap(current);
        // Gives the list time to open; the tap on the entry needs it there.
        seconds(0.3);
        tap(entry);
        seconds(0.3);
    }

    PublishStateFilter* filter = nullptr;
    // Nothing clears this within a test, so a later check also counts the earlier picks.
    std::vector<PublishState> reported;
};

TEST_F(PublishStateFilterTest, ItStartsOnAllAndShowsOnlyTheFourStatesWhateverItIsGiven) {
    EXPECT_EQ(filter->getPublishState(), PublishState::All);
    EXPECT_EQ(filter->getText(), tr("TEXT_PUBLISH_FILTER_ALL"));
    const struct {
        // A plain int, so that values with no state of their own, 7 and -1, can be passed in.
        int given;
        PublishState shown;
        const char* text;
    } cases[] = {
        {1, PublishState::Unpublished, "TEXT_PUBLISH_FILTER_UNPUBLISHED"},
        {2, PublishState::Published, "TEXT_PUBLISH_FILTER_PUBLISHED"},
        {3, PublishState::MyLikes, "TEXT_PUBLISH_FILTER_MYLIKES"},
        {7, PublishState::All, "TEXT_PUBLISH_FILTER_ALL"},
        {-1, PublishState::All, "TEXT_PUBLISH_FILTER_ALL"},
    };
    // Set before the loop, or the empty list at the end would prove nothing.
    filter->setListener(this);
    // One filter runs through all the cases: 7 comes after 3, so it has to move the filter from
    // MyLikes back to All.
    for (const auto& [given, shown, text] : cases) {
        filter->setPublishState(given);
        EXPECT_EQ(filter->getPublishState(), shown) << given;
        EXPECT_EQ(filter->getText(), tr(text)) << given;
    }
    // Only a pick by the user is reported.
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(PublishStateFilterTest, APickIsReportedEvenWhenItIsTheShownOneAndWithoutAListenerOnlyShows) {
    pick("TEXT_PUBLISH_FILTER_ALL", "TEXT_PUBLISH_FILTER_PUBLISHED");
    EXPECT_EQ(filter->getPublishState(), PublishState::Published);
    EXPECT_THAT(reported, IsEmpty());

    filter->setListener(this);
    pick("TEXT_PUBLISH_FILTER_PUBLISHED", "TEXT_PUBLISH_FILTER_MYLIKES");
    // Picks the entry already shown, which gives the second MyLikes in the expected list.
    pick("TEXT_PUBLISH_FILTER_MYLIKES", "TEXT_PUBLISH_FILTER_MYLIKES");
    pick("TEXT_PUBLISH_FILTER_MYLIKES", "TEXT_PUBLISH_FILTER_UNPUBLISHED");
    EXPECT_THAT(reported, ElementsAre(PublishState::MyLikes, PublishState::MyLikes, PublishState::Unpublished));
    EXPECT_EQ(filter->getText(), tr("TEXT_PUBLISH_FILTER_UNPUBLISHED"));
    // Null detaches the listener, so the pick of All leaves the count at three.
    filter->setListener(nullptr);
    pick("TEXT_PUBLISH_FILTER_UNPUBLISHED", "TEXT_PUBLISH_FILTER_ALL");
    EXPECT_EQ(reported.size(), 3u);
}

}
}
