#include "editor/blocks/BlockColumn.h"

#include <algorithm>
#include <unordered_set>

#include "editor/blocks/RenderBlock.h"

namespace editor {

namespace {

/// Each removal searches all children, so past this many it is quicker to start afresh.
constexpr size_t kMaxSingleRemovals = 64;

}

void BlockColumn::hold(std::span<RenderBlock* const> blocks) {
    const size_t staying = std::ranges::count(blocks, this, &Node::getParent);
    const size_t leaving = getChildrenCount() - staying;
    if (leaving > kMaxSingleRemovals) {
        removeAllChildrenWithCleanup(false);
    } else if (leaving > 0) {
        _dropAllBut(blocks);
    }

    for (RenderBlock* block : blocks) {
        if (block->getParent() == this) continue;
        // A column that has lost a block is out of date, and is filled again when its stack is drawn.
        if (auto* former = dynamic_cast<BlockColumn*>(block->getParent())) former->removeAllChildrenWithCleanup(false);
        addChild(block, 0);
    }
}

void BlockColumn::_dropAllBut(std::span<RenderBlock* const> blocks) {
    const std::unordered_set<const Node*> wanted(blocks.begin(), blocks.end());
    for (const engine::Ref<Node>& child : Children(getChildren())) {
        if (!wanted.contains(child)) removeChild(child, false);
    }
}

}
