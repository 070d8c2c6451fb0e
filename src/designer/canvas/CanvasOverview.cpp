/*
 * Paints the canvas's script container, scaled down, into a texture and shows it as a sprite with
 * a frame drawn over it. Each scroll calls draw(), which moves the frame, starts or prolongs the
 * fade and books _render() for a new picture if one is needed. Both take their numbers from
 * _measure() and do nothing when it has none. The fades are kept as patterns from onEnter() to
 * onExit(), and the sprite runs copies of them.
 */
#include "designer/canvas/CanvasOverview.h"

#include <algorithm>
#include <optional>

#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "platform/CppUtil.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

constexpr engine::ColorF kGreen{0, 1, 0, 1};
constexpr engine::ColorF kClear{0, 0, 0, 0.5f};

}

CanvasOverview::CanvasOverview(CodeCanvas* canvas) : m_pCanvas(canvas) {
    // This size serves only until the first _render(), which finds that m_tOverviewSize differs
    // from the measured size and makes a texture that fits.
    m_pOverviewTexture = engine::RenderTexture::create(100, 100);
    m_pOverviewSprite = engine::Sprite::createWithTexture(m_pOverviewTexture->getTexture());
    m_pOverviewFrame = engine::DrawNode::create();
    m_pOverviewFrame->setAnchorPoint({0, 0});
    // Sprite and frame are children of the canvas, not of the scrolled container, so they stay in
    // place during a scroll and do not appear in their own picture.
    canvas->addChild(m_pOverviewSprite, kSpriteZ);
    canvas->addChild(m_pOverviewFrame, kFrameZ);
    m_pOverviewSprite->setOpacity(0);
    m_pOverviewFrame->setVisible(false);
}

CanvasOverview::~CanvasOverview() = default;

void CanvasOverview::onEnter() {
    m_pOverviewSprite->setOpacity(0);
    m_pOverviewFrame->setVisible(false);
    // The fade-in ends by starting the fade-out. After a single scroll the picture takes 0.5 s to
    // appear, stays for 1 s and fades for 0.5 s, so it is gone after 2 s.
    m_pOverviewFadeIn = engine::act::tagged(
        kFadeInTag, engine::act::sequence(engine::act::fadeIn(0.5f),
                                          engine::act::call(engine::weakCall(this, &CanvasOverview::addFadeOut))));
    m_pOverviewFadeOut = engine::act::tagged(
        kFadeOutTag, engine::act::sequence(engine::act::delay(1),
                                           engine::act::call(engine::weakCall(this, &CanvasOverview::fadeOutDone)),
                                           engine::act::fadeOut(0.5f)));
}

void CanvasOverview::onExit() {
    if (m_pOverviewSprite) m_pOverviewSprite->stopAllActions();
    // With the patterns gone, draw() and addFadeOut() start no fade until the next onEnter().
    m_pOverviewFadeIn = nullptr;
    m_pOverviewFadeOut = nullptr;
}

void CanvasOverview::addFadeOut() {
    if (!m_pOverviewFadeOut) return;
    // Takes off the fade-in that has just called this, so that draw() finds only the fade-out's
    // tag.
    m_pOverviewSprite->stopAllActions();
    _run(m_pOverviewFadeOut, kFadeOutTag);
    m_pOverviewFrame->setVisible(true);
}

void CanvasOverview::fadeOutDone() {
    m_pOverviewFrame->setVisible(false);
}

void CanvasOverview::_run(engine::Action* sequence, int tag) {
    // The pattern itself never runs, so it can be used again for the next scroll. The tag on the
    // copy is how draw() and _replaceSprite() tell which fade is under way.
    engine::Action* copy = sequence->clone();
    copy->setTag(tag);
    m_pOverviewSprite->runAction(copy);
}

