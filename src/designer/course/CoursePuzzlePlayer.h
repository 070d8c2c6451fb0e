#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/courses/CourseProgressManager.h"
#include "data/mcaddons/MCWorlds.h"
#include "data/net/HttpPackets.h"
#include "designer/Designer.h"
#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/stage/StageMessageBox.h"

namespace runtime {
class Block;
}

namespace editor {

class PuzzleActorSelector;
class PuzzleConfigurator;

/// The screen on which a learner works through one course module of the puzzle kinds: an introduction, a sandbox or a
/// puzzle. The stage fills the screen; an editor panel (actor column, palette, script canvas) slides in from the
/// left; play/stop sits at the bottom right and the main menu at the top right.
///
/// The player never judges a solution: it tells the puzzle's own scripts to set up, check and reset
/// ("vexlor.setup", "vexlor.validate", "vexlor.reset") and acts on the messages they send back. A message that
/// leaves the screen is recorded once and acted on after the frame, never inside the script that sent it.
class CoursePuzzlePlayer : public Designer, public data::MyMCWorldManagerListener {
public:
    /// Tags and depths on the player.
    static constexpr int kEndOfModuleDialogTag = 501;
    static constexpr int kHelpOverlayTag = 1193046;
    static constexpr int kFlashFirstTag = 1127489859;
    static constexpr int kFlashSecondTag = 2019902345;
    static constexpr int kOverlayDepth = 10;
    static constexpr int kStandardDialogTag = 65450;
    static constexpr int kRuntimeDialogTag = 65453;
    static constexpr int kMenuTouchPriority = -129;
    static constexpr int kDialogTouchPriority = -140;

    static CoursePuzzlePlayer* create(data::CourseProgressManager* progress) {
        return engine::create<CoursePuzzlePlayer>(progress);
    }
    using Designer::init;
    bool init(data::CourseProgressManager* progress);
    CoursePuzzlePlayer();
    ~CoursePuzzlePlayer() override;

    /// Loads the module's project and configuration. False when either cannot be read: the player then stays empty.
    bool start();

    // Designer

    void reset() override;
    void layout() override;
    std::string logId() const override { return "coursepuzzleplayer"; }
    void editSprite(runtime::Sprite* actor) override;
    runtime::Sprite* getEditingSprite() override;
    CodeCanvas* getEditor() override { return m_pCodeCanvas; }
    ActorSelector* getActors() override { return nullptr; }
    ToolsPalette* getTools() override { return m_pTools; }
    DragLayer* getDragLayer() override { return m_pDragLayer; }
    void configure(const util::JsonValue& document) override;
    void showEditor(bool show) override { displayEditor(show, true); }
    void showProperties() override {}
    void showPlayStop(bool) override {}
    void addAsset() override {}
    void deleteCurrentActor() override {}
    void cloneCurrentActor() override {}
    PuzzleActorSelector* getPuzzleActors() const { return m_pPuzzleActors; }
    /// The actor's own palette, else the puzzle's.
    const std::vector<engine::Ref<runtime::Block>>& _getPaletteForActor(std::string_view name) const;
    void _installPalette(const std::vector<engine::Ref<runtime::Block>>& blocks);
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

    // The screen

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    /// Also takes down a flash that was still on: it lies on the hub, and its actions are gone.
    void cleanup() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override { menuClick(nullptr); }
    bool shouldShowToolbar() const override { return false; }
    bool shouldShowDefaultContextMenu() const override { return false; }

    // The editor panel

    void displayEditor(bool show, bool animated);
    void setEditorSize(engine::Size size);
    engine::Size getEditorSize() const;
    void showChrome(bool show);
    bool isChromeVisible() const { return m_bChromeVisible; }
    void showDecorations(bool show);
    void showNewInfo(bool show);
    void showIntroHelp(engine::MenuItem* sender);
    engine::Layer* getEditLayer() const { return m_pEditLayer; }
    engine::Sprite* getSlider() const { return m_pSlider; }
    bool isEditorShown() const { return m_bEditorShown; }
    void setDebugText(std::string_view text);
    void setPlayActive(bool play);
    void _showRunStopButtonFromContextMenu(bool visible);
    void showMessageArea();

    // The menu, the selectors and the keys

