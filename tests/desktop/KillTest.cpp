// The app killed at random moments of saving, syncing and installing, as the system ends an app without warning:
// afterwards every project that opened before still opens, the course progress reads, and a course is installed
// whole or not at all.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "tests/desktop/DriverProcess.h"
#include "tests/engine/support/TempFolder.h"
#include "util/JsonUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using util::JsonUtils;

constexpr std::string_view kCourse = "58c85737af923147148b45e0";

/// Commands that lead up to the moment, answered one by one, and those during which the kill comes, sent at once.
struct Operation {
    std::string_view name;
    std::vector<std::string> prelude;
    std::vector<std::string> act;
};

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<std::string> kToTheEditor =
    joined(kToTheFirstProjectsCode, {"drag \"on start\" 900,700", "frames 20"});

const std::vector<Operation> kOperations = {
    {"save",
     joined(kToTheEditor, {"tap controls/button-back.png", "wait \"Save your project?\""}),
     {"tap Save", "frames 60"}},
    {"save on going to the background", kToTheEditor, {"background", "frames 30"}},
    {"sync",
     {"wait mvo-splash-3x.png", "until screen == home screen"},
     {"tap TEXT_HOME_PROJECTS", "until screen == qvmyprojectselector screen", "wait \"Rocket Race\"", "frames 30",
      "await-replies", "tap cloud-sync-icon.png@1", "await-replies", "frames 60", "await-replies"}},
    {"course install",
     {"wait mvo-splash-3x.png", "until screen == home screen"},
     {"tap common/home/firststeps/button.png", "until screen == coursedownloader screen", "tap TEXT_DOWNLOAD",
      "wait TEXT_COURSE_DOWNLOAD_START_COURSE"}},
    // The first puzzle, once its introduction has been seen, is solved again: its end writes the module's progress.
    {"lesson's end",
     {"wait mvo-splash-3x.png", "until screen == home screen", "tap common/home/firststeps/button.png",
      "until screen == coursechapterselector screen", "frames 120", "tap \"First steps\"",
      "until screen == coursemoduleselector screen", "frames 60", "tap 2", "until screen == coursepuzzleplayer screen",
      "tap \"Start playing\"", "frames 60", "drag 121,1412 500,1250", "frames 30", "drag 121,1412 481,1174",
      "frames 30"},
     {"tap ide/play.png", "wait \"Great job!\"", "frames 60", "tap course/button-levels.png",
      "until screen == coursemoduleselector screen", "frames 30"}},
    // "Don't save" after the save on going to the background puts back what was kept before.
    {"return of the version kept before",
     joined(kToTheEditor, {"background", "frames 10", "foreground", "frames 30", "tap controls/button-back.png",
                           "wait \"Save your project?\"", "frames 30"}),
     {"tap TEXT_NOSAVE", "until screen == qvmyprojectselector screen", "frames 30"}},
};

std::vector<std::string> listOf(const util::JsonValue& reply, std::string_view field) {
    std::vector<std::string> texts;
    if (const util::JsonValue* list = JsonUtils::find(reply, field); list && list->IsArray())
        for (const auto& text : list->GetArray()) texts.emplace_back(JsonUtils::view(text));
    return texts;
}

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

class KillTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path("tests/journeys/fixtures/saving"), data, fs::copy_options::recursive);
        opened = look().opened;
        ASSERT_EQ(opened.size(), 2U);
    }

    struct Look {
        std::vector<std::string> opened;
        std::vector<std::string> damaged;
        bool progress = false;
        int modules = 0;
        int stars = 0;
    };

    /// What a new process finds on the device.
    Look look() {
        DriverProcess app(data);
        const util::JsonDocument store = app.run("store");
        EXPECT_EQ(app.finish(), 0);
        return {listOf(store, "opened"), listOf(store, "damaged"), JsonUtils::getBoolean(store, "progress"),
                JsonUtils::getInteger(store, "modules"), JsonUtils::getInteger(store, "stars")};
    }

    fs::path course() const { return data / "device/_app/courses" / kCourse; }

    /// The prelude, then the act; with `killAfter` the process is killed that long after the act was sent. Gives how
    /// long the act took when it ran to its end, else nothing.
    std::optional<std::chrono::microseconds> perform(const Operation& operation,
                                                     std::optional<std::chrono::microseconds> killAfter) {
        if (beforeEach) beforeEach();
        DriverProcess app(data);
        for (const std::string& line : operation.prelude) app.run(line);
        if (afterPrelude) afterPrelude();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& line : operation.act) app.send(line);
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            app.kill();
            app.finish();
            return std::nullopt;
        }
        for (const std::string& line : operation.act) {
            util::JsonDocument reply;
            if (!app.reply(reply) || !JsonUtils::getBoolean(reply, "ok")) {
                ADD_FAILURE() << operation.name << ": \"" << line
                              << "\" failed: " << JsonUtils::getString(reply, "error");
                return std::nullopt;
            }
        }
        const auto took = std::chrono::steady_clock::now() - start;
        app.finish();
        return std::chrono::duration_cast<std::chrono::microseconds>(took);
    }

    /// Every project that opened still opens, the progress reads and has lost nothing, and a course that is there
    /// reads whole.
    void expectNothingLost(std::string_view when) {
        const Look now = look();
        EXPECT_THAT(now.damaged, testing::IsEmpty()) << when;
        for (const std::string& id : opened) EXPECT_THAT(now.opened, testing::Contains(id)) << when;
        EXPECT_TRUE(now.progress) << when;
        EXPECT_GE(now.modules, modules) << when << ": completed modules were lost";
        EXPECT_GE(now.stars, stars) << when << ": stars were lost";
        modules = std::max(modules, now.modules);
        stars = std::max(stars, now.stars);
        if (fs::exists(course())) {
            util::JsonDocument manifest;
            EXPECT_TRUE(JsonUtils::read(manifest, (course() / "course.json").string()) && manifest.IsObject())
                << when << ": the course is there but its manifest does not read";
        }
        opened = now.opened;
        if (afterLook) afterLook(when);
    }

    /// `kills` unless VEXLOR_KILLS says otherwise; `length` is how long the act took when it last ran whole.
    void killAtRandom(const Operation& operation, int kills = 6,
                      std::optional<std::chrono::microseconds> length = std::nullopt);

    std::function<void()> beforeEach;
    std::function<void()> afterPrelude;
    std::function<void(std::string_view when)> afterLook;

    test::TempFolder folder;
    fs::path data = folder.path("data");
    std::vector<std::string> opened;
    int modules = 0;
    int stars = 0;
};

/// Each operation runs once to its end first, which says how long the moments last that the kills may hit; then it is
/// killed at random moments of that span, and each time a new process looks at what is left.
void KillTest::killAtRandom(const Operation& operation, int kills, std::optional<std::chrono::microseconds> length) {
    const int seed = fromEnvironment("VEXLOR_RANDOM_SEED", 1);
    kills = fromEnvironment("VEXLOR_KILLS", kills);
    std::mt19937 random(static_cast<unsigned>(seed));

    if (!length) {
        length = perform(operation, std::nullopt);
        if (!length) FAIL() << operation.name;
        expectNothingLost(fmt::format("after a whole {}", operation.name));
    }
    for (int kill = 1; kill <= kills && !HasFailure(); ++kill) {
        const auto after =
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, length->count() * 11 / 10)(random));
        perform(operation, after);
        expectNothingLost(
            fmt::format("seed {}, kill {}: {} ms into the {}", seed, kill, after.count() / 1000, operation.name));
    }
}

TEST_F(KillTest, WhileSaving) {
    killAtRandom(kOperations[0]);
}

TEST_F(KillTest, WhileSavingOnGoingToTheBackground) {
    killAtRandom(kOperations[1]);
}

TEST_F(KillTest, WhileSyncing) {
    // Both projects have changes to send, each time, as after a save.
    beforeEach = [this] {
        for (const std::string& id : opened) {
            std::ofstream(data / "device/_docs/projects" / id / "syncing.txt") << "DSND";
        }
    };
    killAtRandom(kOperations[2]);
}

