/*
 * Runs questions and messages through a real stage and checks the message box from both ends: what
 * the player sees and taps, and what the waiting script or prompt state receives. Some tests start
 * a small script, wait for the field, choices or dialog to appear, answer, and read the result
 * from a variable or speech bubble. Others call the box or a dialog directly, and those that leave
 * a prompt open end it with promptClear. Half a second or a second usually passes before a tap or
 * measurement, so that sliding and opening have finished.
 */
#include "widgets/stage/MessageBox.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/EditBox.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/StageTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/scroll/ScrollViewWithScrollArrows.h"
#include "widgets/stage/AskDialog.h"

namespace runtime {
namespace {

using engine::Point;

/// A stage whose questions and messages the child sees, as in the app.
class MessageBoxTest : public test::StageTest {
protected:
    MessageBoxTest() : StageTest(test::Device::Tablet, {1024, 768}) {
        // Installed before the stage is created, since box() casts the stage's message box to this
        // class and dereferences the result without a check.
        MessageBox::install();
        runtime().setStage(Stage::create());
        stage().setCanvasSize({1024, 768});
        addCat();
        showOnWhite();
    }
    // The factory is shared by the whole process, so it is emptied here to keep later tests from
    // getting this box.
    ~MessageBoxTest() override { StageMessageBox::setFactory({}); }

