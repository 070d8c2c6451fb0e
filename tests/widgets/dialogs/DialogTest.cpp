/*
 * Presents dialogs over a test screen and checks which touches they take, which they let through
 * and in what order their callbacks run. Callbacks append words to one string of events, while
 * taps that reach the screen beneath turn up in app.take(), so a test can tell the two apart.
 * Further tests cover sizes, titles, touch priorities and the time a dialog stays in the scene
 * after it has been dismissed. Most waits matter, as opening and closing are animated.
 */
#include "tests/widgets/support/ScreenTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/CourseDialogBase.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/dialogs/FlatDialog.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/dialogs/PromptDialog.h"

using namespace engine;
using testing::IsEmpty;

namespace {

class DialogTest : public test::ScreenTest {
protected:
    // Sets the dismiss target itself, so a test that wants another one has to set it after open().
    // The wait lets the opening animation pass before the first tap.
    template <class T>
    T* open(T* dialog) {
        dialog->setDismissTarget(note("dismissed"));
        screen->presentDialog(dialog)->showCentered();
        seconds(0.3);
        return dialog;
    }
    // The event's name is copied into the callback, which may run long after note() has returned.
    // Each event ends in a semicolon, so order and number can be read from a single comparison.
    Callback<> note(const std::string& event) {
        return [this, event] { events += event + ";"; };
    }

