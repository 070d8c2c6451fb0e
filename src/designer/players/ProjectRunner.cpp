/*
 * Carries out the editor's play/stop toggle: it runs the project on the stage, sends it to a board
 * or to the Minecraft service, and restores the editor at stop. A ProjectRunner is a short-lived
 * wrapper made anew for each action or callback, so whatever must last from play to stop is stored
 * in the editor. runCode saves the view and the actors or the level before any script starts, and
 * onStop brings them back once the scripts have ended.
 */
#include "designer/players/ProjectRunner.h"

#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/players/MinecraftDeploy.h"
#include "designer/strip/ActorSelector.h"
#include "editor/values/inline/InputBase.h"
#include "platform/CppUtil.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "runtime/stage/ViewerLayer.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"
#include "widgets/toolbar/AppToolbar.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kDialogDepth = 200;
constexpr int kDialogPriority = -140;
constexpr int kMicrobitProjectKind = 8;

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

bool isLandscape() {
    const Size window = windowSize();
    return window.width > window.height;
}

}

// The tutorials are laid out again after either action, since playing and stopping hide and show
// parts of the editor.
void ProjectEditor::onPlayOrStopSelected(MenuItem* sender) {
    ProjectRunner(*this).onPlayOrStopSelected(sender);
    layoutTutorials();
}

void ProjectRunner::onPlayOrStopSelected(MenuItem*) {
    if (ToolbarButtonDropdown* menu = m_editor.getMainMenu()) menu->menuDismiss();
    InputBase::dismissCurrentEditor();
    MenuItemToggle* toggle = m_editor.m_pPlayStopToggle;
    if (!toggle) return;

    // The toggle has already switched when this is called, so index 1 means that play was just
    // pressed.
    if (toggle->getSelectedIndex() == 1) {
        if (m_editor.isInMinecraftMode()) {
            if (data::CppUtil::isConnected()) {
                _deploy();
            } else {
                _tellPlainly(tr("PROJECTS_SYNCINGOFFLINE_TEXT"));
            }
            // No project runs on the stage here, so the toggle returns to play whether or not the
            // upload was queued. The reply arrives later, in _mcProjectSent.
            toggle->setSelectedIndex(0);
            return;
        }
        runtime::Sprite* board = appui::DeviceUIHelper::spriteForHardware("micro_bit");
        // Either a board sprite or the project's kind is enough. With the kind alone, board is
        // null, which is why onlyOnBoard tests it before reading its scripts.
        if (board || m_editor.m_iProjectKind == kMicrobitProjectKind) {
            // The board's code goes up first; a project whose code runs only on the board does not start here.
            const bool onlyOnBoard = project().getBackground()->getScripts().empty() &&
                                     project().getSpriteCount() < 2 && board && !board->getScripts().empty();
            // Stays empty when all code is on the board, so nothing starts here after the upload.
            // With no background scripts, a sprite count of 1 and scripts on the board,
            // onlyOnBoard is true; a count of 2 makes it false, and runCode follows.
            Callback<> uploaded;
            if (!onlyOnBoard) {
                // This runner is gone by the time the upload ends, so the callback goes through
                // the editor and makes a new one.
                uploaded = weakCall(&m_editor, [editor = &m_editor] { ProjectRunner(*editor).runCode(); });
            }
            // The guide is the left operand, so it is asked for even when onlyOnBoard is true. The
            // toggle keeps showing stop only if the guide was shown and a run is to follow.
            if (!DesignerNavigation::current().showMicrobitGuideForPlay(&m_editor, std::move(uploaded)) ||
                onlyOnBoard) {
                toggle->setSelectedIndex(0);
            }
            return;
        }
        runCode();
    } else {
        onStop();
        // Leaving comes after onStop, so scripts and hardware have been stopped by then.
        if (m_editor.m_bPlayOnly) m_editor._handleBack();
    }
}

void ProjectRunner::runCode() {
    if (!m_editor.m_pRunState) m_editor.m_pRunState = std::make_unique<RunViewState>();
    RunViewState& state = *m_editor.m_pRunState;
    // Read before showEditor(false) below changes what is showing. The same record serves every
    // run of this editor and is overwritten each time.
    state.showingCode = m_editor.m_bShowingCode;
    state.actorName = m_editor._getSelectedActorName();
    if (CodeCanvas* canvas = m_editor.getEditor()) {
        state.canvasZoom = canvas->getZoomScale();
        state.canvasOffset = canvas->getScrollView()->getContentOffset();
    }

    m_editor.showEditor(false);
    data::CppUtil::setShouldLockOrientation(true);
    project().shutdownHardwareBeforeStopping();
    // Scripts that still run from editing are ended before the level or the actors are saved, so
    // they can't change the state that stop will bring back.
    project().setPlaying(false);
    project().stopScripts();
    if (_hasLevels()) {
        // The edited level keeps its latest state in its document, to be loaded again at stop; a run always starts
        // at the first level.
        m_editor.getLevelManager()->cacheCurrentLevelIfModified(false);
        // Loading the first level replaces the stage, so the editor must not go on pointing at a
        // sprite of the level that was open.
        m_editor.m_pEditingSprite = nullptr;
        project().loadLevel(runtime::LevelSummary::kFirstLevelId, true, false, false, {});
    } else {
        _saveEditStateLegacy();
    }
    // The hardware has to be ready before the flag is triggered, because scripts may use it at
    // once.
    project().initializeHardwareBeforePlaying();
    project().setPlaying(true);
    project().triggerFlag();
    runtime::ViewerLayer::sharedInstance()->allowEdit(false);
    if (isLandscape()) {
        if (AppToolbar* toolbar = m_editor.getToolbar()) toolbar->setVisible(false);
    }
}

