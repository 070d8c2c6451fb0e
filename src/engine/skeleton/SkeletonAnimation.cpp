/*
 * Plays skeleton clips and draws the posed figure with pictures chosen by skin. The clip track
 * writes into `m_pose`, `_layOut` turns the pose into a flat list of placed pieces, and `drawSelf`
 * draws that list. A change to the pose or the flip therefore shows only after `_layOut` has run.
 * Textures are looked up when a piece is first drawn and kept until the mapping changes.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <fmt/core.h>

#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr std::string_view kBlankSkin = "blank";

/// The names come from projects, so none may lead out of the skins' folder.
Texture* loadSkin(std::string_view rig, std::string_view skin, std::string_view picture) {
    if (skin.empty() || skin == kBlankSkin) return nullptr;
    const std::string file = fmt::format("skel/skins/{}/{}/{}.png", rig, skin, picture);
    if (file.find("..") != std::string::npos || file.find('\0') != std::string::npos) return nullptr;

    // A skin that has not been downloaded yet is no fault.
    return FileUtils::sharedInstance()->isFileExist(file) ? TextureCache::sharedInstance()->addImage(file) : nullptr;
}

}

SkeletonAnimation::SkeletonAnimation() : m_pData(makeRef<SkeletonData>()) {}

SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createEmpty() {
    return autorelease(makeRef<SkeletonAnimation>());
}

bool SkeletonAnimation::init(std::string_view file) {
    const Ref<const SkeletonData> data = SkeletonData::load(file);
    if (!data) return false;

    m_pData = data;
    m_pose = data->getSetupPose();
    _layOut();
    return true;
}

void SkeletonAnimation::setPartsMapping(std::string_view rig, PartsMapping mapping) {
    m_sRig = rig;
    m_mapping = std::move(mapping);
    // The cached textures belong to the old rig and mapping; `_getTexture` looks them up again at
    // the next drawing.
    m_textures.clear();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    // Bones keep their current pose; this resets just the attachments and colours.
    m_pose.slots = m_pData->getSetupPose().slots;
    _layOut();
}

bool SkeletonAnimation::setAnimation(std::string_view name, bool loop) {
    const SkeletonClip* clip = m_pData->findAnimation(name);
    // An unknown name leaves the track as it was. The pieces are not laid out again until
    // `update`.
    if (clip) m_track.play(*clip, loop, m_pose);
    return clip;
}

bool SkeletonAnimation::addAnimation(std::string_view name, bool loop) {
    const SkeletonClip* clip = m_pData->findAnimation(name);
    if (clip) m_track.queue(*clip, loop);
    return clip;
}

void SkeletonAnimation::setMix(std::string_view from, std::string_view to, float seconds) {
    const SkeletonClip* first = m_pData->findAnimation(from);
    const SkeletonClip* second = m_pData->findAnimation(to);
    if (first && second) m_track.setMix(*first, *second, seconds);
}

void SkeletonAnimation::setFlipX(bool flip) {
    if (std::exchange(m_bFlipX, flip) != flip) _layOut();
}

void SkeletonAnimation::setShaderProgram(ShaderProgram* program) {
    m_pProgram = program;
}

void SkeletonAnimation::update(float seconds) {
    // With no current clip the figure keeps its last layout.
    if (!m_track.getCurrent()) return;
    m_track.advance(seconds * m_fTimeScale, m_pData->getSetupPose(), m_pose);
    _layOut();
}

void SkeletonAnimation::_layOut() {
    const Transform root = Transform::scaling(m_bFlipX ? -1 : 1, 1);
    m_vBoneToNode.clear();
    for (const SkeletonData::Bone& bone : m_pData->getBones()) {
        // The bones done so far give the index of this one. A parent must come before its children
        // in the list, since its finished transform is read here.
        const Placement& change = m_pose.bones[m_vBoneToNode.size()];
        // The pose holds changes from the setup: a setup rotation of 30 with a change of 10 gives
        // 40, and a scale of 2 with a change of 0.5 gives 1.
        const Placement placement{bone.setup.position + change.position,
                                  bone.setup.rotation + change.rotation,
                                  {bone.setup.scale.x * change.scale.x, bone.setup.scale.y * change.scale.y}};
        m_vBoneToNode.push_back((bone.parent ? m_vBoneToNode[*bone.parent] : root) * placement.toTransform());
    }

    m_vPieces.clear();
    m_bounds = {};
    for (size_t i = 0; i < m_pose.slots.size(); ++i) {
        const auto& [attachment, color] = m_pose.slots[i];
        if (!attachment) continue;

        const SkeletonData::Slot& slot = m_pData->getSlots()[i];
        const SkeletonData::Region& region = slot.regions[*attachment];
        const Transform toNode = m_vBoneToNode[slot.bone] * region.toBone;
        const Rect box = toNode.apply(region.area);
        // The first box replaces the empty one; uniting with that could stretch the bounds to the
        // origin.
        m_bounds = m_vPieces.empty() ? box : m_bounds.united(box);
        m_vPieces.push_back({&region, toNode, premultiplied(color.toColor())});
    }
    invalidateBounds();
}

Texture* SkeletonAnimation::_getTexture(const SkeletonData::Region& region) {
    // A null result is kept too, so a picture without a skin costs one lookup, not one in every
    // frame.
    const auto [entry, isNew] = m_textures.try_emplace(&region);
    if (isNew) {
        if (const std::string* skin = m_mapping.find(region.picture)) {
            entry->second = loadSkin(m_sRig, *skin, region.picture);
        }
    }
    return entry->second;
}

void SkeletonAnimation::drawSelf() {
    if (getDisplayedOpacity() == 0) return;
    if (m_pProgram) configureShader(*m_pProgram);

    Renderer& renderer = *Renderer::sharedInstance();
    for (const auto& [region, toNode, color] : m_vPieces) {
        // A region without a texture is skipped, though its box still counts in the bounds.
        Texture* texture = _getTexture(*region);
        if (!texture) continue;

        const TransformScope space(toNode);
        // A region 100 wide with a texture 50 wide gives 2; at 3 pixels per unit, the texture is
        // prepared for a scale of 6.
        const float stretch = region->area.size.width / texture->getContentSize().width;
        texture->prepareForScale(renderer.getPixelsPerUnit() * stretch);
        renderer.drawQuad({texture, m_pProgram, kBlendNormal},
                          makeQuad(region->area, kWholeTexture, modulated(color, getVertexColor())));
    }
}

}
