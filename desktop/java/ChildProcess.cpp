/*
 * Runs another program at one end of a socket pair and talks to it in lines. The constructor
 * starts the program and then a reader thread, which hands over each complete line and reports the
 * exit when the socket ends. The destructor has to stop both before it may close the socket.
 */
#include "desktop/java/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "engine/core/Log.h"

namespace desktop {

namespace {

/// The new process, or 0. `channel`, unless negative, becomes its standard input and output.
pid_t spawn(std::vector<std::string> command, int channel) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (channel >= 0) {
        posix_spawn_file_actions_adddup2(&files, channel, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files, channel, STDOUT_FILENO);
    }
    // A browser that outlived us would otherwise keep our lock and our sockets.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    pid_t process = 0;
    const int error = posix_spawnp(&process, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error) engine::log("could not start {}", command[0]);
    return error ? 0 : process;
}

}

ChildProcess::ChildProcess(const std::vector<std::string>& command, Listener listener) {
    // A socket, unlike a pipe, can be written to after the program has died without raising a signal.
    std::array<int, 2> ends;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) == 0) {
        m_iSocket = ends[0];
        m_iProcess = spawn(command, ends[1]);
        // Only the program may hold this end: with our copy open, the reader would not see the
        // socket end. After a failed start, closing it makes the reader report the exit at once.
        close(ends[1]);
    }
    m_reader = std::thread(&ChildProcess::_read, this, std::move(listener));
}

ChildProcess::~ChildProcess() {
    if (m_iProcess) kill(m_iProcess, SIGKILL);
    // The shutdown wakes the reader even if a child of the program still holds the other end. The
    // socket is closed only after the join, as its number could otherwise be reused under the
    // reader.
    shutdown(m_iSocket, SHUT_RDWR);
    m_reader.join();
    if (m_iProcess) waitpid(m_iProcess, nullptr, 0);
    close(m_iSocket);
}

void ChildProcess::launch(const std::vector<std::string>& command) {
    if (const pid_t process = spawn(command, -1)) std::thread(waitpid, process, nullptr, 0).detach();
}

void ChildProcess::writeLine(const std::string& line) {
    const std::string bytes = line + '\n';
    send(m_iSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ChildProcess::_read(const Listener& listener) const {
    std::string line;
    // Zero means the end and -1 an error, while an interrupted read is repeated. Text after the
    // last line break is not handed over.
    for (char byte; TEMP_FAILURE_RETRY(recv(m_iSocket, &byte, 1, 0)) == 1;) {
        if (byte == '\n') {
            listener.printed(std::exchange(line, {}));
        } else {
            line += byte;
        }
    }
    listener.exited();
}

}
