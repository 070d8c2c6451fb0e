/*
 * Edits an actor's own values through a name box, a checkbox and five numeric fields. init builds
 * the controls, refresh copies the actor's state into them, and layout sets them in two rows. A
 * tapped field opens the number pad, whose answer comes back to _keyboardCallback; that one cleans
 * the number, shows it and hands it to _apply for the actor's stage node. _shownText and _apply
 * convert in opposite directions, so a change to one needs its counterpart in the other. An edit
 * that changes something ends in _changed.
 */
#include "editor/properties/SpritePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "engine/render/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/text/Numbers.h"
#include "widgets/controls/LabelledToggle.h"

using namespace engine;
using runtime::SpriteObj;

namespace editor {

namespace {

constexpr float kFontSize = 20;
constexpr float kRowHeight = 60;
constexpr float kTopMargin = 10;
constexpr float kLabelGap = 10;
constexpr float kFieldGap = 20;
constexpr float kFieldWidth = 100;
constexpr float kNameHeight = 48;
/// The room that the responsive layout leaves beside the rows.
constexpr float kRowSpare = 130;

// Without a stage the size is zero, so positions are then taken from the node's own origin instead
// of the stage's centre.
engine::Size stageSize() {
    runtime::Stage* stage = runtime::Runtime::sharedInstance()->getStage();
    return stage ? stage->getCanvasSize() : engine::Size{};
}

std::string twoDecimals(double value) {
    return runtime::Utils::getFloat(static_cast<float>(value), 2);
}

}

bool SpritePanel::init(runtime::Sprite* actor, Size size) {
    m_pActor = actor;
    if (!PropertiesPanel::init(size)) return false;
    setContentSize(size);

    m_pNameLabel = _createRetainAndAddLabel("TEXT_PROP_NAME");
    // The width grows with the multiplier twice, as it always has: phones get a wider box.
    const float m = dp(1);
    // A multiplier of 1 gives a box 220 wide, one of 2 gives 480.
    m_pNameBox = makeNameBox({(200 + 20 * m) * m, dp(kNameHeight)}, "", this);
    addChild(m_pNameBox);

    m_pHidden = VexlorCheckbox::createWithTarget(weakCall(this, &SpritePanel::_onShowHideActor),
                                                 VexlorI18N::get("TEXT_PROP_HIDDEN"), dp(kFontSize), kLabelColor,
                                                 fonts::kBold, 10);
    m_pHidden->setAnchorPoint(Anchor::Left);
    m_pHidden->setChecked(false);
    // The word does not fit beside the fields in the other languages.
    if (VexlorI18N::isEnglish()) m_vItems.push_back(m_pHidden);

    m_pXLabel = _createRetainAndAddLabel("TEXT_PROP_X");
    m_pX = _createRetainAndAddInput(FieldMode::Decimal);
    m_pSizeLabel = _createRetainAndAddLabel("TEXT_PROP_SCALE");
    m_pSize = _createRetainAndAddInput(FieldMode::Decimal);
    m_pYLabel = _createRetainAndAddLabel("TEXT_PROP_Y");
    m_pY = _createRetainAndAddInput(FieldMode::Decimal);
    m_pAngleLabel = _createRetainAndAddLabel("TEXT_PROP_ANGLE");
    m_pAngle = _createRetainAndAddInput(FieldMode::Decimal);
    m_pLayerLabel = _createRetainAndAddLabel("TEXT_PROP_LAYER");
    m_pLayer = _createRetainAndAddInput(FieldMode::Integer);

    // The menu takes the items gathered so far; a field created below this line would not be in
    // it.
    Menu::Items items(m_vItems.begin(), m_vItems.end());
    Menu* menu = addMenu(this, items, kTouchPriority);
    menu->setPosition({});
    refresh();
    layout();
    return true;
}

Label* SpritePanel::_createRetainAndAddLabel(std::string_view key) {
    return makePanelLabel(this, VexlorI18N::get(key));
}

MenuItem* SpritePanel::_createRetainAndAddInput(FieldMode mode) {
    MenuItem* field = makeNumericField(dp(kFieldWidth), weakCall(this, &SpritePanel::_onNumericEditBoxClicked));
    // The tag carries the mode to the tap handler, which asks for a pad of whole numbers when it
    // finds Integer.
    field->setTag(static_cast<int>(mode));
    m_vItems.push_back(field);
    return field;
}

void SpritePanel::layout() {
    const Size size = getContentSize();
    float left = 0;
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        float widths = 0;
        for (const Node* node :
             std::initializer_list<const Node*>{m_pNameLabel, m_pX, m_pYLabel, m_pY, m_pLayerLabel, m_pLayer,
                                                m_pSizeLabel, m_pSize, m_pAngleLabel, m_pAngle}) {
            widths += widthOf(node);
        }
        // The spare 130 is the sum of the gaps in the second row's run: 10 after the name label,
        // then 20 + 10 around each of the four other labels. The X label is left out of the
        // widths, as it stands in the name label's column.
        left = (size.width - widths - dp(kRowSpare)) / 2;
    }
    const float top = size.height - dp(kTopMargin) - dp(kRowHeight);
    const float firstRow = top + dp(kRowHeight) / 2;
    m_pNameLabel->setPosition({left, firstRow});
    m_pNameBox->setPosition({left + widthOf(m_pNameLabel) + dp(kLabelGap), firstRow});
    // Just the height is set here; the horizontal place depends on where the last field ends,
    // which is known after the loop.
    m_pHidden->setPosition({m_pHidden->getPositionX(), firstRow});

