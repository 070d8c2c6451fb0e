// The checks that make a script a test.

#include <fmt/core.h>
#include <fnmatch.h>

#include "desktop/driver/Driver.h"
#include "desktop/driver/Expectation.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// What follows these words is the command that `until` repeats.
constexpr size_t kExpectationWords = 3;

// Needs at least three words in `call.args`, since they are read by index.
Expectation expectationOf(const Call& call) {
    return {call.args[0], call.args[1], call.args[2]};
}

void expect(Call& call) {
    const Expectation expectation = expectationOf(call);
    const util::JsonValue& reply = call.driver.getLastReply().getJson();
    if (!expectation.holdsFor(reply)) throw AutomationError(expectation.explain(reply));
}

void until(Call& call) {
    const Expectation expectation = expectationOf(call);
    // Kept outside the wait, so that when time runs out the error can tell what the last reply
    // held.
    std::string explanation;
    try {
        call.robot.waitUntil([&] {
            // The command runs again at each check, so its effects repeat too.
            const Reply reply = call.driver.execute(call.args.subspan(kExpectationWords));
            explanation = expectation.explain(reply.getJson());
            return expectation.holdsFor(reply.getJson());
        });
    } catch (const AutomationError& error) {
        // The explanation is still empty if the command failed before it gave a first reply; then
        // its own error stands alone.
        throw AutomationError(explanation.empty() ? error.what() : fmt::format("{}: {}", error.what(), explanation));
    }
}

void expectFailure(Call& call) {
    try {
        call.driver.execute(call.args);
    } catch (const AutomationError& error) {
        return call.reply.set("reason", error.what());
    }
    // Thrown outside the try block, or the handler above would take it for the failure that was
    // hoped for.
    throw AutomationError("it did not fail");
}

void expectAbsent(Call& call) {
    // Looks once and does not wait, unlike `waitUntilGone`, which gives the target time to leave.
    if (call.robot.shows(call.args[0])) throw AutomationError(fmt::format("\"{}\" shows", call.args[0]));
}

void waitUntilGone(Call& call) {
    const Target target(call.args[0]);
    call.robot.waitUntil([&] { return !call.robot.shows(target); }, fmt::format("\"{}\" to go", target.getName()));
}

/// The app's threads may be changing the folder meanwhile, so what cannot be listed is left out.
void collectFiles(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code error;
    // With an error code, a folder that cannot be opened or read further turns the iterator into
    // the end iterator, so the loop stops instead of throwing.
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
        // `symlink_status` does not follow links: a link to a folder is listed as a file, and
        // links that form a circle cannot make this recurse forever. Folders themselves are not
        // listed, so an empty one leaves no trace.
        if (entry->symlink_status(error).type() == fs::file_type::directory)
            collectFiles(entry->path(), files);
        else
            files.push_back(entry->path());
    }
}

/// Sorted, and relative to the data folder.
std::vector<std::string> matchingFiles(const Call& call) {
    const fs::path& root = call.driver.getApp().getDataFolder().getPath();
    std::vector<fs::path> files;
    collectFiles(root, files);

    std::vector<std::string> names;
    for (const fs::path& file : files) {
        // Works on the text of the paths alone, so a file that has vanished since it was listed
        // does no harm here.
        std::string name = file.lexically_relative(root);
        // Without flags, a wildcard also matches a slash and a leading dot: "*.json" fits both
        // "a/b.json" and ".json".
        if (fnmatch(call.args[0].c_str(), name.c_str(), 0) == 0) names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting makes the reply the same for the same files.
    std::ranges::sort(names);
    return names;
}

void listFiles(Call& call) {
    const std::vector<std::string> names = matchingFiles(call);
    call.reply.set("count", static_cast<int>(names.size()));
    call.reply.setList("files", names);
}

void readFile(Call& call) {
    const std::vector<std::string> names = matchingFiles(call);
    // None and several are both errors, so that a loose pattern cannot quietly read the wrong
    // file.
    if (names.size() != 1) throw AutomationError(fmt::format("{} files fit \"{}\"", names.size(), call.args[0]));
    const fs::path path = call.driver.getApp().getDataFolder().getPath() / names.front();
    const auto text = engine::FileUtils::sharedInstance()->getFileData(path.string());
    if (!text) throw AutomationError("cannot read " + path.string());

    call.reply.set("text", *text);
    // The document ends with this statement, so its value is copied into the reply's own allocator
    // to outlive it. Text that does not parse leaves "json" out, and the command still succeeds.
    if (util::JsonDocument document; util::JsonUtils::readFromString(document, *text))
        call.reply.set("json", util::JsonUtils::copy(document, call.reply.getAllocator()));
}

/// As the device's own system does with what the app writes, whatever its clock says.
void stampFiles(Call& call) {
    const std::vector<std::string> names = matchingFiles(call);
    if (names.empty()) throw AutomationError(fmt::format("no file fits \"{}\"", call.args[0]));
    // The app's clock gives a duration, read here as time since the system clock's epoch;
    // `from_sys` below converts it, as the file clock may count from another epoch. Taken once, so
    // all the files bear the same time.
    const auto now = std::chrono::sys_time<engine::Clock::Duration>(engine::Clock::now());
    for (const std::string& name : names) {
        std::error_code error;
        fs::last_write_time(call.driver.getApp().getDataFolder().getPath() / name,
                            fs::file_time_type::clock::from_sys(now), error);
        // The first failure ends the command; files stamped before it keep their new time.
        if (error) throw AutomationError(fmt::format("cannot stamp {}: {}", name, error.message()));
    }
    call.reply.set("count", static_cast<int>(names.size()));
}

void allowMissing(Call& call) {
    for (const std::string& pattern : call.args) call.driver.allowMissing(pattern);
}

const Commands kCommands{
    {"expect FIELD RELATION VALUE", "checks the last reply that had fields", expect},
    {"until FIELD RELATION VALUE COMMAND...", "runs frames until the command's reply is so", until},
    {"fails COMMAND...", "checks that the command fails; reason: its error", expectFailure},
    {"absent TARGET", "checks that the target does not show", expectAbsent},
    {"gone TARGET", "runs frames until the target does not show", waitUntilGone},
    {"files PATTERN", "files, count: those in the data folder that fit; * also crosses folders", listFiles},
    {"read PATTERN", "text, and json if it is that: the one file in the data folder that fits", readFile},
    {"stamp PATTERN", "count: the files in the data folder that fit, which now bear the time of the app's clock",
     stampFiles},
    {"allow-missing PATTERN...", "lets these be missing in a strict run", allowMissing},
    {"patience SECONDS", "sets after how long waiting fails: so many seconds both of real time and of the app's clock",
     [](Call& call) { call.robot.setPatience(std::chrono::seconds(call.count(0))); }},
};

}
}
