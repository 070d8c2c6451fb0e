/*
 * Drives the engine from a script: it looks up targets on the screen, feeds fingers, text and keys
 * to the engine's shared dispatchers, and steps the main loop itself. App time passes in frames(),
 * which waiting and gestures come down to, so a call returns once its frames have run. Gestures
 * are built of press, moveTo and release, which share a map of the fingers that are down.
 * Capturing and reading pixels run no frame.
 */
#include "desktop/host/automation/Robot.h"

#include <fmt/core.h>
#include <glib.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/Random.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {
namespace {

using namespace engine;

constexpr int kFrameRate = 60;
constexpr uint64_t kSeed = 1;

// Nine frames are 0.15 s. The frame that press runs comes on top, so a tap lifts after ten.
constexpr int kHoldFrames = 9;
constexpr int kDragFrames = 20;
constexpr int kSwipeFrames = 8;
/// An instant action fires in the next frame, and a change of scene that it asks for may take one more.
constexpr int kEffectFrames = 2;
/// A target is at rest when it has not moved for this long; one that never rests is pressed in the end all the same.
constexpr int kRestFrames = 2;
constexpr int kMostFramesToRest = 60;

/// Rounded up, so that six frames are no less than 0.1 s.
Clock::Duration timeOfFrame(int64_t frame) {
    return std::chrono::ceil<Clock::Duration>(std::chrono::duration<int64_t, std::ratio<1, kFrameRate>>(frame));
}

// A static inside the function is built on first use, and robots share it, as its setter is
// static.
std::function<bool()>& realTimeWhile() {
    static std::function<bool()> waiting;
    return waiting;
}

bool isChangingScene() {
    return !Director::sharedInstance()->isTakingInput();
}

// Draws without moving the clock. The view may hold an older picture, since unwatched frames put
// nothing on it.
const GLView& drawOnView() {
    Director* director = Director::sharedInstance();
    if (!director->getOpenGLView()) throw AutomationError("there is no view to look at");
    director->drawScene();
    return *director->getOpenGLView();
}

}

Robot::Robot(Clock::Duration startTime) {
    Clock::takeOver(startTime);
    Random::fixSeed(kSeed);
    setWatching(false);
}

Robot::~Robot() {
    setWatching(true);
    Clock::followWallClock();
}

void Robot::setWatching(bool watching) {
    Director::sharedInstance()->setFramesUnseen(!watching);
}

void Robot::setRealTimeWhile(std::function<bool()> waiting) {
    realTimeWhile() = std::move(waiting);
}

void Robot::frames(int count) {
    for (int frame = 0; frame < count; ++frame, ++m_iFrames) {
        const auto began = std::chrono::steady_clock::now();
        // The difference of two rounded totals keeps rounding errors from adding up. Counted in
        // nanoseconds, the first three frames would last 16666667, 16666667 and 16666666, together
        // exactly 0.05 s.
        const Clock::Duration length = timeOfFrame(m_iFrames + 1) - timeOfFrame(m_iFrames);
        Clock::advance(length);
        Director::sharedInstance()->mainLoop();
        m_framesRun.fetch_add(1, std::memory_order_relaxed);
        // Asked after the frame has run, so a wait that this very frame began already counts. The
        // frame's own work is part of the time, and a frame that took longer does not sleep.
        if (const auto& waiting = realTimeWhile(); waiting && waiting()) std::this_thread::sleep_until(began + length);
    }
}

void Robot::seconds(double duration) {
    // Rounds to the nearest frame: 0.25 s gives 15 frames, 0.005 s none.
    frames(static_cast<int>(std::lround(duration * kFrameRate)));
}

void Robot::waitUntil(const std::function<bool()>& condition, std::string_view what) {
    // Frames come slowly on a busy machine, and what other threads do comes in real time: waiting ends when the
    // patience has run out in both.
    const Clock::Duration deadline = Clock::realTime() + m_patience;
    // The patience is rounded up to whole seconds here: 1500 ms allows at least 120 frames.
    const int64_t lastFrame = m_iFrames + std::chrono::ceil<std::chrono::seconds>(m_patience).count() * kFrameRate;
    // Checked before the first frame, so a condition that already holds costs no time.
    while (!condition()) {
        if (Clock::realTime() > deadline && m_iFrames >= lastFrame)
            throw AutomationError(fmt::format("timed out waiting for {}", what));
        frames();
    }
}

ShownNode Robot::wait(const Target& target) {
    std::optional<ShownNode> found;
    // The condition also stores what it finds, so the caller gets the very match that ended the
    // wait.
    waitUntil([&] { return (found = target.find()).has_value(); }, fmt::format("\"{}\"", target.getName()));
    if (!found) throw std::logic_error("waited for something that was not found");
    return *found;
}

void Robot::tap(const Target& target) {
    press(target);
    frames(kHoldFrames);
    release();
    frames(kEffectFrames);
}

void Robot::doubleTap(const Target& target, std::chrono::milliseconds gap) {
    // Aimed once, so that both taps land on one spot even if the first makes the target move or
    // vanish.
    const Point point = _aimAt(target);
    press(point);
    frames(kHoldFrames);
    release();
    seconds(std::chrono::duration<double>(gap).count());
    // Hurried, the second tap does not wait for a scene change that the first may have started.
    // The earlier setting comes back even when the tap throws.
    const bool hurried = std::exchange(m_bHurried, true);
    try {
        tap(point);
    } catch (...) {
        m_bHurried = hurried;
        throw;
    }
    m_bHurried = hurried;
}

