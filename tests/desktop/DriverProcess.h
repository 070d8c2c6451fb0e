#pragma once

// The driver in a child process, spoken to line by line, which a test may kill at any moment.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "util/JsonUtils.h"

namespace desktop {

class DriverProcess {
public:
    /// Starts `vexlor-drive --data DATA OPTIONS...` in English, with no display and no sound device.
    DriverProcess(const std::filesystem::path& data, const std::vector<std::string>& options = {});
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;
    /// Kills the process if it still runs.
    ~DriverProcess();

    /// Sends a command without waiting for its reply.
    void send(const std::string& line);
    /// The next reply; false when none comes within the time, or the process has ended. The time is long enough for
    /// a command of many frames on a busy machine: it is there to end a hang.
    bool reply(util::JsonDocument& reply, std::chrono::seconds patience = std::chrono::seconds(240));
    /// Sends a command and gives its reply; throws when it fails or no reply comes.
    util::JsonDocument run(const std::string& line);

    /// The driver's program, found once. A test that moves into a mount namespace of its own asks for it first: in
    /// a chroot the program's own path reads differently from there.
    static const std::filesystem::path& program();

    pid_t pid() const { return m_pid; }
    /// SIGKILL, as the system ends an app.
    void kill();
    /// Closes the input and waits for the process to end; gives its exit status, or -1 when a signal ended it.
    int finish();

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};

/// From the start of the app on the saving fixture to the code of its first project, "Rocket Race".
inline const std::vector<std::string> kToTheFirstProjectsCode = {
    "wait mvo-splash-3x.png",
    "until screen == home screen",
    "tap TEXT_HOME_PROJECTS",
    "until screen == qvmyprojectselector screen",
    "wait \"Rocket Race\"",
    "frames 60",
    "await-replies",
    "tap 1228,1000",
    "wait ide/stage-selected.png",
    "tap ide/stage-selected.png",
    "wait ide/code-selected.png",
};

/// From the first course's chapters to its first puzzle, after its introduction, with the two steps that solve it.
inline const std::vector<std::string> kToTheFirstPuzzleSolved = {
    "until screen == coursechapterselector screen",
    "frames 120",
    "tap \"First steps\"",
    "until screen == coursemoduleselector screen",
    "frames 60",
    "tap course/module-icon-intro.png",
    "frames 240",
    "until screen == coursepuzzleplayer screen",
    "tap \"Start playing\"",
    "frames 60",
    "drag 121,1412 500,1250",
    "frames 30",
    "drag 121,1412 481,1174",
    "frames 30",
};

}
