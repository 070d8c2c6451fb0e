/*
 * Runs short block programs on a real stage and checks where their speech ends up: in the actor's
 * bubble, in the stage's message box, in a label on the actor's node or in a project dialog. The
 * bubble's shape picks between bubble and message box, so most tests set a shape first and then
 * read both places. Timed blocks are started and stepped frame by frame, while plain ones are run
 * through. Dialogs need an installed receiver, which a fake supplies. The last test runs without a
 * stage, where speech has only the bubble to go to.
 */
#include "runtime/blocks/SpeechBlocks.h"

#include "engine/render/Label.h"
#include "runtime/stage/ProjectDialogs.h"
#include "runtime/stage/StageMessageBox.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using testing::ElementsAre;

class SpeechTest : public test::StageTest {
protected:
    SpeechTest() { addCat(); }

    StageMessageBox& box() const { return *stage().getMessageBox(); }

    /// The bubble, or where the message box shows, after each program, which starts from a fresh bubble.
    struct Shown {
        std::string_view program;
        std::string_view bubble;
        std::string_view boxed;  ///< empty: the box is hidden
        eVertPos position = eVertPos::Top;
    };
    // Bubble, message box and position are put back before each program, so the cases do not
    // depend on their order. The position is set by hand so that a case which never touches it is
    // compared against a known Top.
    void expectShown(std::initializer_list<Shown> cases) {
        for (const auto& [program, bubble, boxed, position] : cases) {
            cat->getBubble() = {};
            box().reset();
            box().setMessagePosition(eVertPos::Top);
            run(program, cat);
            EXPECT_EQ(cat->getText(), bubble) << program;
            // A hidden box counts as empty whatever message it may still hold, so a case with an
            // empty `boxed` demands that the box is hidden.
            EXPECT_EQ(box().isMessageShown() ? box().getMessage() : "", boxed) << program;
            if (!boxed.empty()) {
                EXPECT_EQ(box().getMessagePosition(), position) << program;
            }
        }
    }

    /// The pixels of the stage that differ from `before`.
    int changedPixels(const engine::Image& before) {
        draw();
        const engine::Ref<engine::Image> after = capture();
        int changed = 0;
        for (int y = 0; y < after->getHeight(); ++y) {
            // Each comparison adds 0 or 1. The loop follows the size of the new picture, so
            // `before` has to be at least as large.
            for (int x = 0; x < after->getWidth(); ++x) changed += after->getPixel(x, y) != before.getPixel(x, y);
        }
        return changed;
    }
};

TEST_F(SpeechTest, SpeechGoesToTheBubbleOrTheMessageBox) {
    // Several arguments are joined without separators, so a space has to be an argument of its
    // own. With a message box shape the text goes to the box and the bubble keeps "..." as a
    // placeholder, except for the plain shape, which leaves it empty. A shape that names no place
    // shows at the top, and the dialog dock moves a top box to the center. Shape names are
    // case-sensitive: "Top Message Box" is an ordinary bubble. Saying an empty text clears both
    // places.
    expectShown({
        {"looksSay Hello \" \" world", "Hello world", ""},
        {"looksThink Hmm", "Hmm", ""},
        {"looksSay Hi; looksSay \"\"", "", ""},
        {"looksSay \"one\\ntwo\"", "one\ntwo", ""},
        {"looksSetBubble thought; looksThink Hmm", "Hmm", ""},
        {"looksSetBubble \"top message box\"; looksSay Hi", "...", "Hi", eVertPos::Top},
        {"looksSetBubble \"bottom plain message box\"; looksSay Hi", "", "Hi", eVertPos::Bottom},
        {"looksSetBubble \"center message box\"; looksSay Hi", "...", "Hi", eVertPos::Center},
        {"looksSetBubble \"a message box\"; looksSay Hi", "...", "Hi", eVertPos::Top},
        {"looksSetBubble \"top message box\"; looksSetBubbleDock dialog; looksSay Hi", "...", "Hi", eVertPos::Center},
        {"looksSetBubble \"top message box\"; looksSay Hi; looksSay \"\"", "", ""},
        {"looksSetBubble \"Top Message Box\"; looksSay Hi", "Hi", ""},
    });
}

TEST_F(SpeechTest, TheStageSpeaksForActorsWithoutANode) {
    run("looksSay hi");
    EXPECT_EQ(background()->getText(), "hi");
    // With this shape the background's bubble becomes empty instead of showing the "..." that an
    // actor gets.
    background()->getBubble().shape = "top message box";
    run("looksSay hi");
    EXPECT_EQ(background()->getText(), "");
    EXPECT_EQ(box().getMessage(), "hi");
}

TEST_F(SpeechTest, ATimedSayLastsItsScaledTime) {
    for (const double scale : {1.0, 1.5}) {
        runtime().setTimeScale(scale);
        // At 60 frames a second 0.5 seconds are 30 frames, and at a scale of 1.5 they are 45. The
        // tolerance of 2 covers the frame already run and the one that clears the text.
        start("start; looksSayFor Hello \" you\" 0.5", cat);
        runFrames(1);
        EXPECT_EQ(cat->getText(), "Hello you");
        const int frames = finish();
        EXPECT_EQ(cat->getText(), "");
        EXPECT_NEAR(frames, 30 * scale, 2) << scale;
    }
}

