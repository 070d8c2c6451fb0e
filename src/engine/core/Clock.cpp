/*
 * Gives the time from the system clock or from a stored count, as one atomic flag decides.
 */
#include "engine/core/Clock.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<bool> g_bDriven = false;
std::atomic<Clock::Duration::rep> g_iDrivenTime = 0;

template <class Source>
Clock::Duration read() {
    return std::chrono::duration_cast<Clock::Duration>(Source::now().time_since_epoch());
}

}

Clock::Duration Clock::now() {
    return g_bDriven ? Duration(g_iDrivenTime) : read<std::chrono::system_clock>();
}

Clock::Duration Clock::realTime() {
    return read<std::chrono::steady_clock>();
}

void Clock::takeOver(Duration time) {
    // The time is stored before the flag is raised, or another thread could briefly read a stale
    // driven time.
    g_iDrivenTime = time.count();
    g_bDriven = true;
}

void Clock::followWallClock() {
    g_bDriven = false;
}

bool Clock::isDriven() {
    return g_bDriven;
}

void Clock::advance(Duration amount) {
    g_iDrivenTime += amount.count();
}

}
