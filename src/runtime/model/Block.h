#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/model/StepInfo.h"
#include "util/Name.h"

namespace runtime {

class BlockVisitor;
class Chain;
class Label;

enum class BlockType : uint8_t {
    Block,    ///< A hat, a command, a loop or a condition.
    Label,    ///< A row of sockets: a block's own label, a label between containers, or a reporter.
    Literal,  ///< A value in a socket.
};

/// One node of a program: a use of a kind from the step catalogue.
///
/// It owns its label, the chains in its containers, the labels between those, and the next block; nothing points
/// back. Container 0 is the body under the block's own label, and container label k stands above container k + 1.
/// An index out of range reads as null and is otherwise ignored. Blocks may be edited while they run.
class Block : public engine::Object {
public:
    static Block* create();
    /// With the kind's default sockets and empty containers. A name that the catalogue lacks gives an empty block.
    static Block* create(std::string_view stepName);

    Block() : Block(BlockType::Block) {}
    explicit Block(std::string_view stepName);
    ~Block() override;

    /// An autoreleased copy with all bodies and without ids; with `deep`, of the rest of the chain too.
    virtual Block* clone(bool deep) const;

    BlockType getBlockType() const { return m_eType; }
    /// The catalogue entry as it was when the block was made; blank for an unknown kind.
    const StepInfo& getStepInfo() const { return *m_pStepInfo; }
    StepFunction getScriptFunc() const { return m_pStepInfo->function; }
    /// The step name that the block was made from, whether or not the catalogue has it.
    std::string_view getStepName() const;

    Label* getLabel() const { return m_pLabel; }
    void setLabel(Label* label);
    Block* getNext() const { return m_pNext; }
    void setNext(Block* next) {
        m_pNext = next;
        ++s_iEdits;
        if (m_iChainHolder) _chainEdited();
    }

    /// The function, variable or list that the block refers to; on a definition's socket, the parameter.
    const std::string& getName() const { return m_name.str(); }
    const Name& getNameKey() const { return m_name; }
    void setName(std::string_view name) {
        m_name = name;
        _edited();
    }
    /// The label template of a function's definition or call.
    const std::string& getCustomLabel() const { return m_pRare ? m_pRare->customLabel : kNoText; }
    void setCustomLabel(std::string_view label) {
        if (m_pRare || !label.empty()) _rare().customLabel = label;
    }
    const std::string& getCategoryOverride() const { return m_pRare ? m_pRare->categoryOverride : kNoText; }
    void setCategoryOverride(std::string_view category) {
        if (m_pRare || !category.empty()) _rare().categoryOverride = category;
    }

    int getNumContainers() const { return static_cast<int>(m_vContainers.size()); }
    Block* getContainerAt(int index) const { return _at(m_vContainers, index); }
    void setContainerAt(int index, Block* chain);
    /// Drops every chain and leaves `count` empty containers.
    void setNumContainers(int count);
    /// Appends an empty container, and puts `label` before the last container label.
    void addContainer(Label* label);
    /// Removes the label above it too.
    void removeContainerAt(int index);

    int getNumContainerLabels() const { return m_pContainerLabels ? static_cast<int>(m_pContainerLabels->size()) : 0; }
    Label* getContainerLabelAt(int index) const {
        return m_pContainerLabels ? _at(*m_pContainerLabels, index) : nullptr;
    }
    void setContainerLabelAt(int index, Label* label);
    void setNumContainerLabels(int count);
    /// Puts `label` before the last container label.
    void addContainerLabel(Label* label);

    /// What the block last did, for the editor to show: "true", "false", "2 / 10" or nothing.
    std::string getAnnotation() const;
    void setAnnotation(bool condition) { m_annotation = {condition, Annotation::kCondition}; }
    void setAnnotation(int pass, int passes) { m_annotation = {pass, passes}; }
    void setAnnotation(const char*) = delete;
    void clearAnnotation() { m_annotation = {}; }

    int getUIX() const { return m_ui.x; }
    int getUIY() const { return m_ui.y; }
    void setUIX(int x) { m_ui.x = x; }
    void setUIY(int y) { m_ui.y = y; }
    bool isUIHidden() const { return m_bHidden; }
    bool isUIMarked() const { return m_bMarked; }
    bool isUILocked() const { return m_bLocked; }

    void setUIHidden(bool hidden) { m_bHidden = hidden; }
    void setUIMarked(bool marked) { m_bMarked = marked; }
    void setUILocked(bool locked) { m_bLocked = locked; }
    /// Made inside a `CreateBlocksInPuzzleContext`.
    bool isCreatedInPuzzle() const { return m_bCreatedInPuzzle; }

    int getWidth(int fallback) const { return m_pRare ? m_pRare->width.value_or(fallback) : fallback; }
    int getHeight(int fallback) const { return m_pRare ? m_pRare->height.value_or(fallback) : fallback; }
    void setWidth(int width) { _rare().width = width; }
    void setHeight(int height) { _rare().height = height; }

    static constexpr int kNoWebId = -1;
    /// Unique within the project, once the runtime has assigned ids.
    int getWebId() const { return m_iWebId; }
    bool hasWebId() const { return m_iWebId != kNoWebId; }
    void setWebId(int id) { m_iWebId = id; }