TEST_F(SpeechTest, ATimedSayOfNoTimeShowsForOneSlice) {
    start("start; looksSayFor Hi 0", cat);
    runFrames(1);
    EXPECT_EQ(cat->getText(), "Hi");
    runFrames(1);
    EXPECT_EQ(cat->getText(), "");
    EXPECT_FALSE(runtime().isRunning());

    // A time that is no number, or that overflows to infinity as 1e999 does, makes the block do
    // nothing: it neither shows its text nor clears the one already there.
    run("looksSay Kept; looksSayFor Gone nan; looksSayFor Gone 1e999; looksThinkFor Gone abc", cat);
    EXPECT_EQ(cat->getText(), "Kept");
}

TEST_F(SpeechTest, AStyledSayStylesTheMessageBoxAndLeavesTheBubble) {
    cat->getBubble().shape = "oval";
    // The last seven arguments are the shape, the font, border and background colours, the weight,
    // the size and the font; whatever stands before them is joined into the text. The size of 300
    // arrives as 200.
    run("looksSayStyled Hi \" there\" \"top message box\" #ff0000 #00ff00 #0000ff bold 300 Exo", cat);
    EXPECT_EQ(cat->getText(), "...");
    EXPECT_EQ(box().getMessage(), "Hi there");
    EXPECT_TRUE(box().isMessageShown());
    EXPECT_FLOAT_EQ(box().getFontSize(), 200);
    EXPECT_THAT(box().getFontColor(), test::IsColor({255, 0, 0}, 0));
    EXPECT_THAT(box().getBorderColor(), test::IsColor({0, 255, 0}, 0));
    EXPECT_THAT(box().getBackgroundColor(), test::IsColor({0, 0, 255}, 0));
    // The shape given to the block holds for this one text, so the actor's own shape has to
    // survive it.
    EXPECT_EQ(cat->getBubble().shape, "oval");

    // None of these may change what is shown: the size is no number, or too few arguments are left
    // to hold a text and a whole style. The second line has exactly seven, which leaves nothing
    // for the text.
    run("looksSayStyled Other rounded #ff0000 #00ff00 #0000ff bold abc Exo", cat);
    run("looksSayStyled Other rounded #ff0000 #00ff00 #0000ff bold 12", cat);
    run("looksSayStyled Other; looksSayStyledFor Other 1", cat);
    EXPECT_EQ(cat->getText(), "...");
    EXPECT_EQ(box().getMessage(), "Hi there");

    // A shape that is no message box sends the text to the bubble and hides the box left over from
    // the first call.
    run("looksSayStyled Plain \"\" rounded #fff #fff #fff normal 18 Exo", cat);
    EXPECT_EQ(cat->getText(), "Plain");
    EXPECT_FALSE(box().isMessageShown());
}

TEST_F(SpeechTest, ATimedStyledSayClearsItselfAfterwards) {
    // The seconds stand between the text and the style, unlike in the untimed block.
    start("start; looksSayStyledFor Hi 0.25 \"bottom message box\" #eee #fff #000 normal 18 Helvetica", cat);
    runFrames(1);
    EXPECT_EQ(box().getMessage(), "Hi");
    EXPECT_EQ(box().getMessagePosition(), eVertPos::Bottom);
    EXPECT_TRUE(box().isMessageShown());
    finish();
    EXPECT_FALSE(box().isMessageShown());
    EXPECT_EQ(cat->getText(), "");

    run("looksSayStyledFor Hi nan \"bottom message box\" #eee #fff #000 normal 18 Helvetica", cat);
    EXPECT_FALSE(box().isMessageShown());
}

TEST_F(SpeechTest, TheBubbleKeepsItsStyleAndAWidthFromNoneToAll) {
    // The width is held between 0 and 100 and loses its fraction, so 40.7 becomes 40; nan becomes
    // 0.
    for (const auto& [asked, stored] : {std::pair("150", 100), {"-5", 0}, {"40.7", 40}, {"nan", 0}}) {
        run("looksSetBubbleWidth " + std::string(asked), cat);
        EXPECT_EQ(cat->getBubble().widthPercent, stored) << asked;
    }
    run("looksSetBubble oval; looksSetBubbleDock top", cat);
    EXPECT_EQ(cat->getBubble().shape, "oval");
    EXPECT_EQ(cat->getBubble().dock, "top");
}

