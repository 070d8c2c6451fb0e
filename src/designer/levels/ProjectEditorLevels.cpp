/*
 * Connects the project editor with its level manager, the runtime that loads levels, and the
 * button, menu and navigator through which a level is chosen. A choice from the menu or the
 * navigator ends in _editLevel, which relies on loadLevel to swap the stage and then makes sure
 * the level has an undo history. A new level goes from the name dialog through
 * _confirmNewLevelName to _addLevel, which loads it directly. The level manager's current id is
 * the shared state: it selects the button's text and the undo history, so it has to change before
 * either is used for the new level.
 */
#include "designer/levels/ProjectEditorLevels.h"

#include "command/ProjectEditorCommandManager.h"
#include "data/AppFeatureFlags.h"
#include "data/storage/Prefs.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorMenu.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/LevelNavigator.h"
#include "designer/levels/LevelsFlyoutMenu.h"
#include "designer/strip/ActorSelector.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ViewerLayer.h"
#include "runtime/tutorial/Tutorial.h"
#include "util/RenderConstants.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using runtime::Runtime;

namespace editor {

namespace {

// Set when levels are switched on. While it is unset, the new-feature icons may show and adding a
// level brings up the introduction.
constexpr std::string_view kIntroducedKey = "app.mkt.hulevels";
// The level menu lies on the dark frame of the app's pop-out menus.
constexpr engine::Color kItemText = colors::kWhite;
constexpr engine::Color kItemDisabled{187, 187, 187};
constexpr float kItemWidth = 600;
constexpr int kMenuDepth = 200;

// Fetched anew on each call and possibly null, which is why callers test the result before reading
// the level flag.
runtime::ProjectMetadata* metadata() {
    return Runtime::sharedInstance()->getProjectMetadata();
}

// Strips white space from both ends and keeps it inside: for "  Cave 2 " the first kept index is 2
// and the last is 7, so 7 - 2 + 1 = 6 characters remain, "Cave 2". Text of nothing but white space
// must return early, because substr throws when its start is npos.
std::string trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

}

ProjectEditorLevels::ProjectEditorLevels(ProjectEditor& editor)
    : m_editor(editor), m_pLevelManager(std::make_shared<EdittimeLevelManager>()) {}

ProjectEditorLevels::~ProjectEditorLevels() = default;

void ProjectEditorLevels::onStartBeforeLoadingProject() {
    m_pLevelManager->onStartBeforeLoadingProject();
}

// The manager is attached to the runtime and the project path even when levels are unsupported;
// only the interface work is skipped. The button has to be created before _configureLevelsButton,
// which does nothing without one.
void ProjectEditorLevels::onStartAfterLoadingProject() {
    Runtime* runtime = Runtime::sharedInstance();
    m_pLevelManager->onStartAfterLoadingProject(runtime->getSharedRuntimeLevelManager(), m_editor.getProjectPath());
    if (!_supportsLevels()) return;
    _refreshNewFeatureIcons();
    if (_supportsLevelsButton()) _getLevelsButton();
    _configureLevelsButton();
}

// The levels button

bool ProjectEditorLevels::_supportsLevels() const {
    return data::AppFeatureFlags::appSupportsLevels() && !m_editor.isInMinecraftMode();
}

// Needs more than level support: the project itself must have its level flag on. A project without
// metadata counts as having no button.
bool ProjectEditorLevels::_supportsLevelsButton() const {
    const runtime::ProjectMetadata* data = metadata();
    return _supportsLevels() && data && data->m_bShowLevelEditor;
}

// Creates the button on first use and returns the same one until _enableLevels(false) drops it.
// Its first text is a placeholder, so a call to _configureLevelsButton has to follow to put the
// level name on it.
SystemButton* ProjectEditorLevels::_getLevelsButton() {
    if (m_pLevelsButton) return m_pLevelsButton;
    m_pLevelsButton =
        SystemButton::createWithIcon(SystemButtonType::Level, "controls/icon-level.png", tr("TEXT_PLACEHOLDER"),
                                     fonts::kBold, dp(18), colors::kWhite, true, false);
    // Pressed, it grows into the gap beside it.
    if (const AppToolbar* toolbar = m_editor.getToolbar()) {
        // The padding is divided by the multiplier because the scale is given in dips: a padding
        // of 24 with a multiplier of 2 gives 12.
        m_pLevelsButton->setScaleDips(toolbar->getRightPadding() / RenderConstants::getMultiplier());
    }
    m_pLevelsButton->setCallback(weakCall(&m_editor, [this](engine::MenuItem*) { _onLevelsButtonSelected(); }));
    return m_pLevelsButton;
}

// Tests the project as well as the pointer, since a button created earlier may still exist while
// the project doesn't show one.
SystemButton* ProjectEditorLevels::getShownLevelsButton() const {
    return _supportsLevelsButton() ? m_pLevelsButton.get() : nullptr;
}

void ProjectEditorLevels::_configureLevelsButton() {
    if (!_supportsLevelsButton() || !m_pLevelsButton) return;
    m_pLevelsButton->setText(m_pLevelManager->getCurrentLevelName());
    // A new name can change the button's width, so the toolbar is laid out again.
    if (AppToolbar* toolbar = m_editor.getToolbar()) toolbar->layout();
}

// The same condition drives the menu item and the main menu's corner icon: levels not yet
// introduced, no tutorial and no Minecraft project. It also has to run after the preference
// changes, to take the icons away.
void ProjectEditorLevels::_refreshNewFeatureIcons() {
    const bool show =
        !data::Prefs::prefs()->getBoolValue(kIntroducedKey) && !m_editor.hasTutorial() && !m_editor.isInMinecraftMode();
    m_editor.setMenuItemNewFeatureIcon(ProjectEditorMenu::AddLevel, show);
    if (ToolbarButtonDropdown* menu = m_editor.getMainMenu()) {
        menu->showFeatureIcon(show, vxlrapp::NewFeatureIconPosition::TopRightCorner);
    }
}

// The level menu

void ProjectEditorLevels::_onLevelsButtonSelected() {
    if (!m_pLevelsButton || !m_pLevelsButton->getParent()) return;
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    // The tag marks an open level menu, so a second tap on the button doesn't stack another one
    // over it.
    if (!scene || scene->getChildByTag(kLevelMenuTag)) return;
    const engine::Rect box = m_pLevelsButton->getBoundingBox();
    // The button's box is in its parent's coordinates, so the parent converts the point. The
    // anchor is halfway across: an origin x of 100 and a width of 60 give 130.
    const engine::Point anchor =
        m_pLevelsButton->getParent()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y});
    auto* menu = vxlrapp::editor::LevelsFlyoutMenu::create(anchor, _generateLevelMenuItems());
    if (!menu) return;
    scene->addChild(menu, kMenuDepth, kLevelMenuTag);
    menu->present();
}

