/*
 * Drives the node that shows one actor: place, size, turn, layer, costume, camera picture,
 * skeleton and label. Setters take stage coordinates and turn them into the engine's. Sizes of
 * costumes and skeletons pass through _setPictureSize, which has the anchor set and, when the size
 * changes, the body rebuilt. Moves and turns only mark the body, and syncPhysicsBody carries them
 * over once the body is asked for. An effect set on the node is handed on to the still camera
 * frame and the skeleton.
 */
#include "runtime/stage/SpriteObj.h"

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/VexlorShader.h"
#include "util/Time.h"
#include "util/files/Paths.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

/// The z order of layer 0.
constexpr int kBaseZOrder = -2'000'000;
/// Far from where an int overflows, however often the layers are shifted.
constexpr int64_t kFarthestLayer = 1'000'000'000;
constexpr std::string_view kLabelFont = "Arial-BoldMT";
constexpr float kLabelFontSize = 8;

Runtime& runtime() {
    return *Runtime::sharedInstance();
}

Stage& stage() {
    return *runtime().getStage();
}

/// At least 0 and less than 360; 0 for what is no number.
double normalized(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    const double turn = std::fmod(degrees, 360);
    // -30 gives 330. The second fmod is for a tiny negative turn: -1e-20 + 360 rounds to 360,
    // which must become 0 to stay in range.
    return turn < 0 ? std::fmod(turn + 360, 360) : turn;
}

// Clamped in 64 bits before the narrowing, so the sum fits an int. Layer 3 becomes -1,999,997.
int toZOrder(int64_t layer) {
    return static_cast<int>(std::clamp(layer, -kFarthestLayer, kFarthestLayer) + kBaseZOrder);
}

engine::Texture* loadProjectPicture(std::string_view path) {
    engine::TextureCache& cache = *engine::TextureCache::sharedInstance();
    const std::string key = "/" + std::string(path);
    if (engine::Texture* cached = cache.textureForKey(key)) return cached;
    if (!util::isSafeRelativePath(path)) return nullptr;

    // The first folder that has the file decides: when the one in "assets" cannot be decoded,
    // "commit" is not tried.
    for (const char* folder : {"assets", "commit"}) {
        const std::string file = runtime().getProjectPath() + folder + key;
        if (!engine::FileUtils::sharedInstance()->isFileExist(file)) continue;
        const engine::Ref image = engine::Image::load(file);
        return image ? cache.addImage(image, key) : nullptr;
    }
    return nullptr;
}

}

SpriteObj* SpriteObj::createFromFile(runtime::Sprite* owner, std::string_view file) {
    return engine::create<SpriteObj>(owner, engine::TextureCache::sharedInstance()->addImage(file));
}

SpriteObj* SpriteObj::createFromProject(runtime::Sprite* owner, std::string_view path) {
    engine::Texture* texture = loadProjectPicture(path);
    return texture ? engine::create<SpriteObj>(owner, texture) : nullptr;
}

SpriteObj::SpriteObj(runtime::Sprite* owner, engine::Texture* texture) : m_pOwner(owner) {
    initWithTexture(texture);
    setCascadeOpacityEnabled(true);
    setZOrder(kBaseZOrder);
}

SpriteObj::~SpriteObj() {
    if (m_pBody) Physics::sharedInstance()->removeBody(m_pBody);
}

void SpriteObj::clone(const SpriteObj* source) {
    spriteSetRotateLock(source->m_rotateLock);
    spriteSetRotation(source->m_fDegrees);
    spriteSetPosition(source->m_fX, source->m_fY);
    spriteSetScale(source->m_fScale);
    if (!source->isVisible()) spriteHide();
    setZOrder(source->getZOrder());
    // With a skeleton the effect is taken over later, by clonePart2, when this node has loaded its
    // own.
    if (source->m_pSkeleton) return;
    // What the source shows, not what it only remembers.
    if (const VexlorShader* shader = source->getShader()) {
        setVisualEffect(shader->getId(), source->getVisualEffectValue());
    } else {
        clearVisualEffect(true);
    }
}

