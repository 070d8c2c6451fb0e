// Signs in through the real web view, on a display server of the test's own.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "data/net/ServerUtils.h"
#include "desktop/java/GtkDialogs.h"
#include "desktop/java/JavaPart.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "service/areas/accounts/Accounts.h"
#include "service/http/Faults.h"
#include "service/http/Reply.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using data::CppUtil;

/// Xvfb on a display of its own, for as long as this lives; `display` is empty when none could start.
class DisplayServer {
public:
    DisplayServer() {
        // The server takes the first display that no other server holds, as other tests start theirs beside it, and
        // writes its number once it takes connections.
        std::array<int, 2> channel{};
        if (pipe2(channel.data(), O_CLOEXEC) != 0) return;
        const std::string written = std::to_string(channel[1]);
        m_iProcess = fork();
        if (m_iProcess == 0) {
            fcntl(channel[1], F_SETFD, 0);
            execlp("Xvfb", "Xvfb", "-displayfd", written.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(channel[1]);
        display = _readNumber(channel[0]);
        close(channel[0]);
        if (display.empty()) _stop();
    }
    ~DisplayServer() { _stop(); }

    std::string display;

private:
    /// ":N" once the server has written N, or empty when it ended first or took longer than any start does.
    static std::string _readNumber(int input) {
        constexpr auto kPatience = std::chrono::minutes(2);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::string number;
        while (!number.ends_with('\n')) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{.fd = input, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || TEMP_FAILURE_RETRY(poll(&ready, 1, static_cast<int>(left.count()))) != 1)
                return {};
            char byte = 0;
            if (TEMP_FAILURE_RETRY(read(input, &byte, 1)) != 1) return {};
            number += byte;
        }
        number.pop_back();
        return number.empty() ? std::string() : ':' + number;
    }

    void _stop() {
        if (m_iProcess <= 0) return;
        kill(m_iProcess, SIGTERM);
        waitpid(m_iProcess, nullptr, 0);
        m_iProcess = 0;
    }

    pid_t m_iProcess = 0;
};

fs::path dialogProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "vexlor-dialog";
}

class RealWebViewTest : public test::EngineTest {
protected:
    /// Signs kim in on the service's page, as a child would, and gives what the page ended with.
    std::optional<WebViewLayerCallbackData> signIn(test::LocalService& server) {
        server.withStore([](service::Store& store) { service::Accounts(store).add({.username = "kim"}, "secret1"); });
        std::optional<WebViewLayerCallbackData> result;
        {
            GtkDialogs dialogs(dialogProgram());
            Device device;
            device.certsPath = server.get().certificateFile().string();
            JavaPart java{device, dialogs, host().getRasterizer()};
            CppUtil::addWebViewLayer(
                ServerUtils::getVexlorPath("/app/signinreg") + "?id=a&ctx=signinhomestudent&orig=default",
                [&](const WebViewLayerCallbackData& data) { result = data; });
            fillInUntilEnded(server, dialogs, result);
            if (result) {
                EXPECT_FALSE(CppUtil::webViewLayerIsOpen()) << "the page ended but stays";
            }
        }
        // A page that was still open has said so as it closed, to this receiver and not to a later page's.
        const std::optional<WebViewLayerCallbackData> ended = result;
        engine::MainThread::runPosted();
        return ended;
    }

