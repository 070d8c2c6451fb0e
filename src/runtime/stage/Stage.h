#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/LayerColor.h"
#include "platform/PlatformTypes.h"
#include "runtime/stage/ObjectWithVisualEffect.h"
#include "runtime/stage/camera/VideoMaskType.h"

namespace engine {
class Image;
class RenderTexture;
class Texture;
}

namespace runtime {

class ActorsLayer;
class CameraPreview;
class Costume;
class DrawContext;

class Sprite;
class SpriteObj;
class SpriteWithShader;
class StageMessageBox;
class TileLayer;

/// The visible stage of a project: its canvas, scaled into a viewport. Its update is what drives the runtime.
///
/// Stage coordinates are canvas pixels from the top left corner, y pointing down.
/// Every load makes a new stage, so ask the runtime for it and never keep it.
class Stage : public engine::LayerColor, public ObjectWithVisualEffectState {
public:
    static Stage* create() { return engine::create<Stage>(); }
    ~Stage() override;

    bool init() override;
    void onEnter() override;
    void update(float seconds) override;
    /// For good. Also turns the camera off.
    void unscheduleUpdate() override;

    // The layers, from the back to the front

    SpriteWithShader* getBackgroundLayer() const { return m_pBackgroundLayer; }
    TileLayer* getTileLayer() const { return m_pTileLayer; }
    DrawContext* getDrawContext() const { return m_pDrawContext; }
    ActorsLayer* getActorsLayer() const { return m_pActorsLayer; }
    StageMessageBox* getMessageBox() const { return m_pMessageBox; }

    /// Closes the message box and any question in it.
    void resetMessageBox();
    /// Shows the background and the tiles, clears the pen, and leaves just the runtime's actors on the stage, in order.
    void restoreLayers();

    void stageAdd(Sprite* actor);
    void stageRemove(Sprite* actor);
    void stageRemoveAll();

    // Size and place

    void setCanvasSize(engine::Size size);
    engine::Size getCanvasSize() const { return m_canvasSize; }
    double getWidth() const { return m_canvasSize.width; }
    double getHeight() const { return m_canvasSize.height; }
    /// The area that the canvas is fitted into, in scene points.
    void setViewportSize(engine::Size size);
    engine::Size getViewportSize() const { return m_viewportSize; }
    /// Scene points for each canvas pixel.
    float getCanvasScale() const;
    /// Where the stage lies in the world.
    engine::Point getCanvasPosition() const;
    /// How far the actors have scrolled.
    engine::Point getViewportOffset() const;
    engine::Point stageToScene(engine::Point point) const;
    engine::Point sceneToStage(engine::Point point) const;

    // What the project was loaded with, and is saved with

    engine::Size getInitialCanvasSize() const { return m_initialCanvasSize; }
    void setInitialCanvasSize(engine::Size size) { m_initialCanvasSize = size; }
    double getInitialGravityX() const { return m_fInitialGravityX; }
    double getInitialGravityY() const { return m_fInitialGravityY; }
    void setInitialGravity(double x, double y) {
        m_fInitialGravityX = x;
        m_fInitialGravityY = y;
    }
    /// Whether backgrounds are scaled to the canvas's height.
    bool isExpandCanvas() const { return m_bExpandCanvas; }
    void setExpandCanvas(bool expand) { m_bExpandCanvas = expand; }
    const std::string& getScaleType() const { return m_sScaleType; }
    void setScaleType(std::string_view type) { m_sScaleType = type; }

    // The background

    /// Null shows none.
    void stageSetBackground(Costume* costume);
    void stageSetBackgroundColor(std::string_view color);
    void stageSetBackgroundOpacity(uint8_t opacity);
    void stageSetBackgroundOffset(engine::Point position);
    engine::Point stageGetBackgroundPosition() const;
    /// What lies under the background: the editor's pattern, or the plain ground of screenshots.
    void useDesignBackground(bool design);

    /// The effect goes to the camera picture while that is on, else to the background.
    void setVisualEffect(std::string_view name, float value) override;
    void clearVisualEffect(bool reset) override;

    // Input

    engine::Point stageGetAccelPos() const;
    /// The last touch, in stage coordinates.
    engine::Point stageGetMousePos() const;
    bool stageIsMouseDown() const;

    // Pixels

    /// The whole canvas, one pixel to each of its own. Null for a canvas that is too large for a texture.
    engine::RenderTexture* saveScreenshot();
    /// A target of the canvas's size that all who read pixels share.
    engine::RenderTexture* getRenderBuffer();
    /// What lies under and over `actor` within its clipped bounds; the whole canvas for null. Null when that is empty.
    engine::Ref<engine::Image> getBuffer(SpriteObj* actor);
    /// What `draw` paints, in the canvas's space, within an actor's clipped bounds. Null when those are empty.
    engine::Ref<engine::Image> readBounds(const engine::Rect& bounds, const std::function<void()>& draw);

    // The camera

    void stageEnableCamera(bool on, data::CameraDevice device);
    /// Takes the platform's latest frame. Called 20 times a second while the camera is on.
    void updateCameraPreview();
    void stageSetCameraPreviewOrientation(data::CameraPreviewOrientation orientation);
    void stageSetCameraPreviewOrientation(bool mirrored) {
        stageSetCameraPreviewOrientation(mirrored ? data::CameraPreviewOrientation::Mirrored
                                                  : data::CameraPreviewOrientation::AsDelivered);
    }
    /// From 0 to 1.
    void stageSetTransparency(float transparency);
    void setVideoMaskType(VideoMaskType type);
    void setVideoMask(unsigned width, unsigned height);
    engine::Size getVideoSize() const;
    /// When the last frame came; 0 while the camera is off.
    double getVideoUpdated() const;
    SpriteWithShader* getVideoFrameImage(bool useCache);
    void visitVideo();

    /// The share of `area` that moves, from 0 to 1.
    float stageGetChangedPixels(const engine::Rect& area);
    /// The direction of that motion, in degrees.
    float stageGetDirectionPixels(const engine::Rect& area);
    std::optional<engine::Point> stageFindCenterColor(engine::Color color, float tolerance);
    engine::Color getColorOnVideoAt(engine::Point point);

protected:
    void visitContents() override;

private:
    void _fitCanvas();
    void _showGround(engine::Texture* texture);
    void _fitBackgroundToHeight();
    SpriteWithShader* _effectTarget() const;
    void _canvasConfigurationChanged();
    void _videoConfigurationChanged(bool cameraOn);

    /// The ground under the background. All the other layers are its children, so it carries their scale.
    SpriteWithShader* m_pCanvas = nullptr;
    SpriteWithShader* m_pBackgroundLayer = nullptr;
    CameraPreview* m_pCamera = nullptr;
    TileLayer* m_pTileLayer = nullptr;
    DrawContext* m_pDrawContext = nullptr;
    ActorsLayer* m_pActorsLayer = nullptr;
    StageMessageBox* m_pMessageBox = nullptr;
    engine::Ref<engine::RenderTexture> m_pRenderBuffer;

    bool m_bRetired = false;
    bool m_bColorGround = false;
    bool m_bHasBackground = false;
    bool m_bCameraOn = false;

    engine::Size m_viewportSize;
    engine::Size m_canvasSize;
    engine::Size m_initialCanvasSize;
    double m_fInitialGravityX = 0;
    double m_fInitialGravityY = 10;
    bool m_bExpandCanvas = false;
    std::string m_sScaleType = "normal";
};

}
