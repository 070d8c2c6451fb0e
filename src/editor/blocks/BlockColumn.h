#pragma once

#include <span>

#include "engine/scene/Node.h"

namespace editor {

class RenderBlock;

/// The node parent of all blocks of a stack but the first. It keeps the node tree shallow however long a script is,
/// and lets the engine skip the blocks that are out of view.
class BlockColumn : public engine::Node {
public:
    /// Makes exactly these its children, in linear time. Those that it has already are mostly left alone.
    void hold(std::span<RenderBlock* const> blocks);

private:
    void _dropAllBut(std::span<RenderBlock* const> blocks);
};

}
