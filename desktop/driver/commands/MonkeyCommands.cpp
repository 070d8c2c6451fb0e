// A child let loose on the whole app: taps, drags, typing, the back key and the background, from a seed, while the
// app's own service fails at random. After every event nothing may hang and no saved project may be lost or broken.

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectPaths.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/StoreCheck.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/TextInput.h"
#include "engine/input/Wheel.h"
#include "engine/scene/Director.h"
#include "entry/ApplicationHost.h"
#include "service/Service.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Clock;
using engine::Key;
using engine::Point;
using service::Fault;

/// Screens on which the user may delete projects, or sign out, which takes the account's projects away. A project
/// deleted on the service goes when the reply comes, which may be a little later.
const std::set<std::string, std::less<>> kScreensThatDelete = {
    "qvmyprojectselector", "i18nprojectselector", "settings",
    "secretsettings",      "syncprogressscreen",  "wkwebviewloginlayer",
};
// Counted in events from the last one that began on such a screen. If that was event 100, a
// project may still vanish up to and including event 700; from 701 on its loss is a fault.
constexpr int kEventsThatMayStillDelete = 600;

// Input that fields and parsers may stumble over: numbers at and past the limits, markup, format
// signs, a path, blanks and a very long word. An entry is picked by its index, so a change in the
// length of this list also changes what a given seed does.
const std::vector<std::string> kTexts = {
    "a",
    "Cat",
    "12",
    "-3.5",
    "1e308",
    "0",
    "Zoë äöü",
    "\xF0\x9F\x98\x80",
    "<b>x</b>",
    "%s%n%d",
    "\"quoted\"",
    "../../x",
    "a b  c",
    "\t",
    "NaN",
    "   ",
    "9999999999999999999",
    std::string(300, 'w'),
};

/// Ways from the home screen into each part of the app, which random taps would seldom find: each a list of targets
/// tapped in turn, as far as they show.
const std::vector<std::vector<std::string>> kRoutes = {
    {"TEXT_HOME_PROJECTS"},
    {"TEXT_HOME_PROJECTS", "1228,1000"},
    {"TEXT_HOME_WORKSHOP"},
    {"TEXT_HOME_WORKSHOP", "TEXT_FINDER_BLANK_TEMPLATE", "ide/stage-selected.png"},
    {"TEXT_HOME_WORKSHOP", "TEXT_FINDER_BLANK_TEMPLATE", "ide/add.png", "Draw"},
    {"TEXT_HOME_COMMUNITY"},
    {"button-info.png"},
    {"common/home/firststeps/button.png", "TEXT_DOWNLOAD"},
};

// Back stands here three times on purpose of weight: with six entries and an even pick, half of
// the key presses are Back.
const Key kKeys[] = {Key::Back, Key::Back, Key::Back, Key::Menu, Key::Tab, Key::Enter};
const engine::EditCommand kEditKeys[] = {
    engine::EditCommand::Backspace, engine::EditCommand::Delete, engine::EditCommand::Left,  engine::EditCommand::End,
    engine::EditCommand::SelectAll, engine::EditCommand::Cut,    engine::EditCommand::Paste,
};
const Fault::Kind kFaultKinds[] = {Fault::Kind::ServerError, Fault::Kind::Drop, Fault::Kind::Cut, Fault::Kind::Stall,
                                   Fault::Kind::BrokenBody};

/// Ends the process with the latest events when no frame has ended for too long: a frame that never ends cannot be
/// caught from the thread that runs it.
class Watchdog {
public:
    // The robot is kept by reference and read from the watching thread, so it must outlive this
    // object.
    Watchdog(std::chrono::seconds patience, const Robot& robot)
        : m_patience(patience), m_robot(robot), m_thread([this] { _watch(); }) {}
    // The thread holds this object's address, so a copy could not take it over.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            // The flag is set under the mutex, so the thread cannot miss it between testing it and
            // going to sleep. The lock ends before the join, because the thread needs the mutex to
            // wake up and leave.
            const std::scoped_lock lock(m_mutex);
            m_bDone = true;
        }
        m_woken.notify_all();
        m_thread.join();
    }

    // Notes an event and starts the patience anew. Only the last kKept entries stay: the 31st
    // pushes out the oldest.
    void beat(std::string event) {
        const std::scoped_lock lock(m_mutex);
        m_lastBeat = std::chrono::steady_clock::now();
        m_events.push_back(std::move(event));
        if (m_events.size() > kKept) m_events.pop_front();
    }
    std::string latest() {
        const std::scoped_lock lock(m_mutex);
        return fmt::format("{}", fmt::join(m_events, "\n  "));
    }

