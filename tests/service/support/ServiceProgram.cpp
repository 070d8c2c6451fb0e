/*
 * Forks and execs the service with its standard output on a pipe, reads the port from the line it
 * prints there, and stops it with a signal. The constructor returns once that line is read or the
 * output ends, so a test can connect as soon as it has the object.
 */
#include "tests/service/support/ServiceProgram.h"

#include "service/Options.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace test {

ServiceProgram::ServiceProgram(std::vector<std::string> arguments, const std::filesystem::path& log) {
    arguments.insert(arguments.begin(), (service::builtContentDir().parent_path() / "bin/vexlor-service").string());
    arguments.insert(arguments.end(), {"--listen", "127.0.0.1:0"});
    if (!log.empty()) std::filesystem::create_directories(log.parent_path());
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    m_process = fork();
    if (m_process == 0) {
        dup2(ends[1], STDOUT_FILENO);
        if (!log.empty()) {
            const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(file, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // If the parent kept this end too, a child that exits without printing would never bring the
    // end of the pipe, and the read below would wait for ever.
    close(ends[1]);
    m_pOutput = fdopen(ends[0], "r");
    if (std::fscanf(m_pOutput, "Listening on 127.0.0.1:%d", &m_iPort) != 1) m_iPort = 0;
}

ServiceProgram::~ServiceProgram() {
    if (!m_bEnded) end(SIGTERM);
    fclose(m_pOutput);
}

int ServiceProgram::end(int signal) {
    // The process has been waited for by then, and its number may belong to another.
    if (m_bEnded) return -1;
    m_bEnded = true;
    kill(m_process, signal);
    int status = 0;
    waitpid(m_process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}
