#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "desktop/host/automation/Target.h"
#include "engine/core/Clock.h"
#include "engine/input/KeyHandler.h"
#include "engine/render/Image.h"

namespace desktop {

/// What was asked of the robot or the driver could not be done.
class AutomationError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Uses the app as a person would, through the real dispatchers, for the driver and the tests. While it lives the
/// clock moves only with its frames, 1/60 s each, and the random source is seeded. Nobody sees its frames, so they put
/// nothing on the view unless it watches; a look draws the frame it reads. Failures throw `AutomationError`.
class Robot {
public:
    explicit Robot(engine::Clock::Duration startTime = engine::Clock::now());
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;
    ~Robot();

    // Time

    void frames(int count = 1);
    void seconds(double duration);
    /// How many frames have run; safe to read on any thread, to tell a slow run from one that is stuck.
    int64_t getFramesRun() const { return m_framesRun.load(std::memory_order_relaxed); }
    /// Runs frames until `condition` holds; fails, naming `what` it waited for, when its patience runs out.
    void waitUntil(const std::function<bool()>& condition, std::string_view what = "the condition");
    ShownNode wait(const Target& target);
    /// How long waiting goes on, both in real time and on the app's clock; 30 s unless set.
    void setPatience(std::chrono::milliseconds patience) { m_patience = patience; }
    /// A hurried robot acts at once, as the second tap of a quick pair does, where a patient one first waits for the
    /// screen to change, settle and take input, there where the finger goes.
    void setHurried(bool hurried) { m_bHurried = hurried; }
    /// A watching robot has every frame drawn on the view, as a window does, for measuring what a frame costs.
    void setWatching(bool watching);
    /// While `waiting` says that the app waits for what takes real time, such as a reply, a frame takes no less real
    /// time than it stands for, as on a device; otherwise frames run as fast as they can. Empty for never.
    static void setRealTimeWhile(std::function<bool()> waiting);

    // Fingers. Each waits for its target to show and to come to rest.

    /// Long enough to pick a block, and followed by the frames in which its effect shows.
    void tap(const Target& target);
    /// Two taps on the spot where the target was, the second `gap` after the first let go, at once.
    void doubleTap(const Target& target, std::chrono::milliseconds gap);
    /// Holds still at both ends, so it picks up what lies at `from` and flings nothing.
    void drag(const Target& from, const Target& to);
    /// Moves at once and lets go while moving, so it scrolls.
    void swipe(const Target& from, const Target& to);
    /// The parts of a gesture; each takes one frame.
    void press(const Target& target, int finger = 0);
    void moveTo(const Target& target, int finger = 0);
    void release(int finger = 0);

    // Keys

    /// Types into the field that is being edited, letter by letter.
    void type(std::string_view text);
    /// Waits for the screen to take keys first.
    void key(engine::Key key);

    // Looking. None of these takes any of the app's time.

    bool shows(const Target& target) const { return target.find().has_value(); }
    /// The whole frame, in device pixels. `drawn`: of the scene drawn now; otherwise what the view shows as the last
    /// frame left it, which is what a window shows when frames are watched.
    engine::Ref<engine::Image> capture(bool drawn = true);
    /// The colour of the frame at a point of the world.
    engine::Color pixelAt(engine::Point point);
    void saveShot(const std::filesystem::path& file, bool drawn = true);

private:
    engine::Point _aimAt(const Target& target);
    void _slide(engine::Point from, engine::Point to, int frameCount);

    std::map<int, engine::Point> m_fingers;
    std::chrono::milliseconds m_patience = std::chrono::seconds(30);
    bool m_bHurried = false;
    int64_t m_iFrames = 0;
    std::atomic<int64_t> m_framesRun{0};
};

}
