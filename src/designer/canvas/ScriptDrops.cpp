/*
 * Moves scripts between the canvas's views and the actor's program as blocks are dragged. A drag
 * starts by leaving an undo record on the clipboard and taking the block out of both; hovering
 * shows a placeholder clone; then a drop pops the record and joins or adds the block, or a cancel
 * pops it and undoes. All state lives in the canvas: its script list, placeholder, drop target and
 * slot, clipboard and returning records. Positions are mostly content coordinates with y growing
 * upward, so a script's position is its top left corner and its blocks hang below it.
 */
#include "designer/canvas/ScriptDrops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/CodeCanvasAction.h"
#include "designer/canvas/ZoomView.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/DragObject.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "platform/CppUtil.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/devices/MinecraftBlocks.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

constexpr float kAutoscrollSeconds = 0.4f;
/// How far, in points, a new script stays inside the edges of the visible canvas.
constexpr float kDropMargin = 16;
/// In points: the clear space between a new script and the blocks of the others. Blocks that join overlap by 12, and
/// those that only came near must not look as if they had.
constexpr float kScriptGap = 16;

// Turns the sizes given here in points into the canvas's units; every fixed distance below is
// multiplied by it.
float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

/// Blocks whose label holds parameter reporters: dragging one of those takes a copy.
/// The rectangles of the blocks of a script, in the coordinates of its parent: a script's outline, not its box.
class BlockRects : public RenderBlockVisitor {
public:
    std::vector<engine::Rect> rects;

    // Labels are skipped, so the list holds one rectangle for each block body. A block's position
    // is its top edge while a Rect starts at its bottom: a block at y 300 that is 40 high gives a
    // rectangle from 260 to 300.
    bool visit(RenderBlock& view) override {
        if (view.isLabel()) return false;
        const engine::Point at = view.getBlockPosition();
        const auto height = static_cast<float>(view.getBlockHeight());
        rects.emplace_back(at.x, at.y - height, static_cast<float>(view.getBlockWidth()), height);
        return false;
    }
};

// The kind of block is told by the address of its step function. A parameter of a hat that is not
// listed here is pulled out when dragged, not copied, so a new hat with parameters needs an entry.
bool holdsParameters(const runtime::Block& block) {
    using namespace runtime;
    static const StepFunction kHats[] = {
        registerFunction,
        blockControlScriptVar,
        registerMCPEEventChatAny,
        registerMCPEEventTellAny,
        registerMCPEEventPlayer,
        registerMCPEEventBlockPlacedAny,
        registerMCPEEventBlockBrokenAny,
        registerMCPEEventMobKilledAny,
        registerMCPEEventEntitySpawnedAny,
        registerMCPEEventItemAcquiredAny,
        registerMCPEEventItemDroppedAny,
        registerMCPEEventItemUsedAny,
        registerMCPEEventItemInteractedAny,
    };
    const StepFunction step = block.getStepInfo().function;
    return std::ranges::find(kHats, step) != std::end(kHats);
}

}

