/*
 * Covers the list dialogs that fill a socket: the table of fixed rows and the combo list, which
 * adds a text box and an entry for new sounds or costumes. Tests open them from a script's socket
 * or create them directly, pick, type or add something, and read the stored value and the undo
 * count. Layout, scrolling and the reuse of rows are checked too. A dialog needs time to open and
 * close, hence the waits around taps.
 */
#include "editor/values/lists/ComboDropdown.h"
#include "editor/values/lists/DropdownTableViewCell.h"
#include "editor/values/lists/MediaChooserSpec.h"
#include "editor/values/lists/TableDropdown.h"
#include "engine/ui/ScrollView.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::ComboDropdown;
using editor::RenderBlock;
using editor::TableDropdown;

namespace test {

namespace {

class ListEditorsTest : public ValueEditorTest {
protected:
    void addSound(std::string_view name) { actor->addSound(makeRef<runtime::Sound>(std::string(name), "pop.mp3")); }
};

TEST_F(ListEditorsTest, AnActorRowPutsItsValueNotItsLabelIntoTheSocket) {
    addBareActor("Dog");
    RenderBlock* follow = showScript("motionFollowActor Dog");
    tapSocket(follow, 0);
    auto* table = openDialog<TableDropdown>();
    ASSERT_NE(table, nullptr);
    // Each item is a value and its label, and the order counts: the actors come first, then self
    // and any.
    EXPECT_EQ(table->getItems(), (editor::DropDownItems{{"Cat", "Cat"},
                                                        {"Dog", "Dog"},
                                                        {"self", VexlorI18N::get("TEXT_CODE_SELF")},
                                                        {"any", VexlorI18N::get("TEXT_CODE_ANY")}}));
    seconds(0.4);
    tap(VexlorI18N::get("TEXT_CODE_SELF"));
    settle();
    EXPECT_EQ(stored(follow, 0), "self");
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(openDialog<TableDropdown>(), nullptr);
}

TEST_F(ListEditorsTest, TheCloseButtonAndTheSameRowChangeNothing) {
    RenderBlock* follow = showScript("motionFollowActor Cat");
    tapSocket(follow, 0);
    seconds(0.4);
    tap("Cat");
    settle();
    tapSocket(follow, 0);
    seconds(0.4);
    tap("dialog-close.png");
    settle();
    EXPECT_EQ(stored(follow, 0), "Cat");
    EXPECT_EQ(host.undos, 0);
    EXPECT_EQ(openDialog<TableDropdown>(), nullptr);
}

TEST_F(ListEditorsTest, ALongListScrollsAndAFingerThatStraysSelectsNothing) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("name " + std::to_string(i));
    auto* table = TableDropdown::create("Names", nullptr, names);
    hubNode->addChild(table, 200);
    seconds(0.4);
    EXPECT_NEAR(table->getBodySize().height, dp(400), 1);
    EXPECT_NEAR(table->getTableView()->getContentSize().height, 30 * table->getCellSize().height, 1);