void CanvasOverview::_replaceSprite() {
    CodeCanvas* canvas = m_pCanvas.get();
    // Opacity and running fades belong to the old sprite, so they are read before it is removed. A
    // fade taken over starts from its beginning: 0.8 s already waited are waited again.
    const uint8_t opacity = m_pOverviewSprite->getOpacity();
    // The new picture goes on fading as the old one did, or the frame would stay on round an empty place.
    const bool fadingIn = m_pOverviewSprite->getActionByTag(kFadeInTag) != nullptr;
    const bool fadingOut = m_pOverviewSprite->getActionByTag(kFadeOutTag) != nullptr;
    m_pOverviewSprite->removeFromParent(true);
    m_pOverviewTexture = engine::RenderTexture::create(static_cast<int>(m_tOverviewSize.width),
                                                       static_cast<int>(m_tOverviewSize.height));
    m_pOverviewSprite = engine::Sprite::createWithTexture(m_pOverviewTexture->getTexture());
    // A render texture holds its rows the other way up, so the sprite is flipped to show the
    // scripts upright.
    m_pOverviewSprite->setFlipY(true);
    m_pOverviewSprite->setOpacity(opacity);
    canvas->addChild(m_pOverviewSprite, kSpriteZ);
    // The new texture is empty; the mark makes _render() go on and paint it.
    canvas->setOverviewDirty();
    if (fadingIn && m_pOverviewFadeIn) {
        _run(m_pOverviewFadeIn, kFadeInTag);
    } else if (fadingOut && m_pOverviewFadeOut) {
        _run(m_pOverviewFadeOut, kFadeOutTag);
    }
}

std::optional<CanvasOverview::Measures> CanvasOverview::_measure() const {
    CodeCanvas* canvas = m_pCanvas.get();
    if (!canvas || !canvas->isShowOverview()) return std::nullopt;
    ZoomView* view = canvas->getScrollView();
    const engine::Size content = view->getContainer()->getContentSize();
    // Only the part of the view that shows on screen.
    const engine::Size fullView = view->getViewSize();
    const engine::Size viewSize{fullView.width - m_fCoveredRight, fullView.height - m_fCoveredTop};
    if (content.width <= 0 || content.height <= 0) return std::nullopt;
    const float room = viewSize.height - m_fReservedHeight;
    // The tighter limit wins. With m() at 1, content of 1000 by 6000 and a room of 600, the scale
    // is min(0.2, 0.1) = 0.1 and the picture 100 by 600.
    const float k = std::min(200 * m() / content.width, room / content.height);
    const int width = static_cast<int>(content.width * k);
    const int height = static_cast<int>(content.height * k);
    // Also covers a reserved height larger than the view: the scale is then negative, and so are
    // both sizes.
    if (width < 10 || height < 10) return std::nullopt;
    return Measures{viewSize, k, {static_cast<float>(width), static_cast<float>(height)}};
}

