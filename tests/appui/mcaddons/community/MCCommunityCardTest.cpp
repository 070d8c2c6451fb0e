/*
 * Exercises one add-on card on its own, without a list around it. Each test builds add-ons from
 * JSON, puts them on a card that reports to a recording listener, and then reads back both the
 * card's labels and items and the add-on itself. The card works on the very add-on it was given,
 * so a like must change the two together. Touches and menu choices are not acted on by the card
 * but passed to the listener, which is why the last test looks at what was heard.
 */
#include <gmock/gmock.h>

#include "appui/mcaddons/community/VexlorMCCommunityCard.h"
#include "data/i18n/Formatters.h"
#include "data/i18n/VexlorI18N.h"
#include "engine/ui/MenuItem.h"
#include "tests/appui/mcaddons/community/MCCommunityFixture.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using test::addonFrom;

// Keeps calls in the order they came, so a test can check order and number at once. A touch
// without an add-on is written down as "null" instead of being dereferenced.
struct Heard : VexlorMCCommunityCardListener {
    void onCardTouched(data::MCCommunityAddon* addon) override { touched.push_back(addon ? addon->getId() : "null"); }
    void onCardMenuItemSelected(VexlorMCCommunityCard*, int tag) override { tags.push_back(tag); }
    std::vector<std::string> touched;
    std::vector<int> tags;
};

class MCCommunityCardTest : public ::test::OnBothDevices<> {
protected:
    MCCommunityCardTest() { VexlorI18N::initAppLanguage(); }

    // The listener is set before the update and the card is shown last, so it is complete when it
    // first appears. The cell size given here is also the one that the touch test measures
    // against.
    VexlorMCCommunityCard* card(data::MCCommunityAddon* addon) {
        auto* made = VexlorMCCommunityCard::create(addon, cell);
        made->setListener(&heard);
        made->update(addon);
        return show(made, {dp(100), dp(100)});
    }

    const Size cell{dp(307.2f), dp(305.5f)};
    Heard heard;
};

