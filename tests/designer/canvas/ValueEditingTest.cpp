/*
 * Drives the project editor with taps, drags and typed text, and compares the text drawn in a
 * socket, the value the program holds there and what comes back after saving and reopening. A test
 * writes a small project to disk with makeProject, loads it with open, finds blocks by step name
 * and acts on them where they are drawn. The helpers share state through the Studio and Runtime
 * singletons, and they look views up afresh at each call. The last test edits scripts while they
 * run, once compiled and once on the reference walk, and tells from the growth of variables which
 * loops still go on.
 */
#include <filesystem>
#include <optional>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/inline/InputBase.h"
#include "editor/values/music/MusicNoteChooser.h"
#include "editor/values/music/PianoKeyboard.h"
#include "editor/values/music/PianoKeyboardKey.h"
#include "editor/values/numbers/AngleChooser.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "editor/values/pickers/ColorPicker.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "util/Dp.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using engine::Point;
using runtime::Runtime;

// Answers the editor's navigation requests by doing nothing, so a request to leave or reopen the
// project cannot take the test away from the scene it is driving.
struct StayingNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<ProjectBackgroundForegroundState>) override {}
    void showMinecraftGuide(engine::Node*, const std::string&) override {}
};

/// The whole project editor: a socket is tapped where it is drawn, and the project is saved and opened again.
class ValueEditingTest : public test::EngineTest {
protected:
    // The language is fixed because some taps find their target by its English text, such as "left
    // arrow". The navigation is installed here so that it is in place before a test creates its
    // editor.
    ValueEditingTest() {
        VexlorI18N::setLanguage("en");
        DesignerNavigation::install(&m_navigation);
    }
    // Takes things down in the reverse of their use: first an input still open, then the project
    // editor, then the navigation. The member m_navigation is destroyed after this body has run,
    // so its installed pointer is cleared while the object still exists.
    ~ValueEditingTest() override {
        InputBase::dismissCurrentEditor();
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    /// A project whose actor "Cat" has these scripts, and whose stage has these variables, all 0.
    static std::string makeProject(std::string_view source, std::initializer_list<std::string_view> variables = {}) {
        // The tests share this one directory, so a project has to be written by makeProject before
        // it is opened. A directory left from an earlier test is no error for create_directories.
        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "values/";
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        runtime::Sprite* cat = runtime::Sprite::addSprite({.label = "Cat"});
        test::ProgramRunner::load(source, cat);
        for (const std::string_view name : variables) test::ProgramRunner::declare(name, 0);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void
        // and this one returns the path. The same holds for the checks in open.
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        // The runtime is reset again after writing, so that what a test later sees comes from
        // opening the file and not from the objects built here.
        runtime->reset(true);
        return dir;
    }

    // Serves for the first opening and for the reopening after a save. Studio gets the editor
    // before start is called, and the frames and the second that follow let the scene and the code
    // view settle before positions are read from them. Once a test has set Studio's editor to
    // nullptr it no longer uses the pointer returned here.
    ProjectEditor* open(const std::string& dir) {
        ProjectEditor* editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames();
        editor->showEditor(true);
        seconds(1);
        EXPECT_TRUE(editor->isShowingCode());
        return editor;
    }

    /// The socket as the canvas draws it now, in the first block of that kind.
    static RenderLabelInput* socket(std::string_view step, int index) {
        CodeCanvas* canvas = Studio::sharedInstance()->getEditor();
        for (const auto& script : canvas->getScripts()) {
            // Follows just the chain of next blocks from the script's head. A block inside a loop
            // or an if is not found this way; findView further down also enters the bodies.
            for (RenderBlock* view = script.get(); view; view = view->getNext()) {
                if (view->getBlock()->getStepInfo().name == step) return view->getLabel()->getSocketAt(index);
            }
        }
        return nullptr;
    }
    static std::string shown(std::string_view step, int index = 0) {
        const RenderLabelInput* view = socket(step, index);
        // The text in brackets stands for a socket that was not found, so a comparison fails with
        // a readable message instead of using a null view.
        return view ? view->getDisplayText() : "(no socket)";
    }
    /// What the program holds there.
    static std::string held(std::string_view step, int index = 0) {
        const RenderLabelInput* view = socket(step, index);
        // Goes from the drawn socket back to the model: its owner's block, that block's label,
        // then the socket with the same index. This lets held differ from shown, as with the actor
        // list, where the program holds "self" and the socket shows a translated label.
        const runtime::Label* value = view ? view->getOwner()->getBlock()->getLabel()->getSocketAt(index) : nullptr;
        return value ? value->getValue().getString() : "(none)";
    }
    void tapSocket(std::string_view step, int index = 0) {
        RenderLabelInput* view = socket(step, index);
        ASSERT_NE(view, nullptr) << step;
        // The point is given in the socket's own space, half its width along and at height 0, and
        // converted to world space because taps are made there. The half second after it gives the
        // editor time to open.
        tap(view->convertToWorldSpace({static_cast<float>(view->getBlockWidth()) / 2, 0}));
        seconds(0.5);
    }
    template <class T>
    static T* dialog() {
        // Looks at the direct children of Studio and gives the first one of type T. A null result
        // is also how the tests check that a dialog has closed.
        for (engine::Node* child : Studio::sharedInstance()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // The keypad has to be open already. It is looked up again for each key, so "OK", which closes
    // it, has to come last in the list.
    void pressKeys(std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys) {
            // A key's place in g_numericKeyboardKeys is also the tag of its button, so the text is
            // turned into an index and the menus of the keypad are searched for that tag.
            const auto index = std::ranges::find(g_numericKeyboardKeys, key) - std::begin(g_numericKeyboardKeys);
            engine::Node* button = nullptr;
            for (engine::Node* child : dialog<NumericKeyboard>()->getChildren()) {
                if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                    if (engine::Node* found = menu->getChildByTag(static_cast<int>(index))) button = found;
                }
            }
            // A fatal assertion ends just this helper, not the test that called it, so the tests
            // check the result of the key presses themselves.
            ASSERT_NE(button, nullptr) << key;
            tap(button->convertToWorldSpace(button->getContentSize().center()));
        }
        seconds(0.5);
    }
    void edit(engine::EditCommand command) {
        engine::TextInput::sharedInstance()->perform(command);
        frames();
    }

private:
    StayingNavigation m_navigation;
};

// The newline separates two scripts, the semicolons the blocks of one. Each kind of block occurs
// once, so a lookup by step name is unambiguous. The lookups use longer names than this text:
// motionMove is found as "blockMotionMove" and KeyTrigger as "registerKeyTrigger".
constexpr std::string_view kProgram =
    "start; motionMove 10; motionPointDirection 90; soundPlayNote 60 0.5; looksSay Hello; motionFollowActor Cat; "
    "penSetColor\n"
    "KeyTrigger space";

TEST_F(ValueEditingTest, WhatEachEditorShowsIsWhatTheProjectSavesAndOneUndoTakesAKeypadEditBack) {
    const std::string dir = makeProject(kProgram);
    ProjectEditor* editor = open(dir);
    ASSERT_EQ(shown("blockMotionMove"), "10");

    // move 10 pixels: 2, 5, OK shows 25, and one undo brings the 10 back.
    tapSocket("blockMotionMove");
    ASSERT_NE(dialog<NumericKeyboard>(), nullptr);
    pressKeys({"2", "5", "OK"});
    EXPECT_EQ(dialog<NumericKeyboard>(), nullptr);
    EXPECT_EQ(shown("blockMotionMove"), "25");
    EXPECT_EQ(held("blockMotionMove"), "25");
    // A single undo has to take back the whole keypad entry, from 25 to 10, and not merely its
    // last digit, which would leave 2.
    editor->undoButtonPressed();
    frames(2);
    EXPECT_EQ(shown("blockMotionMove"), "10");
    EXPECT_EQ(held("blockMotionMove"), "10");
    EXPECT_EQ(shown("blockMotionPointDirection"), "90") << "nothing else went back";
    // Edited once more after the undo, so that the value saved later is 3 and differs from the 10
    // the project began with.
    tapSocket("blockMotionMove");
    pressKeys({"3", "OK"});

    // A typed direction.
    tapSocket("blockMotionPointDirection");
    auto* angle = dialog<AngleChooser>();
    ASSERT_NE(angle, nullptr);
    tap(angle->getNumberField()->getWorldBoundingBox().center());
    // Selecting the text first makes the typed "-45" replace the 90 instead of being added to it.
    edit(engine::EditCommand::SelectAll);
    type("-45");
    edit(engine::EditCommand::Confirm);
    seconds(1);

    // A note, picked on the piano and kept by a tap outside.
    tapSocket("blockSoundPlayNote");
    auto* notes = dialog<MusicNoteChooser>();
    ASSERT_NE(notes, nullptr);
    seconds(0.5);
    // The y axis points up, so subtracting moves the tap 20 dp below the middle of the key.
    tap(notes->getKeyboard()->getKey(64)->getWorldBoundingBox().center() - Point(0, dp(20)));
    // A point near the corner of the screen lies outside the chooser. This tap both closes it and
    // keeps the note.
    tap(Point(dp(5), dp(5)));
    seconds(1);

    // Typing in the socket itself.
    tapSocket("blockLooksSay");
    // Nothing is selected first, so the text goes on after the existing "Hello" and gives "Hello
    // there".
    type(" there");
    edit(engine::EditCommand::Confirm);
    seconds(0.5);

    // A row of the list of actors, whose label is not its value.
    tapSocket("blockMotionFollowActor");
    tap(VexlorI18N::get("TEXT_CODE_SELF"));
    seconds(1);

    // A swatch of the colours.
    tapSocket("blockPenSetColor");
    auto* colours = dialog<ColorPicker>();
    ASSERT_NE(colours, nullptr);
    seconds(0.5);
    // A swatch is tagged with its colour as a number: the one tagged 0x0096FF puts "#0096FF" into
    // the socket.
    tap(colours->getChildByTag(ColorPicker::kSwatchesTag)->getChildByTag(0x0096FF)->getWorldBoundingBox().center());
    seconds(1);

    // A choice of the inline list.
    tapSocket("registerKeyTrigger");
    tap("left arrow");
    frames(2);

    // The values the program should hold, not the texts shown. The order matters: before is filled
    // in step with this table, and before[4] below relies on the actor block being the fifth
    // entry.
    const std::vector<std::pair<std::string_view, std::string>> expected = {
        {"blockMotionMove", "3"},         {"blockMotionPointDirection", "-45"}, {"blockSoundPlayNote", "64"},
        {"blockLooksSay", "Hello there"}, {"blockMotionFollowActor", "self"},   {"registerKeyTrigger", "left arrow"},
        {"blockPenSetColor", "#0096FF"},
    };
    std::vector<std::string> before;
    for (const auto& [step, value] : expected) {
        EXPECT_EQ(held(step), value) << step;
        before.push_back(shown(step));
    }
    EXPECT_EQ(before[4], VexlorI18N::get("TEXT_CODE_SELF"));

    editor->saveProject();
    // A failed save has to stop the test here, since the file written by makeProject would still
    // be there to open.
    ASSERT_FALSE(editor->lastSaveFailed());
    // The edited project is let go before the file is opened, so the second round of checks reads
    // saved values and not the ones still in the editor.
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);
    open(dir);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(held(expected[i].first), expected[i].second) << expected[i].first;
        EXPECT_EQ(shown(expected[i].first), before[i]) << expected[i].first;
    }
}

