/*
 * Takes the shared Director through scene changes and checks what layers, input, pixels and memory
 * see of them. Screens append their life-cycle calls and input to one log in the fixture, and
 * takeEvents empties it, so an expectation covers only what happened since the last take. A
 * requested scene comes in with the next frame, which is why frames() follows replaceScene before
 * the effect is checked.
 */
#include "engine/scene/Director.h"

#include <fstream>

#include "engine/actions/Actions.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using test::IsColor;
using testing::ElementsAre;
using Events = std::vector<std::string>;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

/// Notes its life cycle and its input.
class Screen : public LayerColor {
public:
    Screen(std::string name, Events* events) : m_sName(std::move(name)), m_pEvents(events) {
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
    }

    // Noted before the base call, which enters the children, so a parent stands ahead of them in
    // the log. whenEntered runs after it, when the screen is already running, so a child added
    // there has to catch up at once.
    void onEnter() override {
        _note("enter");
        LayerColor::onEnter();
        notify(whenEntered);
    }
    void onEnterTransitionDidFinish() override {
        _note("finish");
        LayerColor::onEnterTransitionDidFinish();
    }
    void onExit() override {
        _note("exit");
        notify(whenLeaving);
        LayerColor::onExit();
    }
    // Returning true claims the touch and keeps it from the layers behind, so a tap adds one note
    // even where screens overlap.
    bool onTouchBegan(const Touch&) override {
        _note("touch");
        return true;
    }
    void keyBackClicked() override { _note("back"); }

    Callback<> whenEntered;
    Callback<> whenLeaving;

private:
    void _note(std::string_view event) { m_pEvents->push_back(fmt::format("{} {}", m_sName, event)); }

    std::string m_sName;
    Events* m_pEvents;
};

class DirectorTest : public test::EngineTest {
protected:
    DirectorTest() : EngineTest(test::Device::Exact) {}
    // The destructor's body runs before the members are destroyed, so screens that note their exit
    // while the scenes are dropped still find m_events alive.
    ~DirectorTest() override { director->dropScenes(); }

    Screen* makeScreen(std::string name) { return create<Screen>(std::move(name), &m_events); }

    Scene* makeScene(std::string name, Color color = kTransparent) {
        Screen* screen = makeScreen(std::move(name));
        screen->initWithColor(color);
        Scene* scene = Scene::create();
        scene->addChild(screen);
        return scene;
    }

    void start(Scene* scene) {
        director->replaceScene(scene);
        frames();
        takeEvents();
    }

    Events takeEvents() { return std::exchange(m_events, {}); }

    Director* director = Director::sharedInstance();

private:
    Events m_events;
};

TEST_F(DirectorTest, ChangesSceneAtTheNextFrameAndTheLastRequestWins) {
    start(makeScene("old"));
    // Weak, so that it does not keep the scene alive and the last check can tell that the change
    // freed it.
    const WeakRef<Scene> old = scene();
    director->replaceScene(makeScene("skipped"));
    director->replaceScene(makeScene("new"));
    EXPECT_EQ(scene(), old);

    frames();
    EXPECT_THAT(takeEvents(), ElementsAre("old exit", "new enter", "new finish"));
    EXPECT_FALSE(old);
}

TEST_F(DirectorTest, OneSceneCanBeLeftAndEnteredAgain) {
    // Held here because a replaced scene is let go, and hub must survive while the other one runs.
    const Ref<Scene> hub = makeScene("hub");
    start(hub);
    start(makeScene("other"));
    director->replaceScene(hub);
    frames();
    // Replacing the running scene with itself is a full exit and entry. The single touch at the
    // end of the log shows that the screen is not registered twice.
    director->replaceScene(hub);
    frames();
    tap(Point(10, 10));
    EXPECT_THAT(takeEvents(), ElementsAre("other exit", "hub enter", "hub finish", "hub exit", "hub enter",
                                          "hub finish", "hub touch"));
}

