/*
 * Checks which editor opens for a socket and which names it offers. Some tests call the scans
 * directly on a loaded program; others show a script, tap a socket and look for the result. A list
 * or combo box is found as a dialog on the hub, while the plain text field is found as the current
 * inline editor. A dialog must be removed before the next tap, because the search returns the
 * first one it meets.
 */
#include "editor/values/ValueEditors.h"
#include "editor/values/ValueScans.h"
#include "editor/values/inline/InputBase.h"
#include "editor/values/inline/InputString.h"
#include "editor/values/lists/ComboDropdown.h"
#include "editor/values/lists/TableDropdown.h"
#include "runtime/model/Costume.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::NameList;
using editor::RenderBlock;
using editor::TableDropdown;

namespace test {

namespace {

class DispatchTest : public ValueEditorTest {
protected:
    // An empty result means either that the table has no items or that no table is open, so a test
    // that cares has to look for the dialog as well.
    std::vector<std::string> tableValues() const {
        std::vector<std::string> values;
        if (auto* table = openDialog<TableDropdown>()) {
            for (const auto& item : table->getItems()) values.push_back(item.value);
        }
        return values;
    }
};

TEST_F(DispatchTest, MessagesAreSortedAndOnceEach) {
    load("receive go\nbroadcast stop\nbroadcast go", actor);
    load("receive apple\nbroadcastWait go", background());
    // Without an actor the scan covers the actor and the stage, and "go", used in both, appears
    // once. With the stage given, "stop" is missing because only the actor sends it.
    EXPECT_EQ(editor::scanEvents(), (NameList{"apple", "go", "stop"}));
    EXPECT_EQ(editor::scanEvents(background()), (NameList{"apple", "go"}));
}

TEST_F(DispatchTest, AnimationsAreNamedByTheLastSocketOfABlockAndTheFirstOfAReporterAlone) {
    load("start\nAnimationStop hop\nAnimationSimpleScaleBy 10 1 grow\nAnimationWaitFor hop", actor);
    // A reporter can lie on its own as a script. It is put in directly, and its animation name is
    // read from its first socket.
    actor->getScripts().emplace_back(parseExpression("(AnimationIsRunning spin)"));
    // The names stay in the order they are found and are not sorted. "hop" is used twice and
    // listed once, and the scale block gives "grow", its last socket, not the numbers before it.
    EXPECT_EQ(editor::scanAnimations(actor), (NameList{"hop", "grow", "spin"}));
    EXPECT_TRUE(editor::scanAnimations(background()).empty());
}

TEST_F(DispatchTest, BlankCostumesAreLeftOutAndBackgroundsComeFromTheStage) {
    actor->addCostume(makeRef<runtime::Costume>("walk", "walk.png"));
    actor->addCostume(makeRef<runtime::Costume>("blank", "blank.png"));
    background()->addCostume(makeRef<runtime::Costume>("sky", "sky.png"));
    EXPECT_EQ(editor::scanCostumes(actor), (NameList{"walk"}));
    EXPECT_EQ(editor::scanCostumes(background()), (NameList{"sky"}));
    // Null is accepted and gives an empty list.
    EXPECT_TRUE(editor::scanCostumes(nullptr).empty());
}

TEST_F(DispatchTest, ListsAndVariablesIncludeTheStagesOwn) {
    declare("score", runtime::BlockValue(1), actor);
    declare("time", runtime::BlockValue(2));
    declareList("names", {}, actor);
    EXPECT_EQ(editor::scanVariables(actor), (NameList{"score", "time"}));
    EXPECT_EQ(editor::scanVariables(background()), (NameList{"time"}));
    // The list scan also returns the plain variables, both the actor's and the stage's, sorted
    // together with the lists.
    EXPECT_EQ(editor::scanLists(actor), (NameList{"names", "score", "time"}));

    RenderBlock* loop = showScript("for score 0 10 1");
    tapSocket(loop, 0);
    EXPECT_EQ(tableValues(), (std::vector<std::string>{"score", "time"}));
}

TEST_F(DispatchTest, AFunctionOfTheStageItselfOffersNothing) {
    load("def:jump", actor);
    EXPECT_EQ(editor::scanMethods(actor), (NameList{"jump"}));
    EXPECT_TRUE(editor::scanMethods(background()).empty());
    // Null does not mean an empty list here, unlike in the costume scan: the actor's function is
    // still offered.
    EXPECT_EQ(editor::scanMethods(nullptr), (NameList{"jump"}));
}

TEST_F(DispatchTest, WithoutAnActorTheListsAreEmpty) {
    // Only the host loses its actor. The script is still loaded into the fixture's own actor, so
    // there is a socket to tap.
    host.actor = nullptr;
    RenderBlock* loop = showScript("for score 0 10 1");
    tapSocket(loop, 0);
    EXPECT_TRUE(tableValues().empty());
    // The table opens all the same, which shows that the empty list above is not just a missing
    // dialog.
    EXPECT_NE(openDialog<TableDropdown>(), nullptr);
}

TEST_F(DispatchTest, AnUnknownTypeWithoutAListOpensTheTextField) {
    RenderBlock* say = showScript("looksSay Hello");
    tapSocket(say, 0);
    EXPECT_NE(dynamic_cast<editor::InputString*>(editor::InputBase::getCurrentEditor()), nullptr);
    // The text field is not placed on the hub, so the hub stays empty.
    EXPECT_TRUE(hubNode->getChildren().empty());
}

TEST_F(DispatchTest, ASoundSocketListsTheActorsSounds) {
    RenderBlock* play = showScript("soundPlay meow");
    tapSocket(play, 0);
    auto* combo = openDialog<editor::ComboDropdown>();
    ASSERT_NE(combo, nullptr);
    // The combo box starts with the name that the socket already holds, although the actor has no
    // sound called that.
    EXPECT_EQ(combo->getEditBox()->getText(), "meow");
}

}

}

