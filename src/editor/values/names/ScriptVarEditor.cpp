/*
 * Edits a list of names, one field per name, and rebuilds the whole content when a row is added or
 * removed. The fields are the only store of the names: addArgument and delArgument change the list
 * of fields, then update reads the texts and makes new fields from them. submit gathers the same
 * texts and lets the receiver's answer close or shake the dialog.
 */
#include "editor/values/names/ScriptVarEditor.h"

#include "editor/values/DialogLayout.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kTitleSize = 26;
constexpr float kGap = 10;
constexpr float kButtonGap = 20;
constexpr float kButtonFontSize = 28;

}

bool ScriptVarEditor::init(const std::vector<std::string>& names) {
    if (!NamingDialog::init(tr("TEXT_PROPVAR_TITLE"))) return false;
    // These fields are not added to the dialog; they only carry the names into update, which makes
    // the visible ones.
    for (const std::string& name : names) m_vNameBoxes.emplace_back(_makeField(dpSize(260, 40), name));
    update();
    showCentered();
    return true;
}

void ScriptVarEditor::update() {
    // Has to come before the children are removed, because typed text lives only in the fields. It
    // also leaves the list empty for _addRows.
    const std::vector<std::string> names = _takeTexts(m_vNameBoxes);
    removeAllChildrenWithCleanup(true);

    Label* title =
        makeLabel(tr("TEXT_PROPFN_VARTITLE"), static_cast<int>(dp(kTitleSize)), {.color = colors::kPaleBlueText});
    title->setAnchorPoint(Anchor::BottomLeft);
    addChild(_addBelow(title, nullptr, dp(kGap)));

    Menu::Items buttons;
    Node* last = _addRows(names, title, m_vNameBoxes, buttons, weakCall(this, &ScriptVarEditor::delArgument));
    MenuItem* add = _addRowButton(last, "TEXT_PROPFN_ADDVARBUTTON", colors::kPaleBlueText, false,
                                  weakCall(this, &ScriptVarEditor::addArgument));
    buttons.emplace_back(add);

    auto* ok =
        SystemButton::create(SystemButtonType::Primary, tr("TEXT_PROPFN_OKEDIT"), fonts::kBold, dp(kButtonFontSize));
    ok->setTarget(this, &ScriptVarEditor::submit);
    ok->setTag(kOkTag);
    ok->setAnchorPoint(Anchor::Center);
    _addBelow(ok, add, dp(kButtonGap));
    buttons.emplace_back(ok);

    addMenu(this, buttons, priority::kDialog)->setTag(kDialogButtonsTag);
    layout();
}

ScriptVarDef ScriptVarEditor::getDefinition() const {
    ScriptVarDef definition;
    for (const auto& box : m_vNameBoxes) definition.names.push_back(box->getText());
    return definition;
}

void ScriptVarEditor::submit(Node* sender) {
    // Keeps the dialog alive to the end of the call, even if the receiver drops other references
    // to it.
    const Ref self = this;
    if (!m_receiver) return dismiss(sender);
    _answered(m_receiver(getDefinition()), sender);
}

void ScriptVarEditor::addArgument(Node*) {
    m_vNameBoxes.emplace_back(_makeField(dpSize(260, 40), tr("TEXT_CODE_DEFAULT_SCRIPT_VARIABLE_NAME")));
    update();
}

void ScriptVarEditor::delArgument(Node* sender) {
    const int index = _rowIndex(sender, m_vNameBoxes);
    if (index < 0) return;
    // Later rows move up by one: without row 1 of three, row 2 becomes row 1. update then gives
    // the new buttons matching tags.
    m_vNameBoxes.erase(m_vNameBoxes.begin() + index);
    update();
}

}