TEST_P(MCCommunityCardTest, ALikeShowsAtOnceAndNeverCountsBelowNothing) {
    struct Case {
        const char* json;
        bool likedAfter;
        int likesAfter;
    };
    // The middle row goes from 1 liked to 0 not liked. The last row starts at 0 and already liked,
    // so plain subtraction would give -1, and the expected 0 needs a lower bound.
    const Case cases[] = {
        {R"({"id":"a","name":"A","likes":0})", true, 1},
        {R"({"id":"a","name":"A","likes":1,"liked":true})", false, 0},
        // A count that the service got wrong is no reason to show less than nothing.
        {R"({"id":"a","name":"A","likes":0,"liked":true})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Ref<data::MCCommunityAddon> addon = addonFrom(c.json);
        VexlorMCCommunityCard* shown = card(addon);
        // The return value is the new state, not the old one: an add-on that starts without a like
        // gives true here.
        EXPECT_EQ(shown->toggleLikeLocally(), c.likedAfter);
        EXPECT_EQ(addon->isLiked(), c.likedAfter);
        EXPECT_EQ(addon->getLikes(), c.likesAfter);
        EXPECT_EQ(shown->getLikesLabel()->getText(), std::to_string(c.likesAfter));
        EXPECT_EQ(shown->getLikesLabel()->getFontColor(), c.likedAfter ? Color(211, 94, 41) : Color::grey(153));
        // Takes this case's card off the screen before the next one is put at the same place.
        shown->removeFromParent();
    }
}

TEST_P(MCCommunityCardTest, LikesShowAsDigitsAndViewsInShortAfterAnUpdate) {
    const Ref<data::MCCommunityAddon> addon =
        addonFrom(R"({"id":"big","name":"Big One","likes":12345,"views":12345,"publisherName":"Maple"})");
    VexlorMCCommunityCard* shown = card(addon);
    seconds(0.2);
    EXPECT_EQ(shown->getLikesLabel()->getText(), "12345");
    EXPECT_TRUE(shows(util::NumberFormatter::formatShort(12345)));
    // Guards the check above it. If the short form were also "12345", the likes label alone would
    // satisfy it and the views could be missing unnoticed.
    EXPECT_NE(util::NumberFormatter::formatShort(12345), "12345");
    EXPECT_TRUE(shows("Big One"));
    ASSERT_NE(shown->getPublisherItem(), nullptr);
    EXPECT_TRUE(shown->isPublisherShown());
    EXPECT_EQ(static_cast<MenuItemLabel*>(shown->getPublisherItem())->getLabel()->getColor(), Color(239, 138, 35));
    // Without a screenshot the blank picture waits under a turning spinner.
    EXPECT_NE(shown->getChildByTag(VexlorMCCommunityCard::kSpinnerTag), nullptr);
    shot();
}

TEST_P(MCCommunityCardTest, ThePublisherLinkShowsOnlyWithANameThatTheListWants) {
    const Ref<data::MCCommunityAddon> named = addonFrom(R"({"id":"n","name":"Named","publisherName":"Maple"})");
    const Ref<data::MCCommunityAddon> nameless = addonFrom(R"({"id":"x","name":"Nameless"})");
    const Ref<data::MCCommunityAddon> own = addonFrom(R"({"id":"o","name":"Own","publisherName":"Maple"})");
    // The add-on has a publisher name, so only this flag can be what hides the link.
    own->setShowPublisher(false);

    // Without a name no item is made at all, whereas a link that was made earlier and is no longer
    // wanted stays as a hidden item, as the end of this test shows. Callers therefore have to
    // allow for null.
    EXPECT_EQ(card(nameless)->getPublisherItem(), nullptr);
    EXPECT_FALSE(card(own)->isPublisherShown());

    // A reused card whose new add-on has no publisher keeps the old link hidden and off.
    VexlorMCCommunityCard* reused = card(named);
    ASSERT_TRUE(reused->isPublisherShown());
    reused->update(nameless);
    ASSERT_NE(reused->getPublisherItem(), nullptr);
    EXPECT_FALSE(reused->isPublisherShown());
    EXPECT_FALSE(reused->getPublisherItem()->isVisible());
    EXPECT_FALSE(reused->getPublisherItem()->isEnabled());
}

// The touch area is as wide a question as its height: 200 of the cell's 305.5 units, lined up with
// the cell's top edge. The lower 105.5 units belong to the items, so the point 5 units under the
// area is still inside the cell and yet must be refused.
TEST_P(MCCommunityCardTest, OnlyTheTopOfTheCellOpensTheAddonAndTheItemsSayTheirTags) {
    const Ref<data::MCCommunityAddon> addon = addonFrom(R"({"id":"t","name":"Tap","publisherName":"Maple"})");
    VexlorMCCommunityCard* shown = card(addon);
    const Rect rect = shown->adjustedRect();
    const Rect box = shown->getBoundingBox();
    EXPECT_FLOAT_EQ(rect.size.height, dp(200));
    EXPECT_FLOAT_EQ(rect.maxY(), box.minY() + cell.height);
    EXPECT_FALSE(shown->takesTouchAt({box.midX(), rect.minY() - dp(5)}));
    EXPECT_TRUE(shown->takesTouchAt({box.midX(), rect.minY() + dp(5)}));

    shown->tableCellTouched();
    EXPECT_THAT(heard.touched, testing::ElementsAre("t"));
    for (MenuItem* item : {shown->getPublisherItem()}) shown->menuItemSelected(item);
    // The likes label sits inside its menu item, so the label's parent is what the menu would hand
    // over when the like is chosen.
    shown->menuItemSelected(dynamic_cast<MenuItem*>(shown->getLikesLabel()->getParent()));
    EXPECT_THAT(heard.tags,
                testing::ElementsAre(VexlorMCCommunityCard::kPublisherTag, VexlorMCCommunityCard::kLikeTag));
}

INSTANTIATE_TEST_SUITE_P(, MCCommunityCardTest, ::test::kBothDevices, ::test::deviceName);

}
}
