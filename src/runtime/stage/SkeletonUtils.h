#pragma once

// Skeleton characters outside the stage: dressed and posed for cards and presets, and as pictures.

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "runtime/model/actor/SpriteProperties.h"
#include "util/json/JsonFwd.h"

namespace data {
class CharacterDef;
}

namespace engine {
class SkeletonAnimation;
class Sprite;
}

namespace util {

/// Makes the nodes of characters from a rig's name and the skins of its parts. A rig's name comes from projects and
/// presets, so one that is missing, broken or leads out of the rigs' folder gives a node that shows nothing.
/// Main thread only; what is made is autoreleased.
class SkeletonUtils {
public:
    /// Undressed, playing "Idle".
    static engine::SkeletonAnimation* getSkeleton(std::string_view rig);
    /// Dressed in the skins of `parts`, by part name, and playing "Idle".
    static engine::SkeletonAnimation* makeSkeleton(std::string_view rig, const runtime::SkeletonSkins& parts);
    /// Dresses `skeleton` as `character` says, in the pose that it has.
    static void setSkeletonParts(engine::SkeletonAnimation& skeleton, const data::CharacterDef& character);
    /// The member "skeletonParts" of an actor's JSON; empty without one.
    static runtime::SkeletonSkins getSkeletonParts(const JsonValue& object);

    /// A picture of `skeleton`, its feet at the bottom, at the size that the rig's cards have. Empty for a rig without
    /// one. The skeleton keeps the place and the scales that the picture gave it, its vertical one turned over.
    static engine::Sprite* makeSkeletonImage(std::string_view rig, engine::SkeletonAnimation& skeleton);
    /// Writes the part of a 700 x 700 picture that `skeleton`, at `position` and 0.7 of its size, covers. Nothing
    /// when it covers nothing.
    static bool saveSkeletonImage(engine::SkeletonAnimation& skeleton, const std::string& path, engine::Point position);

    /// How much the presets page scales the picture of a preset of `rig`.
    static float getThumbnailScale(std::string_view rig);
    /// The size of a card's picture of `rig` in points, and the rig's scale in it; 0 x 0 for a rig without one.
    static engine::Size getThumbnailSize(std::string_view rig);
    static float getThumbnailSkeletonScale(std::string_view rig);
    /// The scale of the character editor's preview of `rig` on phones.
    static float getPhoneEditorScale(std::string_view rig);

    /// The slot of each part of `parts` with the part's skin, as the characters document lists them for `rig`.
    static runtime::SkeletonSkins slotsForParts(std::string_view rig, const runtime::SkeletonSkins& parts);
};

}