private:
    static constexpr size_t kKept = 30;

    void _watch() {
        std::unique_lock lock(m_mutex);
        // The wait gives up the mutex while it sleeps, so beat can get in. It yields false after a
        // second without the flag, which runs the body about once a second, and true once the flag
        // is set, which ends the loop at once.
        while (!m_woken.wait_for(lock, std::chrono::seconds(1), [this] { return m_bDone; })) {
            // Frames that end count as a sign of life too, so one long event, such as a wait of
            // 300 frames, is no hang as long as its frames go on ending. The starting value of -1
            // makes the first look at a robot with no frames run count as progress.
            if (const int64_t frames = m_robot.getFramesRun(); frames != m_iFramesSeen) {
                m_iFramesSeen = frames;
                m_lastBeat = std::chrono::steady_clock::now();
            }
            if (std::chrono::steady_clock::now() - m_lastBeat < m_patience) continue;
            // The events are joined here and not through latest(), which would lock the mutex that
            // this thread already holds.
            std::fprintf(stderr, "HANG: no frame ended within %lld s. The latest events:\n  %s\n",
                         static_cast<long long>(m_patience.count()),
                         fmt::format("{}", fmt::join(m_events, "\n  ")).c_str());
            std::fflush(stderr);
            // Ends the process without destructors or exit handlers, so the report has to be
            // flushed before it.
            std::abort();
        }
    }

    std::chrono::seconds m_patience;
    const Robot& m_robot;
    int64_t m_iFramesSeen = -1;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    std::deque<std::string> m_events;
    std::chrono::steady_clock::time_point m_lastBeat = std::chrono::steady_clock::now();
    bool m_bDone = false;
    std::thread m_thread;  // last, so that it starts when the rest is ready
};

/// What is known of a saved project: what its documents looked like, and whether they opened then.
struct Seen {
    std::string stamp;
    // Stays false for a project that has never opened. Such a project may remain broken or vanish
    // without being reported.
    bool opens = false;
};

/// The sizes and times of a project's documents, which change whenever one is written.
std::string stampOf(const fs::path& folder) {
    std::string stamp;
    std::error_code error;
    const auto add = [&](const fs::path& file) {
        const auto size = fs::file_size(file, error);
        const auto time = fs::last_write_time(file, error).time_since_epoch().count();
        // A document that is absent gives a fixed entry of its own, so its coming or going changes
        // the stamp just as a write does.
        stamp += fmt::format("{}:{}:{};", file.parent_path().filename().string(), error ? -1 : size, time);
    };
    add(folder / data::projectFiles::kIndex);
    std::error_code unlisted;
    // The listing has its own error code, so an unreadable document does not cut it short. Without
    // a levels folder the stamp is the project's index alone. The order of a directory listing is
    // not fixed, but a different order only costs one needless check of the project.
    for (fs::directory_iterator level(folder / data::projectFiles::kLevels, unlisted), end; !unlisted && level != end;
         level.increment(unlisted))
        add(level->path() / data::projectFiles::kIndex);
    return stamp;
}

// Each event is one random act, one timed frame and one look at the projects on disk. All draws
// come from the one generator, so adding, dropping or moving a draw changes everything that
// follows for the same seed.
class Monkey {
public:
    // Tracing depends on whether the variable is set, not on its value: even an empty one turns it
    // on.
    Monkey(Call& call, uint64_t seed, std::chrono::milliseconds frameBound)
        : m_call(call), m_random(seed), m_frameBound(frameBound), m_bTrace(std::getenv("VEXLOR_RANDOM_TRACE")) {}