void SpriteObj::clonePart2(const SpriteObj* source) {
    if (m_pSkeleton && source->m_pSkeleton)
        setVisualEffect(source->getVisualEffectName(), source->getVisualEffectValue());
}

// Place, size and turn

void SpriteObj::spriteSetPosition(double x, double y) {
    spriteSetPosition2(x, y);
    m_bBodyMoved = true;
}

// The kept pixels are not dropped here, since a move alone does not change the look: getBuffer
// compares what the canvas edges cut off. On a stage 480 high, y 100 puts the node at 380.
void SpriteObj::spriteSetPosition2(double x, double y) {
    m_fX = x;
    m_fY = y;
    setPosition({x, stage().getHeight() - y});
}

void SpriteObj::spriteSetScale(double scale) {
    setDirty();
    m_fScale = scale;
    setScale(static_cast<float>(scale));
    _rebuildBody();
}

void SpriteObj::spriteSetRotation(double degrees) {
    spriteSetRotation2(degrees);
    m_bBodyTurned = true;
}

void SpriteObj::spriteRotate(double degrees) {
    spriteSetRotation(m_fDegrees + degrees);
}

void SpriteObj::spriteSetRotation2(double degrees) {
    if (std::exchange(m_fDegrees, normalized(degrees)) != normalized(degrees)) _applyRotation();
}

void SpriteObj::spriteSetRotateLock(RotateLock lock) {
    m_rotateLock = lock;
    _applyRotation();
    _rebuildBody();
}

// Both limits are open: at exactly 90 or 270 degrees the picture is not mirrored.
bool SpriteObj::_isFlipped() const {
    return m_rotateLock == RotateLock::LeftRight && m_fDegrees > 90 && m_fDegrees < 270;
}

void SpriteObj::_applyRotation() {
    setDirty();
    setRotation(m_rotateLock == RotateLock::AllAround ? static_cast<float>(m_fDegrees) : 0);

    const auto [width, height] = m_pictureSize;
    // The anchor is the centre as a fraction of the size, counted from the bottom: (20, 10) in a
    // 100 x 50 picture gives (0.2, 0.8), and mirrored (0.8, 0.8), so the centre stays on the
    // node's position. A picture without a size uses 0.5, which avoids dividing by zero.
    const Point anchor(width > 0 ? m_fCx / width : 0.5, height > 0 ? 1 - m_fCy / height : 0.5);
    setAnchorPoint({_isFlipped() ? 1 - anchor.x : anchor.x, anchor.y});
    setFlipX(_isFlipped());
    if (m_pStill) m_pStill->setFlipX(isFlipX());
    if (m_pSkeleton) m_pSkeleton->setFlipX(isFlipX());
}

double SpriteObj::spriteGetWidth() const {
    if (m_eCamera == Camera::Off) return m_pictureSize.width;
    return (m_pStill ? m_pStill->getContentSize() : stage().getVideoSize()).width;
}

double SpriteObj::spriteGetHeight() const {
    if (m_eCamera == Camera::Off) return m_pictureSize.height;
    return (m_pStill ? m_pStill->getContentSize() : stage().getVideoSize()).height;
}

double SpriteObj::spriteGetCx() const {
    return m_eCamera == Camera::Off ? m_fCx : spriteGetWidth() * getAnchorPoint().x;
}

double SpriteObj::spriteGetCy() const {
    return m_eCamera == Camera::Off ? m_fCy : spriteGetHeight() * getAnchorPoint().y;
}

// The picture is scaled and mirrored around its centre, turned, then moved to its place. A 100 x
// 50 picture with the centre (50, 25), unscaled and unturned at (200, 100), gives the origin (150,
// 75) and the size 101 x 51.
Rect SpriteObj::spriteGetBounds() const {
    const float scale = static_cast<float>(m_fScale);
    auto toStage = engine::Transform::scaling(_isFlipped() ? -scale : scale, scale);
    // With y pointing down, the engine's clockwise is the other way round.
    if (getRotation() != 0) toStage = engine::Transform::rotation(-getRotation()) * toStage;
    const Rect box = toStage.apply(Rect({-m_fCx, -m_fCy}, m_pictureSize));
    return {{m_fX + box.minX(), m_fY + box.minY()}, box.size + Size(1, 1)};
}

