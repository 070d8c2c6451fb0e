// Time, and the app's life cycle.

#include <fmt/core.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "data/AppFeatureFlags.h"
#include "desktop/driver/Driver.h"
#include "engine/actions/Action.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCensus.h"
#include "engine/render/SetText.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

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

long nodesUnder(const engine::Node& node) {
    long count = 1;
    for (const engine::Node* child : node.getChildren()) count += nodesUnder(*child);
    return count;
}

/// The trees of nodes alive that the running scene does not hold, by the class of their root and how many nodes each
/// holds: what keeps the nodes that no screen shows.
std::map<std::string, long> nodesOutsideTheScene() {
    const engine::Node* scene = engine::Director::sharedInstance()->getRunningScene();
    std::map<std::string, long> roots;
    engine::forEachTrackedObject([&](const engine::Object& object) {
        const auto* node = dynamic_cast<const engine::Node*>(&object);
        if (!node || node->getParent() || node == scene) return;
        roots[engine::classNameOf(*node)] += nodesUnder(*node);
    });
    return roots;
}

/// The actions alive, by their class, their node's and that of the root of the node's tree: an action paused out of
/// every scene whose callback holds its node keeps the whole tree.
std::map<std::string, long> actionsAlive() {
    const engine::Node* scene = engine::Director::sharedInstance()->getRunningScene();
    std::map<std::string, long> actions;
    engine::forEachTrackedObject([&](const engine::Object& object) {
        const auto* action = dynamic_cast<const engine::Action*>(&object);
        if (!action) return;
        const engine::Node* node = action->getTarget();
        const engine::Node* root = node;
        while (root && root->getParent()) root = root->getParent();
        std::string name = engine::classNameOf(object) + " on " + (node ? engine::classNameOf(*node) : "nothing");
        if (root) name += " under " + (root == scene ? "the running scene" : engine::classNameOf(*root));
        ++actions[name];
    });
    return actions;
}

/// The textures alive by file, or by text for those of texts, with their size in pixels.
std::map<std::string, long> texturesAlive() {
    std::map<std::string, long> textures;
    engine::forEachTrackedObject([&](const engine::Object& object) {
        if (const auto* text = dynamic_cast<const engine::SetText*>(&object)) {
            const engine::Size size = text->getSize();
            ++textures[fmt::format("text \"{}\" {}x{}", text->getKey().text, size.width, size.height)];
        } else if (const auto* texture = dynamic_cast<const engine::Texture*>(&object)) {
            if (!texture->getName().empty())
                ++textures[fmt::format("{} {}x{}", texture->getName(), texture->getPixelsWide(),
                                       texture->getPixelsHigh())];
        }
    });
    return textures;
}

void describeMemory(Call& call) {
    call.reply.set("rss", static_cast<int64_t>(residentKilobytes()));
    call.reply.set("objects", static_cast<int64_t>(engine::Object::liveCount()));
    // What the allocator has handed out, and what it keeps free without giving it back: the rest of the resident
    // set is the program, the libraries and what the GL driver maps of its own.
    const struct mallinfo2 heap = mallinfo2();
    call.reply.set("heap", static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024));
    call.reply.set("heapFree", static_cast<int64_t>(heap.fordblks / 1024));
    if (call.args.empty()) return;
    util::JsonValue counts(rapidjson::kObjectType);
    const auto add = [&](const std::string& name, long count) {
        counts.AddMember(util::JsonValue(name.c_str(), call.reply.getAllocator()), util::JsonValue(int64_t{count}),
                         call.reply.getAllocator());
    };
    if (call.args[0] == "classes") {
        for (const auto& [name, count] : engine::liveObjectsByClass()) add(name, count);
    } else if (call.args[0] == "actions") {
        for (const auto& [name, count] : actionsAlive()) add(name, count);
    } else if (call.args[0] == "textures") {
        for (const auto& [name, count] : texturesAlive()) add(name, count);
    } else if (call.args[0] == "roots") {
        for (const auto& [name, count] : nodesOutsideTheScene()) add(name, count);
    } else {
        throw AutomationError("memory takes nothing, \"classes\", \"roots\", \"actions\" or \"textures\"");
    }
    call.reply.set(call.args[0], std::move(counts));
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
    {"memory [classes|roots|actions|textures]",
     "rss: the process's resident kilobytes; objects: engine objects alive; heap, heapFree: the kilobytes that the "
     "allocator has handed out, and that it holds free; and with classes, the objects alive by class; with roots, the "
     "nodes alive outside the running scene, by the class of their tree's root; with actions, the actions alive by "
     "class, node and the root of its tree; with textures, the texts and the files' textures alive",
     describeMemory},
    {"flag NAME", "switches on a feature flag that no platform has", switchFlagOn},
    {"help", "commands: this list", listCommands},
};

}
}