// The order matters: scripts and hardware stop first, then the level or the actors come back, and
// the selection and canvas follow last, since they refer to what was restored.
void ProjectRunner::onStop() {
    data::CppUtil::setShouldLockOrientation(false);
    runtime::Stage& stage = *project().getStage();
    stage.clearVisualEffect(true);
    project().setPlaying(false);
    project().stopScripts();
    appui::DeviceUIHelper::stopHardwareWhenStoppingProject();
    project().shutdownHardwareBeforeStopping();
    stage.getTileLayer()->setCamera(nullptr);
    stage.useDesignBackground(true);

    // Kept as a name, because reloading the level replaces the sprites. The sprite being edited
    // takes precedence over the strip's selection unless it is the background.
    std::string selected = m_editor._getSelectedActorName();
    if (m_editor.m_pEditingSprite && m_editor.m_pEditingSprite != project().getBackground()) {
        selected = m_editor.m_pEditingSprite->getLabel();
    }

    if (_hasLevels()) {
        // The run loaded its first level through the runtime, not through the editor, so the level
        // manager still names the edited level. With the third level open, a run starts at the
        // first and stop loads the third again.
        m_editor.loadLevel(m_editor.getLevelManager()->getCurrentLevelId(), true);
        m_editor.m_pLevels->_configureLevelsButton();
        // The level comes with a stage of its own.
        project().getStage()->getActorsLayer()->setUseRightPaddingForBgSpeechBubbles(false);
    }
    runtime::ViewerLayer::sharedInstance()->allowEdit(true);
    if (ActorSelector* strip = m_editor.m_pActors) strip->refresh();
    const RunViewState* state = m_editor.m_pRunState.get();
    // Without a recorded run the code is shown; otherwise it appears only if it was showing when
    // play was pressed.
    m_editor.showEditor(!state || state->showingCode);
    if (isLandscape()) {
        if (AppToolbar* toolbar = m_editor.getToolbar()) toolbar->setVisible(true);
    }
    runtime::Sprite::updateHardwareDiscovery();
    data::CppUtil::stopHeadingUpdates();
    // A reloaded level brings its own actors, so only a project without levels needs them put back
    // one by one.
    if (!_hasLevels()) _restoreEditStateLegacy();

    m_editor._setSelectedActorByName(selected);
    if (ToolsPalette* palette = m_editor.m_pTools) palette->showForSprite(m_editor.m_pEditingSprite);
    // The actor selected before the run is asked for last, so it takes precedence over the
    // selection at the time of the stop. Without a recorded run the earlier choice stands.
    if (state) m_editor._setSelectedActorByName(state->actorName);
    if (ActorSelector* strip = m_editor.m_pActors) strip->selectSprite(m_editor.m_pEditingSprite);
    if (CodeCanvas* canvas = m_editor.getEditor(); canvas && state) {
        // Zoom goes before offset, because the offset was read at that zoom and a later change of
        // scale could shift it.
        canvas->restoreZoomScale(state->canvasZoom);
        canvas->getScrollView()->setContentOffset(state->canvasOffset);
    }
}

void ProjectRunner::_saveEditStateLegacy() {
    m_editor.m_pEditStates = takeEditState();
}

void ProjectRunner::_restoreEditStateLegacy() {
    // Empty when no run has saved anything. As the records are cleared after use, a second stop
    // can't move actors that were edited since.
    if (m_editor.m_pEditStates.empty()) return;
    // Actors that a run removed are skipped: each record knows its own actor.
    restoreEditState(m_editor.m_pEditStates);
    m_editor.m_pEditStates.clear();
}

void ProjectRunner::_deploy() {
    // The completion holds this reference, so the editor stays alive until the reply has been
    // handled, even if its screen is closed meanwhile.
    const Ref<ProjectEditor> editor = &m_editor;
    const bool queued = MinecraftDeploy::send(
        m_editor.getProjectPath(),
        [editor](const data::HttpResponsePacket& reply) { ProjectRunner(*editor)._mcProjectSent(reply); });
    // When nothing was queued the completion never runs, so the failure has to be told here.
    if (!queued) _tellPlainly(MinecraftDeploy::kFailureText);
}

void ProjectRunner::_mcProjectSent(const data::HttpResponsePacket& response) {
    // Called for failed replies too, since finish also deletes the uploaded file from the
    // project's folder.
    const auto destination = MinecraftDeploy::finish(m_editor.getProjectPath(), &response);
    if (!destination) return _tellPlainly(MinecraftDeploy::kFailureText);
    m_editor.m_sWorldName = destination->worldName;
    const std::string command = MinecraftDeploy::connectCommand(*destination);
    // The command goes to the clipboard as well as to the guide, so that it can be pasted into the
    // game's chat.
    data::CppUtil::addToClipboard(command);
    DesignerNavigation::current().showMinecraftGuide(&m_editor, command);
}

bool ProjectRunner::_hasLevels() const {
    return m_editor.m_pLevels->_supportsLevels();
}

void ProjectRunner::_tellPlainly(std::string_view text) {
    auto* dialog =
        appui::InfoDialog::create({.buttons = appui::ConfirmButtonType::OrangeGray, .touchPriority = kDialogPriority});
    dialog->setYesNoButtonSpacing(16);
    dialog->setRelativeButtonScaling(true);
    dialog->setButtonConfiguration({false, true, false, false});
    // A child of the editor rather than of the running scene, so the dialog belongs to the editor
    // it speaks for.
    m_editor.addChild(dialog, kDialogDepth);
    dialog->showPlain({}, text, tr("TEXT_OK"));
}

}
