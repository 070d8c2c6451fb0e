/*
 * Builds the stage as a tree: a canvas that holds the background, camera, tiles, pen and actors,
 * with the message box above it. Each update runs the project's runtime and then flushes the pen.
 * setCanvasSize lays out the canvas and its layers again, and setViewportSize goes through it. The
 * stage remembers one visual effect and puts it on whichever picture is the ground at the time.
 * Pixels are read by drawing into an off-screen buffer that is kept until the canvas size changes.
 */
#include "runtime/stage/Stage.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/StageMessageBox.h"
#include "runtime/stage/TileLayer.h"
#include "runtime/stage/camera/CameraPreview.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

constexpr std::string_view kDesignGround = "common/defaultbg.jpg";
constexpr std::string_view kScreenshotGround = "common/screenshotbg.jpg";
constexpr std::string_view kCameraTimer = "Stage::camera";
// In seconds, so 20 times a second.
constexpr float kCameraInterval = 0.05f;
constexpr float kLongestCanvasSide = 1'000'000;

// Messages is a depth on the stage itself, over the canvas at 0; the others are depths within the
// canvas.
enum Depth { Background = 1, Camera, Tiles, Pen, Actors, Messages = 10'000 };

Size windowSize() {
    return engine::Director::sharedInstance()->getWinSize();
}

engine::Texture* picture(std::string_view file) {
    return engine::TextureCache::sharedInstance()->addImage(file);
}

/// The canvas's ground, a large picture: a new stage (another project, or a level) takes the one that the stage it
/// replaces still shows, rather than decoding it again and uploading it again in its first frame.
engine::Texture* designGround() {
    // Weak, so that this reference alone does not keep the picture alive.
    static engine::WeakRef<engine::Texture> s_shown;
    if (const engine::Ref<engine::Texture> shown = s_shown.lock()) return shown;
    engine::Texture* ground = picture(kDesignGround);
    s_shown = ground;
    return ground;
}

template <class T>
T* addLayer(engine::Node& parent, T* layer, int depth) {
    parent.addChild(layer, depth);
    return layer;
}

}

// Size and place of the canvas are provisional here: _fitCanvas sets them once setCanvasSize is
// called.
bool Stage::init() {
    if (!LayerColor::init()) return false;
    m_viewportSize = windowSize();

    m_pCanvas = addLayer(*this, SpriteWithShader::createWithTexture(designGround()), 0);
    m_pCanvas->setContentSize(m_viewportSize);
    m_pCanvas->setPosition({m_viewportSize.width, m_viewportSize.height});
    // The ground and the background are drawn alike in most frames: the renderer may copy what it drew of them.
    m_pCanvas->setStill(true);
    m_pBackgroundLayer = addLayer(*m_pCanvas, SpriteWithShader::create(Costume::kBlankUrl), Background);
    m_pBackgroundLayer->setStill(true);
    m_pBackgroundLayer->setPosition(m_viewportSize.center());
    m_pCamera = addLayer(*m_pCanvas, engine::create<CameraPreview>(), Camera);
    m_pTileLayer = addLayer(*m_pCanvas, engine::create<TileLayer>(*this), Tiles);
    m_pDrawContext = addLayer(*m_pCanvas, DrawContext::create(), Pen);
    m_pActorsLayer = addLayer(*m_pCanvas, engine::create<ActorsLayer>(*this), Actors);
    m_pMessageBox = addLayer(*this, StageMessageBox::createForStage(), Messages);
    return true;
}

Stage::~Stage() {
    if (m_bCameraOn) data::CppUtil::enableCamera(false, data::CameraDevice::Front);
}

// The frame

// Scheduled on every entry, since the stage outlives the scenes that show it and their clean-up.
void Stage::onEnter() {
    LayerColor::onEnter();
    // A retired stage may still be entered, but its scripts must not run again.
    if (!m_bRetired) scheduleUpdate();
}

void Stage::update(float) {
    // The scripts that runner starts may replace this stage. The reference keeps it alive until
    // flush has used its members.
    const engine::Ref held(this);
    Runtime::sharedInstance()->runner();
    m_pDrawContext->flush();
}

void Stage::unscheduleUpdate() {
    m_bRetired = true;
    LayerColor::unscheduleUpdate();
    stageEnableCamera(false, data::CameraDevice::Front);
}

void Stage::visitContents() {
    // Before any layer is drawn, so that the background, the tiles and the actors scroll in the same frame.
    if (m_pTileLayer->isVisible()) m_pTileLayer->followCamera();
    // The clip lasts to the end of the function, so it holds for the message box as well as for
    // the canvas.
    const engine::ScissorScope clip(m_pCanvas->getBoundingBox());
    LayerColor::visitContents();
}

// The layers

void Stage::resetMessageBox() {
    m_pMessageBox->reset();
}

