// What the HTTPS side takes and refuses: framing that two readers might read differently, heads without end, the
// PROXY protocol of trusted proxies, old TLS, a key that others can read, and what the log tells.

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <regex>

#include "service/http/ProxyHeader.h"
#include "service/support/Files.h"
#include "tests/service/ServiceClient.h"
#include "tests/service/support/RawClient.h"

namespace service {
namespace {

using namespace std::string_literals;
using test::RawClient;
using test::statusOf;

// How long a test waits for the service to end a connection before it counts the connection as
// left open.
constexpr std::chrono::seconds kPatience{20};

// Members are initialised before the constructor's body runs, so the handlers are added to a
// service that already has its port. The limit of two connections per address also binds the
// tests: no more than two clients from one address may be held at a time.
class Connections : public testing::Test {
protected:
    Connections() {
        server.serve("/test/who", [](const Request& request, Store&) {
            return Reply::bytes(request.clientAddress(), "text/plain");
        });
        // Puts the query's "a" and the body on either side of a bar, so a test sees which bytes
        // were taken as the body: "?a=1" with body "abcde" gives "1|abcde".
        server.serve("/test/echo", [](const Request& request, Store&) {
            return Reply::bytes(request.text("a") + "|" + request.body, "text/plain");
        });
        // "smuggled" marks a reply to the request that the framing test places behind a body.
        server.serve("/test/hidden", "smuggled");
    }

    // Returns what follows the first blank line, whose "\r\n\r\n" is the 4 that is skipped. The
    // reply must therefore have a complete head.
    std::string who(RawClient& client) {
        const std::string reply = client.exchange("GET /test/who HTTP/1.1\r\nHost: x\r\n\r\n");
        return reply.substr(reply.find("\r\n\r\n") + 4);
    }

