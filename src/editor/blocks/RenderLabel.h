#pragma once

#include <string>
#include <string_view>

#include "editor/blocks/RenderBlock.h"
#include "runtime/model/Label.h"

namespace editor {

struct LabelToken;

/// Lines of words, pictures, sockets and buttons: the label of a block, a bar between mouths, or a whole reporter.
/// It is the block parent of its pieces, until it dies or lets them go.
class RenderLabel : public RenderBlock {
public:
    /// `block` is a block, whose label this shows, or a runtime label.
    static RenderLabel* create(runtime::Block* block) { return engine::create<RenderLabel>(block); }

    explicit RenderLabel(runtime::Block* block);
    ~RenderLabel() override;

    RenderType getType() const override { return RenderType::Label; }

    /// What holds the sockets in the program. Null for a block of an unknown kind.
    runtime::Label* getRuntimeLabel() const;
    /// The markup that the pieces were made from.
    const std::string& getTemplate() const { return m_sTemplate; }
    /// From the next `render` on, a line wider than this many units goes on in a new line before the piece that
    /// passes it; 0 breaks lines only where the label does.
    void setWrapWidth(int width) { m_iWrapWidth = width; }
    int getWrapWidth() const { return m_iWrapWidth; }
    /// Makes all pieces anew from the program, in the current look. Does not redraw.
    void rebuild();

    const std::vector<engine::Ref<RenderBlock>>& getComponents() const { return m_vComponents; }
    int getNumSockets() const;
    RenderLabelInput* getSocketAt(int index) const;
    /// -1 for a stranger.
    int getSocketIndex(const RenderBlock* socket) const;
    /// Writes what `socket` holds into the program, which first gains any sockets that only the view had.
    void storeSocket(const RenderLabelInput& socket);

    /// The type that the plus button names for the sockets it adds; mostly empty.
    std::string getVarArgType() const;
    /// These change the program too, and don't redraw. The last socket is never removed.
    void addVararg();
    void removeVararg();

    /// Takes a reporter out of its socket, which is left with an empty text.
    void detach() override;

    void _render() override;
    void _setHilighted(bool hilighted) override;
    void _setPlaceholder(bool placeholder) override;
    void _removePlaceholders() override;

    RenderBlock* _childContainingPoint(Grab grab, engine::Point origin) override;
    RenderLabelInput* _inputContainingPoint(engine::Point point, engine::Point origin) override;
    AttachSpecs _closestAttachment(const RenderBlock& dragged, engine::Point origin) override;

protected:
    RenderBlock* _findAmongParts(const runtime::Block* block) override;

private:
    void parseLabel(std::string_view markup);
    void fillSockets(const runtime::Label& label);
    void addComponent(engine::Ref<RenderBlock> piece) { _insertComponent(m_vComponents.size(), std::move(piece)); }
    void removeComponents();

    void _insertComponent(size_t place, engine::Ref<RenderBlock> piece);
    void _addPiecesFor(const LabelToken& token);
    void _addParameter(const std::string& name);
    void _addEditButton();
    void _removeComponent(size_t place);
    /// The place of the minus button, or the number of pieces.
    size_t _findVarargsEnd() const;
    int _countSocketsBefore(size_t place) const;
    void _growRuntimeSockets(int count);
    using Pieces = std::vector<engine::Ref<RenderBlock>>;
    /// Where the line of `pieces` from `start` to `end` ends within the wrap width; a text that passes it is cut in
    /// two there, in `pieces` alone.
    size_t _wrapAt(Pieces& pieces, size_t start, size_t end);
    /// The two texts that `piece` is cut into: as many of its words as fit in `room` (one at least at the start of a
    /// line), or all but its last word; none when it is no text or cannot be cut so.
    std::pair<engine::Ref<RenderBlock>, engine::Ref<RenderBlock>> _cutText(const RenderBlock* piece, int room,
                                                                           bool atLineStart, bool lastPartAlone);
    /// Puts a line below those that `extent` covers so far, and grows that.
    void _layOutLine(std::span<const engine::Ref<RenderBlock>> line, engine::Point inset, Measures& extent);

    std::string m_sTemplate;
    int m_iWrapWidth = 0;
    std::vector<engine::Ref<RenderBlock>> m_vComponents;
};

}
