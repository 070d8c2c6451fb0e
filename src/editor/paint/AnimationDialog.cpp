/*
 * Plays a list of painted frames in a loop inside a dialog. `init` finds one scale that fits all
 * frames, and `_nextFrame` then shows them in turn on a single sprite, each shifted so that its
 * centre point falls on the middle of the body. `startAnimation` has to be called to set the loop
 * going.
 */
#include "editor/paint/AnimationDialog.h"

#include <algorithm>

#include "editor/paint/PaintEditorImage.h"
#include "engine/actions/Actions.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kInset = 10;
constexpr int kLoopTag = 0x41D1;

}

NineSlice* AnimationDialog::createDialogBodySprite() {
    return makeFrame("controls/dialog-white.png", dpSize(96, 96), {dpPoint(40, 40), dpSize(16, 16)});
}

bool AnimationDialog::init(Size size, std::vector<PaintEditorImage*> frames) {
    if (!Dialog::init(size, {.noClose = true, .padding = kInset, .clip = true})) return false;
    setBackgroundDismiss(true);
    m_vFrames = std::move(frames);

    // All frames, each placed by its centre, give one box.
    Rect box;
    bool first = true;
    for (const PaintEditorImage* frame : m_vFrames) {
        const Sprite* sprite = frame->getSprite();
        const Texture* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture) continue;
        const Size own = sprite->getTextureRect().size;
        // Puts the frame's centre point at the origin: 100 x 80 with its centre at (50, 40) covers
        // -50 to 50 and -40 to 40.
        const Rect placed({static_cast<float>(-frame->getCx()), static_cast<float>(-frame->getCy())}, own);
        // The first frame replaces the empty starting box, which would otherwise pull the origin
        // into the result.
        box = first ? placed
                    : Rect::fromEdges(std::min(box.minX(), placed.minX()), std::min(box.minY(), placed.minY()),
                                      std::max(box.maxX(), placed.maxX()), std::max(box.maxY(), placed.maxY()));
        first = false;
    }
    // The centre points stay in the middle, so the room must hold the box on both sides of them: a drawing far
    // from the centre of its canvas shows whole too.
    const Size span{2 * std::max(-box.minX(), box.maxX()), 2 * std::max(-box.minY(), box.maxY())};
    const float m = dp(1);
    const Size room{size.width - dp(2 * kInset), size.height - dp(2 * kInset)};
    float scale = 1;
    // Only shrinks: small frames keep scale 1, and a span twice as wide as the room gets 0.5. An
    // empty span skips the division.
    if (span.width > 0 && span.height > 0 && (room.width < span.width * m || room.height < span.height * m)) {
        scale = std::min(room.width / (span.width * m), room.height / (span.height * m));
    }
    m_fScale = scale * m;

    m_pDisplay = Sprite::create();
    m_pDisplay->setAnchorPoint({0.5f, 0.5f});
    m_pDisplay->setScale(m_fScale);
    addChild(m_pDisplay.get());
    return true;
}

void AnimationDialog::startAnimation() {
    m_pDisplay->stopAllActions();
    m_iNext = 0;
    if (Node* frame = getFrame()) frame->stopActionByTag(kLoopTag);
    // The call comes before the delay, so the first frame shows without a wait.
    Action* loop =
        act::forever(act::sequence(act::call(this, &AnimationDialog::_nextFrame), act::delay(kFrameSeconds)));
    loop->setTag(kLoopTag);
    runAction(loop);
}

void AnimationDialog::stopAnimation() {
    // The loop runs on the dialog, not on `m_pDisplay`, so this flag is what keeps `_nextFrame`
    // from changing the picture.
    m_bStopped = true;
    m_pDisplay->stopAllActions();
}

void AnimationDialog::_nextFrame() {
    // The empty check also guards the remainder below against division by zero.
    if (m_bStopped || m_vFrames.empty()) return;
    const PaintEditorImage* frame = m_vFrames[m_iNext];
    const Sprite* sprite = frame->getSprite();
    // A frame without a texture still uses up its turn, while the previous picture stays.
    if (Texture* texture = sprite ? sprite->getTexture() : nullptr) {
        const Rect rect = sprite->getTextureRect();
        m_pDisplay->setTexture(texture);
        m_pDisplay->setTextureRect(rect);
        // The centre counts down from the top, the engine's y up.
        const Point middle = getBodySize().center();
        // The sprite is placed by its middle. At scale 2, a 100 x 80 frame with its centre at (30,
        // 30) moves 40 right and 20 down.
        m_pDisplay->setPosition({middle.x + static_cast<float>(rect.size.width / 2 - frame->getCx()) * m_fScale,
                                 middle.y + static_cast<float>(frame->getCy() - rect.size.height / 2) * m_fScale});
    }
    m_iNext = (m_iNext + 1) % m_vFrames.size();
}

}