    void menuClick(engine::MenuItem* sender);
    void hideMenu(engine::Node* sender, bool animated);
    void menuBackgroundClick(engine::Node* sender);
    void backSelected(engine::MenuItem* sender);
    void homeSelected(engine::MenuItem* sender);
    void restartSelected(engine::MenuItem* sender);
    void soundSelected(engine::MenuItem* sender);
    void helpSelected(engine::MenuItem* sender);
    void debugSelected(engine::MenuItem* sender);
    void blockViewSelected(engine::MenuItem* sender);
    void javascriptViewSelected(engine::MenuItem* sender);
    void pythonViewSelected(engine::MenuItem* sender);
    void swiftViewSelected(engine::MenuItem* sender);
    void timescaleNormalSelected(engine::MenuItem* sender);
    void timescaleFasterSelected(engine::MenuItem* sender);
    void timescaleFastestSelected(engine::MenuItem* sender);
    void _confirmBack();
    void _confirmHome();
    void _confirmRedo();

    // Running and judging

    void playSelected(engine::MenuItem* toggle);
    void onShowStartMessage();
    void onStartPlayingFromDialog();
    void dismissDialog();
    void _startPlaying();
    void doneClick(engine::MenuItem* sender);
    void stop();
    void showFlashAnimation(std::string_view first, std::string_view second, void (CoursePuzzlePlayer::*done)());
    void _successDone();
    void _failDone();
    /// One count per counted script, under its name or step, and "total".
    std::map<std::string, int> countBlocksVisible() const;
    void dismissClicked();
    void homeClicked();
    void redoClicked();
    void nextClicked();
    void _nextPuzzle();
    void removeEndOfModuleDialog();

    // Facts, for the parts and for tests

    data::CourseModule* getModule() const { return m_pModule; }
    data::CourseProgressManager* getProgress() const { return m_pProgress; }
    const std::vector<std::string>& getActorsInPlay() const { return m_vActorsInPlay; }
    const std::vector<std::string>& getEditableActors() const { return m_vEditableActors; }
    bool areActorsAllowed() const { return m_bActorsAllowed; }
    bool isResultShown() const { return m_bResultShown; }
    int getStars() const { return m_iStars; }
    int getHintsUsed() const { return m_iHintsUsed; }
    int getIdealBlocks() const { return m_iIdealBlocks; }
    float getEditorWidth() const { return m_fEditorWidth; }
    bool isLeaving() const { return m_bLeaving; }
    engine::MenuItemToggle* getPlayToggle() const { return m_pPlayToggle; }
    engine::Menu* getMenuButtons() const { return m_pMenuButtons; }
    engine::Layer* getMenuLayer() const { return m_pMenuLayer; }
    engine::Menu* getSpeedMenu() const { return m_pSpeedMenu; }
    engine::Menu* getCodingLanguageMenu() const { return m_pCodingLanguageMenu; }
    engine::MenuItemToggle* getSoundToggle() const { return m_pSoundToggle; }
    engine::MenuItem* getHintButton() const { return m_pHintButton; }

protected:
    void _adjustBottomControlRect(engine::Rect& band) const override;

private:
    friend class PuzzleConfigurator;

    /// Where a message from the scripts leads once the frame is over.
    enum class Exit { None, Next, Complete };

    void _buildSelectors();
    void _buildMenu();
    void _leaveExecutionView();
    void _followPanelWithHand(bool shown);
    /// `setPlaying`, stop every script, the flag, and "vexlor.reset": the puzzle starts over.
    void _restartPuzzle();
    void _saveMessageBox();
    void _restoreMessageBox();
    void _success(Argument score);
    /// Acts on a recorded exit after the scheduler's frame.
    void _scheduleExit(Exit exit);
    void _runExit();
    void _selectView(int codeType, engine::MenuItemToggle* own, std::string_view preference, bool store);
    void _selectSpeed(int index, bool store);
    void _showHelpOverlay(Argument count);

    // Minecraft: the learner's program deployed as a mod, and the world that the puzzle names