void Stage::restoreLayers() {
    m_pBackgroundLayer->setVisible(true);
    m_pTileLayer->setVisible(true);
    m_pDrawContext->clear();
    stageRemoveAll();
    for (Sprite* actor : Runtime::sharedInstance()->getSprites()) stageAdd(actor);
}

void Stage::stageAdd(Sprite* actor) {
    if (actor) m_pActorsLayer->addChild(actor->getSpriteObj());
}

void Stage::stageRemove(Sprite* actor) {
    if (!actor) return;
    // The tile layer must not go on following an actor that leaves the stage.
    if (actor == m_pTileLayer->getCamera()) m_pTileLayer->setCamera(nullptr);
    // Without clean-up: the actor's node may be added again, as restoreLayers does.
    m_pActorsLayer->removeChild(actor->getSpriteObj(), false);
}

void Stage::stageRemoveAll() {
    m_pActorsLayer->removeAllChildrenWithCleanup(false);
}

// Size and place

void Stage::setCanvasSize(Size size) {
    // fmax comes first because it turns a NaN into 0. -5 also gives 0, and 2,000,000 gives
    // 1,000,000.
    const auto allowed = [](float side) { return std::fmin(std::fmax(side, 0.f), kLongestCanvasSide); };
    size = {allowed(size.width), allowed(size.height)};
    const Size old = std::exchange(m_canvasSize, size);
    if (old != size) m_pRenderBuffer.reset();

    _fitCanvas();
    if (!m_pTileLayer->isTilesEnabled()) _fitBackgroundToHeight();
    m_pDrawContext->setContentSize(size);
    m_pActorsLayer->setContentSize(size);
    // Actors count their places from the top, their nodes from the bottom.
    for (Node* child : m_pActorsLayer->getChildren()) {
        // An actor at y 100 has its node at 380 on a canvas 480 high, and at 500 once that is 600.
        // Only the node is moved: the actor's stage position stays, so its body is not marked as
        // moved.
        if (auto* actor = dynamic_cast<SpriteObj*>(child))
            actor->setPositionY(static_cast<float>(size.height - actor->spriteGetPositionY()));
    }
    m_pTileLayer->canvasResized(old.height);
    Physics::sharedInstance()->updateWorld();
}

void Stage::setViewportSize(Size size) {
    m_viewportSize = size;
    // The canvas size is the same, so the render buffer survives while the layers are fitted
    // again.
    setCanvasSize(m_canvasSize);
}

void Stage::_fitCanvas() {
    _showGround(m_pCanvas->getTexture());
    m_pCanvas->setPosition(m_viewportSize.center());
    // An empty canvas would divide by zero below, so it keeps its scale. Otherwise the smaller
    // ratio wins and the whole canvas fits: 400 x 200 in 800 x 600 has the ratios 2 and 3, and is
    // scaled by 2.
    if (m_canvasSize.isEmpty()) return;
    m_pCanvas->setScale(
        std::min(m_viewportSize.width / m_canvasSize.width, m_viewportSize.height / m_canvasSize.height));
}

float Stage::getCanvasScale() const {
    return m_pCanvas->getScale();
}

Point Stage::getCanvasPosition() const {
    return convertToWorldSpace({});
}

Point Stage::getViewportOffset() const {
    return m_pActorsLayer->getViewportOffset();
}

// Works from the two centres, with y turned over. On a 400 x 200 canvas at scale 2 in an 800 x 600
// window, (0, 0) is (-200, -100) from the centre and lands on (0, 500). sceneToStage is the
// inverse.
Point Stage::stageToScene(Point point) const {
    const Point offset = (point - m_canvasSize.center()) * getCanvasScale();
    return windowSize().center() + Point(offset.x, -offset.y);
}

Point Stage::sceneToStage(Point point) const {
    const Point offset = (point - windowSize().center()) / getCanvasScale();
    return m_canvasSize.center() + Point(offset.x, -offset.y);
}

// The background

void Stage::stageSetBackground(Costume* costume) {
    engine::Texture* texture = costume ? costume->getTexture() : picture(Costume::kBlankUrl);
    if (costume && !texture) return;
    // A background is the ground of the stage: one whose picture cannot be read leaves it bare.
    if (costume && costume->isPictureMissing()) texture = picture(Costume::kBlankUrl);
    m_bHasBackground = costume != nullptr;
    m_pBackgroundLayer->showTexture(texture);
    if (!costume || m_bExpandCanvas) return _fitBackgroundToHeight();

    const Point middle = texture->getContentSize().center();
    m_pBackgroundLayer->setScale(1);
    // The position is the picture's middle, so this puts its top left corner on the canvas's. A
    // 300 x 200 picture on a canvas 480 high goes to (150, 380).
    m_pBackgroundLayer->setPosition({std::trunc(middle.x), std::trunc(m_canvasSize.height - middle.y)});
}

