// A whole class at once on one `vexlor-service`: 30, 100 and 200 children, each from an address of its own on the
// loopback network, sign in, list, upload three projects of 0.2, 1 and 5 MB, download them, browse, search, like and
// publish. Each kind of request gets its median, 99th percentile and slowest time; `cores` is the service's CPU time
// over the run's, and `cores_busiest` the same for its busiest second. On a machine that is busy with other work the
// times are mostly that work's. `resent` counts the requests that went again on a new connection, as the app's do,
// since the kept one ended before any reply; `failures` those that failed all the same, or in any other way.
//
// VEXLOR_BENCH_SERVICE runs another build of the program; VEXLOR_BENCH_DATABASE passes `--database` to it.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "service/Options.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kProjectSizes[] = {200 << 10, 1 << 20, 5 << 20};
constexpr const char* kPassword = "secret-words";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The service in a process of its own, on a data folder that goes when this does.
class ServiceProcess {
public:
    ServiceProcess() : m_folder(fs::temp_directory_path() / fmt::format("vexlor-class-{}", getpid())) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const char* other = std::getenv("VEXLOR_BENCH_SERVICE");
        const fs::path program =
            other ? fs::path(other) : service::builtContentDir().parent_path() / "bin/vexlor-service";
        std::vector<std::string> arguments{program, "--data", m_folder / "data", "--listen", "127.0.0.1:0"};
        if (const char* database = std::getenv("VEXLOR_BENCH_DATABASE")) {
            arguments.insert(arguments.end(), {"--database", database, "--blobs", m_folder / "blobs"});
        }
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            setsid();  // a session of its own, as a service has, and so a share of the processors of its own
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        FILE* out = fdopen(pipeEnds[0], "r");
        char line[512];
        while (fgets(line, sizeof line, out)) {
            const std::string text(line);
            if (const auto at = text.find("Listening on 127.0.0.1:"); at != std::string::npos) {
                port = std::stoi(text.substr(at + 23));
                break;
            }
        }
        if (port == 0) throw std::runtime_error("the service did not start");
        std::thread([out] {
            while (fgets(std::array<char, 512>().data(), 512, out)) {
            }
            fclose(out);
        }).detach();
    }
    ~ServiceProcess() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        fs::remove_all(m_folder);
    }

    fs::path certificate() const { return m_folder / "data/certificate.pem"; }
    /// User and system time so far, in seconds.
    double cpuSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", m_pid));
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; fields >> field && i <= 15; ++i) {
            if (i == 14 || i == 15) ticks += std::stod(field);
        }
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    int port = 0;

private:
    fs::path m_folder;
    pid_t m_pid = 0;
};

/// The times of each kind of request, in milliseconds.
class Times {
public:
    void add(const std::string& kind, double milliseconds) {
        const std::scoped_lock lock(m_mutex);
        m_times[kind].push_back(milliseconds);
    }
    void fail(const std::string& what) {
        const std::scoped_lock lock(m_mutex);
        if (++m_iFailures <= 10) fmt::print(stderr, "failed: {}\n", what);
    }
    void resend(const std::string& what) {
        if (++m_iResent <= 10) fmt::print(stderr, "sent again: {}\n", what);
    }
    int failures() const { return m_iFailures; }

    void report(benchmark::State& state) {
        for (auto& [kind, times] : m_times) {
            std::ranges::sort(times);
            const auto at = [&](double share) {
                return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
            };
            state.counters[kind + "_p50_ms"] = at(0.5);
            state.counters[kind + "_p99_ms"] = at(0.99);
            state.counters[kind + "_max_ms"] = times.back();
        }
        state.counters["failures"] = m_iFailures;
        state.counters["resent"] = m_iResent.load();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::vector<double>> m_times;
    int m_iFailures = 0;
    std::atomic<int> m_iResent = 0;
};

std::string projectArchive(std::size_t size, int seed) {
    std::mt19937 random(seed);
    std::string picture(size, '\0');
    for (char& c : picture) c = static_cast<char>(random());
    const std::string document =
        R"({"project":{"projectName":"Rocket race","description":"A race in space"},"metadata":{"tags":["space"]}})";
    return service::zip({{"index.json", document}, {"commit/picture.png", picture}});
}

class Child {
public:
    /// `run` tells the names of this run from those of an earlier one on the same database.
    Child(int number, const std::string& run, int port, const fs::path& certificate, Times& times)
        : m_number(number), m_sRun(run), m_client("127.0.0.1", port), m_times(times) {
        m_client.set_ca_cert_path(certificate.c_str());
        m_client.enable_server_certificate_verification(true);
        m_client.set_interface(fmt::format("127.0.{}.{}", 1 + number / 250, 2 + number % 250));
        m_client.set_keep_alive(true);  // as the app's transfers keep theirs
        m_client.set_socket_options([this](auto) { ++m_iConnections; });
        m_client.set_read_timeout(120);
        m_client.set_write_timeout(120);
        m_client.set_connection_timeout(60);
        m_install = fmt::format("bench{}{}", run, number);
        m_name = fmt::format("child{}{}", run, number);
    }

