#pragma once

#include <string>
#include <string_view>

#include "runtime/model/actor/SpriteProperties.h"
#include "runtime/physics/BodyUserData.h"
#include "runtime/stage/SpriteWithShader.h"

class b2Body;

namespace engine {
class Image;
class Label;
class SkeletonData;
}

namespace runtime {

class Costume;
class SkeletonAnimationWithShader;
class Sprite;

/// What shows one actor on the stage, and keeps its physics body in step.
///
/// The "sprite" operations use stage coordinates (canvas pixels from the top left corner, y pointing down) and
/// clockwise degrees, 0 pointing right. In here a plain `Sprite` is the engine's: the actor is `runtime::Sprite`.
class SpriteObj : public SpriteWithShader {
public:
    /// The blocks clamp to these; the setters do not.
    static constexpr double kMinScale = 0;
    static constexpr double kMaxScale = 10'000;
    static constexpr double kMinPos = -100'000;
    static constexpr double kMaxPos = 100'000;

    /// Never null: a missing picture gives an empty node.
    static SpriteObj* createFromFile(runtime::Sprite* owner, std::string_view file);
    /// Null when the project has no such picture.
    static SpriteObj* createFromProject(runtime::Sprite* owner, std::string_view path);

    SpriteObj(runtime::Sprite* owner, engine::Texture* texture);
    ~SpriteObj() override;

    /// Null once the actor has died, which the node may outlive.
    runtime::Sprite* getSprite() const { return m_pOwner; }
    const std::string& getName() const { return m_sName; }
    void setName(std::string_view name) { m_sName = name; }

    /// Takes over the place, the size, the turn, the layer, the visibility and the effect of `source`.
    void clone(const SpriteObj* source);
    /// Takes over the effect of its skeleton, once this node has loaded its own.
    void clonePart2(const SpriteObj* source);

    // Place, size and turn. The forms that end in 2 leave the body alone: they are how the simulation moves the node.

    void spriteSetPosition(double x, double y);
    void spriteSetPosition2(double x, double y);
    void spriteMove(double dx, double dy) { spriteSetPosition(m_fX + dx, m_fY + dy); }
    double spriteGetPositionX() const { return m_fX; }
    double spriteGetPositionY() const { return m_fY; }

    void spriteSetScale(double scale);
    void spriteChangeScale(double factor) { spriteSetScale(m_fScale * factor); }
    double spriteGetScale() const { return m_fScale; }

    void spriteSetRotation(double degrees);
    void spriteSetRotation2(double degrees);
    void spriteRotate(double degrees);
    /// At least 0 and less than 360.
    double spriteGetRotation() const { return m_fDegrees; }
    void spriteSetRotateLock(RotateLock lock);
    RotateLock spriteGetRotateLock() const { return m_rotateLock; }

    /// The unscaled size of the picture, and its centre from the top left corner.
    double spriteGetWidth() const;
    double spriteGetHeight() const;
    double spriteGetCx() const;
    double spriteGetCy() const;

    /// The upright box around the picture, one pixel larger than it.
    engine::Rect spriteGetBounds() const;
    /// The part of that which lies on the canvas.
    engine::Rect spriteGetClippedBounds() const;
    bool spriteWithinBounds(double x, double y) const { return spriteGetBounds().contains({x, y}); }

    // Layers

    void spriteSetZIndex(int index);
    int spriteGetZIndex() const;
    void spriteMoveToTop();
    void spriteMoveToBottom();
    void spriteMoveFront(int layers);
    void spriteMoveBack(int layers);

    // Looks

    /// Also ends a camera picture, which is all that null does.
    void spriteSetSpriteImg(Costume* costume);
    /// Shows the camera picture: live, or one still frame.
    void spriteSetVideoImg(bool still);
    /// False while a skeleton or the camera picture stands in for a costume.
    bool spriteIsImage() const;

    /// Writes `text` on the actor. The empty text removes the label and gives null.
    engine::Label* spriteSetLabel(std::string_view text);
    const std::string& spriteGetLabel() const { return m_sLabel; }

    void spriteShow() { setVisible(true); }
    void spriteHide() { setVisible(false); }
    bool spriteIsVisible() const { return isVisible(); }

    void setVisualEffect(std::string_view name, float value) override;
    void clearVisualEffect(bool reset) override;

    /// How much the actor's draw scripts have covered.
    double getDrawWidth() const { return m_fDrawWidth; }
    double getDrawHeight() const { return m_fDrawHeight; }
    void setDrawWidth(double width) { m_fDrawWidth = width; }
    void setDrawHeight(double height) { m_fDrawHeight = height; }

    /// The pixels within the clipped bounds, kept until the look changes. Null when there are none.
    const engine::Image* getBuffer();
    size_t getBufferSize() const;
    /// Drops them.
    void setDirty() { m_pPixels.reset(); }

    // The skeleton

    /// A type without a rig leaves the node as it is.
    void loadSkeleton(std::string_view type, SkeletonSkins slots);
    /// Advances the pose by the time since the last call.
    void updateSkeleton();
    /// These are null without a skeleton.
    const SkeletonSkins* getSkeletonImages() const;
    SkeletonAnimationWithShader* getSkeletonObj() const { return m_pSkeleton; }
    const engine::SkeletonData* getSkeleton() const;

    // The body. `Physics` owns it, and replaces it when the size or the rotation style changes: never keep one.

    /// Brings it up to date first.
    b2Body* getPhysicsBody() const;
    /// The body must be at the node's place, with its turn.
    void setPhysicsBody(b2Body* body);
    /// Moves and turns reach the body only when it is needed: most projects never start the simulation.
    void syncPhysicsBody() const;
    const SpriteObjBodyUserData& getSpriteObjUserData() const { return m_userData; }
    const std::string& getGeometry() const { return m_sGeometry; }
    void setGeometry(std::string_view name) { m_sGeometry = name; }

private:
    enum class Camera { Off, Live, Still };

    void draw() override;
    void _drawLiveVideo();

    bool _isFlipped() const;
    void _applyRotation();
    void _setPictureSize(engine::Size size, double cx, double cy);
    void _fitToSkeleton();
    void _rebuildBody();
    void _setCamera(Camera camera);
    void _reapplyEffect();
    template <class Test>
    void _shiftOthers(int layers, Test test);

    engine::WeakRef<runtime::Sprite> m_pOwner;
    std::string m_sName;
    double m_fX = 0;
    double m_fY = 0;
    double m_fScale = 1;
    double m_fDegrees = 0;
    RotateLock m_rotateLock = RotateLock::AllAround;
    std::string m_sLabel;
    double m_fDrawWidth = 0;
    double m_fDrawHeight = 0;

    engine::Size m_pictureSize;
    double m_fCx = 0;
    double m_fCy = 0;
    engine::Ref<engine::Label> m_pLabel;
    Camera m_eCamera = Camera::Off;
    engine::Ref<SpriteWithShader> m_pStill;

    engine::Ref<engine::Image> m_pPixels;
    /// How much of the bounds was off the canvas, to the left and above, when those were read.
    engine::Point m_pixelsCut;

    engine::Ref<SkeletonAnimationWithShader> m_pSkeleton;
    double m_fSkeletonTime = 0;

    SpriteObjBodyUserData m_userData{this};
    b2Body* m_pBody = nullptr;
    mutable bool m_bBodyMoved = false;
    mutable bool m_bBodyTurned = false;
    std::string m_sGeometry;
};

}
