#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

/// Another program, started without a shell, that is spoken to in lines over its standard input and output.
class ChildProcess {
public:
    /// Both are called on a thread of the process's own. `exited` is called once, also when it could not start.
    struct Listener {
        std::function<void(const std::string&)> printed;
        std::function<void()> exited;
    };

    ChildProcess(const std::vector<std::string>& command, Listener listener);
    /// Ends the program, and waits for it.
    ~ChildProcess();

    /// Starts a program that goes its own way, also after we have quit.
    static void launch(const std::vector<std::string>& command);

    void writeLine(const std::string& line);

private:
    void _read(const Listener& listener) const;

    int m_iSocket = -1;
    pid_t m_iProcess = 0;
    std::thread m_reader;
};

}