    bool signUp() {
        const auto reply = m_client.Post(
            "/app/signinreg",
            fmt::format("action=register&ctx=registerhomestudent&username={}&password={}", m_name, kPassword),
            "application/x-www-form-urlencoded");
        m_client.stop();  // the service would end it while the others sign up; the lesson begins afresh
        return reply && reply->status == 302;
    }

    void attend(const std::vector<std::string>& archives) {
        if (!signIn()) return;
        timed("lists", [&] { return post("/app/getprojectlist", ""); });
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < archives.size(); ++i) {
            const std::string id = fmt::format("c{}{}p{}", m_sRun, m_number, i);
            const std::string kind = kProjectSizes[i] >= (5 << 20) ? "upload_5mb" : "upload";
            timed(kind, [&] {
                const httplib::MultipartFormDataItems form{{"files[]", archives[i], id + ".zip", "application/zip"}};
                return exchange([&] {
                    return m_client.Post(fmt::format("/app/saveproject?id={}&pid={}", m_install, id), headers(), form);
                });
            });
            ids.push_back(id);
        }
        timed("lists", [&] { return post("/app/getprojectlist", ""); });
        for (std::size_t i = 0; i < ids.size(); ++i) {
            timed(kProjectSizes[i] >= (5 << 20) ? "download_5mb" : "download",
                  [&] { return get("/app/getproject", "&pid=" + ids[i]); });
        }
        std::string liked;
        for (const char* category : {"published:recent", "published:featured"}) {
            timed("browse", [&] {
                auto reply = get("/app/searchprojects", fmt::format("&category={}&limit=48", category));
                if (reply && reply->status == 200 && liked.empty()) {
                    const auto document = service::parseJson(reply->body);
                    const auto list = service::arrayOf(document, "list");
                    if (!list.Empty()) liked = service::textOf(list[m_number % list.Size()], "id");
                }
                return reply;
            });
        }
        for (const char* query : {"space", "cat", "ro"}) {
            timed("search", [&] { return get("/app/searchprojects", fmt::format("&q={}&limit=48", query)); });
        }
        if (!liked.empty()) timed("likes", [&] { return post("/app/likeproject", "&p=" + liked); });
        timed("publish", [&] {
            const httplib::MultipartFormDataItems form{{"files[]", archives[0], ids[0] + ".zip", "application/zip"}};
            return exchange([&] {
                return m_client.Post(fmt::format("/app/saveproject?id={}&pid={}&publish=true", m_install, ids[0]),
                                     headers(), form);
            });
        });
        timed("lists", [&] { return post("/app/getprojectlist", ""); });
    }

private:
    bool signIn() {
        std::string token;
        const bool ok = timed("signin", [&] {
            auto page = exchange([&] {
                return m_client.Post("/app/signinreg",
                                     fmt::format("action=signin&username={}&password={}", m_name, kPassword),
                                     "application/x-www-form-urlencoded");
            });
            if (!page || page->status != 302) return page;
            const std::string location = page->get_header_value("Location");
            const std::string once = location.substr(location.find("token=") + 6);
            auto record = exchange([&] {
                return m_client.Post("/auth/mobilelogin?id=" + m_install, "token=" + once,
                                     "application/x-www-form-urlencoded");
            });
            if (record && record->status == 200) token = service::textOf(service::parseJson(record->body), "token");
            return record;
        });
        m_token = token;
        return ok && !token.empty();
    }

