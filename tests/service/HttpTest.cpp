#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <csignal>
#include <future>
#include <regex>
#include <system_error>
#include <thread>

#include "service/support/Archive.h"
#include "service/support/Files.h"
#include "tests/service/ServiceClient.h"
#include "tests/service/support/RawClient.h"
#include "tests/service/support/ServiceProgram.h"

namespace service {
namespace {

using test::errorStatusOf;
using test::kForm;

class Http : public testing::Test {
protected:
    test::TestService server;
    test::ServiceClient client{server.get()};
};

TEST_F(Http, ParametersReadAlikeFromUrlFormAndMultipart) {
    server.serve("/test/echo", [](const Request& request, Store&) {
        return Reply::ok({{"a", request.text("a")}, {"n", request.integer("n", -1)}, {"token", request.token()}});
    });
    const std::string expected = R"({"result":true,"a":"x&y=\"z\" 100%","n":7,"token":"secret"})";
    client.set_default_headers({{"X-Vexlor-Authorization", "t=secret"}});

    EXPECT_EQ(client.Get("/test/echo?a=x%26y%3D%22z%22+100%&n=7")->body, expected);
    EXPECT_EQ(client.Post("/test/echo?n=7", "?a=x%26y=%22z%22%20100%25&n=8&" + std::string(20'000, 'p'), kForm)->body,
              expected);
    const httplib::MultipartFormDataItems form{{"a", "x&y=\"z\" 100%", "", ""}, {"files[]", "\r\n--1", "p.zip", ""}};
    EXPECT_EQ(client.Post("/test/echo?n=7", form)->body, expected);
    EXPECT_EQ(server.requests().back().upload().bytes(), "\r\n--1");
}

TEST_F(Http, BadRequestsGetTheErrorObject) {
    server.serve("/test/number", [](const Request& request, Store&) {
        return Reply::ok({{"n", request.integer("n")}});
    });
    server.serve("/test/crash", [](const Request&, Store&) -> Reply { throw std::runtime_error("private detail"); });

    EXPECT_EQ(errorStatusOf(client.Get("/nowhere")), 404);
    EXPECT_EQ(errorStatusOf(client.Get("/app/saveevents")), 405);
    EXPECT_EQ(errorStatusOf(client.Delete("/app/saveevents")), 405);
    EXPECT_EQ(errorStatusOf(client.Get("/" + std::string(5000, 'a'))), 414);
    EXPECT_EQ(errorStatusOf(client.Get("/test/number?n=" + std::string(9000, '1'))), 414);
    EXPECT_EQ(errorStatusOf(client.Get("/test/number?n=1x")), 400);
    EXPECT_EQ(errorStatusOf(client.Post("/test/number", "junk", "multipart/form-data; boundary=b")), 400);

    const auto crashed = client.Get("/test/crash");
    EXPECT_EQ(errorStatusOf(crashed), 500);
    EXPECT_THAT(crashed->body, Not(testing::HasSubstr("private")));
}

TEST_F(Http, AFullDiskIsAnsweredAsSuchAndToldEachTimeWithTheTime) {
    server.serve("/test/keep-rows", [](const Request&, Store& store) -> Reply {
        store.db.run("CREATE TABLE IF NOT EXISTS kept(bytes TEXT)");
        if (!store.db.isPostgres()) {
            store.db.run("PRAGMA max_page_count = 1");  // the file may grow no more, as on a full disk
        } else {
            throw DiskFull("database: could not extend file: No space left on device");
        }
        store.db.run("INSERT INTO kept VALUES (?)", std::string(1 << 20, 'x'));
        return Reply::ok();
    });
    server.serve("/test/keep-file", [](const Request&, Store&) -> Reply {
        throw std::system_error(ENOSPC, std::generic_category(), "cannot write a file");  // as writeFile would
    });
    server.fail({.kind = Fault::Kind::DiskFull, .path = "/app/saveproject"});

    testing::internal::CaptureStderr();
    for (const auto& reply : {client.Post("/test/keep-rows", "", kForm), client.Post("/test/keep-file", "", kForm),
                              client.Post("/test/keep-rows", "", kForm), client.Post("/app/saveproject", "", kForm)}) {
        EXPECT_EQ(errorStatusOf(reply), 507);
        const JsonDocument answer = parseJson(reply->body);
        EXPECT_EQ(integerOf(answer["error"], "guid"), 507);
        EXPECT_THAT(textOf(answer["error"], "message"), testing::HasSubstr("no room left"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::regex told(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ service: the disk is full)");
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), told), std::sregex_iterator()), 4) << log;
}

TEST_F(Http, BodiesHaveALimitAndAreNeverUnpacked) {
    server.serve("/test/sink", "fine");
    const std::string atLimit(Options().maxBodyBytes, 'x');
    EXPECT_EQ(client.Post("/test/sink", atLimit, "text/plain")->body, "fine");
    EXPECT_EQ(errorStatusOf(client.Post("/test/sink", atLimit + 'x', "text/plain")), 413);
    client.set_compress(true);
    EXPECT_EQ(errorStatusOf(client.Post("/test/sink", "small", "text/plain")), 415);
    client.set_compress(false);

    // A form's files go to disk and may be larger; its other fields stay in memory and have the body's limit.
    const httplib::MultipartFormDataItems file{{"files[]", atLimit + 'x', "p.zip", ""}};
    EXPECT_EQ(client.Post("/test/sink", file)->body, "fine");
    const httplib::MultipartFormDataItems fields{{"a", atLimit.substr(1), "", ""}, {"b", "xx", "", ""}};
    EXPECT_EQ(errorStatusOf(client.Post("/test/sink", fields)), 413);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(Http, EveryDownloadResumes) {
    const std::string blob = server.withStore([](Store& store) { return store.blobs.put("0123456789"); });
    server.serve("/test/file", [&](const Request&, Store& store) { return Reply::file(store.blobs.path(blob)); });
    server.serve("/test/memory", "0123456789");
    for (const std::string path : {"/test/file", "/test/memory"}) {
        EXPECT_EQ(client.Get(path + "?app__range=4")->body, "456789");
        EXPECT_EQ(client.Get(path + "?app__range=10")->get_header_value("Content-Length"), "0");
        EXPECT_EQ(errorStatusOf(client.Get(path + "?app__range=11")), 416);
        EXPECT_EQ(errorStatusOf(client.Get(path + "?app__range=-1")), 416);
        client.Get(path, {{"Range", "bytes=500-900,2-99999"}});
        EXPECT_EQ(client.Get(path)->body, "0123456789") << "survives a range past the end";
    }
}

TEST_F(Http, FaultsStrikeInTurnAndThenStop) {
    int handled = 0;
    server.serve("/test/count",
                 [&](const Request&, Store&) { return Reply::bytes(fmt::format("reply {}.", ++handled), "a/b"); });
    server.fail({.kind = Fault::Kind::ServerError, .path = "/test/other", .times = Fault::kAlways});
    server.fail({.kind = Fault::Kind::ServerError, .skip = 1});
    server.fail({.kind = Fault::Kind::NotFound});
    for (const auto kind : {Fault::Kind::Drop, Fault::Kind::Cut, Fault::Kind::BrokenBody}) server.fail({.kind = kind});

    EXPECT_EQ(client.Get("/test/count")->body, "reply 1.");
    EXPECT_EQ(errorStatusOf(client.Get("/test/count")), 500);
    EXPECT_EQ(errorStatusOf(client.Get("/test/count")), 404);
    EXPECT_FALSE(client.Get("/test/count"));
    EXPECT_FALSE(client.Get("/test/count"));
    EXPECT_EQ(client.Get("/test/count")->body, "repl####");
    EXPECT_EQ(client.Get("/test/count")->body, "reply 4.") << "the cut and the broken one were handled";
}

TEST_F(Http, AStalledReplyHoldsUpNobodyElse) {
    server.serve("/test/a", "whole");
    server.fail({.kind = Fault::Kind::Stall, .afterBytes = 2});
    auto stalled =
        std::async(std::launch::async, [&] { return test::ServiceClient(server.get()).Get("/test/a")->body; });
    while (server.requests().empty()) std::this_thread::yield();

    EXPECT_EQ(client.Get("/test/a")->body, "whole");
    EXPECT_EQ(stalled.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    server.stopFailing();
    EXPECT_EQ(stalled.get(), "whole");
}

TEST_F(Http, ComesBackOnItsPortWhichNoOtherServiceCanShare) {
    server.serve("/test/a", "here");
    server.setRunning(false);
    EXPECT_FALSE(client.Get("/test/a"));
    EXPECT_THROW(client.Get("/test/a")->body, test::NoReply) << "reading a reply that never came fails the test";
    server.setRunning(true);
    EXPECT_EQ(client.Get("/test/a")->body, "here");

    const test::ScratchDir dir;
    Service second({.dataDir = dir.path, .port = server.get().port()});
    EXPECT_THROW(second.start(), std::runtime_error);
    EXPECT_FALSE(test::ServiceClient(server.get().port(), second.certificateFile()).Get("/test/a"))
        << "not its certificate";
}

TEST(OwnCertificate, IsKeptUntilDamagedOrTheHostChanges) {
    const test::ScratchDir dir;
    const auto pem = [&](const char* host) {
        return readFile(Certificate::of({.dataDir = dir.path, .host = host}).certificateFile);
    };
    const std::string first = pem("127.0.0.1");
    EXPECT_EQ(pem("localhost"), first);
    EXPECT_EQ(std::filesystem::status(dir.path / "key.pem").permissions(), std::filesystem::perms(0600));

    writeFile(dir.path / "key.pem", "torn");
    const std::string second = pem("127.0.0.1");
    EXPECT_NE(second, first);
    EXPECT_NE(pem("classroom.example"), second);
    const std::string shared = pem("0.0.0.0");
    EXPECT_EQ(pem("0.0.0.0"), shared);
}

TEST(Program, ServesUntilTerminated) {
    const test::ScratchDir dir;
    const std::string command =
        fmt::format("echo $$; exec '{}' --data '{}' --listen 127.0.0.1:0",
                    (builtContentDir().parent_path() / "bin/vexlor-service").string(), dir.path.string());
    FILE* output = popen(command.c_str(), "r");
    int process = 0;
    int port = 0;
    ASSERT_EQ(std::fscanf(output, "%d Listening on 127.0.0.1:%d", &process, &port), 2);

    const auto reply =
        test::ServiceClient(port, dir.path / "certificate.pem").Post("/app/saveevents?id=a", "events=[]", kForm);
    kill(process, SIGTERM);
    EXPECT_EQ(pclose(output), 0);
    EXPECT_TRUE(reply && reply->status == 200);
}

TEST(Program, DrainsTheUploadsUnderWayWhenTerminated) {
    const test::ScratchDir dir;
    test::ServiceProgram program({"--data", (dir.path / "data").string()}, dir.path / "log");
    ASSERT_NE(program.port(), 0);
    const std::string upload = test::uploadRequest(
        "/app/saveproject?id=a&pid=p1",
        zip({{"index.json", R"({"projectName":"Late"})"}, {"commit/a.png", std::string(300'000, 'p')}}));
    test::RawClient uploading(program.port(), "127.0.0.1");
    test::RawClient idle(program.port(), "127.0.0.1");
    test::RawClient neverDone(program.port(), "127.0.0.1");
    ASSERT_TRUE(uploading.send(std::string_view(upload).substr(0, upload.size() / 2)));
    ASSERT_TRUE(neverDone.send(std::string_view(upload).substr(0, upload.size() / 2)));

    const auto terminated = std::chrono::steady_clock::now();
    kill(program.process(), SIGTERM);
    EXPECT_TRUE(idle.endsWithin(std::chrono::seconds(5))) << "a connection between requests ends at once";
    EXPECT_FALSE(test::RawClient(program.port(), "127.0.0.1").isConnected()) << "no new connection";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(uploading.send(std::string_view(upload).substr(upload.size() / 2)));
    const std::string reply = uploading.reply();
    EXPECT_EQ(test::statusOf(reply), 200) << reply;
    EXPECT_THAT(reply, testing::HasSubstr("\r\nConnection: close\r\n"));
    // One that never comes to its end holds the stop up for ten seconds, and no longer.
    EXPECT_EQ(program.end(SIGTERM), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - terminated, std::chrono::seconds(10));
    EXPECT_TRUE(neverDone.endsWithin(std::chrono::seconds(1)));

    const std::string log = readFile(dir.path / "log");
    const auto stopping = log.find("Z service: stopping, after the requests under way");
    EXPECT_NE(stopping, std::string::npos) << log;
    EXPECT_GT(log.find(R"(Z service: 127.0.0.1 POST "/app/saveproject" 200 )"), stopping) << log;
    EXPECT_THAT(log, testing::HasSubstr("Z service: the time to stop is up; connections cut while under way: 1\n"));
}

/// How long a slow client goes on sending before the test gives up on a cut. The deadline itself is a second; a busy
/// machine may hold a test's process up for longer than that.
constexpr std::chrono::minutes kCutPatience{2};

using SlowClient = test::RawClient;

/// A connection from 127.0.0.4 on which each request was sent whole, and the replies, up to the first that did not
/// come. A test held up past a request's deadline is cut, as it should be, and starts again on a new connection, for
/// as long as a busy machine may hold it up; a cut that came before the deadline could have passed fails it, and so
/// does a service that never answers before the deadline.
std::pair<std::unique_ptr<SlowClient>, std::vector<std::string>> answeredOnOneConnection(
    int port, const std::vector<std::string>& requests, std::chrono::milliseconds deadline) {
    const auto giveUp = std::chrono::steady_clock::now() + kCutPatience;
    for (;;) {
        auto since = std::chrono::steady_clock::now();  // no deadline of the connection began before this
        auto client = std::make_unique<SlowClient>(port, "127.0.0.4");
        std::vector<std::string> replies;
        for (const std::string& request : requests) {
            const auto sent = std::chrono::steady_clock::now();
            replies.push_back(client->exchange(request));
            if (replies.back().empty()) break;
            since = sent;  // the next request's deadline begins with this reply
        }
        if (replies.size() == requests.size() && !replies.back().empty()) return {std::move(client), replies};
        if (std::chrono::steady_clock::now() - since < deadline) {
            ADD_FAILURE() << "cut before its deadline, at request " << replies.size();
            return {std::move(client), replies};
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            ADD_FAILURE() << "no connection carried the requests to their replies, the last up to request "
                          << replies.size();
            return {std::move(client), replies};
        }
    }
}

TEST(Limits, OneClientHoldsFewConnectionsAndEachOnlyUntilItsDeadline) {
    std::signal(SIGPIPE, SIG_IGN);
    test::TestService server({.adjust = [](Options& options) {
        options.connectionsPerClient = 3;
        options.requestGraceTime = std::chrono::milliseconds(1000);
    }});
    server.serve("/test/a", "served");
    const int port = server.get().port();
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 3; ++i) slow.push_back(std::make_unique<SlowClient>(port, "127.0.0.3"));
    EXPECT_TRUE(std::ranges::all_of(slow, &SlowClient::isConnected));
    EXPECT_FALSE(SlowClient(port, "127.0.0.3").drip('G')) << "one connection too many";
    EXPECT_EQ(test::ServiceClient(server.get()).Get("/test/a")->body, "served") << "others go on meanwhile";

    // A byte now and then keeps no connection open past its deadline, long before a read would wait too long.
    const auto start = std::chrono::steady_clock::now();
    const std::string request = "GET /test/a HTTP/1.1\r\nHost: x\r\nX-Padding: ";
    std::size_t sent = 0;
    while (std::ranges::any_of(slow, [](const auto& client) { return client != nullptr; }) &&
           std::chrono::steady_clock::now() - start < kCutPatience) {
        for (auto& client : slow) {
            if (client && !client->drip(sent < request.size() ? request[sent] : 'p')) client.reset();
        }
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(std::ranges::none_of(slow, [](const auto& client) { return client != nullptr; }));
    EXPECT_TRUE(SlowClient(port, "127.0.0.3").isConnected()) << "the cut connections count no more";
}

TEST(Limits, ANextRequestThatMeetsTheEndOfTheWaitIsAnsweredOrEndsUnreadButIsNeverReset) {
    std::signal(SIGPIPE, SIG_IGN);
    constexpr std::chrono::milliseconds kWait{200};
    constexpr int kClients = 80;
    test::TestService server({.adjust = [&](Options& options) {
        options.idleTime = kWait;
        options.connectionsPerClient = kClients;
    }});
    server.serve("/test/a", "served");
    const int port = server.get().port();
    const std::string first = "GET /test/a HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string upload = test::uploadRequest("/test/a", std::string(1 << 20, 'u'));

    // Each sends its next request at another moment, from a little before the service stops waiting for it to a
    // little after. One that the service has not begun to read may go unanswered, as the connection ends cleanly,
    // and its client sends it again; a reset would have lost it halfway, read or not.
    std::atomic<int> answered = 0;
    std::atomic<int> unread = 0;
    std::atomic<int> reset = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            test::RawClient client(port, "127.0.0.5");
            if (test::statusOf(client.exchange(first)) != 200) return;
            std::this_thread::sleep_for(kWait - std::chrono::milliseconds(8) + i * std::chrono::microseconds(200));
            const std::string reply = client.exchange(upload);
            ++(!reply.empty() ? answered : client.wasReset() ? reset : unread);
        });
    }
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(reset, 0) << answered << " answered, " << unread << " ended unread";
    EXPECT_EQ(answered + unread + reset, kClients) << "each first request is answered";
}

TEST(Limits, ANextRequestWhoseFirstRecordHasBegunToComeWhenTheWaitEndsIsRead) {
    std::signal(SIGPIPE, SIG_IGN);
    constexpr std::chrono::milliseconds kWait{400};
    test::TestService server({.adjust = [&](Options& options) { options.idleTime = kWait; }});
    server.serve("/test/a", "served");
    const int port = server.get().port();
    const std::string first = "GET /test/a HTTP/1.1\r\nHost: x\r\n\r\n";
    // Its first bytes come at once after the reply, and the rest of its first record of TLS only after the wait, as
    // over a slow link: none of it can be read when the wait ends, but it has begun. A test held up so long that its
    // first bytes may have come after the wait starts again; one whose first bytes came in good time must be read.
    for (const std::string& next : {first, test::uploadRequest("/test/a", std::string(1 << 20, 'u'))}) {
        const auto giveUp = std::chrono::steady_clock::now() + kCutPatience;
        for (;;) {
            test::RawClient client(port, "127.0.0.6");
            const auto asked = std::chrono::steady_clock::now();  // the wait begins after this
            ASSERT_EQ(test::statusOf(client.exchange(first)), 200);
            std::chrono::steady_clock::duration begun{};
            ASSERT_TRUE(client.sendSplit(next, 10, [&] {
                begun = std::chrono::steady_clock::now() - asked;
                std::this_thread::sleep_for(2 * kWait);
            }));
            const std::string reply = client.reply();
            if (test::statusOf(reply) == 200) break;
            if (begun < kWait / 2 || std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << next.substr(0, 4) << (client.wasReset() ? ": reset" : ": ended unread");
                break;
            }
        }
    }
}

// A record that has begun to come when the wait ends is let in once; one that then never comes whole ends with the
// request's own deadline, rather than holding one of its address's connections for good.
TEST(Limits, ARecordThatHasBegunButNeverComesWholeEndsWithTheRequestsDeadline) {
    std::signal(SIGPIPE, SIG_IGN);
    test::TestService server({.adjust = [&](Options& options) {
        options.idleTime = std::chrono::milliseconds(400);
        options.requestGraceTime = std::chrono::milliseconds(1000);
    }});
    server.serve("/test/a", "served");
    const int port = server.get().port();
    const std::string request = "GET /test/a HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const bool first : {true, false}) {
        test::RawClient client(port, "127.0.0.7");
        if (!first) {
            ASSERT_EQ(test::statusOf(client.exchange(request)), 200);
        }
        bool ended = false;
        client.sendSplit(request, 3, [&] { ended = client.endsWithin(kCutPatience); });
        EXPECT_TRUE(ended) << (first ? "the first request" : "a next request");
    }
}

TEST(Limits, AConnectionCarriesManyRequestsAndEachNextOneHasItsOwnDeadline) {
    std::signal(SIGPIPE, SIG_IGN);
    constexpr std::chrono::milliseconds kDeadline{1000};
    test::TestService server({.adjust = [&](Options& options) { options.requestGraceTime = kDeadline; }});
    server.serve("/test/a", "served");
    const int port = server.get().port();
    const std::string request = "GET /test/a HTTP/1.1\r\nHost: x\r\n\r\n";

    const auto [client, replies] = answeredOnOneConnection(port, {request, request, request}, kDeadline);
    EXPECT_THAT(replies, testing::Each(testing::EndsWith("served")));
    // The next request, sent slowly, is cut by its own deadline, as the first would be.
    const auto start = std::chrono::steady_clock::now();
    bool cut = false;
    for (std::size_t sent = 0; !cut && std::chrono::steady_clock::now() - start < kCutPatience; ++sent) {
        cut = !client->drip(sent < request.size() - 2 ? request[sent] : 'p');
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(cut);

    // What cannot be read to its end ends its connection, so that its rest is never taken for a request.
    const std::string hidden = "GET /test/a HTTP/1.1\r\nHost: x\r\nX-Hidden: yes\r\n\r\n";
    const std::string put =
        fmt::format("PUT /test/a HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n{}", hidden.size(), hidden);
    const auto [refused, answers] = answeredOnOneConnection(port, {put}, kDeadline);
    EXPECT_THAT(answers, testing::ElementsAre(testing::StartsWith("HTTP/1.1 405")));
    EXPECT_EQ(refused->exchange(request), "") << "the body was answered as a request";
}

}
}
