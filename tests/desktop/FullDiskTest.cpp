// The app on a small file system that fills up: saving, painting, syncing and installing each say that they failed,
// and what was saved before stays whole.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "desktop/host/Host.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ZipReader.h"
#include "tests/desktop/DriverProcess.h"
#include "tests/engine/support/TempFolder.h"
#include "util/JsonUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProject = "device/_docs/projects/a1a1a1a1a1a1a1a1a1a1a1a1/index.json";
constexpr std::string_view kOther = "device/_docs/projects/b2b2b2b2b2b2b2b2b2b2b2b2/index.json";
constexpr std::string_view kFixture = "tests/journeys/fixtures/saving";

class FullDiskTest : public testing::Test {
protected:
    void SetUp() override {
        // A mount namespace of this process alone, so that the small file system is seen by it and its children.
        DriverProcess::program();
        if (unshare(CLONE_NEWNS) != 0 || !keepMountsToThisNamespace()) {
            FAIL() << "a small file system cannot be mounted here (" << std::strerror(errno)
                   << "): this test needs root";
        }
        fs::create_directories(data);
        if (mount("tmpfs", data.c_str(), "tmpfs", 0, fmt::format("size={}m", megabytes).c_str()) != 0) {
            FAIL() << "no tmpfs can be mounted here: " << std::strerror(errno);
        }
        fs::copy(fs::path(kFixture), data, fs::copy_options::recursive);
    }
    void TearDown() override {
        app.reset();
        if (fs::exists(data)) umount2(data.c_str(), MNT_DETACH);
    }