TEST_F(SpeechTest, ALabelIsAlignedByItsMarks) {
    const auto label = [&] {
        for (engine::Node* child : node().getChildren()) {
            if (auto* found = dynamic_cast<engine::Label*>(child)) return found;
        }
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<engine::Label*>(nullptr);
    };
    struct Labelled {
        const char* program;
        const char* shown;
        engine::TextAlignment alignment;
        float anchorX;
    };
    // A leading ^ aligns left with the anchor at 0, a trailing $ aligns right with the anchor at
    // 1, and the mark is cut from the text. A lone $ has no text to align and stays as it is,
    // centered.
    for (const auto& [program, shown, alignment, anchorX] : {
             Labelled{"looksSetLabel \"^left\"", "left", engine::TextAlignment::Left, 0},
             Labelled{"looksSetLabel right$", "right", engine::TextAlignment::Right, 1},
             Labelled{"looksSetLabel $", "$", engine::TextAlignment::Center, 0.5f},
             Labelled{"looksSetLabel \"two\\nlines\" \"!\"", "two\nlines!", engine::TextAlignment::Center, 0.5f},
         }) {
        run(program, cat);
        EXPECT_EQ(node().spriteGetLabel(), shown) << program;
        // Stops the test here, since the next lines read through the pointer.
        ASSERT_NE(label(), nullptr) << program;
        EXPECT_EQ(label()->getHorizontalAlignment(), alignment) << program;
        EXPECT_FLOAT_EQ(label()->getAnchorPoint().x, anchorX) << program;
    }
    run("looksSetLabel \"\"", cat);
    EXPECT_EQ(label(), nullptr);
    // The background has no node to carry a label, and asking for one must not create it.
    run("looksSetLabel Stage");
    EXPECT_EQ(background()->getSpriteObj(), nullptr);
}

TEST_F(SpeechTest, TheBubbleIsDrawnBesideTheActorAndGoesAway) {
    // The silent stage is the reference for all later counts, so it has to be captured before
    // anything is said.
    draw();
    const engine::Ref<engine::Image> silent = capture();
    run("looksSay \"Hello there\"", cat);
    const int saying = changedPixels(*silent);
    EXPECT_GT(saying, 1000);

    cat->getBubble().shape = "top message box";
    run("looksSay \"Hello there\"", cat);
    const int placeholder = changedPixels(*silent);
    EXPECT_GT(placeholder, 100);
    EXPECT_LT(placeholder, saying);  // "..." is shorter

    run("looksSay \"\"", cat);
    EXPECT_EQ(changedPixels(*silent), 0);
}

/// Stands in for the player, which lays the dialogs over the stage.
class FakeDialogs : public ProjectDialogs {
public:
    // Registers itself for as long as it lives. The destructor has to take it out again, or the
    // runtime would keep a pointer to a dead object; it installs null rather than an earlier
    // receiver, so fakes cannot be nested.
    FakeDialogs() { install(this); }
    ~FakeDialogs() override { install(nullptr); }

    void showProjectDialog(std::string_view text, const Options& options, std::function<void()> dismissed) override {
        shown.push_back(fmt::format("{} scrollbar:{} phones:{}", text, options.scrollbar, options.keptOnPhones));
        // Keeps the callback without calling it, which leaves the dialog open until a test calls
        // `dismiss`.
        dismiss = std::move(dismissed);
    }

    std::vector<std::string> shown;
    std::function<void()> dismiss;
};

TEST_F(SpeechTest, ADialogWaitsUntilTheUserClosesIt) {
    FakeDialogs dialogs;
    declareList("log");
    start("start; looksDialog \"Well done!\"; listAdd closed log");
    runFrames(5);
    EXPECT_THAT(dialogs.shown, ElementsAre("Well done! scrollbar:true phones:false"));
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting);
    EXPECT_TRUE(runtime().isRunning());
    // Drops the events so far, so that the check at the end sees only what closing the dialog
    // sends.
    takeEvents();

    dialogs.dismiss();
    finish();
    EXPECT_EQ(text("@log"), "closed");
    EXPECT_EQ(box().getPromptState(), PromptState::Idle);
    EXPECT_THAT(takeEvents(), testing::Contains("broadcast vexlor.showchrome show"));
}

TEST_F(SpeechTest, DialogsWithNothingToSayOrNobodyToShowThemGoOnAtOnce) {
    run("looksDialog \"\"; looksPromptChoices");
    {
        // The scope ends the fake's life before the last dialog below, which then has nobody to
        // show it.
        FakeDialogs dialogs;
        run("looksPromptChoices \"Pick one\" a b");
        EXPECT_THAT(dialogs.shown, ElementsAre("Pick one scrollbar:false phones:true"));
        run("looksDialog \"\"");
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
    run("looksDialog Hello");
    EXPECT_EQ(box().getPromptState(), PromptState::Idle);
}

}
}

namespace runtime {
namespace {

using SpeechWithoutStageTest = test::RuntimeTest;

TEST_F(SpeechWithoutStageTest, AProgramThatOnlyComputesNeedsNoStageToSpeak) {
    Sprite* actor = addBareActor("Cat");
    run("looksSay hi; looksSayFor there 0; looksSetLabel x; looksDialog hi; looksBackgroundColor red", actor);
    // The shape asks for a message box, but without a stage there is none, so the text lands in
    // the background's bubble.
    run("looksSayStyled Hi \"top message box\" #fff #fff #fff normal 18 Exo");
    EXPECT_EQ(background()->getText(), "Hi");
    EXPECT_FALSE(runtime().hasStage());
}

}
}