void Stage::_fitBackgroundToHeight() {
    // The height of the texture, not of the scaled sprite, so that repeated calls do not add up:
    // 200 on a canvas of 480 always gives 2.4.
    const float height = m_pBackgroundLayer->getTextureRect().size.height;
    if (height > 0) m_pBackgroundLayer->setScale(m_canvasSize.height / height);
    m_pBackgroundLayer->setPosition(m_canvasSize.center());
}

/// A pattern keeps its own scale, unless the canvas is larger than it.
void Stage::_showGround(engine::Texture* texture) {
    const Size whole = texture ? texture->getContentSize() : Size();
    const Size part(std::min(whole.width, m_canvasSize.width), std::min(whole.height, m_canvasSize.height));
    m_pCanvas->setTexture(texture);
    // The cut ends at the picture's last row: for a 400 x 300 canvas, a 1000 x 800 picture is cut
    // from y 500. The content size is set afterwards and is the canvas's even when the cut is
    // smaller.
    m_pCanvas->setTextureRect({{0, whole.height - part.height}, part});
    m_pCanvas->setContentSize(m_canvasSize);
}

void Stage::stageSetBackgroundColor(std::string_view text) {
    const engine::Color color = DrawContext::parseRGBAToCc3(text);
    m_bColorGround = true;
    // One pixel is enough: _showGround gives the canvas its full size over it.
    _showGround(engine::Texture::createWithPixels(std::array{color.r, color.g, color.b, color.a}, 1, 1));
    _canvasConfigurationChanged();
}

void Stage::useDesignBackground(bool design) {
    m_bColorGround = false;
    _showGround(design ? designGround() : picture(kScreenshotGround));
}

void Stage::stageSetBackgroundOpacity(uint8_t opacity) {
    m_pBackgroundLayer->setOpacity(opacity);
}

void Stage::stageSetBackgroundOffset(Point position) {
    m_pBackgroundLayer->setPosition(position);
}

Point Stage::stageGetBackgroundPosition() const {
    return m_pBackgroundLayer->getPosition();
}

// The effect

SpriteWithShader* Stage::_effectTarget() const {
    // The camera hides the background, and the background the ground, so the first that is on gets
    // the effect. The design ground gets none: the effect is then only remembered.
    if (m_bCameraOn) return m_pCamera->getPicture();
    if (m_bHasBackground) return m_pBackgroundLayer;
    return m_bColorGround ? m_pCanvas : nullptr;
}

void Stage::setVisualEffect(std::string_view name, float value) {
    ObjectWithVisualEffectState::setVisualEffect(name, value);
    // Takes the effect off the picture that had it, which may no longer be the target. False keeps
    // the name and value in the stage's state, from which the next line reads the name.
    clearVisualEffect(false);
    if (SpriteWithShader* target = _effectTarget()) target->setVisualEffect(getVisualEffectName(), value);
}

void Stage::clearVisualEffect(bool reset) {
    ObjectWithVisualEffectState::clearVisualEffect(reset);
    for (SpriteWithShader* each : {m_pCanvas, m_pBackgroundLayer, m_pCamera->getPicture()})
        each->clearVisualEffect(true);
}

void Stage::_canvasConfigurationChanged() {
    // Setting the same effect again moves it to the picture that is now the target.
    if (hasVisualEffect()) setVisualEffect(getVisualEffectName(), getVisualEffectValue());
}

void Stage::_videoConfigurationChanged(bool cameraOn) {
    // Set first, because _effectTarget reads it.
    m_bCameraOn = cameraOn;
    _canvasConfigurationChanged();
}

// Input

Point Stage::stageGetAccelPos() const {
    return m_pActorsLayer->getAccelPos();
}

Point Stage::stageGetMousePos() const {
    return m_pActorsLayer->getMousePos();
}

bool Stage::stageIsMouseDown() const {
    return m_pActorsLayer->isMouseDown();
}

// Pixels

engine::RenderTexture* Stage::saveScreenshot() {
    engine::RenderTexture* shot = engine::RenderTexture::create(m_canvasSize);
    if (!shot) return nullptr;
    // A coloured ground is kept as it is, since useDesignBackground would end it. That call leaves
    // m_bColorGround false, so the same test below puts the design ground back.
    if (!m_bColorGround) useDesignBackground(false);
    m_pCanvas->setScale(1);
    m_pCanvas->setPosition(m_canvasSize.center());

    shot->beginWithClear(engine::kWhite);
    m_pCanvas->visit();
    shot->end();

    // Undoes the scale of 1 and the place that the canvas had for the shot.
    _fitCanvas();
    if (!m_bColorGround) useDesignBackground(true);
    return shot;
}