    /// Different after each edit that compiled code depends on, and never the same for two blocks.
    uint64_t getStamp() const { return m_iStamp; }
    /// Counts those edits over all blocks, and each change of a block's label, next block, containers or container
    /// labels, which compiled chains depend on.
    static uint64_t getEditCount() { return s_iEdits; }

    /// Visits this block, its label and sockets, its containers, its container labels, and so on down the chain.
    /// True when the visitor stopped the walk.
    bool visitBlock(BlockVisitor& visitor);
    /// The first block with that id, in the order of `visitBlock`.
    Block* findBlock(int webId);

    /// What the interpreter made of a block or a label, which it keeps: the chain that begins at a block, or a label's
    /// code. A label keeps no chain (one that begins at a reporter is kept apart), so one place serves both.
    class Compiled {
    public:
        virtual ~Compiled() = default;
    };

protected:
    /// What few blocks have, apart, so that the others do not carry it.
    struct Rare {
        Name unknownStepName;
        std::string customLabel;
        std::string categoryOverride;
        std::string labelText;
        std::optional<int> width;
        std::optional<int> height;
    };
    static inline const std::string kNoText;

    explicit Block(BlockType type);

    const Rare* _findRare() const { return m_pRare.get(); }
    Rare& _rare() {
        if (!m_pRare) m_pRare = std::make_unique<Rare>();
        return *m_pRare;
    }

    template <class T>
    static T* _at(const std::vector<engine::Ref<T>>& slots, int index) {
        return static_cast<size_t>(index) < slots.size() ? slots[static_cast<size_t>(index)].get() : nullptr;
    }

    /// False when the catalogue has no such kind.
    bool _setKind(std::string_view stepName);
    /// What blocks and labels alike hand on to a copy.
    void _copyCommonTo(Block& copy) const;
    void _edited() {
        m_iStamp = ++s_iLastStamp;
        ++s_iEdits;
        if (m_iChainHolder) _chainEdited();
    }
    /// Makes the chain that holds it, if one does, look over its blocks before it next runs.
    void _chainEdited() const;
    /// A part made of it later, such as a literal's object, belongs to the chain that holds it.
    void _heldAs(const Block& whole) { m_iChainHolder = whole.m_iChainHolder; }

    mutable std::unique_ptr<Compiled> m_pCompiled;  // at its first run or use

private:
    friend class Chain;

    /// Drops the chain kept apart that begins at this label.
    void _dropChainApart() const;

    /// Kept as numbers, because loops set it on every pass and it is seldom read.
    struct Annotation {
        static constexpr int kCondition = -1;

        int value = 0;
        int passes = 0;
    };

    struct EditorState {
        int x = 0;
        int y = 0;
    };

    using Labels = std::vector<engine::Ref<Label>>;
    /// The labels between containers, which few blocks and no label have.
    Labels& _containerLabels() {
        if (!m_pContainerLabels) m_pContainerLabels = std::make_unique<Labels>();
        return *m_pContainerLabels;
    }

    engine::Ref<Block> _cloneAlone() const;
    engine::Ref<Block> _cloneChain() const;
    bool _visitParts(BlockVisitor& visitor);

    static inline uint64_t s_iLastStamp = 0;
    static inline uint64_t s_iEdits = 0;
    static const StepInfo kUnknownKind;

    // What the interpreter reads at every step comes first.
    int m_iWebId = kNoWebId;
    BlockType m_eType;
    bool m_bCreatedInPuzzle : 1;
    bool m_bHidden : 1 = false;
    bool m_bMarked : 1 = false;
    bool m_bLocked : 1 = false;
    bool m_bBeginsChainApart : 1 = false;  // a label that a chain kept apart begins at
    uint16_t m_iChainHolder = 0;           // the chain that took it last, as a command or in a command's label
    const StepInfo* m_pStepInfo = &kUnknownKind;
    uint64_t m_iStamp = ++s_iLastStamp;
    Name m_name;
    engine::Ref<Label> m_pLabel;
    engine::Ref<Block> m_pNext;
    std::vector<engine::Ref<Block>> m_vContainers;  // read by every pass of a loop, so not in a part of its own
    std::unique_ptr<Labels> m_pContainerLabels;
    Annotation m_annotation;

    EditorState m_ui;
    std::unique_ptr<Rare> m_pRare;
};

/// Marks the blocks made during its life as a puzzle's own. Scopes do not nest: the first to end ends them all.
class CreateBlocksInPuzzleContext {
public:
    CreateBlocksInPuzzleContext() { m_bInPuzzleContext = true; }
    CreateBlocksInPuzzleContext(const CreateBlocksInPuzzleContext&) = delete;
    CreateBlocksInPuzzleContext& operator=(const CreateBlocksInPuzzleContext&) = delete;
    ~CreateBlocksInPuzzleContext() { m_bInPuzzleContext = false; }

    static bool isInPuzzleContext() { return m_bInPuzzleContext; }

private:
    static inline bool m_bInPuzzleContext = false;
};

}
