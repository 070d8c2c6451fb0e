#include "designer/ProjectEditorLayout.h"

#include <algorithm>
#include <cmath>

#include "designer/ProjectEditor.h"
#include "designer/dnd/DragLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "widgets/buttons/ImageButton.h"

using runtime::Runtime;

namespace editor {

namespace {

constexpr float kSwitchSeconds = 0.25f;
constexpr float kSmallScale = 0.01f;
constexpr int kGroundZOrder = -10;
constexpr int kStageZOrder = 0;
constexpr int kPlayStopZOrder = 15;
constexpr int kPencilZOrder = 10;
constexpr int kCodeIndex = 0;
constexpr int kStageIndex = 1;

bool isLandscape() {
    const engine::Size window = windowSize();
    return window.width > window.height;
}

float toolbarHeight(const ProjectEditor& editor) {
    return editor.getToolbar() ? editor.getToolbar()->getContentSize().height : dp(44);
}

}

void ProjectEditorLayout::build() {
    ProjectEditor& e = m_editor;
    e.addChild(engine::LayerColor::create(colors::kIndigo, windowSize()), kGroundZOrder);

    e.m_pAddButton = ImageButton::create("ide/add.png", weakCall(&e, [this] { _addSelected(); }));

    // The project's name, with a pencil beside it that says it can be changed.
    const float boxHeight = dp(44) + dp(8);
    e.m_pNameNode = engine::Node::create();
    e.m_pNameEditBox = engine::EditBox::create({dp(180), boxHeight}, makeFrame("blank.png", {dp(180), boxHeight}));
    e.m_pNameEditBox->setAnchorPoint({0, 0});
    e.m_pNameEditBox->setPosition({0, 0});
    e.m_pNameEditBox->setFont(fonts::kPlain, dp(24));
    e.m_pNameEditBox->setFontColor(colors::kWhite);
    e.m_pNameEditBox->setReturnType(engine::ReturnType::Done);
    e.m_pNameEditBox->setDelegate(&e);
    e.m_pNameNode->addChild(e.m_pNameEditBox);
    e.m_pNameEditIcon = makeSprite("ide/small-edit.png");
    e.m_pNameEditIcon->setPosition({dp(180), boxHeight / 2});
    e.m_pNameNode->addChild(e.m_pNameEditIcon, kPencilZOrder);
    e.m_pNameNode->setContentSize({dp(10) + dp(180) + widthOf(e.m_pNameEditIcon), boxHeight});
    e.m_pNameNode->setAnchorPoint({0.5f, 0.5f});

    // Play and stop.
    auto* play = ImageButton::create("ide/play.png");
    auto* stop = ImageButton::create("ide/stop.png");
    e.m_pPlayStopToggle = engine::MenuItemToggle::create({play, stop});
    e.m_pPlayStopToggle->setAnchorPoint({0.5f, 0.5f});
    e.m_pPlayStopToggle->setTarget(&e, &ProjectEditor::onPlayOrStopSelected);
    e.m_pPlayStopMenu = makeMenu({e.m_pPlayStopToggle}, priority::kPlayButton);
    e.m_pPlayStopMenu->setPosition({0, 0});
    e.m_pPlayStopToggle->setSelectedIndex(0);
    e.addChild(e.m_pPlayStopMenu, kPlayStopZOrder);

    // Which of the two views is shown.
    e.m_pCodeStageToggle = engine::MenuItemToggle::create(
        {ImageButton::create("ide/code-selected.png"), ImageButton::create("ide/stage-selected.png")},
        weakCall(&e, [this](engine::MenuItem* sender) { _toggled(sender); }));
    e.m_pCodeStageToggle->setAnchorPoint({0.5f, 0.5f});
}

void ProjectEditorLayout::setEditorSize(engine::Size size) {
    if (!m_editor.m_pEditLayer) return;
    m_editor.m_pEditLayer->setContentSize(size);
    m_editor.m_pEditLayer->setPosition({0, windowSize().height - size.height});
}

void ProjectEditorLayout::reset() {
    _attachStage();
    _placeStage({windowSize().width, windowSize().height - toolbarHeight(m_editor)});
    setEditorSize({dp(910), windowSize().height});
}

void ProjectEditorLayout::layout() {
    ProjectEditor& e = m_editor;
    const engine::Size window = windowSize();
    Runtime::sharedInstance()->enableInteractions(true);
    e.m_bShowingCode = false;

    const float top = toolbarHeight(e);
    const float codeHeight = std::floor(window.height - top - dp(100)) + (e.isInMinecraftMode() ? dp(100) : 0);

    if (e.m_pDragLayer) {
        e.m_pDragLayer->setContentSize({window.width, codeHeight + (e.isInMinecraftMode() ? 0 : dp(100))});
        e.m_pDragLayer->setTouchEnabled(false);
    }
    if (e.m_pEditLayer) {
        e.m_pEditLayer->setVisible(false);
        e.m_pEditLayer->setContentSize({window.width, codeHeight});
        e.m_pEditLayer->setPosition({-window.width, 0});
        e.m_pEditLayer->setScale(kSmallScale);
    }

    _attachStage();
    _placeStage({window.width, window.height - top});

    // Play and stop keep clear of a notch on the right.
    if (e.m_pPlayStopToggle) {
        const float w = widthOf(e.m_pPlayStopToggle);
        const float margin = std::max(dp(55) - w / 2, appui::VexlorLayer::_getSafeMargin(0));
        e.m_pPlayStopToggle->setScale(1);
        e.m_pPlayStopToggle->setPosition({window.width - margin - w / 2, dp(55)});
    }

    _rebuildToolbar(false);
    if (e.getParent()) {
        if (engine::Node* dialog = e.getParent()->getChildByTag(tags::kStandardDialog)) dialog->removeFromParent();
    }
}

void ProjectEditorLayout::_attachStage() {
    runtime::Stage* stage = Runtime::sharedInstance()->getStage();
    if (!stage || stage->getParent() == &m_editor) return;
    stage->removeFromParent();
    m_editor.addChild(stage, kStageZOrder);
}

void ProjectEditorLayout::_placeStage(engine::Size panel) {
    runtime::Stage* stage = Runtime::sharedInstance()->getStage();
    if (!stage) return;
    const engine::Size canvas = stage->getCanvasSize();
    if (canvas.width <= 0 || canvas.height <= 0) return;
    // The whole stage shows, centred in the room below the toolbar.
    const float scale = std::min(panel.width / canvas.width, panel.height / canvas.height);
    const engine::Size viewport{canvas.width * scale, canvas.height * scale};
    stage->setViewportSize(viewport);
    stage->setPosition({(panel.width - viewport.width) / 2, (panel.height - viewport.height) / 2});
}

void ProjectEditorLayout::_rebuildToolbar(bool withName) {
    ProjectEditor& e = m_editor;
    AppToolbar* toolbar = e.getToolbar();
    if (!toolbar) return;
    toolbar->removeAllItems();
    e.addConfiguredLeftButton();
    if (withName && e.m_pNameNode) toolbar->addLeft(e.m_pNameNode);
    if (!e.isInMinecraftMode()) {
        if (e.m_pCodeStageToggle) toolbar->addButtonMiddle(e.m_pCodeStageToggle);
        if (e.m_pAddButton) toolbar->addButtonRight(e.m_pAddButton);
    }
    if (e.getMainMenu()) toolbar->addButtonRight(e.getMainMenu());
    toolbar->showBackground(withName);
    toolbar->setVisible(true);
    toolbar->layout();
}

void ProjectEditorLayout::selectStageOnToggle() {
    if (m_editor.m_pCodeStageToggle) m_editor.m_pCodeStageToggle->setSelectedIndex(kStageIndex);
}

void ProjectEditorLayout::_toggled(engine::MenuItem* /*sender*/) {
    ProjectEditor& e = m_editor;
    if (e.getMainMenu()) e.getMainMenu()->showDropdown(false);
    const bool code = e.m_pCodeStageToggle->getSelectedIndex() == kCodeIndex;
    showEditor(code, true);
    // A switch that could not happen (portrait) leaves the toggle showing the view that is on display.
    e.m_pCodeStageToggle->setSelectedIndex(e.m_bShowingCode ? kCodeIndex : kStageIndex);
}

void ProjectEditorLayout::_addSelected() {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
    m_editor.addAsset();
}

void ProjectEditorLayout::showEditor(bool show, bool animated) {
    ProjectEditor& e = m_editor;
    if (show == e.m_bShowingCode) return;
    if (!e.m_pEditingSprite) e.editSprite(Runtime::sharedInstance()->getBackground());
    if (!isLandscape()) return;

    const engine::Size window = windowSize();
    const engine::Point centre{window.width / 2, window.height / 2};
    engine::LayerColor* panel = e.m_pEditLayer;
    if (panel) panel->stopAllActions();

    if (e.m_pDragLayer) e.m_pDragLayer->cancelDrag();
    if (show) {
        e.m_pCodeStageToggle->setSelectedIndex(kCodeIndex);
        e.m_bShowingCode = true;
        if (e.m_pDragLayer) e.m_pDragLayer->setTouchEnabled(true);
        Runtime::sharedInstance()->enableInteractions(false);
        _rebuildToolbar(true);
        if (!panel) return;
        panel->setVisible(true);
        if (animated) {
            panel->setScale(kSmallScale);
            panel->setPosition(centre);
            panel->runAction(engine::act::spawn(engine::act::scaleTo(kSwitchSeconds, 1),
                                                engine::act::moveTo(kSwitchSeconds, {0, 0})));
        } else {
            panel->setScale(1);
            panel->setPosition({0, 0});
        }
    } else {
        e.m_pCodeStageToggle->setSelectedIndex(kStageIndex);
        e.m_bShowingCode = false;
        if (e.m_pDragLayer) e.m_pDragLayer->setTouchEnabled(false);
        Runtime::sharedInstance()->enableInteractions(true);
        _rebuildToolbar(false);
        if (!panel) return;
        if (animated) {
            panel->setPosition({0, 0});
            panel->runAction(engine::act::sequence(engine::act::spawn(engine::act::scaleTo(kSwitchSeconds, kSmallScale),
                                                                      engine::act::moveTo(kSwitchSeconds, centre)),
                                                   engine::act::place({0, 0}), engine::act::hide()));
        } else {
            panel->setScale(kSmallScale);
            panel->setPosition({0, 0});
            panel->setVisible(false);
        }
    }
}

void ProjectEditorLayout::editSprite(runtime::Sprite* actor) {
    m_editor.m_pEditingSprite = actor;
    showActorInParts(actor);
}

void ProjectEditorLayout::selectActorByName(std::string_view name) {
    Runtime* runtime = Runtime::sharedInstance();
    runtime::Sprite* actor = name.empty() ? nullptr : runtime->getSpriteByName(name);
    m_editor.m_pEditingSprite = actor ? actor : runtime->getBackground();
    showActorInParts(m_editor.m_pEditingSprite);
}

void ProjectEditorLayout::showActorInParts(runtime::Sprite* /*actor*/) {
    // The actor strip, palette and script canvas follow the edited actor once they are part of the editor.
}

void ProjectEditorLayout::refreshProjectName() {
    if (!m_editor.m_pNameEditBox) return;
    m_editor.m_pNameEditBox->setText(Runtime::sharedInstance()->getTitle());
    _placePencil();
}

void ProjectEditorLayout::_placePencil() {
    ProjectEditor& e = m_editor;
    if (!e.m_pNameEditIcon || !e.m_pNameEditBox) return;
    engine::Label* measure = makeLabel(e.m_pNameEditBox->getText(), dp(24), {.font = fonts::kPlain});
    const float pencil = widthOf(e.m_pNameEditIcon);
    const float x =
        std::min(dp(10) + widthOf(measure) + pencil / 2, e.m_pNameNode->getContentSize().width - pencil / 2);
    e.m_pNameEditIcon->setPosition({x, e.m_pNameEditBox->getContentSize().height / 2});
}

void ProjectEditorLayout::nameEditingBegan(engine::EditBox* /*box*/) {
    if (m_editor.m_pNameEditIcon) m_editor.m_pNameEditIcon->setVisible(false);
}

void ProjectEditorLayout::nameEditingEnded(engine::EditBox* box) {
    ProjectEditor& e = m_editor;
    if (e.m_pNameEditIcon) e.m_pNameEditIcon->setVisible(true);
    Runtime* runtime = Runtime::sharedInstance();
    if (!box || box->getText() == runtime->getTitle()) return;
    runtime->setTitle(box->getText());
    _placePencil();
    e.saveUndo();
    e.setDirty(true);
}

void ProjectEditorLayout::adjustBottomControlRect(engine::Rect& band) const {
    const engine::MenuItemToggle* toggle = m_editor.m_pPlayStopToggle;
    if (!toggle) return;
    const float limit = toggle->getPosition().x - widthOf(toggle) / 2 - dp(20);
    const float overlap = band.origin.x + band.size.width - limit;
    if (overlap <= 0) return;
    band.origin.x += overlap;
    band.size.width -= 2 * overlap;
}

}