    MessageBox& box() { return *dynamic_cast<MessageBox*>(stage().getMessageBox()); }
    /// The buttons of the row of choices, in order.
    std::vector<SystemButton*> choiceButtons() {
        std::vector<SystemButton*> buttons;
        collect(box().getChoices(), buttons);
        return buttons;
    }
    // Walks the tree depth first in child order and does not descend into a button it has found.
    static void collect(engine::Node* node, std::vector<SystemButton*>& buttons) {
        if (!node) return;
        if (auto* button = dynamic_cast<SystemButton*>(node)) return buttons.push_back(button);
        for (engine::Node* child : node->getChildren()) collect(child, buttons);
    }
    // Converts the local centre to world space, so scaling and position of the parents are
    // included and the result can be tapped.
    static Point centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // Null while no dialog is open. A dialog that is still closing is found as well.
    AskDialog* dialog() { return dynamic_cast<AskDialog*>(box().getChildByTag(MessageBox::kAskDialogTag)); }
};

TEST_F(MessageBoxTest, GoesWithItsStageWhileItIsSlidingAway) {
    box().setMessage("Bye");
    box().showMessage(true, false);
    // Starts the slide out and leaves it unfinished, so the stage is dropped in mid-motion. The
    // test fails if the pending slide still keeps the box alive.
    box().showMessage(false, true);
    // Both references are taken before the reset, while stage() and box() still lead to the old
    // objects.
    const engine::WeakRef<MessageBox> gone = &box();
    const engine::WeakRef<Stage> old = &stage();
    // As the viewer lets go of a stage that the runtime replaced.
    runtime().reset(true);
    old->removeFromParent(false);
    frames(2);
    EXPECT_FALSE(old);
    EXPECT_FALSE(gone);
}

TEST_F(MessageBoxTest, AQuestionIsAnsweredInTheFieldAtTheBottom) {
    start("start; sensingAskAndWait \"What is your name?\"; looksSay (join \"Hi \" (sensingAnswer))", cat);
    waitUntil([&] { return box().getField() != nullptr; }, "the field");
    seconds(0.5);
    EXPECT_TRUE(box().getInputBar()->isVisible());

    tap(centreOf(box().getField()));
    type("Ada");
    key(engine::Key::Enter);
    waitUntil([] { return !runtime().isRunning(); }, "the script to end");
    // The answer reached the script: the bubble joins "Hi " with what was typed.
    EXPECT_EQ(cat->getText(), "Hi Ada") << "the bubble";
    EXPECT_FALSE(box().getInputBar()->isVisible());
    // The script's question returns to Idle by itself once answered, without a promptClear from
    // the test.
    EXPECT_EQ(box().getPromptState(), PromptState::Idle);
}

TEST_F(MessageBoxTest, OnATabletTheFieldAtTheBottomLiesWithinTheCanvasOnScreen) {
    for (const engine::Size viewport : {winSize(), engine::Size(winSize().width / 2, winSize().height)}) {
        stage().setViewportSize(viewport);
        // Taking the minimum and maximum of two opposite corners gives the canvas edges whichever
        // way the stage maps them.
        const float left = std::min(stage().stageToScene({0, 0}).x, stage().stageToScene({1024, 768}).x);
        const float right = std::max(stage().stageToScene({0, 0}).x, stage().stageToScene({1024, 768}).x);
        box().promptInput();
        const engine::EditBox* field = box().getField();
        ASSERT_NE(field, nullptr);
        const Point low = field->convertToWorldSpace({0, 0});
        const Point high = field->convertToWorldSpace({field->getContentSize().width, 0});
        // The left end keeps 10 dp from the canvas, or from the window if the canvas starts
        // outside it.
        EXPECT_NEAR(low.x, std::max(left, 0.0f) + dp(10), 1) << viewport.width;
        // The right end obeys the nearer of two limits: 10 dp inside the canvas, or 100 dp from
        // the window edge. The canvas decides once its right edge is more than 90 dp inside the
        // window.
        EXPECT_NEAR(high.x, std::min(right - dp(10), winSize().width - dp(100)), 1) << viewport.width;
        // Ends the prompt so that the next round lays out a field for its own viewport.
        box().promptClear();
    }
}

TEST_F(MessageBoxTest, AMessageBoxQuestionRestsAboveTheField) {
    start("start; looksSetBubble \"bottom message box\"; sensingAskAndWait \"What is your name?\"", cat);
    waitUntil([&] { return box().getField() != nullptr; }, "the field");
    seconds(0.5);
    EXPECT_EQ(box().getMessage(), "What is your name?");
    EXPECT_TRUE(box().isMarkedVisible());
    // Heights count upwards from the bottom, so the panel starts above the input bar yet stays in
    // the lower half.
    EXPECT_GT(box().getFrame()->getPositionY(), box().getInputBar()->getContentSize().height);
    EXPECT_LT(box().getFrame()->getPositionY(), winSize().height / 2);
    shot("asked");
}

TEST_F(MessageBoxTest, AChoiceIsTappedInTheRowAndAnEndedRowAnswersNothing) {
    start("start; sensingAskChoices \"Which fruit?\" apple pear plum; set a (sensingAnswer)", cat);
    waitUntil([&] { return choiceButtons().size() == 3; }, "three choices");
    seconds(0.5);
    shot("choices");
    const std::vector<SystemButton*> buttons = choiceButtons();
    EXPECT_EQ(buttons[1]->getText(), "pear");
    EXPECT_LT(buttons[0]->getPositionX(), buttons[1]->getPositionX());
    tap(centreOf(buttons[1]));
    waitUntil([] { return !runtime().isRunning(); }, "the script to end");
    EXPECT_EQ(text("$a", cat), "pear");
    EXPECT_TRUE(choiceButtons().empty()) << "the row goes with the question";

    // A question whose row was taken away by a reset is not answered by the old buttons.
    box().promptChoices({"yes", "no"});
    // The reference keeps the button alive after the reset has removed its row, so it can still be
    // pressed below.
    const engine::Ref<SystemButton> stale = choiceButtons().front();
    box().reset();
    EXPECT_TRUE(choiceButtons().empty());
    box().promptInput();
    // A different question is open by now. The old button must not answer it, so the state stays
    // at Waiting.
    stale->activate();
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting);
    box().promptClear();
}

TEST_F(MessageBoxTest, AfterStopAndRunAgainOneRowOfChoicesWaits) {
    constexpr std::string_view program = "start; sensingAskChoices \"Ready?\" Yes No; set a (sensingAnswer)";
    start(program, cat);
    waitUntil([&] { return choiceButtons().size() == 2; }, "the choices");
    // The stop button: every script ends and the project is cleaned up.
    runtime().stopScripts();
    runtime().cleanup();
    frames(2);
    EXPECT_TRUE(choiceButtons().empty());

    start(program, cat);
    // Waits for any button and not for exactly two, so a row left over from the first run is
    // caught by the count below as four.
    waitUntil([&] { return !choiceButtons().empty(); }, "the choices again");
    seconds(0.5);
    EXPECT_EQ(choiceButtons().size(), 2u) << "one row";
    EXPECT_TRUE(runtime().isRunning()) << "the script waits";
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting);
}

