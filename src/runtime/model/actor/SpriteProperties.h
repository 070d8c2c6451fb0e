#pragma once

#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"

namespace runtime {

/// How an actor shows its direction. Projects store the number, and any but these counts as `DontRotate`.
enum class RotateLock : int { AllAround = 0, LeftRight = 1, DontRotate = 2 };

/// The name of a skin for each part of a skeleton character, or for each slot of its rig.
using SkeletonSkins = engine::OrderedMap<std::string>;

/// What `Sprite::createSprite` makes an actor from.
struct SpriteProperties {
    std::string label;
    double x = 0;  ///< From the middle of the stage, with y pointing up.
    double y = 0;
    double scale = 1;
    double rotation = 0;
    RotateLock rotateLock = RotateLock::AllAround;
    bool isHidden = false;
    bool draggable = false;
    std::optional<int> zIndex;

    /// With both of these the actor is a skeleton character.
    std::optional<std::string> skeletonType;
    std::optional<SkeletonSkins> skeletonParts;
    bool hasCourseOrProjectCharacterSkins = false;
};

}
