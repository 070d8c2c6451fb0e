/*
 * Lays out a name field, a checkbox for the scope and an OK button, and turns them into a
 * definition on submit. The name is read from its field when needed, while the scope is mirrored
 * in m_bGlobal, which setScope keeps up to date. The receiver's answer to the definition closes
 * the dialog or shakes it.
 */
#include "editor/values/names/VariableEditor.h"

#include "editor/values/DialogLayout.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kNameHeight = 50;
constexpr float kGap = 10;
constexpr float kButtonGap = 20;
constexpr float kFontSize = 28;
constexpr float kCheckSpacing = 5;

}

bool VariableEditor::init(std::string_view name, bool global, bool createMode) {
    if (!NamingDialog::init(tr(createMode ? "TEXT_PROPVAR_TITLE" : "TEXT_PROPVAR_EDITTITLE"))) return false;
    // Leaves room for the margin that layout adds on both sides: a dialog 400 wide with a margin
    // of 25 gives 350.
    const float width = static_cast<float>(static_cast<int>(getDialogSize().width)) - 2 * _margin();
    m_pNameBox =
        _makeField({width, static_cast<float>(static_cast<int>(dp(kNameHeight)))}, name, tr("TEXT_PROPVAR_DEFAULT"));
    addChild(_addBelow(m_pNameBox, nullptr, dp(kGap)));

    m_pCheckbox = VexlorCheckbox::createWithTarget(weakCall(this, &VariableEditor::setScope), tr("PROPVAR_TEXT_GLOBAL"),
                                                   static_cast<int>(dp(kFontSize)), colors::kPaleBlueText, fonts::kBold,
                                                   kCheckSpacing);
    m_pCheckbox->setAnchorPoint(Anchor::BottomLeft);
    _addBelow(m_pCheckbox, m_pNameBox, dp(kGap));
    // Set directly, so the flag does not depend on setChecked calling setScope.
    m_bGlobal = global;
    m_pCheckbox->setChecked(global);

    auto* ok = SystemButton::create(SystemButtonType::Primary,
                                    tr(createMode ? "TEXT_PROPVAR_OKCREATE" : "TEXT_PROPVAR_OKEDIT"), fonts::kBold,
                                    dp(kFontSize));
    ok->setTarget(this, &VariableEditor::submit);
    ok->setAnchorPoint(Anchor::Center);
    _addBelow(ok, m_pCheckbox, dp(kButtonGap));
    // Lines up the right edges of button and field. The button is placed by its centre: a field
    // ending at 350 and a button 100 wide give 300.
    ok->setPositionX(pointOf(m_pNameBox, Anchor::Right).x - widthOf(ok) / 2);

    addMenu(this, {m_pCheckbox, ok}, priority::kDialog)->setTag(kDialogButtonsTag);
    layout();
    showCentered();
    return true;
}

void VariableEditor::setScope(MenuItem* checkbox) {
    // Null or another kind of item leaves the scope as it was.
    if (auto* box = dynamic_cast<VexlorCheckbox*>(checkbox)) m_bGlobal = box->isSelected();
}

VariableDef VariableEditor::getDefinition() const {
    return {m_pNameBox->getText(), m_bGlobal};
}

void VariableEditor::submit(Node* sender) {
    const Ref self = this;
    if (!m_receiver) return dismiss(sender);
    _answered(m_receiver(getDefinition()), sender);
}

}
