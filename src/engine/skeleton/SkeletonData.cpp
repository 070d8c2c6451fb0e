/*
 * Loads rigs so that callers asking for the same file share one object for as long as somebody
 * holds it. A rig also gets its setup pose here, the neutral state that animations are applied to.
 */
#include "engine/skeleton/SkeletonData.h"

#include <map>

#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "engine/core/WeakRef.h"

namespace engine {
namespace {

constexpr size_t kMaxFileSize = 2 << 20;

/// By full path. They are only watched, so a rig that nobody shows is read anew.
using RigsInUse = std::map<std::string, WeakRef<const SkeletonData>>;

}

Ref<const SkeletonData> SkeletonData::load(std::string_view file) {
    const FileUtils& files = *FileUtils::sharedInstance();
    const std::string path = files.fullPathForFilename(file);
    RigsInUse& rigs = immortal<RigsInUse>();
    if (const auto found = rigs.find(path); found != rigs.end() && found->second) return found->second.get();

    const auto json = files.getFileData(path, kMaxFileSize);
    Ref<const SkeletonData> rig = json ? parse(*json) : nullptr;
    // Only a good rig is remembered, so a failed file is read again at the next call. The
    // assignment also replaces an entry whose rig has died.
    if (rig) rigs[path] = rig.get();
    return rig;
}

SkeletonData::SkeletonData(std::vector<Bone> bones, std::vector<Slot> slots, std::vector<SkeletonClip> animations)
    : m_vBones(std::move(bones)), m_vSlots(std::move(slots)), m_vAnimations(std::move(animations)) {
    // Default placements are right here: a pose is relative to the bone's setup, so offsets of 0
    // and a scale of 1 change nothing.
    m_setupPose.bones.resize(m_vBones.size());
    for (const Slot& slot : m_vSlots) m_setupPose.slots.push_back(slot.setup);
}

const SkeletonClip* SkeletonData::findAnimation(std::string_view name) const {
    const auto found = std::ranges::find(m_vAnimations, name, &SkeletonClip::name);
    return found == m_vAnimations.end() ? nullptr : &*found;
}

}