engine::Menu::Items ProjectEditorLevels::_generateLevelMenuItems() {
    engine::Menu::Items items;
    if (!_supportsLevels() || !m_pLevelsButton) return items;
    _addLevelMenuItem(items, AddLevel, "ide/label-create.png", tr("MENULABEL_ADD_A_LEVEL_TEXT"));
    _addLevelMenuItem(items, EditLevels, "ide/label-edit.png", tr("MENULABEL_EDIT_LEVELS_TEXT"));
    _addLeveMenuSeparator(items);
    int shown = 0;
    for (const runtime::LevelSummary* level : m_pLevelManager->getLevelSummaries()) {
        // The count is compared before it is raised, so with twelve levels the first ten are added
        // and the eleventh, finding 10, ends the loop.
        if (shown++ == kMaxMenuLevels) break;
        // Adding FirstLevel keeps level tags clear of AddLevel and EditLevels: level 3 gets tag
        // 13, and _onLevelButtonMenuItemSelected subtracts 10 again.
        _addLevelMenuItem(items, FirstLevel + level->getLevelId(), "ide/label-blank.png", level->getName());
    }
    return items;
}

void ProjectEditorLevels::_addLevelMenuItem(engine::Menu::Items& items, int tag, std::string_view icon,
                                            std::string_view text) {
    // This label serves only to measure the text, so that a name wider than kItemWidth is
    // shortened before the visible label is made.
    engine::Label* measure = makeLabel(text, dp(20), {.font = fonts::kBold});
    const std::string shown = Ellipsizer::ellipsize(text, measure, dp(kItemWidth), "");
    auto* label = IconLabel::create(icon, shown, dp(20), {.color = kItemText, .spacing = -1});
    label->setDisabledColor(kItemDisabled);
    label->setIconAndFontEnabled(true);
    auto* item = VexlorMenuItem::create(
        label, weakCall(&m_editor, [this](engine::MenuItem* sender) { _onLevelMenuItemSelected(sender); }));
    item->setTag(tag);
    item->setEnabled(true);
    items.push_back(item);
}