// Finds the block under the point, records how to put it back, takes it out of views and program,
// and wraps it for dragging. A parameter copy skips the removal, since nothing leaves the script.
// Null means that no drag starts.
DragObject* ScriptDrops::getDragObject(int x, int y) {
    if (m_canvas.m_bViewOnly) return nullptr;
    m_canvas.m_bOverviewDirty = true;
    const engine::Point p = m_canvas._toContent({x, y});
    RenderBlock* picked = nullptr;
    int index = -1;
    for (int i = 0; i < m_canvas.getNumScripts(); ++i) {
        // The first script in list order that has a block at the point wins, so where scripts
        // overlap the lower index is picked.
        picked = m_canvas.m_pScripts[static_cast<size_t>(i)]->childContainingPoint(
            p, m_canvas.m_bSelectBlocksUsingBoundingBox, false);
        if (picked) {
            index = i;
            break;
        }
    }
    if (!picked) return nullptr;
    // This reference keeps the block alive once its parent, the script list and the actor have let
    // go of it below.
    engine::Ref<RenderBlock> dragged = picked;
    const float zoom = m_canvas.getZoomScale();
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();

    // A parameter of a definition hat is copied: the hat keeps it.
    bool copy = false;
    RenderBlock* parent = picked->getBlockParent();
    // A label directly inside a block is dragged as it is. One nested in something else may be a
    // parameter, so the walk goes up to the nearest real block and asks whether that is a
    // definition hat.
    if (picked->isLabel() && parent && parent->getType() != RenderType::Block) {
        RenderBlock* owner = parent;
        while (owner && owner->getType() != RenderType::Block) owner = owner->getBlockParent();
        if (owner && owner->getBlock() && holdsParameters(*owner->getBlock()) && picked->getBlock()) {
            const engine::Ref<runtime::Block> clone = engine::Ref<runtime::Block>(picked->getBlock()->clone(true));
            auto* label = RenderLabel::create(clone);
            label->setPosition(picked->getBlockPosition());
            label->render();
            label->setScale(picked->getScale());
            dragged = label;
            copy = true;
        }
    }

    // A stale record of an earlier drag that ended elsewhere goes now: the canvas holds one at most.
    m_canvas.m_pClipboard->empty();
    const engine::Point blockPosition = copy ? dragged->getPosition() : dragged->getBlockPosition();
    auto* record = CodeCanvasAction::create(dragged, &m_canvas);
    record->setDiscardOnCancel(copy);
    // Saved with the scroll offset and the canvas's own origin added, before anything is detached;
    // afterwards the block's position in its script could no longer be read.
    record->setOrigPos(blockPosition + offset + m_canvas.getBoundingBox().origin);
    m_canvas.m_pClipboard->push(record);

    if (!copy) {
        // Asked before the script is erased, because the index is gone afterwards. Only a block
        // inside a script has to be detached from its neighbours; a top block already stands
        // alone.
        const bool top = m_canvas.getScriptIndex(dragged) >= 0;
        if (!top) dragged->detach();
        m_canvas._eraseScript(dragged);
        if (dragged->getParent()) dragged->removeFromParent(false);
        if (dragged->getBlock()) m_canvas._removeFromActor(dragged->getBlock());
        if (top) m_canvas.m_bOverviewDirty = true;
    }

    // Goes from content to scroll view coordinates, as the block leaves the zoomed container: at
    // zoom 2 and offset -50, content x 100 becomes 150. The scale is set to the zoom for the same
    // reason, so the block keeps its size on screen.
    dragged->setPosition({blockPosition.x * zoom + offset.x, blockPosition.y * zoom + offset.y});
    dragged->setScale(zoom);
    DragObject* drag = DragObject::create(dragged, DragObjectType::Block, &m_canvas, true);
    if (!drag) return nullptr;
    // The index and the sprite's name let line editing put the script back in its old place. For a
    // block from the middle of a script, the index is that of the whole script.
    drag->setDragStartRenderBlockIndex(index);
    drag->setDragStartSpriteName(m_canvas.m_pSprite ? m_canvas.m_pSprite->getLabel() : std::string());
    m_canvas._playClick();
    EditorHost::current().setDirty();
    return drag;
}

// Takes the preview out and forgets the target and slot, even when no preview exists. Callers that
// show a new preview must set the target and slot after this call, not before.
void ScriptDrops::_removePlaceholder() {
    if (!m_canvas.m_pPlaceholder) {
        m_canvas.m_pDropTarget = nullptr;
        m_canvas.m_iDropSlot = AttachSpecs::kNowhere;
        return;
    }
    // The member is cleared first, while the local reference keeps the placeholder alive until its
    // removal is done. Its root is looked up before it is taken out, so that the script it hung in
    // can be laid out again without it.
    const engine::Ref<RenderBlock> placeholder = std::exchange(m_canvas.m_pPlaceholder, nullptr);
    RenderBlock* parent = placeholder->getBlockParent();
    RenderBlock* root = parent ? parent->getRootParent() : nullptr;
    placeholder->removePlaceholders();
    if (placeholder->getParent()) placeholder->removeFromParent(true);
    if (root) root->render();
    m_canvas.m_pDropTarget = nullptr;
    m_canvas.m_iDropSlot = AttachSpecs::kNowhere;
}

