/*
 * Tests the shared HTTP client against a local test service, from queue order and failures to
 * credentials, logging and cancelling. The client's worker does the transfers, while completions
 * run on the main thread when the test calls `server.settle`, `server.runUntil` or
 * `MainThread::runPosted`. Tests that depend on what is queued first block the worker with
 * `occupyWorker` and release it with `server.stopFailing`. `last()` settles before it reads, so it
 * also drives outstanding requests to their end. The last test runs two plain functions as a pair,
 * to check what one test leaves behind for the next.
 */
#include <filesystem>
#include <thread>

#include "data/net/AsyncRPC.h"
#include "data/net/JsonReply.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/net/HttpTest.h"
#include "tests/engine/support/Halves.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "util/files/Files.h"

namespace data {
namespace {

using namespace testing;
using HttpClient = test::HttpTest;

constexpr const char* kTokenHeader = "x-vexlor-authorization";

TEST_F(HttpClient, ServesByPriorityThenInOrderAndDeliversOneAFrame) {
    server.serve("/test/a", [](const service::Request& request, auto&) {
        return service::Reply::bytes(request.text("n"), "a/b");
    });
    // With the worker free, "late" would be sent before the others were queued, and priorities
    // would have nothing to sort.
    occupyWorker();
    // A lower number goes first and equal numbers keep their order, so late(10), first(0),
    // second(0), urgent(-10) are served as urgent, first, second, late.
    for (const auto& [name, priority] : {std::pair("late", 10), {"first", 0}, {"second", 0}, {"urgent", -10}}) {
        ServiceCall::get("/test/a").param("n", name).priority(priority).send(keep());
    }
    EXPECT_TRUE(client.hasPendingRequests());
    // This loop runs no posted work, so finished replies pile up for the main thread and the count
    // after the second `runPosted` shows how many one frame delivers.
    server.stopFailing();
    while (server.requests("/test/a").size() < 4) std::this_thread::yield();

    engine::MainThread::runPosted();  // the request that kept the worker busy
    engine::MainThread::runPosted();
    EXPECT_EQ(responses.size(), 1u);
    server.settle();
    const auto body = [](const char* text) { return Field(&HttpResponsePacket::body, text); };
    EXPECT_THAT(responses, ElementsAre(body("urgent"), body("first"), body("second"), body("late")));
}

TEST_F(HttpClient, ReportsEachKindOfFailure) {
    ServiceCall::post("/nowhere").send(keep());
    // A refusal keeps the service's status but leaves `body` empty; the JSON error object goes to
    // `refusal` instead.
    EXPECT_THAT(std::tuple(last().success, last().status, last().body), FieldsAre(false, 404, ""));
    EXPECT_THAT(last().refusal, HasSubstr(R"("guid":404)")) << "the service's error object";

    server.serve("/test/a", "whole");
    server.fail({.kind = Fault::Kind::Cut, .afterBytes = 2});
    client.addGetTask(server.url("/test/a"), keep());
    // A transfer that breaks off has status 0, and `body` carries the transport's error text, not
    // the two bytes that did arrive.
    EXPECT_THAT(std::tuple(last().success, last().status, last().body),
                FieldsAre(false, 0, HasSubstr("transfer closed")));

    // The client has not been given this second service's certificate, so the connection fails
    // before a request is sent and the stranger records none.
    const test::TestService stranger;
    client.addGetTask(stranger.url("/"), keep());
    EXPECT_THAT(last().body, HasSubstr("certificate"));
    EXPECT_THAT(stranger.requests(), IsEmpty());

    redirect(server, "/test/loop", "/test/loop");
    client.addGetTask(server.url("/test/loop"), keep());
    EXPECT_FALSE(last().success);

    server.setOnline(false);
    client.addGetTask(server.url("/test/a"), keep());
    EXPECT_FALSE(last().success);

    server.setOnline(true);
    server.setRunning(false);
    client.addGetTask(server.url("/test/a"), keep());
    EXPECT_THAT(std::tuple(last().success, last().status), FieldsAre(false, 0));
}

TEST_F(HttpClient, ARequestKeepsTheTimeoutsThatItWasQueuedWith) {
    // Both calls must be waiting in the queue together, otherwise the first could be over before
    // the second brings its different timeouts.
    occupyWorker();
    server.serve("/test/slow", [](const auto&, auto&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        return service::Reply::ok();
    });
    ServiceCall::get("/test/slow").timeouts(kLargeDownloadTimeouts).send(keep());
    // The reply takes 1.2 seconds: in time under the large-download limits, too late under {1, 1}.
    // The first call would fail too if the later limits replaced its own.
    ServiceCall::get("/test/slow").timeouts({1, 1}).send(keep());
    server.stopFailing();
    EXPECT_THAT(last().body, HasSubstr("timed out"));
    EXPECT_TRUE(responses.front().success);
}

TEST_F(HttpClient, SpeaksOnlyHttp) {
    const std::string secret = "file://" + folder.write("secret.txt", "secret");
    redirect(server, "/test/file", secret);
    // The redirect is a case of its own: the URL passed in is acceptable, and the file scheme
    // appears only once the client follows it.
    for (const std::string& url : {secret, server.url("/test/file"), std::string("ftp://127.0.0.1/"), std::string()}) {
        client.addGetTask(url, keep());
        EXPECT_FALSE(last().success) << url;
        EXPECT_NE(last().body, "secret");
    }
}

TEST_F(HttpClient, CredentialsReachTheServiceAndNobodyElse) {
    test::TestService stranger;
    // The client gets both certificates, so that connections to the stranger succeed. Without
    // that, the requests would fail early and show nothing about which headers are sent.
    const std::string bundle =
        folder.write("both.pem", runtime::Utils::readFile(server.get().certificateFile().string()) +
                                     runtime::Utils::readFile(stranger.get().certificateFile().string()));
    engine::java::defineStatic(cppVexlorHelper.classPath(), "getCertsPath", [bundle] { return bundle; });
    server.serve("/test/end", "end");
    redirect(server, "/test/within", "/test/end");
    redirect(server, "/test/away", stranger.url("/test/back"));
    redirect(stranger, "/test/back", server.url("/test/end"));
    // Returns the token header followed by the authorization header as the final request carried
    // them, so "" means that neither arrived. `last()` has to come first, because it waits until
    // that request is recorded.
    const auto credentialsAtEnd = [&](const std::string& url, HttpOptions options = {}) {
        client.addPostTask(url, "a=1", keep(), std::move(options));
        EXPECT_EQ(last().body, "end");
        const service::Request request = server.requests().back();
        EXPECT_EQ(request.body, "a=1") << "a redirected POST stays a POST";
        return request.header(kTokenHeader) + request.header("authorization");
    };

    EXPECT_EQ(credentialsAtEnd(server.url("/test/end")), "");
    Prefs::prefs()->setValue("user.token", "abc");
    const HttpOptions basic{.headers = {"Authorization: Basic dTpw"}};
    // A redirect that stays on the service keeps both headers: "t=abc" from the stored token, then
    // the caller's own Basic header.
    EXPECT_EQ(credentialsAtEnd(server.url("/test/within"), basic), "t=abcBasic dTpw");
    EXPECT_EQ(credentialsAtEnd(server.url("/test/end"), {.withToken = false}), "");
    // This path runs service, stranger, service. Credentials dropped on the way out are not taken
    // up again on return, even though the last hop is the service itself.
    EXPECT_EQ(credentialsAtEnd(server.url("/test/away"), basic), "");
    EXPECT_EQ(credentialsAtEnd(stranger.url("/test/back"), basic), "");
    for (const service::Request& request : stranger.requests()) {
        EXPECT_EQ(request.header(kTokenHeader) + request.header("authorization"), "");
    }
}

TEST_F(HttpClient, TheLogShowsNoCredentials) {
    // The four hush values enter by different routes: stored token, host setting, URL query and
    // body. A value that shows up in the log therefore tells which route is not masked.
    Prefs::prefs()->setValue("user.token", "hush1");
    Prefs::prefs()->setValue("settings.host", "user:hush2:example.org");
    ServerUtils::load();
    HttpRequestPacket packet{
        .type = HttpRequestType::Post, .url = "https://a/b?t=hush3&p=1", .body = "q=a%20b&token=hush4"};
    packet.options.headers = {"Accept-Encoding:"};
    HttpRequest::addStandardHeaders(packet.options.headers, true, true);
    // User and password are the first two parts of the host setting, here user:hush2, encoded as
    // Base64.
    EXPECT_EQ(packet.options.headers.back(), "Authorization: Basic dXNlcjpodXNoMg==");

    const test::LogCapture log;
    HttpRequest::logRequest(packet);
    // Masking goes by parameter name, so `t` and `token` are hidden while `p` and `q` stay
    // readable. The body is also decoded for the log, turning a%20b into "a b".
    EXPECT_THAT(log.lines(), ElementsAre("Accept-Encoding: ", "X-Vexlor-Authorization: ***", "Authorization: ***",
                                         "POST(curl) https://a/b?t=***&p=1 q=a b&token=***"));
}

TEST_F(HttpClient, CancellingTellsTheOwnersAtOnceAndLetsGoOfThem) {
    server.serve("/test/a", "a reply in two halves");
    server.fail({.kind = Fault::Kind::Stall, .afterBytes = 5});
    const auto owner = engine::makeRef<engine::Object>();
    int told = 0;
    int progressCalls = 0;
    // The notification must come after both `onCancelled` calls: it expects 2 and raises the count
    // to 3.
    engine::NotificationCenter::sharedInstance()->addObserver(owner, kEventHttpRequestsCancelled,
                                                              [&](auto*) { EXPECT_EQ(told++, 2); });
    for (int i = 0; i < 2; ++i) {
        client.addGetTask(server.url("/test/a"), engine::owningCall(owner.get(), [] { FAIL(); }),
                          {.onCancelled = [&] { ++told; }, .onProgress = [&](double, double) { ++progressCalls; }});
    }
    // One progress call shows that the first transfer has received its five bytes and is stalled,
    // so the cancel below meets one running and one queued request.
    server.runUntil([&] { return progressCalls == 1; });

    client.cancelPendingRequests(false);
    EXPECT_EQ(told, 3);
    // Checked without settling: the cancel itself must release the completions that hold the
    // owner, leaving just the reference in this test.
    EXPECT_EQ(owner->referenceCount(), 1);
    client.addGetTask(server.url("/test/a"), keep());
    EXPECT_TRUE(last().success) << "the stalled transfer was broken off";
    EXPECT_EQ(progressCalls, 1);
    // The stalled request and the one just made; the second queued request was cancelled before it
    // was sent.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpClient, WhileStoppingOnlyPostsAreRefused) {
    server.serve("/test/a", "served");
    occupyWorker();
    ServiceCall::get("/test/dropped").send(keep());
    // Passing true also puts the client into its stopping state, in which a POST is refused and
    // gets its `onCancelled` during `send`, while a GET is still queued.
    client.cancelPendingRequests(true);

    bool told = false;
    EXPECT_EQ(ServiceCall::post("/test/a").onCancelled([&] { told = true; }).send(keep()), HttpQueueResult::Stopping);
    EXPECT_TRUE(told);
    EXPECT_EQ(ServiceCall::get("/test/a").send(keep()), HttpQueueResult::Queued);
    server.stopFailing();
    EXPECT_EQ(last().body, "served");
    EXPECT_EQ(responses.size(), 1u);
    // Once the remaining work has finished, the stopping state is over and a POST is accepted
    // again.
    EXPECT_EQ(ServiceCall::post("/test/a").send(), HttpQueueResult::Queued);
    EXPECT_THAT(server.requests("/test/dropped"), IsEmpty());
}

TEST_F(HttpClient, EveryRequestEndsExactlyOnceHoweverCancelsFall) {
    server.serve("/test/a", "a");
    // Counts the endings of each request. Completion and cancellation both add one, so 0 means a
    // lost request and 2 a request reported twice.
    std::vector<int> endings(120);
    for (size_t i = 0; i < endings.size(); ++i) {
        const auto end = [&, i] { ++endings[i]; };
        const auto completed = [&, end, i](const HttpResponsePacket&) {
            end();
            // Cancels from inside a completion, while the client is still delivering.
            if (i % 5 == 0) client.cancelPendingRequests(false);
        };
        const std::array calls{ServiceCall::get("/test/a"), ServiceCall::post("/test/a"),
                               ServiceCall::download("/test/a")};
        ServiceCall(calls[i % calls.size()]).onCancelled(end).send(completed);
        // Pauses of 0 to 8 ms let the cancels fall at different stages: queued, in transfer or
        // waiting for delivery.
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 9));
        engine::MainThread::runPosted();
        // Even multiples of 11, such as 22, cancel with stopping and odd ones, such as 33,
        // without. A POST refused while stopping must count as one ending too.
        if (i % 11 == 0) client.cancelPendingRequests(i % 2 == 0);
    }
    server.settle();
    EXPECT_THAT(endings, Each(1));
}

