#pragma once

#include <map>
#include <mutex>

#include "service/Service.h"
#include "tests/service/support/TestDatabase.h"

namespace test {

/// The real service on a free loopback port, with a new data folder that goes when this does.
class TestService {
public:
    struct Setup {
        /// By default the built content; a test may bring a small folder of its own.
        std::filesystem::path contentDir = service::builtContentDir();
        /// Answer in place of the service's own.
        std::vector<service::Route> overrides{};
        bool personal = false;
        /// Changes the options before the service starts.
        std::function<void(service::Options&)> adjust{};
    };

    TestService() : TestService(Setup()) {}
    explicit TestService(Setup setup);
    ~TestService();

    service::Service& get() { return *m_pService; }
    std::string url(std::string_view path) const { return "https://" + m_pService->address() + std::string(path); }

    /// `fail({Fault::Kind::Cut, "/app/getcourse"})`
    void fail(service::Fault fault) { m_pService->faults().add(std::move(fault)); }
    void stopFailing() { m_pService->faults().clear(); }
    /// Refuses connections, or accepts them again on the same port.
    void setRunning(bool running);

    /// Answers GETs and POSTs of a path, which must begin with "/test/".
    void serve(std::string path, service::Handler handler);
    void serve(std::string path, std::string bytes);

    /// What has arrived so far, at that path or at any.
    std::vector<service::Request> requests(std::string_view path = {}) const;

    /// Runs `work(store)` in a transaction and gives its result.
    auto withStore(auto work) {
        service::Store& store = m_pService->store();
        if constexpr (std::is_void_v<decltype(work(store))>) {
            store.transaction([&] { work(store); });
        } else {
            decltype(work(store)) result{};
            store.transaction([&] { result = work(store); });
            return result;
        }
    }
    std::int64_t number(service::Sql sql) {
        return withStore([&](service::Store& store) { return store.db.number(sql); });
    }

private:
    std::filesystem::path m_folder;
    TestDatabase m_database;
    mutable std::mutex m_mutex;
    std::vector<service::Request> m_vRequests;
    std::map<std::string, service::Handler> m_handlers;  // guarded by m_mutex
    std::unique_ptr<service::Service> m_pService;
};

}
