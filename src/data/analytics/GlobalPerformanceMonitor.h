#pragma once

#include <string>
#include <string_view>

#include "engine/core/Clock.h"

/// One timed event.
struct GPMEventTrace {
    explicit GPMEventTrace(std::string_view eventName) : name(eventName) {}

    void end() { endTime = engine::Clock::now(); }
    void updateHttp(double seconds) { transferSeconds = seconds; }

    std::string name;
    engine::Clock::Duration startTime = engine::Clock::now();
    engine::Clock::Duration endTime{};
    double transferSeconds = 0;
};

/// Times batches of requests and named events, and writes the results to the log. For one thread.
class GlobalPerformanceMonitor {
public:
    /// Forgets everything but the size of the batch.
    static void startTiming();
    static long msSinceStart();

    static void setNumberOfRequests(int count);
    static void updateNumberOfReceivedRequests();
    static void requestComplete(double seconds, double bytes);
    /// Logs the batch once all of its requests have been received.
    static void checkRequestsAndEndTiming();

    static void startEvent(std::string_view name);
    /// These two act on the oldest open event of that name.
    static void endEvent(std::string_view name);
    static void updateEventHTTP(std::string_view name, double seconds);
    static void endAllEvents();

    /// Logs the events that have ended.
    static void displayEvents();
    static void endTiming() { displayEvents(); }
};