void ProjectEditorLevels::_addLeveMenuSeparator(engine::Menu::Items& items) {
    auto* separator = MenuItemSeparator::create();
    separator->setEnabled(false);
    items.push_back(separator);
}

void ProjectEditorLevels::_onLevelMenuItemSelected(engine::MenuItem* item) {
    // The tag is read first because both the action and the dismissal need it, and the item is
    // then no longer touched after the action has run.
    const int tag = item->getTag();
    _onLevelButtonMenuItemSelected(tag);
    _dismissLevelMenu(tag);
}

void ProjectEditorLevels::_dismissLevelMenu(int tag) {
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    auto* menu = scene ? dynamic_cast<MVOVertFlyoutMenu*>(scene->getChildByTag(kLevelMenuTag)) : nullptr;
    if (!menu) return;
    // Edit levels has just put the navigator up, so the menu goes at once instead of animating
    // away.
    if (tag == EditLevels) menu->disableDismissAnimation();
    menu->dismiss();
}

void ProjectEditorLevels::_onLevelButtonMenuItemSelected(int tag) {
    if (tag == EditLevels) return _editLevels();
    if (tag == AddLevel) return _promptForNewLevelName();
    // Tags below FirstLevel that aren't one of the two commands have no level behind them;
    // subtracting would give a negative id.
    if (tag < FirstLevel) return;
    const int id = tag - FirstLevel;
    if (id == m_pLevelManager->getCurrentLevelId()) return;
    // Checked before anything is cached or unloaded, so a level that can't be opened leaves the
    // current one alone.
    if (!m_pLevelManager->canOpenLevel(id)) return _tellLevelDamaged();
    // Has to come before the switch, while the stage still holds the level whose changes are to be
    // kept.
    m_pLevelManager->cacheCurrentLevelIfModified(true);
    _editLevel(id);
    _configureLevelsButton();
}

void ProjectEditorLevels::_editLevels() {
    // A navigator that is already up stays the only one; its tag is the test.
    if (m_editor.getChildByTag(kNavigatorTag)) return;
    // The navigator works on the level manager, so changes on the stage are handed over before it
    // opens.
    m_pLevelManager->cacheCurrentLevelIfModified(true);
    auto* navigator = vxlrapp::editor::LevelNavigator::create(m_pLevelManager.get());
    if (!navigator) return;
    navigator->setListener(&m_editor);
    m_editor.addChild(navigator, kMenuDepth, kNavigatorTag);
}

// Adding a level

void ProjectEditorLevels::_promptForNewLevelName() {
    if (!_supportsLevels()) return;
    // The limit is tested before the dialog opens, so nobody types a name for a level that can't
    // be added.
    if (m_pLevelManager->reachedLevelLimit()) {
        m_editor._okPrompt(tr("TEXT_MVO_LEVEL_LIMIT_ERROR"));
        return;
    }
    auto* dialog =
        NameEditor::create(m_pLevelManager->generateUniqueLevelName(), tr("TEXT_MVO_ADDLEVELDLG_TITLE"), tr("TEXT_OK"));
    dialog->setAcceptTarget(&m_editor, [](ProjectEditor* editor, const ProjectNameDef& entered) {
        return editor->getLevels()._confirmNewLevelName(entered);
    });
    dialog->enableDismissOnce();
    m_editor.presentDialog(dialog);
}