TEST_F(ValueEditingTest, AGuitarNoteKeptByATapOutsideStartsTheNextChooserOnTheGuitarWhoseCloseButtonKeepsIt) {
    // The note begins as 60. The first chooser is left by a tap outside after key 64, which
    // changes the note; the second is left by its close button after key 62, which does not.
    open(makeProject("start; soundPlayNote 60 0.5"));
    tapSocket("blockSoundPlayNote");
    auto* notes = dialog<MusicNoteChooser>();
    ASSERT_NE(notes, nullptr);
    seconds(0.5);
    tap(notes->getInstrumentLabel()->getWorldBoundingBox().center());
    seconds(0.5);
    tap("25 Acoustic Guitar (nylon)");
    seconds(0.5);
    ASSERT_EQ(notes->getInstrument(), 25);
    tap(notes->getKeyboard()->getKey(64)->getWorldBoundingBox().center() - Point(0, dp(20)));
    tap(Point(dp(5), dp(5)));
    seconds(1);
    EXPECT_EQ(dialog<MusicNoteChooser>(), nullptr);
    EXPECT_EQ(shown("blockSoundPlayNote"), "64");
    EXPECT_EQ(held("blockSoundPlayNote"), "64");

    tapSocket("blockSoundPlayNote");
    notes = dialog<MusicNoteChooser>();
    ASSERT_NE(notes, nullptr);
    seconds(0.5);
    // The guitar was chosen in the earlier dialog, so this shows that the choice of instrument
    // outlives the chooser in which it was made.
    EXPECT_EQ(notes->getInstrument(), 25);
    tap(notes->getKeyboard()->getKey(62)->getWorldBoundingBox().center() - Point(0, dp(20)));
    tap("dialog-close.png");
    seconds(1);
    EXPECT_EQ(dialog<MusicNoteChooser>(), nullptr);
    // The 62 just pressed is dropped, and the 64 kept by the first chooser stays, both on the
    // canvas and in the program.
    EXPECT_EQ(shown("blockSoundPlayNote"), "64");
    EXPECT_EQ(held("blockSoundPlayNote"), "64");
}

}
}

