#pragma once

#include "service/http/Request.h"

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace service {

/// One way for requests to go wrong.
struct Fault {
    static constexpr int kAlways = std::numeric_limits<int>::max();

    enum class Kind {
        ServerError,  ///< not handled; answered with a 500
        NotFound,     ///< not handled; answered with a 404, as for what the service does not have
        Drop,         ///< not handled; the connection is cut after the head of a reply
        Cut,          ///< handled; the connection is cut after `afterBytes` of the reply
        Stall,        ///< handled; the reply stops after `afterBytes` until the faults are cleared
        BrokenBody,   ///< handled; the reply has its status and length, but its second half is garbage
        DiskFull,     ///< not handled; answered as when the disk takes no more
    };

    Kind kind = Kind::ServerError;
    std::string path{};  ///< empty for every path
    int times = 1;
    int skip = 0;  ///< how many fitting requests go well first
    std::uint64_t afterBytes = 0;
};

/// The switches with which tests and the driver make the service fail. Only code in the same process reaches them.
class Faults {
public:
    /// Faults that fit the same request take their turns in the order added.
    void add(Fault fault);
    /// Removes every fault and lets stalled replies go on.
    void clear();

    /// A fault that a request has run into.
    struct Strike {
        Fault fault;
        std::uint64_t round;
    };
    std::optional<Strike> strike(const Request& request);
    void waitUntilCleared(const Strike& strike);

private:
    std::mutex m_mutex;
    std::condition_variable m_cleared;
    std::vector<Fault> m_vFaults;
    std::uint64_t m_iRound = 0;  // counts the clearings
};

}
