/*
 * Checks how a tutorial's expected state is compared with the actual one, how sets of media kinds
 * behave as bit masks, and how the Studio hub acts without an editor, with stacked sound policies
 * and with project dialogs. The hub tests share one instance, so each sets up the state it needs
 * before it looks. The dialog tests first make the hub the running scene and let frames pass, then
 * advance time after each opening or tap before they read the screen.
 */
#include "designer/EditorState.h"
#include "designer/Studio.h"
#include "editor/MediaTypes.h"
#include "engine/scene/Director.h"
#include "runtime/sound/SoundPolicy.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Dp.h"

namespace editor {
namespace {

TEST(EditorStateTest, ATutorialsExpectationComparesWhatTheUserJustChanged) {
    using enum EditorStateChangeType::TEditorStateChangeType;
    const EditorState expected("code", "Cat", "*");
    struct Case {
        EditorState actual;
        EditorStateChangeType::TEditorStateChangeType change;
        bool consistent;
    };
    // The kind of change decides which fields count. Against code and Cat, an actual state of code
    // and Dog passes for ModeToggled, because only the mode is compared, but fails for
    // ActorChanged and All. An asterisk matches anything on either side: the fifth case has it in
    // the expected state, the sixth in the actual one.
    const Case cases[] = {
        {{"code", "Dog", "x"}, ModeToggled, true}, {{"code", "Dog", "x"}, ActorChanged, false},
        {{"code", "Dog", "x"}, All, false},        {{"stage", "Cat", "x"}, ModeToggled, false},
        {{"code", "Cat", "other"}, All, true},     {{"*", "Cat", ""}, All, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expected.isConsistentWith(c.actual, c.change), c.consistent)
            << c.actual.getMode() << " " << c.actual.getActorName() << " " << c.change;
    }
    EXPECT_TRUE(EditorState("code", "*", "*").isConsistentWith({"code", "Anyone", ""}, ActorChanged));
    // Seven is cast into the enum, and the result is consistent although mode and actor both
    // differ.
    EXPECT_TRUE(
        expected.isConsistentWith({"stage", "Dog", ""}, static_cast<EditorStateChangeType::TEditorStateChangeType>(7)));
}

TEST(MediaTypesTest, SetsOfKindsStayWithinTheFiveKinds) {
    // The complement is cut to the five kinds, so no higher bits are left to spoil the comparison.
    const MediaTypes notImage = ~MediaTypes(MediaTypes::xImage);
    EXPECT_EQ(notImage.bits(), MediaTypes::xSound | MediaTypes::xSkeleton | MediaTypes::xScene | MediaTypes::xCode);
    EXPECT_EQ(MediaTypes(MediaTypes::xImage) | MediaTypes(MediaTypes::xSound),
              MediaTypes(MediaTypes::xSound) | MediaTypes(MediaTypes::xImage));
    EXPECT_FALSE(MediaTypes(MediaTypes::xImage) & MediaTypes(MediaTypes::xSound));
    EXPECT_TRUE(MediaTypes(MediaTypes::xAll));
    EXPECT_EQ(MediaTypes(0xFF), MediaTypes(MediaTypes::xAll));
    // The argument is an index that counts from zero, not a mask; with five kinds, 5 is the first
    // index out of range.
    EXPECT_EQ(MediaTypes::ofKind(3), MediaTypes(MediaTypes::xScene));
    EXPECT_THROW(MediaTypes::ofKind(5), std::out_of_range);
}

using StudioTest = test::EngineTest;

TEST_F(StudioTest, WithNoEditorTheHubAnswersNothingAndDoesNothing) {
    Studio* hub = Studio::sharedInstance();
    hub->setProjectEditor(nullptr);
    EXPECT_EQ(hub->getProjectEditor(), nullptr);
    EXPECT_EQ(hub->getEditingSprite(), nullptr);
    EXPECT_EQ(hub->getEditor(), nullptr);
    EXPECT_EQ(hub->getActors(), nullptr);
    EXPECT_EQ(hub->getTools(), nullptr);
    EXPECT_EQ(hub->getDragLayer(), nullptr);
    const engine::Rect band = hub->getBottomRuntimeControlRectInScreenCoordinates();
    EXPECT_EQ(band.size.width, 0);
    EXPECT_EQ(band.origin.y, 0);
    // These calls have no expectation of their own: it is enough that they return while there is
    // no editor to pass them on to.
    hub->showEditor(true);
    hub->saveUndo();
    hub->setDirty();
    hub->onAppEnterBackground();
    hub->runtimeEvent("started", {}, {});
    EXPECT_EQ(&EditorHost::current(), hub);
}

TEST_F(StudioTest, PoliciesStackOverTheDefaultOne) {
    Studio* hub = Studio::sharedInstance();
    data::SoundPolicy* base = hub->getCurrentSoundPolicy();
    ASSERT_NE(base, nullptr);
    // The reference keeps the policy alive past the pop, whatever the hub does with its own hold
    // on it.
    engine::Ref<data::SoundPolicy> quiet = data::PuzzlePlayerSoundPolicy::create("sound.test");
    hub->pushSoundPolicy(quiet);
    EXPECT_EQ(hub->getCurrentSoundPolicy(), quiet.get());
    hub->popSoundPolicy();
    EXPECT_EQ(hub->getCurrentSoundPolicy(), base);
}

TEST_F(StudioTest, ARunningProjectsDialogReplacesTheOneBeforeAndTellsWhenItCloses) {
    Studio* hub = Studio::sharedInstance();
    engine::Director::sharedInstance()->replaceScene(hub);
    frames();
    int closed = 0;
    ASSERT_EQ(runtime::ProjectDialogs::installed(), hub);
    // The two callbacks add 1 and 10, so the sum tells which ran: 10 is the second alone, 11 would
    // be both.
    hub->showProjectDialog("Knock knock", {}, [&closed] { ++closed; });
    hub->showProjectDialog("Who is there?", {.scrollbar = true}, [&closed] { closed += 10; });
    seconds(1);
    EXPECT_FALSE(shows("Knock knock"));
    ASSERT_TRUE(shows("Who is there?"));
    int dialogs = 0;
    for (const auto& child : hub->getChildren()) dialogs += child->getTag() == 65453;
    EXPECT_EQ(dialogs, 1);

    tap("controls/dialog-close.png");
    seconds(1.5);
    EXPECT_EQ(closed, 10);
    EXPECT_FALSE(shows("Who is there?"));
}

class StudioDialogTest : public test::OnBothDevices<> {};

TEST_P(StudioDialogTest, ARunningProjectLaysOutItsDialogAsRowsOfJson) {
    Studio* hub = Studio::sharedInstance();
    engine::Director::sharedInstance()->replaceScene(hub);
    frames();
    int closed = 0;
    hub->showProjectDialog(R"([{"title": "Level 2"}, {"text": "Find the key"}, {"linktext": "Go"}])", {},
                           [&closed] { ++closed; });
    seconds(1);
    for (const char* row : {"Level 2", "Find the key", "Go"}) {
        const desktop::ShownNode shown = wait(row);
        // A row cut off by the dialog's edge would have a visible part smaller than its box.
        EXPECT_EQ(shown.visiblePart.size, shown.box.size) << row;
    }
    // A match here would mean that the JSON was shown as plain text instead of being laid out.
    EXPECT_FALSE(shows("*linktext*"));
    shot();

    tap("Go");
    seconds(1.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shows("Level 2"));
}

INSTANTIATE_TEST_SUITE_P(, StudioDialogTest, test::kBothDevices, test::deviceName);

}
}