TEST_F(MessageBoxTest, AQuestionInTheMiddleIsAskedInADialogThatAnswersOnce) {
    // The position is set before the prompt, because it decides whether the question appears in
    // the panel or in a dialog.
    box().setMessagePosition(eVertPos::Center);
    box().setMessage("Pick one");
    box().promptChoices({"red", "green", "blue"});
    AskDialog* asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting);
    EXPECT_FALSE(box().isMarkedVisible()) << "the panel gives way to the dialog";
    seconds(1);
    shot("dialog");

    // Dismissing still answers, since a script is waiting for a response. Without a pick the first
    // choice, "red", is taken.
    asked->dismiss();  // the close button or Back: the first choice
    EXPECT_EQ(box().getPromptState(), PromptState::Answered);
    EXPECT_EQ(box().getPromptResponse(), "red");
    box().promptClear();

    int reports = 0;
    AskDialog* typed = AskDialog::createInput(nullptr, "Name?", "Prompt");
    typed->setTarget([&](const std::string&) { ++reports; });
    scene()->addChild(typed);
    typed->getField()->setText("Bo");
    // Two submits and the closing that follows could each report. The count is read after a
    // second, when the closing is over.
    typed->submit(nullptr);
    typed->submit(nullptr);
    seconds(1);
    EXPECT_EQ(reports, 1) << "one report, however many taps and the closing";
}

TEST_F(MessageBoxTest, AQuestionInTheMiddleLiesWithinTheCanvasOnScreenWithItsButtonsCentred) {
    // Converts both corners instead of using the content size alone, so a scaled dialog is
    // measured as it appears on screen.
    const auto worldBox = [](const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const Point low = node->convertToWorldSpace({0, 0});
        const Point high = node->convertToWorldSpace({size.width, size.height});
        return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    };
    // Full window, half its width, and a quarter in both directions: the dialog has to fit narrow
    // canvases too.
    for (const engine::Size viewport :
         {winSize(), engine::Size(winSize().width / 2, winSize().height), winSize() / 4}) {
        stage().setViewportSize(viewport);
        const Point low = stage().stageToScene({0, 0});
        const Point high = stage().stageToScene({1024, 768});
        const float left = std::min(low.x, high.x);
        const float right = std::max(low.x, high.x);
        AskDialog* asked = AskDialog::createInput(nullptr, "What is your name?", "Prompt");
        ASSERT_NE(asked, nullptr);
        scene()->addChild(asked);
        seconds(1);
        const engine::Rect frame = worldBox(asked->getFrame());
        const engine::Rect field = worldBox(asked->getField());
        EXPECT_GE(frame.minX(), left) << viewport.width;
        EXPECT_LE(frame.maxX(), right) << viewport.width;
        EXPECT_LT(field.size.width, right - left) << viewport.width;
        EXPECT_NEAR(field.midX(), frame.midX(), 1) << viewport.width;
        std::vector<SystemButton*> buttons;
        collect(asked, buttons);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_NEAR(worldBox(buttons.front()).midX(), frame.midX(), 1) << viewport.width;
        asked->removeFromParent();

        AskDialog* choices = AskDialog::createChoices(nullptr, "Ready?", {"Yes", "No"}, "Choices");
        scene()->addChild(choices);
        seconds(1);
        buttons.clear();
        collect(choices, buttons);
        ASSERT_EQ(buttons.size(), 2u);
        // Both ends start at the opposite canvas edge, so the first button replaces them.
        // Afterwards they span the whole group, whose middle is compared with the frame's.
        float from = right;
        float to = left;
        for (const SystemButton* button : buttons) {
            from = std::min(from, worldBox(button).minX());
            to = std::max(to, worldBox(button).maxX());
        }
        EXPECT_NEAR((from + to) / 2, worldBox(choices->getFrame()).midX(), 1) << viewport.width;
        EXPECT_LE(worldBox(choices->getFrame()).maxX(), right) << viewport.width;
        choices->removeFromParent();
    }
}

