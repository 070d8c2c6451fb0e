#pragma once

#include <span>
#include <vector>

#include "editor/blocks/Sketch.h"
#include "engine/scene/Node.h"
#include "runtime/model/Block.h"

namespace editor {

class BlockColumn;
class RenderBlock;
class RenderLabel;
class RenderLabelInput;

enum class RenderType { Block, Label, Text, Break, Image, Input, Button };

/// Where a block hangs, or would hang if it were dropped. A slot from 0 up is that mouth of the target.
struct AttachSpecs {
    static constexpr int kAfter = -1;
    static constexpr int kAbove = -2;
    /// The target is a `RenderLabelInput`.
    static constexpr int kInSocket = -3;
    static constexpr int kNowhere = -100;

    RenderBlock* target = nullptr;
    int slot = kNowhere;

    explicit operator bool() const { return target != nullptr; }
    bool operator==(const AttachSpecs&) const = default;
};

class RenderBlockVisitor {
public:
    virtual ~RenderBlockVisitor() = default;

    /// True stops the walk. May change the tree.
    virtual bool visit(RenderBlock& /*view*/) { return false; }
    virtual bool shouldVisitNextAndContainers() const { return true; }
    /// Labels are always visited; a visitor may say here whether it cares for them.
    virtual bool shouldVisitRenderLabelGraph() const { return false; }
};

/// The view of a block, and the owner of the views of all that hangs from it. Also the base of labels and their pieces.
///
/// Its position is its top left corner and it draws downward from there; its content size stays 0. Measures are valid
/// after `render`, which is cheap where nothing has changed.
///
/// The links between views (`getNext`, `getBlockParent`) mirror the program, but the node tree is flat: the first block
/// of a stack carries all that follow it. So a stack may be of any length; walk it with a loop.
class RenderBlock : public engine::Node, public engine::ShowsOwnParts {
public:
    /// Whether else and else-if bars show their buttons.
    static inline bool m_bIfElseAdditions = true;

    /// Builds the views of `block` and of all in and after it. Nothing is drawn yet.
    static RenderBlock* create(runtime::Block* block) { return engine::create<RenderBlock>(block); }
    /// A script, rendered: a `RenderLabel` for a reporter, else a `RenderBlock`.
    static RenderBlock* createRendered(runtime::Block* top);

    enum class Extent { BlockAlone, WholeStack };
    explicit RenderBlock(runtime::Block* block, Extent extent = Extent::WholeStack);
    ~RenderBlock() override;

    virtual RenderType getType() const { return RenderType::Block; }
    bool isLabel() const { return getType() != RenderType::Block; }

    /// Null for the pieces of a label.
    runtime::Block* getBlock() const { return m_pBlock; }
    /// A block's own label; for a socket, the reporter in it.
    RenderLabel* getLabel() const { return m_pLabel; }
    bool hasFlap() const { return m_pBlock && !m_pBlock->getStepInfo().hat; }
    bool hasSlot() const { return m_pBlock && m_pBlock->getStepInfo().hasNext; }

    // Links. The setters change the views only, and an index out of range reads as null and is otherwise ignored.

    /// The block above, the block around, the socket around a reporter, or the owner of a label or a piece.
    RenderBlock* getBlockParent() const { return m_pBlockParent; }
    void setBlockParent(RenderBlock* parent) { m_pBlockParent = parent; }
    RenderBlock* getRootParent();
    AttachSpecs getAttachSpecs() const;

    RenderBlock* getNext() const { return m_pNext; }
    void setNext(RenderBlock* next);

    int getNumContainers() const { return static_cast<int>(m_vContainers.size()); }
    RenderBlock* getContainerAt(int index) const;
    void setContainerAt(int index, RenderBlock* stack);

