/*
 * Keeps one process-wide record of request counters and named events. Events move from the open
 * list to the completed one as they end, and displayEvents logs only the completed ones. The
 * request methods fill the counters that checkRequestsAndEndTiming compares and logs. startTiming
 * sets the zero point of the logged times, so it has to run before they mean anything.
 */
#include "data/analytics/GlobalPerformanceMonitor.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

namespace {

using engine::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

struct Timing {
    int requestParts = 0;
    int requestPartsReceived = 0;
    Clock::Duration startTime{};
    double totalRequestSeconds = 0;
    double totalBytesDownloaded = 0;
    std::vector<GPMEventTrace> events;  // open, oldest first
    std::vector<GPMEventTrace> completedEvents;
};

Timing& timing() {
    return engine::immortal<Timing>();
}

double millisecondsAt(Clock::Duration time) {
    return Milliseconds(time - timing().startTime).count();
}

auto findOpen(std::string_view name) {
    auto& events = timing().events;
    // An empty name matches nothing, even if an event was started with one.
    return name.empty() ? events.end() : std::ranges::find(events, name, &GPMEventTrace::name);
}

// The event is taken by value, so endEvent can erase the open one afterwards.
void complete(GPMEventTrace event) {
    event.end();
    timing().completedEvents.push_back(std::move(event));
}

}

void GlobalPerformanceMonitor::startTiming() {
    // The new record is built in full before it replaces the old one, so the old requestParts can
    // still be read here.
    timing() = {.requestParts = timing().requestParts, .startTime = Clock::now()};
}

long GlobalPerformanceMonitor::msSinceStart() {
    return static_cast<long>(millisecondsAt(Clock::now()));
}

void GlobalPerformanceMonitor::setNumberOfRequests(int count) {
    timing().requestParts = count;
}

void GlobalPerformanceMonitor::updateNumberOfReceivedRequests() {
    ++timing().requestPartsReceived;
}

void GlobalPerformanceMonitor::requestComplete(double seconds, double bytes) {
    timing().totalRequestSeconds += seconds;
    timing().totalBytesDownloaded += bytes;
}

void GlobalPerformanceMonitor::checkRequestsAndEndTiming() {
    const Timing& batch = timing();
    // With 3 of 4 parts received nothing is logged; the call after the fourth writes the line.
    if (batch.requestPartsReceived != batch.requestParts) return;
    engine::log("PERFORMANCE: Multipart Request ({}, {:f}, {:f}): {:f}", batch.requestParts, batch.totalRequestSeconds,
                batch.totalBytesDownloaded, millisecondsAt(Clock::now()));
}

void GlobalPerformanceMonitor::startEvent(std::string_view name) {
    timing().events.emplace_back(name);
}

void GlobalPerformanceMonitor::endEvent(std::string_view name) {
    const auto event = findOpen(name);
    if (event == timing().events.end()) return;
    complete(*event);
    timing().events.erase(event);
}

void GlobalPerformanceMonitor::updateEventHTTP(std::string_view name, double seconds) {
    if (const auto event = findOpen(name); event != timing().events.end()) event->updateHttp(seconds);
}

void GlobalPerformanceMonitor::endAllEvents() {
    // The open list is emptied first, and its events are completed in the order in which they were
    // started.
    std::ranges::for_each(std::exchange(timing().events, {}), complete);
}

void GlobalPerformanceMonitor::displayEvents() {
    // The list is not cleared, so a second call logs the same events again until startTiming
    // resets it.
    for (const GPMEventTrace& event : timing().completedEvents) {
        // Seconds are converted to milliseconds: 0.25 is logged as 250, after the event's start
        // and end.
        const Milliseconds transfer = std::chrono::duration<double>(event.transferSeconds);
        engine::log("PERF: {} [{} {} {}]", event.name, static_cast<long>(millisecondsAt(event.startTime)),
                    static_cast<long>(millisecondsAt(event.endTime)), static_cast<long>(transfer.count()));
    }
}