namespace test {

namespace {

TEST_F(DispatchTest, AnAddedActorSocketOffersAllAndSelfUnlessTheStageIsEdited) {
    RenderBlock* level = showScript("looksSetLevelWithActors one Cat");
    ASSERT_GE(level->getLabel()->getNumSockets(), 2);
    tapSocket(level, 1);
    EXPECT_EQ(tableValues(), (std::vector<std::string>{"Cat", "self", "all"}));
    // Left open, this table would be found again after the next tap and its old items compared.
    openDialog<TableDropdown>()->removeFromParent();

    // With the stage selected "self" is no longer offered, while the actor and "all" remain.
    host.backgroundSelected = true;
    tapSocket(level, 1);
    EXPECT_EQ(tableValues(), (std::vector<std::string>{"Cat", "all"}));
    EXPECT_EQ(editor::_getTypeIfVarArgAndIfVarArgAddButtonHasType(*socketOf(level, 0)), "");
}

}

}

namespace test {

namespace {

TEST_F(DispatchTest, AFunctionOrPropertyOfAnotherActorIsPickedOrTypedAndOfNoActorTyped) {
    runtime::Sprite* dog = addBareActor("Dog");
    load("def:bark", dog);
    declare("age", runtime::BlockValue(3), dog);

    RenderBlock* call = showScript("ControlCallMember Dog bark");
    tapSocket(call, 1);
    auto* combo = openDialog<editor::ComboDropdown>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getEditBox()->getText(), "bark");
    combo->removeFromParent();

    // "self" now stands for the cat, which has no functions, so a table opens with nothing in it;
    // the dog's "bark" must not show up.
    socketOf(call, 0)->setValue(runtime::BlockValue("self"));
    tapSocket(call, 1);
    EXPECT_TRUE(tableValues().empty());
    openDialog<TableDropdown>()->removeFromParent();
    // The stage does have a function now and is the one being edited, yet the table stays empty.
    load("def:shine", background());
    host.actor = background();
    tapSocket(call, 1);
    EXPECT_TRUE(tableValues().empty());
    host.actor = actor;
    openDialog<TableDropdown>()->removeFromParent();

    // No actor bears this name, so there is nothing to list and the function's name is typed
    // instead.
    socketOf(call, 0)->setValue(runtime::BlockValue("nobody"));
    tapSocket(call, 1);
    EXPECT_NE(dynamic_cast<editor::InputString*>(editor::InputBase::getCurrentEditor()), nullptr);
    editor::InputBase::dismissCurrentEditor();

    // The order of the sockets is turned round here: the property comes first and its actor
    // second, whereas the call block names the actor first.
    RenderBlock* property = showScript("VarPropSet age Dog 4");
    tapSocket(property, 0);
    ASSERT_NE(openDialog<editor::ComboDropdown>(), nullptr);
}

// The scene holds no character, so there are no parts to choose from and the socket falls back to
// the text field.
TEST_F(DispatchTest, APartOfACharacterNeedsACharacterOnTheStage) {
    RenderBlock* part = showScript("looksSetCharacterPart head hat");
    tapSocket(part, 0);
    EXPECT_NE(dynamic_cast<editor::InputString*>(editor::InputBase::getCurrentEditor()), nullptr);
}

}

}
