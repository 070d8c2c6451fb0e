#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "command/ProjectEditorCommandManager.h"
#include "designer/Designer.h"
#include "designer/EditorConfiguration.h"
#include "designer/EditorState.h"
#include "designer/ProjectBackgroundForegroundState.h"
#include "designer/RunViewState.h"
#include "designer/canvas/CodeListener.h"
#include "designer/dialogs/MVOPEPrefsData.h"
#include "designer/dnd/TrashListener.h"
#include "designer/levels/LevelNavigatorListener.h"
#include "designer/players/ProjectState.h"
#include "designer/strip/ActorSelector.h"
#include "designer/tutorial/TutorialToolWindowListener.h"
#include "editor/media/MediaListeners.h"
#include "engine/core/Ref.h"
#include "engine/ui/EditBox.h"

namespace engine {
class DrawNode;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemToggle;
class Sprite;
}

namespace data {
class ProjectItem;
}

namespace editor {

class ActorSelector;
class CodeCanvas;
class DeleteDropTarget;
class DragLayer;
class EdittimeLevelManager;
class HelpDropTarget;
class ToolsPalette;
class ProjectEditorLayout;
class ProjectEditorActors;
class ProjectEditorMenu;
class ProjectSaver;
class ProjectSaveDialog;
class ProjectEditorLevels;
}
class TutorialDropdown;
class TutorialToolWindow;
namespace editor {

/// The block-coding editor of one project: actor strip, block palette, script canvas, stage, play/stop and a toolbar
/// with the project's name and a menu. The router makes it with `create`, puts it in the hub and calls `start()`.
///
/// Its named operations stay here; the work lies with collaborators that each read alone: `ProjectEditorLayout`
/// (geometry, the two views, selection), `ProjectEditorActors` (actors and assets), `EditorConfiguration` (a
/// project's "config.json"), `ProjectEditorMenu` (the menu, undo and redo) and `ProjectSaver` (leaving, saving and
/// the background).
///
/// The parts it holds talk back through `editor::Designer` (reached through the hub): `setDirty(true)` then
/// `saveUndo()` after each change, `onSpriteSelected` when the user picks an actor, `getEditingSprite` for the actor
/// whose scripts are shown.
class ProjectEditor : public Designer,
                      public engine::EditBoxDelegate,
                      public CodeListener,
                      public ActorSelectorListener,
                      public TrashListener,
                      public MVOProjectEditorPrefsDialogListener,
                      public MediaChooserListener,
                      public vxlrapp::editor::LevelNavigatorListener,
                      public TutorialToolWindowListener {
public:
    /// The five flags, in order: play only (start at once, never save), requires Bluetooth LE, start with paint, send
    /// on save, save with tutorial. Null when the screen cannot be made.
    static ProjectEditor* create(std::string_view projectDir, bool playOnly, bool requiresBLE, bool startWithPaint,
                                 std::unique_ptr<ProjectBackgroundForegroundState> state, bool sendOnSave,
                                 bool saveWithTutorial);
    bool init(std::string_view projectDir, bool playOnly, bool requiresBLE, bool startWithPaint,
              std::unique_ptr<ProjectBackgroundForegroundState> state, bool sendOnSave, bool saveWithTutorial);
    ProjectEditor();
    ~ProjectEditor() override;

    /// Loads the project and prepares the editor. False when the project's document could not be read.
    bool start();

    std::string logId() const override { return "projecteditor"; }

    // Designer

    void reset() override;
    void layout() override;
    void editSprite(runtime::Sprite* actor) override;
    void onSpriteSelected(runtime::Sprite* actor) override;
    runtime::Sprite* getEditingSprite() override;
    CodeCanvas* getEditor() override { return m_pCodeCanvas; }
    ActorSelector* getActors() override { return m_pActors; }
    ToolsPalette* getTools() override { return m_pTools; }
    DragLayer* getDragLayer() override { return m_pDragLayer; }
    void configure(const util::JsonValue& document) override;
    void showEditor(bool show) override;
    void onEditorViewSwitchedByUser() override;
    void showProperties() override;
    void showController(bool show) override;
    bool currentCharacterIsBuildable() override;
    void showCharacterBuilder() override;
    void showPlayStop(bool visible) override;
    void addAsset() override;
    /// The media chooser's draw entry: the paint editor on a blank picture, whose drawing becomes a new actor.
    void onMediaChooserPaintSelected() override;
    /// An actor described as the media chooser describes a theme's actor; see `EditorHost::addMediaActor`.
    bool addMediaActor(engine::Dictionary* actor);
    /// An actor already on the stage: it becomes the edited one, and the project is marked changed with an undo step.
    void addSprite(runtime::Sprite* actor);
    void deleteCurrentActor() override;
    void cloneCurrentActor() override;
    void setDirty(bool dirty) override;
    void saveUndo() override;
    void settleDrags() override;
    void onAppEnterBackground() override;
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

    // The screen

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    void onPrepareOptionsMenu() override;
    bool onMenuItemSelected(int id) override;

    // What the parts report

    void detachBlock(AttachSpecs specs, runtime::Block* block) override;
    void attachBlock(AttachSpecs specs, runtime::Block* block) override;
    void valueChanged(runtime::Label* label, runtime::BlockValue* value) override;
    void onActorSelectorCodeDropped(runtime::Block* copy, DragObject* payload, int index) override;
    bool isPalette(const Draggable* view) override;
    void variableUndefined(const std::string& name) override;
    void functionUndefined(const std::string& name) override;
    void onProjectEditorPrefsDialogApply(MVOPEPrefsData data) override;

    // The project-name field

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    // Selection

    runtime::Sprite* getSelectedActor() const { return m_pEditingSprite; }
    ProjectEditorActors& getActorOps() const { return *m_pActorOps; }
    bool isBackgroundSelected() const;
    void updateView();
    void _setSelectedActorByName(std::string_view name);
    std::string _getSelectedActorName() const;
    bool isShowingCode() const { return m_bShowingCode; }
    void _showEditor(bool show, bool animated);

    // Undo

    command::ProjectEditorCommandManager* _getCommandManager();
    void initUndoIfNecessary();
    void undoButtonPressed();
    void redoButtonPressed();

    // Leaving and saving

    void _handleBack();
    bool _isProjectOrLevelsDirty() const;
    /// The save dialog's two answers.
    void _handleSaveDialogYes(ProjectSaveDialog* dialog);
    void _handleSaveDialogNo(ProjectSaveDialog* dialog);
    /// Copies the dialog's title, tags and tutorial choice into the project, then saves it for leaving.
    std::string _updateAndSaveProject(ProjectSaveDialog* dialog, bool dropTutorial);
    /// The project's new folder when saving moved it out of the temporary projects, else empty. A failed write
    /// leaves the editor dirty and answers empty; `lastSaveFailed` then tells.
    std::string saveProject();
    std::string saveProjectAndRemoveCourseMarker();
    bool lastSaveFailed() const { return m_bSaveFailed; }
    /// The last save wrote the project, but it could not join the user's projects and waits among the temporary
    /// ones, marked as saved, until it can.
    bool lastSaveKeptAside() const { return m_bSaveKeptAside; }
    void reopenPaintEditorOnAppEnterBackgroundIfNecessary();

    // Facts

    const std::string& getProjectPath() const { return m_sProjectDir; }
    std::string _getProjectDir() const;
    virtual std::string _getAssetDir() const;
    bool isInMinecraftMode() const { return (m_iProjectKind & 2) != 0; }
    bool isPlayOnly() const { return m_bPlayOnly; }
    int getProjectKind() const { return m_iProjectKind; }
    bool isStarted() const { return m_bStarted; }
    const EditorOptions& getOptions() const { return m_options; }
    ProjectBackgroundForegroundState* getBackgroundState() const { return m_pBackgroundState.get(); }
    engine::LayerColor* getEditLayer() const { return m_pEditLayer; }
    engine::MenuItemToggle* getCodeStageToggle() const { return m_pCodeStageToggle; }
    engine::MenuItemToggle* getPlayStopToggle() const { return m_pPlayStopToggle; }
    /// The play button's height with its margins above and below: the canvas's overview stays clear of it.
    float getRunStopButtonHeightWithMargins() const;

    // Levels

    ProjectEditorLevels& getLevels() { return *m_pLevels; }
    EdittimeLevelManager* getLevelManager() const;
    bool loadLevel(int levelId, bool force);
    void _editLevel(int levelId);
    int getNumLevels() const;
    /// The name of the level that stays when levels are switched off.
    std::string getFirstLevelName() const;
    void _enableLevels(bool on);
    void _promptForNewLevelName();
    void onLevelNavigstorEditLevel(int levelId) override;
    void onLevelNavigatorBack(int levelId) override;
    /// Builds the toolbar of the view on display again.
    void layoutToolbar();
    // The step tutorial (its panel drops from the toolbar over the palette)

    bool hasTutorial() const { return m_bHasTutorial; }
    bool isTutorialClosed() const { return m_bTutorialClosed; }
    bool isOffTrack() const { return m_bOffTrack; }
    int getNumTutorialSteps() const;
    int getCurrentTutorialStep() const;
    void advanceTutorial();
    void advanceTutorialTo(int index);
    EditorState getEditorState() const;
    void onTutorialStepChanged();
    void onTutorialDone();
    void onTutorialPlay();
    void onTutorialToolWindowCodeDropped(DragObject* drag) override;
    void selectBackground();
    void scrollToScript(runtime::Block* block);
    void blink(runtime::Block* block, int endWebId);
    void syncIDEWithTutorial();
    void layoutTutorials();
    void _onEditorStateChangedByUser(int change);
    void afterUserTogglesTutorial(engine::MenuItem* sender);
    void simulateOnEnterForTutorials();
    void _refreshHelpUI();
    TutorialToolWindow* getTutorialWindow() const;
    TutorialDropdown* getTutorialDropdown() const;

    /// The play/stop toggle's action: runs or stops the project. Defined with the run and stop of the editor.
    void onPlayOrStopSelected(engine::MenuItem* sender);

protected:
    void _adjustBottomControlRect(engine::Rect& band) const override;

    // Hooks for editors that derive from this one.

    virtual void afterOnEnter() {}
    virtual void afterOnEnterTransitionDidFinish() {}
    virtual void afterStart();
    virtual void _handleBackWhenClean();
    virtual void _handleBackWhenDirty();
    virtual bool shouldLoadCharactersInBackground() const { return !isInMinecraftMode(); }
    virtual void afterOnTutorialStepChanged() {}
    virtual void afterOnTutorialDone() {}
    /// The save on going to the background has written the project into `folder`.
    virtual void afterSaveOnGoingAway(const std::string& /*folder*/) {}
    /// That save moved the project to `dir`: a new editor opens it there and shows what `state` remembers.
    virtual void _reopenMovedProject(const std::string& dir, std::unique_ptr<ProjectBackgroundForegroundState> state);
    /// While set, back does nothing: the editor is on its way out.
    void _setSaved(bool saved) { m_bSaved = saved; }
    /// What the user last chose to keep, put aside before a save that they did not ask for (as on going to the
    /// background), and put back or dropped once they have answered.
    void _keepChosenVersion(bool changed);
    /// Such a save: it deletes no media, which the version put aside may name.
    std::string _saveUnasked();
    void _dropChosenVersion();
    void _restoreChosenVersion();

private:
    friend class ProjectEditorLayout;
    friend class ProjectEditorActors;
    friend class EditorConfiguration;
    friend class ProjectEditorMenu;
    friend class ProjectSaver;
    friend class ProjectRunner;
    friend class ProjectEditorLevels;

    void _buildMenu();
    void _buildParts();
    void _addDefaultBlocks();
    void _buildTutorial();
    void _startTutorial();

    std::unique_ptr<ProjectBackgroundForegroundState> m_pBackgroundState;
    std::unique_ptr<RunViewState> m_pRunState;
    /// The stage and the actors as they were when a run began, put back at stop (projects without levels).
    ProjectStates m_pEditStates;
    std::string m_sProjectDir;
    std::string m_sWorldName;

    engine::Ref<engine::LayerColor> m_pEditLayer;
    engine::Ref<ToolsPalette> m_pTools;
    engine::Ref<ActorSelector> m_pActors;
    runtime::Sprite* m_pEditingSprite = nullptr;  // not held: the runtime owns its actors
    engine::Ref<CodeCanvas> m_pCodeCanvas;
    engine::Ref<engine::DrawNode> m_pActorsLine;
    engine::Ref<engine::MenuItemToggle> m_pCodeStageToggle;
    engine::Ref<DragLayer> m_pDragLayer;
    engine::Ref<DeleteDropTarget> m_pDeleteTarget;
    engine::Ref<HelpDropTarget> m_pHelpTarget;
    engine::Ref<engine::MenuItemToggle> m_pPlayStopToggle;
    engine::Ref<engine::Menu> m_pPlayStopMenu;
    engine::Ref<engine::MenuItem> m_pAddButton;
    engine::Ref<engine::Node> m_pNameNode;
    engine::Ref<engine::EditBox> m_pNameEditBox;
    engine::Ref<engine::Sprite> m_pNameEditIcon;
    command::ProjectEditorCommandManager m_commandManager;
    engine::Ref<data::ProjectItem> m_pSendItem;

    std::unique_ptr<ProjectEditorLayout> m_pLayout;
    std::unique_ptr<ProjectEditorActors> m_pActorOps;
    std::unique_ptr<ProjectEditorMenu> m_pMenu;
    std::unique_ptr<ProjectSaver> m_pSaver;
    std::unique_ptr<ProjectEditorLevels> m_pLevels;
    engine::Ref<TutorialToolWindow> m_pTutorialWindow;
    engine::Ref<TutorialDropdown> m_pTutorialDropdown;

    int m_iProjectKind = 1;  ///< the palette's category mask: 1 ordinary, 2 Minecraft, 8 micro:bit
    bool m_bSendOnSave = false;
    bool m_bSaved = false;
    bool m_bSaveFailed = false;
    bool m_bSaveKeptAside = false;
    /// A save that the user did not ask for is under way: it deletes no media.
    bool m_bSavingUnasked = false;
    /// What the user last chose to keep, put aside by the first save that they did not ask for; empty until then.
    std::string m_sChosenVersion;
    bool m_bStarted = false;
    bool m_bShowingCode = false;
    bool m_bActorModified = false;
    bool m_bPlayOnly = false;
    bool m_bTutorialClosed = true;
    bool m_bHasTutorial = false;
    bool m_bOffTrack = false;
    bool m_bRequiresBLE = false;
    bool m_bStartWithPaint = false;
    bool m_bSaveWithTutorial = false;
    bool m_bLoadFailed = false;
    EditorOptions m_options;
};

}