    /// Label i is the bar between the mouths i and i + 1.
    int getNumContainerLabels() const { return static_cast<int>(m_vContainerLabels.size()); }
    RenderLabel* getContainerLabelAt(int index) const;
    void setContainerLabelAt(int index, RenderLabel* label);
    /// -1 for a stranger.
    int getContainerLabelPosition(const RenderBlock* label) const;

    // Editing. These change the program too. A stack that is handed in leaves its former node parent.

    /// Puts `stack` right after this block, and redraws.
    void attach(RenderBlock* stack);
    /// Puts `stack` first in a mouth, and redraws.
    void attachToContainer(int index, RenderBlock* stack);
    /// Puts `stack` after the last block of this one.
    void attachToEnd(RenderBlock* stack);
    /// Makes this block, with all after it, a script of its own: without a node parent, and positioned at its former
    /// `getBlockPosition`. Redraws both scripts. Hold a reference first. Does nothing to the top of a script.
    virtual void detach();
    /// Takes out this one block and closes the gap.
    void removeBlock();

    /// Adds an else-if, which takes over the body of the else.
    void addContainer();
    /// Removes a mouth, other than the first, and the bar above it.
    void removeContainerAt(int index);
    void removeContainerFor(const RenderBlock* label) { removeContainerAt(getContainerLabelPosition(label) + 1); }

    // Drawing

    /// Lays out and redraws the whole script that this view is part of, and returns its top.
    RenderBlock* render();

    bool isHilighted() const { return m_bHilighted; }
    /// Recolours this block alone, at once.
    void updateHilightRendering(bool hilighted);

    bool isPlaceholder() const { return m_bPlaceholder; }
    /// Makes this block, and all in and after it, the preview of a drop from the next `render` on.
    void setAsPlaceholder(bool placeholder);
    /// Takes every placeholder out of the script, and redraws it. A placeholder stack stays whole, for reuse.
    void removePlaceholders();

    // Measures

    /// Of this block's own shape, mouths included.
    int getBlockWidth() const { return m_size.width; }
    int getBlockHeight() const { return m_size.height; }
    /// Of the part above the first mouth.
    int getBlockLabelHeight() const { return m_size.labelHeight; }
    /// With all that is in and after the block.
    int getBlockTotalHeight() const { return m_size.totalHeight; }
    int getBlockMaxWidth() const { return m_size.maxWidth; }
    /// The top left corner, in the space that the script's top lies in. For a piece, the middle of its left edge.
    engine::Point getBlockPosition() const;
    /// What the canvas keeps clear around a place that it scrolls to.
    static int getPadding() { return units(66); }
    /// The shapes and texts that this view draws itself, below its parts.
    const Sketch& getSketch() const { return m_sketch; }
    /// Fades the shapes and texts that this view draws itself, but neither its parts nor the words of its label.
    void setOwnOpacity(uint8_t opacity) { m_sketch.setOwnOpacity(opacity); }
    void listOwnParts(std::vector<Part>& parts) const override { m_sketch.listParts(parts); }

    // Searches. Ask the top of a script; points are in the space of its node parent, and its scale is ignored.

    bool hasPoint(engine::Point point) const { return getBoundingBox().contains(point); }
    /// The block or reporter that a drag from `point` would take. `wholeRectangle` counts the inside of mouths too.
    RenderBlock* childContainingPoint(engine::Point point, bool wholeRectangle, bool ignoreLocks = false);
    /// The socket or button that a tap would open.
    RenderLabelInput* inputContainingPoint(engine::Point point);
    /// The first place that takes `dragged`, whose position must be in the same space.
    AttachSpecs closestAttachment(const RenderBlock* dragged);
    /// The view of `block`, in or after this one.
    RenderBlock* _findRenderBlock(const runtime::Block* block);
    /// Appends the blocks and their labels from this one to that with the id, inner parts first.
    void collectBlocksUntilEndId(std::vector<engine::Ref<RenderBlock>>& views, int webId);
    /// Visits a block, its label, its bars, its mouths, and so on down the stack. True when the visitor stopped it.
    bool visitRenderBlock(RenderBlockVisitor& visitor);