TEST_F(KillTest, WhileMakingADamagedDatabaseAnew) {
    // Every start finds the database overwritten after its header, and makes it anew.
    const fs::path file = data / "device/_docs/userdata.dat";
    beforeEach = [file] {
        std::fstream database(file, std::ios::binary | std::ios::in | std::ios::out);
        database.seekp(100);
        database << std::string(8192, 'j');
    };
    killAtRandom({"start on a damaged database", {}, {"wait mvo-splash-3x.png", "until screen == home screen"}});
}

TEST_F(KillTest, WhileInstallingACourse) {
    // The install is from scratch each time.
    beforeEach = [this] { fs::remove_all(course()); };
    killAtRandom(kOperations[3]);
    if (HasFailure()) return;
    // In the end it installs whole.
    EXPECT_TRUE(perform(kOperations[3], std::nullopt));
    EXPECT_TRUE(fs::exists(course() / "course.json"));
}

TEST_F(KillTest, WhileWritingTheEndOfALesson) {
    ASSERT_TRUE(perform(kOperations[3], std::nullopt));
    const Operation first{
        "first lesson",
        joined({"wait mvo-splash-3x.png", "until screen == home screen", "tap common/home/firststeps/button.png"},
               kToTheFirstPuzzleSolved),
        kOperations[4].act};
    // Its act is the same as that of the later rounds.
    const auto length = perform(first, std::nullopt);
    ASSERT_TRUE(length);
    expectNothingLost("after the first lesson");
    // The introduction and the puzzle, with the puzzle's stars.
    ASSERT_GE(modules, 2);
    ASSERT_GT(stars, 0);
    // Each round goes through the course's screens again, which takes a while.
    killAtRandom(kOperations[4], 2, length);
}

TEST_F(KillTest, WhilePuttingBackTheVersionKeptBefore) {
    const fs::path document = data / "device/_docs/projects/a1a1a1a1a1a1a1a1a1a1a1a1/index.json";
    const fs::path aside = data / "device/_tmp/chosen";
    const auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string kept;
    std::string saved;
    beforeEach = [&] { kept = read(document); };
    afterPrelude = [&] { saved = read(document); };
    // After a new start the project is the one kept before, or, when the end came before the answer, the one saved
    // on going away; never some of each, and nothing waits to come back.
    afterLook = [&](std::string_view when) {
        DriverProcess app(data);
        app.run("wait mvo-splash-3x.png");
        app.run("until screen == home screen");
        EXPECT_EQ(app.finish(), 0);
        const std::string now = read(document);
        EXPECT_TRUE(now == kept || now == saved) << when;
        bool waiting = false;
        if (fs::exists(aside))
            for (const auto& entry : fs::directory_iterator(aside)) waiting = waiting || entry.is_regular_file();
        EXPECT_FALSE(waiting) << when << ": a version still waits to come back";
    };
    killAtRandom(kOperations[5]);
}

