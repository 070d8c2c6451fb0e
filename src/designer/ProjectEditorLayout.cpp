/*
 * Lays out the project editor's screen and switches it between the stage view and the code view,
 * working on widgets that are held by ProjectEditor. The controls made in build() are placed by
 * layout(), which ends in the stage view with the editing panel shrunk and hidden; showEditor()
 * then brings the panel in or sends it away. Two members of the editor steer most of the rest:
 * m_bShowingCode tells which view is on display, and m_pEditingSprite which actor the strip,
 * palette and canvas show. When the edited actor changes through editSprite(), the canvas offset
 * is saved on the old actor before the canvas loads the new one.
 */
#include "designer/ProjectEditorLayout.h"

#include <algorithm>
#include <cmath>

#include "designer/ProjectEditor.h"
#include "designer/canvas/CanvasOverview.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/HelpDropTarget.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/ActorSelector.h"
#include "designer/tutorial/TutorialDropdown.h"
#include "editor/values/inline/InputDropDown.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/actor/ProjectEditorViewState.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"

using runtime::Runtime;

namespace editor {

namespace {

// The panel shrinks to a hundredth of its size when it leaves, and grows from there when it comes
// back. kStripZOrder applies inside the editing panel and kPencilZOrder inside the name node; the
// other orders are among the editor's own children.
constexpr float kSwitchSeconds = 0.25f;
constexpr float kSmallScale = 0.01f;
constexpr int kGroundZOrder = -10;
constexpr int kStageZOrder = 0;
constexpr int kStripZOrder = 5;
constexpr int kPlayStopZOrder = 15;
constexpr int kPencilZOrder = 10;
// These indices follow the order in which build() hands the two pictures to the code/stage toggle:
// code first, stage second. Swapping the pictures means swapping these too.
constexpr int kCodeIndex = 0;
constexpr int kStageIndex = 1;

// A square window does not count as landscape, so showEditor() refuses to switch there as it does
// in portrait.
bool isLandscape() {
    const engine::Size window = windowSize();
    return window.width > window.height;
}

// Without a toolbar its height is taken as dp(44), so that the geometry can be worked out all the
// same.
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
    // Only a first place, at the right end of the field. _placePencil() moves the pencil next to
    // the text once the title is known.
    e.m_pNameEditIcon->setPosition({dp(180), boxHeight / 2});
    e.m_pNameNode->addChild(e.m_pNameEditIcon, kPencilZOrder);
    // The width is more than a frame for the field: _placePencil() uses it as the furthest point
    // the pencil may reach.
    e.m_pNameNode->setContentSize({dp(10) + dp(180) + widthOf(e.m_pNameEditIcon), boxHeight});
    e.m_pNameNode->setAnchorPoint({0.5f, 0.5f});

    // Play and stop.
    auto* play = ImageButton::create("ide/play.png");
    auto* stop = ImageButton::create("ide/stop.png");
    e.m_pPlayStopToggle =
        engine::MenuItemToggle::create({play, stop}, weakCall(&e, &ProjectEditor::onPlayOrStopSelected));
    e.m_pPlayStopToggle->setAnchorPoint({0.5f, 0.5f});
    e.m_pPlayStopToggle->setTarget(&e, &ProjectEditor::onPlayOrStopSelected);
    e.m_pPlayStopMenu = makeMenu({e.m_pPlayStopToggle}, priority::kPlayButton);
    e.m_pPlayStopMenu->setPosition({0, 0});
    // Index 0 is the play picture, the first of the two given to the toggle.
    e.m_pPlayStopToggle->setSelectedIndex(0);
    e.addChild(e.m_pPlayStopMenu, kPlayStopZOrder);