Rect SpriteObj::spriteGetClippedBounds() const {
    // On a canvas of 480, a start of -30 with length 101 becomes 0 with 71, and a start of 450
    // keeps 30 of it. What lies wholly outside gets length 0, not a negative one.
    const auto clip = [](float& start, float& length, double limit) {
        if (start < 0) length += std::exchange(start, 0);
        length = std::max(0.f, std::min(length, static_cast<float>(std::trunc(limit)) - start));
    };
    Rect bounds = spriteGetBounds();
    clip(bounds.origin.x, bounds.size.width, stage().getWidth());
    clip(bounds.origin.y, bounds.size.height, stage().getHeight());
    return bounds;
}

// Layers

void SpriteObj::spriteSetZIndex(int index) {
    setZOrder(toZOrder(index));
}

int SpriteObj::spriteGetZIndex() const {
    return getZOrder() - kBaseZOrder;
}

// The test runs once for each other actor that has a node, on its layer before the shift.
// spriteMoveToTop and spriteMoveToBottom need that, as their tests also collect the highest or
// lowest layer.
template <class Test>
void SpriteObj::_shiftOthers(int layers, Test test) {
    for (const runtime::Sprite* actor : runtime().getSprites()) {
        SpriteObj* other = actor->getSpriteObj();
        if (other && other != this && test(other->spriteGetZIndex()))
            other->spriteSetZIndex(other->spriteGetZIndex() + layers);
    }
}

// This node keeps its layer until the others are shifted, because the test compares with it. From
// layer 2, with others on 1, 3 and 5, the last two drop to 2 and 4 and this one takes 5.
void SpriteObj::spriteMoveToTop() {
    int top = std::max(0, spriteGetZIndex());
    _shiftOthers(-1, [&](int layer) {
        top = std::max(top, layer);
        return layer > spriteGetZIndex();
    });
    spriteSetZIndex(top);
}

// From layer 3, with others on 1, 2 and 4, the first two rise to 2 and 3 and this one takes 1.
void SpriteObj::spriteMoveToBottom() {
    int bottom = spriteGetZIndex();
    _shiftOthers(1, [&](int layer) {
        bottom = std::min(bottom, layer);
        return layer < spriteGetZIndex();
    });
    spriteSetZIndex(bottom);
}

void SpriteObj::spriteMoveBack(int layers) {
    const int64_t target = int64_t{spriteGetZIndex()} - layers;
    // From 5 back by 2 the target is 3: others on 3, 4 and 6 go to 4, 5 and 7.
    _shiftOthers(1, [&](int layer) { return layer >= target; });
    setZOrder(toZOrder(target));
}

void SpriteObj::spriteMoveFront(int layers) {
    // The number of actors is the ceiling: among 5 actors, layer 4 moved by 3 gives 5, not 7.
    const int64_t target = std::min<int64_t>(int64_t{spriteGetZIndex()} + layers, runtime().getSpriteCount());
    _shiftOthers(-1, [&](int layer) { return layer >= target; });
    setZOrder(toZOrder(target));
}

// Looks

void SpriteObj::spriteSetSpriteImg(Costume* costume) {
    // Comes before the costume is looked at, so that null ends the camera too. The video's size
    // had replaced the content size.
    if (m_eCamera != Camera::Off) {
        _setCamera(Camera::Off);
        setContentSize(m_pictureSize);
    }
    setDirty();
    engine::Texture* texture = costume ? costume->getTexture() : nullptr;
    if (!texture) return;

    showTexture(texture);
    // The blank costume lets the skeleton show, and the skeleton's box then gives the size.
    // Another costume hides the skeleton but keeps it, so the blank one can bring it back.
    const bool standsForSkeleton = m_pSkeleton && costume->getUrl() == Costume::kBlankUrl;
    if (m_pSkeleton) m_pSkeleton->setVisible(standsForSkeleton);
    if (standsForSkeleton) {
        _fitToSkeleton();
    } else if (costume->isPictureMissing()) {
        // The marker stands where the picture's centre would be; the costume keeps that centre for its picture.
        _setPictureSize(texture->getContentSize(), texture->getContentSize().width / 2,
                        texture->getContentSize().height / 2);
    } else {
        _setPictureSize(texture->getContentSize(), costume->getCx(), costume->getCy());
    }
}

