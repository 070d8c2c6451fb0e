/*
 * Computes poses: a clip writes the values that its timelines have at some time into a pose, and a
 * pose can be blended with an earlier one. Each kind of value brings its own blend function.
 */
#include "engine/skeleton/SkeletonPose.h"

#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360;

Point mixPoints(Point from, Point to, float fraction) {
    return from + (to - from) * fraction;
}

/// The shorter way round.
float mixAngles(float from, float to, float fraction) {
    // From 350 to 10 the difference is -340, whose remainder is 20, so half way gives 360 and not
    // 180.
    return from + std::remainder(to - from, kFullTurn) * fraction;
}

// Indices cannot be blended, so the earlier key's attachment stays until the time of the next key.
Attachment holdAttachment(Attachment from, Attachment /*to*/, float /*fraction*/) {
    return from;
}

}

Transform Placement::toTransform() const {
    return Transform::translation(position) * Transform::rotation(-rotation) * Transform::scaling(scale.x, scale.y);
}

// A share of 0 gives the earlier pose, and 1 leaves this one as it is. Attachments are not
// touched, so pictures change at once while colours fade.
void SkeletonPose::mixWith(const SkeletonPose& earlier, float share) {
    for (size_t i = 0; i < bones.size(); ++i) {
        const Placement& from = earlier.bones[i];
        bones[i] = {mixPoints(from.position, bones[i].position, share),
                    mixAngles(from.rotation, bones[i].rotation, share), mixPoints(from.scale, bones[i].scale, share)};
    }
    for (size_t i = 0; i < slots.size(); ++i) slots[i].color = mix(earlier.slots[i].color, slots[i].color, share);
}

void SkeletonClip::apply(float time, SkeletonPose& pose) const {
    for (const auto& line : translations) line.apply(time, pose.bones[line.target].position, mixPoints);
    for (const auto& line : rotations) line.apply(time, pose.bones[line.target].rotation, mixAngles);
    for (const auto& line : scales) line.apply(time, pose.bones[line.target].scale, mixPoints);
    for (const auto& line : colors) line.apply(time, pose.slots[line.target].color, mix);
    for (const auto& line : attachments) line.apply(time, pose.slots[line.target].attachment, holdAttachment);
}

}
