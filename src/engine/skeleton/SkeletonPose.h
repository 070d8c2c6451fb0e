#pragma once

// One moment of a skeleton, and the animations that lead through such moments.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

/// Where something lies on its bone. Unlike a node's, its rotation is in anticlockwise degrees.
struct Placement {
    Point position;
    float rotation = 0;
    Point scale{1, 1};

    Transform toTransform() const;
};

/// The index of one of a slot's regions; nothing for an empty slot.
using Attachment = std::optional<size_t>;

struct SlotPose {
    Attachment attachment;
    ColorF color = kWhite;
};

struct SkeletonPose {
    /// Each relative to the bone's setup: position and rotation add to it, and scale multiplies.
    std::vector<Placement> bones;
    std::vector<SlotPose> slots;

    /// Goes back towards `earlier`, a pose of the same skeleton, keeping this share of its own.
    void mixWith(const SkeletonPose& earlier, float share);
};

struct SkeletonClip {
    std::string name;
    /// In seconds: the time of its last key.
    float duration = 0;

    std::vector<Timeline<Point>> translations;
    std::vector<Timeline<float>> rotations;
    std::vector<Timeline<Point>> scales;
    std::vector<Timeline<ColorF>> colors;
    std::vector<Timeline<Attachment>> attachments;

    /// Sets what it has keys for.
    void apply(float time, SkeletonPose& pose) const;
};

}