void CanvasOverview::draw(bool appear) {
    const std::optional<Measures> measures = _measure();
    if (!measures) return;
    CodeCanvas* canvas = m_pCanvas.get();
    ZoomView* view = canvas->getScrollView();
    const float scale = view->getContainer()->getScale();
    const auto [viewSize, k, size] = *measures;

    // The view shows viewSize / scale of the content, and k brings that to the picture's scale. A
    // view of 800 by 600 at scale 2 with k = 0.1 gives a frame of 40 by 30.
    const float fw = k * viewSize.width / scale;
    const float fh = k * viewSize.height / scale;
    m_pOverviewFrame->clear();
    const float r = 0.5f * m();
    m_pOverviewFrame->drawSegment({0, 0}, {fw - 2, 0}, r, kGreen);
    m_pOverviewFrame->drawSegment({0, 0}, {0, fh - 3}, r, kGreen);
    m_pOverviewFrame->drawSegment({fw - 2, 0}, {fw - 2, fh - 3}, r, kGreen);
    m_pOverviewFrame->drawSegment({0, fh - 3}, {fw - 2, fh - 3}, r, kGreen);

    const engine::Point offset = view->getContentOffset();
    const float notch = data::CppUtil::getNotchInsetInScenePx();
    // The offset turns negative as the view moves right. With a view 800 wide, a picture 100 wide,
    // k = 0.1, scale 2 and an offset of -400, left is 700 + 20 = 720. A positive offset stops at
    // the picture's left edge, 700.
    float left = std::max(viewSize.width - size.width - k * offset.x / scale, viewSize.width - size.width);
    // The right edge has the last word: a frame wider than the picture reaches out to its left.
    if (left + fw > viewSize.width) left = viewSize.width - fw;
    float bottom = std::max(viewSize.height - size.height - k * offset.y / scale, viewSize.height - size.height);
    if (bottom + fh > viewSize.height) bottom = viewSize.height - fh;
    m_pOverviewFrame->setPosition({left - notch, bottom});

    if (!appear) {
        // Only the frame follows; a picture that shows keeps to its own time.
    } else if (m_pOverviewSprite->getActionByTag(kFadeOutTag)) {
        // A scroll during the fade-out brings the picture back at full strength and starts its
        // second anew.
        m_pOverviewSprite->setOpacity(255);
        m_pOverviewFrame->setVisible(true);
        m_pOverviewSprite->stopAllActions();
        if (m_pOverviewFadeOut) _run(m_pOverviewFadeOut, kFadeOutTag);
    } else if (!m_pOverviewSprite->getActionByTag(kFadeInTag)) {
        // Reached only when no fade runs; a fade-in under way is left to finish.
        m_pOverviewFrame->setVisible(true);
        // Off screen, as before the canvas entered, there is nothing to fade.
        if (m_pOverviewFadeIn && canvas->isRunning()) _run(m_pOverviewFadeIn, kFadeInTag);
    }

    // Laying out a large project scrolls many times before the next frame: the picture is drawn once, before it.
    if ((canvas->isOverviewDirty() || size != m_tOverviewSize) && !canvas->isScheduled(kRenderKey)) {
        canvas->scheduleOnce(kRenderKey, engine::weakCall(this, &CanvasOverview::_render), 0);
    }
}

void CanvasOverview::_render(float /*dt*/) {
    // Measured again, since the content or the view may have changed after draw() booked this
    // call.
    const std::optional<Measures> measures = _measure();
    if (!measures) return;
    CodeCanvas* canvas = m_pCanvas.get();
    const auto [viewSize, k, size] = *measures;
    if (size != m_tOverviewSize) {
        // Must come before _replaceSprite(), which makes the texture in this size.
        m_tOverviewSize = size;
        _replaceSprite();
    }
    if (!canvas->isOverviewDirty()) return;
    // Cleared before the painting, so that a change marked during it still leads to another
    // picture.
    canvas->m_bOverviewDirty = false;
    engine::Node* container = canvas->getScrollView()->getContainer();
    // The live container is painted, not a copy, so its position and scale must be put back
    // afterwards, or the scripts on screen would stay shrunk to k.
    const engine::Point position = container->getPosition();
    const float scale = container->getScale();
    m_pOverviewTexture->beginWithClear(kClear);
    container->setScale(k);
    container->setPosition({0, 0});
    container->visit();
    m_pOverviewTexture->end();
    container->setPosition(position);
    container->setScale(scale);
    m_pOverviewSprite->setTexture(m_pOverviewTexture->getTexture());
    const float notch = data::CppUtil::getNotchInsetInScenePx();
    const auto half = [](float length) {
        const int whole = static_cast<int>(length) / 2;  // the picture stays on whole pixels
        return static_cast<float>(whole);
    };
    // This places the sprite's centre: a picture 100 wide in a view 800 wide sits at 750 and ends
    // at the right edge. The notch is taken off here as it is for the frame in draw(), so the two
    // stay aligned.
    m_pOverviewSprite->setPosition({viewSize.width - half(size.width) - notch, viewSize.height - half(size.height)});
}

}