namespace editor {
namespace {

TEST_F(ValueEditingTest, AnElseIfAddedByItsButtonTakesADroppedEqualsWhoseTypedTextIsSavedAndReopened) {
    // The second script is there to supply the equals that is dragged. Its values 5 and 6 make it
    // easy to tell later which of the two was replaced.
    const std::string dir = makeProject("start; ifElse (< 1 2) { motionMove 1 } else { }\nstart; motionTurnCW (= 5 6)");
    ProjectEditor* editor = open(dir);
    // Finds the if block directly under a script's head. It is called again after each change
    // rather than kept, so it gives the view as it is after an edit or a reopening.
    const auto choice = [] {
        for (const auto& script : Studio::sharedInstance()->getEditor()->getScripts()) {
            RenderBlock* next = script->getNext();
            if (next && next->getBlock()->getStepName() == "blockControlIfElse") return next;
        }
        // The cast is needed because a lambda with a deduced return type must have the same type
        // in each return, and a bare nullptr would not be a RenderBlock*.
        return static_cast<RenderBlock*>(nullptr);
    };
    ASSERT_NE(choice(), nullptr);

    tap("blocks/button-add.png");
    seconds(0.5);
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr) << "the button is no field to type in";
    ASSERT_EQ(choice()->getBlock()->getNumContainers(), 3) << "if, else if and else";
    // There are three bodies but two container labels, because the first body goes with the
    // block's own label. The indexes are therefore shifted: container 0 is the body of the if,
    // while container label 0 belongs to the else-if.
    ASSERT_EQ(choice()->getNumContainerLabels(), 2);

