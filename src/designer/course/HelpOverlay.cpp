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

/// What a block and the blocks below it cover, in the space of `layer`. A block view has no content size of its own:
/// it draws down and to the right of its top left corner, as far as its block sizes say.
Rect boxOf(const editor::RenderBlock* block, const Node* layer) {
    const auto width = static_cast<float>(block->getBlockMaxWidth());
    const auto height = static_cast<float>(block->getBlockTotalHeight());
    const Point low = layer->convertToNodeSpace(block->convertToWorldSpace({0, -height}));
    const Point high = layer->convertToNodeSpace(block->convertToWorldSpace({width, 0}));
    return Rect::fromEdges(low.x, low.y, high.x, high.y);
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

Rect HelpOverlay::boxOnScreen(const editor::RenderBlock* block) const {
    return boxOf(block, this);
}

void HelpOverlay::setupDragBlock() {
    removeAllChildren();
    stopAllActions();
    m_iGhostIndex = -1;
    editor::CodeCanvas* code = canvas();

    if (!code || code->getNumScripts() == 0) return;
    editor::RenderBlock* script = _hintedScript();
    if (!script) {
        // With nothing to drag into, the hand shows play; so the play button takes taps.
        m_iPhase = kPlay;
        setupPlayButton();
        return;
    }

    // Where things are on the screen, in this layer's space: the canvas and the palette may be zoomed.
    const Rect scriptBox = boxOnScreen(script);
    const float b = static_cast<float>(editor::RenderBlockConstants::getMultiplier()) * scriptBox.size.width /
                    std::max(1.0f, static_cast<float>(script->getBlockMaxWidth()));
    // The ghost's top left corner goes just inside the bottom of the script.
    Point target{scriptBox.minX(), scriptBox.minY() + 12 * b};
    if (editor::RenderCode::startRequiresClosingBracket(script->getBlock())) {
        Label* end =
            Label::create(editor::RenderCode::getCodeEndLabel(script->getBlock()), "Bitstream Vera Sans Mono", 20 * b);
        target += Point{20 * b, (end ? end->getContentSize().height : 0) + 4 * b + 20 * b};
    }

    editor::ToolsPalette* palette = editor::Studio::sharedInstance()->getTools();
    if (!palette || palette->getNumBlocks() == 0) return;
    m_iGhostIndex = std::min(m_iBlocksAttached, static_cast<int>(palette->getNumBlocks()) - 1);
    // While the editor panel slides in, the blocks are not where they will be: the hand waits for it.
    if (const Node* panel = code->getParent(); panel && panel->numberOfRunningActions() > 0) {
        runAction(act::sequence(act::delay(0.1f), act::call(this, &HelpOverlay::setupDragBlock)));
        return;
    }
    const auto& listed = palette->getBlockViews();
    editor::RenderBlock* ghost = palette->getBlock(static_cast<unsigned>(m_iGhostIndex));
    if (!ghost || static_cast<size_t>(m_iGhostIndex) >= listed.size()) return;
    // A rendered copy, over the palette's own block and as large.
    const editor::RenderBlock* own = listed[static_cast<size_t>(m_iGhostIndex)];
    const Rect shown = boxOnScreen(own);
    const auto ownWidth = static_cast<float>(own->getBlockMaxWidth()) * own->getScale();
    ghost->setAnchorPoint(own->getAnchorPoint());
    ghost->setScale(own->getScale() * (ownWidth > 0 ? shown.size.width / ownWidth : 1));
    // The ghost is placed by its anchor: the same offset from its box as the palette's block has.
    const Point anchorOffset = own->getParent()
                                   ? convertToNodeSpace(own->getParent()->convertToWorldSpace(own->getPosition())) -
                                         Point{shown.minX(), shown.maxY()}
                                   : Point{};
    const Point start = Point{shown.minX(), shown.maxY()} + anchorOffset;
    target += anchorOffset;
    ghost->setPosition(start);
    ghost->setOpacity(160);
    addChild(ghost, kGhostDepth);
    ghost->runAction(dragLoop(start, target));

    Sprite* hand = Sprite::create(kHand);
    if (!hand) return;
    const Size ghostSize{static_cast<float>(ghost->getBlockMaxWidth()) * ghost->getScale(),
                         static_cast<float>(ghost->getBlockTotalHeight()) * ghost->getScale()};
    const Point offset{static_cast<float>(static_cast<int>(ghostSize.width / 2)),
                       -static_cast<float>(static_cast<int>(ghostSize.height / 2))};
    hand->setAnchorPoint(kHandTip);
    hand->setPosition(start + offset);
    addChild(hand, kHandDepth);
    hand->runAction(dragLoop(start + offset, target + offset));
}

void HelpOverlay::setupPlayButton() {
    removeAllChildren();
    stopAllActions();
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

editor::RenderBlock* HelpOverlay::_hintedScript() const {
    // The first script that begins with a hat block.
    editor::CodeCanvas* code = canvas();
    if (!code) return nullptr;
    for (const auto& each : code->getScripts()) {
        if (each && each->getBlock() && each->getBlock()->getStepInfo().hat) return each;
    }
    return nullptr;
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
    // Only a block hung below another of the script that the hand shows counts: not a new script, a socket, a
    // container, nor a block hung below a loose one.
    if (!specs.target || specs.slot != editor::AttachSpecs::kAfter) return;
    if (specs.target->getRootParent() != _hintedScript()) return;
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
    m_bScrolling = false;
    if (point.x < window.width - 200 * m) {
        // The hint takes away neither the blocks nor the way to scroll the canvas.
        if (editor::CodeCanvas* code = canvas()) m_bScrolling = code->beginHandedFinger(touch);
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesBegan({touch});
            m_bForwarding = true;
        }
    }
    removeAllChildren();
    return true;
}

void HelpOverlay::onTouchMoved(const Touch& touch) {
    // The drag layer first: a block that it carries stops the canvas from scrolling along.
    if (m_bForwarding) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) drags->onTouchesMoved({touch});
    }
    if (editor::CodeCanvas* code = canvas(); code && m_bScrolling) code->moveHandedFinger(touch);
}

void HelpOverlay::onTouchEnded(const Touch& touch) {
    const Ref<HelpOverlay> self = this;
    if (m_bForwarding) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesEnded({touch});
        }
    }
    if (editor::CodeCanvas* code = canvas(); code && m_bScrolling) code->endHandedFinger(touch);
    m_bForwarding = false;
    m_bScrolling = false;
    if (getParent()) _rebuild();
}

void HelpOverlay::onTouchCancelled(const Touch* touch) {
    if (m_bForwarding && touch) {
        if (editor::DragLayer* drags = editor::Studio::sharedInstance()->getDragLayer()) {
            drags->onTouchesCancelled({*touch});
        }
    }
    if (editor::CodeCanvas* code = canvas(); code && m_bScrolling) code->cancelHandedFinger(touch);
    m_bForwarding = false;
    m_bScrolling = false;
    if (getParent()) _rebuild();
}

}