void ScriptDrops::dragOver(DragObject* drag, int /*x*/, int /*y*/) {
    if (!drag) {
        _removePlaceholder();
        return;
    }
    auto* dragged = dynamic_cast<RenderBlock*>(drag->getObject());
    if (!dragged || m_canvas.m_bViewOnly || !dragged->getBlock()) return;
    // The block is placed in content coordinates just for the search, then gets this position
    // back. Without that, the picture under the pointer would jump.
    const engine::Point kept = dragged->getPosition();
    dragged->setPosition(m_canvas._toContent(drag->getPosition()));

    AttachSpecs found;
    for (const auto& script : m_canvas.m_pScripts) {
        // The preview may itself be in the script list's reach, and a block must not attach to
        // itself or to its own preview.
        if (script == dragged || script == m_canvas.m_pPlaceholder) continue;
        found = script->closestAttachment(dragged);
        if (found) break;
    }
    RenderBlock* target = found.target;
    // A new preview is built only when the target or the slot differs from the last one. Otherwise
    // each small move of the pointer would clone and render the block again.
    const bool changed = target != m_canvas.m_pDropTarget || found.slot != m_canvas.m_iDropSlot;
    bool shown = false;
    if (target && !target->isLabel()) {
        shown = true;
        if (changed) {
            _removePlaceholder();
            const engine::Ref<runtime::Block> clone = engine::Ref<runtime::Block>(dragged->getBlock()->clone(true));
            engine::Ref<RenderBlock> placeholder = RenderBlock::create(clone);
            placeholder->setAsPlaceholder(true);
            placeholder->render();
            if (found.slot == AttachSpecs::kAbove) {
                placeholder->setAnchorPoint({0, 1});
                const engine::Point at = target->getBlockPosition();
                // The preview's top lies the dragged stack's height above the target's top, less
                // the overlap of 12 points. With a multiplier of 2, a target at 500 and a height
                // of 120, that is 500 + 120 - 24 = 596, and its bottom at 476 overlaps the target
                // by 24.
                placeholder->setPosition({at.x, at.y + static_cast<float>(dragged->getBlockTotalHeight()) - 12 * m()});
                m_canvas.getContainer()->addChild(placeholder);
            } else if (found.slot == AttachSpecs::kAfter) {
                target->attach(placeholder);
            } else {
                target->attachToContainer(found.slot, placeholder);
            }
            m_canvas.m_pPlaceholder = placeholder;
        }
    } else if (target && found.slot == AttachSpecs::kInSocket) {
        shown = true;
        if (changed) {
            _removePlaceholder();
            const engine::Ref<runtime::Block> clone = engine::Ref<runtime::Block>(dragged->getBlock()->clone(true));
            engine::Ref<RenderBlock> placeholder = RenderLabel::create(clone);
            placeholder->setAsPlaceholder(true);
            placeholder->render();
            placeholder->setAnchorPoint({0, 1});
            const engine::Point at = target->getBlockPosition();
            // With the anchor at the top left, adding half the height centres the preview on the
            // socket's y: a height of 40 at y 300 spans 280 to 320. It lies over the socket and is
            // not attached to it.
            placeholder->setPosition({at.x, at.y + static_cast<float>(placeholder->getBlockHeight()) / 2});
            m_canvas.getContainer()->addChild(placeholder);
            m_canvas.m_pPlaceholder = placeholder;
        }
    }
    dragged->setPosition(kept);
    if (shown) {
        // Set last, since removing the former preview has just cleared both fields.
        if (changed) {
            m_canvas.m_pDropTarget = target;
            m_canvas.m_iDropSlot = found.slot;
        }
    } else {
        _removePlaceholder();
    }
}

