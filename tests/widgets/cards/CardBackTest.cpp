/*
 * Checks the buttons and texts on the back of a card, and the turning of a card between its two
 * sides. Two tests build a CardBack from one shared table of entries: the first lays its buttons
 * out in a menu and taps one, the second switches the language under a back that already exists.
 * The last test turns a card whose callback notes the side it is given, so that the noted sides
 * can be compared with the turns asked for.
 */
#include "data/i18n/VexlorI18N.h"
#include "engine/ui/Menu.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/cards/CardBack.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/layout/Layout.h"

namespace {

using namespace engine;
using appui::CardBack;
using testing::ElementsAre;

// Unknown has no row in kEntries, so a test can ask for an operation that the back cannot show.
enum class Operation { Delete = 2, Rename = 3, Unknown = 40 };

constexpr CardBack::Entry kEntries[] = {
    {Operation::Delete, "projects/delete-icon.png", "TEXT_PROJECTS_TILE_DELETE"},
    {Operation::Rename, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_RENAME"},
};
constexpr Color kText{71, 158, 208};

/// A card whose sides are only noted.
class TwoSidedCard : public appui::VexlorCard {
public:
    static TwoSidedCard* create() { return engine::create<TwoSidedCard>(); }
    void turn(bool toBack) {
        turnTo(toBack, [this](bool back) { sides.push_back(back); });
    }
    std::vector<bool> sides;
};

class CardBackTest : public test::EngineTest {};

TEST_F(CardBackTest, TheButtonsStandInAColumnAboutTheirCentreAndReportTheirOperation) {
    Menu* menu = show(makeMenu());
    CardBack back(kEntries, kText);
    std::vector<int> taps;
    const auto note = [&](MenuItem* item) { taps.push_back(item->getTag()); };
    back.add(menu, static_cast<int>(Operation::Delete), note);
    back.add(menu, static_cast<int>(Operation::Unknown), note);
    back.add(menu, static_cast<int>(Operation::Rename), note);
    // Three calls of add() leave two items, because Unknown matches no entry and is passed over.
    ASSERT_EQ(back.items().size(), 2u);

    const Point centre{dp(300), dp(200)};
    const float height = heightOf(back.items().front());
    const auto middle = [&] { return (back.items()[0]->getPositionY() + back.items()[1]->getPositionY()) / 2; };
    back.layout(centre);
    EXPECT_FLOAT_EQ(back.items()[0]->getPositionX(), centre.x);
    // The first item added stands on top. Centres 1.5 heights apart leave a gap of half a height
    // between the buttons.
    EXPECT_NEAR(back.items()[0]->getPositionY() - back.items()[1]->getPositionY(), 1.5f * height, 0.01f);
    EXPECT_NEAR(middle(), centre.y, 0.01f);
    // The second argument is a share of a button's height: 0.25 lifts the whole column by height /
    // 4.
    back.layout(centre, 0.25f);
    EXPECT_NEAR(middle(), centre.y + height / 4, 0.01f);

    tap(tr("TEXT_PROJECTS_TILE_RENAME"));
    // An item's tag is the number of its operation, so the tap on Rename notes 3.
    EXPECT_THAT(taps, ElementsAre(3));
    back.clear();
    EXPECT_TRUE(back.items().empty());
    EXPECT_TRUE(menu->getChildren().empty());
}

TEST_F(CardBackTest, TheTextsFollowTheLanguage) {
    VexlorI18N::setLanguage("en");
    const CardBack back(kEntries, kText);
    EXPECT_EQ(back.descriptions().at(2).text, tr("TEXT_PROJECTS_TILE_DELETE"));
    const std::string english = back.descriptions().at(2).text;
    VexlorI18N::setLanguage("fr");
    // The same object now gives the French text, so descriptions() has to look its texts up at
    // each call and not keep those of its construction.
    EXPECT_EQ(back.descriptions().at(2).text, tr("TEXT_PROJECTS_TILE_DELETE"));
    EXPECT_NE(back.descriptions().at(2).text, english);
    EXPECT_EQ(back.descriptions().at(3).image, "projects/rename-icon.png");
    VexlorI18N::setLanguage("en");
}

TEST_F(CardBackTest, ACardTurnsOnlyToTheSideThatDoesNotShowAndACardStartedAfreshKeepsItsFront) {
    TwoSidedCard* card = show(TwoSidedCard::create());
    card->turn(true);
    EXPECT_FALSE(card->isFrontShown());
    // This asks for the side the card is already turning to, so sides gains a single entry from
    // the two calls.
    card->turn(true);
    seconds(0.3);
    EXPECT_THAT(card->sides, ElementsAre(true));
    card->turn(false);
    seconds(0.3);
    EXPECT_THAT(card->sides, ElementsAre(true, false));
    EXPECT_TRUE(card->isFrontShown());

    // Built again halfway through a turn: the turn lets the new build be.
    card->turn(true);
    // The callback of the turn under way must not run after init(), or sides would gain a third
    // entry.
    card->init();
    seconds(0.3);
    EXPECT_THAT(card->sides, ElementsAre(true, false));
    EXPECT_TRUE(card->isFrontShown());
}

}
