#pragma once

#include "tests/service/support/TestService.h"

namespace test {

/// The real service on real sockets, with the app's HTTP client pointed at it for as long as this lives.
/// It needs a writable path; `ServiceTest` brings one.
class LocalService : public TestService {
public:
    LocalService() : LocalService(Setup()) {}
    explicit LocalService(Setup setup);
    ~LocalService();

    /// Offline, the device says so and every new request fails.
    void setOnline(bool online);

    /// Runs the main thread's posted work, frame by frame, until `done`. Fails the test after half a minute.
    static void runUntil(const std::function<bool()>& done);
    /// Until every request, and every request that a completion makes, has been delivered.
    static void settle();
    /// As `settle`, then `runFrames`, over again until no request is left after them: a screen may ask for the
    /// next thing in a frame after a reply, and frames take no real time, in which replies come.
    static void settle(const std::function<void()>& runFrames);
    /// Until that many requests have arrived at the path.
    void waitForRequests(std::string_view path, size_t count = 1) const;
    /// The same, running nothing of the main thread meanwhile: what the HTTP client has received waits to be handed
    /// over, as on a busy device between two frames.
    void waitForRequestsOutsideFrames(std::string_view path, size_t count = 1) const;

private:
    std::string m_sFormerHost;
};

}