    // The equals of the turn goes into the else-if's empty condition.
    const RenderLabelInput* condition = choice()->getContainerLabelAt(0)->getSocketAt(0);
    const RenderLabelInput* turned = socket("blockMotionTurnCW", 0);
    ASSERT_TRUE(condition && turned);
    // Both rectangles are read before the drag, while the blocks still lie where they were found.
    const engine::Rect from = turned->getWorldBoundingBox();
    const engine::Rect to = condition->getWorldBoundingBox();
    // Picked up 4 dp from the left edge, on the rim of the equals, rather than in the middle,
    // where its own sockets lie.
    const Point grip{from.origin.x + dp(4), from.center().y};
    drag(grip, Point{to.origin.x + dp(6), to.center().y});
    seconds(1);
    const runtime::Label* test = choice()->getBlock()->getContainerLabelAt(0)->getSocketAt(0);
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->getStepInfo().name, "valueOpEqual") << "the equals sits in the else-if";
    // With the equals gone, the turn's socket has to fall back to a plain value, so the block was
    // moved and not copied.
    EXPECT_TRUE(socket("blockMotionTurnCW", 0)->getOwner()->getBlock()->getLabel()->getSocketAt(0)->isLiteral());

    // "abc" typed over its first value.
    RenderLabelInput* first = nullptr;
    // The equals is drawn as a RenderLabel among the children of the socket it fills, so the cast
    // picks it out, and its socket 0 is the one that holds 5.
    for (engine::Node* child : choice()->getContainerLabelAt(0)->getSocketAt(0)->getChildren()) {
        if (auto* equals = dynamic_cast<RenderLabel*>(child)) first = equals->getSocketAt(0);
    }
    ASSERT_NE(first, nullptr);
    tap(first->convertToWorldSpace({static_cast<float>(first->getBlockWidth()) / 2, 0}));
    seconds(0.5);
    ASSERT_NE(InputBase::getCurrentEditor(), nullptr);
    edit(engine::EditCommand::SelectAll);
    type("abc");
    edit(engine::EditCommand::Confirm);
    seconds(0.5);

