/*
 * Edits a function's name and its list of parameters in a dialog that is rebuilt whenever a row is
 * added or removed. update saves the typed texts, removes all children and lays everything out
 * again, so pointers to earlier boxes and buttons do not outlast it. addArgument and delArgument
 * change m_vParameterBoxes and then call update; submit collects the texts into a FunctionDef for
 * the receiver.
 */
#include "editor/values/names/FunctionEditor.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/values/DialogLayout.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kNameHeight = 40;
constexpr float kTitleSize = 20;
constexpr float kGap = 10;
constexpr float kButtonGap = 20;
constexpr float kButtonFontSize = 28;
constexpr Color kCaptionColor{179, 227, 250};

}

bool FunctionEditor::init(std::string_view name, const std::vector<std::string>& parameters, bool createMode) {
    m_bCreateMode = createMode;
    if (!NamingDialog::init(tr(createMode ? "TEXT_PROPFN_FNTITLE" : "TEXT_PROPFN_FNEDITTITLE"))) return false;
    // One width for every rebuild, so that adding a row does not widen the dialog.
    m_fNameWidth = static_cast<float>(static_cast<int>(getDialogSize().width)) - 2 * _margin();
    m_sName = name;
    // These boxes only carry the names into update, which takes their texts and builds the rows.
    for (const std::string& parameter : parameters)
        m_vParameterBoxes.emplace_back(_makeField(dpSize(260, 40), parameter));
    update();
    showCentered();
    return true;
}

void FunctionEditor::update() {
    // There is no box on the first pass, so the name given to init stands. Later the typed text
    // has to be saved here, before the children are removed.
    if (m_pNameBox) m_sName = m_pNameBox->getText();
    const std::vector<std::string> parameters = _takeTexts(m_vParameterBoxes);
    removeAllChildrenWithCleanup(true);

    m_pNameBox = _makeField({m_fNameWidth, dp(kNameHeight)}, m_sName, tr("TEXT_PROPFN_FNDEFAULT"));
    addChild(_addBelow(m_pNameBox, nullptr, dp(kGap)));
    Label* title = makeLabel(tr("TEXT_PROPFN_ARGTITLE"), static_cast<int>(dp(kTitleSize)));
    title->setAnchorPoint(Anchor::BottomLeft);
    addChild(_addBelow(title, m_pNameBox, dp(kGap)));

    Menu::Items buttons;
    Node* last = _addRows(parameters, title, m_vParameterBoxes, buttons, weakCall(this, &FunctionEditor::delArgument));
    MenuItem* add = _addRowButton(last, "TEXT_PROPFN_ADDBUTTON", kCaptionColor, !VexlorI18N::isEnglish(),
                                  weakCall(this, &FunctionEditor::addArgument));
    // The buttons are only collected and positioned up to this point; the addMenu call below puts
    // them all into one menu.
    buttons.emplace_back(add);

    auto* ok = SystemButton::create(SystemButtonType::Primary,
                                    tr(m_bCreateMode ? "TEXT_PROPFN_OKCREATE" : "TEXT_PROPFN_OKEDIT"), fonts::kBold,
                                    dp(kButtonFontSize));
    ok->setTarget(this, &FunctionEditor::submit);
    ok->setAnchorPoint(Anchor::Center);
    _addBelow(ok, add, dp(kButtonGap));
    // Replaces the horizontal place from _addBelow: the button is anchored at its centre, so half
    // its width back from the name box's right edge lines up their right sides.
    ok->setPositionX(pointOf(m_pNameBox, Anchor::Right).x - widthOf(ok) / 2);
    buttons.emplace_back(ok);

    addMenu(this, buttons, priority::kDialog)->setTag(kDialogButtonsTag);
    layout();
}

// Reads the boxes themselves, so text typed since the last update counts too.
FunctionDef FunctionEditor::getDefinition() const {
    FunctionDef definition{m_pNameBox ? m_pNameBox->getText() : m_sName, {}};
    for (const auto& box : m_vParameterBoxes) definition.parameters.push_back(box->getText());
    return definition;
}

void FunctionEditor::submit(Node* sender) {
    const Ref self = this;
    // With no receiver there is nobody to answer, so the dialog just closes.
    if (!m_receiver) return dismiss(sender);
    _answered(m_receiver(getDefinition()), sender);
}

// The new box serves to carry the default name; update turns it into a row with the others.
void FunctionEditor::addArgument(Node*) {
    m_vParameterBoxes.emplace_back(_makeField(dpSize(260, 40), tr("TEXT_CODE_DEFAULT_FUNCTION_PARAMETER_NAME")));
    update();
}

void FunctionEditor::delArgument(Node* sender) {
    const int index = _rowIndex(sender, m_vParameterBoxes);
    // The sender belongs to no row, so nothing is removed.
    if (index < 0) return;
    // Erased before update, which would otherwise take this box's text and build its row again.
    m_vParameterBoxes.erase(m_vParameterBoxes.begin() + index);
    update();
}

}
