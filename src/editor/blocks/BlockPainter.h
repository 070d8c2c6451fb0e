#pragma once

#include "editor/blocks/RenderBlock.h"

namespace editor {

/// Lays out and draws one block with its labels and mouths.
class BlockPainter {
public:
    /// The block after it must have been measured already.
    static void paint(RenderBlock& view);
    /// The two halves of `paint`: the block alone, and then what includes the blocks after it, once the next one is
    /// finished. In between, its height and its place for the next block are known.
    static void paintOwn(RenderBlock& view);
    static void finish(RenderBlock& view);

private:
    BlockPainter(RenderBlock& view, bool fresh);

    void _paintHat();
    void _paintHead(const Shape& shape);
    void _paintAnnotation();
    void _paintMouth(int index);
    void _paintBar(int index);
    void _addFollowers();

    /// These add a part below those so far.
    void _addSlice(const Shape& shape, int width, int height);
    void _addBottom(const Shape& shape);

    RenderBlock& m_view;
    RenderBlock::Measures& m_size;
    engine::Color m_color;
    /// How far down the parts so far reach.
    int m_iDepth = 0;
};

}