    editor->saveProject();
    ASSERT_FALSE(editor->lastSaveFailed());
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);
    open(dir);
    ASSERT_NE(choice(), nullptr);
    const runtime::Block* reopened = choice()->getBlock();
    EXPECT_EQ(reopened->getNumContainers(), 3);
    ASSERT_EQ(reopened->getNumContainerLabels(), 2);
    ASSERT_NE(reopened->getContainerAt(0), nullptr);
    // The body of the if is still in place, so adding the else-if has not shifted the existing
    // bodies.
    EXPECT_EQ(reopened->getContainerAt(0)->getStepName(), "blockMotionMove");
    const runtime::Label* kept = reopened->getContainerLabelAt(0)->getSocketAt(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getStepInfo().name, "valueOpEqual");
    ASSERT_EQ(kept->getNumSockets(), 2);
    EXPECT_EQ(kept->getSocketAt(0)->getValue().getString(), "abc");
    // The second value was not touched: the condition went from 5 = 6 to abc = 6.
    EXPECT_EQ(kept->getSocketAt(1)->getValue().getString(), "6");
    EXPECT_TRUE(shows("abc"));
}

/// The view of the first block of that kind whose first socket shows `first`, in every script and body.
RenderBlock* findView(RenderBlock* view, std::string_view step, std::string_view first) {
    // Searches depth first: a block, then its bodies, then the block after it. An empty `first`
    // accepts any block of the kind. An empty body comes in as a null view, which skips the loop
    // and gives nullptr.
    for (; view; view = view->getNext()) {
        // A view may have no label. It then matches just when `first` is empty, but its bodies are
        // still searched.
        const RenderLabelInput* socket = view->getLabel() ? view->getLabel()->getSocketAt(0) : nullptr;
        if (view->getBlock()->getStepInfo().name == step &&
            (first.empty() || (socket && socket->getDisplayText() == first))) {
            return view;
        }
        for (int i = 0; i < view->getBlock()->getNumContainers(); ++i) {
            if (RenderBlock* found = findView(view->getContainerAt(i), step, first)) return found;
        }
    }
    return nullptr;
}