TEST_F(DirectorTest, CrossFadeLetsTheOldSceneGoFirstAndHoldsTouchesBack) {
    start(makeScene("old", kRed));
    const Ref<Scene> incoming = makeScene("new", kBlue);
    director->replaceScene(TransitionCrossFade::create(1, incoming));
    frames();
    EXPECT_TRUE(dynamic_cast<TransitionCrossFade*>(scene()));
    EXPECT_THAT(pixelAt({200, 150}), IsColor(kRed));

    frames(30);
    // Thirty frames at 60 a second are half of the one-second fade: 255 * 0.5 is 127.5, shown as
    // 128 in both red and blue.
    EXPECT_THAT(pixelAt({200, 150}), IsColor({128, 0, 128}));
    TouchDispatcher::sharedInstance()->fingerDown(0, {10, 10});
    TouchDispatcher::sharedInstance()->fingerUp(0, {10, 10});
    EXPECT_THAT(takeEvents(), ElementsAre("old exit", "new enter"));

    frames(31);
    EXPECT_EQ(scene(), incoming);
    EXPECT_THAT(pixelAt({200, 150}), IsColor(kBlue));
    tap(Point(10, 10));
    EXPECT_THAT(takeEvents(), ElementsAre("new finish", "new touch"));
}

TEST_F(DirectorTest, ASceneTakesNoInputFromTheChangeUntilAQuarterSecondAfterItCameIn) {
    const auto pressAll = [&] {
        TouchDispatcher::sharedInstance()->fingerDown(0, {10, 10});
        TouchDispatcher::sharedInstance()->fingerUp(0, {10, 10});
        KeyDispatcher::sharedInstance()->dispatch(Key::Back);
    };
    const auto input = [&] {
        Events taken;
        for (std::string& event : takeEvents())
            if (event.ends_with("touch") || event.ends_with("back")) taken.push_back(std::move(event));
        return taken;
    };
    const auto makeKeyScene = [&](std::string name) {
        Screen* screen = makeScreen(std::move(name));
        screen->setKeypadEnabled(true);
        Scene* scene = Scene::create();
        scene->addChild(screen);
        return scene;
    };
    // The same with a fade as without one, whose hold lasts as long as a short fade.
    for (const bool fade : {false, true}) {
        start(makeKeyScene("old"));
        // start leaves the old scene within its own hold. Unless that is waited out, the presses
        // below would not reach it.
        waitUntil([&] { return director->isTakingInput(); });
        pressAll();
        EXPECT_THAT(input(), ElementsAre("old touch", "old back"));

        Scene* incoming = makeKeyScene("new");
        director->replaceScene(fade ? TransitionCrossFade::create(Director::kInputHoldSeconds, incoming) : incoming);
        // From the moment it is asked for, until a fifth of a second after it came in.
        for (int frame = 0; frame <= 12; ++frame) {
            // Pass 0 checks the old scene, which still stands but must take nothing more; the
            // frame at its end brings the new one in. Passes 1 to 12 check that one 0 to 11 frames
            // after its entry. The six frames after the loop make 18, or 0.3 seconds, past the 15
            // frames of the hold.
            EXPECT_FALSE(director->isTakingInput()) << frame;
            pressAll();
            frames();
        }
        EXPECT_THAT(input(), ElementsAre()) << "fade " << fade;

        frames(6);
        EXPECT_TRUE(director->isTakingInput());
        pressAll();
        EXPECT_THAT(input(), ElementsAre("new touch", "new back")) << "fade " << fade;
    }
}

TEST_F(DirectorTest, CrossFadeCanBeCutShort) {
    director->replaceScene(TransitionCrossFade::create(1, makeScene("first")));
    // Two frames are far short of the fade's second, yet its incoming scene must get its finish
    // before its exit.
    frames(2);
    director->replaceScene(makeScene("second"));
    frames();
    tap(Point(10, 10));
    EXPECT_THAT(takeEvents(), ElementsAre("first enter", "first finish", "first exit", "second enter", "second finish",
                                          "second touch"));
}

TEST_F(DirectorTest, EveryNodeEntersAndFinishesOnceHoweverItIsAdded) {
    Screen* dialog = makeScreen("dialog");
    Screen* hidden = makeScreen("hidden");
    hidden->setVisible(false);
    dialog->addChild(hidden);
    // The late child enters and finishes inside this callback, before dialog's own finish. When
    // that finish then goes down the tree it must pass late over, or late would be noted twice.
    dialog->whenEntered = [&] { dialog->addChild(makeScreen("late")); };
    show(dialog);
    EXPECT_THAT(takeEvents(), ElementsAre("dialog enter", "hidden enter", "late enter", "late finish", "dialog finish",
                                          "hidden finish"));
}