    std::string events;
};

TEST_F(DialogTest, BlocksTheScreenButNotItsOwnControls) {
    auto* dialog = Dialog::create(dpSize(400, 300), {.title = "Title", .padding = 10});
    auto* button = SystemButton::create(SystemButtonType::Primary, "Go", weakCall(dialog, note("go")));
    addPinned(dialog->getBody(), makeMenuRow({button}, 0, priority::kDialog));
    open(dialog);
    dialog->getBody()->setPosition({});
    // The body was moved to the origin just before. This call places it anew, at the padding of 10
    // on both axes.
    dialog->setProperlyCenterContentOnRetinaDevices(true);
    EXPECT_EQ(dialog->getBody()->getPosition(), dpPoint(10, 10));

    // This button belongs to the screen under the dialog, so the tap must leave no trace in events
    // or in app.
    tap("button-back.png");
    tap("Go");
    tap("dialog-close.png");
    EXPECT_EQ(events, "go;dismissed;");
    EXPECT_THAT(app.take(), IsEmpty());
    seconds(0.3);
    EXPECT_FALSE(screen->_isDialogOpen());
}

TEST_F(DialogTest, ATapBesideAnOffCentreFrameDismissesItOnce) {
    Dialog* dialog = open(Dialog::create(dpSize(200, 200)));
    // Moved away from the middle, the frame no longer covers the window's centre. A tap there
    // counts as beside it only if the dialog goes by where the frame stands now.
    dialog->getFrame()->setPosition(dpPoint(200, 120));
    dialog->setBackgroundDismiss(true);
    dialog->setIgnoreClicksOnDialog(true);
    dialog->enableDismissOnce();

    tap(dpPoint(200, 120));
    EXPECT_EQ(events, "");
    press(winSize().center());
    release();
    // The touch has already dismissed the dialog, and after enableDismissOnce() a second dismissal
    // reports nothing.
    dialog->dismiss();
    EXPECT_EQ(events, "dismissed;");
}

TEST_F(DialogTest, OnlyATapBesideTheFrameDismissesItAndASwipeThereDoesNot) {
    Dialog* dialog = open(Dialog::create(dpSize(200, 200)));
    dialog->setBackgroundDismiss(true);
    const Point beside = dpPoint(40, 40);

    swipe(beside, beside + dpPoint(300, 0));
    // One unit past the slop of 20dp on a single axis is enough to make this a swipe.
    swipe(beside, beside + dpPoint(0, 21));
    EXPECT_EQ(events, "");
    // A finger may wander as far as a tap's slop, bounds included.
    press(beside);
    // The slop holds for each axis on its own: 20 both ways is a path of about 28dp and still a
    // tap.
    moveTo(beside + dpPoint(20, 20));
    release();
    EXPECT_EQ(events, "dismissed;");
}

TEST_F(DialogTest, TheDismissTargetMayRemoveTheDialog) {
    FlatDialog* dialog = open(FlatDialog::create(dpSize(5000, 5000)));
    // A body larger than the window is cut down to the window's size.
    EXPECT_EQ(dialog->getBodySize(), winSize());
    dialog->getBody()->setPosition({30, 30});
    dialog->setProperlyCenterContentOnRetinaDevices(true);
    EXPECT_EQ(dialog->getBody()->getPosition(), Point());
    // Replaces the target set by open(). The dialog is taken out of the scene from inside its own
    // callback, so dismissing must cope with losing its parent there.
    dialog->setDismissTarget([dialog] { dialog->removeFromParent(); });
    tap("flat-dialog-close.png");
    EXPECT_FALSE(screen->_isDialogOpen());
}

TEST_F(DialogTest, ALongTitleWidensTheFrameOutsideEnglish) {
    const DialogOptions options{.title = "Das Projekt jetzt umbenennen"};
    EXPECT_EQ(Dialog::create(dpSize(200, 200), options)->getDialogSize().width, dp(200));

    VexlorI18N::setLanguageHack("fr");
    Dialog* dialog = Dialog::create(dpSize(200, 200), options);
    // A new body size must not undo the widening: the width is still taken from the title, while
    // the height follows the body.
    dialog->setBodySize(dpSize(100, 100));
    EXPECT_GT(dialog->getDialogSize().width, dp(400));
    EXPECT_EQ(dialog->getBodySize().height, dp(100));
}

TEST_F(DialogTest, AMaskHintsAndThenContinuesByItself) {
    DialogMask* mask = show(DialogMask::create());
    mask->setHandler(weakCall(mask, note("continued")), true);
    mask->setAutoContinue(1);
    // The hint is on the screen by 5.5 seconds, and the handler runs by itself between then and
    // 6.2 seconds.
    seconds(5.5);
    EXPECT_TRUE(shows("Tap to continue"));
    EXPECT_EQ(events, "");
    seconds(0.7);
    EXPECT_EQ(events, "continued;");
}

TEST_F(DialogTest, APromptReportsItsAnswerAndThenItsDismissal) {
    // Each answer is followed by a dismissal, while the close button brings the dismissal alone.
    // That makes five events from three prompts.
    for (const char* button : {"Keep", "Drop", "dialog-close.png"}) {
        auto* prompt = open(appui::PromptDialog::create("Well?", "Keep", "Drop"));
        prompt->setAcceptTarget(note("kept"));
        prompt->setCancelTarget(note("dropped"));
        tap(button);
        seconds(0.3);
    }
    EXPECT_EQ(events, "kept;dismissed;dropped;dismissed;dismissed;");
}

TEST_F(DialogTest, ARefusedNameStaysOpenWithItsErrorUntilItIsChanged) {
    auto* editor = open(editor::NameEditor::create("Maze"));
    // Owners find the confirm button's menu by the tag that all dialogs give their row of buttons.
    EXPECT_NE(editor->getChildByTag(tags::kDialogButtons), nullptr);
    editor->setAcceptTarget([&](const editor::ProjectNameDef& entered) {
        events += entered.name + ";";
        // An empty string accepts the name. Any other string refuses it and is shown as the error.
        return std::string(entered.name == "Maze" ? "That name is taken." : "");
    });

    tap("Rename");
    // The refusal sets the frame in motion, and once that has settled the frame must be back in
    // the middle.
    EXPECT_NE(editor->getFrame()->numberOfRunningActions(), 0);
    settle();
    EXPECT_TRUE(shows("That name is taken."));
    EXPECT_NEAR(editor->getFrame()->getPositionX(), winSize().width / 2, 0.1);

    tap("input.png");
    // The typed text is added to the refused name, which gives "Maze 2", and the change clears the
    // error.
    type(" 2");
    EXPECT_FALSE(shows("That name is taken."));
    tap("Rename");
    // The name has been accepted by now, so submitting again adds no further event.
    editor->submit();
    EXPECT_EQ(events, "Maze;Maze 2;dismissed;");
}

TEST_F(DialogTest, ADialogRaisedOverRaisedControlsStillTakesEveryTouchBesideIt) {
    // A panel over the screen whose toolbar and buttons go ahead of the usual dialog mask, as the level navigator's do.
    constexpr int kPanelControls = priority::kLevelNavigator - 1;
    screen->getToolbar()->setTouchPriority(kPanelControls);
    auto* below = SystemButton::create(SystemButtonType::Primary, "Below", weakCall(screen, note("below")));
    addPinned(screen, makeMenuRow({below}, 0, kPanelControls), Anchor::BottomLeft, dpPoint(20, 20));

    auto* editor = editor::NameEditor::create("Maze");
    // The priority has to reach both the dialog's mask and its own buttons: Below and the back
    // button stay silent, yet Rename still answers.
    editor->setCustomTouchPriority(priority::kLevelPrompt);
    open(editor);
    editor->setAcceptTarget([&](const editor::ProjectNameDef& entered) {
        events += entered.name + ";";
        return std::string();
    });

    tap("Below");
    tap("button-back.png");
    EXPECT_EQ(events, "");
    EXPECT_THAT(app.take(), IsEmpty());
    tap("Rename");
    EXPECT_EQ(events, "Maze;dismissed;");
}

class PictureDialog : public appui::CourseDialogBase {
public:
    explicit PictureDialog(Size size) : m_size(size) {}
    bool shown = false;

private:
    // An empty size stands for a missing picture, and creating the dialog then gives null.
    Node* getBackgroundSprite() override { return m_size.isEmpty() ? nullptr : makeBox(m_size, colors::kDusk); }
    void onShowComplete() override { shown = true; }