// Decides between a script of its own, a socket, and a place after, inside or above a block. False
// is returned only for a view-only canvas; an object that is no block still counts as taken.
bool ScriptDrops::drop(DragObject* drag, int /*x*/, int /*y*/) {
    // The preview goes before the search, so that the real block cannot attach to its own
    // placeholder.
    _removePlaceholder();
    if (m_canvas.m_bViewOnly) return false;
    const engine::Ref<CodeCanvas> self = &m_canvas;
    m_canvas.m_bOverviewDirty = true;
    // The block has been taken, so the record that would put it back leaves the clipboard.
    m_canvas.m_pClipboard->pop();
    const bool fromHere = drag->getSource() == static_cast<Draggable*>(&m_canvas);
    const bool inLine = m_canvas._useLineEditingMode();

    drag->setPosition(m_canvas._toContent(drag->getPosition()));
    const engine::Ref<engine::Node> released = drag->releaseObject();
    const engine::Ref<RenderBlock> dropped = dynamic_cast<RenderBlock*>(released.get());
    if (!dropped) return true;
    // Undoes the zoom scale set when the drag started; inside the container the scroll view's zoom
    // applies again.
    dropped->setScale(1);

    AttachSpecs found;
    int answering = -1;
    for (int i = 0; i < m_canvas.getNumScripts(); ++i) {
        found = m_canvas.m_pScripts[static_cast<size_t>(i)]->closestAttachment(dropped);
        if (found) {
            // The first script that answers wins, and its index is kept for placing a displaced
            // reporter or a stack put on top.
            answering = i;
            break;
        }
    }

    RenderBlock* target = found.target;
    if (!target) {
        _keepInView(dropped);
        if (!inLine) _keepApart(dropped);
        // addToCanvas takes the scroll offset off again, so it is added here: with an offset of
        // -300, y 500 becomes 200 and then 500 once more.
        dropped->setPosition(dropped->getPosition() + m_canvas.m_pScrollView->getContentOffset());
        addToCanvas(dropped, inLine ? drag->getDragStartRenderBlockIndex() : -1);
        found = {};
    } else if (target->isLabel() && found.slot == AttachSpecs::kInSocket) {
        m_canvas.connectEffect(dropped);
        auto* socket = static_cast<RenderLabelInput*>(target);
        auto* reporter = dynamic_cast<RenderLabel*>(dropped.get());
        if (reporter) {
            // A reporter already in the socket comes back from attach and becomes a script of its
            // own. Its position is taken through world space into the container, so that it shows
            // up where it was.
            const engine::Ref<RenderLabel> displaced = socket->attach(reporter);
            if (displaced) {
                const int count = m_canvas.m_pSprite ? static_cast<int>(m_canvas.m_pSprite->getScripts().size()) : 0;
                if (displaced->getParent() != m_canvas.getContainer()) {
                    const engine::Point at =
                        displaced->getParent()
                            ? m_canvas.getContainer()->convertToNodeSpace(
                                  displaced->getParent()->convertToWorldSpace(displaced->getPosition()))
                            : displaced->getPosition();
                    displaced->setPosition(at);
                }
                displaced->setAnchorPoint({0, 1});
                m_canvas._insertScript(displaced, inLine ? answering : 0);
                m_canvas.storePlace(displaced);
                m_canvas._addToActor(displaced->getBlock(), count - answering, inLine);
            }
        }
    } else if (!target->isLabel()) {
        if (found.slot == AttachSpecs::kAfter) {
            target->attach(dropped);
        } else if (found.slot >= 0) {
            target->attachToContainer(found.slot, dropped);
        } else if (found.slot == AttachSpecs::kAbove) {
            RenderBlock* script = m_canvas.m_pScripts[static_cast<size_t>(answering)];
            // Putting a block above takes the lower script out as a whole and hangs it under the
            // dropped one. Its position and index are read first, because erasing it loses the
            // index.
            const engine::Ref<RenderBlock> below = m_canvas.getScriptIndex(target) >= 0 ? target : script;
            const engine::Point kept = below->getPosition();
            const int n = m_canvas.getScriptIndex(below);
            below->removeFromParent(false);
            m_canvas._eraseScript(below);
            m_canvas._removeFromActor(below->getBlock());
            dropped->setAnchorPoint({0, 1});
            m_canvas._insertScript(dropped, inLine ? std::min(m_canvas.getNumScripts(), std::max(n, 0)) : 0);
            dropped->setPosition(kept);
            dropped->attachToEnd(below);
            dropped->render();
            // The old script stays where it was; the new top goes above it.
            const engine::Point moved = below->getBlockPosition();
            // If the old script stood at 500 and now lies at 400 under the new top, the top rises
            // by 100, from 500 to 600, and the old script is back at 500. This needs the render
            // before it, which settles where the lower blocks lie.
            dropped->setPosition(dropped->getPosition() + (kept - moved));
            m_canvas.storePlace(dropped);
            const int count = m_canvas.m_pSprite ? static_cast<int>(m_canvas.m_pSprite->getScripts().size()) : 0;
            m_canvas._addToActor(dropped->getBlock(), std::min(count, std::max(n, 0)), inLine);
        }
        dropped->render();
        m_canvas.connectEffect(dropped);
    }

    // Only a join can make a script reach its neighbours. A block without a target was already
    // moved clear above, and line editing has no free placement to protect.
    if (target && !inLine) _clearAround(dropped->getRootParent());
    if (inLine) m_canvas._adjustScriptIndex(dropped, drag);
    m_canvas.broadcastAttach(found, dropped->getBlock());
    m_canvas.adjustBounds(true);
    m_canvas._checkAndEnableScrolling();
    if (!fromHere && m_canvas._shouldCheckToAutoscrollDroppedBlock()) _autoscrollTo(dropped);
    EditorHost::current().setDirty();
    return true;
}

