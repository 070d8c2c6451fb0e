/*
 * Keeps the faults behind one mutex and hands a request the first that fits it, while stalled
 * callers sleep until a clearing changes the round.
 */
#include "service/http/Faults.h"

#include <algorithm>

namespace service {

void Faults::add(Fault fault) {
    const std::scoped_lock lock(m_mutex);
    m_vFaults.push_back(std::move(fault));
}

void Faults::clear() {
    const std::scoped_lock lock(m_mutex);
    m_vFaults.clear();
    ++m_iRound;
    m_cleared.notify_all();
}

std::optional<Faults::Strike> Faults::strike(const Request& request) {
    const std::scoped_lock lock(m_mutex);
    const auto fault = std::ranges::find_if(m_vFaults, [&](const Fault& candidate) {
        return candidate.times > 0 && (candidate.path.empty() || candidate.path == request.path);
    });
    if (fault == m_vFaults.end()) return std::nullopt;
    // With `skip` 2 and `times` 1, two fitting requests pass and the third is struck.
    if (fault->skip > 0) {
        --fault->skip;
        return std::nullopt;
    }
    --fault->times;
    return Strike{*fault, m_iRound};
}

void Faults::waitUntilCleared(const Strike& strike) {
    std::unique_lock lock(m_mutex);
    // Comparing rounds means a clearing that came between the strike and this wait is not missed.
    m_cleared.wait(lock, [&] { return m_iRound != strike.round; });
}

}