    /// Makes the mounts of the new namespace private, so that the small file system goes nowhere else. In a chroot
    /// the root is no mount point of its own: then each mount point that the process sees is made private.
    static bool keepMountsToThisNamespace() {
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) return true;
        if (errno != EINVAL) return false;
        std::ifstream mounts("/proc/self/mountinfo");
        std::string line;
        while (std::getline(mounts, line)) {
            // "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT ...", with a space in a path written as \040.
            std::istringstream fields(line);
            std::string skipped;
            std::string point;
            fields >> skipped >> skipped >> skipped >> skipped >> point;
            for (size_t at = point.find('\\'); at != std::string::npos; at = point.find('\\', at + 1)) {
                point.replace(at, 4, 1, static_cast<char>(std::stoi(point.substr(at + 1, 3), nullptr, 8)));
            }
            if (mount(nullptr, point.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        }
        return true;
    }

    std::string read(std::string_view name) const {
        return engine::FileUtils::sharedInstance()->getFileData((data / name).string()).value_or("");
    }

    /// Fills the file system to its last byte.
    void fill() {
        std::ofstream filler(data / "filler", std::ios::binary | std::ios::app);
        const std::string block(size_t{64} * 1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        std::ofstream crumbs(data / "crumbs", std::ios::binary | std::ios::app);
        while (crumbs.put('x') && crumbs.flush()) {
        }
    }
    /// From the start of the app to the first project's code.
    void toTheEditor() {
        for (const std::string& line : kToTheFirstProjectsCode) running().run(line);
    }
    void makeRoom() { fs::remove(data / "filler"); }
    DriverProcess& running() {
        if (!app) throw std::logic_error("the app has not started");
        return *app;
    }
    /// The driver's `store`: how far the learner has come, and whether it reads.
    struct Progress {
        bool readable = false;
        int modules = 0;
        int stars = 0;
    };
    Progress progress() {
        const util::JsonDocument store = running().run("store");
        return {util::JsonUtils::getBoolean(store, "progress"), util::JsonUtils::getInteger(store, "modules"),
                util::JsonUtils::getInteger(store, "stars")};
    }
    std::string colorAt(const std::string& point) {
        return util::JsonUtils::getString(running().run("pixel " + point), "color");
    }

    /// The megabytes that the app needs here before the disk fills: the saved projects, every file of the archives
    /// that a start unpacks, each on whole blocks, and one megabyte for the database and what the first screens
    /// fetch. A start unpacks the media library beside the one that is there before it swaps them, so that counts
    /// twice; without it, there is room for all the rest but not for the library.
    static int roomForTheApp(bool withMediaLibrary) {
        constexpr uintmax_t kBlock = 4096;
        constexpr uintmax_t kMegabyte = uintmax_t{1} << 20;
        const auto onBlocks = [](uintmax_t size) { return (size + kBlock - 1) / kBlock * kBlock; };
        uintmax_t bytes = kMegabyte;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(kFixture))
            if (file.is_regular_file()) bytes += onBlocks(file.file_size());
        const std::pair<std::string_view, int> archives[] = {
            {"seed.zip", 1}, {"templates.zip", 1}, {"medialib.zip", withMediaLibrary ? 2 : 0}};
        for (const auto& [name, times] : archives) {
            const fs::path archive = Host::getInstallFolder() / "assets" / name;
            const std::optional<engine::ZipReader> reader = engine::ZipReader::open(archive.string());
            if (!reader) throw std::runtime_error("the app's package has no " + archive.string());
            for (const engine::ZipReader::Entry& entry : reader->entries()) bytes += times * onBlocks(entry.size);
        }
        return static_cast<int>((bytes + kMegabyte - 1) / kMegabyte);
    }

    /// Room for the app, and for a course besides in the tests that install one first.
    int megabytes = roomForTheApp(true);

    test::TempFolder folder;
    fs::path data = folder.path("data");
    fs::path service = folder.path("service");
    std::optional<DriverProcess> app;
};

TEST_F(FullDiskTest, EachWriteSaysItFailedAndLosesNothing) {
    app.emplace(data, std::vector<std::string>{"--service-data", service.string()});
    toTheEditor();
    app->run("drag \"on start\" 900,700");
    const std::string saved = read(kProject);
    const std::string other = read(kOther);
    ASSERT_FALSE(saved.empty());
    fill();

    // Keeping a drawing says that it failed.
    app->run("tap ide/add.png");
    app->run("wheel City 10");
    app->run("tap Draw");
    app->run("tap paint/paint-toolBrush.png");
    app->run("drag 1000,800 1300,900");
    app->run("frames 10");
    // Across the stroke, and beside it on the bare canvas.
    const std::string drawn = colorAt("1150,850");
    ASSERT_NE(drawn, colorAt("1150,1000"));
    app->run("tap controls/button-back.png");
    app->run("tap PAINT_CONFIRM_YES");
    app->run("wait PAINT_SAVE_FAILED");
    app->run("tap TEXT_OK");
    app->run("frames 60");
    // The drawing is still there to be kept or thrown away, on the canvas itself.
    EXPECT_EQ(colorAt("1150,850"), drawn);
    app->run("tap controls/button-back.png");
    app->run("wait PAINT_CONFIRM_TEXT");
    app->run("tap PAINT_CONFIRM_NO");
    app->run("frames 60");

    // So does saving the project, and the document stays as it was.
    app->run("key back");
    app->run("wait \"Save your project?\"");
    app->run("tap Save");
    app->run("wait TEXT_PROJECT_SAVE_FAILED");
    EXPECT_EQ(read(kProject), saved);
    app->run("tap TEXT_OK");
    app->run("frames 60");

    // The editor goes on answering, and with room again the change is saved, and it waits to be sent.
    app->run("tap ide/add.png");
    app->run("wait City");
    app->run("key back");
    app->run("frames 60");
    app->run("drag \"on start\" 900,450");
    app->run("frames 20");
    makeRoom();
    app->run("key back");
    app->run("wait \"Save your project?\"");
    app->run("tap Save");
    app->run("until screen == qvmyprojectselector screen");
    const std::string changed = read(kProject);
    EXPECT_NE(changed, saved);
    // It opens again, and leaves at once with nothing changed.
    app->run("frames 60");
    app->run("tap 1228,1000");
    app->run("wait ide/stage-selected.png");
    app->run("frames 30");
    app->run("key back");
    app->run("until screen == qvmyprojectselector screen");
    EXPECT_EQ(read(kProject), changed);
    fill();

    // Sending it reaches the service but cannot record that here: it stays marked to be sent, and whole.
    app->run("frames 30");
    app->run("await-replies");
    app->run("tap cloud-sync-icon.png@1");
    app->run("await-replies");
    app->run("frames 60");
    app->run("await-replies");
    EXPECT_EQ(read(kProject), changed);
    EXPECT_EQ(read("device/_docs/projects/a1a1a1a1a1a1a1a1a1a1a1a1/syncing.txt"), "DSND");

    // A course does not install, and says why.
    app->run("crash");
    app->run("wait mvo-splash-3x.png");
    app->run("until screen == home screen");
    app->run("tap common/home/firststeps/button.png");
    app->run("until screen == coursedownloader screen");
    app->run("tap TEXT_DOWNLOAD");
    app->run("wait TEXT_COURSE_LOW_DISK_SPACE_ERROR");
    EXPECT_FALSE(fs::exists(data / "device/_app/courses/58c85737af923147148b45e0/course.json"));

    EXPECT_EQ(read(kOther), other);
    app->run("crash");
    app->run("wait mvo-splash-3x.png");
    const util::JsonDocument store = app->run("store");
    EXPECT_EQ(util::JsonUtils::find(store, "opened")->Size(), 2U);
    EXPECT_TRUE(util::JsonUtils::getBoolean(store, "progress"));
}

TEST_F(FullDiskTest, ADamagedDatabaseStaysAsItIsUntilThereIsRoomAndCostsNoProject) {
    app.emplace(data, std::vector<std::string>{"--service-data", service.string()});
    app->run("wait mvo-splash-3x.png");
    app->run("until screen == home screen");
    app->run("damage device/_docs/userdata.dat junk");
    // As if the service had it: the clean-up of an installation's first start would delete it.
    std::ofstream(data / "device/_docs/projects/b2b2b2b2b2b2b2b2b2b2b2b2/remote.txt") << "1700000300";
    const auto kept = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data / "device/_docs"))
            if (entry.path().filename().string() != "userdata.dat") names.push_back(entry.path().filename());
        return names;
    };
    fill();

    // It cannot be made anew, and the preferences do not read: nothing is done that they might have said was done.
    app->run("crash");
    app->run("wait mvo-splash-3x.png");
    app->run("until screen == home screen");
    EXPECT_TRUE(fs::exists(data / kOther));
    EXPECT_THAT(kept(), testing::ElementsAre("projects"));

    makeRoom();
    app->run("crash");
    app->run("wait mvo-splash-3x.png");
    app->run("until screen == home screen");
    EXPECT_TRUE(fs::exists(data / kOther));
    EXPECT_THAT(kept(), testing::UnorderedElementsAre("projects", testing::StartsWith("userdata.dat.damaged-")));
    const util::JsonDocument store = app->run("store");
    EXPECT_EQ(util::JsonUtils::find(store, "opened")->Size(), 2U);
    EXPECT_TRUE(util::JsonUtils::getBoolean(store, "progress"));
}