    void run(int events, Watchdog& watchdog) {
        // Takes stock before the first act. Nothing is known yet, so nothing can be missing or
        // have stopped opening, and later looks compare with this one.
        _observeProjects(false);
        for (m_iEvent = 1; m_iEvent <= events && !m_call.driver.getApp().hasEnded(); ++m_iEvent) {
            // Read before the act, which may leave the screen: a deletion begun here must be put
            // down to this screen, not to the one that follows.
            const std::string screen = ApplicationHost::getScreenId();
            m_screens.insert(screen);
            if (kScreensThatDelete.contains(screen)) m_iLastDeletingEvent = m_iEvent;
            std::string event = fmt::format("{} on {}: {}", m_iEvent, screen.empty() ? "-" : screen, _act());
            if (m_bTrace) engine::log("{}", event);
            watchdog.beat(std::move(event));
            _checkFrame(watchdog);
            _observeProjects(m_iEvent - m_iLastDeletingEvent <= kEventsThatMayStillDelete);
            // Faults are gathered and thrown together, so that one event can report a slow frame
            // and a lost project at once. The first event with a fault ends the run.
            if (!m_faults.empty()) {
                throw AutomationError(fmt::format("event {}: {}; the latest events:\n  {}", m_iEvent,
                                                  fmt::join(m_faults, "; "), watchdog.latest()));
            }
        }
    }

