// A class under load: slow clients that hold connections open, and two services behind a load balancer. Each runs in
// a short form with the other tests; VEXLOR_LOAD=full runs it at the size of a school:
//
//     VEXLOR_LOAD=full ctest --test-dir build/release -R 'service\.Load\.' --output-on-failure

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include "service/support/Archive.h"
#include "tests/service/ServiceClient.h"
#include "tests/service/support/RawClient.h"
#include "tests/service/support/ServiceProgram.h"

namespace service {
namespace {

using test::RawClient;
using test::statusOf;
using Clock = std::chrono::steady_clock;

bool isFull() {
    const char* load = std::getenv("VEXLOR_LOAD");
    return load && std::string_view(load) == "full";
}

std::string loopback(int network, int host) {
    return fmt::format("127.0.{}.{}", network, host);
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

TEST(Load, SlowClientsOfManyAddressesHoldUpNobodyElse) {
    const int addresses = isFull() ? 100 : 10;
    const int slowCount = isFull() ? 2000 : 200;
    test::TestService server;
    server.serve("/test/a", "served");
    const int port = server.get().port();
    const std::int64_t before = test::residentMegabytes();

    // Each slow client sends a byte of a request's head now and then, and starts again when it is cut.
    std::vector<std::unique_ptr<RawClient>> slow(static_cast<std::size_t>(slowCount));
    const auto open = [&](std::size_t i) {
        slow[i] = std::make_unique<RawClient>(port, loopback(1, 1 + static_cast<int>(i) % addresses).c_str());
        if (!slow[i]->drip('G')) slow[i].reset();
    };
    for (std::size_t i = 0; i < slow.size(); ++i) open(i);
    const auto held = [&] { return std::ranges::count_if(slow, [](const auto& client) { return client != nullptr; }); };
    const auto heldAtFirst = held();
    const std::int64_t perConnection =
        (test::residentMegabytes() - before) * std::int64_t{1024} / std::max<std::int64_t>(1, heldAtFirst);
    std::atomic<bool> done = false;
    std::thread dripping([&] {
        while (!done) {
            for (std::size_t i = 0; i < slow.size() && !done; ++i) {
                if (!slow[i] || !slow[i]->drip('x')) open(i);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });

    // Meanwhile other children each open a connection and ask.
    std::vector<double> waits;
    for (int child = 0; child < 100; ++child) {
        const auto start = Clock::now();
        RawClient client(port, loopback(3, 1 + child % 50).c_str());
        const std::string reply = client.exchange("GET /test/a HTTP/1.1\r\nHost: x\r\n\r\n");
        waits.push_back(milliseconds(Clock::now() - start));
        EXPECT_THAT(reply, testing::EndsWith("served")) << child;
    }
    done = true;
    dripping.join();
    std::cout << fmt::format(
        "{} slow connections from {} addresses, {} held at once; the others waited {:.0f} ms at the median, {:.0f} "
        "ms at the 99th percentile and {:.0f} ms at most; about {} kB of this process's memory for each held one, "
        "both ends of it\n",
        slowCount, addresses, heldAtFirst, percentile(waits, 0.5), percentile(waits, 0.99),
        *std::ranges::max_element(waits), perConnection);
    EXPECT_EQ(heldAtFirst, std::min<std::int64_t>(slowCount, addresses * std::int64_t{16})) << "16 for each address";
    // A held connection keeps a small buffer of its head and the stream's own state: some 120 kB with both ends in
    // this process, and some 1,100 kB under the address checker, whose guard zones and quarantine surround each
    // allocation. Four times that means that each keeps more than it needs.
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(perConnection, 4500) << "kB of memory for each held connection";
#else
    EXPECT_LT(perConnection, 500) << "kB of memory for each held connection";
#endif
    // Before, the slow clients held every worker, and the others waited for the slow ones' deadline of 20 s. At the
    // size of a school the others' replies must come within a second; the short form, beside other builds, only
    // shows that they do not wait for the slow clients.
    EXPECT_LT(percentile(waits, 0.99), isFull() ? 1000 : 5000);
}

/// HAProxy in a folder of its own, passing connections on to the services with the PROXY protocol, until this goes.
class LoadBalancer {
public:
    LoadBalancer(const std::filesystem::path& folder, int firstPort, int secondPort) {
        port = freePort();
        const std::filesystem::path config = folder / "haproxy.cfg";
        std::ofstream(config) << fmt::format(
            "global\n  maxconn 4000\n"
            "defaults\n  mode tcp\n  timeout connect 2s\n  timeout client 60s\n  timeout server 60s\n"
            "  retries 5\n  option redispatch\n"
            "frontend class\n  bind 127.0.0.1:{}\n  default_backend services\n"
            "backend services\n  balance roundrobin\n"
            "  timeout check 2s\n"
            "  server first 127.0.0.1:{} send-proxy check check-send-proxy inter 200ms fall 2 rise 1\n"
            "  server second 127.0.0.1:{} send-proxy-v2 check check-send-proxy inter 200ms fall 2 rise 1\n",
            port, firstPort, secondPort);
        m_process = fork();
        if (m_process == 0) {
            execl("/usr/sbin/haproxy", "haproxy", "-db", "-q", "-f", config.c_str(), nullptr);
            _exit(127);
        }
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (!RawClient(port, "127.0.0.1").isConnected() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~LoadBalancer() {
        kill(m_process, SIGTERM);
        waitpid(m_process, nullptr, 0);
    }

    int port = 0;

private:
    static int freePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t size = sizeof address;
        if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no free port");
        }
        close(probe);
        return ntohs(address.sin_port);
    }

    pid_t m_process = 0;
};

std::string bodyOf(const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

TEST(Load, TwoServicesBehindALoadBalancerKeepEachChildsLimitsAndLoseNothingWhenOneIsKilled) {
    ASSERT_TRUE(std::filesystem::exists("/usr/sbin/haproxy")) << "tools/setup installs HAProxy";
    const int children = isFull() ? 200 : 40;
    const int uploadsEach = isFull() ? 5 : 3;
    const test::ScratchDir dir;
    const test::TestDatabase database;
    const Certificate shared = Certificate::of({.dataDir = dir.path / "certificate"});
    const auto argumentsFor = [&](const char* name) {
        std::vector<std::string> arguments{
            "--proxy-from", "127.0.0.1", "--cert", shared.certificateFile.string(), "--key", shared.keyFile.string()};
        if (database.location().empty()) {
            arguments.insert(arguments.end(), {"--data", (dir.path / "data").string()});
        } else {
            arguments.insert(arguments.end(), {"--data", (dir.path / name).string(), "--database", database.location(),
                                               "--blobs", (dir.path / "blobs").string()});
        }
        return arguments;
    };
    test::ServiceProgram first(argumentsFor("first"), dir.path / "first.log");
    test::ServiceProgram second(argumentsFor("second"), dir.path / "second.log");
    ASSERT_NE(first.port(), 0);
    ASSERT_NE(second.port(), 0);
    const LoadBalancer balancer(dir.path, first.port(), second.port());
    const auto ask = [&](const std::string& from, const std::string& request) {
        return RawClient(balancer.port, from.c_str()).exchange(request);
    };

    // The limits of each child hold behind the one address of the balancer: one child's wrong passwords make that
    // child wait, and nobody else.
    const std::string form =
        "POST /app/signinreg HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}";
    const auto signIn = [&](const std::string& from, const std::string& fields) {
        return statusOf(ask(from, fmt::format(fmt::runtime(form), fields.size(), fields)));
    };
    ASSERT_EQ(signIn(loopback(2, 9), "action=register&ctx=registerhomestudent&username=ann&password=secret"), 302);
    for (int i = 0; i < 5; ++i) signIn(loopback(2, 1), "action=signin&username=ann&password=wrong");
    EXPECT_NE(signIn(loopback(2, 1), "action=signin&username=ann&password=secret"), 302) << "the guesser waits";
    EXPECT_EQ(signIn(loopback(2, 2), "action=signin&username=ann&password=secret"), 302) << "the owner does not";

    // Every child uploads its projects, each from its own address, and tries again what found no answer. One of
    // the services is killed meanwhile.
    std::atomic<int> acknowledged = 0;
    std::vector<std::future<std::vector<std::string>>> work;
    for (int child = 0; child < children; ++child) {
        work.push_back(std::async(std::launch::async, [&, child] {
            std::vector<std::string> kept;
            const std::string from = loopback(1, 1 + child);
            for (int upload = 0; upload < uploadsEach; ++upload) {
                const std::string project = fmt::format("c{}p{}", child, upload);
                const std::string archive = zip({{"index.json", fmt::format(R"({{"projectName":"{}"}})", project)},
                                                 {"commit/a.png", std::string(20'000, 'p')}});
                const std::string request =
                    test::uploadRequest(fmt::format("/app/saveproject?id=install{}&pid={}", child, project), archive);
                // A child's app tries again for as long as it takes; beside other builds that may be seconds.
                const auto stopTrying = Clock::now() + std::chrono::seconds(60);
                while (Clock::now() < stopTrying) {
                    const std::string reply = ask(from, request);
                    if (statusOf(reply) == 200 && bodyOf(reply).starts_with(R"({"result":true)")) {
                        kept.push_back(project);
                        ++acknowledged;
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            return kept;
        }));
    }
    const int total = children * uploadsEach;
    const auto giveUp = Clock::now() + std::chrono::minutes(2);
    while (acknowledged < total / 3 && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(acknowledged, total / 3) << "the uploads did not get through";
    const int atKill = acknowledged;
    EXPECT_EQ(first.end(SIGKILL), 128 + SIGKILL);

    int lost = 0;
    int kept = 0;
    for (int child = 0; child < children; ++child) {
        const std::vector<std::string> acknowledgedProjects = work[static_cast<std::size_t>(child)].get();
        kept += static_cast<int>(acknowledgedProjects.size());
        const std::string list =
            bodyOf(ask(loopback(1, 1 + child), fmt::format("POST /app/getprojectlist?id=install{} HTTP/1.1\r\nHost: "
                                                           "x\r\nContent-Length: 0\r\n\r\n",
                                                           child)));
        for (const std::string& project : acknowledgedProjects) {
            if (list.find(fmt::format(R"("name":"{}")", project)) == std::string::npos) ++lost;
        }
    }
    std::cout << fmt::format("{} children, {} uploads acknowledged, {} of them before the kill; {} lost\n", children,
                             kept, atKill, lost);
    EXPECT_EQ(kept, total) << "every upload is acknowledged in the end, by the service that lives";
    EXPECT_EQ(lost, 0);

    // The service that lived saw each child's own address, never the balancer's. Which children it saw depends on
    // where the balancer sent each upload: all of one child's may have gone to the other before the kill.
    std::ifstream log(dir.path / "second.log");
    int uploadsSeen = 0;
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find("Z service: ");
        if (at == std::string::npos || line.find(R"( POST "/app/saveproject" )") == std::string::npos) continue;
        ++uploadsSeen;
        EXPECT_THAT(line.substr(at), testing::StartsWith("Z service: 127.0.1.")) << "a child's own address";
    }
    EXPECT_GT(uploadsSeen, 0);
}

}
}
