#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

/// `vexlor-service` in a process of its own, listening on a free loopback port, until this goes.
class ServiceProgram {
public:
    /// `log` receives what it writes to its standard error; none when empty.
    explicit ServiceProgram(std::vector<std::string> arguments, const std::filesystem::path& log = {});
    /// Ends it as its keeper would, unless it has ended already.
    ~ServiceProgram();
    ServiceProgram(const ServiceProgram&) = delete;
    ServiceProgram& operator=(const ServiceProgram&) = delete;

    /// 0 when it did not start.
    int port() const { return m_iPort; }
    pid_t process() const { return m_process; }
    /// Sends the signal and waits for the end; answers the exit status, or 128 and the signal that ended it.
    int end(int signal);

private:
    pid_t m_process = 0;
    FILE* m_pOutput = nullptr;
    int m_iPort = 0;
    bool m_bEnded = false;
};

}