    Size m_size;
};

TEST_F(DialogTest, ACourseDialogNeedsAPictureAndFitsItToTheWindow) {
    EXPECT_EQ(create<PictureDialog>(Size()), nullptr);
    // The picture is twice as high as the window, so it is scaled by half on both axes, from 1000
    // to 500 in width, and keeps its shape.
    EXPECT_EQ(create<PictureDialog>(Size(1000, 2 * winSize().height))->getContent()->getContentSize(),
              Size(500, winSize().height));

    auto* dialog = screen->presentDialog(create<PictureDialog>(winSize()));
    dialog->showTopDown();
    settle();
    // The picture fills the window, so there is no room for the close button to overhang its top
    // edge.
    EXPECT_NEAR(wait("button-close.png").node->getWorldBoundingBox().maxY(), winSize().height, 1);
    EXPECT_TRUE(dialog->shown);
    tap("button-close.png");
    EXPECT_FALSE(screen->_isDialogOpen());
}

TEST_F(DialogTest, ACourseDialogFollowsUpOnceAFrameHasPassedWithoutIt) {
    // The Ref keeps the dialog alive, since it is still asked for its parent after it has left the
    // scene.
    const Ref dialog = screen->presentDialog(create<PictureDialog>(dpSize(400, 300)));
    dialog->showFromCenter(true);
    seconds(0.3);

    for (int taps = 0; taps < 2; ++taps) {
        // The callback notes whether the dialog still has a parent when it runs. The second call
        // comes while the first is under way and adds no event.
        dialog->dismissWithCallFunc([&] { events += dialog->getParent() ? "attached;" : "gone;"; });
    }
    waitUntil([&] { return !dialog->getContent()->isVisible(); });
    // The content is hidden already, but the callback has not run yet. It follows within three
    // frames, before the dialog is removed.
    EXPECT_EQ(events, "");
    frames(3);
    EXPECT_EQ(events, "attached;");
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, AClosingDialogLetsTheScreensTapsThroughAndTakesNoneOfItsOwn) {
    auto* dialog = Dialog::create(dpSize(400, 300), {.title = "Title", .padding = 10});
    auto* button = SystemButton::create(SystemButtonType::Primary, "Go", weakCall(dialog, note("go")));
    addPinned(dialog->getBody(), makeMenuRow({button}, 0, priority::kDialog));
    dialog->setDismissTarget(note("dismissed"));
    screen->presentDialog(dialog)->showTopDown();
    seconds(1.2);
    // Taken while the dialog is at rest, because the button moves with the frame once the closing
    // starts.
    const Point go = button->convertToWorldSpace(Point(button->getContentSize().width / 2, 0));

    dialog->dismiss();
    frames(2);
    // If the dialog were gone by now, the taps below would say nothing about one that is still
    // closing.
    ASSERT_TRUE(screen->_isDialogOpen()) << "still sliding away";
    tap(go);
    tap("button-back.png");
    EXPECT_EQ(events, "dismissed;");
    EXPECT_THAT(app.take(), testing::ElementsAre("back"));
}

TEST_F(DialogTest, TheSecondTapOfADoubleTapOnWhatClosedADialogReachesNothingBeneath) {
    auto* dialog = Dialog::create(dpSize(400, 300), {.title = "Title", .padding = 10});
    auto* button = SystemButton::create(SystemButtonType::Primary, "Go", weakCall(dialog, [this, dialog] {
                                            events += "go;";
                                            dialog->dismiss(nullptr);
                                        }));
    Menu* row = makeMenuRow({button}, 0, priority::kDialog);
    dialog->getBody()->addChild(row);
    open(dialog);
    // The button that closes it lies over the screen's back button.
    const Point back = wait("button-back.png").visiblePart.center();
    // Both centres are converted into the space of the row's parent, and their difference moves
    // the row until Go lies over the back button.
    row->setPosition(row->getPosition() + row->getParent()->convertToNodeSpace(back) -
                     row->getParent()->convertToNodeSpace(wait("Go").visiblePart.center()));

    // The first tap closes the dialog. The second comes 200 milliseconds later at the same point
    // and must reach neither Go nor the back button now uncovered.
    doubleTap(back, std::chrono::milliseconds(200));
    EXPECT_EQ(events, "go;dismissed;");
    EXPECT_THAT(app.take(), IsEmpty());
    seconds(1);
    setHurried(true);
    // A second later the same point works again, so the block on touches is a passing one.
    tap(back);
    setHurried(false);
    EXPECT_THAT(app.take(), testing::ElementsAre("back"));
}

TEST_F(DialogTest, ADialogThatSlidAwayStaysLongerThanOneThatShrankOrNeverMoved) {
    // The dialog is looked for 0.1 seconds before the given time and 0.05 after it: at 0.7 and
    // 0.85 seconds when it slid in, at 0.1 and 0.25 when it did not.
    for (const auto& [showTopDown, staySeconds] : {std::pair(true, 0.8), std::pair(false, 0.2)}) {
        auto* dialog = Dialog::create(dpSize(300, 200), {.title = "Title"});
        dialog->setDismissTarget(note("dismissed"));
        screen->presentDialog(dialog);
        // In the second round no show method is called, so the dialog stands where it was put and
        // must not move while it closes.
        if (showTopDown) dialog->showTopDown();
        seconds(1.2);
        const Point resting = dialog->getFrame()->getPosition();

        key(Key::Back);
        // The exchange also empties events for the next round.
        EXPECT_EQ(std::exchange(events, ""), "dismissed;");
        seconds(staySeconds - 0.1);
        EXPECT_TRUE(screen->_isDialogOpen());
        if (!showTopDown) {
            EXPECT_EQ(dialog->getFrame()->getPosition(), resting);
        }
        seconds(0.15);
        EXPECT_FALSE(screen->_isDialogOpen());
    }
    // With no dialog left, the key goes to the screen.
    key(Key::Back);
    EXPECT_THAT(app.take(), testing::ElementsAre("back"));
}

}
