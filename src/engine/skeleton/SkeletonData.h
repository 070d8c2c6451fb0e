#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

/// A rig: bones, the slots that hang pictures on them, and its animations. All nodes of one rig share it.
///
/// It is read from Spine-format JSON: "bones", "slots", the regions of the skin "default", and "animations" with the
/// timelines "rotate", "translate", "scale", "color" and "attachment". Whatever else a file holds is passed over.
class SkeletonData : public Object {
public:
    struct Bone {
        std::string name;
        /// Always an earlier bone.
        std::optional<size_t> parent;
        Placement setup;
    };

    /// A rectangle that a whole picture is stretched over.
    struct Region {
        /// What its slot and the timelines call it.
        std::string name;
        /// What the parts mapping and the file are called; usually the same.
        std::string picture;
        Rect area;
        Transform toBone;
    };

    struct Slot {
        std::string name;
        size_t bone = 0;
        std::vector<Region> regions;
        SlotPose setup;
    };

    /// Null, and one log line, when the rig is missing, broken or too large.
    static Ref<const SkeletonData> load(std::string_view file);
    static Ref<const SkeletonData> parse(std::string_view json);

    SkeletonData() = default;
    SkeletonData(std::vector<Bone> bones, std::vector<Slot> slots, std::vector<SkeletonClip> animations);

    const std::vector<Bone>& getBones() const { return m_vBones; }
    /// From back to front.
    const std::vector<Slot>& getSlots() const { return m_vSlots; }
    /// In the order of the file.
    const std::vector<SkeletonClip>& getAnimations() const { return m_vAnimations; }
    /// Null when it has none of exactly that name.
    const SkeletonClip* findAnimation(std::string_view name) const;
    const SkeletonPose& getSetupPose() const { return m_setupPose; }

private:
    std::vector<Bone> m_vBones;
    std::vector<Slot> m_vSlots;
    std::vector<SkeletonClip> m_vAnimations;
    SkeletonPose m_setupPose;
};

}
