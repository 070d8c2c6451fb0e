// Time, and the app's life cycle.

#include <fmt/core.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "data/AppFeatureFlags.h"
#include "desktop/driver/Driver.h"
#include "engine/core/Object.h"

namespace desktop {
namespace {

void restart(Call& call, Driver::Exit exit) {
    call.driver.restart(exit, Words(call.args.begin(), call.args.end()));
}

void switchFlagOn(Call& call) {
    if (!data::AppFeatureFlags::switchOn(call.args[0]))
        throw AutomationError(fmt::format("\"{}\" is no flag that can be switched on", call.args[0]));
}

void describeState(Call& call) {
    App& app = call.driver.getApp();
    call.reply.set("state", app.hasEnded() ? "ended" : app.isInBackground() ? "background" : "foreground");
}

// The resident set of this process in kilobytes, as the kernel counts it; 0 where it does not say.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void describeMemory(Call& call) {
    call.reply.set("rss", static_cast<int64_t>(residentKilobytes()));
    call.reply.set("objects", static_cast<int64_t>(engine::Object::liveCount()));
    // What the allocator has handed out, and what it keeps free without giving it back: the rest of the resident
    // set is the program, the libraries and what the GL driver maps of its own.
    const struct mallinfo2 heap = mallinfo2();
    call.reply.set("heap", static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024));
    call.reply.set("heapFree", static_cast<int64_t>(heap.fordblks / 1024));
}

void listCommands(Call& call) {
    std::vector<std::string> lines;
    for (const auto& [name, command] : Commands::all())
        lines.push_back(fmt::format("{}: {}", command.usage, command.help));
    call.reply.setList("commands", lines);
}

const Commands kCommands{
    {"frames N", "runs N frames", [](Call& call) { call.robot.frames(call.count(0)); }},
    {"background", "sends the app to the background", [](Call& call) { call.driver.getApp().enterBackground(); }},
    {"foreground", "brings it back", [](Call& call) { call.driver.getApp().enterForeground(); }},
    {"close", "as closing the window; closed: false when a failed save keeps it open",
     [](Call& call) { call.reply.set("closed", call.driver.getApp().close()); }},
    {"state", "state: foreground, background or ended", describeState},
    {"restart [OPTION...]", "quits in order and starts again on the same data, with these options added",
     [](Call& call) { restart(call, Driver::Exit::Orderly); }},
    {"crash [OPTION...]", "as restart, but the app gets no chance to save",
     [](Call& call) { restart(call, Driver::Exit::Crash); }},
    {"memory",
     "rss: the process's resident kilobytes; objects: engine objects alive; heap, heapFree: the kilobytes that the "
     "allocator has handed out, and that it holds free",
     describeMemory},
    {"flag NAME", "switches on a feature flag that no platform has", switchFlagOn},
    {"help", "commands: this list", listCommands},
};

}
}
