/*
 * Runs the service over a temporary folder and records the requests that reach it, while handlers
 * that a test sets, even after the start, answer under /test/. Requests may come in while the test
 * goes on, so one mutex guards both the handlers and the recorded requests.
 */
#include "tests/service/support/TestService.h"

#include "service/support/Secrets.h"

namespace test {

using namespace service;

TestService::TestService(Setup setup)
    : m_folder(std::filesystem::temp_directory_path() / ("vexlor-service-" + randomHex(8))) {
    const Handler served = [this](const Request& request, Store& store) {
        Handler handler;
        {
            const std::scoped_lock lock(m_mutex);
            const auto found = m_handlers.find(request.path);
            if (found == m_handlers.end()) throw ApiError(Status::NotFound, "The test serves nothing here.");
            // Copied, so that it runs after the lock is released: a handler may then wait, or call
            // serve() itself, without blocking the test or itself.
            handler = found->second;
        }
        return handler(request, store);
    };
    setup.overrides.push_back({Method::Get, "/test/*", served});
    setup.overrides.push_back({Method::Post, "/test/*", served});

    std::vector<Area> areas = allAreas();
    areas.insert(areas.begin(), {.name = "test", .routes = std::move(setup.overrides)});
    Options options{.dataDir = m_folder,
                    .database = m_database.location(),
                    .contentDir = setup.contentDir,
                    .personal = setup.personal};
    options.removedBlobsKept = std::chrono::seconds(0);
    // Runs after the options above are set, so it can change them too.
    if (setup.adjust) setup.adjust(options);
    m_pService = std::make_unique<Service>(std::move(options), areas);
    setRunning(true);
}

TestService::~TestService() {
    // The service goes first: its callbacks use the mutex, handlers and requests of this object,
    // and its data lie in the folder removed next.
    m_pService.reset();
    std::filesystem::remove_all(m_folder);
}

void TestService::setRunning(bool running) {
    if (!running) return m_pService->stop();
    m_pService->start([this](const Request& request) {
        const std::scoped_lock lock(m_mutex);
        m_vRequests.push_back(request);
    });
}

void TestService::serve(std::string path, Handler handler) {
    const std::scoped_lock lock(m_mutex);
    m_handlers[std::move(path)] = std::move(handler);
}

void TestService::serve(std::string path, std::string bytes) {
    serve(std::move(path), [bytes](const Request&, Store&) { return Reply::bytes(bytes, "application/octet-stream"); });
}

std::vector<Request> TestService::requests(std::string_view path) const {
    const std::scoped_lock lock(m_mutex);
    std::vector<Request> found = m_vRequests;
    std::erase_if(found, [&](const Request& request) { return !path.empty() && request.path != path; });
    return found;
}

}