    httplib::Headers headers() const { return {{"X-Vexlor-Authorization", "t=" + m_token}}; }
    httplib::Result get(const std::string& path, const std::string& query) {
        return exchange([&] { return m_client.Get(fmt::format("{}?id={}{}", path, m_install, query), headers()); });
    }
    httplib::Result post(const std::string& path, const std::string& query) {
        const std::string text = fmt::format("id={}{}", m_install, query);
        return exchange([&] {
            return m_client.Post(path + "?" + text, headers(), "?" + text, "application/x-www-form-urlencoded");
        });
    }

    /// The service may end a kept connection between requests just as the next one sets out on it, before it has
    /// read a byte of it. The app's transfers then send that request again on a new connection, and so does this
    /// client, once; a request that went out on a new connection, or that failed otherwise, is not sent again.
    httplib::Result exchange(const std::function<httplib::Result()>& request) {
        const int connections = m_iConnections;
        httplib::Result reply = request();
        const bool unanswered =
            !reply && (reply.error() == httplib::Error::Write || reply.error() == httplib::Error::Read);
        if (!unanswered || m_iConnections != connections) return reply;
        m_times.resend(fmt::format("{} of {}: {}", m_sDoing, m_name, httplib::to_string(reply.error())));
        m_client.stop();
        return request();
    }

    bool timed(const std::string& kind, const std::function<httplib::Result()>& request) {
        m_sDoing = kind;
        const Clock::time_point start = Clock::now();
        const httplib::Result reply = request();
        m_times.add(kind, secondsSince(start) * 1000);
        const bool ok = reply && reply->status == 200 && !reply->body.starts_with(R"({"result":false)");
        if (!ok) {
            m_times.fail(fmt::format("{} of {}: {}", kind, m_name,
                                     reply ? std::to_string(reply->status) + " " + reply->body.substr(0, 200)
                                           : httplib::to_string(reply.error())));
        }
        return ok;
    }

    int m_number;
    std::string m_sRun;
    httplib::SSLClient m_client;
    Times& m_times;
    std::string m_install;
    std::string m_name;
    std::string m_token;
    int m_iConnections = 0;  // that the client has opened
    std::string m_sDoing;    // the kind of request under way
};

void AClassAtOnce(benchmark::State& state) {
    std::signal(SIGPIPE, SIG_IGN);  // a connection that the service has ended is seen as such, not as a signal
    const int children = static_cast<int>(state.range(0));
    std::vector<std::string> archives;
    for (std::size_t i = 0; i < std::size(kProjectSizes); ++i) {
        archives.push_back(projectArchive(kProjectSizes[i], static_cast<int>(i)));
    }
    for (auto _ : state) {
        const ServiceProcess running;
        Times times;
        std::vector<std::unique_ptr<Child>> class_;
        const std::string run = fmt::format("{:x}", std::random_device()() & 0xffffff);
        for (int i = 0; i < children; ++i) {
            class_.push_back(std::make_unique<Child>(i, run, running.port, running.certificate(), times));
        }
        // The accounts are made first, 16 at a time, and not timed.
        std::atomic<int> next = 0;
        std::vector<std::thread> makers;
        for (int i = 0; i < 16; ++i) {
            makers.emplace_back([&] {
                for (int k; (k = next++) < children;) {
                    if (!class_[k]->signUp()) times.fail(fmt::format("the account of child {}", k));
                }
            });
        }
        for (std::thread& maker : makers) maker.join();

        std::barrier ready(children + 1);
        std::vector<std::thread> threads;
        for (int i = 0; i < children; ++i) {
            threads.emplace_back([&, i] {
                ready.arrive_and_wait();
                class_[i]->attend(archives);
            });
        }
        std::atomic<bool> done = false;
        double busiest = 0;
        std::thread sampler([&] {
            double before = running.cpuSeconds();
            while (!done) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const double now = running.cpuSeconds();
                busiest = std::max(busiest, now - before);
                before = now;
            }
        });
        const double cpuBefore = running.cpuSeconds();
        ready.arrive_and_wait();
        const Clock::time_point start = Clock::now();
        for (std::thread& thread : threads) thread.join();
        const double seconds = secondsSince(start);
        const double cpu = running.cpuSeconds() - cpuBefore;
        done = true;
        sampler.join();
        state.SetIterationTime(seconds);
        times.report(state);
        state.counters["seconds"] = seconds;
        state.counters["cores"] = cpu / seconds;
        state.counters["cores_busiest"] = busiest;
        state.counters["machine_cores"] = std::thread::hardware_concurrency();
    }
}
BENCHMARK(AClassAtOnce)->Arg(30)->Arg(100)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}
