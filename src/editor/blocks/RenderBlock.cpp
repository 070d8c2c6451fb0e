/*
 * Builds a tree of views from a program's blocks, keeps the two in step while scripts are edited,
 * and lays the views out. The constructor follows the program's links. Later edits go through
 * `_link` and `_fillMouth`, which change a view's slot and the program's matching link together,
 * while the plain setters touch views alone. Owners hold their parts by reference, but the way
 * back, `m_pBlockParent`, is a bare pointer that `_disown` and the destructor must clear. Drawing
 * starts at the root, and the measures it leaves behind feed `_getNextOffset` and
 * `getBlockPosition`.
 */
#include "editor/blocks/RenderBlock.h"

#include <algorithm>

#include "editor/blocks/BlockColumn.h"
#include "editor/blocks/BlockPainter.h"
#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabel.h"

namespace editor {

using engine::Point;
using engine::Ref;

namespace {

/// In points: what a bar between mouths is higher than its label.
constexpr int kBarExtraHeight = 20;

template <class T>
bool isInside(const std::vector<T>& slots, int index) {
    // The cast turns a negative index into a huge one, so this single test also refuses -1.
    return static_cast<size_t>(index) < slots.size();
}

template <class T>
int placeOf(const std::vector<Ref<T>>& slots, const RenderBlock* view) {
    const auto found = std::ranges::find(slots, view, &Ref<T>::get);
    // Empty slots hold null, so a null view would otherwise be found in the first of them.
    return view && found != slots.end() ? static_cast<int>(found - slots.begin()) : -1;
}

/// A stored block may have fewer containers than its kind draws.
void growContainers(runtime::Block& block, int count) {
    if (block.getNumContainers() >= count) return;
    std::vector<Ref<runtime::Block>> bodies;
    // The references keep the bodies alive whatever the change of count does to the slots.
    for (int i = 0; i < count; ++i) bodies.emplace_back(block.getContainerAt(i));
    block.setNumContainers(count);
    for (int i = 0; i < count; ++i) block.setContainerAt(i, bodies[i]);
}

runtime::Block* blockOf(const RenderBlock* view) {
    return view ? view->getBlock() : nullptr;
}

}

// Building

RenderBlock* RenderBlock::createRendered(runtime::Block* top) {
    const bool isReporter = top && (top->getStepInfo().reporter || top->getBlockType() != runtime::BlockType::Block);
    RenderBlock* view = isReporter ? RenderLabel::create(top) : RenderBlock::create(top);
    return view->render();
}

RenderBlock::RenderBlock() {
    Node::setAnchorPoint({0, 1});
}

RenderBlock::RenderBlock(runtime::Block* block, Extent extent) : RenderBlock() {
    m_pBlock = block;
    _adopt(m_pLabel, engine::makeRef<RenderLabel>(block).get());
    if (!block) return;

    const runtime::StepInfo& step = block->getStepInfo();
    // An if-else can have gained mouths of its own, so its block is asked. Other kinds get the
    // count of their kind, even where the block stores fewer; `_fillMouth` evens that out later.
    m_vContainers.resize(step.isIfElseBlock() ? block->getNumContainers() : step.containerCount);
    for (int i = 0; i < getNumContainers(); ++i) {
        if (runtime::Block* body = block->getContainerAt(i)) setContainerAt(i, engine::makeRef<RenderBlock>(body));
    }
    m_vContainerLabels.resize(block->getNumContainerLabels());
    for (int i = 0; i < getNumContainerLabels(); ++i) {
        if (runtime::Label* bar = block->getContainerLabelAt(i))
            setContainerLabelAt(i, engine::makeRef<RenderLabel>(bar));
    }

    if (extent == Extent::BlockAlone) return;
    // Each follower is built alone and linked here. Built with its whole stack, it would recurse
    // once per block and exhaust the call stack on a long script.
    for (RenderBlock* last = this; runtime::Block* next = last->m_pBlock->getNext(); last = last->m_pNext) {
        last->setNext(engine::makeRef<RenderBlock>(next, Extent::BlockAlone));
    }
}

RenderBlock::~RenderBlock() {
    // A part may outlive this view through someone else's reference, or may already have a new
    // owner; only a pointer that still leads here is cleared.
    const auto orphan = [this](RenderBlock* part) {
        if (part && part->m_pBlockParent == this) part->m_pBlockParent = nullptr;
    };
    orphan(m_pLabel);
    orphan(m_pNext);
    std::ranges::for_each(m_vContainers, orphan);
    std::ranges::for_each(m_vContainerLabels, orphan);

    // One link at a time, or a long script would overflow the stack.
    Ref<RenderBlock> next = std::move(m_pNext);
    // A count of 1 means that just this local holds the link, so it can be freed here. A link held
    // elsewhere ends the loop and keeps its own followers.
    while (next && next->referenceCount() == 1) {
        next = std::move(next->m_pNext);
        // The freed link had already given up its `m_pNext`, so its destructor could not clear
        // this pointer.
        if (next) next->m_pBlockParent = nullptr;
    }
}

// Links

RenderBlock* RenderBlock::getRootParent() {
    RenderBlock* view = this;
    while (view->m_pBlockParent) view = view->m_pBlockParent;
    return view;
}

RenderBlock* RenderBlock::_getLast() {
    RenderBlock* view = this;
    while (view->m_pNext) view = view->m_pNext;
    return view;
}

// A label or a bar yields its parent together with `kNowhere`, so callers must test the slot and
// not just the target.
AttachSpecs RenderBlock::getAttachSpecs() const {
    RenderBlock* parent = m_pBlockParent;
    if (!parent) return {};
    if (parent->getType() == RenderType::Input) return {parent, AttachSpecs::kInSocket};
    if (parent->m_pNext == this) return {parent, AttachSpecs::kAfter};
    const int mouth = placeOf(parent->m_vContainers, this);
    return {parent, mouth >= 0 ? mouth : AttachSpecs::kNowhere};
}

void RenderBlock::setNext(RenderBlock* next) {
    _adopt(m_pNext, next);
}

RenderBlock* RenderBlock::getContainerAt(int index) const {
    return isInside(m_vContainers, index) ? m_vContainers[index].get() : nullptr;
}

void RenderBlock::setContainerAt(int index, RenderBlock* stack) {
    if (isInside(m_vContainers, index)) _adopt(m_vContainers[index], stack);
}

RenderLabel* RenderBlock::getContainerLabelAt(int index) const {
    return isInside(m_vContainerLabels, index) ? m_vContainerLabels[index].get() : nullptr;
}

void RenderBlock::setContainerLabelAt(int index, RenderLabel* label) {
    if (isInside(m_vContainerLabels, index)) _adopt(m_vContainerLabels[index], label);
}

int RenderBlock::getContainerLabelPosition(const RenderBlock* label) const {
    return placeOf(m_vContainerLabels, label);
}

void RenderBlock::_disown(RenderBlock* part) {
    if (!part) return;
    if (part->m_pBlockParent == this) part->m_pBlockParent = nullptr;
    removeChild(part, false);
}

// Editing

void RenderBlock::_link(RenderBlock* next) {
    setNext(next);
    if (m_pBlock) m_pBlock->setNext(blockOf(next));
}

void RenderBlock::_fillMouth(int index, RenderBlock* stack) {
    setContainerAt(index, stack);
    // The program's block must have the place before it can be filled: with two mouths drawn and
    // one stored, filling mouth 1 first needs a second container.
    growContainers(*m_pBlock, getNumContainers());
    m_pBlock->setContainerAt(index, blockOf(stack));
}

void RenderBlock::_replaceInParent(RenderBlock* replacement) {
    // Emptying the parent's slot may drop the last reference to this view, which is still needed
    // below. For slots other than a mouth or `kAfter`, only the node parent is left.
    const Ref self = this;
    const auto [parent, slot] = getAttachSpecs();
    if (slot == AttachSpecs::kAfter) parent->_link(replacement);
    if (slot >= 0) parent->_fillMouth(slot, replacement);
    removeFromParent(false);
}

void RenderBlock::attach(RenderBlock* stack) {
    // Held because `_link` releases the old follower. With A, C and a stack B, D, attaching to A
    // gives A, B, D, C. A null stack puts C back where it was.
    const Ref<RenderBlock> displaced = m_pNext;
    _link(stack);
    if (displaced) attachToEnd(displaced);
    render();
}

void RenderBlock::attachToContainer(int index, RenderBlock* stack) {
    if (!stack || !isInside(m_vContainers, index)) return;
    const Ref<RenderBlock> displaced = m_vContainers[index];
    _fillMouth(index, stack);
    if (displaced) stack->attachToEnd(displaced);
    render();
}

// Does not redraw; the caller has to render afterwards.
void RenderBlock::attachToEnd(RenderBlock* stack) {
    _getLast()->_link(stack);
}

void RenderBlock::detach() {
    const auto [parent, slot] = getAttachSpecs();
    if (slot == AttachSpecs::kNowhere) return;

    const Ref self = this;
    // Must be read before the links are cut, since it is summed up through the parents.
    const Point position = getBlockPosition();
    _replaceInParent(nullptr);
    parent->render();
    setPosition(position);
    render();
}

void RenderBlock::removeBlock() {
    if (!m_pBlockParent) return removeFromParent();
    const Ref<RenderBlock> rest = m_pNext;
    // The rest is cut loose before it moves up, so that A, B, C becomes A, C and B keeps no link
    // to C. Nothing is redrawn here.
    _link(nullptr);
    _replaceInParent(rest);
}

void RenderBlock::addContainer() {
    auto* bar = runtime::Label::create("nop", "wrapper", RenderCode::getElseIfLabel());
    bar->setNumSockets(1);
    bar->setLiteralAt(0, false);
    m_pBlock->addContainer(bar);

    // The new bar goes before the last one, while the new mouth goes to the end. From mouths if,
    // else and the bar "else" come three mouths with the bars "else if", "else": the old else
    // body, still in mouth 1, now lies under "else if", and mouth 2 is empty.
    const int place = std::max(getNumContainerLabels() - 1, 0);
    m_vContainers.emplace_back();
    // The slot has to exist first, as `setContainerLabelAt` ignores an index out of range.
    m_vContainerLabels.emplace(m_vContainerLabels.begin() + place);
    setContainerLabelAt(place, RenderLabel::create(bar));
}

void RenderBlock::removeContainerAt(int index) {
    // `removeContainerFor` turns a stranger's -1 into 0, which is refused here as well.
    if (index < 1 || index >= getNumContainers()) return;
    // Emptying the slot through the setter ends the body's parent link and its place as a node
    // child; erasing alone would do neither. The bar below gets the same treatment.
    setContainerAt(index, nullptr);
    m_vContainers.erase(m_vContainers.begin() + index);
    if (isInside(m_vContainerLabels, index - 1)) {
        setContainerLabelAt(index - 1, nullptr);
        m_vContainerLabels.erase(m_vContainerLabels.begin() + index - 1);
    }
    m_pBlock->removeContainerAt(index);
}

// Drawing

RenderBlock* RenderBlock::render() {
    RenderBlock* root = getRootParent();
    root->_render();
    return root;
}

void RenderBlock::_render() {
    // The blocks are drawn and placed in reading order, each while what it is made of is still in the processor's
    // caches. A block's measures include all that follows it, so those are added up afterwards, from the last up.
    std::vector<RenderBlock*> followers;
    BlockPainter::paintOwn(*this);
    Point position;
    for (RenderBlock* view = this; view->m_pNext; view = view->m_pNext) {
        RenderBlock* next = view->m_pNext;
        // A block that used to head a stack may still have a column holding its followers. It is
        // emptied, as the first block carries them all now.
        next->_carry({});
        BlockPainter::paintOwn(*next);
        // Reads the height of `view`, so `view` must have been painted already. The sum runs from
        // this block's corner, because the followers share one node parent.
        position += view->_getNextOffset();
        next->setPosition(position);
        followers.push_back(next);
    }
    for (auto view = followers.rbegin(); view != followers.rend(); ++view) BlockPainter::finish(**view);
    BlockPainter::finish(*this);
    _carry(followers);
}

void RenderBlock::_carry(std::span<RenderBlock* const> followers) {
    if (!m_pColumn && !followers.empty()) {
        m_pColumn = engine::create<BlockColumn>();
        addChild(m_pColumn, Sketch::kContentDepth);
    }
    // An existing column is also given an empty list, or it would keep blocks that have left the
    // stack.
    if (m_pColumn) m_pColumn->hold(followers);
}

void RenderBlock::_show(RenderBlock& part, Point position) {
    part.setPosition(position);
    if (part.getParent() != this) addChild(&part, Sketch::kContentDepth);
}

engine::Color RenderBlock::_blockColor() const {
    // The order decides: a placeholder that is also highlighted shows as a placeholder, and both
    // win over the text-code colour.
    if (m_bPlaceholder) return getBlockColor("placeholder");
    if (m_bHilighted) return getBlockColor("hilight");
    if (RenderCode::isTextCode()) return getBlockColor("code");
    if (!m_pBlock) return engine::kBlack;
    const std::string_view chosen = m_pBlock->getCategoryOverride();
    return getBlockColor(chosen.empty() ? m_pBlock->getStepInfo().category : chosen);
}

void RenderBlock::updateHilightRendering(bool hilighted) {
    if (hilighted == m_bHilighted) return;
    _setHilighted(hilighted);
    isLabel() ? _render() : BlockPainter::paint(*this);
}

void RenderBlock::_setHilighted(bool hilighted) {
    m_bHilighted = hilighted;
    if (m_pLabel) m_pLabel->_setHilighted(hilighted);
}

// Placeholders

void RenderBlock::setAsPlaceholder(bool placeholder) {
    for (RenderBlock* view = this; view; view = view->m_pNext) {
        view->_setPlaceholder(placeholder);
        // Recursion goes into mouths only, so its depth grows with nesting and not with the length
        // of a script.
        for (RenderBlock* stack : view->m_vContainers) {
            if (stack) stack->setAsPlaceholder(placeholder);
        }
    }
}

void RenderBlock::_setPlaceholder(bool placeholder) {
    m_bPlaceholder = placeholder;
    if (m_pLabel) m_pLabel->_setPlaceholder(placeholder);
    for (RenderLabel* bar : m_vContainerLabels) {
        if (bar) bar->_setPlaceholder(placeholder);
    }
}

void RenderBlock::removePlaceholders() {
    // Held because taking the top out may release its last owner.
    const Ref root = getRootParent();
    if (root->isPlaceholder()) return root->removeFromParent();
    root->_removePlaceholders();
    root->_render();
}

void RenderBlock::_removePlaceholders() {
    // The loop works through this reference and not through `this`, which may be freed once its
    // slot is refilled.
    Ref view = this;
    while (view) {
        if (view->m_bPlaceholder) {
            // Neighbouring placeholders leave as one piece. In A, p1, p2, B the run ends at p2,
            // which is cut from B; then B takes the place of p1 after A, and p1 stays linked to
            // p2. The walk goes on at B.
            RenderBlock* last = view;
            while (last->m_pNext && last->m_pNext->m_bPlaceholder) last = last->m_pNext;
            const Ref<RenderBlock> rest = last->m_pNext;
            last->_link(nullptr);
            view->_replaceInParent(rest);
            view = rest;
            continue;
        }
        if (view->m_pLabel) view->m_pLabel->_removePlaceholders();
        for (RenderBlock* stack : view->m_vContainers) {
            // This may refill the slot being visited, but it does not resize the vector, so the
            // iteration stays valid.
            if (stack) stack->_removePlaceholders();
        }
        view = view->m_pNext;
    }
}

// Measures

RenderLabel* RenderBlock::_getBarLabel(int index) const {
    // The last mouth has no labelled bar below it: three mouths have bars under 0 and 1. The count
    // is tested first, since a view without a block has no mouths and `m_pBlock` is then not read.
    const bool hasBar = index + 1 < getNumContainers() && m_pBlock->getStepInfo().isIfElseBlock();
    return hasBar ? getContainerLabelAt(index) : nullptr;
}

int RenderBlock::_getBarHeight(int index) const {
    const RenderLabel* label = _getBarLabel(index);
    return (label ? label->getBlockHeight() : 0) + units(kBarExtraHeight);
}

int RenderBlock::_getMouthDepth(int index) const {
    const RenderBlock* stack = getContainerAt(index);
    // The total height is that of the last layout, so the stack must be drawn before the block
    // around it is measured. An empty mouth stays one arm deep.
    return stack ? stack->getBlockTotalHeight() - units(kBlockOverlap) : units(kBlockArm);
}

bool RenderBlock::_opensBracket() const {
    return RenderCode::startRequiresClosingBracket(m_pBlock);
}

Point RenderBlock::_getNextOffset() const {
    // Y grows upward, so the next block lies at a negative offset: a height of 40 with an overlap
    // of 4 gives -36.
    return Point(_opensBracket() ? units(kBlockArm) : 0, units(kBlockOverlap) - m_size.height);
}

Point RenderBlock::getBlockPosition() const {
    Point position;
    for (const RenderBlock* view = this; view; view = view->m_pBlockParent) {
        const RenderBlock* parent = view->m_pBlockParent;
        // A follower's node position counts from the first block of its stack, not from the one
        // above, so adding it at each link would count distances twice. The offset is used
        // instead: below a block at (10, 100) with an offset of (0, -36), the next is at (10, 64).
        position += parent && parent->m_pNext == view ? parent->_getNextOffset() : view->getPosition();
    }
    return position;
}

}
