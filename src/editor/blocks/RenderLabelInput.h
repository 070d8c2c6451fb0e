#pragma once

#include <string>

#include "editor/blocks/LabelPieces.h"
#include "editor/blocks/RenderLabel.h"
#include "util/BlockValue.h"

namespace editor {

/// A socket: it shows a literal value or the reporter that lies in it (`getLabel`). Whatever changes it changes the
/// program too. Its origin is the middle of its left edge. It may outlive its label, and then has no owner.
class RenderLabelInput : public RenderLabelPiece {
public:
    RenderLabelInput(std::string type, runtime::BlockValue value, bool choice = false);

    RenderType getType() const override { return RenderType::Input; }

    RenderLabel* getOwner() const;
    /// The word in the markup: "number", "actor", or the name of a choice list.
    const std::string& getInputType() const { return m_sInputType; }
    bool isLocked() const { return m_bLocked; }
    bool isChoice() const { return m_bChoice; }

    /// An empty text while a reporter lies in the socket.
    const runtime::BlockValue& getValue() const { return m_value; }
    /// Neither redraws nor records an undo step.
    void setValue(runtime::BlockValue value);
    /// The value in the child's language.
    std::string getDisplayText() const;

    /// Drops a reporter in, and redraws. Returns the one that it displaces, rendered and placed a little aside.
    RenderLabel* attach(RenderLabel* reporter);
    /// Puts a reporter in, or with null an empty text. Does not redraw.
    void setLabel(RenderLabel* reporter);
    /// Shows a socket of the program, which may be missing, and writes nothing back.
    void show(const runtime::Label& row, int index);

    /// Answers a tap. Inline editors become children of `canvas`.
    virtual void presentEditor(engine::Node* canvas);

    void _render() override;
    void _removePlaceholders() override;

    RenderBlock* _childContainingPoint(Grab grab, engine::Point origin) override;
    RenderLabelInput* _inputContainingPoint(engine::Point point, engine::Point origin) override;
    AttachSpecs _closestAttachment(const RenderBlock& dragged, engine::Point origin) override;

protected:
    void _setInputType(std::string type) { m_sInputType = std::move(type); }

private:
    void _hold(runtime::BlockValue value, RenderLabel* reporter);
    void _store();
    void _drawLiteral();
    void _showLedPicture(const std::string& name);
    engine::Color _getTextColor() const;

    std::string m_sInputType;
    runtime::BlockValue m_value;
    std::string m_sLedPicture;
    bool m_bLocked = false;
    bool m_bChoice = false;
};

}