TEST_F(DirectorTest, NodeMayRemoveItselfOrItsParentWhileLeaving) {
    Screen* parent = makeScreen("parent");
    Screen* child = makeScreen("child");
    parent->addChild(child);
    const WeakRef<Node> watched = show(parent);
    frames();
    takeEvents();

    // Removal reenters here: the child is already leaving when it is taken out again, and then its
    // parent goes too. Each exit must be noted once, and the parent, held only by the tree, must
    // be gone at the end.
    child->whenLeaving = [&] {
        child->removeFromParent();
        parent->removeFromParent();
    };
    child->removeFromParent();
    EXPECT_THAT(takeEvents(), ElementsAre("child exit", "parent exit"));
    EXPECT_FALSE(watched);
}

TEST_F(DirectorTest, LayersTakeInputOnlyWhileRunningAndChildrenGoFirst) {
    // Held so that the silence after removeFromParent comes from layers that no longer run, not
    // from their destruction.
    const Ref<Screen> parent = makeScreen("parent");
    Screen* child = makeScreen("child");
    parent->addChild(child);
    parent->setKeypadEnabled(true);
    show(parent.get());
    takeEvents();

    tap(Point(10, 10));
    // The lower number goes first, so the parent now gets the tap ahead of its child. With its
    // touches disabled the next tap is the child's again, while the back key still reaches the
    // parent.
    parent->setTouchPriority(-1);
    tap(Point(10, 10));
    parent->setTouchEnabled(false);
    tap(Point(10, 10));
    key(Key::Back);
    EXPECT_THAT(takeEvents(), ElementsAre("child touch", "parent touch", "child touch", "parent back"));

    parent->removeFromParent();
    takeEvents();
    tap(Point(10, 10));
    key(Key::Back);
    EXPECT_THAT(takeEvents(), ElementsAre());
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; the compiler ships no header that declares it.
extern "C" void __sanitizer_purge_allocator();
#endif

/// The process's resident set in megabytes.
double residentMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory back in its quarantine; what the screens let go of must count as gone.
    __sanitizer_purge_allocator();
#endif
    // The kernel writes a line such as "VmRSS: 51200 kB". What follows the six characters of the
    // label is parsed up to the unit, and 51200 / 1024 gives 50. Without such a line the result is
    // 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

TEST_F(DirectorTest, ScreensFullOfPicturesComeAndGoAndThePicturesDoNotStayBehind) {
    // Pictures of a few megabytes each, of sizes that differ, as a screen's backgrounds and cards do.
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        const int width = 500 + 170 * i;
        const int height = 400 + 90 * (7 - i);
        Image picture(width, height, AlphaMode::Premultiplied);
        const std::string file = folder().path(fmt::format("picture{}.png", i));
        ASSERT_TRUE(picture.saveToFile(file));
        files.push_back(file);
    }
    std::vector<Ref<Node>> kept;  // what the screens leave behind on purpose: small, and between the pictures
    const auto visit = [&](int round) {
        Scene* scene = Scene::create();
        for (int i = 0; i < 5; ++i) {
            // Each round starts three files further on and shows five, so neighbouring rounds
            // share two: round 0 shows files 0 to 4, round 1 files 3 to 7.
            Sprite* sprite = Sprite::create(files[static_cast<size_t>(round * 3 + i) % files.size()]);
            ASSERT_NE(sprite, nullptr);
            sprite->setScale(0.1f);
            scene->addChild(sprite);
        }
        director->replaceScene(scene);
        frames(2);
        kept.push_back(Node::create());
        director->replaceScene(Scene::create());
        frames(2);
    };
    // Four rounds use every file at least once, so that what is set up only once is already
    // counted in settled. The 60 rounds after them show 300 pictures of about 2.7 megabytes each
    // at four bytes a pixel, and the bound of 16 has room for fewer than six.
    for (int round = 0; round < 4; ++round) visit(round);
    const double settled = residentMegabytes();
    for (int round = 4; round < 64; ++round) visit(round);
    EXPECT_LT(residentMegabytes() - settled, 16) << "after 60 more screens";
}