    void report(Reply& reply) const {
        // The loop leaves the counter one past the last event: after 3 events it stands at 4. The
        // same holds when the app ends early.
        reply.set("events", m_iEvent - 1);
        reply.set("ended", m_call.driver.getApp().hasEnded());
        reply.setList("screens", {m_screens.begin(), m_screens.end()});
        reply.set("slowest", std::chrono::duration<double, std::milli>(m_slowest).count());
        reply.set("faults", m_iServiceFaults);
        reply.set("deleted", m_iDeleted);
        // The last look has dropped what is gone, so this counts the projects present then,
        // whether they open or not, without placeholders.
        reply.set("projects", static_cast<int>(m_seen.size()));
    }

private:
    // Both ends of the range are included, hence count - 1. The count must be at least 1, so
    // callers with a list that may be empty have to test it first.
    int _pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool _chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }
    double _between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

    Point _anywhere() {
        const engine::Size size = engine::Director::sharedInstance()->getWinSize();
        return {static_cast<float>(_between(0, size.width)), static_cast<float>(_between(0, size.height))};
    }

    /// Mostly on something shown, somewhere inside it; now and then anywhere.
    std::pair<Point, std::string> _somewhere() {
        const std::vector<ShownNode> shown = listShownNodes();
        // The test for an empty list comes first, which keeps _pick from being called with 0
        // below.
        if (shown.empty() || _chance(0.15)) {
            const Point point = _anywhere();
            return {point, fmt::format("{:.0f},{:.0f}", point.x, point.y)};
        }
        const ShownNode& node = shown[static_cast<size_t>(_pick(static_cast<int>(shown.size())))];
        const engine::Rect& box = node.visiblePart;
        // The added thousandth keeps the upper bound above the lower one for a visible part with
        // no width or height.
        const Point point(static_cast<float>(_between(box.minX(), box.maxX() + 1e-3)),
                          static_cast<float>(_between(box.minY(), box.maxY() + 1e-3)));
        const std::string& name = node.text.empty() ? node.picture : node.text;
        return {point, fmt::format("\"{}\" at {:.0f},{:.0f}", name.substr(0, 40), point.x, point.y)};
    }

    // Does one thing and returns words for the log. An open file picker is answered before
    // anything else; an open page or an active field gets its turn half the time, and otherwise
    // the general roll decides, so the app is also disturbed while they are open.
    std::string _act() {
        Robot& robot = m_call.robot;
        ScriptedDialogs& dialogs = m_call.driver.getDialogs();
        if (dialogs.isChoosingFile()) return _answerPicker(dialogs);
        if (dialogs.isPageOpen() && _chance(0.5)) return _answerPage(dialogs);
        auto* input = engine::TextInput::sharedInstance();
        if (input->isActive() && _chance(0.5)) {
            if (_chance(0.3)) {
                input->perform(kEditKeys[_pick(std::size(kEditKeys))]);
                robot.frames();
                return "an edit key";
            }
            const std::string& text = kTexts[static_cast<size_t>(_pick(static_cast<int>(kTexts.size())))];
            robot.type(text);
            return fmt::format("types \"{}\"", text.substr(0, 20));
        }

        // The limits below add up, so each branch's share is the gap to the one before: 2 in 100
        // for a route, 38 for a tap, 12 for a drag, 6 for a swipe. Changing one limit also changes
        // the share of the next branch.
        const int roll = _pick(100);
        try {
            if (roll < 2) return _takeRoute();
            if (roll < 40) {
                const auto [point, name] = _somewhere();
                robot.tap(point);
                return "tap " + name;
            }
            if (roll < 52) {
                const auto [from, fromName] = _somewhere();
                const auto [to, toName] = _somewhere();
                robot.drag(from, to);
                return fmt::format("drag {} to {}", fromName, toName);
            }
            if (roll < 58) {
                const auto [from, fromName] = _somewhere();
                robot.swipe(from, _anywhere());
                return "swipe from " + fromName;
            }
            if (roll < 61) {
                const auto [point, name] = _somewhere();
                robot.press(point);
                // Holds the finger down for 10 to 99 frames.
                robot.frames(_pick(90) + 10);
                robot.release();
                return "long press " + name;
            }
            if (roll < 71) {
                Key key = kKeys[_pick(std::size(kKeys))];
                // Back on the home screen quits, and a process that has quit cannot start the app again.
                if (key == Key::Back && ApplicationHost::getScreenId() == "home") key = Key::Menu;
                robot.key(key);
                return fmt::format("key {}", static_cast<int>(key));
            }
            if (roll < 75) {
                App& app = m_call.driver.getApp();
                app.enterBackground();
                // Stays away for 0 to 29 frames, so the app is also brought back without a single
                // frame in between.
                robot.frames(_pick(30));
                app.enterForeground();
                robot.frames();
                return "to the background and back";
            }
            if (roll < 78) {
                const Point at = _somewhere().first;
                const auto notches = static_cast<float>(_between(-5, 5));
                if (_chance(0.5))
                    engine::dispatchWheelScroll(at, {0, notches});
                else
                    engine::dispatchWheelZoom(at, notches);
                robot.frames();
                return "wheel";
            }
            if (roll < 85) {
                // One wait in ten may last up to 300 frames, the others up to 60. The added 1
                // makes sure that at least one frame runs.
                const int frames = _pick(_chance(0.1) ? 300 : 60) + 1;
                robot.frames(frames);
                return fmt::format("waits {} frames", frames);
            }
            // With no page open this share falls through to the service, which then gets 15 in 100
            // instead of 12.
            if (roll < 88 && dialogs.isPageOpen()) return _answerPage(dialogs);
            return _troubleTheService();
        } catch (const AutomationError& error) {
            // What a finger cannot do (a finger that is not down, nothing that scrolls) is no fault of the app.
            return fmt::format("could not: {}", error.what());
        }
    }

    /// Goes back to the home screen, and from there along a route.
    std::string _takeRoute() {
        Robot& robot = m_call.robot;
        // Gives up after 12 presses with 30 frames after each, since a screen may refuse to be
        // left. Not getting home is told in the log and is no fault.
        for (int presses = 0; presses < 12 && ApplicationHost::getScreenId() != "home"; ++presses) {
            // The first start's tour lets nobody past but by its own button.
            if (robot.shows("Skip"))
                robot.tap("Skip");
            else
                robot.key(Key::Back);
            robot.frames(30);
        }
        if (ApplicationHost::getScreenId() != "home") return "could not go home";
        const auto& route = kRoutes[static_cast<size_t>(_pick(static_cast<int>(kRoutes.size())))];
        std::string taken = "goes home";
        for (const std::string& step : route) {
            bool shown = false;
            // The step is looked for up to 18 times, ten frames apart, because a screen may need
            // time to come up. The condition also sets shown, which the next line reads.
            for (int waited = 0; waited < 180 && !(shown = robot.shows(step)); waited += 10) robot.frames(10);
            // A step that does not show ends the route quietly; the words returned name only the
            // steps that were tapped.
            if (!shown) break;
            robot.tap(step);
            taken += ", taps " + step;
        }
        return taken;
    }

    std::string _answerPicker(ScriptedDialogs& dialogs) {
        if (_chance(0.5)) {
            dialogs.pick(std::nullopt);
            m_call.robot.frames();
            return "cancels the picker";
        }
        // One picture or one sound, without regard to what the picker was opened for, so the app
        // may be handed a file of the wrong kind.
        const std::string file =
            engine::FileUtils::sharedInstance()->fullPathForFilename(_chance(0.5) ? "blank.png" : "sounds/whoosh.mp3");
        dialogs.pick(file);
        m_call.robot.frames();
        return "picks " + file;
    }

    std::string _answerPage(ScriptedDialogs& dialogs) {
        const int roll = _pick(3);
        try {
            if (roll == 0) {
                // One time in three it signs in by running the driver's own command, under one of
                // three names, so that the same account can come back later in a run. When that
                // fails the page is left as it is, and a later act may answer it.
                m_call.driver.execute(std::vector<std::string>{"page-sign-in", fmt::format("monkey{}", _pick(3))});
                return "signs in on the page";
            }
        } catch (const AutomationError& error) {
            return fmt::format("could not sign in: {}", error.what());
        }
        dialogs.closePage();
        m_call.robot.frames();
        return "closes the page";
    }

    std::string _troubleTheService() {
        Network& network = m_call.driver.getApp().getNetwork();
        service::Service* own = network.getOwnService();
        const int roll = _pick(10);
        // Without a service of its own the app can only be put online or offline, so each call
        // does that; otherwise one in ten does. It ends up online seven times in ten.
        if (roll == 0 || !own) {
            const bool online = _chance(0.7);
            network.setOnline(online);
            return online ? "online" : "offline";
        }
        if (roll == 1) {
            own->stop();
            return "the service refuses";
        }
        // Rolls 2 and 3 undo all kinds of trouble: waiting faults are cleared, the network is put
        // online and the service is started again. Without this a run would soon be stuck with a
        // service that has been stopped.
        if (roll <= 3) {
            own->faults().clear();
            network.setOnline(true);
            try {
                network.startOwnService();
            } catch (const std::runtime_error& error) {
                return fmt::format("the service does not start: {}", error.what());
            }
            return "the service is mended";
        }
        const Fault::Kind kind = kFaultKinds[_pick(std::size(kFaultKinds))];
        // The fault is set for 1 to 3 times, with a byte count of 0 to 199. The values in braces
        // are worked out from left to right, so the two draws keep their order for a seed.
        own->faults().add({.kind = kind, .times = _pick(3) + 1, .afterBytes = static_cast<uint64_t>(_pick(200))});
        // Counts the faults that were set up, whether or not a request ever meets them.
        ++m_iServiceFaults;
        return fmt::format("the service will fail ({})", static_cast<int>(kind));
    }

    // Only this one frame is held against the bound. Frames run inside an act are not timed one by
    // one; the watchdog alone looks after those.
    void _checkFrame(Watchdog& watchdog) {
        const Clock::Duration start = Clock::realTime();
        m_call.robot.frames();
        const Clock::Duration took = Clock::realTime() - start;
        m_slowest = std::max(m_slowest, took);
        if (took > m_frameBound) {
            m_faults.push_back(
                fmt::format("a frame took {:.0f} ms", std::chrono::duration<double, std::milli>(took).count()));
        }
        // This takes a place in the watchdog's list as well, so the 30 entries kept cover about 15
        // events.
        watchdog.beat("a frame");
    }

    /// A project that opened must go on opening, and may only go where the user can delete it.
    void _observeProjects(bool mayDelete) {
        std::set<std::string> present;
        // What may not be read is left out, as the app leaves it out of its lists.
        std::error_code error;
        for (fs::directory_iterator entry(data::ProjectPaths::getUserProjectParentDir(), error), end;
             !error && entry != end; entry.increment(error)) {
            // A separate error code, so that an entry that cannot be examined is skipped without
            // ending the whole listing.
            std::error_code unknown;
            if (!entry->is_directory(unknown)) continue;
            const std::string id = entry->path().filename().string();
            const std::string dir = entry->path().string() + '/';
            // A placeholder does not count as present, so a project seen earlier that turns into
            // one is treated below as gone.
            if (data::ProjectFolder::readPlaceholderState(dir).exists) continue;
            present.insert(id);
            std::string stamp = stampOf(entry->path());
            Seen& seen = m_seen[id];
            // Opening a project is spared while its documents are unchanged. A new entry has an
            // empty stamp, which stampOf never returns, so a project seen for the first time is
            // always opened.
            if (seen.stamp == stamp) continue;
            // Has to be copied before the next line overwrites the entry, or the change from
            // opening to not opening could not be seen.
            const bool opened = seen.opens;
            seen = {std::move(stamp), projectOpens(dir)};
            if (opened && !seen.opens) m_faults.push_back(fmt::format("project {} no longer opens", id));
        }
        for (auto it = m_seen.begin(); it != m_seen.end();) {
            if (present.contains(it->first)) {
                ++it;
                continue;
            }
            // Only a project that opened when last checked can be lost. One that did not open may
            // go from any screen, and is then counted as deleted.
            if (it->second.opens && !mayDelete)
                m_faults.push_back(fmt::format("project {} is gone", it->first));
            else
                ++m_iDeleted;
            // erase returns the next entry, so the iterator moves on by itself here and is
            // advanced by hand only for projects that stay.
            it = m_seen.erase(it);
        }
    }

    Call& m_call;
    std::mt19937_64 m_random;
    std::chrono::milliseconds m_frameBound;
    bool m_bTrace;
    int m_iEvent = 0;
    // Lies far enough back that no deletion is allowed at the start: at event 1 the distance is 1
    // + 601 = 602, which is over 600.
    int m_iLastDeletingEvent = -kEventsThatMayStillDelete - 1;
    int m_iServiceFaults = 0;
    int m_iDeleted = 0;
    Clock::Duration m_slowest{};
    std::set<std::string> m_screens;
    std::map<std::string, Seen> m_seen;
    std::vector<std::string> m_faults;
};

