/*
 * Builds the project editor's screen, loads a project into it and hands most later calls to its
 * collaborators. init() makes the layers and parts before any project is read; start() then loads
 * the document, fills the palette, selects an actor and takes the first undo snapshot. The
 * collaborators hold a reference to the editor and work on its fields directly, so the edited
 * actor, the view on display and the project's kind are shared state. Changes that the parts
 * report come back here as listener calls, which take undo snapshots or mark the project as
 * changed.
 */
#include "designer/ProjectEditor.h"

#include <rapidjson/document.h>

#include "command/ProjectSnapshotCommand.h"
#include "data/AppFeatureFlags.h"
#include "data/analytics/ObjectWithAnalytics.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "designer/DesignerNavigation.h"
#include "designer/EditorConfiguration.h"
#include "designer/ProjectEditorActors.h"
#include "designer/ProjectEditorLayout.h"
#include "designer/ProjectEditorMenu.h"
#include "designer/ProjectSaver.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/HelpDropTarget.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/tutorial/TutorialDropdown.h"
#include "designer/tutorial/TutorialToolWindow.h"
#include "editor/blocks/RenderCode.h"
#include "editor/media/MediaChooser.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "runtime/tutorial/Tutorial.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "widgets/buttons/ImageButton.h"

using data::CppUtil;
using runtime::Runtime;

