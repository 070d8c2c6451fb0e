// Both programs, run as a user would.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>

#include "desktop/host/Host.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/desktop/DriverProcess.h"
#include "tests/engine/support/TempFolder.h"
#include "util/JsonUtils.h"

namespace desktop {
namespace {

using testing::HasSubstr;
using util::JsonUtils;

// Each test has a folder of its own, which is the working folder of what it runs. drive() writes
// the commands there and goes through shell(), which leaves standard output in "out" and the log
// in "log"; outcomes() then reads "out". A further run overwrites these files, so check them
// before the next shell() or drive().
class ProgramsTest : public testing::Test {
protected:
    /// Runs a shell script in the test's folder, with the programs on the path, and gives its exit status.
    int shell(std::string_view script) {
        // The script goes into a file, so quotes in it need no escaping for the shell that
        // std::system starts. $PWD is read after the cd, which puts the user's data in "share"
        // inside the test's folder. A script can still override these variables, as the refused
        // starts below do.
        const std::string line = fmt::format(
            "cd '{}' && PATH='{}':$PATH XDG_DATA_HOME=$PWD/share SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=none "
            "bash '{}' >out 2>log",
            folder.path(), (Host::getInstallFolder() / "bin").string(), folder.write("script", script));
        // std::system gives a wait status, not an exit code: a script that ends with "exit 9"
        // comes back as 2304 (9 * 256), and the macro makes 9 of it again.
        return WEXITSTATUS(std::system(line.c_str()));
    }
    int drive(std::string_view commands, std::string_view options = {}) {
        folder.write("commands", commands);
        // The status of a pipeline is that of its last command, so this returns the driver's exit
        // status and not that of cat.
        return shell(fmt::format("cat commands | vexlor-drive --data data --size 400x300 {}", options));
    }

    std::string file(std::string_view name) {
        // A file that cannot be read counts as empty, so a missing output fails the caller's
        // comparison instead of throwing here.
        return engine::FileUtils::sharedInstance()->getFileData(folder.path(name)).value_or("");
    }
    /// For each reply its error, or "ok".
    std::vector<std::string> outcomes() {
        std::vector<std::string> result;
        std::istringstream lines(file("out"));
        for (std::string line; std::getline(lines, line);) {
            util::JsonDocument reply;
            // Only an EXPECT, so a malformed line still adds an entry and the entries stay in step
            // with the commands.
            EXPECT_TRUE(JsonUtils::readFromString(reply, line) && JsonUtils::find(reply, "ms")) << line;
            result.push_back(JsonUtils::getBoolean(reply, "ok") ? "ok" : JsonUtils::getString(reply, "error"));
        }
        return result;
    }

