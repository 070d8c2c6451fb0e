#include "designer/course/HelpOverlay.h"

#include <algorithm>

#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "designer/palette/ToolsPalette.h"
#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderCode.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "platform/CppUtil.h"
#include "runtime/model/Block.h"
#include "runtime/model/StepInfo.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr std::string_view kHand = "puzzles/hand.png";
constexpr Point kHandTip{0.35f, 0.938f};

editor::CodeCanvas* canvas() {
    return editor::Studio::sharedInstance()->getEditor();
}

/// Show, jump to the start, follow the curve for 1 s, rest 1 s, hide, wait 3 s; for ever.
Action* dragLoop(Point start, Point end) {
    const float m = dp(1);
    const Point c1{start.x + (end.x - start.x) / 3, start.y - 100 * m};
    const Point c2{start.x + 2 * (end.x - start.x) / 3, end.y - 100 * m};
    return act::forever(act::sequence(act::show(), act::place(start), act::bezierTo(1, c1, c2, end), act::delay(1),
                                      act::hide(), act::delay(3)));
}

}

HelpOverlay* HelpOverlay::create(int blocks) {
    auto* overlay = engine::create<HelpOverlay>();
    if (overlay) overlay->m_iBlocksToAttach = blocks;
    return overlay;
}

bool HelpOverlay::init() {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setupDragBlock();
    return true;
}

void HelpOverlay::setupDragBlock() {
    removeAllChildren();
    m_iGhostIndex = -1;
    editor::CodeCanvas* code = canvas();
    if (!code || code->getNumScripts() == 0) return;
    editor::RenderBlock* script = nullptr;
    for (const auto& each : code->getScripts()) {
        if (each && each->getBlock() && each->getBlock()->getStepInfo().hat) {
            script = each;
            break;
        }
    }
    if (!script) {
        // With nothing to drag into, the hand shows play; so the play button takes taps.
        m_iPhase = kPlay;
        setupPlayButton();
        return;
    }

    const float b = static_cast<float>(editor::RenderBlockConstants::getMultiplier());
    const Rect box = script->getBoundingBox();
    Point target = script->getParent()->convertToWorldSpace({box.minX(), box.minY() + 12 * b});
    if (editor::RenderCode::startRequiresClosingBracket(script->getBlock())) {
        Label* end =
            Label::create(editor::RenderCode::getCodeEndLabel(script->getBlock()), "Bitstream Vera Sans Mono", 20 * b);
        target += Point{20 * b, (end ? end->getContentSize().height : 0) + 4 * b + 20 * b};
    }
    target = convertToNodeSpace(target);

    editor::ToolsPalette* palette = editor::Studio::sharedInstance()->getTools();
    if (!palette || palette->getNumBlocks() == 0) return;
    m_iGhostIndex = std::min(m_iBlocksAttached, static_cast<int>(palette->getNumBlocks()) - 1);
    editor::RenderBlock* shown = palette->getBlock(static_cast<unsigned>(m_iGhostIndex));
    if (!shown || !shown->getBlock() || !shown->getParent()) return;
    editor::RenderBlock* ghost = editor::RenderBlock::createRendered(shown->getBlock()->clone(true));
    if (!ghost) return;
    const Point start = convertToNodeSpace(shown->getParent()->convertToWorldSpace(shown->getPosition()));
    ghost->setAnchorPoint(shown->getAnchorPoint());
    ghost->setPosition(start);
    ghost->setOpacity(160);
    addChild(ghost, kGhostDepth);
    ghost->runAction(dragLoop(start, target));

    Sprite* hand = Sprite::create(kHand);
    if (!hand) return;
    const Size ghostSize = ghost->getContentSize();
    const Point offset{static_cast<float>(static_cast<int>(ghostSize.width / 2)),
                       -static_cast<float>(static_cast<int>(ghostSize.height / 2))};
    hand->setAnchorPoint(kHandTip);
    hand->setPosition(start + offset);
    addChild(hand, kHandDepth);
    hand->runAction(dragLoop(start + offset, target + offset));
}

void HelpOverlay::setupPlayButton() {
    removeAllChildren();
    m_iGhostIndex = -1;
    Sprite* hand = Sprite::create(kHand);
    if (!hand) return;
    hand->setRotation(135);
    const Size rotated = hand->getBoundingBox().size;
    const Size window = windowSize();
    const float m = dp(1);
    const float x =
        window.width - std::max(data::CppUtil::getNotchInset(), 10 * m) - 90 * m - rotated.width / 2 + 5 * m;
    const float y = rotated.height / 2 + 90 * m + std::max(data::CppUtil::getBottomInsetInScenePx(), 10 * m) - 25 * m;
    hand->setPosition({x, y});
    addChild(hand, kHandDepth);
    hand->runAction(
        act::forever(act::sequence(act::moveTo(0.5f, {x + 20 * m, y - 20 * m}), act::moveTo(0.5f, {x, y}))));
}

void HelpOverlay::_rebuild() {
    if (m_iPhase == kDrag) {
        setupDragBlock();
    } else if (m_iPhase == kPlay) {
        setupPlayButton();
    } else {
        removeAllChildren();
    }
}

void HelpOverlay::onEnter() {
    Layer::onEnter();
    if (editor::CodeCanvas* code = canvas()) code->addListener(this);
    runtime::Runtime::sharedInstance()->addRuntimeListener(this);
}

void HelpOverlay::onExit() {
    if (editor::CodeCanvas* code = canvas()) code->removeListener(this);
    runtime::Runtime::sharedInstance()->removeRuntimeListener(this);
    Layer::onExit();
}

void HelpOverlay::attachBlock(editor::AttachSpecs specs, runtime::Block*) {
    // Only a block hung below another counts: not a new script, a socket or a container.
    if (!specs.target || specs.slot != editor::AttachSpecs::kAfter) return;
    ++m_iBlocksAttached;
    if (m_iBlocksAttached < m_iBlocksToAttach) {
        m_iPhase = kDrag;
        setupDragBlock();
    } else {
        m_iPhase = kPlay;
        setupPlayButton();
    }
}

void HelpOverlay::runtimeEvent(std::string_view event, Argument first, Argument) {
    if (event != "vexlor.system.puzzle" || first != "vexlor.validate") return;
    // Leaving the scene frees the overlay; it lives until this call returns.
    const Ref<HelpOverlay> self = this;
    m_iPhase = kFinished;
    removeAllChildren();
    removeFromParent();
}

bool HelpOverlay::onTouchBegan(const Touch& touch) {
    const Point point = touch.getLocation();
    const Size window = windowSize();
    const float m = dp(1);
    if (m_iPhase == kPlay && point.x > window.width - 105 * m && point.y < 105 * m) return false;
    m_bForwarding = false;
    if (point.x < window.width - 200 * m) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesBegan({touch});
            m_bForwarding = true;
        }
    }
    removeAllChildren();
    return true;
}

void HelpOverlay::onTouchMoved(const Touch& touch) {
    if (!m_bForwarding) return;
    if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) drags->onTouchesMoved({touch});
}

void HelpOverlay::onTouchEnded(const Touch& touch) {
    const Ref<HelpOverlay> self = this;
    if (m_bForwarding) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesEnded({touch});
        }
    }
    m_bForwarding = false;
    if (getParent()) _rebuild();
}

void HelpOverlay::onTouchCancelled(const Touch* touch) {
    if (m_bForwarding && touch) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesCancelled({*touch});
        }
    }
    m_bForwarding = false;
    if (getParent()) _rebuild();
}

}