    const float secondRow = firstRow - dp(kRowHeight);
    const float fieldsLeft = m_pNameBox->getPositionX();
    // The X field starts under the name box, and its label is set back from there, so it ends one
    // gap before the field.
    m_pXLabel->setPosition({fieldsLeft - dp(kLabelGap) - widthOf(m_pXLabel), secondRow});
    float x = fieldsLeft;
    const std::pair<Label*, MenuItem*> rest[] = {{nullptr, m_pX},
                                                 {m_pYLabel, m_pY},
                                                 {m_pLayerLabel, m_pLayer},
                                                 {m_pSizeLabel, m_pSize},
                                                 {m_pAngleLabel, m_pAngle}};
    for (const auto& [label, field] : rest) {
        if (label) {
            x += dp(kFieldGap);
            label->setPosition({x, secondRow});
            x += widthOf(label) + dp(kLabelGap);
        }
        field->setPosition({x, secondRow});
        x += widthOf(field);
    }
    // The checkbox's right end meets that of the last field in the row below.
    m_pHidden->setPosition({x - widthOf(m_pHidden), firstRow});
}

// Turns the node's values into the field's: the origin at the stage's centre, Y upwards, size in
// percent and angles in the opposite sense. On a stage of 480 by 360 a node at (300, 100) shows 60
// and 80; a rotation of 90 shows 270, and 0 shows 0 rather than 360. Without a node, or for an
// unknown field, the text is empty.
std::string SpritePanel::_shownText(const MenuItem* field) const {
    const SpriteObj* node = m_pActor ? m_pActor->getSpriteObj() : nullptr;
    if (!node) return {};
    const Size stage = stageSize();
    if (field == m_pX) return twoDecimals(node->spriteGetPositionX() - stage.width / 2);
    if (field == m_pY) return twoDecimals(stage.height / 2 - node->spriteGetPositionY());
    if (field == m_pLayer) return runtime::Utils::getInt(node->spriteGetZIndex());
    if (field == m_pSize) return twoDecimals(node->spriteGetScale() * 100);
    if (field == m_pAngle) return twoDecimals(std::fmod(360 - node->spriteGetRotation(), 360));
    return {};
}

void SpritePanel::refresh() {
    if (!m_pActor) return;
    m_pNameBox->setText(m_pActor->getLabel());
    for (MenuItem* field : {m_pX, m_pY, m_pLayer, m_pSize, m_pAngle}) fieldText(field)->setString(_shownText(field));
    const SpriteObj* node = m_pActor->getSpriteObj();
    // An actor without a stage node counts as not hidden.
    m_pHidden->setChecked(node && !node->spriteIsVisible());
}

