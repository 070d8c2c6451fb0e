/*
 * Feeds hand-made SDL events to the pointer and keyboard input and checks what an InputRecorder in
 * the shown scene hears. No SDL event loop runs: each test passes its events directly, and time
 * moves on only through runFrames, so a test decides exactly which events fall between two frames.
 * Window coordinates count down from the top and scene coordinates up from the bottom, so a click
 * at y 50 in the scene 300 points high is noted at 250.
 */
#include <SDL.h>

#include "desktop/host/input/KeyboardInput.h"
#include "desktop/host/input/PointerInput.h"
#include "engine/scene/Director.h"
#include "tests/desktop/InputRecorder.h"
#include "tests/engine/support/EngineTest.h"

namespace desktop {
namespace {

using engine::EditCommand;
using test::editEvent;
using testing::ElementsAre;

class InputTest : public test::EngineTest {
protected:
    InputTest() : EngineTest(test::Device::Exact) {}

    // Each round samples the tilt before the frame and tells the pointer afterwards how long the
    // frame took; held-back releases and the tilt's gradual change depend on these calls.
    void runFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            keyboard.sampleTilt();
            frames();
            pointer.frameEnded(engine::Director::sharedInstance()->getDeltaTime());
        }
    }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        pointer.handle({.button = {.type = type, .button = button, .x = x, .y = y}});
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y, button);
        mouse(SDL_MOUSEBUTTONUP, x, y, button);
    }
    void keyDown(SDL_Keycode code, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
        keyboard.handle({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code, .mod = modifiers}}});
    }

    PointerInput pointer{host().getView()};
    KeyboardInput keyboard{host().getView()};
    test::InputRecorder* recorder = show(test::InputRecorder::create());
};

TEST_F(InputTest, AnInstantClickLastsLongEnoughToPickAndStaysWhereItWas) {
    click(100, 50);
    // The click's release is still held back here, since no frame has run. This move must not drag
    // it along: "up" has to come at 100,250, after the pick.
    pointer.handle({.motion = {.type = SDL_MOUSEMOTION, .x = 300, .y = 200}});
    runFrames(10);
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 100,250", "pick", "up 0 at 100,250"));
}

TEST_F(InputTest, FlicksAndLongPressesEndAtOnceAndQuickClicksAllCount) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    // Released 100 points away from the press, this is a flick and ends without waiting for a pick
    // or a frame.
    mouse(SDL_MOUSEBUTTONUP, 100, 150);
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 100,250", "up 0 at 100,150"));

    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Twenty frames outlast the 0.1 s, so the pick has happened and the release need not be held
    // back.
    runFrames(20);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 10,290", "pick", "up 0 at 10,290"));

    click(10, 10);
    // A second press lets the first click's held-back "up" out at once, before its own "down";
    // cancelAll then ends the second touch, whose release was still waiting.
    click(20, 10);
    pointer.cancelAll();
    runFrames(1);
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 10,290", "up 0 at 10,290", "down 0 at 20,290", "cancel"));
}

TEST_F(InputTest, PointsFollowTheLetterboxAndItsBarsTakeNone) {
    // The 400 by 300 scene is drawn at scale 2, 800 pixels wide, which leaves a bar of 100 on
    // either side. The click at x 50 falls into a bar. The finger is at pixel 500,150, hence (500
    // - 100) / 2 = 200 and 300 - 150 / 2 = 225.
    SDL_SetWindowSize(host().getView().getWindow(), 1000, 600);
    host().getView().resized();
    click(50, 300);
    click(500, 300, SDL_BUTTON_RIGHT);
    pointer.handle({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 77, .x = 0.5, .y = 0.25}});
    // The finger is still down as touch 0, so the mouse becomes touch 1, at (120 - 100) / 2 = 10
    // and 300 - 580 / 2 = 10.
    mouse(SDL_MOUSEBUTTONDOWN, 120, 580);
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 200,225", "down 1 at 10,10"));
}

TEST_F(InputTest, TheWheelScrollsAndWithControlZooms) {
    const SDL_Event turn{.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = 1, .mouseX = 50, .mouseY = 50}};
    pointer.handle(turn);
    // The wheel event carries no modifiers, so Control is set in SDL's own state, which outlives
    // the test and is put back below.
    SDL_SetModState(KMOD_LCTRL);
    pointer.handle(turn);
    SDL_SetModState(KMOD_NONE);
    EXPECT_THAT(recorder->take(), ElementsAre("content down", "zoom in"));
}

TEST_F(InputTest, KeysSteerTheAppOnceAPress) {
    keyDown(SDLK_ESCAPE);
    // Neither a repeat nor Tab with Alt held may reach the app, so five key events leave three
    // notes.
    keyDown(SDLK_ESCAPE, KMOD_NONE, true);
    keyDown(SDLK_TAB, KMOD_LALT);
    keyDown(SDLK_TAB);
    keyDown(SDLK_KP_ENTER);
    EXPECT_THAT(recorder->take(), ElementsAre("back", "tab", "enter"));
}

TEST_F(InputTest, ArrowsTiltWhileHeld) {
    keyDown(SDLK_LEFT);
    keyDown(SDLK_UP);
    // The tilt builds up over frames, and after the release it takes frames again to return to
    // exactly 0.
    runFrames(15);
    EXPECT_LT(recorder->tilt.x, -0.4);
    EXPECT_GT(recorder->tilt.y, 0.4);

    for (const SDL_Keycode code : {SDLK_LEFT, SDLK_UP})
        keyboard.handle({.key = {.type = SDL_KEYUP, .keysym = {.sym = code}}});
    runFrames(15);
    EXPECT_EQ(recorder->tilt.x, 0);
    EXPECT_EQ(recorder->tilt.z, -1);
}

TEST_F(InputTest, AFieldGetsTheArrowsAndAnInputMethodAllKeys) {
    recorder->startEditing();
    keyDown(SDLK_LEFT, KMOD_LCTRL | KMOD_RSHIFT);
    keyboard.handle({.edit = {SDL_TEXTEDITING, 0, 0, "ni"}});
    // The composition "ni" is open, so Backspace and Return belong to the input method and are not
    // noted. The committed text ends it.
    keyDown(SDLK_BACKSPACE);
    keyDown(SDLK_RETURN);
    keyboard.handle({.text = {SDL_TEXTINPUT, 0, 0, "你"}});
    // A plain letter is no command; its text would come as a separate SDL_TEXTINPUT event.
    keyDown(SDLK_v);
    keyDown(SDLK_v, KMOD_RCTRL);
    keyDown(SDLK_BACKSPACE, KMOD_NONE, true);
    runFrames(5);
    EXPECT_THAT(recorder->take(), ElementsAre(editEvent(EditCommand::WordLeft, true), "compose ni", "text 你",
                                              editEvent(EditCommand::Paste), editEvent(EditCommand::Backspace)));
    // Left was never released, yet nothing tilts, because the field took the key.
    EXPECT_EQ(recorder->tilt.x, 0);
}

}
}
