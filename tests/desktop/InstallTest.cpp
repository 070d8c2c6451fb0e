// The programs as `cmake --install` lays them out, started from their prefix as a user would.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>

#include "desktop/host/Host.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/engine/support/TempFolder.h"

namespace desktop {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr auto kToHome = R"(
    wait mvo-splash-3x.png
    until screen == home screen
    wait TEXT_HOME_PROJECTS
    screen
    fetch /app/getmedialib
    expect success == true
    expect body like 'PK*'
)";

class InstallTest : public testing::Test {
protected:
    /// Installs the build that this test belongs to into a folder whose name needs quoting, then moves it away,
    /// so that nothing can be found where it was installed, nor in the build folder.
    void SetUp() override {
        const std::filesystem::path build = Host::getInstallFolder();
        ASSERT_EQ(shell(fmt::format("cmake --install '{}' --prefix 'installed prefix' >install.log", build.string())),
                  0)
            << file("log");
        entry = file("installed prefix/share/applications/vexlor.desktop");
        ASSERT_EQ(shell("mv 'installed prefix' moved"), 0);
    }

    /// Runs a shell script in the test's folder, with no display and no sound device, and gives its exit status.
    int shell(std::string_view script) {
        const std::string line = fmt::format(
            "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=$PWD/share SDL_VIDEODRIVER=offscreen "
            "SDL_AUDIODRIVER=none LANGUAGE= LC_ALL=C.UTF-8 bash '{}' >out 2>log",
            folder.path(), folder.write("script", script));
        return WEXITSTATUS(std::system(line.c_str()));
    }
    std::string file(std::string_view name) {
        return engine::FileUtils::sharedInstance()->getFileData(folder.path(name)).value_or("");
    }

    test::TempFolder folder;
    std::string entry;
};

TEST_F(InstallTest, TheDesktopFindsTheProgramItsEntryAndItsIcon) {
    EXPECT_THAT(entry, HasSubstr(fmt::format("\nExec=\"{}installed prefix/bin/vexlor\"\n", folder.path())));
    EXPECT_THAT(entry, HasSubstr("\nIcon=vexlor\n"));
    folder.write("share/applications/vexlor.desktop", entry);
    EXPECT_EQ(
        shell(
            "! command -v desktop-file-validate >/dev/null || desktop-file-validate share/applications/vexlor.desktop"),
        0)
        << file("out");
    EXPECT_EQ(file("out"), "");

    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const auto icon =
            engine::Image::load(folder.path(fmt::format("moved/share/icons/hicolor/{0}x{0}/apps/vexlor.png", size)));
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->getWidth(), size);
        EXPECT_EQ(icon->getHeight(), size);
    }
    EXPECT_THAT(file("moved/share/icons/hicolor/scalable/apps/vexlor.svg"), testing::StartsWith("<svg "));
    EXPECT_EQ(shell("readlink moved/bin/vexlor moved/bin/vexlor-service"), 0);
    EXPECT_EQ(file("out"), "../lib/vexlor/bin/vexlor\n../lib/vexlor/bin/vexlor-service\n");
}

TEST_F(InstallTest, TheInstalledAppReachesHomeOnItsOwnService) {
    folder.write("commands", kToHome);
    EXPECT_EQ(shell("moved/lib/vexlor/bin/vexlor-drive --data data --strict <commands"), 0)
        << file("log") << file("out");
    EXPECT_THAT(file("out"), HasSubstr(R"("screen":"home")"));
    EXPECT_THAT(file("log"), Not(HasSubstr("Running offline")));

    // The program that the entry starts, through its link, until a signal ends it.
    EXPECT_EQ(shell(R"(
        moved/bin/vexlor --data own 2>window & window=$!
        until grep -q 'user data' window; do kill -0 $window || exit 9; sleep 0.05; done
        kill -TERM $window; wait $window)"),
              0)
        << file("window");
}

TEST_F(InstallTest, AClassSharesTheServiceThatTheTeacherStarts) {
    folder.write("commands", kToHome);
    EXPECT_EQ(shell(R"(
        moved/bin/vexlor-service --data class --listen 127.0.0.1:0 >service & service=$!
        trap 'kill $service' EXIT
        until grep -q '^Listening on ' service; do kill -0 $service || exit 9; sleep 0.05; done
        address=$(sed -n 's/^Listening on //p' service)
        for child in ada bo; do
            moved/lib/vexlor/bin/vexlor-drive --data $child --service $address --ca class/certificate.pem --strict \
                <commands || exit 1
        done)"),
              0)
        << file("log") << file("out");
    EXPECT_THAT(file("out"), HasSubstr(R"("screen":"home")"));
}

}
}
