#pragma once

#include "editor/blocks/Definitions.h"
#include "editor/blocks/RenderLabelInput.h"

namespace editor {

enum class RenderLabelButtonType {
    EditFunction,
    EditScriptVars,
    RemoveVararg,
    AddVararg,
    AddBranch,
    RemoveBranch,
    Text
};

/// A plus, a minus, a pencil or a caption in a label. It is found and tapped like a socket, but holds nothing.
class RenderLabelButton : public RenderLabelInput {
public:
    /// `text` is the caption of a text button, or the type of the sockets that a plus adds.
    explicit RenderLabelButton(RenderLabelButtonType type, std::string text = {});

    RenderType getType() const override { return RenderType::Button; }
    RenderLabelButtonType getButtonType() const { return m_eButtonType; }
    /// Names the type of the sockets that a plus adds. Other buttons add no sockets, and ignore it.
    void setAddVarArgType(std::string type);

    void presentEditor(engine::Node* canvas) override;

    /// These take the results of the pencils' dialogs, and answer the reason for refusing or an empty text.
    std::string _editFunction(const FunctionDef& function);
    std::string _editScriptVars(const ScriptVarDef& variables);

    /// What the plus and the minus of an else-if do to their block.
    void _addContainer();
    void _removeContainer();

    void _render() override;
    AttachSpecs _closestAttachment(const RenderBlock&, engine::Point) override { return {}; }

private:
    void _addCaption(const std::string& caption);

    RenderLabelButtonType m_eButtonType;
    /// While it is shown.
    Measures m_fullSize;
};

}