void ScriptDrops::_keepInView(RenderBlock* dropped) {
    // A new script lies where it was let go, but wholly inside the visible part of the canvas and clear of its left
    // edge, which the palette overlaps. A script that is larger than the view keeps its top left corner in view.
    const float zoom = m_canvas.getZoomScale();
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();
    const engine::Size view = m_canvas.m_pScrollView->getViewSize();
    const float margin = kDropMargin * m();
    const float left = -offset.x / zoom + margin;
    const float top = (view.height - offset.y) / zoom - margin;
    const float right = (view.width - offset.x) / zoom - margin;
    const float bottom = -offset.y / zoom + margin;
    const float width = static_cast<float>(dropped->getBlockMaxWidth());
    const float height = static_cast<float>(dropped->getBlockTotalHeight());
    engine::Point at = dropped->getPosition();
    // The left limit is applied last, so it wins when the script is too wide. With limits 216 and
    // 584, a width of 100 at x 550 moves to 484, while a width of 500 goes to 216. The top limit
    // wins in the same way for y.
    at.x = std::max(std::min(at.x, right - width), left);
    at.y = std::min(std::max(at.y, bottom + height), top);
    dropped->setPosition({std::floor(at.x), std::floor(at.y)});
}

void ScriptDrops::_clearAround(RenderBlock* grown) {
    // A script that grew with a join may now reach over its neighbours, which would then look part of it.
    BlockRects outline;
    // The grown script is compared block by block, each neighbour by its whole box. The grown
    // script stays put; the neighbours move and have their new places stored.
    grown->visitRenderBlock(outline);
    const float gap = kScriptGap * m();
    // A copy with its own references, so the loop does not depend on the canvas's list staying
    // unchanged while scripts are moved and stored.
    const std::vector<engine::Ref<RenderBlock>> scripts(m_canvas.m_pScripts.begin(), m_canvas.m_pScripts.end());
    for (const auto& script : scripts) {
        if (script == grown) continue;
        const engine::Point at = script->getPosition();
        const engine::Rect box(at.x, at.y - static_cast<float>(script->getBlockTotalHeight()),
                               static_cast<float>(script->getBlockMaxWidth()),
                               static_cast<float>(script->getBlockTotalHeight()));
        const bool reached = std::ranges::any_of(outline.rects, [&](const engine::Rect& rect) {
            return box.minX() < rect.maxX() + gap && rect.minX() - gap < box.maxX() && box.minY() < rect.maxY() + gap &&
                   rect.minY() - gap < box.maxY();
        });
        if (!reached) continue;
        _keepApart(script);
        m_canvas.storePlace(script);
    }
}