// The size and the centre are stored before _applyRotation, which computes the anchor from them.
void SpriteObj::_setPictureSize(Size size, double cx, double cy) {
    const bool isResized = std::exchange(m_pictureSize, size) != size;
    m_fCx = cx;
    m_fCy = cy;
    setContentSize(size);
    _applyRotation();
    if (isResized) _rebuildBody();
}

void SpriteObj::spriteSetVideoImg(bool still) {
    _setCamera(still ? Camera::Still : Camera::Live);
    setContentSize(stage().getVideoSize());
}

void SpriteObj::_setCamera(Camera camera) {
    m_eCamera = camera;
    m_pStill = camera == Camera::Still ? stage().getVideoFrameImage(false) : nullptr;
    if (m_pStill) {
        m_pStill->setAnchorPoint({0, 1});
        m_pStill->setFlipX(isFlipX());
    }
    _reapplyEffect();
}

bool SpriteObj::spriteIsImage() const {
    return m_eCamera == Camera::Off && !(m_pSkeleton && m_pSkeleton->isVisible());
}

engine::Label* SpriteObj::spriteSetLabel(std::string_view text) {
    setDirty();
    m_sLabel = text;
    removeChild(m_pLabel);
    m_pLabel = m_sLabel.empty() ? nullptr : engine::Label::create(m_sLabel, kLabelFont, kLabelFontSize);
    if (!m_pLabel) return nullptr;
    m_pLabel->setPosition({spriteGetWidth() / 2, spriteGetHeight() / 2});
    addChild(m_pLabel);
    return m_pLabel;
}

void SpriteObj::setVisualEffect(std::string_view name, float value) {
    setDirty();
    SpriteWithShader::setVisualEffect(name, value);
    if (m_pStill) m_pStill->setVisualEffect(getVisualEffectName(), value);
    if (m_pSkeleton) m_pSkeleton->setVisualEffect(getVisualEffectName(), value);
}

// The still frame and the skeleton are cleared with true whatever `reset` says: the node remembers
// the effect, and _reapplyEffect hands it to them from there.
void SpriteObj::clearVisualEffect(bool reset) {
    setDirty();
    SpriteWithShader::clearVisualEffect(reset);
    if (m_pStill) m_pStill->clearVisualEffect(true);
    if (m_pSkeleton) m_pSkeleton->clearVisualEffect(true);
}

void SpriteObj::_reapplyEffect() {
    setVisualEffect(getVisualEffectName(), getVisualEffectValue());
}

// The skeleton

void SpriteObj::loadSkeleton(std::string_view type, SkeletonSkins slots) {
    if (!util::isSafeName(type) || type.find("..") != type.npos) return;
    auto* skeleton = SkeletonAnimationWithShader::createWithFile("skel/rigs/" + std::string(type) + ".json");
    if (!skeleton) return;
    skeleton->setPartsMapping(type, std::move(slots));
    skeleton->setSlotsToSetupPose();
    skeleton->setAnimation("Idle", true);
    // A step of 0 applies the first pose of "Idle" before _fitToSkeleton measures the box.
    skeleton->update(0);

    // The old skeleton goes only now that the new one has loaded, and before m_pSkeleton forgets
    // it.
    removeChild(m_pSkeleton);
    m_pSkeleton = skeleton;
    m_fSkeletonTime = Utils::now();
    addChild(skeleton);
    _fitToSkeleton();
    _reapplyEffect();
}

