/*
 * Shows the camera's latest frame, scaled to cover the canvas and optionally cut to an ellipse or
 * a rectangle, and answers questions about motion and color in it. takeFrame hands each decoded
 * frame to the motion grid and to the picture. Only the picture is flipped for the way the device
 * is held, so the sensing methods pass their areas, directions and results through the same Flips.
 * A rendered image of the frame can be cached until a new frame, a mask change or switching off
 * drops it.
 */
#include "runtime/stage/camera/CameraPreview.h"

#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "platform/CppUtil.h"
#include "runtime/stage/Outlines.h"
#include "runtime/stage/SpriteWithShader.h"
#include "util/Time.h"

namespace runtime {
namespace {

using engine::Image;
using engine::Point;
using engine::Rect;
using engine::Size;

constexpr size_t kHeaderSize = 4;
constexpr uint8_t kOpaque = 255;

/// How frames have to be turned over for the way that the device is held.
struct Flips {
    bool x;
    bool y;

    // Landscape flips x, and also y with the back camera; portrait flips y with the front camera
    // only. The state is read anew on each call, so it follows the device as it turns.
    static Flips now() {
        const bool isLandscape = data::CppUtil::getOrientation() == data::OrientationType::Landscape;
        const bool isFront = data::CppUtil::getCameraDevice() == data::CameraDevice::Front;
        return {isLandscape, isLandscape != isFront};
    }