void ScriptDrops::_keepApart(RenderBlock* dropped) {
    // A block let go beside a script without joining it moves off by the least that leaves a clear gap, so that what
    // looks like one stack is one. It stays in the visible part of the canvas, as `_keepInView` put it.
    BlockRects others;
    for (const auto& script : m_canvas.m_pScripts) {
        if (script != dropped) script->visitRenderBlock(others);
    }
    const float gap = kScriptGap * m();
    const float zoom = m_canvas.getZoomScale();
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();
    const engine::Size view = m_canvas.m_pScrollView->getViewSize();
    const float margin = kDropMargin * m();
    const engine::Rect visible =
        engine::Rect::fromEdges(-offset.x / zoom + margin, -offset.y / zoom + margin,
                                (view.width - offset.x) / zoom - margin, (view.height - offset.y) / zoom - margin);
    const auto width = static_cast<float>(dropped->getBlockMaxWidth());
    const auto height = static_cast<float>(dropped->getBlockTotalHeight());
    const auto boxAt = [&](engine::Point at) { return engine::Rect(at.x, at.y - height, width, height); };
    const auto fits = [&](const engine::Rect& box) {
        return box.minX() >= visible.minX() && box.maxX() <= visible.maxX() && box.minY() >= visible.minY() &&
               box.maxY() <= visible.maxY();
    };

    // Gives the first block in the way, or the end when the place is clear. With a gap of 16 and a
    // block ending at x 100, a script starting at 115 clashes and one at 116 does not.
    const auto clashes = [&](engine::Point at) {
        const engine::Rect box = boxAt(at);
        // Closer than the gap on both axes; a box at the gap itself is clear.
        return std::ranges::find_if(others.rects, [&](const engine::Rect& rect) {
            return box.minX() < rect.maxX() + gap && rect.minX() - gap < box.maxX() && box.minY() < rect.maxY() + gap &&
                   rect.minY() - gap < box.maxY();
        });
    };
    const engine::Point start = dropped->getPosition();
    if (clashes(start) == others.rects.end()) return;

    // The nearest place beside one of the blocks, along one axis, that is clear of them all and in view.
    std::vector<engine::Point> places;
    const engine::Rect box = boxAt(start);
    for (const engine::Rect& rect : others.rects) {
        // Four candidates for each block: below, right, above and left, each exactly one gap away.
        // For a block whose bottom is at 200 and a script whose top is at 250, the first moves by
        // 200 - 16 - 250 = -66, to a top of 184.
        places.push_back(start + engine::Point(0, rect.minY() - gap - box.maxY()));
        places.push_back(start + engine::Point(rect.maxX() + gap - box.minX(), 0));
        places.push_back(start + engine::Point(0, rect.maxY() + gap - box.minY()));
        places.push_back(start + engine::Point(rect.minX() - gap - box.maxX(), 0));
    }
    const auto distance = [&](engine::Point at) { return std::abs(at.x - start.x) + std::abs(at.y - start.y); };
    // Each candidate moves along one axis, so this distance is the length of the move, and the
    // first that fits is the least. Candidates at equal distance come in no fixed order.
    std::ranges::sort(places, {}, distance);
    const auto clear = std::ranges::find_if(
        places, [&](engine::Point at) { return fits(boxAt(at)) && clashes(at) == others.rects.end(); });
    engine::Point at = start;
    if (clear != places.end()) {
        at = *clear;
    } else {
        // Hemmed in within the view: down past whatever is in the way, where the canvas grows.
        for (auto near = clashes(at); near != others.rects.end(); near = clashes(at)) {
            at.y = near->minY() - gap;
        }
    }
    dropped->setPosition({std::floor(at.x), std::floor(at.y)});
}

void ScriptDrops::_autoscrollTo(RenderBlock* dropped) {
    const float zoom = m_canvas.getZoomScale();
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();
    const float band = data::CppUtil::getBottomInsetInScenePx() + 70 * m() / zoom;
    const float floor = -offset.y + band;
    const float bottom = dropped->getBlockPosition().y - static_cast<float>(dropped->getBlockHeight());
    // At zoom 1, multiplier 1, no inset, offset -100 and a block bottom at 150, the band is 70 and
    // the floor 170, so the climb is 170 + 70 - 150 = 90 and the offset becomes -10. A block that
    // is high enough gives zero or less and nothing scrolls.
    const float climb = floor + 70 * m() / zoom - bottom;
    if (climb > 0) {
        m_canvas.m_pScrollView->setContentOffsetInDuration(
            {offset.x, std::min(offset.y + climb, m_canvas.m_pScrollView->maxContainerOffset().y)}, kAutoscrollSeconds);
    }
}

// Expects a position that still includes the scroll offset. A negative index means the front of
// the list, and outside line editing the view goes there whatever the index. Without a sprite only
// the view is added.
void ScriptDrops::addToCanvas(RenderBlock* block, int index) {
    if (!block) return;
    const engine::Ref<RenderBlock> keep = block;
    m_canvas.m_bOverviewDirty = true;
    block->setPosition(block->getPosition() - m_canvas.m_pScrollView->getContentOffset());
    block->setAnchorPoint({0, 1});
    index = std::max(index, 0);
    const bool inLine = m_canvas._useLineEditingMode();
    m_canvas._insertScript(block, inLine ? std::min(m_canvas.getNumScripts(), index) : 0);
    if (!m_canvas.m_pSprite) return;
    m_canvas.storePlace(block);
    const int count = static_cast<int>(m_canvas.m_pSprite->getScripts().size());
    // The actor's list runs opposite to the canvas's: with 5 scripts, index 2 goes in at 3 and
    // index 0 at the end. The clamp covers an index beyond the count.
    m_canvas._addToActor(block->getBlock(), std::clamp(count - index, 0, count), inLine);
    m_canvas.adjustBounds(false);
}