    test::TestService server{{.adjust = [](Options& options) {
        options.trustedProxies = {"127.0.0.2", "127.0.5.0/24"};
        options.connectionsPerClient = 2;
    }}};
    // Must stay declared after the service, because members are initialised in the order of their
    // declaration.
    int port = server.get().port();
};

TEST_F(Connections, FramingThatTwoReadersMightReadDifferentlyIsRefusedAndEndsTheConnection) {
    // A complete request of 38 bytes. If a reader ends the body before it too early or too late,
    // these bytes are run as a request or swallowed as body.
    const std::string hidden = "GET /test/hidden HTTP/1.1\r\nHost: x\r\n\r\n";
    // Each field line in "fields" brings its own line end; the format adds the blank line after
    // them and then the body and the hidden request.
    const auto post = [&](std::string_view fields, std::string_view body) {
        return fmt::format("POST /test/echo HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n{}\r\n{}{}", fields,
                           body, hidden);
    };
    // For "two lengths" the fields say 3 and 41: by the first the body is "abc" and a second
    // request follows, by the other that request is part of the body. The first GET announces 38
    // bytes that are not sent, so it has to be refused by its head alone.
    const std::pair<const char*, std::string> cases[] = {
        {"a GET's body",
         fmt::format("GET /test/echo HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", hidden.size())},
        {"a GET's chunked body", "GET /test/echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        {"two lengths", post(fmt::format("Content-Length: 3\r\nContent-Length: {}\r\n", 3 + hidden.size()), "abc")},
        {"the same length twice", post("Content-Length: 3\r\nContent-Length: 3\r\n", "abc")},
        {"a list of lengths", post("Content-Length: 3, 3\r\n", "abc")},
        {"a length and chunked", post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n")},
        {"chunked and a length", post("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", "0\r\n\r\n")},
        {"a length that is no number", post("Content-Length: abc\r\n", "")},
        {"a length with a sign", post("Content-Length: +3\r\n", "abc")},
        {"a coding that is not chunked", post("Transfer-Encoding: gzip\r\n", "")},
        {"chunked twice", post("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n")},
        {"a space before the colon", post("Content-Length : 3\r\n", "abc")},
    };
    for (const auto& [what, request] : cases) {
        // A new connection for each case, since a refusal ends the one it came on. It closes at
        // the end of the round, which keeps the test within two per address.
        RawClient client(port, "127.0.0.1");
        const std::string reply = client.exchange(request);
        EXPECT_EQ(statusOf(reply), 400) << what << ": " << reply;
        EXPECT_THAT(reply, testing::HasSubstr("\r\nConnection: close\r\n")) << what;
        EXPECT_TRUE(client.endsWithin(kPatience)) << what;
    }
    // The status of the first reply would not show this, as leftover bytes could still be run
    // after it. These checks have to come before the requests below, which do reach both handlers.
    EXPECT_TRUE(server.requests("/test/hidden").empty()) << "a body was read as a request";
    EXPECT_TRUE(server.requests("/test/echo").empty()) << "a refused request was handled";

    // Chunked, and a length, each alone, carry their bodies and keep the connection for the next request.
    RawClient client(port, "127.0.0.1");
    const std::string chunked =
        "POST /test/echo?a=1 HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
        "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n";
    EXPECT_THAT(client.exchange(chunked), testing::EndsWith("1|abcde"));
    // The hidden request goes out in the same piece, behind the body "xyz". This exchange takes
    // the first reply, and the next line reads the second without sending anything more.
    EXPECT_THAT(client.exchange(post("Content-Length: 3\r\n", "xyz")), testing::EndsWith("|xyz"));
    EXPECT_THAT(client.reply(), testing::EndsWith("smuggled")) << "the request after the body is one of its own";

    // A client of HTTP/1.0 keeps its connection only when the reply says so.
    RawClient older(port, "127.0.0.1");
    const std::string kept = older.exchange("GET /test/who HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_THAT(kept, testing::HasSubstr("\r\nConnection: keep-alive\r\n"));
    // Sent on the same connection, so an answer shows that it was really kept and not just
    // announced as kept.
    EXPECT_EQ(statusOf(older.exchange("GET /test/who HTTP/1.0\r\n\r\n")), 200);
}

TEST_F(Connections, AHeadWithoutEndCostsNoMoreThanItsLimit) {
    // Eight connections of one address, with endless header lines or an endless first line, as fast as they go.
    server.get().stop();
    // A service of its own, because the fixture's allows two connections per address and this test
    // needs eight at once.
    test::TestService flooded{{.adjust = [](Options& options) { options.connectionsPerClient = 8; }}};
    // Taken once the service is up, so its start does not count as growth.
    const std::int64_t before = test::residentMegabytes();
    // 100 MB for each connection. A flood that gets this far was not cut, and the bound also lets
    // the test finish in that case.
    constexpr std::size_t kFlood = 100 << 20;
    std::string tinyLines;
    while (tinyLines.size() < (64 << 10)) tinyLines += "X-A: 1\r\n";
    // The futures are declared after the service and the header lines that the threads refer to.
    // Futures of std::async wait for their thread when destroyed, so no thread outlives what it
    // uses, even on an early exit.
    std::vector<std::future<std::pair<std::size_t, int>>> floods;
    for (int i = 0; i < 8; ++i) {
        floods.push_back(std::async(std::launch::async, [&, i] {
            RawClient client(flooded.get().port(), "127.0.0.6");
            // Even floods send a valid first line and then header lines of 8 bytes, 8192 to a
            // piece. Odd ones never end their first line.
            std::string lines = i % 2 == 0 ? "GET /test/a HTTP/1.1\r\n" : "GET /test/a?q=";
            std::size_t sent = 0;
            while (sent < kFlood && client.send(lines)) {
                sent += lines.size();
                lines = i % 2 == 0 ? tinyLines : std::string(64 << 10, 'a');
            }
            return std::pair(sent, statusOf(client.reply()));
        }));
    }
    std::size_t mostSent = 0;
    for (auto& flood : floods) {
        const auto [sent, status] = flood.get();
        mostSent = std::max(mostSent, sent);
        EXPECT_LT(sent, kFlood) << "never cut";
    }
    const std::int64_t grown = test::residentMegabytes() - before;
    // Before, tiny header lines cost some twenty times their size, for as long as they came. The sanitizers' own
    // bookkeeping of freed memory counts here too.
    EXPECT_LT(grown, 256) << "MB";
    std::cout << "the most a flood sent before its cut: " << (mostSent >> 20) << " MB; the service grew by " << grown
              << " MB\n";
    EXPECT_EQ(test::ServiceClient(flooded.get()).Get("/test/none")->status, 404) << "others are served meanwhile";
}

TEST_F(Connections, AHeadThatIsTooLargeIsAnsweredAsSuch) {
    RawClient client(port, "127.0.0.1");
    const std::string reply =
        client.exchange("GET /test/who HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20 << 10, 'b') + "\r\n\r\n");
    EXPECT_EQ(statusOf(reply), 431);
    EXPECT_TRUE(client.endsWithin(kPatience));
}

// Builds a binary header of version 2: a signature of 12 bytes, command, family, the length of the
// rest in two bytes, then the addresses. The signature holds a zero byte, so it needs the "s"
// literal; as a plain literal it would end after four bytes.
std::string version2(unsigned char command, unsigned char family, std::string addresses) {
    std::string header = "\r\n\r\n\0\r\nQUIT\n"s;
    header += static_cast<char>(command);
    header += static_cast<char>(family);
    // The high byte goes first: 12 bytes of addresses give 00 0C, and 2000 give 07 D0.
    header += static_cast<char>(addresses.size() >> 8);
    header += static_cast<char>(addresses.size() & 0xFF);
    return header + addresses;
}

TEST_F(Connections, ATrustedProxyNamesTheChildsAddressInEitherVersion) {
    const std::string four("\x0a\x09\x08\x07\x7f\x00\x00\x01\x15\xb3\x01\xbb", 12);
    // Two addresses of 16 bytes and two ports of 2. Only the source is filled in: 2001:db8 at its
    // start and 5 in its last byte, index 15.
    std::string six(36, '\0');
    six.replace(0, 4, "\x20\x01\x0d\xb8", 4);
    six[15] = 5;
    // Where the header names no client, as with UNKNOWN or command 0x20, the address of the
    // connection itself counts. The extension adds 4 bytes after the addresses, which the
    // announced length covers.
    const std::pair<std::string, std::string> named[] = {
        {"PROXY TCP4 10.9.8.7 127.0.0.1 5555 443\r\n", "10.9.8.7"},
        {"PROXY TCP6 2001:db8::5 ::1 5555 443\r\n", "2001:db8::5"},
        {"PROXY UNKNOWN\r\n", "127.0.0.2"},
        {version2(0x21, 0x11, four), "10.9.8.7"},
        {version2(0x21, 0x21, six), "2001:db8::5"},
        {version2(0x20, 0x00, ""), "127.0.0.2"},                      // the proxy's own health check
        {version2(0x21, 0x11, four + "\x04\x00\x01x"s), "10.9.8.7"},  // with an extension
    };
    for (const auto& [header, address] : named) {
        RawClient client(port, {.from = "127.0.0.2", .beforeTls = header});
        EXPECT_EQ(who(client), address) << header;
    }
    RawClient fromNetwork(port, {.from = "127.0.5.9", .beforeTls = "PROXY TCP4 10.0.0.3 10.0.0.1 1 443\r\n"});
    EXPECT_EQ(who(fromNetwork), "10.0.0.3");

    // A trusted proxy must send a header that reads; nobody else may send one.
    for (const std::string& header : {std::string(), std::string("PROXY TCP4 10.9.8.700 127.0.0.1 1 2\r\n"),
                                      std::string("PROXY TCP4 10.9.8.7 127.0.0.1 1\r\n"), version2(0x22, 0x11, four),
                                      version2(0x21, 0x11, "\x0a"), "PROXY " + std::string(200, 'x')}) {
        // In order: no header at all, an octet above 255, a missing port, an unknown command, one
        // byte where IPv4 needs 12, and a line that does not end.
        EXPECT_FALSE(RawClient(port, {.from = "127.0.0.2", .beforeTls = header}).isConnected()) << header;
    }
    EXPECT_FALSE(RawClient(port, {.from = "127.0.0.1", .beforeTls = named[0].first}).isConnected());
    RawClient child(port, "127.0.0.1");
    EXPECT_EQ(who(child), "127.0.0.1");
}

TEST_F(Connections, TheLimitOfConnectionsCountsTheAddressThatTheProxyNames) {
    // Returns an owner, so a connection lasts as long as the caller keeps the pointer. A result
    // that is not kept closes at the end of its statement.
    const auto through = [&](const char* address) {
        return std::make_unique<RawClient>(
            port, RawClient::Setup{.from = "127.0.0.2",
                                   .beforeTls = fmt::format("PROXY TCP4 {} 127.0.0.1 1000 443\r\n", address)});
    };
    const auto first = through("10.0.0.1");
    const auto second = through("10.0.0.1");
    EXPECT_TRUE(first->isConnected() && second->isConnected());
    EXPECT_FALSE(through("10.0.0.1")->isConnected()) << "the third of one child";
    const auto other = through("10.0.0.2");
    EXPECT_EQ(who(*other), "10.0.0.2") << "another child behind the same proxy";
}

TEST(ProxyHeaders, ArriveInPiecesAndHaveALimit) {
    const std::string whole = "PROXY TCP4 10.1.1.1 10.1.1.2 1 2\r\nrest";
    ProxyHeader header;
    // The header is 34 bytes with its line end. Even at 33, where just the "\n" is missing, the
    // answer must be to wait for more.
    for (std::size_t size = 0; size < 34; ++size) {
        EXPECT_EQ(ProxyHeader::read(std::string_view(whole).substr(0, size), header), ProxyHeader::Outcome::Incomplete)
            << size;
    }
    EXPECT_EQ(ProxyHeader::read(whole, header), ProxyHeader::Outcome::Read);
    // The size leaves out "rest", which belongs to whatever follows the header.
    EXPECT_EQ(header.size, 34u);
    // 126 bytes without a line end are more than the 107 that version 1 allows, so waiting for
    // more would be pointless.
    EXPECT_EQ(ProxyHeader::read("PROXY " + std::string(120, '1'), header), ProxyHeader::Outcome::Invalid);
    // Just the 16 fixed bytes are given. The announced length of 2000 is enough to refuse, before
    // any of those bytes arrive.
    EXPECT_EQ(ProxyHeader::read(version2(0x21, 0x11, std::string(2000, 'x')).substr(0, 16), header),
              ProxyHeader::Outcome::Invalid);
    EXPECT_EQ(ProxyHeader::read("GET / HTTP/1.1", header), ProxyHeader::Outcome::Invalid);

    const AddressSet trusted({"10.0.0.0/8", "fd00::/8", "192.168.1.7"});
    for (const char* inside : {"10.200.3.4", "fd12::1", "192.168.1.7"}) EXPECT_TRUE(trusted.contains(inside)) << inside;
    // Text that is no address is simply not contained, whereas the constructor throws on an entry
    // that it cannot read.
    for (const char* outside : {"11.0.0.1", "fe80::1", "192.168.1.8", "", "x"}) {
        EXPECT_FALSE(trusted.contains(outside)) << outside;
    }
    EXPECT_THROW(AddressSet({"10.0.0.0/33"}), std::invalid_argument);
    EXPECT_THROW(AddressSet({"school"}), std::invalid_argument);
}

TEST_F(Connections, OnlyTlsWithForwardSecrecyAndAuthenticatedEncryptionIsSpoken) {
    const auto connects = [&](int version, std::string suites) {
        return RawClient(port, {.maxVersion = version, .suites = std::move(suites)}).isConnected();
    };
    EXPECT_TRUE(connects(0, ""));
    EXPECT_TRUE(connects(TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256"));
    EXPECT_TRUE(connects(TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305"));
    // The first three have forward secrecy but use CBC, AES128-SHA has neither quality, and
    // AES128-GCM-SHA256 is authenticated but lacks forward secrecy.
    for (const char* cbc : {"ECDHE-ECDSA-AES128-SHA", "ECDHE-ECDSA-AES256-SHA", "ECDHE-ECDSA-AES128-SHA256",
                            "AES128-SHA", "AES128-GCM-SHA256"}) {
        EXPECT_FALSE(connects(TLS1_2_VERSION, cbc)) << cbc;
    }
    // OpenSSL's higher security levels can rule out TLS 1.1 in the client itself. Level 0 lets the
    // client offer it, so the refusal is the service's.
    EXPECT_FALSE(connects(TLS1_1_VERSION, "DEFAULT@SECLEVEL=0"));
}

TEST(OwnCertificate, AKeyThatOtherUsersCanReadIsRefused) {
    const test::ScratchDir dir;
    const Certificate own = Certificate::of({.dataDir = dir.path});
    // Names the files just made as given ones. The same pair is refused and later accepted, so the
    // permissions are the only difference.
    const Options given{.dataDir = dir.path, .certificateFile = own.certificateFile, .keyFile = own.keyFile};
    std::filesystem::permissions(own.keyFile, std::filesystem::perms(0644));
    try {
        Certificate::of(given);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("can be read by other users"));
    }
    std::filesystem::permissions(own.keyFile, std::filesystem::perms(0600));
    EXPECT_EQ(Certificate::of(given).keyFile, own.keyFile);
}

TEST(Log, EveryLineHasItsTimeAndEachRequestALineWithoutItsSecrets) {
    test::TestService server({.adjust = [](Options& options) { options.logsRequests = true; }});
    server.serve("/test/a", "fine");
    // The return type has to be written out, because a body that only throws would be deduced as
    // void.
    server.serve("/test/crash", [](const Request&, Store&) -> Reply { throw std::runtime_error("broke"); });
    test::ServiceClient client(server.get());
    // Starts after the service and the client are set up, so lines from the start do not enter the
    // count below.
    testing::internal::CaptureStderr();
    // The two requests carry a secret in the query, in a header and in a form, all with the word
    // that the log is searched for.
    client.Get("/test/a?token=query-secret", {{"X-Vexlor-Authorization", "t=header-secret"}});
    client.Post("/test/crash?id=a", "password=form-secret", test::kForm);
    // Stopped before the captured text is taken, so that the lines of both requests are in it.
    server.get().stop();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_THAT(log, testing::Not(testing::HasSubstr("secret")));
    const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ service: )");
    std::istringstream lines(log);
    int lineCount = 0;
    for (std::string line; std::getline(lines, line); ++lineCount) {
        // match_continuous ties the match to the first character; without it a time further along
        // the line would do.
        EXPECT_TRUE(std::regex_search(line, time, std::regex_constants::match_continuous)) << line;
    }
    // One line for each of the two requests and one for the failure of the handler.
    EXPECT_EQ(lineCount, 3) << log;
    // The closing quote directly after the path shows that the query was dropped; 4 B is the
    // length of "fine".
    EXPECT_THAT(log, testing::ContainsRegex(R"(Z service: 127\.0\.0\.1 GET "/test/a" 200 4 B [0-9]+ ms)"));
    EXPECT_THAT(log, testing::ContainsRegex(R"(Z service: 127\.0\.0\.1 POST "/test/crash" 500 [0-9]+ B [0-9]+ ms)"));
    EXPECT_THAT(log, testing::HasSubstr("\"/test/crash\" failed: broke"));
}

}
}
