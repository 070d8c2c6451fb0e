#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTrack.h"

namespace engine {

class ShaderProgram;
class Texture;

/// Shows a rig, dressed in skins, and plays its animations.
///
/// The rig's origin lies at the node's position; the content size is 0, so the anchor does not matter. It moves only
/// in `update`: call that by hand, or `scheduleUpdate`.
class SkeletonAnimation : public Node {
public:
    /// The name of a skin for the name of each attachment.
    using PartsMapping = OrderedMap<std::string>;

    /// Null when the rig is missing or broken.
    static SkeletonAnimation* createWithFile(std::string_view file) { return engine::create<SkeletonAnimation>(file); }
    /// One without bones, which shows nothing.
    static SkeletonAnimation* createEmpty();
    bool init(std::string_view file);

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    /// Never null.
    const SkeletonData* getSkeletonData() const { return m_pData; }

    /// From now on an attachment shows "skel/skins/RIG/SKIN/ATTACHMENT.png". It shows nothing when it has no skin or
    /// the skin "blank", or when there is no such picture.
    void setPartsMapping(std::string_view rig, PartsMapping mapping);
    const PartsMapping& getPartsMapping() const { return m_mapping; }
    void setSlotsToSetupPose();

    /// Replaces what is playing and queued, from the next `update` on. False when the rig has no such animation.
    bool setAnimation(std::string_view name, bool loop);
    /// Queues it behind what is playing.
    bool addAnimation(std::string_view name, bool loop);
    /// Stops in the present pose.
    void clearTrack() { m_track.clear(); }
    /// Null when nothing plays.
    const SkeletonClip* getCurrentAnimation() const { return m_track.getCurrent(); }
    /// How long a change from the one animation to the other is blended; by default, not at all.
    void setMix(std::string_view from, std::string_view to, float seconds);

    void setTimeScale(float scale) { m_fTimeScale = scale; }
    float getTimeScale() const { return m_fTimeScale; }
    /// Mirrors it about its origin, at once.
    void setFlipX(bool flip);
    bool isFlipX() const { return m_bFlipX; }

    /// Null for the standard program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_pProgram; }

    /// 0 seconds show the first frame of an animation that has just been set.
    void update(float seconds) override;

    /// Around all attachments in the present pose, dressed or not.
    Rect getBoundingBox() const override { return getNodeToParentTransform().apply(m_bounds); }
    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return m_bounds; }

    /// Called just before the skeleton is drawn with the program that was set, to give it its uniforms.
    virtual void configureShader(ShaderProgram& /*program*/) {}

private:
    using Node::init;

    /// A region where the pose puts it.
    struct Piece {
        const SkeletonData::Region* region;
        Transform toNode;
        Color color;
    };

    void _layOut();
    Texture* _getTexture(const SkeletonData::Region& region);

    Ref<const SkeletonData> m_pData;
    SkeletonTrack m_track;
    SkeletonPose m_pose;
    float m_fTimeScale = 1;
    bool m_bFlipX = false;

    std::vector<Transform> m_vBoneToNode;
    std::vector<Piece> m_vPieces;
    Rect m_bounds;

    std::string m_sRig;
    PartsMapping m_mapping;
    std::map<const SkeletonData::Region*, Ref<Texture>> m_textures;
    Ref<ShaderProgram> m_pProgram;
};

}