void Robot::drag(const Target& from, const Target& to) {
    const Point start = _aimAt(from);
    // Some places show only while something is held, and what is picked up may itself match the name.
    const std::optional<ShownNode> endBeforehand = to.find();
    press(start);
    frames(kHoldFrames);
    // If the end did not show before, it is waited for with the finger already down, since the
    // press may be what brings it up.
    _slide(start, (endBeforehand ? *endBeforehand : wait(to)).visiblePart.center(), kDragFrames);
    frames(kHoldFrames);
    release();
    frames(kEffectFrames);
}

void Robot::swipe(const Target& from, const Target& to) {
    // Both ends are found before the finger goes down, as aiming may run frames, and these would
    // turn the start into a hold.
    const Point start = _aimAt(from);
    const Point end = _aimAt(to);
    press(start);
    _slide(start, end, kSwipeFrames);
    release();
}

void Robot::press(const Target& target, int finger) {
    // The right side is evaluated first, so when the target is not found no finger is recorded as
    // down.
    const Point point = m_fingers[finger] = _aimAt(target);
    TouchDispatcher::sharedInstance()->fingerDown(finger, point);
    frames();
}

void Robot::moveTo(const Target& target, int finger) {
    if (!m_fingers.contains(finger)) throw AutomationError("the finger is not down");
    // Does not wait for rest as _aimAt does, since that would run extra frames in the middle of a
    // gesture. A point is found at once, so moving to one takes exactly one frame.
    const Point point = m_fingers[finger] = wait(target).visiblePart.center();
    TouchDispatcher::sharedInstance()->fingerMoved(finger, point);
    frames();
}

void Robot::release(int finger) {
    // The finger goes up where it was last pressed or moved to, as the engine is told that point
    // again.
    const auto lifted = m_fingers.extract(finger);
    if (!lifted) throw AutomationError("the finger is not down");
    TouchDispatcher::sharedInstance()->fingerUp(finger, lifted.mapped());
    frames();
}

void Robot::type(std::string_view text) {
    TextInput* input = TextInput::sharedInstance();
    if (!input->isActive()) throw AutomationError("no field is being edited");
    while (!text.empty()) {
        // The table gives the length of a UTF-8 character from its first byte, such as 2 for "é".
        // substr stops at the end of the text, so a character cut short there is not read past it.
        const std::string_view letter = text.substr(0, g_utf8_skip[static_cast<uint8_t>(text.front())]);
        input->insertText(letter);
        text.remove_prefix(letter.size());
    }
    frames();
}

void Robot::key(Key key) {
    if (!m_bHurried) waitUntil([] { return !isChangingScene(); }, "the screen to take keys");
    KeyDispatcher::sharedInstance()->dispatch(key);
    frames(kEffectFrames);
}

Ref<Image> Robot::capture(bool drawn) {
    if (!Director::sharedInstance()->getOpenGLView()) throw AutomationError("there is no view to look at");
    const Size size = (drawn ? drawOnView() : *Director::sharedInstance()->getOpenGLView()).getFrameSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    auto image = Image::fromPixels(width, height, Renderer::sharedInstance()->readPixels(0, 0, width, height),
                                   AlphaMode::Premultiplied);
    if (!image) throw AutomationError("the frame cannot be read");
    // readPixels gives the bottom row first, an image starts with its top row.
    image->flipVertically();
    return image;
}

Color Robot::pixelAt(Point point) {
    const GLView& view = drawOnView();
    const Point pixel = view.viewToFrame(Director::sharedInstance()->worldToView(point));
    const auto rgba = Renderer::sharedInstance()->readPixels(
        static_cast<int>(pixel.x), static_cast<int>(view.getFrameSize().height - pixel.y), 1, 1);
    return {rgba.at(0), rgba.at(1), rgba.at(2)};
}

void Robot::saveShot(const std::filesystem::path& file, bool drawn) {
    // Made absolute because a bare file name has an empty parent path, which cannot be created as
    // a folder.
    const std::filesystem::path path = std::filesystem::absolute(file);
    std::error_code reportedBySaving;
    // A folder that cannot be made does not throw here; the save below then fails and reports it.
    std::filesystem::create_directories(path.parent_path(), reportedBySaving);
    if (!capture(drawn)->saveToFile(path.string(), false)) throw AutomationError("cannot write " + path.string());
}

Point Robot::_aimAt(const Target& target) {
    ShownNode shown = wait(target);
    if (m_bHurried) return shown.visiblePart.center();
    // A node must keep its box over two looks in a row, so a still target costs two frames:
    // resting goes 0, 1, 2 and the third check ends the loop. A point has no node and need not
    // rest, but still waits for the scene and for the spot to be free. After 60 rounds the last
    // place found is used anyway.
    for (int waited = 0, resting = 0; waited < kMostFramesToRest; ++waited) {
        const bool held = TouchDispatcher::sharedInstance()->isHeld(shown.visiblePart.center());
        if (!isChangingScene() && !held && (!shown.node || resting >= kRestFrames)) break;
        frames();
        const Rect before = std::exchange(shown, wait(target)).box;
        resting = shown.box == before ? resting + 1 : 0;
    }
    return shown.visiblePart.center();
}

void Robot::_slide(Point from, Point to, int frameCount) {
    // With 8 frames the finger stops at 1/8 to 7/8 of the way, and the last move goes to the end
    // itself, free of rounding.
    for (int step = 1; step < frameCount; ++step)
        moveTo(from + (to - from) * (static_cast<float>(step) / static_cast<float>(frameCount)));
    moveTo(to);
}

}