    test::TempFolder folder;
};

TEST_F(ProgramsTest, TheDriverAnswersEachCommandAndGoesOnAfterFailures) {
    // The last key holds a dot itself, so json.a.b below must find the key "a.b" and not look for
    // "b" inside an "a".
    folder.write("data/notes/a b.json", R"({"n": 5, "list": ["x", 2], "a.b": "it's #1"})");
    // The order counts. The json lines look at the file that "read" loaded, and "patience 0" has
    // to come before the waits that are meant to time out. Indexes start at 0, so json.list.2 is
    // absent from a list of two. In the quoting row, "it's ", '#' and 1 join into one word, it's
    // #1, and the quoted # starts no comment.
    const std::pair<std::string_view, std::string_view> script[] = {
        {"frames 2  # a comment", "ok"},
        {"frames -1", "not a count"},
        {"frames", "usage: frames N"},
        {"fly", "unknown command"},
        {"tap 'open", "inside a quote"},
        {"key f13", "unknown key"},
        {"type hello", "no field"},
        {"shot /proc/shot.png", "cannot write"},
        {R"(read */a\ b.json)", "ok"},
        {"expect json.n >= 5.0", "ok"},
        {"expect json.n < 5", "but it is 5"},
        {"expect json.list has 2", "ok"},
        {"expect json.list lacks x", "but it is"},
        {"expect json.list.length == 2", "ok"},
        {"expect json.list.2 != y", "absent"},
        {R"(expect json.a.b == "it's "'#'1)", "ok"},
        {"expect text like '{*}'", "ok"},
        {"expect text is x", "unknown relation"},
        {"patience 0", "ok"},
        {"wait 'No such text'", "timed out"},
        {"until count == 2 files 'notes/*'", "but it is 1"},
        {"until count == 1 files 'notes/*'", "ok"},
        {"absent 'No such text'", "ok"},
        {"absent '*.png'", "shows"},
        {"fails fly", "ok"},
        {"fails frames 1", "did not fail"},
    };
    // The comment and the blank line must bring no reply, or the number of answers would differ
    // from the number of rows.
    std::string commands = "# only a comment\n\n";
    for (const auto& [command, outcome] : script) commands += fmt::format("{}\n", command);

    // The run goes through to the last command, yet the failures on the way still make the exit
    // status 1.
    EXPECT_EQ(drive(commands), 1);
    const auto answers = outcomes();
    // Stops the test on a difference, since the loop uses the index of an answer to look up its
    // row.
    ASSERT_EQ(answers.size(), std::size(script)) << file("log");
    for (size_t index = 0; index < answers.size(); ++index) {
        const auto& [command, outcome] = script[index];
        if (outcome == "ok")
            EXPECT_EQ(answers[index], "ok") << command;
        else
            EXPECT_THAT(answers[index], HasSubstr(std::string(outcome))) << command;
    }
}

// Frames keep to real time, and waiting for it costs the app no processor time: each reply tells both.
TEST_F(ProgramsTest, TheDriverTellsTheRealAndTheProcessorTimeOfEachCommand) {
    ASSERT_EQ(drive("frames 10\nframes 30\n"), 0) << file("log");
    std::istringstream lines(file("out"));
    std::string line;
    // Reads two lines into the same string, which leaves the second reply, the one for 30 frames.
    for (int skipped = 0; skipped < 2; ++skipped) std::getline(lines, line);
    util::JsonDocument reply;
    ASSERT_TRUE(JsonUtils::readFromString(reply, line)) << line;
    // The fallback values fail the checks below, so a reply without "ms" or "cpu" cannot pass. At
    // 60 frames a second, 30 frames take 500 ms, of which the processor may be busy for less than
    // half.
    const double real = JsonUtils::getDouble(reply, "ms", 0);
    const double processor = JsonUtils::getDouble(reply, "cpu", -1);
    EXPECT_GE(real, 500) << "30 frames";
    EXPECT_GT(processor, 0);
    EXPECT_LT(processor, real / 2) << "the frames wait most of their time";
}

// Mesa's software renderer, drawing on threads of its own, now and then frees a frame's fence while the thread that
// finished the frame still holds the fence's lock, and then writes into the freed memory.
TEST_F(ProgramsTest, TheDriverDrawsOnItsOwnThread) {
    DriverProcess driver(folder.path("data"), {"--size", "400x300"});
    // Draws first, so that threads the renderer starts for drawing exist by the time they are
    // listed.
    driver.run("frames 5");
    std::vector<std::string> threads;
    // Linux lists each thread of a process as a folder under task, with the thread's name in its
    // "comm" file.
    for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", driver.pid()))) {
        std::ifstream comm(task.path() / "comm");
        std::getline(comm, threads.emplace_back());
    }
    // Shows that the names were really read; with an empty list the next check would pass without
    // proving anything.
    EXPECT_THAT(threads, testing::Contains(HasSubstr("vexlor-drive")));
    EXPECT_THAT(threads, testing::Not(testing::Contains(testing::StartsWith("llvmpipe"))));
    EXPECT_EQ(driver.finish(), 0);
}

TEST_F(ProgramsTest, RestartsKeepTheInputAndTheFailures) {
    // The size given to "restart" lasts for that start only: after the crash the window is 400
    // wide again, as drive() asked. The commands not yet read must survive both restarts.
    EXPECT_EQ(drive("restart --size 600x300\nshot wide.png\ncrash\nshot usual.png"), 0) << file("log");
    ASSERT_THAT(outcomes(), testing::ElementsAre("ok", "ok", "ok", "ok"));
    EXPECT_EQ(engine::Image::load(folder.path("wide.png"))->getWidth(), 600);
    EXPECT_EQ(engine::Image::load(folder.path("usual.png"))->getWidth(), 400);
    // "fly" fails before the restart and everything after it works, so a status of 1 means the
    // failure was carried over.
    EXPECT_EQ(drive("fly\nrestart\nframes 1\n"), 1);
}

TEST_F(ProgramsTest, AStrictRunStopsAtAFailureAndMindsWhatIsMissing) {
    EXPECT_EQ(drive("frames 1\nfly\nframes 1\n", "--strict"), 1);
    // One reply for "frames 1" and one for "fly"; the third command is never answered.
    EXPECT_THAT(outcomes(), testing::SizeIs(2));
    EXPECT_THAT(file("log"), HasSubstr("line 2"));
    // A PNG file has these letters in its signature, and a missing file would read as empty.
    EXPECT_THAT(file("failure.png"), HasSubstr("PNG"));

    // A copy of the program has no content beside it.
    ASSERT_EQ(shell("mkdir bin; p=$(which vexlor-drive); cp $p* bin; ln -s ${p%/*}/../lib lib"), 0);
    // The relative path runs the copy, not the installed program that PATH would find.
    EXPECT_EQ(shell("echo frames 1 | bin/vexlor-drive --strict"), 1);
    EXPECT_THAT(file("log"), testing::ContainsRegex("FAILED.*missing: .*splash"));
    // The quotes keep bash from replacing the star with the names of the files in the folder.
    EXPECT_EQ(shell("echo allow-missing '*' | bin/vexlor-drive --strict"), 0) << file("log");
}

TEST_F(ProgramsTest, TheWindowOwnsItsFolderUntilASignalEndsItInOrder) {
    for (const char* signal : {"TERM", "INT"}) {
        // "first" is emptied beforehand, or grep could find the line left by the previous signal's
        // turn. kill -0 only asks whether the process lives, so a window that dies early ends the
        // loop with 9. The final wait returns the window's own status: 0 means it closed in order,
        // where a death by SIGTERM would give 143. Bash starts background commands of a script
        // with SIGINT ignored, so the INT turn needs the program to set its own handler. A literal
        // brace in this text would have to be doubled for fmt.
        EXPECT_EQ(shell(fmt::format(R"(
            : >first
            vexlor 2>first & first=$!
            until grep -q 'user data' first; do kill -0 $first || exit 9; sleep 0.05; done
            vexlor-drive </dev/null; echo second $?
            stat -c %a share/vexlor share/vexlor/device
            kill -{} $first; wait $first)",
                                    signal)),
                  0)
            << file("first");
        EXPECT_EQ(file("out"), "second 1\n700\n700\n");
        EXPECT_THAT(file("log"), HasSubstr("already running"));
        EXPECT_THAT(file("first"), HasSubstr("running silently"));
    }
}

TEST_F(ProgramsTest, AStartThatCannotWorkIsRefusedWithItsReason) {
    // shell() sets an offscreen video driver, so the first case has to remove it to be without a
    // display. "script" is the file that shell() has just written, so no folder can be made below
    // it.
    const std::pair<const char*, const char*> cases[] = {
        {"env -u SDL_VIDEODRIVER -u DISPLAY WAYLAND_DISPLAY=none vexlor", "no display"},
        {"SDL_VIDEODRIVER=dummy vexlor", "OpenGL ES 2.0 is not available"},
        {"vexlor --data script/below", "Cannot use script/below"},
        {"vexlor --size 800x1280", "wider than high"},
        {"vexlor --size big", "such as 1280x800"},
    };
    for (const auto& [command, reason] : cases) {
        EXPECT_NE(shell(command), 0) << command;
        EXPECT_THAT(file("log"), HasSubstr(reason)) << command;
    }
}

}
}