class FullDiskLibraryTest : public FullDiskTest {
protected:
    FullDiskLibraryTest() { megabytes = roomForTheApp(false); }
};

TEST_F(FullDiskLibraryTest, AMediaLibraryWithoutRoomSaysSoWhereItsThemesGoAndComesWithRoom) {
    app.emplace(data, std::vector<std::string>{"--service-data", service.string()});
    toTheEditor();
    EXPECT_FALSE(fs::exists(data / "device/_app/medialib"));
    app->run("tap ide/add.png");
    app->run("wait TEXT_MEDIA_LIBRARY_NOT_UNPACKED");
    app->run("absent City");
    // Drawing needs no library.
    app->run("wait Draw");
    app->run("tap controls/dialog-close.png");
    app->run("frames 60");

    // With room, the next start unpacks it.
    ASSERT_EQ(mount(nullptr, data.c_str(), nullptr, MS_REMOUNT, fmt::format("size={}m", roomForTheApp(true)).c_str()),
              0)
        << std::strerror(errno);
    app->run("crash");
    toTheEditor();
    app->run("tap ide/add.png");
    app->run("wheel City 10");
    app->run("absent TEXT_MEDIA_LIBRARY_NOT_UNPACKED");
}

class FullDiskLessonTest : public FullDiskTest {
protected:
    FullDiskLessonTest() { megabytes = 96; }
};

TEST_F(FullDiskLessonTest, TheEndOfALessonOnAFullDiskLosesNoEarlierProgressAndTheCourseGoesOn) {
    app.emplace(data, std::vector<std::string>{"--service-data", service.string()});
    for (const char* line :
         {"wait mvo-splash-3x.png", "until screen == home screen", "tap common/home/firststeps/button.png",
          "until screen == coursedownloader screen", "tap TEXT_DOWNLOAD", "wait TEXT_COURSE_DOWNLOAD_START_COURSE",
          "tap TEXT_COURSE_DOWNLOAD_START_COURSE"}) {
        app->run(line);
    }
    for (const std::string& line : kToTheFirstPuzzleSolved) app->run(line);
    for (const char* line : {"tap ide/play.png", "wait \"Great job!\"", "frames 240", "tap course/button-forward.png",
                             "wait \"turn right\"", "frames 60"}) {
        app->run(line);
    }
    // The introduction and the first puzzle, with its stars.
    const Progress before = progress();
    ASSERT_TRUE(before.readable);
    ASSERT_GE(before.modules, 2);
    ASSERT_GT(before.stars, 0);
    fill();

    // The next puzzle is solved on a full disk: step, turn right, step, step.
    for (const char* line :
         {"drag 60,1290 440,1170", "frames 20", "drag 60,1410 440,1068", "frames 20", "drag 60,1410 440,966",
          "frames 30", "tap ide/play.png", "wait \"Great job!\"", "frames 240", "tap course/button-forward.png",
          "wait \"4\"", "frames 60", "key back", "wait TEXT_CONFIRM_LEAVEPUZZLE", "tap TEXT_CONFIRM_YES",
          "until screen == coursemoduleselector screen", "wait course/module-icon-star-small-fill.png"}) {
        app->run(line);
    }
    const Progress full = progress();
    EXPECT_TRUE(full.readable);
    EXPECT_GE(full.modules, before.modules);
    EXPECT_GE(full.stars, before.stars);

    // A new start on the full disk finds all that was kept before.
    app->run("crash");
    app->run("wait mvo-splash-3x.png");
    const Progress after = progress();
    EXPECT_TRUE(after.readable);
    EXPECT_GE(after.modules, before.modules);
    EXPECT_GE(after.stars, before.stars);
    app->run("until screen == home screen");
    app->run("tap common/home/firststeps/button.png");
    app->run("until screen == coursechapterselector screen");
    app->run("tap \"First steps\"");
    app->run("until screen == coursemoduleselector screen");
    app->run("wait course/module-icon-star-small-fill.png");
}

}
}