    // Which of the two views is shown.
    e.m_pCodeStageToggle = engine::MenuItemToggle::create(
        {ImageButton::create("ide/code-selected.png"), ImageButton::create("ide/stage-selected.png")},
        weakCall(&e, [this](engine::MenuItem* sender) { _toggled(sender); }));
    e.m_pCodeStageToggle->setAnchorPoint({0.5f, 0.5f});
}

// Does nothing at all without the editing panel, even if the palette or the canvas exists. The
// canvas gets what is left after dp(360): the dp(910) from reset() leave it dp(550).
void ProjectEditorLayout::setEditorSize(engine::Size size) {
    ProjectEditor& e = m_editor;
    if (!e.m_pEditLayer) return;
    e.m_pEditLayer->setContentSize(size);
    if (e.m_pTools) e.m_pTools->setPanelSize({dp(300), size.height});
    if (e.m_pCodeCanvas) e.m_pCodeCanvas->setPanelSize({size.width - dp(360), size.height});
    // With y counted upwards from the bottom, this puts the panel's top edge at the window's top.
    // A panel as tall as the window gets y = 0.
    e.m_pEditLayer->setPosition({0, windowSize().height - size.height});
}

void ProjectEditorLayout::reset() {
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->addToParent(&m_editor, kStageZOrder);
    viewer->reset();
    if (Runtime::sharedInstance()->getSpriteCount() > 0 && m_editor.m_pCodeCanvas) {
        m_editor.m_pCodeCanvas->setZoomScale(1);
    }
    setEditorSize({dp(910), windowSize().height});
    InputDropDown::resetOverrides();
}

// Works out the whole geometry afresh and leaves the editor in the stage view, whichever view was
// on before. A caller that wants the code view must call showEditor() afterwards. The index of the
// code/stage toggle is not touched here; selectStageOnToggle() sets it.
void ProjectEditorLayout::layout() {
    ProjectEditor& e = m_editor;
    const engine::Size window = windowSize();
    Runtime* runtime = Runtime::sharedInstance();
    runtime->enableInteractions(true);
    e.m_bShowingCode = false;
    if (e.m_pDragLayer) e.m_pDragLayer->setTouchEnabled(false);

    const bool minecraft = e.isInMinecraftMode();
    const float safe = std::floor(std::max(0.f, appui::VexlorLayer::_getSafeMargin(0)));
    const float top = toolbarHeight(e);
    // The palette takes all the height below the toolbar, while the code area also gives up
    // dp(100) to the actor strip. In Minecraft mode there is no strip and that height is handed
    // back. Taking dp(n) as n, a window 768 high with a toolbar of 44 gives panel = 724 and
    // codeHeight = 624, or 724 in Minecraft mode.
    const float panel = std::floor(window.height - top);
    const float codeHeight = std::floor(window.height - top - dp(100)) + (minecraft ? dp(100) : 0);

    if (e.m_pEditLayer) e.m_pEditLayer->setVisible(false);
    _replaceStrip();

    // The palette has to be placed and sized before the strip and the canvas, because both start
    // at its right edge and read its width.
    if (e.m_pTools) {
        e.m_pTools->setVisible(!e.m_options.toolsHidden);
        e.m_pTools->setPosition({safe, 0});
        e.m_pTools->setPanelSize({dp(300), panel});
        if (e.m_options.hideCategories) e.m_pTools->showCategories(false);
    }
    if (e.m_pActors) {
        e.m_pActors->setBoxSize({std::floor(dp(400) / 3), dp(100)});
        layoutActors();
    }
    // From here on m_pActors is null in Minecraft mode, so the code below must keep testing it.
    if (minecraft) _removeStrip();

    if (e.getToolbar()) e.getToolbar()->showBackground(false);
    if (e.m_pDeleteTarget) {
        e.m_pDeleteTarget->setContentSize(window);
        e.m_pDeleteTarget->setDeleteSize({dp(300), panel});
        // safe + dp(150) is the middle of the palette's dp(300) width.
        e.m_pDeleteTarget->setDeletePosition({safe + dp(150), -panel});
    }
    if (e.m_pCodeCanvas) {
        // Without a visible palette the canvas starts at the safe margin. The dp(1) taken off its
        // position and the dp(2) added to its width let it reach dp(1) beyond each side of its
        // area: with x = 300 in a window 1024 wide it runs from 299 to 1025.
        const float x = std::floor((e.m_pTools && e.m_pTools->isVisible() ? widthOf(e.m_pTools) : 0) + safe);
        const engine::Size canvasSize{window.width - x + dp(2), codeHeight + 1};
        e.m_pCodeCanvas->setPosition({x - dp(1), 0});
        e.m_pCodeCanvas->setPanelSize(canvasSize);
        e.m_pCodeCanvas->setVisible(true);
        // The canvas reaches a little past the window's right edge and under the actor strip and its line.
        const float coveredFrom = e.m_pActors && !minecraft
                                      ? std::floor(window.height - top - dp(100)) - dp(1) - dp(1) / 2
                                      : std::floor(window.height - top);
        // The overview is told how much of the canvas is hidden at the top and at the right. In a
        // window 768 high with a toolbar of 44, the canvas is 625 high and covered from 622.5
        // upwards by the strip and its line, so 2.5 is covered at the top; at the right it is 1.
        if (CanvasOverview* overview = e.m_pCodeCanvas->getOverview()) {
            overview->setCoveredEdges(canvasSize.height - coveredFrom, x - dp(1) + canvasSize.width - window.width);
            overview->setReservedHeight(getRunStopButtonHeightWithMargins());
        }
    }

    // The hidden panel is parked a full window width to the left. showEditor() sets its scale and
    // position again before showing it, so nothing depends on this place later.
    if (e.m_pEditLayer) {
        e.m_pEditLayer->setContentSize({window.width, codeHeight});
        e.m_pEditLayer->setPosition({-window.width, 0});
        e.m_pEditLayer->setScale(kSmallScale);
    }
    // Comes to the same height in both modes, all the room below the toolbar: 624 + 100 with the
    // strip, 724 + 0 without it.
    if (e.m_pDragLayer) e.m_pDragLayer->setContentSize({window.width, codeHeight + (minecraft ? 0 : dp(100))});

    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->addToParent(&e, kStageZOrder);
    viewer->setPosition({0, 0});
    viewer->setPanelSize(window);
    // While the project runs, its actors cannot be edited on the stage.
    viewer->allowEdit(!runtime->isRunning());

    // Play and stop keep clear of a notch on the right.
    if (e.m_pPlayStopToggle) {
        const float w = widthOf(e.m_pPlayStopToggle);
        // Normally the button's centre is dp(55) from the right edge: a width of 70 gives a margin
        // of 20, and 20 + 35 = 55. A safe margin of 40 wins over the 20 and moves the centre to 75
        // from the edge.
        const float margin = std::max(dp(55) - w / 2, appui::VexlorLayer::_getSafeMargin(0));
        e.m_pPlayStopToggle->setScale(1);
        e.m_pPlayStopToggle->setPosition({window.width - margin - w / 2, dp(55)});
    }

    // The stage view's toolbar has neither the project name nor a background.
    _rebuildToolbar(false);
    e.layoutTutorials();
    // A standard dialog hangs on the editor's parent, not on the editor, so it has to be looked up
    // there; one that is open is closed by a new layout.
    if (e.getParent()) {
        if (engine::Node* dialog = e.getParent()->getChildByTag(tags::kStandardDialog)) dialog->removeFromParent();
    }
}

float ProjectEditorLayout::getRunStopButtonHeightWithMargins() const {
    const engine::MenuItemToggle* toggle = m_editor.m_pPlayStopToggle;
    if (!toggle) return 0;
    const float h = heightOf(toggle);
    // The centre of the button lies dp(55) above the bottom, which leaves dp(55) - h / 2 below it,
    // and the same is counted above. The height cancels out: whatever h is, the result is 2 *
    // dp(55). It needs no position, so layout() may ask for it before the toggle is placed.
    return h + 2 * (dp(55) - h / 2);
}

// The strip is taken off the drag layer and loses its listener while m_pActors still points at it;
// after reset() it could no longer be named to either. Calling this without a strip does nothing,
// and leaves the line as it is.
void ProjectEditorLayout::_removeStrip() {
    ProjectEditor& e = m_editor;
    if (!e.m_pActors) return;
    if (e.m_pDragLayer) e.m_pDragLayer->removeDraggable(e.m_pActors);
    e.m_pActors->setListener(nullptr);
    e.m_pActors->removeFromParent();
    e.m_pActors.reset();
    if (e.m_pActorsLine) e.m_pActorsLine->setVisible(false);
}

// Makes a new strip for each layout. It is a child of the editing panel, so it grows, shrinks and
// hides with it. It still has no size, place or selection here: layoutActors() gives it those.
void ProjectEditorLayout::_replaceStrip() {
    ProjectEditor& e = m_editor;
    _removeStrip();
    if (e.m_pActorsLine) e.m_pActorsLine->setVisible(true);
    e.m_pActors = ActorSelector::create();
    e.m_pActors->setListener(&e);
    e.m_pActors->setAnchorPoint({0, 0});
    if (e.m_pEditLayer) e.m_pEditLayer->addChild(e.m_pActors, kStripZOrder);
    if (e.m_pDragLayer) e.m_pDragLayer->addDraggable(e.m_pActors, 0);
}

// Stretches the strip from the palette's right edge to the window's, refills it and marks the
// edited actor. It reads the palette's position and width, so the palette must have been laid out
// before. Without a strip it returns and leaves the line undrawn.
void ProjectEditorLayout::layoutActors() {
    ProjectEditor& e = m_editor;
    if (!e.m_pActors) return;
    const engine::Size window = windowSize();
    const float x0 = e.m_pTools && e.m_pTools->isVisible()
                         ? std::floor(e.m_pTools->getPosition().x + widthOf(e.m_pTools))
                         : std::floor(appui::VexlorLayer::_getSafeMargin(0));
    e.m_pActors->setContentSize({std::floor(window.width - x0), dp(100)});
    e.m_pActors->refresh();
    e.m_pActors->selectSprite(e.m_pEditingSprite);
    const float y = std::floor(window.height - toolbarHeight(e) - dp(100));
    e.m_pActors->setPosition({x0, y - dp(1) / 2});
    if (e.m_pActorsLine) {
        // Each call draws the line and the gap filler anew, so what the last call drew goes first.
        // The heights used here are the ones layout() subtracts to find where the canvas is
        // covered; change both together.
        e.m_pActorsLine->clear();
        e.m_pActorsLine->drawSegment({x0, y - dp(1)}, {window.width, y - dp(1)}, dp(1) / 2,
                                     engine::ColorF(engine::Color{45, 52, 62, 255}));
        // The strip ends a fraction below the toolbar; close the gap so that the stage does not show through it.
        const float stripTop = y - dp(1) / 2 + dp(100);
        // In a window 768 high with a toolbar of 44, y is 624, the strip ends at 723.5 and the
        // toolbar begins at 724. The filler is then 0.5 + 1 = 1.5 high and reaches a little under
        // the toolbar.
        const float toolbarBottom = window.height - toolbarHeight(e);
        if (toolbarBottom > stripTop) {
            e.m_pActorsLine->drawRect({{x0, stripTop}, {window.width - x0, toolbarBottom - stripTop + 1}},
                                      engine::ColorF(e.m_pActors->getColor().withAlpha(255)));
        }
    }
}

// Empties the toolbar and fills it again for one of the two views; withName is true for the code
// view, which shows the project name and a background. The items must go first, or each switch
// would add them a second time.
void ProjectEditorLayout::_rebuildToolbar(bool withName) {
    ProjectEditor& e = m_editor;
    AppToolbar* toolbar = e.getToolbar();
    if (!toolbar) return;
    toolbar->removeAllItems();
    e.addConfiguredLeftButton();
    if (e.m_bHasTutorial && e.m_pTutorialDropdown) {
        toolbar->addButtonLeft(e.m_pTutorialDropdown);
        // The panel lies exactly over the palette.
        e.m_pTutorialDropdown->setDropdownContentSize({dp(300), std::floor(windowSize().height - toolbarHeight(e))});
    }
    if (withName && e.m_pNameNode) toolbar->addLeft(e.m_pNameNode);
    // Minecraft mode offers neither the switch between the views nor the adding of actors.
    if (!e.isInMinecraftMode()) {
        if (e.m_pCodeStageToggle) toolbar->addButtonMiddle(e.m_pCodeStageToggle);
        if (e.m_pAddButton) toolbar->addButtonRight(e.m_pAddButton);
    }
    if (SystemButton* levels = e.m_pLevels->getShownLevelsButton()) toolbar->addButtonRight(levels);
    if (e.getMainMenu()) toolbar->addButtonRight(e.getMainMenu());
    toolbar->showBackground(withName);
    toolbar->setVisible(true);
    toolbar->layout();
    // Comes after the right-hand buttons are in, because the help target's place is counted from
    // the offset they leave free.
    _placeHelp();
}

void ProjectEditorLayout::_placeHelp() {
    ProjectEditor& e = m_editor;
    AppToolbar* toolbar = e.getToolbar();
    if (!e.m_pHelpTarget || !toolbar) return;
    // It stands on the toolbar's line, left of the buttons on the right; blocks dropped above that line ask it.
    const engine::Size window = windowSize();
    // If the target is 55 high and the toolbar 44, the scale is 0.8. The bubble is the target's
    // child and would shrink with it, so it gets 1 / 0.8 = 1.25, and 0.8 * 1.25 brings it back to
    // full size.
    const float room = toolbarHeight(e);
    const float height = e.m_pHelpTarget->getContentSize().height;
    // A little smaller where the line is lower than the avatar is tall, so that it stays on the screen.
    const float scale = height > room ? room / height : 1;
    e.m_pHelpTarget->setScale(scale);
    // Its invitation keeps its own size, so that it reads as well as the rest of the screen.
    if (engine::Node* bubble = e.m_pHelpTarget->getChildByTag(HelpDropTarget::kBubbleTag)) bubble->setScale(1 / scale);
    e.m_pHelpTarget->setPosition(
        {window.width - toolbar->getNextRightOffset() - widthOf(e.m_pHelpTarget) / 2, window.height - room});
}

// Changes only the toggle's picture; neither the panel nor m_bShowingCode moves.
void ProjectEditorLayout::selectStageOnToggle() {
    if (m_editor.m_pCodeStageToggle) m_editor.m_pCodeStageToggle->setSelectedIndex(kStageIndex);
}

void ProjectEditorLayout::_toggled(engine::MenuItem* /*sender*/) {
    ProjectEditor& e = m_editor;
    if (e.getMainMenu()) e.getMainMenu()->showDropdown(false);
    // By the time this runs the toggle has already changed over, so its index is the view being
    // asked for, not the one on display.
    const bool code = e.m_pCodeStageToggle->getSelectedIndex() == kCodeIndex;
    e._showEditor(code, true);
    // A switch that could not happen (portrait) leaves the toggle showing the view that is on display.
    e.m_pCodeStageToggle->setSelectedIndex(e.m_bShowingCode ? kCodeIndex : kStageIndex);
    // Reported even when the switch was refused and the toggle was set back.
    e._onEditorStateChangedByUser(EditorStateChangeType::ModeToggled);
}

void ProjectEditorLayout::_addSelected() {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
    m_editor.addAsset();
}

// Asking for the view already on display does nothing. Otherwise the two branches mirror each
// other: drag layer, stage interactions, toolbar, help target and panel all change together, and a
// part added to one branch needs its counterpart in the other.
void ProjectEditorLayout::showEditor(bool show, bool animated) {
    ProjectEditor& e = m_editor;
    if (show == e.m_bShowingCode) return;
    // The code view needs an actor to show, so the background stands in when none is chosen. This
    // happens before the landscape test, so it takes effect even if the switch is then refused.
    if (!e.m_pEditingSprite) e.editSprite(Runtime::sharedInstance()->getBackground());
    if (!isLandscape()) return;

    const engine::Size window = windowSize();
    const engine::Point centre{window.width / 2, window.height / 2};
    engine::LayerColor* panel = e.m_pEditLayer;
    // A closing animation ends by hiding the panel. If it were left running when the user switches
    // back quickly, it would hide the panel that has just been opened.
    if (panel) panel->stopAllActions();

    if (e.m_pDragLayer) e.m_pDragLayer->cancelDrag();
    if (show) {
        // Brings back the canvas offset that closing the code view, or leaving this actor, has
        // saved on the actor.
        restoreViewState(e.m_pEditingSprite);
        e.m_pCodeStageToggle->setSelectedIndex(kCodeIndex);
        e.m_bShowingCode = true;
        if (e.m_pDragLayer) e.m_pDragLayer->setTouchEnabled(true);
        if (e.m_pActors) {
            e.m_pActors->stopAllActions();
            e.m_pActors->startPolling();
        }
        // The stage must not react to touches while the code lies over it; the other branch allows
        // them again.
        Runtime::sharedInstance()->enableInteractions(false);
        _rebuildToolbar(true);
        if (e.m_pHelpTarget) e.m_pHelpTarget->setVisible(true);
        if (e.m_pActors) e.m_pActors->selectSprite(e.m_pEditingSprite);
        runtime::ViewerLayer::sharedInstance()->hideOverlay();
        // Without a panel there is nothing to move, but the state, the toolbar and the
        // interactions have been switched by now.
        if (!panel) return;
        // A configuration may keep the whole editing panel out of sight.
        panel->setVisible(!e.m_options.studioHidden);
        // The panel grows from the centre of the window while it moves to the origin. Scale and
        // position are set first because it may have been left anywhere, by layout() or by a
        // stopped animation.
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
        // Saves the canvas offset first, so that the next opening can take it up.
        saveViewState(e.m_pEditingSprite);
        e.m_pCodeStageToggle->setSelectedIndex(kStageIndex);
        e.m_bShowingCode = false;
        if (e.m_pDragLayer) e.m_pDragLayer->setTouchEnabled(false);
        // What a script tapped in the code view set playing ends with the code view.
        VexlorSoundEngine::stopAllSounds();
        if (e.m_pActors) e.m_pActors->stopAllActions();
        Runtime::sharedInstance()->enableInteractions(true);
        _rebuildToolbar(false);
        if (e.m_pHelpTarget) e.m_pHelpTarget->setVisible(false);
        _showStageOverlay(e.m_pEditingSprite);
        if (!panel) return;
        if (animated) {
            panel->setPosition({0, 0});
            // Scaling and moving run side by side, then the panel is put at the origin and hidden.
            // It ends in the same state as without animation: small, at {0, 0} and invisible.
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

// The order matters: the old actor's canvas offset is saved while its code is still in the canvas,
// then the parts change over, and the new actor's offset is restored last, after the zoom has been
// set back to 1. Passing the actor that is already edited shows it again without saving or
// restoring an offset.
void ProjectEditorLayout::editSprite(runtime::Sprite* actor) {
    ProjectEditor& e = m_editor;
    runtime::Sprite* previous = e.m_pEditingSprite;
    if (previous && previous != actor) saveViewState(previous);
    // In the code view the frame is left alone; showEditor() puts it on the edited actor when the
    // stage returns.
    if (isLandscape() && !e.m_bShowingCode) _showStageOverlay(actor);
    showActorInParts(actor);
    e.m_pEditingSprite = actor;
    if (actor != previous) restoreViewState(actor);
}

void ProjectEditorLayout::_showStageOverlay(runtime::Sprite* actor) {
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    // A null actor ends up in the same branch as one without a node, so callers need not test for
    // it.
    const runtime::SpriteObj* node = actor ? actor->getSpriteObj() : nullptr;
    // The stage itself has no frame; nor has an actor that is not on the stage.
    if (!node || !node->getParent() || actor == Runtime::sharedInstance()->getBackground()) {
        viewer->hideOverlay();
        return;
    }
    // As a tap on the actor would: nothing while the stage cannot be edited (a run).
    viewer->selectSpriteByName(actor->getLabel());
}

// Unlike editSprite(), this does not look at the actor edited before and saves nothing on it, so
// it can be used when the actors have been replaced. An empty or unknown name selects the
// background.
void ProjectEditorLayout::selectActorByName(std::string_view name) {
    Runtime* runtime = Runtime::sharedInstance();
    runtime::Sprite* actor = name.empty() ? nullptr : runtime->getSpriteByName(name);
    m_editor.m_pEditingSprite = actor ? actor : runtime->getBackground();
    if (!m_editor.m_bShowingCode) _showStageOverlay(m_editor.m_pEditingSprite);
    showActorInParts(m_editor.m_pEditingSprite);
}

// Does not set m_pEditingSprite, and leaves saving and restoring the canvas offset to the caller.
void ProjectEditorLayout::showActorInParts(runtime::Sprite* actor) {
    ProjectEditor& e = m_editor;
    if (e.m_pActors) e.m_pActors->selectSprite(actor);
    refreshToolsForSprite(actor);
    if (e.m_pCodeCanvas) {
        e.m_pCodeCanvas->editSprite(actor);
        e.m_pCodeCanvas->setZoomScale(1);
    }
}

// An actor with the micro:bit variable gets category set 8, in Minecraft mode too. Any other
// actor, or none, gets set 1, except in Minecraft mode, where the present set stays. A set is
// changed only when it differs, but the palette is always told about the actor afterwards.
void ProjectEditorLayout::refreshToolsForSprite(runtime::Sprite* actor) {
    ProjectEditor& e = m_editor;
    if (!e.m_pTools) return;
    const bool board = actor && actor->getVariables().contains("hardware_micro_bit_id");
    if (board) {
        if (e.m_pTools->getCategories() != 8) e.m_pTools->setCategories(8);
    } else if (!e.isInMinecraftMode() && e.m_pTools->getCategories() != 1) {
        e.m_pTools->setCategories(1);
    }
    e.m_pTools->showForSprite(actor);
}

void ProjectEditorLayout::saveViewState(runtime::Sprite* actor) {
    ProjectEditor& e = m_editor;
    if (!actor || !e.m_pCodeCanvas || !e.m_pCodeCanvas->getScrollView()) return;
    // Each save replaces the actor's former state. It holds the scroll offset alone, not the zoom.
    auto* state = ProjectEditorViewState::create();
    state->setCodeCanvasViewState(e.m_pCodeCanvas->getScrollView()->getContentOffset());
    actor->setViewState(state);
}

// An actor that has no saved state keeps the place the canvas has given it.
void ProjectEditorLayout::restoreViewState(runtime::Sprite* actor) {
    ProjectEditor& e = m_editor;
    if (!actor || !e.m_pCodeCanvas || !actor->getViewState()) return;
    e.m_pCodeCanvas->returnToViewState(actor->getViewState()->getCodeCanvasViewState());
}

void ProjectEditorLayout::refreshProjectName() {
    if (!m_editor.m_pNameEditBox) return;
    m_editor.m_pNameEditBox->setText(Runtime::sharedInstance()->getTitle());
    // After setText(), because the pencil is placed by measuring the text in the box.
    _placePencil();
}

void ProjectEditorLayout::_placePencil() {
    ProjectEditor& e = m_editor;
    if (!e.m_pNameEditIcon || !e.m_pNameEditBox) return;
    // The label exists only to be measured. Its font and size must stay those that build() gives
    // the field, or the pencil would sit at the wrong distance.
    engine::Label* measure = makeLabel(e.m_pNameEditBox->getText(), dp(24), {.font = fonts::kPlain});
    const float pencil = widthOf(e.m_pNameEditIcon);
    // The pencil follows the text but stays inside the name node. With a pencil 20 wide the node
    // is 10 + 180 + 20 = 210 wide: a text of 60 puts the centre at 10 + 60 + 10 = 80, while one of
    // 250 would give 270 and is held at 200.
    const float x =
        std::min(dp(10) + widthOf(measure) + pencil / 2, e.m_pNameNode->getContentSize().width - pencil / 2);
    e.m_pNameEditIcon->setPosition({x, e.m_pNameEditBox->getContentSize().height / 2});
}

void ProjectEditorLayout::nameEditingBegan(engine::EditBox* /*box*/) {
    if (m_editor.m_pNameEditIcon) m_editor.m_pNameEditIcon->setVisible(false);
}

void ProjectEditorLayout::nameEditingEnded(engine::EditBox* box) {
    ProjectEditor& e = m_editor;
    // The pencil comes back before the tests below, so it also returns when the name was left
    // unchanged.
    if (e.m_pNameEditIcon) e.m_pNameEditIcon->setVisible(true);
    Runtime* runtime = Runtime::sharedInstance();
    // An unchanged name makes no undo step and does not mark the project as changed.
    if (!box || box->getText() == runtime->getTitle()) return;
    runtime->setTitle(box->getText());
    _placePencil();
    // Any id above 0 is a level after the first. The qualified setDirty call below goes straight
    // to Designer's version and passes over any override in ProjectEditor.
    if (runtime->getRuntimeLevelManager()->getCurrentLevelId() > 0) {
        // The name is kept in the first level's document, which this level's history does not hold: a step for it
        // would undo nothing. The first level's document takes the name, and only the project counts as changed.
        e.Designer::setDirty(true);
        e.getLevelManager()->updateProjectNameFromRuntime();
        return;
    }
    e.saveUndo();
    e.setDirty(true);
}

// Keeps a band at the bottom clear of the play button by dp(20), cutting the same amount from both
// ends so that its centre stays put. With the button's left edge at 910 the limit is 890: a band
// from 0 to 1000 overlaps by 110 and becomes 110 to 890, still centred on 500. It reads the
// button's position, so layout() must have placed it.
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