TEST_F(MessageBoxTest, AnActorWithoutACostumeAsksWithoutAPicture) {
    // Looks at direct children only. The picture is an engine::Sprite, which is not the same class
    // as the actor type Sprite used below.
    const auto hasPicture = [](const engine::Node* parent) {
        return std::ranges::any_of(parent->getChildren(), [](const engine::Node* child) {
            return dynamic_cast<const engine::Sprite*>(child);
        });
    };
    Sprite* bare = Sprite::addSprite({});
    ASSERT_EQ(bare->getNumCostumes(), 0);
    box().setMessage("Name?");
    box().setSourceSprite(bare);
    EXPECT_FALSE(hasPicture(box().getFrame()));
    box().setMessagePosition(eVertPos::Center);
    box().promptInput();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(hasPicture(dialog()));
    box().promptClear();

    box().setSourceSprite(addBox("Square", {0, 0}, {60, 60}, engine::kWhite));
    EXPECT_TRUE(hasPicture(box().getFrame())) << "an actor with a costume shows it";
}

TEST_F(MessageBoxTest, BackClosesTheQuestionInTheMiddleWithWhatWasTyped) {
    EXPECT_FALSE(box().closeDialog()) << "no question";
    start("start; looksSetBubble \"center message box\"; sensingAskAndWait \"Name?\"; set a (sensingAnswer)", cat);
    waitUntil([&] { return dialog() != nullptr; }, "the dialog");
    dialog()->getField()->setText("Bo");
    EXPECT_TRUE(box().closeDialog());
    // The first call has started the closing, but the dialog is still there, so Back must go on
    // being consumed. Only when it has gone does the call return false.
    EXPECT_TRUE(box().closeDialog()) << "still closing: Back again is still the dialog's";
    waitUntil([] { return !runtime().isRunning(); }, "the script to end");
    // The text was never submitted; closing the dialog hands over what stands in the field.
    EXPECT_EQ(text("$a", cat), "Bo");
    seconds(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(box().closeDialog());
}

TEST_F(MessageBoxTest, ChoicesThatDoNotFitInARowWrapIntoRowsEachCentredOnItsOwn) {
    const std::vector<std::string> choices{"A long first answer",  "A long second answer", "A long third answer",
                                           "A long fourth answer", "A long fifth answer",  "Six"};
    AskDialog* asked = AskDialog::createChoices(nullptr, "Which one?", choices, "Choices");
    ASSERT_NE(asked, nullptr);
    scene()->addChild(asked);
    seconds(1);

    std::vector<SystemButton*> buttons;
    collect(asked, buttons);
    ASSERT_EQ(buttons.size(), choices.size());
    // Rounding the middle height to a whole number lets buttons of one row share a key despite
    // small float differences.
    std::map<int, std::pair<float, float>> rows;  // by the height of their middle: the left and right ends
    for (const SystemButton* button : buttons) {
        const engine::Rect box = button->getBoundingBox();
        // The first button of a row creates the entry with its own ends; later ones leave the key
        // alone and widen the span in the next line.
        auto [row, isNew] = rows.try_emplace(static_cast<int>(std::lround(box.midY())), box.minX(), box.maxX());
        row->second = {std::min(row->second.first, box.minX()), std::max(row->second.second, box.maxX())};
    }
    ASSERT_GE(rows.size(), 2u) << "they wrap";
    const float middle = (rows.begin()->second.first + rows.begin()->second.second) / 2;
    // Comparing each row with the first shows that a shorter row is centred on its own and not
    // aligned to the left.
    for (const auto& [height, ends] : rows) EXPECT_NEAR((ends.first + ends.second) / 2, middle, 1) << height;
    // The first choice is the result from the start, which is why a dialog dismissed without a
    // pick answers with it.
    EXPECT_EQ(asked->getResult(), "A long first answer") << "until one is pressed";
}

TEST_F(MessageBoxTest, PicturesAreScaledToFitBesideTheText) {
    // In the dialog a picture fits a square of 100 points.
    const auto pictureOf = [](const AskDialog* asked) -> const engine::Sprite* {
        for (const engine::Node* child : asked->getChildren()) {
            if (const auto* picture = dynamic_cast<const engine::Sprite*>(child)) return picture;
        }
        return nullptr;
    };
    // Pixel sizes and what should be shown of them, with the longer side limited to 200: 800 by
    // 400 shrinks to a quarter, 100 by 600 to a third, and 60 by 40 is not enlarged.
    const std::pair<engine::Size, engine::Size> dialogPictures[] = {
        {{800, 400}, {200, 100}},
        {{100, 600}, {100.f / 3, 200}},
        {{60, 40}, {60, 40}},
    };
    for (const auto& [size, shown] : dialogPictures) {
        const engine::Ref image = engine::makeRef<engine::Image>(
            static_cast<int>(size.width), static_cast<int>(size.height), engine::AlphaMode::Premultiplied);
        engine::Texture* texture = engine::Texture::createWithImage(image);
        const engine::Size points = texture->getContentSize();
        AskDialog* asked = AskDialog::createInput(texture, "Name?", "Prompt");
        const engine::Sprite* picture = pictureOf(asked);
        ASSERT_NE(picture, nullptr);
        // The ratio turns pixels into points. At two pixels to a point, 800 pixels are 400 points,
        // so the expected 200 becomes 100.
        EXPECT_NEAR(picture->getBoundingBox().size.width, shown.width * points.width / size.width, 0.5f);
        EXPECT_NEAR(picture->getBoundingBox().size.height, shown.height * points.height / size.height, 0.5f);
    }

    // In the panel a wide picture is 100 points wide, but at the top no taller than the panel.
    Sprite* square = addBox("Square", {0, 0}, {600, 600}, engine::kWhite);
    box().setMessage("Hello");
    for (const eVertPos position : {eVertPos::Top, eVertPos::Bottom}) {
        box().setMessagePosition(position);
        box().setSourceSprite(square);
        const engine::Node* picture = nullptr;
        for (const engine::Node* child : box().getFrame()->getChildren()) {
            if (dynamic_cast<const engine::Sprite*>(child)) picture = child;
        }
        ASSERT_NE(picture, nullptr);
        const engine::Size shown = picture->getBoundingBox().size;
        if (position == eVertPos::Top) {
            // At the top the panel's height is the limit. The picture is square, so a width under
            // 200 follows from a panel lower than that.
            EXPECT_FLOAT_EQ(shown.height, box().getFrame()->getContentSize().height);
            EXPECT_LT(shown.width, 200);
        } else {
            EXPECT_FLOAT_EQ(shown.width, 200);
            // At the bottom the width stays at 200 and the picture may rise above the panel.
            EXPECT_GT(shown.height, box().getFrame()->getContentSize().height);
        }
    }
}

TEST_F(MessageBoxTest, ATapAnywhereEndsAWaitForOne) {
    start("start; sensingAskChoices \"Tap to go on\" \"\"; set a done", cat);
    waitUntil([&] { return box().getChildByTag(MessageBox::kFullScreenPromptTag) != nullptr; }, "the mask");
    tap(Point(winSize().width / 2, winSize().height / 2));
    waitUntil([] { return !runtime().isRunning(); }, "the script to end");
    // The assignment comes after the question in the script, so this value shows that the tap let
    // the script go on.
    EXPECT_EQ(text("$a", cat), "done");
    EXPECT_EQ(box().getChildByTag(MessageBox::kFullScreenPromptTag), nullptr);
}

TEST_F(MessageBoxTest, ThePanelSlidesInAndOutAndTurnsBackWhenHiddenOnTheWay) {
    box().setMessage("");
    box().showMessage(true, true);
    EXPECT_FALSE(box().getFrame()->isVisible()) << "an empty text never shows";

    box().setMessage("Hello");
    box().showMessage(true, true);
    seconds(0.1);
    // The panel counts as visible only after the slide has ended, so this makes sure the hiding
    // below starts on the way in.
    ASSERT_FALSE(box().isMarkedVisible());
    const float halfWay = box().getFrame()->getPositionY();
    box().showMessage(false, true);
    seconds(0.5);
    EXPECT_FALSE(box().getFrame()->isVisible()) << "it slid out from where it was";
    // The panel leaves through the top edge, so having turned back it ends higher than where it
    // was caught.
    EXPECT_GT(box().getFrame()->getPositionY(), halfWay);

    box().showMessage(true, false);
    EXPECT_TRUE(box().isMarkedVisible());
    EXPECT_LT(box().getFrame()->getPositionY() + box().getFrame()->getContentSize().height, winSize().height);
    box().showMessage(false, false);
    EXPECT_TRUE(box().getFrame()->isVisible()) << "parked off screen, not made invisible";
    // The two ways of hiding differ: an animated one ends with the frame invisible, an immediate
    // one only moves it above the window. isVisible() alone therefore does not tell whether the
    // panel is on screen.
    EXPECT_GE(box().getFrame()->getPositionY(), winSize().height);
}

}
}