// Returns the message the dialog is to show, or an empty text once the level has been added. The
// name is trimmed before both tests, so " Cave " clashes with an existing "Cave" and is stored
// without the spaces.
std::string ProjectEditorLevels::_confirmNewLevelName(const ProjectNameDef& entered) {
    const std::string name = trimmed(entered.name);
    if (name.empty()) return tr("TEXT_MVO_LEVEL_RENAME_WS_ERROR");
    if (!m_pLevelManager->isUniqueName(name)) return tr("TEXT_MVO_LEVEL_RENAME_UNIQUE_ERROR");
    _enableAndAddLevelWithName(name);
    return {};
}

void ProjectEditorLevels::_enableAndAddLevelWithName(std::string_view name) {
    // Read before _enableLevels, which sets this preference; read afterwards it would be true each
    // time, and the introduction would not appear.
    const bool introduced = data::Prefs::prefs()->getBoolValue(kIntroducedKey);
    _enableLevels(true);
    _addLevel(name);
    _configureLevelsButton();
    if (!introduced) _showNewFeatureLevelsIntro();
}

void ProjectEditorLevels::_showNewFeatureLevelsIntro() {
    m_editor._okPrompt(tr("TEXT_MVO_LEVELS_INTRO"));
}

// Switching on marks the project dirty only if its flag really changes, so adding a further level
// doesn't do so here. Switching off takes the button from the toolbar before dropping the
// reference to it, and goes to the first level before the deletion, because the edited level may
// be among those deleted.
void ProjectEditorLevels::_enableLevels(bool on) {
    if (!_supportsLevels()) return;
    AppToolbar* toolbar = m_editor.getToolbar();
    if (on) {
        runtime::ProjectMetadata* data = metadata();
        if (data && !data->m_bShowLevelEditor) {
            data->m_bShowLevelEditor = true;
            m_editor.setDirty(true);
        }
        data::Prefs::prefs()->setBoolValueIfDifferent(kIntroducedKey, true);
        _refreshNewFeatureIcons();
        _getLevelsButton();
        _configureLevelsButton();
    } else {
        if (m_pLevelsButton) {
            if (toolbar) toolbar->removeItem(m_pLevelsButton, true);
            m_pLevelsButton.reset();
        }
        loadLevel(runtime::LevelSummary::kFirstLevelId, false);
        m_editor.setDirty(true);
        m_pLevelManager->deleteAllLevels();
    }
    // The levels button joins the toolbar, or leaves it, and the help target moves along.
    m_editor.layoutToolbar();
}

void ProjectEditorLevels::_addLevel(std::string_view name) {
    Runtime* runtime = Runtime::sharedInstance();
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    // Remembered here because the viewer is reset below, and put back afterwards so that adding a
    // level doesn't change whether the stage can be edited.
    const bool allowEdit = viewer->isAllowEdit();
    const int id = m_pLevelManager->addLevelAtEndAndSync(name);

    // A reset forgets the tutorial, which belongs to the whole project and not to a level.
    const engine::Ref<data::Tutorial> tutorial = runtime->getTutorial();
    runtime->reset(false);
    runtime->setTutorial(tutorial);
    // The reset clears the old level's contents, so the editor must not keep pointing at one of
    // its sprites. _showLevel picks a new one at the end.
    m_editor.m_pEditingSprite = nullptr;
    runtime->loadLevel(id, true, true, false);
    _configureLevelsButton();
    m_editor.saveUndo();

    viewer->reset();
    viewer->allowEdit(allowEdit);
    _showLevel();
}

// Switching levels

bool ProjectEditorLevels::loadLevel(int levelId, bool force) {
    if (!_supportsLevels()) return false;
    Runtime* runtime = Runtime::sharedInstance();
    runtime::Sprite* previous = m_editor.m_pEditingSprite;
    // Cleared before loading because the sprites of the old level may go away during it.
    m_editor.m_pEditingSprite = nullptr;
    runtime->loadLevel(levelId, true, force, false);
    if (runtime->getRuntimeLevelManager()->getCurrentLevelId() != levelId) {
        // The level did not load: the stage still holds the level being edited, so the editor stays on it.
        m_editor.m_pEditingSprite = previous;
        return false;
    }
    m_pLevelManager->setCurrentLevelId(levelId);
    // Editing is turned on only while the project isn't running.
    if (!runtime->isRunning()) runtime::ViewerLayer::sharedInstance()->allowEdit(true);
    _showLevel();
    return true;
}

