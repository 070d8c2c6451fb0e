/*
 * Measures a block and draws it as a pile of slices, from the label down, into the view's sketch.
 * The work has two steps: paintOwn clears the measures, opens the sketch and lays out the block
 * itself, then finish adds the room taken by the blocks that follow and closes the sketch. Each
 * step makes its own short-lived painter, so what passes between them is held in the view's
 * measures, above all the height. Depth counts downwards while y grows upwards, so a part at depth
 * d stands at y = -d.
 */
#include "editor/blocks/BlockPainter.h"

#include <algorithm>

#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/Shapes.h"

namespace editor {

namespace {

// In points.
constexpr int kMinWidth = 145;
constexpr int kSideMargin = 12;
constexpr int kLabelTop = 18;
constexpr int kHatLabelTop = 16;
// Takes the place of both side margins, so a hat is this much wider than its label unless the
// minimum width is greater.
constexpr int kHatExtraWidth = 64;
constexpr int kMinHatHeight = 70;
constexpr int kBarLabelTop = 4;
constexpr int kBottomHeight = 20;
constexpr int kEndTextExtraHeight = 24;
constexpr int kAnnotationExtraHeight = 8;

constexpr BlockFont kEndFont{RenderBlockConstants::getCodeFontFamily(), 20};
constexpr BlockFont kAnnotationFont{RenderBlockConstants::getLabelFontFamily(), 20};
constexpr engine::Color kAnnotationColor = engine::Color::rgb(0x333333);

// With a multiplier of 1, a label 100 wide asks for 100 + 24 = 124 and gets the minimum of 145,
// while one of 200 gets 224.
int widthAround(const RenderLabel& label, int extraPoints = 2 * kSideMargin) {
    return std::max(label.getBlockWidth() + units(extraPoints), units(kMinWidth));
}

}

void BlockPainter::paint(RenderBlock& view) {
    paintOwn(view);
    finish(view);
}

void BlockPainter::paintOwn(RenderBlock& view) {
    BlockPainter painter(view, true);
    view.m_sketch.setOutlined(view.isPlaceholder());
    view.m_sketch.begin();
    // The label must be rendered before the first slice is laid out, because its size sets that
    // slice's width and height.
    view.m_pLabel->_render();

    const int mouths = view.getNumContainers();
    if (mouths > 0) {
        painter._paintHead(shapes::kTop);
        painter._paintAnnotation();
        for (int i = 0; i < mouths; ++i) {
            painter._paintMouth(i);
            if (i + 1 < mouths) painter._paintBar(i);
        }
        painter._addBottom(view.hasSlot() ? shapes::kBottom : shapes::kLastBottom);
    } else if (view.hasFlap()) {
        painter._paintHead(view.hasSlot() ? shapes::kStep : shapes::kLastStep);
    } else {
        painter._paintHat();
    }
    // This is the block's own height, from which finish goes on. The greatest width may already
    // exceed the block's width because of a mouth or a bar.
    view.m_size.height = painter.m_iDepth;
    view.m_size.maxWidth = std::max(view.m_size.maxWidth, view.m_size.width);
}

// Reads the totals of the next block, so a stack has to be finished from its last block upwards.
void BlockPainter::finish(RenderBlock& view) {
    BlockPainter painter(view, false);
    painter._addFollowers();
    view.m_sketch.end();
}

BlockPainter::BlockPainter(RenderBlock& view, bool fresh)
    : m_view(view), m_size(view.m_size), m_color(view._blockColor()) {
    // The measures are the view's own, held by reference, so this wipes what an earlier layout
    // left there. It has to come before the depth is read from them.
    if (fresh) m_size = {};
    m_iDepth = m_size.height;
}

void BlockPainter::_paintHat() {
    RenderLabel& label = *m_view.m_pLabel;
    const int needed = label.getBlockTotalHeight() + units(2 * kHatLabelTop);
    m_size.width = widthAround(label, kHatExtraWidth);
    m_size.labelHeight = std::max(needed, units(kMinHatHeight));
    // Half of the spare height goes above the label. With a multiplier of 1 and a label 30 high,
    // 62 is needed and 70 is given, so the label is placed 16 + 4 = 20 below the top.
    m_view._show(label, engine::Point(units(kSideMargin), -units(kHatLabelTop) - (m_size.labelHeight - needed) / 2));
    _addSlice(m_view._opensBracket() ? shapes::kBracketHat : shapes::kHat, m_size.width, m_size.labelHeight);
}

void BlockPainter::_paintHead(const Shape& shape) {
    RenderLabel& label = *m_view.m_pLabel;
    m_size.width = widthAround(label);
    m_size.labelHeight = label.getBlockTotalHeight() + units(2 * kLabelTop);
    m_view._show(label, engine::Point(units(kSideMargin), -units(kLabelTop)));
    _addSlice(shape, m_size.width, m_size.labelHeight);
}

void BlockPainter::_paintAnnotation() {
    // The note appears only beside a highlighted loop or if block that has a text for it. It
    // enters none of the measures, so it never moves other parts.
    if (!m_view.isHilighted() || !m_view.m_pBlock->getStepInfo().isLoopOrIfBlock()) return;
    const std::string annotation = m_view.m_pBlock->getAnnotation();
    if (annotation.empty()) return;

    Sketch::Text& text = m_view.m_sketch.addText(annotation, kAnnotationFont, kAnnotationColor);
    const int width = static_cast<int>(text.getContentSize().width) + units(2 * kSideMargin);
    const int height = static_cast<int>(text.getContentSize().height) + units(kAnnotationExtraHeight);
    // The middle of the note's left edge, halfway down the head. Shapes hang from their top, so
    // the white plate starts half its height above this point.
    const engine::Point left(m_size.width + units(kSideMargin), -(m_size.labelHeight / 2));
    m_view.m_sketch.addShape(shapes::kInput, engine::kWhite, left + engine::Point(0, height / 2), width, height);
    text.setPosition(left + engine::Point(units(kSideMargin), 0));
}

void BlockPainter::_paintMouth(int index) {
    if (RenderBlock* stack = m_view.getContainerAt(index)) {
        // Rendered first, since its greatest width is read below. It is then lifted by the
        // overlap, so that it reaches 12 points into the slice above.
        stack->_render();
        m_view._show(*stack, engine::Point(units(kBlockArm), units(kBlockOverlap) - m_iDepth));
        m_size.maxWidth = std::max(m_size.maxWidth, stack->getBlockMaxWidth() + units(kBlockArm));
    }
    // Only the arm at the side belongs to this block, and it is drawn for an empty mouth too.
    _addSlice(shapes::kArm, units(kBlockArm), m_view._getMouthDepth(index));
}

void BlockPainter::_paintBar(int index) {
    int width = m_size.width;
    if (RenderLabel* label = m_view._getBarLabel(index)) {
        // The last container label reads as else and those before it as else-if: with two labels,
        // bar 0 is an else-if and bar 1 is the else.
        const bool isLast = index + 1 == m_view.getNumContainerLabels();
        const std::string markup = isLast ? RenderCode::getElseLabel() : RenderCode::getElseIfLabel();
        label->getBlock()->setCustomLabel(markup);
        // Only when need be: an open editor or a drag may be holding one of its sockets.
        if (label->getTemplate() != markup) label->rebuild();

        // Comes after a possible rebuild, so that the width taken below is that of the present
        // wording.
        label->_render();
        m_view._show(*label, engine::Point(units(kSideMargin), -m_iDepth - units(kBarLabelTop)));
        width = widthAround(*label);
        m_size.maxWidth = std::max(m_size.maxWidth, width);
    }
    _addSlice(shapes::kBar, width, m_view._getBarHeight(index));
}

void BlockPainter::_addFollowers() {
    const RenderBlock* next = m_view.getNext();
    if (next) {
        const int indent = static_cast<int>(m_view._getNextOffset().x);
        m_size.maxWidth = std::max(m_size.maxWidth, next->getBlockMaxWidth() + indent);
    }
    // The overlap is counted once only. With a multiplier of 1, a block 70 high before one with a
    // total height of 90 comes to 70 + 90 - 12 = 148.
    const int following = next ? next->getBlockTotalHeight() - units(kBlockOverlap) : 0;
    if (m_view._opensBracket()) {
        // A bracket encloses all that follows: its arm runs down beside those blocks, or for 20
        // points if there are none, and a bottom closes it.
        _addSlice(shapes::kArm, units(kBlockArm), next ? following : units(kBlockArm));
        _addBottom(shapes::kLastBottom);
    } else {
        m_iDepth += following;
    }
    m_size.totalHeight = m_iDepth;
}

// Slices have to be added from top to bottom, as each starts at the depth where the one before it
// ended.
void BlockPainter::_addSlice(const Shape& shape, int width, int height) {
    m_view.m_sketch.addShape(shape, m_color, engine::Point(0, -m_iDepth), width, height);
    m_iDepth += height;
}

void BlockPainter::_addBottom(const Shape& shape) {
    int height = units(kBottomHeight);
    if (RenderCode::isTextCode()) {
        const std::string ending = RenderCode::getCodeEndLabel(m_view.m_pBlock);
        Sketch::Text& text = m_view.m_sketch.addText(ending, kEndFont, engine::kWhite);
        const float textHeight = text.getContentSize().height;
        // The position is the middle of the text's height, so the text begins 4 points into the
        // slice. The slice in turn takes its height from the text.
        text.setPosition(engine::Point(units(kSideMargin), -m_iDepth - units(kBarLabelTop) - textHeight / 2));
        height = static_cast<int>(textHeight) + units(kEndTextExtraHeight);
    }
    _addSlice(shape, m_size.width, height);
}

}