RenderBlock* viewOf(std::string_view step, std::string_view first = {}) {
    // With several matches the earliest script wins, so a test whose program repeats a kind of
    // block passes the text of the first socket too, such as "n" or "p".
    for (const auto& script : Studio::sharedInstance()->getEditor()->getScripts()) {
        if (RenderBlock* found = findView(script.get(), step, first)) return found;
    }
    return nullptr;
}

/// Where a finger picks the block up: on the left edge of its own shape, a little below its top; or where it puts
/// down a block so that its top left lands at `topLeft`.
Point gripAt(Point topLeft, const RenderBlock* view) {
    // The point is 6 to the right of topLeft and half the label's height below it. With topLeft at
    // (100, 200) and a label 40 high it is (106, 180) before the conversion to world space.
    // Pick-up and drop use the same offset, so it cancels out and the block's corner lands at
    // topLeft.
    const float half = static_cast<float>(view->getBlockLabelHeight()) / 2;
    return Studio::sharedInstance()->getEditor()->getContainer()->convertToWorldSpace(topLeft + Point{6, -half});
}
Point grip(const RenderBlock* view) {
    return gripAt(view->getBlockPosition(), view);
}

double valueOf(std::string_view name) {
    const runtime::BlockValue* value = Runtime::sharedInstance()->getBackground()->getVariables().find(name);
    // A missing variable reads as -1, so the difference of two readings would be 0, as for one
    // that stands still. The checks that a variable grows are what show that it exists.
    return value ? value->getDouble() : -1;
}

/// Compiled, and on the reference walk, which reads the tree afresh at every step: both go on alike.
class RunningProjectEditingTest : public ValueEditingTest, public testing::WithParamInterface<bool> {
protected:
    RunningProjectEditingTest() {
        // The scope lives in an optional so that it is set up just for the `true` case. As a
        // member of the derived fixture it begins after the base is constructed and ends before
        // the base is torn down, so it covers the whole test.
        if (GetParam()) m_walking.emplace();
    }

private:
    std::optional<test::WalkingScope> m_walking;
};

