// The searches and walks of RenderBlock. Each loops along a stack, and recurses only into what is nested.

#include <algorithm>

#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabelInput.h"

namespace editor {

using engine::Point;
using engine::Ref;

namespace {

// In points.
constexpr int kSnapReach = 10;
// Together with the slot's middle at 39, this puts the left end of a joint 19 points before the
// middle of the tab that is tested against it.
constexpr int kTabLeft = 20;
constexpr int kTabMiddle = 39;
/// From the height of a block's label to where its first mouth takes a tab.
constexpr int kFirstMouthDrop = 32;
/// A finger covers what it points at, so shapes are tested a little above it.
constexpr int kFingerLift = 4;

/// The middle of the tab on top of a stack.
Point tabOf(const RenderBlock& stack) {
    // Y grows upward and a block hangs down from its position, so this point lies half an overlap
    // below the stack's origin.
    return stack.getPosition() + Point(units(kTabMiddle), -units(kBlockOverlap / 2));
}

/// The middle of the slot under its last block.
Point slotOf(const RenderBlock& stack) {
    return stack.getPosition() + Point(units(kTabMiddle), units(kBlockOverlap / 2) - stack.getBlockTotalHeight());
}

/// Whether `point` is near the joint that starts at `left` and rises from `bottom`, or right of it up to `right`.
bool snaps(Point point, float left, float right, float bottom) {
    // In points, with left 20 and bottom 0, x may start at 10, and y may run from -10 to 10 above
    // the overlap. The right edge gets no extra reach.
    return point.x >= left - units(kSnapReach) && point.x <= right && point.y >= bottom - units(kSnapReach) &&
           point.y <= bottom + units(kBlockOverlap + kSnapReach);
}

bool isStack(const RenderBlock& dragged) {
    return !dragged.isLabel() && dragged.hasFlap();
}

}

/// The first answer of `ask(label, its origin)` for the block's own label and those on its bars.
template <class Ask>
auto RenderBlock::_askLabels(Point origin, Ask ask) const {
    // The block's own label is asked without a test for null, so callers must be sure it exists;
    // bar labels may be missing.
    auto answer = ask(*m_pLabel, origin + m_pLabel->getPosition());
    for (int i = 0; !answer && i < getNumContainerLabels(); ++i) {
        if (RenderLabel* label = _getBarLabel(i)) answer = ask(*label, origin + label->getPosition());
    }
    return answer;
}

// Asks the stacks in the mouths in order and skips empty mouths. The answer starts out
// value-initialized, so no hit gives a null pointer or empty specs.
template <class Ask>
auto RenderBlock::_askMouths(Point origin, Ask ask) const {
    std::invoke_result_t<Ask, RenderBlock&, Point> answer{};
    for (RenderBlock* stack : m_vContainers) {
        if (stack && !answer) answer = ask(*stack, origin + stack->getPosition());
    }
    return answer;
}

// What a finger touches

RenderBlock* RenderBlock::childContainingPoint(Point point, bool wholeRectangle, bool ignoreLocks) {
    return _childContainingPoint({point, wholeRectangle, ignoreLocks}, getPosition());
}

// Walks down the stack and lets nested parts answer before the block that holds them, so the
// innermost hit wins. The origin is carried along, because a view's place follows from the offset
// of the one before it.
RenderBlock* RenderBlock::_childContainingPoint(Grab grab, Point origin) {
    const auto ask = [&](RenderBlock& part, Point at) { return part._childContainingPoint(grab, at); };
    for (RenderBlock* view = this; view; origin += view->_getNextOffset(), view = view->m_pNext) {
        if (RenderBlock* found = view->_askLabels(origin, ask)) return found;
        if (RenderBlock* found = view->_askMouths(origin, ask)) return found;

        // The blocks after a bracket hat lie within its rectangle, so they must be asked before
        // it. The recursion covers the rest of the stack, which is why the loop ends below.
        const bool isBracket = view->_opensBracket();
        if (isBracket && view->m_pNext) {
            if (RenderBlock* found = ask(*view->m_pNext, origin + view->_getNextOffset())) return found;
        }

        const Point local = grab.point - origin;
        const int height = isBracket ? view->m_size.totalHeight : view->m_size.height;
        if (local.x >= 0 && local.x < view->m_size.width && local.y >= -height && local.y < 0) {
            // A locked block with a flap ends the walk of this stack with no answer, so a block
            // around it may still be the one that is hit.
            if (!grab.ignoreLocks && view->_isLocked() && view->hasFlap()) return nullptr;
            if (grab.wholeRectangle || view->_hasShapeAt(local)) return view;
        }
        if (isBracket) break;
    }
    return nullptr;
}

// A block with nothing in its mouths is hit anywhere in its rectangle. Once a mouth holds a stack,
// a drawn shape must lie under the point.
bool RenderBlock::_hasShapeAt(Point local) const {
    const bool holdsNothing = std::ranges::none_of(m_vContainers, &Ref<RenderBlock>::get);
    return holdsNothing || m_sketch.anyShapeContains(local + Point(0, units(kFingerLift)));
}

RenderLabelInput* RenderBlock::inputContainingPoint(Point point) {
    return _inputContainingPoint(point, getPosition());
}

RenderLabelInput* RenderBlock::_inputContainingPoint(Point point, Point origin) {
    const auto ask = [&](RenderBlock& part, Point at) { return part._inputContainingPoint(point, at); };
    for (RenderBlock* view = this; view; origin += view->_getNextOffset(), view = view->m_pNext) {
        if (RenderLabelInput* found = view->_askLabels(origin, ask)) return found;
        if (RenderLabelInput* found = view->_askMouths(origin, ask)) return found;
    }
    return nullptr;
}

// Where a dragged block goes

AttachSpecs RenderBlock::closestAttachment(const RenderBlock* dragged) {
    return dragged ? _closestAttachment(*dragged, getPosition()) : AttachSpecs();
}

// The first joint within reach in walk order wins, and distances are not compared. For a view the
// order is labels, mouths, the joint below, then the joint above.
AttachSpecs RenderBlock::_closestAttachment(const RenderBlock& dragged, Point origin) {
    const auto ask = [&](RenderBlock& label, Point at) { return label._closestAttachment(dragged, at); };
    for (RenderBlock* view = this; view; origin += view->_getNextOffset(), view = view->m_pNext) {
        if (view->m_bPlaceholder) break;
        if (dragged.isLabel()) {
            if (const AttachSpecs found = view->_askLabels(origin, ask)) return found;
        }
        if (const AttachSpecs found = view->_attachmentInMouths(dragged, origin)) return found;

        if (view->_takesAfter(dragged, origin)) {
            // Two locked neighbours must stay together. The empty answer ends this walk, so blocks
            // further down are not tried.
            const bool splitsLockedPair = view->_isLocked() && view->m_pNext && view->m_pNext->_isLocked();
            return splitsLockedPair ? AttachSpecs() : AttachSpecs{view, AttachSpecs::kAfter};
        }
        if (view->_takesAbove(dragged, origin)) return {view, AttachSpecs::kAbove};
    }
    return {};
}

// Mouths are tried from the top down. In points, with the origin at 0 and a label 40 high, the
// first one is at -72; a depth of 60 and a bar of 30 put the second at -162.
AttachSpecs RenderBlock::_attachmentInMouths(const RenderBlock& dragged, Point origin) {
    float top = origin.y - m_pLabel->getBlockTotalHeight() - units(kFirstMouthDrop);
    for (int i = 0; i < getNumContainers(); ++i) {
        RenderBlock* stack = m_vContainers[i];
        const float left = origin.x + units(kBlockArm + kTabLeft);
        if (isStack(dragged) && snaps(tabOf(dragged), left, origin.x + dragged.getBlockWidth(), top)) {
            // The mouth's index serves as the slot. A locked stack refuses a new block in front of
            // it, and is not searched either, as the tab was at this mouth's joint.
            if (!stack || !stack->_isLocked()) return {this, i};
        } else if (stack) {
            if (const AttachSpecs found = stack->_closestAttachment(dragged, origin + stack->getPosition()))
                return found;
        }
        top -= _getMouthDepth(i) + _getBarHeight(i);
    }
    return {};
}

bool RenderBlock::_takesAfter(const RenderBlock& dragged, Point origin) const {
    return isStack(dragged) && hasSlot() &&
           snaps(tabOf(dragged), origin.x + units(kTabLeft), origin.x + m_size.width, origin.y - m_size.height);
}

bool RenderBlock::_takesAbove(const RenderBlock& dragged, Point origin) const {
    return !m_pBlockParent && hasFlap() && !dragged.isLabel() && dragged.hasSlot() &&
           snaps(slotOf(dragged), origin.x + units(kTabLeft), origin.x + m_size.width, origin.y - units(kBlockOverlap));
}

// Walks

RenderBlock* RenderBlock::_findRenderBlock(const runtime::Block* block) {
    // Without the test for null, a view that has no program block would match a search for null.
    for (RenderBlock* view = this; view && block; view = view->m_pNext) {
        if (view->m_pBlock == block) return view;
        if (RenderBlock* found = view->_findAmongParts(block)) return found;
    }
    return nullptr;
}

RenderBlock* RenderBlock::_findAmongParts(const runtime::Block* block) {
    if (!m_pLabel) return nullptr;
    const auto ask = [&](RenderBlock& part, Point) { return part._findRenderBlock(block); };
    RenderBlock* found = _askLabels({}, ask);
    return found ? found : _askMouths({}, ask);
}

// Parts come before the block that holds them. A match inside a mouth ends just that inner walk;
// the outer one goes on to its own match or end.
void RenderBlock::collectBlocksUntilEndId(std::vector<Ref<RenderBlock>>& views, int webId) {
    const auto collect = [&](RenderBlock* part) {
        if (part) part->collectBlocksUntilEndId(views, webId);
    };
    for (RenderBlock* view = this; view; view = view->m_pNext) {
        collect(view->m_pLabel);
        std::ranges::for_each(view->m_vContainerLabels, collect);
        std::ranges::for_each(view->m_vContainers, collect);
        views.emplace_back(view);
        if (view->m_pBlock && view->m_pBlock->getWebId() == webId) break;
    }
}

bool RenderBlock::visitRenderBlock(RenderBlockVisitor& visitor) {
    const auto stopsAt = [&](RenderBlock* part) { return part && part->visitRenderBlock(visitor); };
    // References and copies throughout, since the visitor may change the tree.
    for (Ref view = this; view;) {
        const Ref<RenderBlock> next = view->m_pNext;
        if (visitor.visit(*view) || stopsAt(view->m_pLabel)) return true;
        // By now the block and its label have been visited. The bar labels, the mouths and the
        // rest of the stack are left out, and the answer is false, as for a finished walk.
        if (!visitor.shouldVisitNextAndContainers()) break;
        if (std::ranges::any_of(std::vector(view->m_vContainerLabels), stopsAt)) return true;
        if (std::ranges::any_of(std::vector(view->m_vContainers), stopsAt)) return true;
        view = next;
    }
    return false;
}

}
