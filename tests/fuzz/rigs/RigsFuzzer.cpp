// Reads a stranger's rig, the skeleton of a character, and plays each of its animations at the moments that a stage
// reaches: before the start, in the middle, at the end and long after. Nothing may crash, hang or leak, and whatever
// the reader accepts holds what the players count on: parents before children, targets that exist, keys in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/support/Fuzzing.h"

namespace {

using engine::SkeletonClip;
using engine::SkeletonData;

// Checks one kind of line of a clip; `targets` is the count of bones or slots that the line may
// point at, so with 4 bones the targets 0 to 3 pass and 4 stops the run.
template <class Line>
void requireSound(const std::vector<Line>& lines, size_t targets, std::string_view what) {
    for (const Line& line : lines) {
        fuzz::require(line.target < targets, std::string(what) + " of a target that does not exist");
        // An empty list counts as sorted, so the order check below would let it through.
        fuzz::require(!line.keys.empty(), std::string(what) + " without keys");
        // Equal times pass: keys at 0, 1, 1 are in order, while 0, 2, 1 stops the run.
        fuzz::require(std::ranges::is_sorted(line.keys, {}, &Line::Key::time), std::string(what) + " out of order");
    }
}

void requireSound(const SkeletonData& rig) {
    const auto& bones = rig.getBones();
    for (size_t index = 0; index < bones.size(); ++index) {
        const std::optional<size_t> parent = bones[index].parent;
        // Strictly smaller, so no bone is its own parent and no chain of parents can loop; a root
        // has none. Bone 2 may hang on 0 or 1.
        fuzz::require(!parent || *parent < index, "a bone before its parent");
    }
    for (const SkeletonData::Slot& slot : rig.getSlots()) {
        fuzz::require(slot.bone < bones.size(), "a slot on a bone that does not exist");
        fuzz::require(!slot.setup.attachment || *slot.setup.attachment < slot.regions.size(), "a missing region");
    }
    const engine::SkeletonPose& setup = rig.getSetupPose();
    fuzz::require(setup.bones.size() == bones.size() && setup.slots.size() == rig.getSlots().size(), "a short pose");
    for (const SkeletonClip& clip : rig.getAnimations()) {
        requireSound(clip.translations, bones.size(), "a translation");
        requireSound(clip.rotations, bones.size(), "a rotation");
        requireSound(clip.scales, bones.size(), "a scale");
        requireSound(clip.colors, rig.getSlots().size(), "a colour");
        // This has to run before the loop below, which uses each line's target as an index into
        // the slots.
        requireSound(clip.attachments, rig.getSlots().size(), "an attachment");
        for (const auto& line : clip.attachments) {
            for (const auto& key : line.keys) {
                const auto& regions = rig.getSlots()[line.target].regions;
                fuzz::require(!key.value || *key.value < regions.size(), "an attachment of a missing region");
            }
        }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::AutoreleasePool pool;
    const engine::Ref<const SkeletonData> rig =
        SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // A refused document is a good outcome, not a finding.
    if (!rig) return 0;
    requireSound(*rig);

    for (const SkeletonClip& clip : rig->getAnimations()) {
        // One pose serves all the moments of a clip, so each `apply` works on what the moment
        // before it left.
        engine::SkeletonPose pose = rig->getSetupPose();
        // A clip of 3 seconds is played at -1, 0, 1, 1.5, 3 and 12.
        for (const float time : {-1.0f, 0.0f, clip.duration / 3, clip.duration / 2, clip.duration, clip.duration * 4}) {
            clip.apply(time, pose);
            engine::SkeletonPose mixed = rig->getSetupPose();
            mixed.mixWith(pose, 0.5f);
        }
        // By now the pose is that of the last moment, four times the duration.
        for (const engine::Placement& placement : pose.bones) static_cast<void>(placement.toTransform());
        static_cast<void>(rig->findAnimation(clip.name));
    }
    return 0;
}