void runMonkey(Call& call) {
    const auto seed = static_cast<uint64_t>(call.count(0));
    const int events = call.count(1);
    const int bound = call.args.size() > 2 ? call.count(2) : 10;
    // Three times the bound, so that a frame that is merely slow ends and is reported by
    // _checkFrame, with 10 and 30 seconds by default. Declared before the monkey, the watchdog is
    // still there when run throws, and its destructor then stops the thread.
    Watchdog watchdog(std::chrono::seconds(bound * 3), call.robot);
    Monkey monkey(call, seed, std::chrono::seconds(bound));
    monkey.run(events, watchdog);
    // Reached only when run did not throw; after a fault the error text is the whole answer.
    monkey.report(call.reply);
}

void describeStore(Call& call) {
    const StoreReport report = inspectStore();
    std::vector<std::string> opened;
    // Only the ids whose flag says that the project opens go into this list; the damaged ones come
    // from the report itself.
    for (const auto& [id, opens] : report.projects)
        if (opens) opened.push_back(id);
    call.reply.setList("opened", opened);
    call.reply.setList("damaged", report.damaged());
    call.reply.setList("placeholders", report.placeholders);
    call.reply.set("progress", report.progressReadable);
    call.reply.setList("progressFaults", report.progressFaults);
    call.reply.set("modules", report.modulesCompleted);
    call.reply.set("stars", report.stars);
}

const Commands kCommands{
    {"monkey SEED EVENTS [SECONDS]",
     "acts at random across the app while its own service fails at random; fails when a frame takes longer than "
     "SECONDS (10), or a project that opened is lost or no longer opens, and ends the process when no frame ends in "
     "three times that; it stops early when the app has quit; events, ended, screens, slowest (ms), "
     "faults, deleted, projects",
     runMonkey},
    {"store",
     "opened, damaged, placeholders: the ids of the projects directory; progress: whether the course progress and "
     "every tutorial's progress read, else progressFaults; modules, stars: the course modules completed and their "
     "stars",
     describeStore},
};

}
}