void ScriptDrops::undoScriptDrag(RenderBlock* block, int index) {
    // The position comes in with both the canvas's own position and the scroll offset added; the
    // first is taken off here, the second in addToCanvas.
    block->setPosition(block->getPosition() - m_canvas.getPosition());
    addToCanvas(block, m_canvas._useLineEditingMode() ? index : -1);
}

// Changes only the actor's program, not the views. In line editing, a script dropped back on the
// sprite it came from returns to its old place: with 4 scripts left and start index 1 it goes in
// at 3. Otherwise it goes to the end.
void ScriptDrops::onActorSelectorCodeDropped(runtime::Sprite* actor, runtime::Block* top, DragObject* drag) {
    if (!actor || !top) return;
    auto& scripts = actor->getScripts();
    const int count = static_cast<int>(scripts.size());
    if (m_canvas._useLineEditingMode() && drag && actor->getLabel() == drag->getDragStartSpriteName()) {
        actor->insertScriptAt(top, std::clamp(count - drag->getDragStartRenderBlockIndex(), 0, count));
    } else {
        actor->insertScriptAt(top, count);
    }
    if (top->getStepInfo().hat) runtime::Runtime::sharedInstance()->registerBlock(actor, top);
}

void ScriptDrops::dragCanceled(DragObject* drag, bool animated) {
    _removePlaceholder();
    m_canvas.m_bOverviewDirty = true;
    const engine::Ref<CodeCanvas> self = &m_canvas;
    const engine::Ref<DragObject> keepDrag = drag;
    engine::Node* layer = drag->getParent();
    const engine::Ref<engine::Node> block = drag->releaseObject();
    const engine::Ref<UndoRedoAction> popped = m_canvas.m_pClipboard->pop();
    auto* record = dynamic_cast<CodeCanvasAction*>(popped.get());
    if (record && record->isDiscardOnCancel()) {
        // A copy of a parameter was never part of the program.
        if (DragLayer* current = DragLayer::getCurrent()) current->onCancelDragComplete(drag);
        return;
    }
    if (block && layer) layer->addChild(block);
    if (record) {
        // The local reference ends with this call, so the list keeps the record while the block
        // travels back, and lets settleDrag finish the return early.
        if (animated) m_canvas.m_vReturning.emplace_back(record);
        record->doUndo(drag, animated);
    }
}

void ScriptDrops::dragDropped(DragObject* drag) {
    if (drag->getSource() != static_cast<Draggable*>(&m_canvas)) return;
    auto* trash = dynamic_cast<DeleteDropTarget*>(drag->getDest());
    if (trash) m_canvas.adjustBounds(true);
    // The record stays only while the trash still asks whether to delete.
    if (drag->getDest() != static_cast<Draggable*>(&m_canvas) && !(trash && trash->getPendingDrag() == drag)) {
        m_canvas.m_pClipboard->empty();
    }
}

// Brings the program to rest at once: cancels a drag from this canvas, undoes a record still
// waiting on the clipboard, then completes returns still under way. Parameter copies are dropped
// without an undo.
void ScriptDrops::settleDrag() {
    const engine::Ref<CodeCanvas> self = &m_canvas;
    DragLayer* layer = DragLayer::getCurrent();
    if (layer && layer->getDragObject() && layer->getDragObject()->getSource() == static_cast<Draggable*>(&m_canvas)) {
        layer->cancelDrag();
    }
    if (!m_canvas.m_pClipboard->isEmpty()) {
        const engine::Ref<UndoRedoAction> popped = m_canvas.m_pClipboard->pop();
        if (auto* record = dynamic_cast<CodeCanvasAction*>(popped.get()); record && !record->isDiscardOnCancel()) {
            record->_doUndo();
        }
        m_canvas.m_pClipboard->empty();
    }
    // The records are moved out before they run, so an undo that touches the member cannot disturb
    // the loop.
    const auto returning = std::move(m_canvas.m_vReturning);
    m_canvas.m_vReturning.clear();
    for (const auto& record : returning) record->_doUndo();
}

}