    // What one view asks of those that it holds. `origin` is where the held view lies in the space of the search.

    struct Grab {
        engine::Point point;
        bool wholeRectangle = false;
        bool ignoreLocks = false;
    };

    /// Lays out and draws this view with all in and after it.
    virtual void _render();
    /// These two reach the view and its labels, but neither its mouths nor what follows it.
    virtual void _setHilighted(bool hilighted);
    virtual void _setPlaceholder(bool placeholder);
    virtual void _removePlaceholders();

    virtual RenderBlock* _childContainingPoint(Grab grab, engine::Point origin);
    virtual RenderLabelInput* _inputContainingPoint(engine::Point point, engine::Point origin);
    virtual AttachSpecs _closestAttachment(const RenderBlock& dragged, engine::Point origin);

protected:
    struct Measures {
        int width = 0;
        int height = 0;
        int labelHeight = 0;
        int totalHeight = 0;
        int maxWidth = 0;
    };

    RenderBlock();

    /// As the shapes and texts of a view were children of their own, which take neither its colour nor its opacity.
    void drawSelf() override { m_sketch.draw(engine::kWhite); }
    std::optional<engine::Rect> getDrawBounds() const override { return m_sketch.getBounds(); }

    virtual RenderBlock* _findAmongParts(const runtime::Block* block);

    engine::Color _blockColor() const;
    bool _isLocked() const { return m_pBlock && m_pBlock->isUILocked(); }
    /// For a view without mouths or followers.
    void _setSize(int width, int height) { m_size = {width, height, height, height, width}; }
    /// Makes `part` a node child, if it is none yet.
    void _show(RenderBlock& part, engine::Point position);
    /// Ends the links between this view and `part`, which may be null.
    void _disown(RenderBlock* part);
    /// Makes this view the owner of `part`, which may be null, in place of the one in `slot`.
    template <class Part>
    void _adopt(engine::Ref<Part>& slot, Part* part) {
        const engine::Ref<Part> former = std::exchange(slot, part);
        _disown(former);
        if (part) part->setBlockParent(this);
    }

    engine::Ref<runtime::Block> m_pBlock;
    engine::Ref<RenderLabel> m_pLabel;
    Measures m_size;
    Sketch m_sketch{*this};

private:
    friend class BlockPainter;
    friend class Sketch;

    void _sketchChanged() { invalidateBounds(); }

    RenderBlock* _getLast();
    void _link(RenderBlock* next);
    void _fillMouth(int index, RenderBlock* stack);
    void _replaceInParent(RenderBlock* replacement);
    void _carry(std::span<RenderBlock* const> followers);

    /// The label on the bar below mouth `index`, if one is drawn there.
    RenderLabel* _getBarLabel(int index) const;
    int _getBarHeight(int index) const;
    int _getMouthDepth(int index) const;
    bool _opensBracket() const;
    engine::Point _getNextOffset() const;

    template <class Ask>
    auto _askLabels(engine::Point origin, Ask ask) const;
    template <class Ask>
    auto _askMouths(engine::Point origin, Ask ask) const;
    bool _hasShapeAt(engine::Point local) const;
    AttachSpecs _attachmentInMouths(const RenderBlock& dragged, engine::Point origin);
    bool _takesAfter(const RenderBlock& dragged, engine::Point origin) const;
    bool _takesAbove(const RenderBlock& dragged, engine::Point origin) const;

    RenderBlock* m_pBlockParent = nullptr;
    engine::Ref<RenderBlock> m_pNext;
    std::vector<engine::Ref<RenderBlock>> m_vContainers;
    std::vector<engine::Ref<RenderLabel>> m_vContainerLabels;
    /// The node parent of the blocks after this one, while it is the first of its stack.
    BlockColumn* m_pColumn = nullptr;
    bool m_bHilighted = false;
    bool m_bPlaceholder = false;
};

}