namespace editor {

namespace {

constexpr int kLandscapeRotations = 12;
constexpr std::string_view kMicrobitHardware = "micro_bit";
constexpr engine::Color kEditLayerColor{42, 42, 47, 255};
// The stage, strip, edit layer, help target and drag layer all lie directly under the editor, so
// these numbers are compared with each other: 0, 1, 10, 20 and 100, from back to front.
constexpr int kEditLayerZOrder = 10;
constexpr int kDragLayerZOrder = 100;
constexpr int kStageZOrder = 0;
constexpr int kStripZOrder = 1;
constexpr int kHelpZOrder = 20;
// Counts inside the edit layer only: it sets the line above the palette and the canvas and is not
// compared with the numbers above.
constexpr int kLineZOrder = 10;

/// What a new project's palette offers first, by kind of project.
constexpr std::string_view kDefaultBlocks[] = {
    "registerFlagTrigger", "registerSpriteTrigger", "blockControlRepeat", "blockControlIf",
    "blockControlWait",    "blockSoundPlay",        "blockLooksSayFor",   "blockMotionMove",
};
constexpr std::string_view kDefaultMinecraftBlocks[] = {
    "registerFlagTrigger", "blockControlRepeat", "blockControlIf",
    "blockControlWait",    "blockMCPESay",       "blockMCPESetBlock",
};

}

ProjectEditor* ProjectEditor::create(std::string_view projectDir, bool playOnly, bool requiresBLE, bool startWithPaint,
                                     std::unique_ptr<ProjectBackgroundForegroundState> state, bool sendOnSave,
                                     bool saveWithTutorial) {
    return engine::create<ProjectEditor>(projectDir, playOnly, requiresBLE, startWithPaint, std::move(state),
                                         sendOnSave, saveWithTutorial);
}

// The collaborators get the editor while it is still being constructed. The parts are null until
// init() has made them, so a collaborator's constructor can keep the reference but has no parts to
// work with yet.
ProjectEditor::ProjectEditor()
    : m_pLayout(std::make_unique<ProjectEditorLayout>(*this)),
      m_pActorOps(std::make_unique<ProjectEditorActors>(*this)),
      m_pMenu(std::make_unique<ProjectEditorMenu>(*this)),
      m_pSaver(std::make_unique<ProjectSaver>(*this)),
      m_pLevels(std::make_unique<ProjectEditorLevels>(*this)) {}

// Takes the editor off as listener of the strip, the canvas and the delete target, which are held
// by reference and may live on after it. The null tests cover an init() that stopped before the
// parts were made.
ProjectEditor::~ProjectEditor() {
    if (m_pActors) m_pActors->setListener(nullptr);
    if (m_pCodeCanvas) m_pCodeCanvas->removeListener(this);
    if (m_pDeleteTarget) m_pDeleteTarget->setListener(nullptr);
}

bool ProjectEditor::init(std::string_view projectDir, bool playOnly, bool requiresBLE, bool startWithPaint,
                         std::unique_ptr<ProjectBackgroundForegroundState> state, bool sendOnSave,
                         bool saveWithTutorial) {
    if (!Designer::init()) return false;
    // Each project starts its media choice at the theme list.
    MediaChooser::reset();
    m_sProjectDir = projectDir;
    m_bPlayOnly = playOnly;
    m_bRequiresBLE = requiresBLE;
    // Play only wins: with both flags set this is false, and start() opens no drawing.
    m_bStartWithPaint = startWithPaint && !playOnly;
    m_bSendOnSave = sendOnSave;
    m_bSaveWithTutorial = saveWithTutorial;
    setKeypadEnabled(true);
    // A course puzzle may have left its scripts worded as a text language; a project shows blocks.
    RenderCode::setCodeType(CodeType::Blocks);

    // Touch editing of every part goes through one layer over the whole screen; it listens in the code view only.
    m_pDragLayer = DragLayer::create();
    m_pDragLayer->setAnchorPoint({0, 0});
    m_pDragLayer->setPosition({0, 0});
    m_pDragLayer->setContentSize(windowSize());
    m_pDragLayer->setTouchEnabled(false);
    m_pLayout->build();

    m_pEditLayer = engine::LayerColor::create(kEditLayerColor);
    m_pEditLayer->setAnchorPoint({0, 0});
    m_pEditLayer->setPosition({0, 0});
    addChild(m_pEditLayer, kEditLayerZOrder);
    // Needs the drag layer and the edit layer made above, because the parts register with the
    // first and become children of the second.
    _buildParts();

    addChild(m_pDragLayer, kDragLayerZOrder);
    m_pLayout->setEditorSize({dp(910), windowSize().height});
    _buildMenu();
    m_bActorModified = false;

    // Snapshots of an earlier editor must never be restored into this one.
    const std::string undoDir = CppUtil::getTempDir() + "ur/";
    // Removed and made again, so that the folder is there and empty whether or not an earlier
    // editor left one.
    if (runtime::Utils::dirExists(undoDir)) runtime::Utils::removeDir(undoDir);
    runtime::Utils::makeDirs(undoDir);

    if (state) m_pBackgroundState = std::move(state);
    // Versions put aside by an earlier editor are no one's now; one that reopens this project takes its own on.
    m_sChosenVersion = m_pBackgroundState ? m_pBackgroundState->chosenVersion : std::string();
    if (m_sChosenVersion.empty()) data::ProjectLifecycle::dropChosenVersions();
    return true;
}

void ProjectEditor::_buildParts() {
    const engine::Size window = windowSize();

    // The strip is made again by every layout; this one holds its place until then.
    m_pActors = ActorSelector::create();
    m_pActors->setListener(this);
    m_pActors->setAnchorPoint({0, 0});
    m_pActors->setContentSize({dp(300), dp(351)});
    // The strip's top edge ends dp(44) below the window's: with a window height of dp(800), its
    // lower edge lies at 800 - 44 - 351 = dp(405).
    m_pActors->setPosition({0, window.height - dp(44) - dp(351)});
    addChild(m_pActors, kStripZOrder);

    // The viewer is one shared instance, not a part of this editor's own, so its place, its edit
    // mode and its parent are all set anew here.
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->setAnchorPoint({0, 0});
    viewer->setPosition({window.width - dp(468), window.height - dp(44) - dp(351)});
    viewer->allowEdit(true);
    viewer->addToParent(this, kStageZOrder);

    // The tutorial's panel lies over the palette and the canvas, so it is asked before them.
    _buildTutorial();

    m_pHelpTarget = HelpDropTarget::create();
    m_pHelpTarget->setVisible(false);
    addChild(m_pHelpTarget, kHelpZOrder);
    // The order of the addDraggable calls counts where parts overlap: the help target, the delete
    // target and the palette are registered ahead of the canvas and so are asked before it.
    m_pDragLayer->addDraggable(m_pHelpTarget);

    m_pDeleteTarget = DeleteDropTarget::create();
    m_pDeleteTarget->setAnchorPoint({0, 0});
    m_pDeleteTarget->setPosition({0, 0});
    m_pDeleteTarget->setListener(this);
    m_pDragLayer->addDraggable(m_pDeleteTarget);

    m_pTools = ToolsPalette::create(static_cast<int>(dp(300)));
    m_pTools->setAnchorPoint({0, 0});
    m_pTools->setPosition({dp(60), 0});
    // Stands for an ordinary project until start() has loaded the real one and can tell its kind.
    m_iProjectKind = 1;
    m_pEditLayer->addChild(m_pTools);
    m_pDragLayer->addDraggable(m_pTools);
    // Registered for drags before the palette, but added as a child after it: the two orders are
    // independent, so moving one call does not change the other.
    m_pEditLayer->addChild(m_pDeleteTarget);

    m_pCodeCanvas = CodeCanvas::create();
    m_pCodeCanvas->setAnchorPoint({0, 0});
    m_pCodeCanvas->setPosition({dp(360), 0});
    m_pCodeCanvas->setBackgroundImg("ide/code-canvas-tile.png");
    m_pCodeCanvas->setShowOverview(true);
    m_pCodeCanvas->m_bExpandEmptyContent = true;
    m_pCodeCanvas->setSelectBlocksUsingBoundingBox(false);
    m_pCodeCanvas->setDefaultZoomScale(1);
    // Paired with removeListener() in the destructor.
    m_pCodeCanvas->addListener(this);
    m_pEditLayer->addChild(m_pCodeCanvas);
    m_pDragLayer->addDraggable(m_pCodeCanvas);

    m_pActorsLine = engine::DrawNode::create();
    m_pActorsLine->setAnchorPoint({0, 0});
    m_pActorsLine->setPosition({0, 0});
    m_pEditLayer->addChild(m_pActorsLine, kLineZOrder);
}

void ProjectEditor::_buildMenu() {
    m_pMenu->build();
}

// The steps depend on each other: the document is checked, the first level is loaded, the palette
// is filled, the screen is laid out, an actor is selected, and only then is the first snapshot
// taken. m_bStarted is false throughout, so runtimeEvent() ignores what the runtime reports
// meanwhile, and it stays false after a failed load.
bool ProjectEditor::start() {
    m_bStarted = false;
    Runtime* runtime = Runtime::sharedInstance();
    // Set before the level is loaded, since its media may lie in the project's assets folder.
    if (data::AppFeatureFlags::appSupportsAssetDownloads()) m_assetSearchPath.hold(_getAssetDir());

    // An unreadable project is left as it is: its files are neither cleaned up nor written over.
    runtime->setLoadErrorReporter(&ObjectWithAnalytics::logAnalyticsError);
    // Parsed here only to learn whether the file can be read; the runtime is later given the
    // folder and not this document.
    util::JsonDocument document;
    const std::string indexFile = _getProjectDir() + "index.json";
    // Valid JSON of another shape, such as an array, counts as unreadable too.
    if (!runtime::Serialize::load(document, indexFile) || !document.IsObject()) {
        m_bLoadFailed = true;
        runtime->reportUnreadableProjectFile(indexFile);
        return false;
    }

    // The version put aside by the save on going away, which "Don't save" brings back, may name media that the
    // project as saved no longer does.
    if (m_sChosenVersion.empty()) data::ProjectCleanup::cleanProjectAssets(m_sProjectDir);
    m_pLevels->onStartBeforeLoadingProject();
    runtime->init(m_sProjectDir);
    // Loading begins at the first level even when the editor is being reopened; the level that was
    // open before is dealt with in afterStart().
    runtime->loadLevel(runtime::LevelSummary::kFirstLevelId, true, true, true);
    m_pLayout->refreshProjectName();

    reset();
    if (m_pTools) m_pTools->reset();
    // A project with a board actor offers the board's blocks.
    m_iProjectKind = runtime->getProjectType() == "mcpe"                           ? 2
                     : appui::DeviceUIHelper::spriteForHardware(kMicrobitHardware) ? 8
                                                                                   : 1;
    m_sWorldName.clear();

    // Stays false when the file is missing, empty or not valid JSON, and the default blocks are
    // then offered. Text that parses counts as a configuration even if it names no blocks.
    bool configured = false;
    if (const auto text = runtime::Utils::read(_getProjectDir() + "config.json", true); text && !text->empty()) {
        util::JsonDocument config;
        config.Parse(text->data(), text->size());
        if (!config.HasParseError()) {
            configure(config);
            configured = true;
        }
    }
    if (!configured) _addDefaultBlocks();

    // A tutorial without steps has nothing to show.
    m_bHasTutorial = runtime->getTutorial() && runtime->getTutorial()->getNumTutorialSteps() > 0;
    m_bTutorialClosed = !m_bHasTutorial;
    m_pLevels->onStartAfterLoadingProject();

    layout();
    // This flag belongs to the options and is not the local one above, which tells only that
    // config.json could be parsed.
    if (m_options.configured) {
        // The actor that the configuration chose stays chosen.
        editSprite(EditorConfiguration::findActor(m_options.selectedActor, true));
    } else {
        // Without a choice the first actor is edited, or the stage when the project has no actors.
        editSprite(runtime->getSpriteCount() > 0 ? runtime->getSprite(0) : runtime->getBackground());
    }

    m_pLayout->selectStageOnToggle();
    // This first snapshot is the state that undo can go back to, so it has to follow the loading,
    // the layout and the selection. The dirty flag is cleared after it, because setting up the
    // editor is no change by the user.
    saveUndo();
    setDirty(false);
    m_bStarted = true;
    _startTutorial();

    if (isInMinecraftMode() && !configured) {
        m_pMenu->useMinecraftGuide();
        _showEditor(true, false);
    }
    // In the editor the stage's own speech runs to the right edge.
    if (runtime::Stage* stage = runtime->getStage())
        stage->getActorsLayer()->setUseRightPaddingForBgSpeechBubbles(false);
    // A hook that derived editors may replace. It runs once the selection, the first snapshot and
    // m_bStarted are in place, so whatever it brings back comes on top of a complete editor.
    afterStart();
    // The project's folder is known only now, so the first drawing begins here.
    if (std::exchange(m_bStartWithPaint, false)) onMediaChooserPaintSelected();
    return true;
}

void ProjectEditor::_addDefaultBlocks() {
    if (!m_pTools) return;
    m_pTools->setCategories(isInMinecraftMode() ? 2 : 1);
    // Generic because the two lists are arrays of different lengths, 8 and 6 names, and so have
    // different types.
    const auto add = [this](const auto& names) {
        for (const std::string_view name : names) m_pTools->addCustom(runtime::Block::create(name));
    };
    isInMinecraftMode() ? add(kDefaultMinecraftBlocks) : add(kDefaultBlocks);
}

// The order follows the dependencies: a level holds its own actors, so it is set first, and the
// paint editor comes last because it needs the actor whose picture it opens.
void ProjectEditor::afterStart() {
    m_pLevels->_setLevelOnAppEnterBackgroundIfNecessary();
    m_pSaver->restoreAfterReopening();
    reopenPaintEditorOnAppEnterBackgroundIfNecessary();
}

// Works on a copy that is made into a proper folder path, so callers can append a name at once, as
// start() does with "index.json". m_sProjectDir itself stays as it was given.
std::string ProjectEditor::_getProjectDir() const {
    std::string dir = m_sProjectDir;
    runtime::Utils::ensureDirPathIsValid(dir);
    return dir;
}

std::string ProjectEditor::_getAssetDir() const {
    return _getProjectDir() + "assets/";
}

// The screen

void ProjectEditor::onEnter() {
    Designer::onEnter();
    CppUtil::setLockOrientation(kLandscapeRotations);
    if (m_bPlayOnly && m_pPlayStopToggle) {
        // A project made to be played starts at once.
        m_pPlayStopToggle->setSelectedIndex(1);
        // Setting the index does not run the project, so the toggle's action is called by hand,
        // with the toggle as its sender as after a press. The index is set first because index 1
        // means a run, which is also how setDirty() reads it.
        onPlayOrStopSelected(m_pPlayStopToggle);
    }
    afterOnEnter();
}

void ProjectEditor::onEnterTransitionDidFinish() {
    Designer::onEnterTransitionDidFinish();
    // This is only a notice: the project stays open on a device without Bluetooth LE.
    if (m_bRequiresBLE && !CppUtil::supportsBTLE()) _okPrompt(VexlorI18N::formatForDevice(tr("PROJECT_REQUIRES_BTLE")));
    // The flag is false until start() has found a tutorial with steps, so nothing is advanced when
    // the project could not be loaded.
    if (m_bHasTutorial) advanceTutorialTo(0);
    if (data::AppFeatureFlags::appSupportsAssetDownloads()) {
        // The answers only set what the media chooser and the character builder offer later.
        data::MediaLibraryDownloadManager::create()->fetchMedialibVersion();
        data::SkelAssetsDownloadManager::create()->fetchSkelAssetsVersion();
    }
    if (shouldLoadCharactersInBackground()) data::Privileges::sharedInstance()->syncPrivileges();
    afterOnEnterTransitionDidFinish();
}

// Scripts and actions are stopped while the screen is still in place, so that none of them goes on
// working on a stage that is leaving. The saver is told last, after the base class has finished.
void ProjectEditor::onExit() {
    Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
    stopAllActions();
    Designer::onExit();
    m_pSaver->onExit();
}

// Back goes to the saver because leaving may first need an answer about unsaved changes.
void ProjectEditor::keyBackClicked() {
    m_pSaver->keyBackClicked();
}

void ProjectEditor::onPrepareOptionsMenu() {
    Designer::onPrepareOptionsMenu();
    m_pMenu->prepare();
}

bool ProjectEditor::onMenuItemSelected(int id) {
    return m_pMenu->select(id);
}

// Designer

void ProjectEditor::reset() {
    m_pLayout->reset();
}

void ProjectEditor::layout() {
    m_pLayout->layout();
}

void ProjectEditor::editSprite(runtime::Sprite* actor) {
    m_pLayout->editSprite(actor);
}

// For a choice made by the user: besides showing the actor it reports a change of the editor's
// state. Code that selects an actor by itself, such as start() or updateView(), calls editSprite()
// and leaves that report out.
void ProjectEditor::onSpriteSelected(runtime::Sprite* actor) {
    editSprite(actor);
    _onEditorStateChangedByUser(EditorStateChangeType::ActorChanged);
}

runtime::Sprite* ProjectEditor::getEditingSprite() {
    return m_pEditingSprite;
}

// The first test matters when nothing is selected: without it, a null selection would equal a
// background that is null as well.
bool ProjectEditor::isBackgroundSelected() const {
    return m_pEditingSprite && m_pEditingSprite == Runtime::sharedInstance()->getBackground();
}

// Selects the same actor again, which makes the parts show its present state.
void ProjectEditor::updateView() {
    editSprite(m_pEditingSprite);
}

void ProjectEditor::_setSelectedActorByName(std::string_view name) {
    m_pLayout->selectActorByName(name);
}

// Empty means the stage as well as no selection at all, so a caller cannot tell the two apart. The
// name kept for going to the background uses the same rule for the stage.
std::string ProjectEditor::_getSelectedActorName() const {
    if (!m_pEditingSprite || isBackgroundSelected()) return {};
    return m_pEditingSprite->getLabel();
}

void ProjectEditor::configure(const util::JsonValue& document) {
    EditorConfiguration(*this).apply(document);
}

// Always animates; start() calls _showEditor() directly where the view has to appear at once.
void ProjectEditor::showEditor(bool show) {
    _showEditor(show, true);
}

// The view is switched first, since the tutorial's panels and the help parts are then arranged for
// the view now on display.
void ProjectEditor::_showEditor(bool show, bool animated) {
    m_pLayout->showEditor(show, animated);
    layoutTutorials();
    _refreshHelpUI();
}

void ProjectEditor::showProperties() {
    m_pActorOps->showProperties();
}

void ProjectEditor::showController(bool show) {
    m_pActorOps->showController(show);
}

bool ProjectEditor::currentCharacterIsBuildable() {
    return m_pActorOps->currentCharacterIsBuildable();
}

void ProjectEditor::showCharacterBuilder() {
    m_pActorOps->showCharacterBuilder();
}

void ProjectEditor::showPlayStop(bool visible) {
    if (m_pPlayStopMenu) m_pPlayStopMenu->setVisible(visible);
}

void ProjectEditor::addAsset() {
    m_pActorOps->addAsset();
}

// False means that nothing was added, because there was no dictionary or it had no "actor" entry.
// True tells only that the description was handed on.
bool ProjectEditor::addMediaActor(engine::Dictionary* actor) {
    if (!actor || !actor->objectForKey("actor")) return false;
    m_pActorOps->_addAsset(actor);
    return true;
}

void ProjectEditor::addSprite(runtime::Sprite* actor) {
    m_pActorOps->addSprite(actor);
}

void ProjectEditor::onMediaChooserPaintSelected() {
    m_pActorOps->onMediaChooserPaintSelected();
}

void ProjectEditor::deleteCurrentActor() {
    // Asks first; the tutorial hears of the change once the actor has gone.
    m_pActorOps->deleteCurrentActor();
}

// The change is reported right after the call, unlike a deletion, which waits for the user's
// answer.
void ProjectEditor::cloneCurrentActor() {
    m_pActorOps->cloneCurrentActor();
    _onEditorStateChangedByUser(EditorStateChangeType::ActorChanged);
}

float ProjectEditor::getRunStopButtonHeightWithMargins() const {
    return m_pLayout->getRunStopButtonHeightWithMargins();
}

void ProjectEditor::_adjustBottomControlRect(engine::Rect& band) const {
    m_pLayout->adjustBottomControlRect(band);
}

// Unsaved changes and undo

void ProjectEditor::setDirty(bool dirty) {
    // The project's own flag changes even during a run; only the level's mark below is held back.
    Designer::setDirty(dirty);
    // While a run is on, the stage holds the run and not the level being edited, which stop loads again. The
    // toggle tells of the run even between its frames, when the runtime may be between scripts.
    const bool running =
        Runtime::sharedInstance()->isPlaying() || (m_pPlayStopToggle && m_pPlayStopToggle->getSelectedIndex() == 1);
    // This only ever sets the level's mark. A call with false leaves it alone, so clearing the
    // project's flag does not make a changed level count as saved.
    if (dirty && m_pLevels && !running) {
        m_pLevels->getLevelManager()->setCurrentLevelModified(true);
    }
}

command::ProjectEditorCommandManager* ProjectEditor::_getCommandManager() {
    // Each level keeps a history of its own; the first level's is the editor's.
    return m_pLevels->getCommandManager();
}

void ProjectEditor::saveUndo() {
    // Every change to the program ends here, a value typed into a socket too: the overview draws it anew.
    if (m_pCodeCanvas) m_pCodeCanvas->setOverviewDirty();
    const int level = Runtime::sharedInstance()->getRuntimeLevelManager()->getCurrentLevelId();
    // A negative level id, such as -1, is recorded as 0; other ids are passed on unchanged.
    _getCommandManager()->execute(std::make_unique<command::ProjectSnapshotCommand>(level < 0 ? 0 : level));
}

// The history on display may have no snapshot yet, for each level has its own. Taking one before a
// first change gives undo a state to return to; a history that is already initialized gets no
// extra step.
void ProjectEditor::initUndoIfNecessary() {
    if (!_getCommandManager()->initialized()) saveUndo();
}

// The flag is the direction: true for undo, and false from redoButtonPressed().
void ProjectEditor::undoButtonPressed() {
    m_pMenu->undoOrRedo(true);
}

void ProjectEditor::redoButtonPressed() {
    m_pMenu->undoOrRedo(false);
}

// What the parts report: each change to the program is one undo step.

void ProjectEditor::detachBlock(AttachSpecs /*specs*/, runtime::Block* /*block*/) {
    saveUndo();
}

void ProjectEditor::attachBlock(AttachSpecs /*specs*/, runtime::Block* /*block*/) {
    saveUndo();
}

void ProjectEditor::valueChanged(runtime::Label* /*label*/, runtime::BlockValue* /*value*/) {
    saveUndo();
}

// Code dropped on the strip goes to the actor under it. The canvas is given the copy first, then
// that actor is shown, and the snapshot comes last so that the undo step contains the drop.
// Nothing happens when the actor, the copy or the canvas is missing.
void ProjectEditor::onActorSelectorCodeDropped(runtime::Block* copy, DragObject* payload, int index) {
    Runtime* runtime = Runtime::sharedInstance();
    // A negative index means the stage; 0 is the first actor.
    runtime::Sprite* actor = index < 0 ? runtime->getBackground() : runtime->getSprite(index);
    if (!actor || !copy || !m_pCodeCanvas) return;
    m_pCodeCanvas->onActorSelectorCodeDropped(actor, copy, payload);
    editSprite(actor);
    saveUndo();
    setDirty(true);
}

// The palette is converted to its Draggable base before the comparison, since with several base
// classes that address may differ from the object's own. A null view is not the palette, even
// while there is no palette.
bool ProjectEditor::isPalette(const Draggable* view) {
    return view && m_pTools && view == static_cast<const Draggable*>(m_pTools.get());
}

void ProjectEditor::variableUndefined(const std::string& /*name*/) {
    // The palette lists the category again, without the block of what is gone.
    if (m_pTools) m_pTools->setCategory(m_pTools->getCategory());
    setDirty(true);
}

// Setting the category that is already on display makes the palette list its blocks anew.
void ProjectEditor::functionUndefined(const std::string& /*name*/) {
    if (m_pTools) m_pTools->setCategory(m_pTools->getCategory());
    setDirty(true);
}

// Runtime events

void ProjectEditor::runtimeEvent(std::string_view event, Argument first, Argument /*second*/) {
    Runtime* runtime = Runtime::sharedInstance();
    // What happens before start() is through or during a run is no edit, so it must change neither
    // the selection nor the undo history.
    if (!m_bStarted || runtime->isPlaying() || event == "stopped") return;

    if (event == "started") {
        CppUtil::setShouldLockOrientation(true);
        if (m_pPlayStopToggle) m_pPlayStopToggle->setSelectedIndex(1);
        if (getToolbar() && windowSize().width > windowSize().height) getToolbar()->setVisible(false);
    } else if (event == "spriteclicked") {
        // The event brings a name and not a pointer, so the actor is looked up; when none is
        // found, the parts show the stage.
        runtime::Sprite* actor = first ? runtime->getSpriteByName(*first) : nullptr;
        m_pEditingSprite = actor;
        m_pLayout->showActorInParts(actor ? actor : runtime->getBackground());
    } else if (event == "spritemodified") {
        // Only notes the change, since one drag can report many; the snapshot waits for the
        // release.
        m_bActorModified = true;
    } else if (event == "spritereleased") {
        // Reading the flag also clears it. A drag with twenty modifications thus makes one undo
        // step at its release, and a touch that changed nothing makes none.
        if (std::exchange(m_bActorModified, false)) saveUndo();
    }
}

// Leaving and saving

void ProjectEditor::_handleBack() {
    m_pSaver->handleBack();
}

// Both are asked because the levels keep marks of their own: the project's flag can be clear while
// a level still has unsaved changes.
bool ProjectEditor::_isProjectOrLevelsDirty() const {
    return isDirty() || m_pLevels->getLevelManager()->isDirty();
}

// Levels

EdittimeLevelManager* ProjectEditor::getLevelManager() const {
    return m_pLevels->getLevelManager();
}

bool ProjectEditor::loadLevel(int levelId, bool force) {
    return m_pLevels->loadLevel(levelId, force);
}

void ProjectEditor::_editLevel(int levelId) {
    m_pLevels->_editLevel(levelId);
}

int ProjectEditor::getNumLevels() const {
    return m_pLevels->getNumLevels();
}

std::string ProjectEditor::getFirstLevelName() const {
    return m_pLevels->getFirstLevelName();
}

void ProjectEditor::_enableLevels(bool on) {
    m_pLevels->_enableLevels(on);
}

void ProjectEditor::_promptForNewLevelName() {
    m_pLevels->_promptForNewLevelName();
}

void ProjectEditor::onLevelNavigstorEditLevel(int levelId) {
    m_pLevels->onLevelNavigstorEditLevel(levelId);
}

void ProjectEditor::onLevelNavigatorBack(int levelId) {
    m_pLevels->onLevelNavigatorBack(levelId);
}

void ProjectEditor::layoutToolbar() {
    m_pLayout->rebuildToolbar(m_bShowingCode);
}

// Leaves without a question, while the dirty counterpart below asks about saving first. Both are
// virtual, so a derived editor can replace either way out.
void ProjectEditor::_handleBackWhenClean() {
    m_pSaver->leaveClean();
}

void ProjectEditor::_handleBackWhenDirty() {
    m_pSaver->askToSave();
}

void ProjectEditor::onProjectEditorPrefsDialogApply(MVOPEPrefsData data) {
    m_pMenu->applyPrefs(data);
}

void ProjectEditor::_handleSaveDialogYes(ProjectSaveDialog* dialog) {
    m_pSaver->saveAnsweredYes(dialog);
}

void ProjectEditor::_handleSaveDialogNo(ProjectSaveDialog* dialog) {
    m_pSaver->saveAnsweredNo(dialog);
}

std::string ProjectEditor::_updateAndSaveProject(ProjectSaveDialog* dialog, bool dropTutorial) {
    return m_pSaver->updateAndSaveProject(dialog, dropTutorial);
}

std::string ProjectEditor::saveProject() {
    return m_pSaver->saveProject();
}

// The saver is a private member, so this call and the other protected ones that follow are how
// derived editors reach it.
void ProjectEditor::_keepChosenVersion(bool changed) {
    m_pSaver->keepChosenVersion(changed);
}

std::string ProjectEditor::_saveUnasked() {
    return m_pSaver->saveUnasked();
}

void ProjectEditor::_dropChosenVersion() {
    m_pSaver->dropChosenVersion();
}

void ProjectEditor::_restoreChosenVersion() {
    m_pSaver->restoreChosenVersion();
}

std::string ProjectEditor::saveProjectAndRemoveCourseMarker() {
    return m_pSaver->saveProjectAndRemoveCourseMarker();
}

void ProjectEditor::settleDrags() {
    // A block that waits for the trash's question is out of the program until the answer.
    if (m_pDeleteTarget) m_pDeleteTarget->withdrawQuestion();
    // The base class comes second, so it settles the remaining drags when no block is waiting for
    // an answer any more.
    Designer::settleDrags();
}

void ProjectEditor::onAppEnterBackground() {
    m_pSaver->onAppEnterBackground();
}

// Ownership of the remembered state moves on with the call; the editor opened on the new folder
// takes it over in init().
void ProjectEditor::_reopenMovedProject(const std::string& dir,
                                        std::unique_ptr<ProjectBackgroundForegroundState> state) {
    DesignerNavigation::current().reopenProject(dir, std::move(state));
}

void ProjectEditor::reopenPaintEditorOnAppEnterBackgroundIfNecessary() {
    m_pSaver->reopenPaintEditorIfNecessary();
}

// The name field reports to the editor as its delegate. The beginning and the end of an edit both
// go on to the layout, together with the field itself.
void ProjectEditor::editBoxEditingDidBegin(engine::EditBox* box) {
    m_pLayout->nameEditingBegan(box);
}

void ProjectEditor::editBoxEditingDidEnd(engine::EditBox* box) {
    m_pLayout->nameEditingEnded(box);
}

}