void SpritePanel::_changed() {
    EditorHost& host = EditorHost::current();
    host.setDirty();
    host.saveUndo();
}

void SpritePanel::editBoxEditingDidEnd(EditBox* box) {
    if (!m_pActor || box != m_pNameBox) return;
    const std::string typed = box->getText();
    if (typed == m_pActor->getLabel()) return;
    // A name that another actor bears is refused; the box keeps what was typed until the next refresh.
    if (!runtime::Runtime::sharedInstance()->renameSprite(m_pActor, typed)) return;
    // The box takes the label that the actor ended up with, rather than trusting the typed text to
    // be the same.
    box->setText(m_pActor->getLabel());
    EditorHost::current().refreshActors();
    _changed();
}

void SpritePanel::_onShowHideActor(MenuItem* /*sender*/) {
    SpriteObj* node = m_pActor ? m_pActor->getSpriteObj() : nullptr;
    if (!node) return;
    const bool show = !m_pHidden->isSelected();
    // Nothing to do when the node is already in the wanted state, which also spares an undo step.
    if (show == node->spriteIsVisible()) return;
    if (show) {
        node->spriteShow();
    } else {
        node->spriteHide();
    }
    _changed();
}

void SpritePanel::_onNumericEditBoxClicked(MenuItem* field) {
    const Label* text = fieldText(field);
    if (!text) return;
    const bool integers = field->getTag() == static_cast<int>(FieldMode::Integer);
    NumericKeyboard* pad =
        NumericKeyboard::create(text->getString(), field, weakCall(this, &SpritePanel::_keyboardCallback), integers);
    if (!presentEditorDialog(pad)) return;
    pad->showCentered();
}

void SpritePanel::_keyboardCallback(Node* node, const std::string& typed) {
    auto* field = dynamic_cast<MenuItem*>(node);
    Label* text = fieldText(field);
    // The pad answers later than the tap, so the actor and its node are checked again; _apply
    // relies on this.
    if (!text || !m_pActor || !m_pActor->getSpriteObj()) return;
    double value = 0;
    std::string shown;
    if (field == m_pLayer) {
        const int layer = std::atoi(typed.c_str());
        value = layer;
        shown = runtime::Utils::getInt(layer);
    } else {
        value = std::atof(typed.c_str());
        // The limits are scales and the field holds percent, hence the factor of 100.
        if (field == m_pSize) value = std::clamp(value, SpriteObj::kMinScale * 100, SpriteObj::kMaxScale * 100);
        shown = twoDecimals(value);
    }
    // The formatted texts are compared, not the numbers: 12.001 typed over 12 differs in no shown
    // decimal, so the actor stays as it is.
    if (shown == text->getString()) return;
    text->setString(shown);
    // _apply gets the number with all its decimals, while the field shows two.
    _apply(field, shown, value);
    _changed();
}

void SpritePanel::_apply(const MenuItem* field, const std::string& /*shown*/, double value) {
    SpriteObj* node = m_pActor->getSpriteObj();
    const Size stage = stageSize();
    if (field == m_pX) {
        node->spriteSetPosition(stage.width / 2 + value, node->spriteGetPositionY());
    } else if (field == m_pY) {
        node->spriteSetPosition(node->spriteGetPositionX(), stage.height / 2 - value);
    } else if (field == m_pLayer) {
        node->spriteSetZIndex(static_cast<int>(value));
    } else if (field == m_pSize) {
        node->spriteSetScale(value / 100);
    } else if (field == m_pAngle) {
        // fmod keeps the sign of its first operand: 90 gives 270, and 450 gives -90, which is the
        // same direction.
        node->spriteSetRotation(std::fmod(360 - value, 360));
    }
    // The stage's outline and buttons go where the actor now stands.
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::madeInstance();
    // An outline that is already showing is moved; one that is hidden stays hidden.
    if (viewer && viewer->isAllowEdit() && viewer->getOutline()->isVisible()) viewer->showOverlay(m_pActor, true);
}

}