TEST_F(HttpClient, ThePlatformsOwnTransfersFail) {
    server.serve("/test/a", "a");
    Prefs::prefs()->setUseOSProxySettings(true);
    // `allFeatures` changes between the two requests: with OS proxy settings on, the request fails
    // while it is set and succeeds once it is cleared.
    for (const bool isAndroid : {false, true}) {
        platform::Settings::current().allFeatures = !isAndroid;
        ServiceCall::get("/test/a").context(HttpContext::create()).send(keep());
        EXPECT_EQ(last().success, isAndroid);
    }
}

TEST_F(HttpClient, ACompletionCanTakeTheJsonReply) {
    server.serve("/test/a", [](const service::Request& request, auto&) {
        return service::Reply::ok({{"p", request.text("p")}, {"n", request.integer("n")}});
    });
    auto* context = PackageHttpContext::create();
    context->setRequestStatus(kRequestNoResponse);
    // The value "a&n=1" must arrive whole as `p` and not supply an `n`, and the number lies
    // outside the 32-bit range.
    ServiceCall::post("/test/a")
        .id("p", "a&n=1")
        .param("n", -5'000'000'000)
        .context(context)
        .send([&](const JsonReply& reply) {
            EXPECT_TRUE(reply);
            EXPECT_EQ(reply.text("p"), "a&n=1");
            EXPECT_EQ(reply.integer("n"), -5'000'000'000);
            EXPECT_TRUE(reply.array("p").Empty());
            EXPECT_EQ(reply.context<PackageHttpContext>(), context);
        });
    server.settle();
    EXPECT_EQ(context->getRequestStatus(), kRequestOk);
}

TEST_F(HttpClient, RegistersAnEmailAddress) {
    std::vector<std::optional<std::string>> replies;
    for (const std::string_view email : {"pat+1@example.org", "nonsense", "detached@example.org"}) {
        const auto call = engine::makeRef<AsyncRPC>();
        call->setTarget([&](const auto& body) { replies.push_back(body); });
        call->registerEmail(email);
        // The target is cleared after sending but before delivery, so this call adds no reply:
        // three calls give two entries, the rejected address being the nullopt.
        if (email.starts_with("detached")) call->setTarget({});
    }
    server.settle();
    EXPECT_THAT(replies, ElementsAre(R"({"result":true})", std::nullopt));
    EXPECT_EQ(server.number("SELECT count(*) FROM newsletter WHERE email = 'pat+1@example.org'"), 1);
}

// Linux lists one entry in this directory for each thread of the process, so 1 means that only the
// main thread is left.
size_t threadsOfTheProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// Returns while its request is still outstanding, which gives the second half something to find if
// cleanup between tests fails.
void leaveARequestOut() {
    const test::TempFolder folder;
    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    HttpRequest::sharedHttpRequest()->addGetTask("http://127.0.0.1:9/", {});
    EXPECT_FALSE(HttpRequest::sharedHttpRequest()->isIdle());
}

void findNoRequestAndNoWorker() {
    EXPECT_TRUE(HttpRequest::sharedHttpRequest()->isIdle());
    EXPECT_EQ(threadsOfTheProcess(), 1u) << "the worker of the test before";
}

[[maybe_unused]] const bool kHalves = test::registerHalves(
    "HttpClientHalves",
    {{"LeavesARequestOut", leaveARequestOut}, {"FindsNoRequestAndNoWorker", findNoRequestAndNoWorker}});

TEST(HttpClientAlone, NoRequestOrWorkerOutlivesItsTest) {
    const auto [status, output] = test::runHalves("HttpClientHalves");
    EXPECT_EQ(status, 0) << output;
    // The count shows that both halves ran, which a zero status alone would not.
    EXPECT_THAT(output, HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