/// A do-it-yourself module's first copy, changed and never saved, goes among the child's projects by the save on going
/// to the background, and the module opens again from there. After a kill at any moment of it the module's copy among
/// the child's projects, when there is one, opens and holds the change, and nothing waits aside to come back.
TEST_F(KillTest, WhileAModulesFirstCopyIsSavedOnGoingToTheBackground) {
    constexpr std::string_view kCartoons = "54497fb784aafab763000002";
    // The first chapter of the course is done, so that the second one, with the module, opens.
    fs::copy_file("tests/journeys/fixtures/course-ends/device/_docs/userdata.dat", data / "device/_docs/userdata.dat",
                  fs::copy_options::overwrite_existing);
    const std::vector<std::string> toTheCourse = {"until screen == home screen", "frames 60",
                                                  fmt::format("link x/course?id={}", kCartoons)};
    ASSERT_TRUE(perform(
        {"install of the course",
         toTheCourse,
         {"until screen == coursedownloader screen", "tap TEXT_DOWNLOAD", "wait TEXT_COURSE_DOWNLOAD_START_COURSE",
          "tap TEXT_COURSE_DOWNLOAD_START_COURSE", "until screen == coursechapterselector screen"}},
        std::nullopt));
    const fs::path projects = data / "device/_docs/projects";
    const auto modulesCopies = [projects] {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(projects))
            if (fs::exists(entry.path() / "coursemodule.txt")) copies.push_back(entry.path());
        return copies;
    };
    // Each round starts on the module's first copy again.
    beforeEach = [&] {
        for (const fs::path& copy : modulesCopies()) {
            std::erase(opened, copy.filename().string());
            fs::remove_all(copy);
        }
    };
    afterLook = [&](std::string_view when) {
        if (when.starts_with("after a whole")) {
            EXPECT_EQ(modulesCopies().size(), 1U) << "the save moves the copy";
        }
        for (const fs::path& copy : modulesCopies()) {
            util::JsonDocument document;
            ASSERT_TRUE(JsonUtils::read(document, (copy / "index.json").string())) << when;
            const util::JsonValue* project = JsonUtils::find(document, "project");
            const util::JsonValue* sprites = project ? JsonUtils::find(*project, "sprites") : nullptr;
            const util::JsonValue* scripts = sprites && sprites->IsArray() && !sprites->Empty()
                                                 ? JsonUtils::find((*sprites)[0], "scripts")
                                                 : nullptr;
            EXPECT_TRUE(scripts && scripts->IsArray() && scripts->Size() == 1) << when << ": the copy lacks the change";
        }
        bool waiting = false;
        if (fs::exists(data / "device/_tmp/chosen"))
            for (const auto& entry : fs::directory_iterator(data / "device/_tmp/chosen"))
                waiting = waiting || entry.is_regular_file();
        EXPECT_FALSE(waiting) << when << ": a version still waits to come back";
    };
    killAtRandom(
        {"save of a module's first copy on going to the background",
         joined(toTheCourse, {"until screen == coursechapterselector screen", "frames 120", "tap \"Action!\"",
                              "until screen == coursemoduleselector screen", "frames 60",
                              "tap course/module-icon-diy.png", "until screen == courseprojecteditor screen",
                              "wait \"Step 1 of 3\"", "frames 60", "tap ide/actor-code.png", "frames 30",
                              "tap ide/tutorial-open.png", "frames 60", "drag \"on start\" 1500,800", "frames 20"}),
         {"background", "frames 10", "foreground", "frames 60", "until screen == courseprojecteditor screen"}});
}

/// The look after each kill meets what a device may hold besides projects: a folder that the app may not read, and a
/// link that leads round in a circle. It tells of them and goes on.
TEST_F(KillTest, TheLookTellsOfFoldersThatDoNotRead) {
    const fs::path projects = data / "device/_docs/projects";
    fs::create_directory(projects / "c3c3c3c3c3c3c3c3c3c3c3c3");
    fs::copy_file(projects / opened.front() / "index.json", projects / "c3c3c3c3c3c3c3c3c3c3c3c3/index.json");
    fs::permissions(projects / "c3c3c3c3c3c3c3c3c3c3c3c3", fs::perms::none);
    fs::create_directory_symlink("d4d4d4d4d4d4d4d4d4d4d4d4", projects / "d4d4d4d4d4d4d4d4d4d4d4d4");
    // A download that the power cut stopped is unfinished work, which the app hides and clears away, not a project.
    fs::create_directory(projects / ".unfinished-1-1");
    // Root may read anything, unless the programs it starts may not.
    if (geteuid() == 0) {
        ASSERT_EQ(prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0), 0);
        ASSERT_EQ(prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0), 0);
    }
    const Look now = look();
    fs::permissions(projects / "c3c3c3c3c3c3c3c3c3c3c3c3", fs::perms::owner_all);
    EXPECT_THAT(now.opened, testing::UnorderedElementsAreArray(opened));
    EXPECT_THAT(now.damaged, testing::UnorderedElementsAre("c3c3c3c3c3c3c3c3c3c3c3c3", "d4d4d4d4d4d4d4d4d4d4d4d4"));
    EXPECT_FALSE(now.progress);
}

}
}