TEST_F(DirectorTest, TextsThatAScreenNamedForTheFirstTimeGoWithIt) {
    start(makeScene("home"));
    long settled = 0;
    for (int visit = 0; visit <= 3; ++visit) {
        // As a new project's name on every visit, shown once.
        Scene* scene = makeScene("editor");
        for (int i = 0; i < 4; ++i) scene->addChild(Label::create(fmt::format("Project {}.{}", visit, i), "", 40));
        director->replaceScene(scene);
        frames(2);
        director->replaceScene(makeScene("home"));
        frames(2);
        // The first visit also makes what any text needs, once.
        if (visit == 0) settled = Object::liveCount();
        // Holds by itself on visit 0, which has just set the value; visits 1 to 3 do the testing,
        // each with four new texts.
        EXPECT_EQ(Object::liveCount(), settled) << "after visit " << visit;
    }
}

TEST_F(DirectorTest, APartThatPollsItselfForeverGoesWithItsScreen) {
    // A part of a screen whose endless poll calls it back, and so holds it, lets go on either way out.
    const auto pollingPart = [](Node* screen) {
        Node* part = Node::create();
        // A cycle: the part holds its running action, and the call inside holds the part.
        // Reference counts alone would never reach zero, so leaving the tree has to stop the
        // action.
        part->runAction(act::forever(act::sequence(act::call(part, [] {}), act::delay(0.1f))));
        screen->addChild(part);
        return WeakRef<Node>(part);
    };
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "the scene is replaced" : "the screen is taken off a scene that stays");
        start(makeScene("home"));
        Node* screen = makeScreen("editor");
        scene()->addChild(screen);
        const WeakRef<Node> part = pollingPart(screen);
        frames(3);
        ASSERT_TRUE(part);

        if (replaced) {
            director->replaceScene(makeScene("next"));
        } else {
            screen->removeFromParent();
        }
        frames(2);
        EXPECT_FALSE(part);
    }
}

TEST_F(DirectorTest, NotificationNodeIsDrawnLastAndTimersGoOnWithDrawingOff) {
    struct Counter : LayerColor {
        void draw() override {
            ++draws;
            drawSelf();
        }
        int draws = 0;
    };
    start(makeScene("scene", kRed));
    auto* counter = create<Counter>(kBlue);
    director->setNotificationNode(counter);
    EXPECT_THAT(pixelAt({10, 10}), IsColor(kBlue));

    int ticks = 0;
    scene()->schedule("tick", [&](float) { ++ticks; });
    // The pixel check above has drawn the counter, so the count starts afresh. Three frames
    // without drawing and one with it give four ticks but a single draw.
    counter->draws = 0;
    director->setDrawingOff(true);
    frames(3);
    director->setDrawingOff(false);
    frames();
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(counter->draws, 1);
}

TEST_F(DirectorTest, LetterboxesAndClipsInPoints) {
    // The 400 by 300 frame allows a scale of min(400 / 100, 300 / 150) = 2, so the design fills
    // 200 by 300 with a bar of 100 on either side. Frame point (150, 20) becomes ((150 - 100) / 2,
    // 20 / 2) = (25, 10).
    host().getView().setDesignResolutionSize({100, 150}, ResolutionPolicy::ShowAll);
    EXPECT_EQ(host().getView().getViewportRect(), Rect(100, 0, 200, 300));
    EXPECT_EQ(host().getView().frameToView({150, 20}), Point(25, 10));

    show(LayerColor::create(kRed, {900, 900}), {-400, -400});
    Node* window = show(Node::create(), {10, 10});
    window->setContentSize({10, 10});
    window->setScale(2);
    window->setClipsToBounds(true);
    window->addChild(LayerColor::create(kBlue));

    // The window covers points 10 to 30 both ways. That is columns 100 + 2 * 10 = 120 up to 160
    // and, as points count from the bottom but image rows from the top, rows 300 - 60 = 240 up to
    // 280. The blue layer reaches further, so the edges found at column 160 and row 240 are the
    // clip's.
    const Ref<Image> frame = capture();
    EXPECT_EQ(frame->getPixel(99, 150), kBlack);
    EXPECT_EQ(frame->getPixel(100, 150), kRed);
    EXPECT_EQ(frame->getPixel(159, 240), kBlue);
    EXPECT_EQ(frame->getPixel(160, 240), kRed);
    EXPECT_EQ(frame->getPixel(159, 239), kRed);
}

}
}
