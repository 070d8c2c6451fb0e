/*
 * Builds the buttons of a label and carries out their taps. The constructor draws a caption or an
 * icon and keeps the resulting size, which rendering swaps for an empty one while a branch button
 * is hidden. A tap goes through `presentEditor`: plus and minus change the program at once, while
 * pencils open a dialog whose answer comes back later to `_editFunction` or `_editScriptVars`.
 * Either way an accepted change ends in `finishEdit`.
 */
#include "editor/blocks/RenderLabelButton.h"

#include "editor/EditorHost.h"
#include "editor/values/ValueEditors.h"
#include "engine/core/Log.h"
#include "engine/render/NineSlice.h"
#include "util/Dp.h"

namespace editor {

using engine::Ref;
using ButtonType = RenderLabelButtonType;

namespace {

// In points.
constexpr int kCaptionMargin = 10;
constexpr int kCaptionExtraHeight = 8;

constexpr engine::Color kCaptionColor = engine::Color::grey(34);

// A text button takes the last return: its picture is the frame behind a caption, or the whole
// button when the caption is empty.
std::string pictureOf(ButtonType type) {
    switch (type) {
        case ButtonType::EditFunction:
        case ButtonType::EditScriptVars: return "common/button-edit.png";
        case ButtonType::RemoveVararg:
        case ButtonType::RemoveBranch: return "blocks/button-remove.png";
        case ButtonType::AddVararg:
        case ButtonType::AddBranch: return "blocks/button-add.png";
        case ButtonType::Text: break;
    }
    return "controls/button-orange-small.png";
}

/// The names of the reporters in the label's sockets.
std::vector<std::string> namesIn(const RenderLabel& label) {
    // Sockets with a literal add no name, so the list can be shorter than the number of sockets.
    std::vector<std::string> names;
    for (int i = 0; i < label.getNumSockets(); ++i) {
        if (const RenderLabel* reporter = label.getSocketAt(i)->getLabel())
            names.push_back(reporter->getBlock()->getName());
    }
    return names;
}

/// The if-else block whose else-if or else label holds the button, or null.
RenderBlock* branchesOf(const RenderLabel* owner) {
    RenderBlock* block = owner ? owner->getBlockParent() : nullptr;
    const bool hasBranches = block && !block->isLabel() && block->getBlock()->getStepInfo().isIfElseBlock();
    return hasBranches ? block : nullptr;
}

// Runs after the program has changed. Neither the vararg calls nor `rebuild` redraw, so the render
// here is what shows the change.
void finishEdit(RenderBlock& script) {
    EditorHost::current().saveUndo();
    script.render();
}

/// Replaces all pieces of the label, and with them the pencil that asked for it.
void showNewDefinition(RenderLabel& label) {
    label.rebuild();
    finishEdit(label);
}

}

RenderLabelButton::RenderLabelButton(ButtonType type, std::string text)
    : RenderLabelInput({}, {}), m_eButtonType(type) {
    // Either branch must run before the size is copied below. The text is moved away last because
    // the caption still reads it.
    type == ButtonType::Text && !text.empty() ? _addCaption(text) : _addIcon(pictureOf(type));
    m_fullSize = m_size;
    setAddVarArgType(std::move(text));
}

void RenderLabelButton::setAddVarArgType(std::string type) {
    if (m_eButtonType == ButtonType::AddVararg) _setInputType(std::move(type));
}

void RenderLabelButton::_addCaption(const std::string& caption) {
    m_sketch.begin();
    Sketch::Text& text = m_sketch.addText(caption, getLabelFont(), kCaptionColor);
    text.setPosition(dpPoint(kCaptionMargin, 0));
    // The margin counts on both sides, the extra height once: at one unit per point, a text of 50
    // by 20 gives a button of 70 by 28.
    _setSize(static_cast<int>(text.getContentSize().width) + units(2 * kCaptionMargin),
             static_cast<int>(text.getContentSize().height) + units(kCaptionExtraHeight));
    m_sketch.end();

    // Behind the caption, which the button draws itself.
    if (auto* frame = engine::NineSlice::create(pictureOf(ButtonType::Text))) {
        frame->setContentSize(engine::Size(m_size.width, m_size.height));
        frame->setAnchorPoint({0, 0.5f});
        addChild(frame, -1);
    }
}

void RenderLabelButton::_render() {
    const bool changesBranches = m_eButtonType == ButtonType::AddBranch || m_eButtonType == ButtonType::RemoveBranch;
    setVisible(m_bIfElseAdditions || !changesBranches);
    // The full size is kept apart so that a button shown again gets its room back.
    m_size = isVisible() ? m_fullSize : Measures();
}

void RenderLabelButton::presentEditor(engine::Node*) {
    EditorHost::current().setDirty();

    // A minus may take its own label, and so itself, out of the script.
    if (m_eButtonType == ButtonType::Text) return engine::log("Unknown button action");

    const Ref self = this;
    const Ref owner = getOwner();
    if (!owner) return;
    // Found before the change, since a button that has left the script can no longer reach its
    // root.
    const Ref script = getRootParent();

    switch (m_eButtonType) {
        case ButtonType::EditFunction:
            // The dialog holds the button through `self`. If the label has let go of it by then,
            // `getOwner` is null and the answer is ignored.
            return presentFunctionEditor({owner->getBlock()->getName(), namesIn(*owner)},
                                         [self](const FunctionDef& function) { return self->_editFunction(function); });
        case ButtonType::EditScriptVars:
            return presentScriptVarEditor(
                {namesIn(*owner)}, [self](const ScriptVarDef& variables) { return self->_editScriptVars(variables); });
        case ButtonType::Text: return;
        case ButtonType::RemoveVararg: owner->removeVararg(); break;
        case ButtonType::AddVararg: owner->addVararg(); break;
        case ButtonType::AddBranch: _addContainer(); break;
        case ButtonType::RemoveBranch: _removeContainer(); break;
    }
    finishEdit(*script);
}

void RenderLabelButton::_addContainer() {
    if (RenderBlock* block = branchesOf(getOwner())) block->addContainer();
}

void RenderLabelButton::_removeContainer() {
    // The section takes this button with it.
    const Ref self = this;
    // Holds the label that is passed on, which goes away together with its section.
    const Ref owner = getOwner();
    if (RenderBlock* block = branchesOf(owner)) block->removeContainerFor(owner);
}

std::string RenderLabelButton::_editFunction(const FunctionDef& function) {
    RenderLabel* owner = getOwner();
    if (!owner) return {};
    runtime::Block& hat = *owner->getBlock();
    std::string refusal = checkFunction(function, EditorHost::current().getEditingSprite(), hat.getName());
    // A refused definition leaves program and label untouched. An accepted one is written first,
    // because `rebuild` reads the program.
    if (refusal.empty()) {
        defineFunction(hat, function);
        showNewDefinition(*owner);
    }
    return refusal;
}

std::string RenderLabelButton::_editScriptVars(const ScriptVarDef& variables) {
    RenderLabel* owner = getOwner();
    if (!owner) return {};
    std::string refusal = checkScriptVars(variables);
    if (refusal.empty()) {
        defineScriptVars(*owner->getBlock(), variables);
        showNewDefinition(*owner);
    }
    // Only the local text is read here, as the rebuild has already taken this button out of its
    // label.
    return refusal;
}

}