    const Point start = wait("name 2").box.center();
    // A finger that moves 21 dp counts as a drag, so the row under it is not chosen and the dialog
    // stays open. The same row does close it when tapped without moving.
    drag(start, start + Point(0, dp(21)));
    EXPECT_NE(openDialog<TableDropdown>(), nullptr);
    settle();
    tap("name 2");
    settle();
    EXPECT_EQ(openDialog<TableDropdown>(), nullptr);
}

TEST_F(ListEditorsTest, ARowReusedAfterALongOneShowsItsTextAtFullSize) {
    std::vector<std::string> names{"a name far too long for one row of this list, which goes on and on and on"};
    for (int i = 1; i < 30; ++i) names.push_back("name " + std::to_string(i));
    auto* table = TableDropdown::create("Names", nullptr, names);
    hubNode->addChild(table, 200);
    seconds(0.4);
    ASSERT_TRUE(shows("name 5"));
    // To the end of the list, a few rows at a time, as a finger would take it.
    for (float y = table->getTableView()->getContentOffset().y; y < 0; y += dp(100)) {
        table->getTableView()->setContentOffset({0, std::min(y, 0.f)});
        frames();
    }
    // The steps of 100 dp can stop short of 0, so the end is set exactly.
    table->getTableView()->setContentOffset({0, 0});
    frames(2);
    ASSERT_TRUE(shows("name 29"));
    int rows = 0;
    for (Node* cell : table->getTableView()->getContainer()->getChildren()) {
        auto* label = dynamic_cast<Label*>(cell->getChildByTag(TableDropdown::kLabelTag));
        // Skips cells without a label, hidden cells and the long row itself, which may rightly be
        // shrunk to fit.
        if (!label || !cell->isVisible() || label->getString() == names[0]) continue;
        ++rows;
        EXPECT_FLOAT_EQ(label->getScale(), 1) << label->getString();
    }
    // Makes sure the loop has really compared rows and did not skip them all.
    EXPECT_GT(rows, 5);
}

TEST_F(ListEditorsTest, AnEmptyListHasNoRows) {
    auto* table = TableDropdown::create("None", nullptr, editor::DropDownItems());
    EXPECT_EQ(table->getBodySize().height, 0);
}

TEST_F(ListEditorsTest, AReleasedRowFadesAndARecycledOneShowsNoHighlight) {
    auto* cell = editor::DropdownTableViewCell::create();
    show(cell);
    cell->highlight();
    EXPECT_TRUE(cell->isHighlighted());
    cell->unhighlight();
    // Releasing starts a fade: after 0.35 seconds the row still counts as highlighted but its grey
    // is below 0.3, and after 0.85 seconds in total it is off.
    seconds(0.35);
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_LT(cell->getGrayLevel(), 0.3f);
    seconds(0.5);
    EXPECT_FALSE(cell->isHighlighted());
    cell->highlight();
    // Recycling ends the highlight at once, with no time for a fade, so the next row in this cell
    // starts plain.
    cell->willRecycle();
    EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(ListEditorsTest, ASoundIsPickedTypedOrAddedAndNamedInTheSocket) {
    addSound("meow");
    addSound("purr");
    RenderBlock* play = showScript("soundPlay meow");
    tapSocket(play, 0);
    auto* combo = openDialog<ComboDropdown>();
    ASSERT_NE(combo, nullptr);
    seconds(0.4);
    EXPECT_TRUE(shows("+ Add a sound"));
    tap("purr");
    settle();
    EXPECT_EQ(stored(play, 0), "purr");
    EXPECT_EQ(host.undos, 1);

    tapSocket(play, 0);
    seconds(0.4);
    tap(openDialog<ComboDropdown>()->getEditBox()->getWorldBoundingBox().center());
    type(" loud");
    // In this dialog Return does not commit: the list stays open and "purr" stays stored until OK
    // is tapped.
    pressReturn();
    EXPECT_NE(openDialog<ComboDropdown>(), nullptr);
    EXPECT_EQ(stored(play, 0), "purr");
    tap(VexlorI18N::get("TEXT_OK"));
    settle();
    EXPECT_EQ(stored(play, 0), "purr loud");
    EXPECT_EQ(host.undos, 2);

    tapSocket(play, 0);
    seconds(0.4);
    tap("+ Add a sound");
    settle();
    ASSERT_EQ(host.chooserKinds, std::vector<editor::MediaTypes>{editor::MediaTypes::xSound});
    // The name is already taken by the first sound, so the new one, third in the list at index 2,
    // gets another name, and the socket must hold that one. Adding records no undo step.
    host.choose({.name = "meow", .file = "cat.mp3"});
    EXPECT_EQ(actor->getNumSounds(), 3);
    EXPECT_EQ(stored(play, 0), actor->getSound(2)->getName());
    EXPECT_NE(stored(play, 0), "meow");
    EXPECT_EQ(host.undos, 2);
}

TEST_F(ListEditorsTest, AWholeActorAddsAllItsCostumesAndAnIncompleteEntryAddsNothing) {
    RenderBlock* animate = showScript("animationSimpleSwitchCostume walk");
    tapSocket(animate, 0);
    seconds(0.4);
    EXPECT_TRUE(shows("live video"));
    EXPECT_TRUE(shows("video frame"));
    tap("+ Add a costume");
    settle();
    ASSERT_EQ(host.chooserKinds, std::vector<editor::MediaTypes>{editor::MediaTypes::xImage});
    // Three entries give two costumes, because the one without a name is skipped. The socket then
    // names the last one added, "run 2".
    host.choose({.actorCostumes = std::vector<editor::ChosenMedia::Costume>{
                     {"run 1", "run-1.png"}, {std::nullopt, "broken.png"}, {"run 2", "run-2.png"}}});
    ASSERT_EQ(actor->getNumCostumes(), 2);
    EXPECT_EQ(actor->getCostume(0)->getName(), "run 1");
    EXPECT_EQ(stored(animate, 0), "run 2");

    // With no costume to name the socket keeps its value.
    auto* spec = editor::SceneChooserSpec::create(socketOf(animate, 0));
    spec->addSelectedEntity({});
    EXPECT_EQ(stored(animate, 0), "run 2");
}

TEST_F(ListEditorsTest, WithoutASocketEveryEntryOnlyCloses) {
    auto* combo = ComboDropdown::create("Pick", nullptr, {"a", "b"}, true, nullptr);
    hubNode->addChild(combo, 200);
    seconds(0.4);
    // With no socket to write to, choosing a row just closes the list.
    tap("b");
    settle();
    EXPECT_EQ(openDialog<ComboDropdown>(), nullptr);
    EXPECT_EQ(host.undos, 0);
}

TEST_F(ListEditorsTest, TheListIsCappedAtSixRows) {
    std::vector<std::string> many(12, "row");
    // None of the three lists is added to a node, so their sizes must be final once create()
    // returns.
    auto* tall = ComboDropdown::create("Pick", nullptr, many, true, nullptr);
    auto* short_ = ComboDropdown::create("Pick", nullptr, {"row"}, true, nullptr);
    auto* none = ComboDropdown::create("Pick", nullptr, {}, true, nullptr);
    // The height of a single row is measured from the list that has one, so the limits below hold
    // for any row size.
    const float row = short_->getScrollView()->getContentSize().height;
    EXPECT_LT(tall->getScrollView()->getViewSize().height, 12 * row);
    EXPECT_GT(tall->getScrollView()->getViewSize().height, 5 * row);
    EXPECT_NEAR(short_->getScrollView()->getViewSize().height, row, 1);
    EXPECT_EQ(none->getScrollView()->getViewSize().height, 0);
    // Even with nothing to pick, a value can still be typed.
    EXPECT_NE(none->getEditBox(), nullptr);
}

}

}
