#include "tests/data/support/LocalService.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "desktop/host/automation/Robot.h"
#include "engine/core/MainThread.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"

namespace test {

using namespace std::chrono_literals;

LocalService::LocalService(Setup setup)
    : TestService(std::move(setup)),
      m_sFormerHost(std::exchange(platform::Settings::current().serviceHost, get().address())) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getCertsPath",
                               [path = get().certificateFile().string()] { return path; });
    setOnline(true);
    // The host that the preferences name, and not one that an earlier test named in its own.
    ServerUtils::load();
    desktop::Robot::setRealTimeWhile([] { return !data::HttpRequest::sharedHttpRequest()->isIdle(); });
}

LocalService::~LocalService() {
    desktop::Robot::setRealTimeWhile({});
    data::HttpRequest::purgeSharedHttpRequest();
    platform::Settings::current().serviceHost = m_sFormerHost;
}

void LocalService::setOnline(bool online) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [online] { return online; });
}

void LocalService::runUntil(const std::function<bool()>& done) {
    // Far beyond what a reply takes, so that only a hang runs out of it, however busy the machine is.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain";
        std::this_thread::sleep_for(1ms);
        const engine::AutoreleasePool frame;
        engine::MainThread::runPosted();
    }
}

void LocalService::settle() {
    runUntil([] { return data::HttpRequest::sharedHttpRequest()->isIdle(); });
}

void LocalService::settle(const std::function<void()>& runFrames) {
    // Far more rounds than a chain of requests has, so that only a screen that never stops asking runs out of them.
    constexpr int kMostRounds = 100;
    for (int round = 0; round < kMostRounds; ++round) {
        settle();
        runFrames();
        if (data::HttpRequest::sharedHttpRequest()->isIdle()) return;
    }
    ADD_FAILURE() << "requests went on after " << kMostRounds << " rounds";
}

void LocalService::waitForRequests(std::string_view path, size_t count) const {
    runUntil([&] { return requests(path).size() >= count; });
}

void LocalService::waitForRequestsOutsideFrames(std::string_view path, size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (requests(path).size() < count) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain";
        std::this_thread::sleep_for(1ms);
    }
}

}