engine::RenderTexture* Stage::getRenderBuffer() {
    if (!m_pRenderBuffer) m_pRenderBuffer = engine::RenderTexture::create(m_canvasSize);
    return m_pRenderBuffer;
}

engine::Ref<engine::Image> Stage::readBounds(const Rect& bounds, const std::function<void()>& draw) {
    const bool isOnCanvas = bounds.intersects({{}, m_canvasSize});
    if (!(isOnCanvas && bounds.size.width >= 1 && bounds.size.height >= 1) || !getRenderBuffer()) return nullptr;
    const int width = static_cast<int>(bounds.size.width);
    const int height = static_cast<int>(bounds.size.height);
    // Rows are counted from the bottom here. With a canvas 480 high and bounds from y 75 that are
    // 51 high, the bottom row is 480 - 75 - 51 + 1 = 355, where a picture of 50 rows ends.
    const int left = static_cast<int>(bounds.minX());
    // Bounds are one row higher than the picture in them, and that row is read above it.
    const int bottom = static_cast<int>(std::trunc(m_canvasSize.height) - bounds.minY() - height + 1);

    // Taken while in use: a draw script may itself ask for pixels.
    const engine::Ref buffer = std::exchange(m_pRenderBuffer, nullptr);
    engine::Renderer& renderer = *engine::Renderer::sharedInstance();
    buffer->begin();
    // Set before the clear, so that only the area to be read is wiped.
    renderer.setScissor(Rect(left, bottom, width, height));
    renderer.clear(engine::kTransparent);
    draw();
    std::vector<uint8_t> pixels = renderer.readPixels(left, bottom, width, height);
    buffer->end();
    m_pRenderBuffer = buffer;

    engine::Ref image = engine::Image::fromPixels(width, height, std::move(pixels), engine::AlphaMode::Premultiplied);
    // The rows were read from the bottom up, while an image starts at its top.
    if (image) image->flipVertically();
    return image;
}

// What lies behind and around `actor`, or the whole canvas for null. There the top of 1 cancels
// the spare row: 480 - 1 - 480 + 1 reads from row 0.
engine::Ref<engine::Image> Stage::getBuffer(SpriteObj* actor) {
    const bool wasVisible = actor && actor->isVisible();
    if (wasVisible) actor->setVisible(false);
    // The whole canvas has no spare row above it.
    const Rect bounds = actor ? actor->spriteGetClippedBounds() : Rect({0, 1}, m_canvasSize);
    engine::Ref image = readBounds(bounds, [this] {
        m_pBackgroundLayer->visit();
        m_pDrawContext->visit();
        m_pActorsLayer->visit();
    });
    if (wasVisible) actor->setVisible(true);
    return image;
}

// The camera

void Stage::stageEnableCamera(bool on, data::CameraDevice device) {
    // Comes first, so that enabling the camera twice leaves one timer, and disabling it none.
    unschedule(kCameraTimer);
    m_pCamera->restart(on);
    _videoConfigurationChanged(on);
    data::CppUtil::enableCamera(on, on ? device : data::CameraDevice::Front);
    if (on)
        schedule(
            kCameraTimer, [this](float) { updateCameraPreview(); }, kCameraInterval);
}

void Stage::updateCameraPreview() {
    m_pCamera->takeFrame(m_canvasSize);
}

void Stage::stageSetCameraPreviewOrientation(data::CameraPreviewOrientation orientation) {
    m_pCamera->setMirrored(orientation == data::CameraPreviewOrientation::Mirrored);
}

void Stage::stageSetTransparency(float transparency) {
    m_pCamera->setTransparency(transparency);
}

void Stage::setVideoMaskType(VideoMaskType type) {
    m_pCamera->setMaskType(type);
}

void Stage::setVideoMask(unsigned width, unsigned height) {
    m_pCamera->setMaskSize({width, height});
}

// SpriteObj takes this as the size of an actor that shows the live video.
Size Stage::getVideoSize() const {
    return m_pCamera->getVideoSize();
}

double Stage::getVideoUpdated() const {
    return m_pCamera->getUpdated();
}

// With the cache the actors share one sprite, so a caller has to undo what it changes, as
// SpriteObj does after drawing.
SpriteWithShader* Stage::getVideoFrameImage(bool useCache) {
    return m_pCamera->getFrameImage(useCache);
}

void Stage::visitVideo() {
    m_pCamera->visitAlone();
}

float Stage::stageGetChangedPixels(const Rect& area) {
    return m_pCamera->getMotion(area);
}

float Stage::stageGetDirectionPixels(const Rect& area) {
    return m_pCamera->getMotionDirection(area);
}

std::optional<Point> Stage::stageFindCenterColor(engine::Color color, float tolerance) {
    return m_pCamera->findColor(color, tolerance, m_canvasSize);
}

engine::Color Stage::getColorOnVideoAt(Point point) {
    return m_pCamera->getColorAt(point);
}

}