    /// Fills the form in once it is there, as often as it takes the page to load, and once a page. The page and the
    /// service answer in real time, which frames do not keep to: the wait is the one for the local service's replies.
    static void fillInUntilEnded(test::LocalService& server, GtkDialogs& dialogs,
                                 const std::optional<WebViewLayerCallbackData>& result) {
        const std::string fillIn = R"((function () {
            const name = document.querySelector('input[name=username]');
            if (!name || document.body.dataset.sent) return;
            document.body.dataset.sent = 'yes';
            name.value = 'kim';
            document.querySelector('input[name=password]').value = 'secret1';
            document.querySelector('form').submit();
        })())";
        constexpr auto kBetweenTries = std::chrono::milliseconds(100);
        auto nextTry = std::chrono::steady_clock::now();
        server.runUntil([&] {
            if (result) return true;
            if (std::chrono::steady_clock::now() >= nextTry) {
                dialogs.runScript(fillIn);
                nextTry = std::chrono::steady_clock::now() + kBetweenTries;
            }
            return false;
        });
    }

    static void expectSignedIn(const std::optional<WebViewLayerCallbackData>& result) {
        ASSERT_TRUE(result) << "the page gave no result";
        EXPECT_EQ(result->code, WebViewResult::SignedIn);
        EXPECT_THAT(result->data, testing::HasSubstr(R"("username":"kim")"));
        EXPECT_THAT(result->data, testing::HasSubstr(R"("token":")"));
    }

    void SetUp() override {
        ASSERT_FALSE(xvfb.display.empty())
            << "Xvfb did not start, so the web view cannot show (tools/setup installs it)";
        setenv("DISPLAY", xvfb.display.c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
    }

    DisplayServer xvfb;
};

TEST_F(RealWebViewTest, SignsInThroughTheServicesPage) {
    test::LocalService server;
    expectSignedIn(signIn(server));
}

TEST_F(RealWebViewTest, APageWhoseConnectionIsCutIsLoadedAgain) {
    // The page's first load, and the form sent from it, whose page comes again rather than the form going twice.
    for (const int skip : {0, 1}) {
        SCOPED_TRACE(skip ? "the form" : "the page");
        test::LocalService server;
        server.fail({.kind = service::Fault::Kind::Drop, .path = "/app/signinreg", .skip = skip});
        expectSignedIn(signIn(server));
        // What follows the cut request asks for the page. Only the order counts: a load that breaks off on its own
        // on a busy machine is tried again too.
        const std::vector<service::Request> requests = server.requests("/app/signinreg");
        ASSERT_GT(requests.size(), skip + 1u);
        EXPECT_EQ(requests[skip + 1].method, service::Method::Get) << "the form went twice";
    }
}

TEST_F(RealWebViewTest, AChildWhoLeavesAPageOnItsWayGetsWhereTheyWent) {
    // The child goes elsewhere, by a link or back, while a page is on its way: while it loads, or once its connection
    // was cut, when it most likely waits to be loaded again. The page that they went to shows a while and then ends
    // the web view; the page that they left answers only once their choice shows, and would end it elsewhere. On a busy
    // machine a tap may come to nothing, so the child taps again until their page shows.
    struct Case {
        bool back;
        bool cut;
    };
    for (const Case way : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(way.back ? "back" : "a link") + (way.cut ? ", while it waits" : ", while it loads"));
        std::atomic<bool> choiceShown = false;
        test::LocalService server;
        const auto page = [](std::string body) {
            return service::Reply::bytes("<!DOCTYPE html><html><body>" + body + "</body></html>",
                                         "text/html; charset=utf-8");
        };
        const auto serve = [&](std::string path, std::string body) {
            server.serve(std::move(path),
                         [page, body](const service::Request&, service::Store&) { return page(body); });
        };
        serve("/test/start", R"(<a id="on" href="/test/middle">on</a>)");
        serve("/test/middle", R"(<a id="on" href="/test/left">on</a> <a id="off" href="/test/chosen">off</a>)");
        serve("/test/chosen", "chosen");
        server.serve("/test/left", [&choiceShown, page](const service::Request&, service::Store&) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!choiceShown && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return page("left");
        });
        if (way.cut) server.fail({.kind = service::Fault::Kind::Drop, .path = "/test/left"});

        std::optional<std::string> ended;
        GtkDialogs dialogs(dialogProgram());
        dialogs.openPage({.url = server.url("/test/start"),
                          .endings = {server.url("/test/done"), server.url("/test/wrong")},
                          .serviceHost = server.get().address(),
                          .certsPath = server.get().certificateFile().string(),
                          .message = [&](const std::string&) { choiceShown = true; }},
                         [&ended](const std::optional<std::string>& address) {
                             engine::MainThread::post([&ended, address] { ended = address.value_or("no result"); });
                         });

        // Until the page to leave is asked for, the child follows the links on; then goes elsewhere, once.
        const std::string walkOn = R"((function () {
            const on = document.getElementById('on');
            if (on && !document.body.dataset.on) { document.body.dataset.on = 'yes'; on.click(); }
        })())";
        const std::string elsewhere = R"((function () {
            const path = location.pathname, seen = document.body.dataset;
            if (path === '/test/left') location.href = '/test/wrong';
            if (path === ')" + std::string(way.back ? "/test/start" : "/test/chosen") +
                                      R"(' && !seen.stays) {
                seen.stays = 'yes';
                window.webkit.messageHandlers.vexlor.postMessage({shown: path});
                setTimeout(() => { location.href = '/test/done'; }, 1500);
            }
            const off = document.getElementById('off');
            if ()" + std::string(way.back ? "false" : "true") +
                                      R"( && off) off.click();
        })())";
        constexpr auto kBetweenTries = std::chrono::milliseconds(100);
        // A cut connection has to reach the web view first, which takes it a moment.
        const auto untilGone = way.cut ? kBetweenTries : std::chrono::milliseconds(0);
        auto nextTry = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> asked;
        bool wentElsewhere = false;
        server.runUntil([&] {
            if (ended) return true;
            if (!asked && !server.requests("/test/left").empty()) asked = std::chrono::steady_clock::now();
            if (!wentElsewhere && asked && std::chrono::steady_clock::now() >= *asked + untilGone) {
                wentElsewhere = true;
                nextTry = std::chrono::steady_clock::now();
            }
            if (std::chrono::steady_clock::now() >= nextTry) {
                if (wentElsewhere && way.back && !choiceShown && dialogs.canGoBack()) dialogs.goBack();
                dialogs.runScript(wentElsewhere ? elsewhere : walkOn);
                nextTry = std::chrono::steady_clock::now() + kBetweenTries;
            }
            return false;
        });
        EXPECT_EQ(ended, server.url("/test/done"));
        EXPECT_TRUE(choiceShown) << "the page's message did not arrive";
        dialogs.closePage();
        engine::MainThread::runPosted();
    }
}

}
}