    /// How a deploy reports: normally, to the scripts, or as an empty project that fails silently.
    enum class DeployMode { Normal = 0, Silent = 1, Clear = 2 };
    void _sendMcProject();
    void _mcProjectSent(const std::string& folder, const data::HttpResponsePacket* response);
    void _broadcastModDeployed();
    void _openWorld(Argument url);
    void _installAddon();
    void _onGrantPermissionsDialogDismissed();
    void _onInstallDialogDismissed() {}
    void onMyMCWorldReceived(bool) override {}
    void _showDeployMessage(std::string_view text);

public:
    const std::string& getConnectCommand() const { return m_sConnectCommand; }
    const std::string& getWorldUrl() const { return m_sWorldUrl; }
    data::MyMCWorldManager* getWorldManager() const { return m_pWorldManager; }

private:
    engine::Ref<data::CourseModule> m_pModule;
    engine::Ref<data::CourseProgressManager> m_pProgress;
    std::vector<std::string> m_vActorsInPlay;
    engine::Ref<DragLayer> m_pDragLayer;
    engine::Ref<CodeCanvas> m_pCodeCanvas;
    engine::Ref<PuzzleActorSelector> m_pPuzzleActors;
    engine::Ref<ToolsPalette> m_pTools;
    engine::Ref<engine::Menu> m_pDoneMenu;
    engine::Ref<engine::Menu> m_pMainMenuButton;
    engine::Ref<engine::Sprite> m_pSlider;
    engine::Ref<engine::MenuItemToggle> m_pSoundToggle;
    engine::Ref<engine::MenuItem> m_pSoundOnItem;
    engine::Ref<engine::MenuItem> m_pSoundOffItem;
    engine::Ref<engine::MenuItemToggle> m_pPlayToggle;
    engine::Ref<engine::Menu> m_pPlayMenu;
    engine::Ref<engine::MenuItem> m_pPlayItem;
    engine::Ref<engine::MenuItem> m_pStopItem;
    engine::Ref<engine::MenuItem> m_pHintButton;
    engine::Ref<engine::Menu> m_pCodingLanguageMenu;
    engine::Ref<engine::MenuItemToggle> m_pBlockViewToggle;
    engine::Ref<engine::MenuItemToggle> m_pJavascriptToggle;
    engine::Ref<engine::MenuItemToggle> m_pPythonToggle;
    engine::Ref<engine::MenuItemToggle> m_pSwiftToggle;  // there is no Swift view: stays null
    engine::Ref<engine::Menu> m_pSpeedMenu;
    engine::Ref<engine::MenuItemToggle> m_pNormalToggle;
    engine::Ref<engine::MenuItemToggle> m_pFasterToggle;
    engine::Ref<engine::MenuItemToggle> m_pFastestToggle;
    engine::Ref<engine::Layer> m_pEditLayer;
    float m_fEditorWidth = 0;
    bool m_bEditorShown = true;
    bool m_bChromeVisible = true;
    bool m_bReopenEditor = false;
    engine::Ref<engine::Layer> m_pMenuLayer;
    engine::Ref<engine::Menu> m_pMenuButtons;
    engine::Ref<engine::Label> m_pModuleLabel;
    engine::Ref<engine::Sprite> m_pNewInfoSprite;
    engine::Ref<engine::MenuItem> m_pNewInfoItem;
    engine::Ref<engine::Menu> m_pNewInfoMenu;
    int m_iExecutionDelay = -1;
    bool m_bResultShown = false;
    int m_iStars = 3;
    int m_iIdealBlocks = 0;
    int64_t m_iStartTime = 0;
    int m_iHintsUsed = 0;
    bool m_bSliderDragging = false;
    engine::Point m_tDragStart;
    double m_tDragStartTime = 0;
    bool m_bLeaving = false;
    std::vector<std::string> m_vEditableActors;
    std::vector<engine::Ref<runtime::Block>> m_pDefaultPalette;
    std::map<std::string, std::vector<engine::Ref<runtime::Block>>> m_pActorPalettes;
    std::string m_sInstructions;
    std::string m_sInstructionsSound;
    bool m_bActorsAllowed = true;  // the strip may show unless the puzzle hides it
    bool m_bStopsAutomatically = true;
    float m_fSavedMessageFontSize = 0;
    engine::Color m_tSavedMessageColor;
    runtime::eVertPos m_eSavedMessagePosition = runtime::eVertPos::Top;
    std::string m_sSavedMessage;
    bool m_bMessageSaved = false;
    engine::Ref<data::SoundPolicy> m_pSoundPolicy;  // pushed while the player is up
    Exit m_eExit = Exit::None;
    DeployMode m_eDeployMode = DeployMode::Normal;
    std::string m_sConnectCommand;
    std::string m_sWorldUrl;
    engine::Ref<data::MyMCWorldManager> m_pWorldManager;
    std::unique_ptr<PuzzleConfigurator> m_pConfigurator;
};

}
