#pragma once

#include "engine/render/ClippingNode.h"
#include "runtime/stage/camera/MotionGrid.h"
#include "runtime/stage/camera/VideoMaskType.h"

namespace runtime {

class SpriteWithShader;

/// The camera's picture, scaled to cover the canvas and cut to a mask, and what can be sensed in it.
/// Places and areas are in stage coordinates. Until a frame comes it shows and senses nothing.
class CameraPreview : public engine::ClippingNode {
public:
    bool init() override;

    /// The camera has been switched on or off.
    void restart(bool on);
    /// Takes the platform's latest frame, if it has a whole one.
    void takeFrame(engine::Size canvas);
    double getUpdated() const { return m_fUpdated; }

    SpriteWithShader* getPicture() const { return m_pPicture; }
    void setMirrored(bool mirrored) { m_bMirrored = mirrored; }
    void setTransparency(float transparency);
    void setMaskType(VideoMaskType type);
    void setMaskSize(engine::Size size);

    engine::Size getVideoSize() const;
    /// Draws the masked picture, opaque, in a box of the video's size at the origin.
    void visitAlone();
    /// That as a sprite, never null. The cached one lasts until the next frame.
    SpriteWithShader* getFrameImage(bool useCache);

    float getMotion(const engine::Rect& area) const;
    float getMotionDirection(const engine::Rect& area) const;
    std::optional<engine::Point> findColor(engine::Color color, float tolerance, engine::Size canvas) const;
    engine::Color getColorAt(engine::Point point) const;

private:
    engine::Rect _toCells(const engine::Rect& area) const;

    SpriteWithShader* m_pPicture = nullptr;
    engine::Ref<SpriteWithShader> m_pFrameImage;
    MotionGrid m_grid;
    engine::Size m_frameSize;
    double m_fUpdated = 0;
    bool m_bMirrored = false;
    VideoMaskType m_eMask = VideoMaskType::None;
    engine::Size m_maskSize{400, 400};
};

}
