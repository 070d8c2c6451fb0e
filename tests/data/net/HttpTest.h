/*
 * Fixture that joins the shared HTTP client to a test service and collects the delivered responses
 * in order. Completions from `keep` capture the fixture, so they must not outlive it. Call `last`
 * on the main thread, as it settles the service first.
 */
#pragma once

#include <gmock/gmock.h>

#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "data/net/ServiceCall.h"
#include "tests/data/support/ServiceTest.h"

namespace test {

/// Keeps the responses that the client delivers.
class HttpTest : public ServiceTest {
protected:
    using Fault = service::Fault;

    data::HttpCompletion keep() {
        return [this](const data::HttpResponsePacket& response) { responses.push_back(response); };
    }
    /// The last response, once all have come.
    data::HttpResponsePacket last() {
        server.settle();
        // `at` throws when nothing was delivered.
        return responses.at(responses.size() - 1);
    }
    /// Keeps the worker busy until `server.stopFailing`.
    void occupyWorker() {
        server.serve("/test/busy", "done");
        server.fail({Fault::Kind::Stall, "/test/busy"});
        data::ServiceCall::post("/test/busy").send();
        // Returns only after the worker has taken the request, so whatever is queued next has to
        // wait.
        server.waitForRequests("/test/busy");
    }
    void redirect(TestService& from, std::string path, std::string url) {
        from.serve(std::move(path), [url](const auto&, auto&) { return service::Reply::redirect(url); });
    }

    data::HttpRequest& client = *data::HttpRequest::sharedHttpRequest();
    std::vector<data::HttpResponsePacket> responses;
};

}
