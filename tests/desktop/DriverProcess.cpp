/*
 * Runs the driver as a child with its standard input and output on two pipes, writing commands as
 * lines and reading replies as JSON objects, one to a line. Output that arrives early waits in a
 * buffer between calls. Replies carry no link to their command here, so they are matched by order
 * alone.
 */
#include "tests/desktop/DriverProcess.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "desktop/host/Host.h"

namespace desktop {

DriverProcess::DriverProcess(const std::filesystem::path& data, const std::vector<std::string>& options) {
    // A child that was killed must not take this process with it when it writes.
    signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    // Close-on-exec keeps these four descriptors out of the driver; the copies that dup2 makes
    // lack the flag and survive. If the driver held the writing end of its own input, closing ours
    // would never give it an end of file.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> words{program().string(), "--data", data.string()};
    words.insert(words.end(), options.begin(), options.end());
    // These pointers lead into the strings of words, which must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid < 0) throw std::runtime_error("no fork");
    if (m_pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        setenv("LANGUAGE", "", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "0", 1);
        // Returns only on failure; _exit then ends the child without running the exit handlers
        // copied from the parent.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While this process held the writing end of the output, a read would never report that the
    // driver has ended.
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
}

const std::filesystem::path& DriverProcess::program() {
    static const std::filesystem::path path = Host::getInstallFolder() / "bin" / "vexlor-drive";
    return path;
}

DriverProcess::~DriverProcess() {
    if (m_pid > 0) {
        // Killing comes first, since finish waits without a time limit.
        kill();
        finish();
    }
    if (m_output >= 0) close(m_output);
}

void DriverProcess::send(const std::string& line) {
    const std::string text = line + '\n';
    for (size_t written = 0; written < text.size();) {
        // A pipe may take only part of the text, so the loop goes on from what was written.
        const ssize_t count = write(m_input, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) throw std::runtime_error("the driver takes no more input");
        written += static_cast<size_t>(count);
    }
}

bool DriverProcess::reply(util::JsonDocument& reply, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        // Whole lines already buffered are used up before waiting. With "Loading\n{}\n{" in the
        // buffer, the first pass drops "Loading", the second returns the empty object, and "{"
        // stays for the next call.
        if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
            const std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (util::JsonUtils::readFromString(reply, line) && reply.IsObject()) return true;
            continue;  // the app's own printing
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{.fd = m_output, .events = POLLIN, .revents = 0};
        // A timeout or an interrupted wait goes round again, where the deadline decides.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t count = read(m_output, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        m_buffer.append(chunk, static_cast<size_t>(count));
    }
}

util::JsonDocument DriverProcess::run(const std::string& line) {
    // A reply left unread from an earlier send would be taken for this command's.
    send(line);
    util::JsonDocument answer;
    if (!reply(answer)) throw std::runtime_error(fmt::format("no reply to \"{}\"", line));
    if (!util::JsonUtils::getBoolean(answer, "ok")) {
        throw std::runtime_error(fmt::format("\"{}\" failed: {}", line, util::JsonUtils::getString(answer, "error")));
    }
    return answer;
}

void DriverProcess::kill() {
    if (m_pid > 0) ::kill(m_pid, SIGKILL);
}

int DriverProcess::finish() {
    if (m_input >= 0) {
        close(m_input);
        m_input = -1;
    }
    if (m_pid <= 0) return -1;
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgets the reaped process, so that a later kill does nothing instead of hitting a reused
    // process number.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}
