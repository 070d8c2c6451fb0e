// Signs in through the real web view, on a display server of the test's own.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "data/net/ServerUtils.h"
#include "desktop/java/GtkDialogs.h"
#include "desktop/java/JavaPart.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "service/areas/accounts/Accounts.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using data::CppUtil;

/// Xvfb on the first free display, for as long as this lives; `display` is empty when none could start.
class DisplayServer {
public:
    DisplayServer() {
        for (int number = 90; number < 100 && display.empty(); ++number) {
            const fs::path socket = fmt::format("/tmp/.X11-unix/X{}", number);
            if (fs::exists(socket)) continue;
            m_iProcess = fork();
            if (m_iProcess == 0) {
                const std::string name = fmt::format(":{}", number);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
                _exit(127);
            }
            for (int i = 0; i < 400 && !fs::exists(socket); ++i) usleep(50'000);
            if (fs::exists(socket)) {
                display = fmt::format(":{}", number);
            } else {
                _stop();
            }
        }
    }
    ~DisplayServer() { _stop(); }

    std::string display;

private:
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
    DisplayServer xvfb;
};

TEST_F(RealWebViewTest, SignsInThroughTheServicesPage) {
    ASSERT_FALSE(xvfb.display.empty()) << "Xvfb did not start, so the web view cannot show (tools/setup installs it)";
    setenv("DISPLAY", xvfb.display.c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);

    test::LocalService server;
    server.withStore([](service::Store& store) { service::Accounts(store).add({.username = "kim"}, "secret1"); });
    GtkDialogs dialogs(dialogProgram());
    Device device;
    device.certsPath = server.get().certificateFile().string();
    JavaPart java{device, dialogs, host().getRasterizer()};

    std::optional<WebViewLayerCallbackData> result;
    CppUtil::addWebViewLayer(ServerUtils::getVexlorPath("/app/signinreg") + "?id=a&ctx=signinhomestudent&orig=default",
                             [&](const WebViewLayerCallbackData& data) { result = data; });

    // The page is filled in once its form is there, as often as it takes the page to load.
    const std::string fillIn = R"((function () {
        const name = document.querySelector('input[name=username]');
        if (!name || document.body.dataset.sent) return;
        document.body.dataset.sent = 'yes';
        name.value = 'kim';
        document.querySelector('input[name=password]').value = 'secret1';
        document.querySelector('form').submit();
    })())";
    setPatience(std::chrono::seconds(60));
    waitUntil(
        [&] {
            if (!result) dialogs.runScript(fillIn);
            usleep(100'000);
            return result.has_value();
        },
        "the end of the sign-in page");

    if (!result) FAIL() << "the page gave no result";
    EXPECT_EQ(result->code, WebViewResult::SignedIn);
    EXPECT_THAT(result->data, testing::HasSubstr(R"("username":"kim")"));
    EXPECT_THAT(result->data, testing::HasSubstr(R"("token":")"));
    EXPECT_FALSE(CppUtil::webViewLayerIsOpen());
}

}
}
