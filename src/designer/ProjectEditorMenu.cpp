/*
 * Fills the editor's main menu, keeps its entries in step with the editor's state and carries out
 * the chosen one. The ids given to the entries in build() are the ones prepare() shows or enables
 * and select() acts on, so a new entry needs a place in each. Undo and redo replace the project's
 * actors, which is why the editor's selection is found again by name afterwards. The preferences
 * are read by one method, both to fill the dialog and to tell which of its answers are changes.
 */
#include "designer/ProjectEditorMenu.h"

#include "command/ProjectEditorCommandManager.h"
#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorLayout.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dialogs/MVOProjectEditorPrefsDialog.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/strip/ActorSelector.h"
#include "platform/Settings.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/stage/ViewerLayer.h"

using runtime::Runtime;

namespace editor {

// Entries are added whether or not they fit the moment; prepare() hides or disables those that do
// not.
void ProjectEditorMenu::build() {
    ProjectEditor& e = m_editor;
    e.addMenuItem(Undo, "ide/label-undo.png", tr("MENULABEL_UNDO_TEXT"));
    e.addMenuItem(Redo, "ide/label-redo.png", tr("MENULABEL_REDO_TEXT"));
    e.addSeparator();
    e.addMenuItem(Rearrange, "ide/label-rearrange-code.png", tr("MENULABEL_REARRANGE_TEXT"));
    e.addMenuItem(Copy, "ide/label-copy.png", tr("MENULABEL_COPY_TEXT"));
    e.addMenuItem(ResetActors, "ide/label-reset-actors.png", tr("MENULABEL_RESETACTORS_TEXT"));
    e.addMenuItem(AddLevel, "ide/label-create.png", tr("MENULABEL_ADD_A_LEVEL_TEXT"));
    e.addSeparator();
    e.addMenuItem(Preferences, "ide/label-blank.png", tr("MENULABEL_PREFERENCES_TEXT"));
    e.addMenuItem(Devices, "ide/label-blank.png", tr("MENULABEL_DEVICES_TEXT"));
    e.addMenuItem(Microbit, "ide/label-blank.png", tr("MENULABEL_MICROBIT_TEXT"));
}

// Swaps the two device guides for the Minecraft one, which build() does not add.
void ProjectEditorMenu::useMinecraftGuide() {
    m_editor.removeMenuItem(Devices);
    m_editor.removeMenuItem(Microbit);
    m_editor.addMenuItem(Minecraft, "ide/label-blank.png", tr("MENULABEL_MINECRAFT_TEXT"));
}

void ProjectEditorMenu::_closeDropdown() {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
}

// Undo and redo stay in sight and are only disabled, while the other entries come and go with the
// view, the selection and the devices. The menu is laid out last, once it is settled which entries
// are visible.
void ProjectEditorMenu::prepare() {
    ProjectEditor& e = m_editor;
    ToolbarButtonDropdown* menu = e.getMainMenu();
    if (!menu) return;
    command::ProjectEditorCommandManager* history = e._getCommandManager();
    menu->setMenuItemEnabled(Undo, history->canUndo());
    menu->setMenuItemEnabled(Redo, history->canRedo());
    const bool code = e.isShowingCode();
    menu->setMenuItemVisible(ResetActors, !code);
    // Lines of code lay themselves out.
    menu->setMenuItemVisible(Rearrange, code && !(e.getEditor() && e.getEditor()->getConfig().isLineLayoutStyle()));
    // Only an actor other than the background can be copied, and only from the stage view.
    // select() tests the actor again before it copies.
    menu->setMenuItemVisible(Copy, !code && e.getSelectedActor() && !e.isBackgroundSelected());
    menu->setMenuItemVisible(Preferences, data::AppFeatureFlags::appSupportsLineEditingMode());
    menu->setMenuItemVisible(AddLevel, !e.isInMinecraftMode());

    // The guides show for the devices that the project's actors stand for.
    const std::vector<std::string> devices = appui::DeviceUIHelper::getHardwareIds();
    const bool microbit = appui::DeviceUIHelper::hasMicrobit(devices);
    // The micro:bit has a guide of its own, so it does not count here: one id that is a micro:bit
    // gives 1 > 1 and hides the entry, a second device gives 2 > 1 and shows it. Without devices 0
    // > 0 hides it too.
    menu->setMenuItemVisible(Devices, devices.size() > (microbit ? 1u : 0u));
    menu->setMenuItemVisible(Microbit, microbit && VexlorI18N::isEnglish());
    menu->layout();
}

// Returns true when the id is known, even if there was nothing to do, such as a rearrange without
// a canvas; false means that the id belongs to no entry here. Undo and redo close the menu inside
// undoOrRedo().
bool ProjectEditorMenu::select(int id) {
    ProjectEditor& e = m_editor;
    switch (id) {
        case Back: e._handleBack(); return true;
        case Undo: undoOrRedo(true); return true;
        case Redo: undoOrRedo(false); return true;
        case Rearrange:
            _closeDropdown();
            if (!e.getEditor()) return true;
            e.getEditor()->layout(Layout::TwoColumns, 40, 40, 250, true);
            // The undo step is saved after the blocks have moved, as it is after a change of the
            // project's name.
            e.saveUndo();
            e.setDirty(true);
            return true;
        case Copy:
            _closeDropdown();
            if (e.getSelectedActor() && !e.isBackgroundSelected()) e.cloneCurrentActor();
            return true;
        case ResetActors: {
            _closeDropdown();
            Runtime* runtime = Runtime::sharedInstance();
            for (int i = runtime->getSpriteCount() - 1; i >= 0; --i) runtime->getSprite(i)->bringIntoView();
            // The actors have moved: without this, leaving would lose it.
            e.setDirty(true);
            return true;
        }
        case Devices:
            _closeDropdown();
            DesignerNavigation::current().showPairingGuide(&e);
            return true;
        case Microbit:
            _closeDropdown();
            DesignerNavigation::current().showMicrobitGuide(&e);
            return true;
        case AddLevel:
            _closeDropdown();
            e._promptForNewLevelName();
            return true;
        case Minecraft:
            _closeDropdown();
            showMinecraftGuide();
            return true;
        case Preferences:
            _closeDropdown();
            showPreferences();
            return true;
        case Nothing: _closeDropdown(); return true;
        default: return false;
    }
}

void ProjectEditorMenu::showMinecraftGuide() {
    ProjectEditor& e = m_editor;
    // Before any deploy there is no world to connect to, and the guide tells how to run a project instead.
    std::string command;
    if (!e.m_sWorldName.empty())
        command = "/connect " + platform::Settings::current().minecraftConnectHost + "/" + e.m_sWorldName;
    // The command stays empty without a world name; with host H and world W it reads "/connect
    // H/W".
    DesignerNavigation::current().showMinecraftGuide(&e, command);
}

// Without metadata, levels and line editing count as off; without a sound policy, sounds count as
// on.
MVOPEPrefsData ProjectEditorMenu::currentPrefs() const {
    const ProjectEditor& e = m_editor;
    MVOPEPrefsData data;
    runtime::ProjectMetadata* metadata = Runtime::sharedInstance()->getProjectMetadata();
    data.m_bLevels = metadata && metadata->m_bShowLevelEditor;
    data::SoundPolicy* policy = Studio::sharedInstance()->getCurrentSoundPolicy();
    data.m_bUISounds = policy ? policy->allowSounds() : true;
    data.m_bLineEditing = metadata && metadata->m_codeCanvasConfig.isLineLayoutStyle();
    (void)e;
    return data;
}

void ProjectEditorMenu::showPreferences() {
    ProjectEditor& e = m_editor;
    MVOProjectEditorPrefsDialog* dialog = MVOProjectEditorPrefsDialog::create(&e, currentPrefs());
    if (!dialog) return;
    // The dialog dies with the editor, or before it; it never calls a listener that has gone.
    dialog->setListener(&e);
    e.addChild(dialog, depth::kDialog);
}

// Acts only on values that differ from the present ones, so confirming the dialog unchanged does
// not mark the project as changed.
void ProjectEditorMenu::applyPrefs(const MVOPEPrefsData& data) {
    ProjectEditor& e = m_editor;
    const MVOPEPrefsData now = currentPrefs();
    runtime::ProjectMetadata* metadata = Runtime::sharedInstance()->getProjectMetadata();
    if (data.m_bLevels != now.m_bLevels && data::AppFeatureFlags::appSupportsLevels() && !e.isInMinecraftMode() &&
        metadata) {
        // Switching them off goes back to the first level and drops the others at the next save.
        e._enableLevels(data.m_bLevels);
        // The flag must be set before the level manager is told to take over the runtime's
        // metadata, or it would take the old value.
        metadata->m_bShowLevelEditor = data.m_bLevels;
        if (EdittimeLevelManager* levels = e.getLevelManager()) levels->updateProjectMetadataFromRuntime();
        e.setDirty(true);
    }
    // Sounds belong to the studio's policy and not to the project, so the project is not marked as
    // changed.
    if (data.m_bUISounds != now.m_bUISounds) {
        if (data::SoundPolicy* policy = Studio::sharedInstance()->getCurrentSoundPolicy()) {
            policy->changePolicy(data.m_bUISounds);
        }
    }
    if (data.m_bLineEditing != now.m_bLineEditing && metadata) {
        metadata->m_codeCanvasConfig.enableLineLayoutStyle(data.m_bLineEditing);
        // The canvas is told after the configuration holds the new style.
        if (e.getEditor()) e.getEditor()->_onPrefsChanged();
        e.setDirty(true);
    }
}

// Name and edit permission are noted before the history runs, because the actors are replaced and
// the viewer is reset on the way. Afterwards the parts are brought up to date in turn: stage,
// strip, selection, project name.
void ProjectEditorMenu::undoOrRedo(bool undo) {
    ProjectEditor& e = m_editor;
    _closeDropdown();
    const std::string actorName = e._getSelectedActorName();
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    const bool allowEdit = viewer->isAllowEdit();
    command::ProjectEditorCommandManager* history = e._getCommandManager();
    // With nothing to undo or redo, closing the menu is all that happens.
    if (undo ? !history->canUndo() : !history->canRedo()) return;
    undo ? history->undo() : history->redo();

    // The restored snapshot has new actors and blocks: find the edited one again by its name.
    viewer->reset();
    // Puts back the permission from before the reset, so that an undo does not alter whether the
    // stage can be edited.
    viewer->allowEdit(allowEdit);
    if (e.m_pActors) e.m_pActors->refresh();
    // In the code view the stage must stay untouchable, as showEditor() has left it.
    if (e.isShowingCode()) Runtime::sharedInstance()->enableInteractions(false);
    e._setSelectedActorByName(actorName);
    // m_pEditingSprite is read only after the selection by name, since the pointer from before the
    // undo belongs to the replaced actors.
    if (e.m_pActors) e.m_pActors->selectSprite(e.m_pEditingSprite);
    // The title may have changed with the step, so the field and its pencil are set again.
    e.m_pLayout->refreshProjectName();
    e.setDirty(true);
}

}