// Brings the editor in line with the level on the stage: the actor list is refreshed if there is
// one, and the first sprite is selected, or the background in a level without sprites. Call it
// only after the runtime has loaded the level. Interactions are switched off last, when code is
// covering the stage.
void ProjectEditorLevels::_showLevel() {
    Runtime* runtime = Runtime::sharedInstance();
    if (m_editor.m_pActors) m_editor.m_pActors->refresh();
    m_editor.editSprite(runtime->getSpriteCount() > 0 ? runtime->getSprite(0) : runtime->getBackground());
    if (m_editor.isShowingCode()) runtime->enableInteractions(false);
}

void ProjectEditorLevels::_tellLevelDamaged() {
    m_editor._okPrompt(tr("TEXT_MVO_LEVEL_DAMAGED"));
}

void ProjectEditorLevels::_editLevel(int levelId) {
    if (levelId == m_pLevelManager->getCurrentLevelId() || !_supportsLevels()) return;
    // The editor stays on the level it shows, and the child hears why.
    if (!loadLevel(levelId, false)) return _tellLevelDamaged();
    // A level opened for the first time has an empty history, so its loaded state is saved as the
    // starting point. loadLevel has already changed the current id, so getCommandManager answers
    // for the new level here.
    if (!getCommandManager()->initialized()) m_editor.saveUndo();
}

// The editor's own history also serves when there is no current level or levels are unsupported,
// so the result is never null. Other levels get theirs on first request. The level summary keeps
// it alive, so don't hold the pointer beyond a level switch; ask again.
command::ProjectEditorCommandManager* ProjectEditorLevels::getCommandManager() {
    runtime::LevelSummary* level = m_pLevelManager->getCurrentLevel();
    if (!_supportsLevels() || !level || level->getLevelId() == runtime::LevelSummary::kFirstLevelId) {
        return &m_editor.m_commandManager;
    }
    auto& history = level->getCommandManager();
    if (!history) history = std::make_shared<command::ProjectEditorCommandManager>();
    return history.get();
}

void ProjectEditorLevels::onLevelNavigstorEditLevel(int levelId) {
    _editLevel(levelId);
    _configureLevelsButton();
}

void ProjectEditorLevels::onLevelNavigatorBack(int levelId) {
    const runtime::LevelSummary* current = m_pLevelManager->getCurrentLevel();
    if (levelId != m_pLevelManager->getCurrentLevelId() || (current && current->isDeleted())) _editLevel(levelId);
    // Refreshed even if the level stays the same, since it may have been renamed in the navigator.
    _configureLevelsButton();
}

// Goes to the level recorded in the editor's background state. With no state, or with the first
// level recorded, nothing is switched.
void ProjectEditorLevels::_setLevelOnAppEnterBackgroundIfNecessary() {
    const ProjectBackgroundForegroundState* state = m_editor.getBackgroundState();
    if (!_supportsLevels() || !state || state->levelId == runtime::LevelSummary::kFirstLevelId) return;
    _editLevel(static_cast<int>(state->levelId));
    _configureLevelsButton();
}

int ProjectEditorLevels::getNumLevels() const {
    return m_pLevelManager ? m_pLevelManager->getNumLevels() : 1;
}

std::string ProjectEditorLevels::getFirstLevelName() const {
    const runtime::LevelSummary* first =
        m_pLevelManager ? m_pLevelManager->getLevelById(runtime::LevelSummary::kFirstLevelId) : nullptr;
    // Falls back to the translated default name when the manager has no summary for the first
    // level.
    return first ? first->getName() : tr("DEFAULT_FIRST_LEVEL_NAME");
}

}