    // Within a width of 320, an x of 50 becomes 270. An empty size just negates the flipped parts,
    // which is what a direction needs.
    Point apply(Point point, Size within) const {
        return {x ? within.width - point.x : point.x, y ? within.height - point.y : point.y};
    }
};

engine::Ref<Image> decodeFrame(std::span<const uint8_t> buffer) {
    if (buffer.size() < kHeaderSize) return nullptr;
    // Width and height come as two bytes each, high byte first: 2 and 128 make 640. A buffer
    // shorter than its header promises gives null, and surplus bytes are ignored.
    const int width = buffer[0] << 8 | buffer[1];
    const int height = buffer[2] << 8 | buffer[3];
    const size_t length = size_t{Image::kBytesPerPixel} * width * height;
    if (buffer.size() < kHeaderSize + length) return nullptr;
    const std::span pixels = buffer.subspan(kHeaderSize, length);
    return Image::fromPixels(width, height, {pixels.begin(), pixels.end()}, engine::AlphaMode::Premultiplied);
}

void mirror(Image& frame) {
    // Reversing all bytes also turns the picture upside down and each pixel back to front; both are undone.
    const std::span bytes = frame.getPixels();
    // Rows AB and CD become DC and BA here, and the flip at the end leaves BA and DC.
    std::ranges::reverse(bytes);
    for (size_t at = 0; at < bytes.size(); at += Image::kBytesPerPixel)
        std::ranges::reverse(bytes.subspan(at, Image::kBytesPerPixel));
    frame.flipVertically();
}

}

bool CameraPreview::init() {
    m_pPicture = SpriteWithShader::createWithTexture(nullptr);
    addChild(m_pPicture);
    setInverted(true);
    return true;
}

// The grid, the frame's size and the chosen mask type outlast switching off, so the next frame
// brings the mask back.
void CameraPreview::restart(bool on) {
    m_fUpdated = 0;
    m_bMirrored = false;
    if (on) return;
    m_pPicture->showTexture(nullptr);
    m_pFrameImage.reset();
    setStencil(nullptr);
    setInverted(true);
}

void CameraPreview::takeFrame(Size canvas) {
    const engine::Ref frame = decodeFrame(data::CppUtil::lockImgBuffer());
    data::CppUtil::unlockImgBuffer();
    // A frame that cannot be decoded leaves the previous picture and its time in place, and the
    // buffer has been unlocked by then.
    if (!frame) return;
    // Mirroring comes before the grid sees the frame, so that sensing agrees with the picture.
    if (m_bMirrored) mirror(*frame);
    m_grid.addFrame(*frame);
    m_frameSize = frame->getSize();
    m_fUpdated = Utils::now();

    const Flips flips = Flips::now();
    m_pPicture->showTexture(engine::Texture::createWithImage(frame));
    m_pPicture->setPosition(m_frameSize.center());
    m_pPicture->setFlipX(flips.x);
    m_pPicture->setFlipY(flips.y);
    // The larger ratio covers the canvas: a frame of 240 x 320 on 480 x 360 is scaled by 2, not
    // 1.125, and overhangs at top and bottom.
    if (!canvas.isEmpty()) setScale(std::max(canvas.width / m_frameSize.width, canvas.height / m_frameSize.height));
    // The mask is drawn around the frame's center at a size that depends on the scale, so this
    // must follow both. It also drops the cached image of the last frame.
    setMaskType(m_eMask);
}

// The picture

void CameraPreview::setTransparency(float transparency) {
    // 0 is opaque and 1 invisible; 0.25 gives 191. Values outside that range are clamped, and fmax
    // turns a NaN into 0.
    m_pPicture->setOpacity(static_cast<uint8_t>((1 - std::fmin(std::fmax(transparency, 0.f), 1.f)) * kOpaque));
}

void CameraPreview::setMaskSize(Size size) {
    m_maskSize = size;
    setMaskType(m_eMask);
}

void CameraPreview::setMaskType(VideoMaskType type) {
    m_eMask = type;
    m_pFrameImage.reset();
    const bool isMasked = type == VideoMaskType::Ellipse || type == VideoMaskType::Rectangle;
    engine::DrawNode* shape = isMasked ? engine::DrawNode::create() : nullptr;
    setStencil(shape);
    // Inverted goes with having no stencil, here as in init and restart; the two must change
    // together.
    setInverted(!isMasked);

    // The stencil is scaled along with this node, so the size is divided by the scale first: 300
    // at a scale of 1.5 is drawn 200 wide.
    const Size size = m_maskSize / getScale();
    if (type == VideoMaskType::Ellipse) {
        shape->drawPolygon(ellipseOutline(m_frameSize.center(), size / 2), engine::kWhite, 1, engine::kWhite);
    } else if (type == VideoMaskType::Rectangle) {
        shape->drawRect({m_frameSize.center() - size.center(), size}, engine::kWhite, 1, engine::kWhite);
    }
}

Size CameraPreview::getVideoSize() const {
    return (getStencil() ? m_maskSize : m_frameSize) * getScale();
}

void CameraPreview::visitAlone() {
    const uint8_t opacity = m_pPicture->getOpacity();
    const Point centring = getVideoSize().center() - m_frameSize.center() * getScale();
    const engine::TransformScope space(engine::Transform::translation(centring));
    // The image is rendered opaque whatever the transparency on the stage, which is put back
    // afterwards. That is why setTransparency need not drop the cached image.
    m_pPicture->setOpacity(kOpaque);
    visit();
    m_pPicture->setOpacity(opacity);
}

SpriteWithShader* CameraPreview::getFrameImage(bool useCache) {
    if (useCache && m_pFrameImage) return m_pFrameImage;
    engine::RenderTexture* target = engine::RenderTexture::create(getVideoSize());
    if (target) {
        target->begin();
        visitAlone();
        target->end();
    }

    SpriteWithShader* image = SpriteWithShader::createWithTexture(target ? target->getTexture() : nullptr);
    // What is rendered into a texture comes out upside down, and this turns it upright.
    image->setScaleY(-1);
    if (useCache) m_pFrameImage = image;
    return image;
}

// Sensing

Rect CameraPreview::_toCells(const Rect& area) const {
    const float cell = MotionGrid::kCellSize * getScale();
    const Size size = area.size / cell;
    // Flipping moves an area's far edge to the near side, hence the size is taken off first: in a
    // grid 40 cells wide, an area 10 wide at 5 moves to 25.
    return {Flips::now().apply(area.origin / cell, m_grid.getSize() - size), size};
}

float CameraPreview::getMotion(const Rect& area) const {
    return m_grid.getMotion(_toCells(area));
}

float CameraPreview::getMotionDirection(const Rect& area) const {
    const Point travel = Flips::now().apply(m_grid.getTravel(_toCells(area)), {});
    // The grid's y points down, and that of angles up.
    return travel == Point() ? 0 : engine::toDegrees(std::atan2(0 - travel.y, travel.x));
}

std::optional<Point> CameraPreview::findColor(engine::Color color, float tolerance, Size canvas) const {
    const std::optional<Point> cell = m_grid.findColor(color, tolerance);
    if (!cell) return std::nullopt;
    // The cell is scaled up to canvas units before it is flipped, so here the flip is within the
    // canvas and not the grid.
    return Flips::now().apply(*cell * (MotionGrid::kCellSize * getScale()), canvas);
}

engine::Color CameraPreview::getColorAt(Point point) const {
    return m_grid.getColorAt(_toCells({point, {}}).origin);
}

}
