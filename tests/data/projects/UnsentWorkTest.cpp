// Whether a folder holds work that the service has not seen, told by the work itself, whatever the small files that
// say where it stands managed to record.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "tests/data/projects/StoreTest.h"
#include "util/files/Files.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using data::ProjectItem;

class UnsentWorkTest : public StoreTest {
protected:
    static std::string folder(std::string_view name) {
        return ProjectItem::getUserProjectParentDir() + std::string(name) + '/';
    }
};

void write(const std::string& file, std::string_view bytes) {
    ASSERT_TRUE(runtime::Utils::write(file, bytes)) << file;
}

TEST_F(UnsentWorkTest, TheWorkItselfTellsWhetherTheServiceHasSeenIt) {
    const FileTree synced = {{"index.json", projectDocument("Robot")},
                             {"level/1/index.json", "{}"},
                             {"level/1/screenshot.png", "level"},
                             {"assets/cat.png", "cat"},
                             {"commit/dog.png", "dog"},
                             {"screenshot.png", "picture"},
                             {"summary.json", "{}"},
                             {"auth.txt", "AUTH"},
                             {"remote.txt", "1000"}};
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> after;  ///< what happens once the folder was in step
        bool unsent;
    };
    const std::vector<Case> cases = {
        {"as it came", [](const std::string&) {}, false},
        // A save that wrote its document and none of the marks after it, as on a nearly full disk.
        {"document saved", [](const std::string& dir) { write(dir + "index.json", projectDocument("Robot 2")); }, true},
        {"level saved", [](const std::string& dir) { write(dir + "level/1/index.json", "{\"a\":1}"); }, true},
        {"level added",
         [](const std::string& dir) {
             fs::create_directories(dir + "level/2");
             write(dir + "level/2/index.json", "{}");
         },
         true},
        {"picture painted anew", [](const std::string& dir) { write(dir + "assets/cat.png", "tabby"); }, true},
        {"picture added", [](const std::string& dir) { write(dir + "commit/owl.png", "owl"); }, true},
        {"picture gone", [](const std::string& dir) { fs::remove(dir + "assets/cat.png"); }, true},
        // What went up moves from "commit/" to "assets/", and is still the same work.
        {"sent media moved", [](const std::string& dir) { fs::rename(dir + "commit/dog.png", dir + "assets/dog.png"); },
         false},
        {"screenshots, summary and marks",
         [](const std::string& dir) {
             write(dir + "screenshot.png", "another");
             write(dir + "level/1/screenshot.png", "another");
             write(dir + "summary.json", "{\"likes\":3}");
             write(dir + "auth.txt", "ANON");
             write(dir + "remote.txt", "2000");
             write(dir + "syncing.txt", "DRCV");
         },
         false},
        {"record without a digest", [](const std::string& dir) { write(dir + "synced.txt", "- 7"); }, true},
        {"record damaged", [](const std::string& dir) { write(dir + "synced.txt", "not a digest"); }, true},
        {"record gone, work as it came", [](const std::string& dir) { fs::remove(dir + "synced.txt"); }, false},
    };
    for (const Case& c : cases) {
        makeProject(c.name, "Robot", synced);
        const std::string dir = folder(c.name);
        ASSERT_TRUE(ProjectItem::recordInStep(dir, 7)) << c.name;
        EXPECT_FALSE(ProjectItem::holdsUnsentWork(dir)) << c.name;
        c.after(dir);
        EXPECT_EQ(ProjectItem::holdsUnsentWork(dir), c.unsent) << c.name;
    }
    EXPECT_EQ(ProjectItem::readSyncRecord(folder("as it came")).version, 7);
}

TEST_F(UnsentWorkTest, AFolderFromBeforeTheRecordIsReadByWhenItsWorkChanged) {
    const auto setTime = [](const std::string& file, int64_t seconds) {
        fs::last_write_time(
            file, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    };
    // Synced: the last download or upload wrote "remote.txt" after the work.
    makeProject("synced", "Robot", {{"remote.txt", "1000"}, {"commit/dog.png", "dog"}});
    setTime(folder("synced") + "index.json", 1'700'000'000);
    setTime(folder("synced") + "commit/dog.png", 1'700'000'000);
    setTime(folder("synced") + "remote.txt", 1'700'000'001);
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(folder("synced")));
    // Saved later, with none of the marks written.
    setTime(folder("synced") + "commit/dog.png", 1'700'000'100);
    EXPECT_TRUE(ProjectItem::holdsUnsentWork(folder("synced")));

    // Never sent at all: one of the user's projects is work of the child's; another person's in a cache is not.
    makeProject("new", "Robot");
    EXPECT_TRUE(ProjectItem::holdsUnsentWork(folder("new")));
    const ProjectItem* sample = makeCachedProject("explore/games/a");
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(sample->getDirWithSingleSlash()));
    // A placeholder has no work yet.
    makeProjectFolder(folder("placeholder"), {{"placeholder.txt", "Robot"}, {"remote.txt", "1000"}});
    EXPECT_FALSE(ProjectItem::holdsUnsentWork(folder("placeholder")));
}

}
}
