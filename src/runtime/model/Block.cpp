/*
 * Builds, edits, copies and walks trees of blocks, in which a block holds its label, its container
 * bodies and the next block of its chain. The setters that change labels or containers count up
 * the shared `s_iEdits` first, even when an index out of range then leaves the block as it was.
 * Copying alternates between `_cloneAlone` and `_cloneChain`, and walking between `visitBlock` and
 * `_visitParts`, so recursion follows the nesting while a loop follows the chain.
 */
#include "runtime/model/Block.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AutoreleasePool.h"
#include "runtime/model/BlockVisitor.h"
#include "runtime/model/Label.h"

namespace runtime {

namespace {

template <class T>
bool isInside(const std::vector<T>& slots, int index) {
    // A negative index turns into a huge unsigned number, so this one comparison refuses -1 as
    // well as an index past the end.
    return static_cast<size_t>(index) < slots.size();
}

// Returning true from a visit ends the whole walk, so the first match in visiting order is the one
// kept.
class IdFinder : public BlockVisitor {
public:
    explicit IdFinder(int webId) : m_iWebId(webId) {}

    bool visit(Block& block) override {
        if (block.getWebId() == m_iWebId) m_pFound = &block;
        return m_pFound != nullptr;
    }
    // A literal without an object has no id.
    bool visitLiteral(Label& row, int index) override {
        return m_iWebId == Block::kNoWebId && visit(*row.getSocketAt(index));
    }
    Block* found() const { return m_pFound; }

private:
    int m_iWebId;
    Block* m_pFound = nullptr;
};

}

const StepInfo Block::kUnknownKind{};

Block* Block::create() {
    return engine::create<Block>();
}

Block* Block::create(std::string_view stepName) {
    return engine::create<Block>(stepName);
}

Block::Block(BlockType type) : m_eType(type), m_bCreatedInPuzzle(CreateBlocksInPuzzleContext::isInPuzzleContext()) {}

// The kind comes first because the label text and the container count are read from it; an unknown
// name leaves the block without a label or containers.
Block::Block(std::string_view stepName) : Block() {
    if (!_setKind(stepName)) return;
    m_pLabel = engine::makeRef<Label>();
    m_pLabel->parseLabel(m_pStepInfo->label);
    setNumContainers(m_pStepInfo->containerCount);
}

// Each step takes the follower out before its block is released, so that block's own destructor
// finds no chain to descend. A block that something else still holds ends the loop and keeps its
// followers.
Block::~Block() {
    if (m_bBeginsChainApart) _dropChainApart();
    // One link at a time, or a long chain would overflow the stack.
    engine::Ref<Block> next = std::move(m_pNext);
    while (next && next->referenceCount() == 1) next = std::move(next->m_pNext);
}

// A shallow copy leaves out only the followers: the bodies in its containers are still copied
// whole.
Block* Block::clone(bool deep) const {
    return engine::autorelease(deep ? _cloneChain() : _cloneAlone());
}

std::string_view Block::getStepName() const {
    if (!m_pStepInfo->name.empty()) return m_pStepInfo->name;
    return m_pRare ? std::string_view(m_pRare->unknownStepName.str()) : std::string_view();
}

void Block::setLabel(Label* label) {
    ++s_iEdits;
    m_pLabel = label;
    if (m_iChainHolder) _chainEdited();
}

void Block::setContainerAt(int index, Block* chain) {
    ++s_iEdits;
    if (isInside(m_vContainers, index)) m_vContainers[index] = chain;
}

// Every slot is replaced by an empty one, so bodies already held are dropped even if the count
// stays the same.
void Block::setNumContainers(int count) {
    ++s_iEdits;
    m_vContainers.assign(std::max(count, 0), nullptr);
}

void Block::addContainer(Label* label) {
    ++s_iEdits;
    m_vContainers.emplace_back();
    addContainerLabel(label);
}

void Block::removeContainerAt(int index) {
    ++s_iEdits;
    if (!isInside(m_vContainers, index)) return;
    m_vContainers.erase(m_vContainers.begin() + index);
    // The label at `index - 1` goes with the container: removing container 2 erases label 1, while
    // removing container 0 erases none.
    if (m_pContainerLabels && isInside(*m_pContainerLabels, index - 1))
        m_pContainerLabels->erase(m_pContainerLabels->begin() + index - 1);
}

void Block::setContainerLabelAt(int index, Label* label) {
    ++s_iEdits;
    if (m_pContainerLabels && isInside(*m_pContainerLabels, index)) (*m_pContainerLabels)[index] = label;
}

void Block::setNumContainerLabels(int count) {
    ++s_iEdits;
    if (m_pContainerLabels || count > 0) _containerLabels().assign(std::max(count, 0), nullptr);
}

// The new label goes in before the last one, which stays last: a, b becomes a, new, b.
void Block::addContainerLabel(Label* label) {
    ++s_iEdits;
    Labels& labels = _containerLabels();
    labels.emplace(labels.begin() + std::max(getNumContainerLabels() - 1, 0), label);
}

std::string Block::getAnnotation() const {
    const auto [value, passes] = m_annotation;
    // `kCondition` is a marker and not a number of passes, so it is tested first. Otherwise 3 of
    // 10 gives "3 / 10", and no passes give an empty text.
    if (passes == Annotation::kCondition) return value ? "true" : "false";
    return passes > 0 ? fmt::format("{} / {}", value, passes) : "";
}

bool Block::visitBlock(BlockVisitor& visitor) {
    for (Block* block = this; block; block = block->getNext()) {
        if (visitor.visit(*block) || block->_visitParts(visitor)) return true;
    }
    return false;
}

// Searches this block, its followers and all that they hold; null if none has the id.
Block* Block::findBlock(int webId) {
    IdFinder finder(webId);
    visitBlock(finder);
    return finder.found();
}

// On failure the kind stays as it was, and a name that isn't empty is kept so that `getStepName`
// can still give it.
bool Block::_setKind(std::string_view stepName) {
    const StepInfo* info = findStepByFunc(stepName);
    if (!info) {
        if (!stepName.empty()) _rare().unknownStepName = stepName;
        return false;
    }
    m_pStepInfo = &keptEntryOf(*info);
    return true;
}

void Block::_copyCommonTo(Block& copy) const {
    copy.m_ui = m_ui;
    copy.m_bHidden = m_bHidden;
    copy.m_bMarked = m_bMarked;
    copy.m_bLocked = m_bLocked;
    if (m_eType == BlockType::Literal) return;

    if (!m_pStepInfo->name.empty()) copy._setKind(m_pStepInfo->name);  // afresh, for the present language
    if (m_pRare) {
        if (!m_pRare->unknownStepName.empty()) copy._rare().unknownStepName = m_pRare->unknownStepName;
        copy.setCustomLabel(m_pRare->customLabel);
    }
    copy.m_name = m_name;
    if (!m_pContainerLabels || m_pContainerLabels->empty()) return;
    // Empty entries are copied too, so that the labels keep their indices.
    for (const Label* label : *m_pContainerLabels)
        copy._containerLabels().push_back(label ? label->makeClone() : nullptr);
}

engine::Ref<Block> Block::_cloneAlone() const {
    if (m_eType != BlockType::Block) return static_cast<const Label*>(this)->makeClone();

    const auto copy = engine::makeRef<Block>();
    _copyCommonTo(*copy);
    copy->m_bCreatedInPuzzle = m_bCreatedInPuzzle;
    if (m_pRare) {
        copy->setCategoryOverride(m_pRare->categoryOverride);
        if (m_pRare->width) copy->setWidth(*m_pRare->width);
        if (m_pRare->height) copy->setHeight(*m_pRare->height);
    }
    if (m_pLabel) copy->m_pLabel = m_pLabel->makeClone();

    // Only an if-else can have more containers than its kind gives it.
    copy->setNumContainers(m_pStepInfo->isIfElseBlock() ? getNumContainers() : m_pStepInfo->containerCount);
    // The copy's count is the bound: a block with two containers whose kind gives one, and which
    // is no if-else, passes on only its first body.
    for (int i = 0; i < copy->getNumContainers(); ++i) {
        if (const Block* body = getContainerAt(i)) copy->m_vContainers[i] = body->_cloneChain();
    }
    return copy;
}

engine::Ref<Block> Block::_cloneChain() const {
    engine::Ref<Block> first;
    // `link` points at the place where the next copy belongs: `first` to begin with, then the
    // `m_pNext` of the copy just made.
    engine::Ref<Block>* link = &first;
    for (const Block* block = this; block; block = block->getNext()) {
        *link = block->_cloneAlone();
        link = &(*link)->m_pNext;
    }
    return first;
}

bool Block::_visitParts(BlockVisitor& visitor) {
    // An absent part counts as "go on".
    const auto stopsAt = [&](Block* part) { return part && part->visitBlock(visitor); };
    if (stopsAt(m_pLabel)) return true;
    if (m_eType == BlockType::Label) {
        auto& label = static_cast<Label&>(*this);
        for (int i = 0; i < label.getNumSockets(); ++i) {
            Label* socket = label.findSocketAt(i);
            if (socket ? socket->visitBlock(visitor) : label.isLiteralAt(i) && visitor.visitLiteral(label, i))
                return true;
        }
    }
    return std::ranges::any_of(m_vContainers, stopsAt) ||
           (m_pContainerLabels && std::ranges::any_of(*m_pContainerLabels, stopsAt));
}

}
