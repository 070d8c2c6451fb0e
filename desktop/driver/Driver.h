#pragma once

#include <optional>
#include <stdexcept>

#include "desktop/app/App.h"
#include "desktop/driver/Command.h"
#include "desktop/java/ScriptedDialogs.h"

namespace desktop {

/// Runs the app with no window: reads commands from standard input and answers each with a line of JSON.
class Driver {
public:
    /// `arguments` is the whole command line, for restarting.
    Driver(const Options& options, Words arguments);

    /// Until the input ends. Gives the exit status.
    int run();

    // For commands.

    App& getApp() {
        if (!m_app) throw std::logic_error("the app has not started");
        return *m_app;
    }
    ScriptedDialogs& getDialogs() { return m_dialogs; }
    /// Runs another command. Throws when it fails.
    Reply execute(std::span<const std::string> words);
    /// The last reply that had fields of its own.
    const Reply& getLastReply() const { return m_lastReply; }
    /// Names that fit this pattern may be missing in a strict run.
    void allowMissing(std::string pattern) { m_progress.allowedMissing.push_back(std::move(pattern)); }

    enum class Exit { Orderly, Crash };
    /// Once the current command has been answered, a new process takes over the data folder and the rest of the input.
    void restart(Exit exit, Words extraOptions) { m_restart = {exit, std::move(extraOptions)}; }

private:
    /// What outlives a restart.
    struct Progress {
        int line = 0;
        bool failed = false;
        engine::Clock::Duration time{};
        /// By how much `time` was off the real time.
        engine::Clock::Duration clockOffset{};
        Words allowedMissing;

        static Progress parse(const std::string& text);
        std::string toText() const;
    };
    struct Restart {
        Exit exit;
        Words extraOptions;
    };

    void _answer(const std::string& line);
    void _fail(std::string_view reason);
    void _checkMissing();
    bool _mustStop() const { return m_bStrict && m_progress.failed; }
    [[noreturn]] void _restart();

    Words m_vArguments;
    bool m_bStrict;
    Progress m_progress;
    Robot m_robot;
    ScriptedDialogs m_dialogs;
    std::optional<App> m_app;
    Reply m_lastReply;
    std::optional<Restart> m_restart;
};

}