TEST_P(RunningProjectEditingTest, GoesOnDownTheEditedScriptsAtTheirNextStep) {
    // The project plays while its code is on display: blocks dragged out of, into and within a running forever loop,
    // a number changed in a running repeat, and a running function call deleted. One loop is a forever, so that the
    // forever found is the one edited.
    const std::string dir = makeProject(
        "start; forever { change n 1; change p 1; looksSay $n }\n"
        "start; repeat 100000 { change m 1; change q 1 }\n"
        "start; repeat 1000000 { call:bump }\n"
        "def:bump\nchange k 1",
        {"n", "p", "m", "q", "k"});
    ProjectEditor* editor = open(dir);
    Runtime* runtime = Runtime::sharedInstance();
    runtime->setPlaying(true);
    runtime->triggerFlag();
    // Measuring moves the program on: this runs ten frames and returns the difference. The value
    // of any other counter changes during the call too.
    const auto grows = [&](std::string_view name) {
        const double before = valueOf(name);
        frames(10);
        return valueOf(name) - before;
    };
    ASSERT_GT(grows("n"), 0);
    ASSERT_GT(grows("m"), 0);
    ASSERT_GT(grows("k"), 0);

    // Out of the loop, to a script of its own: the loop goes on without it.
    RenderBlock* change = viewOf("blockVarChangeBy", "n");
    ASSERT_NE(change, nullptr);
    RenderBlock* move = change->getNext();
    ASSERT_EQ(move, viewOf("blockVarChangeBy", "p"));
    // The blocks below the one picked up go with it, so the say leaves the loop together with the
    // change of p. That is why the loop is empty once the change of n is taken out as well.
    drag(grip(move), Point{1800, 250});
    frames(2);
    EXPECT_GT(grows("n"), 0) << "the change is still in the loop";
    EXPECT_EQ(grows("p"), 0) << "the other one is out";
    shot("out1");
    drag(grip(change), Point{1800, 500});
    frames(2);
    EXPECT_EQ(grows("n"), 0) << "the loop runs an empty body";
    shot("out2");

    // Back into the loop's mouth, and the rest under it.
    RenderBlock* forever = viewOf("blockControlForever");
    ASSERT_NE(forever, nullptr);
    change = viewOf("blockVarChangeBy", "n");
    // Its top left where a stack in the mouth lies: beside the arm, its tab in the label.
    const Point mouth =
        forever->getBlockPosition() + Point{static_cast<float>(units(kBlockArm)),
                                            static_cast<float>(units(kBlockOverlap) - forever->getBlockLabelHeight())};
    // The mouth is one arm's width to the right of the forever and its label's height below, less
    // the overlap. With a label 40 high and an overlap of 4 the drop is 36 below the block's top.
    drag(grip(change), gripAt(mouth, change));
    frames(2);
    EXPECT_GT(grows("n"), 0) << "the change is in the loop again";
    shot("in1");
    EXPECT_EQ(grows("p"), 0);
    move = viewOf("blockVarChangeBy", "p");
    change = viewOf("blockVarChangeBy", "n");
    // The target is the bottom edge of the change of n: its position less its total height, as y
    // points up. The say still hangs under the change of p, so the body becomes n, p, say.
    drag(grip(move),
         gripAt(change->getBlockPosition() - Point{0, static_cast<float>(change->getBlockTotalHeight())}, move));
    frames(2);
    EXPECT_GT(grows("n"), 0);
    EXPECT_GT(grows("p"), 0) << "both are in the loop";
    shot("in2");
    EXPECT_EQ(viewOf("blockVarChangeBy", "n")->getNext(), viewOf("blockVarChangeBy", "p"));

    // Within the loop: the say goes to the top of the body, above the change.
    RenderBlock* say = viewOf("blockLooksSay");
    change = viewOf("blockVarChangeBy", "n");
    // The say is last in the body and so moves alone. Aiming slightly above the corner of the
    // change makes the joint above it the nearest one, not the joint below.
    drag(grip(say), gripAt(change->getBlockPosition() + Point{4, 6}, say));
    frames(2);
    EXPECT_GT(grows("n"), 0);
    shot("within");
    EXPECT_EQ(viewOf("blockControlForever")->getContainerAt(0), viewOf("blockLooksSay"));

    // A number in a running repeat.
    RenderBlock* byOne = viewOf("blockVarChangeBy", "m");
    ASSERT_NE(byOne, nullptr);
    // Socket 0 names the variable, which is how viewOf found the block, and socket 1 holds the
    // amount.
    RenderLabelInput* amount = byOne->getLabel()->getSocketAt(1);
    tap(amount->convertToWorldSpace({static_cast<float>(amount->getBlockWidth()) / 2, 0}));
    seconds(0.5);
    ASSERT_NE(dialog<NumericKeyboard>(), nullptr);
    pressKeys({"5", "OK"});
    ASSERT_EQ(viewOf("blockVarChangeBy", "m")->getBlock()->getLabel()->getLiteralAt(1).getString(), "5");
    // Each pass changes both, the first now by 5.
    const double m = valueOf("m");
    const double passes = grows("q");
    EXPECT_GT(passes, 0);
    EXPECT_EQ(valueOf("m") - m, 5 * passes);

    // The running call, deleted on the palette.
    RenderBlock* call = viewOf("blockControlCall");
    ASSERT_NE(call, nullptr);
    drag(grip(call), Point{250, 700});
    seconds(1);
    EXPECT_EQ(viewOf("blockControlCall"), nullptr);
    // Deleting the call has to stop the function from being run, while the loop in the other
    // script goes on.
    EXPECT_EQ(grows("k"), 0);
    EXPECT_GT(grows("n"), 0);
    shot("deleted");
    runtime->stopScripts();
    frames(2);
    (void)editor;
}

// Runs the test with false and then true. The name generator labels the cases Compiled and Walked,
// so a failure tells which way of running the program went wrong.
INSTANTIATE_TEST_SUITE_P(, RunningProjectEditingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Walked" : "Compiled"; });
}
}
