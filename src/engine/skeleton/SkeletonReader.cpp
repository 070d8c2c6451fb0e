// Turns Spine-format JSON into a `SkeletonData`, and trusts none of it.

#include <rapidjson/document.h>

#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

using Json = rapidjson::Value;
using Bone = SkeletonData::Bone;
using Region = SkeletonData::Region;
using Slot = SkeletonData::Slot;

// Holds for each array and each object that is walked through, not for the rig as a whole.
constexpr size_t kMaxItems = 1024;
constexpr double kMaxNumber = 1e6;
constexpr size_t kColorDigits = 8;
constexpr int kHexadecimal = 16;

/// Never leaves this file.
struct BadRig : std::runtime_error {
    using runtime_error::runtime_error;
};

// Faults travel as exceptions, so the readers below need no error results; `parse` turns them into
// a null rig.
void require(bool condition, const char* fault) {
    if (!condition) throw BadRig(fault);
}

/// Null counts as absent.
const Json* find(const Json& object, const char* key) {
    require(object.IsObject(), "an object is expected");
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() || member->value.IsNull() ? nullptr : &member->value;
}

// An absent array reads as an empty one. The empty value is static because the returned view
// refers to it after the call.
Json::ConstArray elements(const Json* array) {
    static const Json kNone(rapidjson::kArrayType);
    require(!array || (array->IsArray() && array->Size() <= kMaxItems), "a short array is expected");
    return (array ? *array : kNone).GetArray();
}

Json::ConstObject members(const Json* object) {
    static const Json kNone(rapidjson::kObjectType);
    require(!object || (object->IsObject() && object->MemberCount() <= kMaxItems), "a small object is expected");
    return (object ? *object : kNone).GetObject();
}

// The limit is checked on the double, before the value is narrowed to a float.
float toNumber(const Json& value) {
    require(value.IsNumber() && std::abs(value.GetDouble()) <= kMaxNumber, "a modest number is expected");
    return value.GetFloat();
}

// Also throws for a null pointer, so the result of `find` can be passed straight in where a text
// is required. The view points into the JSON document and must not outlive it.
std::string_view toText(const Json* value) {
    require(value && value->IsString(), "a text is expected");
    return value->GetString();
}

// Only an absent or null value gets the fallback; one of the wrong type throws.
float readNumber(const Json& object, const char* key, float fallback = 0) {
    const Json* value = find(object, key);
    return value ? toNumber(*value) : fallback;
}

Point readPoint(const Json& object, float fallback) {
    return {readNumber(object, "x", fallback), readNumber(object, "y", fallback)};
}

Placement readPlacement(const Json& object) {
    return {readPoint(object, 0),
            readNumber(object, "rotation"),
            {readNumber(object, "scaleX", 1), readNumber(object, "scaleY", 1)}};
}

ColorF readColor(const Json& object) {
    const Json* value = find(object, "color");
    if (!value) return kWhite;

    const std::string_view digits = toText(value);
    const char* end = digits.data() + digits.size();
    uint32_t packed = 0;
    // Comparing the end pointer makes sure that all eight characters were digits, as parsing stops
    // at the first that is not. Eight hexadecimal digits fill 32 bits exactly, so the number
    // cannot overflow.
    require(digits.size() == kColorDigits && std::from_chars(digits.data(), end, packed, kHexadecimal).ptr == end,
            "a colour is expected");
    return Color::rgba(packed);
}

Curve readCurve(const Json& key) {
    const Json* curve = find(key, "curve");
    if (!curve) return {};
    // Any text other than "stepped" means linear, just as a missing curve does.
    if (curve->IsString()) return {.kind = toText(curve) == "stepped" ? Curve::Kind::Stepped : Curve::Kind::Linear};

    const auto numbers = elements(curve);
    require(numbers.Size() == 4, "a curve has two points");
    // The order in the file is x1, y1, x2, y2.
    return {Curve::Kind::Bezier,
            {toNumber(numbers[0]), toNumber(numbers[1])},
            {toNumber(numbers[2]), toNumber(numbers[3])}};
}

template <class Item>
std::optional<size_t> findIndex(const std::vector<Item>& items, std::string_view name) {
    // When several items have the same name, the first is found.
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? std::nullopt : std::optional<size_t>(found - items.begin());
}

// For references that must resolve: a missing name throws as well as an unknown one.
template <class Item>
size_t indexOf(const std::vector<Item>& items, const Json* name) {
    const auto index = findIndex(items, toText(name));
    if (!index) throw BadRig("a bone or a slot is unknown");
    return *index;
}

/// A name that is none of the slot's regions empties it.
Attachment readAttachment(const Slot& slot, const Json* name) {
    return name ? findIndex(slot.regions, toText(name)) : std::nullopt;
}

std::vector<Bone> readBones(const Json& root) {
    std::vector<Bone> bones;
    for (const Json& json : elements(find(root, "bones"))) {
        Bone bone{.name = std::string(toText(find(json, "name"))), .setup = readPlacement(json)};
        // Only the bones read so far are searched, so a parent that comes later, or the bone
        // itself, is rejected. This keeps parents in front of their children and rules out cycles.
        if (const Json* parent = find(json, "parent")) bone.parent = indexOf(bones, parent);
        bones.push_back(std::move(bone));
    }
    require(!bones.empty(), "it has no bones");
    return bones;
}

