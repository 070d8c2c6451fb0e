// Finding out what is on the screen.

#include <fmt/core.h>

#include <cmath>

#include "desktop/driver/Command.h"
#include "engine/core/MissingAssets.h"
#include "entry/ApplicationHost.h"

namespace desktop {
namespace {

using util::JsonAllocator;
using util::JsonUtils;
using util::JsonValue;

// Gives left edge, lower y, width and height in that order, so the far edges have to be added up
// by the reader. Each is rounded to a tenth: 12.34 becomes 123.4, then 123, then 12.3.
JsonValue toJson(const engine::Rect& box, JsonAllocator& allocator) {
    constexpr double kTenths = 10;
    JsonValue numbers(rapidjson::kArrayType);
    for (const double number : {box.minX(), box.minY(), box.size.width, box.size.height})
        numbers.PushBack(std::round(number * kTenths) / kTenths, allocator);
    return numbers;
}

void listNodes(Call& call) {
    // Everything is built with the reply's own allocator, because the values end up inside the
    // reply and must live as long as it does.
    JsonAllocator& allocator = call.reply.getAllocator();
    JsonValue nodes(rapidjson::kArrayType);
    for (const ShownNode& shown : listShownNodes()) {
        JsonValue node(rapidjson::kObjectType);
        // An empty text or picture is left out, so a reader must test for the key; the box is
        // there for each node.
        if (!shown.text.empty()) JsonUtils::add(node, "text", shown.text, allocator);
        if (!shown.picture.empty()) JsonUtils::add(node, "picture", shown.picture, allocator);
        JsonUtils::add(node, "box", toJson(shown.box, allocator), allocator);
        // PushBack moves the value and leaves node null, which is why each round starts with a new
        // object.
        nodes.PushBack(node, allocator);
    }
    call.reply.set("nodes", std::move(nodes));
}

// Answers with the same keys as one entry of the tree, but straight on the reply. The box is the
// whole one, while readPixel aims at the visible part.
void waitFor(Call& call) {
    const ShownNode shown = call.robot.wait(call.args[0]);
    if (!shown.text.empty()) call.reply.set("text", shown.text);
    if (!shown.picture.empty()) call.reply.set("picture", shown.picture);
    call.reply.set("box", toJson(shown.box, call.reply.getAllocator()));
}

void readPixel(Call& call) {
    const engine::Color color = call.robot.pixelAt(call.robot.wait(call.args[0]).visiblePart.center());
    // Six digits with leading zeros, so that a value of 0xFF is written #0000FF and not #FF.
    call.reply.set("color", fmt::format("#{:06X}", color.toRgb()));
    call.reply.set("red", int{color.r});
    call.reply.set("green", int{color.g});
    call.reply.set("blue", int{color.b});
}

const Commands kCommands{
    {"wait TARGET", "runs frames until the target shows: its text or picture, and its box", waitFor},
    {"tree", "nodes: what is visible, each with its text or picture and its box", listNodes},
    {"screen", "screen: the page id of the screen on display",
     [](Call& call) { call.reply.set("screen", ApplicationHost::getScreenId()); }},
    {"shot FILE", "saves a PNG of the frame", [](Call& call) { call.robot.saveShot(call.args[0]); }},
    {"shown FILE", "saves a PNG of what the view shows, as the last frame left it: with --watch, what a window shows",
     [](Call& call) { call.robot.saveShot(call.args[0], false); }},
    {"pixel TARGET", "color, red, green, blue: the frame at the target's centre", readPixel},
    {"missing", "missing: pictures, sounds, fonts and text keys that were asked for and absent",
     [](Call& call) { call.reply.setList("missing", engine::MissingAssets::all()); }},
};

}
}