void SpriteObj::_fitToSkeleton() {
    const Size size = m_pSkeleton->getBoundingBox().size;
    m_pSkeleton->setPosition({size.width / 2, 0});
    _setPictureSize(size, size.width / 2, size.height / 2);
}

// The clock counts milliseconds, the skeleton seconds: from 1000 to 1040 is a step of 0.04. A
// clock that went back gives a step of 0.
void SpriteObj::updateSkeleton() {
    if (!m_pSkeleton) return;
    const double now = Utils::now();
    m_pSkeleton->update(static_cast<float>(std::max(now - std::exchange(m_fSkeletonTime, now), 0.0) / 1000));
}

const SkeletonSkins* SpriteObj::getSkeletonImages() const {
    return m_pSkeleton ? &m_pSkeleton->getPartsMapping() : nullptr;
}

const engine::SkeletonData* SpriteObj::getSkeleton() const {
    return m_pSkeleton ? m_pSkeleton->getSkeletonData() : nullptr;
}

// Drawing

void SpriteObj::draw() {
    if (m_eCamera == Camera::Off) {
        drawSelf();
    } else if (m_pStill) {
        m_pStill->visit();
    } else {
        _drawLiveVideo();
    }
    // Comes after the picture, so what it draws lies on top. A node that has outlived its actor
    // skips it.
    if (const runtime::Sprite* owner = m_pOwner) runtime().redrawSprite(owner);
}

void SpriteObj::_drawLiveVideo() {
    // All actors share the frame, so it is left as it was found.
    SpriteWithShader& frame = *stage().getVideoFrameImage(true);
    const Point anchor = frame.getAnchorPoint();
    frame.setAnchorPoint({0, 1});
    frame.setFlipX(isFlipX());
    frame.setVisualEffect(getVisualEffectName(), getVisualEffectValue());
    frame.visit();
    frame.clearVisualEffect(true);
    frame.setFlipX(false);
    frame.setAnchorPoint(anchor);
}

const engine::Image* SpriteObj::getBuffer() {
    const Rect bounds = spriteGetClippedBounds();
    const Point cut = bounds.origin - spriteGetBounds().origin;
    const Size pixels(std::trunc(bounds.size.width), std::trunc(bounds.size.height));
    // The size alone is not enough. Bounds 801 wide on a canvas of 480 are clipped to 480 both at
    // -100 and at -150, but show other parts of the picture; the cut, 100 against 150, tells them
    // apart.
    if (m_pPixels && m_pPixels->getSize() == pixels && cut == m_pixelsCut) return m_pPixels;

    m_pixelsCut = cut;
    m_pPixels = stage().readBounds(bounds, [this] {
        const bool wasVisible = isVisible();
        // A hidden node would not be drawn, so it is shown just for this reading.
        setVisible(true);
        visit();
        setVisible(wasVisible);
    });
    return m_pPixels;
}

size_t SpriteObj::getBufferSize() const {
    return m_pPixels ? m_pPixels->getPixels().size() : 0;
}

// The body

b2Body* SpriteObj::getPhysicsBody() const {
    syncPhysicsBody();
    return m_pBody;
}

void SpriteObj::setPhysicsBody(b2Body* body) {
    m_pBody = body;
    m_bBodyMoved = m_bBodyTurned = false;
}

// The marks are mutable so that a const getter can bring the body up to date, and each is cleared
// as it is read. Without a body they stay until setPhysicsBody clears them.
void SpriteObj::syncPhysicsBody() const {
    if (!m_pBody) return;
    if (std::exchange(m_bBodyMoved, false)) Physics::sharedInstance()->placeBody(*m_pBody, *this);
    if (std::exchange(m_bBodyTurned, false)) Physics::sharedInstance()->turnBody(*m_pBody, *this);
}

// Does nothing until a body has been set. The properties come from Physics and go back to it for
// the rebuilt body.
void SpriteObj::_rebuildBody() {
    Physics& physics = *Physics::sharedInstance();
    if (m_pBody) physics.updateBody(this, physics.getSpriteProperties(this));
}

}