std::vector<Region> readRegions(const Json* attachments) {
    std::vector<Region> regions;
    for (const auto& [name, json] : members(attachments)) {
        // An attachment without a type is a region; other types are skipped without failing the
        // rig.
        if (const Json* type = find(json, "type"); type && toText(type) != "region") continue;

        const Json* picture = find(json, "name");
        const Size size(readNumber(json, "width"), readNumber(json, "height"));
        // The key in the skin is what slots and timelines refer to, and "name" merely overrides
        // the picture. The area is centred on the region's own origin: 40 by 20 reaches from (-20,
        // -10) to (20, 10).
        regions.push_back({std::string(toText(&name)), std::string(toText(picture ? picture : &name)),
                           Rect(-size.center(), size), readPlacement(json).toTransform()});
    }
    return regions;
}

std::vector<Slot> readSlots(const Json& root, const std::vector<Bone>& bones) {
    const Json* skins = find(root, "skins");
    // Without skins or without this one, the slots simply have no regions. Skins that are not an
    // object fail the rig.
    const Json* skin = skins ? find(*skins, "default") : nullptr;

    std::vector<Slot> slots;
    for (const Json& json : elements(find(root, "slots"))) {
        Slot slot{.name = std::string(toText(find(json, "name"))), .bone = indexOf(bones, find(json, "bone"))};
        // Skins and timelines refer to slots by name, so a second slot of the same name would be
        // ambiguous.
        require(!findIndex(slots, slot.name), "two slots have one name");
        // The regions must be in place before the setup is read, because the attachment is looked
        // up among them.
        slot.regions = readRegions(skin ? find(*skin, slot.name.c_str()) : nullptr);
        slot.setup = {readAttachment(slot, find(json, "attachment")), readColor(json)};
        slots.push_back(std::move(slot));
    }
    return slots;
}

/// Adds the timelines of one bone or slot to a clip.
struct TimelineReader {
    // The clip and the JSON are only referred to, so a reader must not outlive the loop step that
    // makes it.
    SkeletonClip& clip;
    size_t target;
    const Json& timelines;

    // Reads one kind of timeline, with `readValue` turning each key into its value. A kind that is
    // absent adds nothing.
    template <class Value>
    void read(const char* kind, std::vector<Timeline<Value>>& into, auto readValue) const {
        Timeline<Value> line{.target = target};
        float time = 0;
        for (const Json& key : elements(find(timelines, kind))) {
            const float previous = std::exchange(time, readNumber(key, "time"));
            // The first key is compared with 0, so negative times are rejected too. Equal times
            // pass: with keys at 0, 1 and 1, the last one counts from 1 on.
            require(time >= previous, "keys are out of order");
            line.keys.push_back({time, readValue(key), readCurve(key)});
        }
        // The longest timeline decides: ends at 0.8 and 1.5 give a clip of 1.5 seconds.
        clip.duration = std::max(clip.duration, time);
        // A line without keys is dropped, since a `Timeline` promises to have at least one.
        if (!line.keys.empty()) into.push_back(std::move(line));
    }
};

// A timeline for an unknown bone or slot throws and so fails the whole rig, not just this clip.
SkeletonClip readClip(std::string_view name, const Json& json, const std::vector<Bone>& bones,
                      const std::vector<Slot>& slots) {
    SkeletonClip clip{.name = std::string(name)};
    for (const auto& [bone, timelines] : members(find(json, "bones"))) {
        const TimelineReader reader{clip, indexOf(bones, &bone), timelines};
        reader.read("translate", clip.translations, [](const Json& key) { return readPoint(key, 0); });
        reader.read("rotate", clip.rotations, [](const Json& key) { return readNumber(key, "angle"); });
        reader.read("scale", clip.scales, [](const Json& key) { return readPoint(key, 1); });
    }
    for (const auto& [slot, timelines] : members(find(json, "slots"))) {
        const TimelineReader reader{clip, indexOf(slots, &slot), timelines};
        reader.read("color", clip.colors, readColor);
        // The names are looked up in the regions of the slot being animated. A key whose name is
        // null or absent empties the slot.
        reader.read("attachment", clip.attachments,
                    [&](const Json& key) { return readAttachment(slots[reader.target], find(key, "name")); });
    }
    return clip;
}

Ref<const SkeletonData> readRig(std::string_view json) {
    rapidjson::Document root;
    // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
    // call stack.
    require(!root.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size()).HasParseError(), "it is not JSON");

    // The order matters: slots refer to bones by index, and clips to both.
    auto bones = readBones(root);
    auto slots = readSlots(root, bones);
    std::vector<SkeletonClip> clips;
    for (const auto& [name, clip] : members(find(root, "animations"))) {
        clips.push_back(readClip(toText(&name), clip, bones, slots));
    }
    return makeRef<SkeletonData>(std::move(bones), std::move(slots), std::move(clips));
}

}

Ref<const SkeletonData> SkeletonData::parse(std::string_view json) {
    try {
        // Only faults of the rig become null; other exceptions, such as a failed allocation, pass
        // through to the caller.
        return readRig(json);
    } catch (const BadRig& fault) {
        log("Cannot read a rig: {}", fault.what());
        return nullptr;
    }
}

}
