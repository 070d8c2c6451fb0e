/*
 * Runs the panel that shows the project's levels as cards and lets the user open, add, rename,
 * copy and delete them. The cards come from the manager's undeleted levels, with a create card in
 * front. A choice on a card's back leads to a dialog, whose callback runs a command through
 * m_history and refreshes the list; Undo and Redo walk that same history. m_iSelectedLevelId
 * carries the chosen level from the tap to the callback. The runtime's list is synced only on
 * leaving, just before the listener is told.
 */
#include "designer/levels/LevelNavigator.h"

#include "designer/levels/AddLevelCommand.h"
#include "designer/levels/DeleteLevelCommand.h"
#include "designer/levels/DuplicateLevelCommand.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/RenameLevelCommand.h"
#include "runtime/levels/LevelSummary.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/layout/Layout.h"

using ::appui::VexlorLevelCard;

namespace vxlrapp::editor {

namespace {

constexpr int kDialogDepth = 200;

// Cuts white space at both ends and keeps it inside: in " Cave 2 " the first other character is at
// 1 and the last at 6, so 6 characters remain. Text of nothing but spaces gives an empty string,
// which the callers refuse as a name.
std::string trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

}

bool LevelNavigator::init(::editor::EdittimeLevelManager* levels) {
    m_pLevelManager = levels;
    if (!levels || !VexlorLayer::init()) return false;
    _configureBackground(::appui::ScreenBackground{.image = "common/near-black.png", .opacity = 255});

    // The panel swallows every touch, so that nothing of the editor below reacts.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kPanelPriority);
    setTouchEnabled(true);

    // The create card needs a summary like the others. Its id is also the first level's, so the
    // tag tells them apart: 1 here, 0 for real levels.
    m_pCreateItem = std::make_unique<runtime::LevelSummary>("unused", "unused", runtime::LevelSummary::kFirstLevelId);
    m_pCreateItem->setTag(1);

    if (AppToolbar* toolbar = getToolbar()) toolbar->setTouchPriority(kControlsPriority);
    if (ToolbarButtonDropdown* menu = getMainMenu()) menu->setTouchPriority(kControlsPriority);
    addMenuItem(Undo, "ide/label-undo.png", tr("MENULABEL_UNDO_TEXT"));
    addMenuItem(Redo, "ide/label-redo.png", tr("MENULABEL_REDO_TEXT"));

    const engine::Size window = windowSize();
    const float margin = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    const float toolbarHeight = getToolbar() ? heightOf(getToolbar()) : dp(44);
    // In a window 360 wide with margins of 12 the grid is 336 wide, so a cell is at most 112.
    const engine::Size gridSize{window.width - 2 * margin, window.height - toolbarHeight - bottom};
    const float card = dp(kCardSize);
    // Three cards across, as large as the width allows.
    const float cell = std::min(card, gridSize.width / kColumns);

    // The adapter gets a bare pointer; the navigator stays the owner of the data source.
    m_pDataSource = std::make_unique<Items>(this);
    m_pAdapter = Adapter::create(m_pDataSource.get(), {cell, cell}, this);
    m_pTable = ::appui::VexlorMultiColumnTableView::create(m_pAdapter, gridSize);
    m_pTable->setDelegate(m_pAdapter);
    m_pTable->configureVexlorMultiColumnTableView({margin, bottom});
    m_pTable->setColCount(kColumns);
    m_pTable->setAutoScrollCellInView(true);
    m_pTable->setTouchPriority(kControlsPriority);
    addChild(m_pTable, depth::kContent);
    refreshList(false);
    return true;
}

// This body runs before the members and the base go, so the table no longer points to the adapter
// while they are destroyed. The table is null when init gave up early.
LevelNavigator::~LevelNavigator() {
    if (m_pTable) m_pTable->setDelegate(nullptr);
}

std::string LevelNavigator::getTitle() const {
    return tr("TEXT_MVO_LEVEL_EDITOR_TITLE");
}

void LevelNavigator::refreshList(bool keepPosition) {
    if (!m_pTable) return;
    m_pTable->startRefresh(keepPosition);
    m_pTable->reloadData();
    m_pTable->endRefresh();
}

// One more than the levels, for the create card.
int LevelNavigator::getNumCards() const {
    return m_pLevelManager->getNumLevels() + 1;
}

// Card 0 is the create card, so card n shows the undeleted level at n - 1. With levels 0, 1 and 2
// and level 1 deleted, card 2 asks for index 1 and gets level 2. An index past the end gives the
// create card, so the result is never null.
runtime::LevelSummary* LevelNavigator::getNotDeletedImageAt(int index) const {
    if (index == 0) return m_pCreateItem.get();
    runtime::LevelSummary* level = m_pLevelManager->getLevelByIndex(index - 1);
    if (!level) return m_pCreateItem.get();
    level->setScreenshotDir(m_pLevelManager->getScreenshotDir(level->getLevelId(), false));
    level->setTag(0);
    // For a level that is not cached this reads its document from the disk, on each call.
    level->setUnreadable(!m_pLevelManager->canOpenLevel(level->getLevelId()));
    return level;
}

// The menu

void LevelNavigator::onPrepareOptionsMenu() {
    VexlorLayer::onPrepareOptionsMenu();
    setMenuItemEnabled(Undo, m_history.canUndo());
    setMenuItemEnabled(Redo, m_history.canRedo());
}

bool LevelNavigator::onMenuItemSelected(int id) {
    if (id == Undo || id == Redo) {
        id == Undo ? m_history.undo() : m_history.redo();
        if (getMainMenu()) getMainMenu()->showDropdown(false);
        refreshList(true);
        return true;
    }
    if (id == ::appui::MenuId::Back) {
        // The manager's addLevelAtEnd, duplicateLevel, renameLevel and deleteLevel leave the
        // runtime's list alone, so it must catch up before the listener acts on a level id.
        if (m_history.canUndo()) m_pLevelManager->syncAfterMultipleUnsyncedChanges();
        // Removal from the parent may drop the last reference; this one keeps the object alive
        // until the method returns.
        const engine::Ref<LevelNavigator> self(this);
        // When the current level is deleted, the next undeleted one after it is shown, or else the
        // nearest before it. Of 0, 1 and 2 with 1 current and deleted that is 2; with 2 deleted as
        // well it is 0.
        if (m_pListener) m_pListener->onLevelNavigatorBack(m_pLevelManager->getNextCurrentLevelIfCurrentIsDeleted());
        _close();
        return true;
    }
    return false;
}

void LevelNavigator::onAppEnterBackground() {
    // Commands hold level ids, and a save may number the levels again, so an old command could
    // reach the wrong level.
    m_history.clear();
    refreshList(true);
    if (getParent()) {
        // The name dialog hangs on the parent, not on this panel, so it has to be found by its
        // tag.
        if (engine::Node* dialog = getParent()->getChildByTag(kNameDialogTag)) dialog->removeFromParent();
    }
    if (getMainMenu()) getMainMenu()->showDropdown(false);
}

void LevelNavigator::hideAltMenu() {
    if (m_pTable) {
        for (engine::Node* child : m_pTable->getContainer()->getChildren()) {
            // The cast passes over children that are not level cards.
            if (auto* card = dynamic_cast<VexlorLevelCard*>(child)) card->hideBacksideMenu();
        }
    }
    _enableListMenu(true);
}

void LevelNavigator::_enableListMenu(bool enabled) {
    if (m_pTable) m_pTable->setTouchEnabled(enabled);
}

void LevelNavigator::_close() {
    // The editor below gets its keys back.
    removeFromParent();
}

// The cards

void LevelNavigator::onCardTouched(int levelId) {
    // A level that does not read opens nothing; the navigator stays, for it to be deleted.
    if (!m_pLevelManager->canOpenLevel(levelId)) return _tellLevelDamaged();
    if (m_history.canUndo()) m_pLevelManager->syncAfterMultipleUnsyncedChanges();
    // As with Back, the panel must outlive its own removal.
    const engine::Ref<LevelNavigator> self(this);
    if (m_pListener) m_pListener->onLevelNavigstorEditLevel(levelId);
    _close();
}

void LevelNavigator::_tellLevelDamaged() {
    _okPrompt(tr("TEXT_MVO_LEVEL_DAMAGED"), {.yes = tr("TEXT_OK"), .touchPriority = kDialogPriority});
}

void LevelNavigator::onCardMenuItemSelected(int levelId, int operation) {
    switch (operation) {
        case ::appui::LevelOpType::Rename: _renameLevel(levelId); break;
        case ::appui::LevelOpType::Delete: _deleteLevel(levelId); break;
        case ::appui::LevelOpType::Duplicate:
            // The name is confirmed later, and _duplicateLevelWithName reads the source from here.
            // Rename and delete store the id themselves, once the level is found.
            m_iSelectedLevelId = levelId;
            _duplicateLevel(levelId);
            break;
        // Other codes, Edit among them, do nothing here and leave the card's back showing.
        default: return;
    }
    hideAltMenu();
}

void LevelNavigator::_presentNameDialog(::editor::NameEditor* dialog) {
    dialog->setCustomTouchPriority(kDialogPriority);
    dialog->setTag(kNameDialogTag);
    dialog->enableDismissOnce();
    if (getParent()) {
        // As a sibling of the panel the dialog is not removed along with it. Without a parent the
        // panel itself holds it.
        getParent()->addChild(dialog, kDialogDepth, kNameDialogTag);
    } else {
        addChild(dialog, kDialogDepth, kNameDialogTag);
    }
}

// Rename

void LevelNavigator::_renameLevel(int levelId) {
    const runtime::LevelSummary* level = m_pLevelManager->getLevelById(levelId);
    if (!level) return;
    m_iSelectedLevelId = levelId;
    auto* dialog = ::editor::NameEditor::create(level->getName(), tr("TEXT_PROJECTS_TILE_RENAME"));
    dialog->setAcceptTarget(this, &LevelNavigator::_confirmRename);
    _presentNameDialog(dialog);
}

// An empty result accepts the name; any other is the error text.
std::string LevelNavigator::_confirmRename(const ::editor::ProjectNameDef& entered) {
    hideAltMenu();
    const std::string name = trimmed(entered.name);
    if (name.empty()) return tr("TEXT_MVO_LEVEL_RENAME_WS_ERROR");
    const runtime::LevelSummary* level = m_pLevelManager->getLevelById(m_iSelectedLevelId);
    // This must come before the uniqueness test, which counts the level itself and would call its
    // own name taken. An unchanged name also adds no undo step.
    if (level && level->getName() == name) return {};
    if (!m_pLevelManager->isUniqueName(name)) return tr("TEXT_MVO_LEVEL_RENAME_UNIQUE_ERROR");
    m_history.execute(std::make_unique<command::RenameLevelCommand>(*m_pLevelManager, m_iSelectedLevelId, name));
    refreshList(true);
    return {};
}

// Delete

void LevelNavigator::_deleteLevel(int levelId) {
    // The first level is the project's own document, and the manager's deleteLevel ignores it too.
    if (levelId == runtime::LevelSummary::kFirstLevelId) {
        _okPrompt(tr("TEXT_PEPREFS_COMING_SOON"), {.yes = tr("TEXT_OK"), .touchPriority = kDialogPriority});
        return;
    }
    const runtime::LevelSummary* level = m_pLevelManager->getLevelById(levelId);
    if (!level) return;
    m_iSelectedLevelId = levelId;
    _yesNoPrompt(tr("TEXT_MVO_LEVEL_DELETE_CONFIRM_FMT", level->getName()),
                 {.yes = tr("TEXT_CONFIRM_YES"),
                  .no = tr("TEXT_CONFIRM_NO"),
                  .accepted = weakCall(this, &LevelNavigator::_confirmDelete),
                  .cancelled = weakCall(this, &LevelNavigator::_cancelDelete),
                  .touchPriority = kDialogPriority});
}

void LevelNavigator::_confirmDelete() {
    // The callback takes no arguments, so the id is the one that _deleteLevel stored before
    // asking.
    m_history.execute(std::make_unique<command::DeleteLevelCommand>(*m_pLevelManager, m_iSelectedLevelId));
    refreshList(true);
    hideAltMenu();
}

void LevelNavigator::_cancelDelete() {
    hideAltMenu();
}

// New level

void LevelNavigator::onCreateLevelCardTouched() {
    // A second tap while a dialog is up would open another. Each way out of the dialogs must clear
    // the flag, or the create card stays dead.
    if (m_bCreating) return;
    m_bCreating = true;
    // Deleted levels do not count: at 30 the prompt appears, and deleting one makes room at once.
    if (m_pLevelManager->reachedLevelLimit()) {
        _okPrompt(tr("TEXT_MVO_LEVEL_LIMIT_ERROR"),
                  {.yes = tr("TEXT_OK"),
                   .accepted = weakCall(this, &LevelNavigator::_resetDoubleTapPreventionFlag),
                   .dismissed = weakCall(this, &LevelNavigator::_resetDoubleTapPreventionFlag),
                   .touchPriority = kDialogPriority});
        return;
    }
    _promptForNewLevelName();
}

void LevelNavigator::_promptForNewLevelName() {
    auto* dialog = ::editor::NameEditor::create(m_pLevelManager->generateUniqueLevelName(),
                                                tr("TEXT_MVO_ADDLEVELDLG_TITLE"), tr("TEXT_OK"));
    dialog->setAcceptTarget(this, &LevelNavigator::_confirmNewLevelName);
    dialog->setDismissTarget(weakCall(this, &LevelNavigator::_resetDoubleTapPreventionFlag));
    _presentNameDialog(dialog);
}

std::string LevelNavigator::_confirmNewLevelName(const ::editor::ProjectNameDef& entered) {
    const std::string name = trimmed(entered.name);
    if (name.empty()) return tr("TEXT_MVO_LEVEL_RENAME_WS_ERROR");
    // The suggested name was unique, but the user may have changed it. A refused name leaves the
    // flag set.
    if (!m_pLevelManager->isUniqueName(name)) return tr("TEXT_MVO_LEVEL_RENAME_UNIQUE_ERROR");
    _addLevelWithName(name);
    _resetDoubleTapPreventionFlag();
    return {};
}

void LevelNavigator::_addLevelWithName(const std::string& name) {
    m_history.execute(std::make_unique<command::AddLevelCommand>(*m_pLevelManager, name));
    // The new card must be in the table before the scroll can reach it.
    refreshList(true);
    _scrollToLastCard();
}

void LevelNavigator::_scrollToLastCard() {
    // The create card takes index 0, so the last card's index equals the number of levels: 4
    // levels fill cards 0 to 4.
    if (m_pTable) m_pTable->autoScrollCellInView(m_pLevelManager->getNumLevels());
}

// Duplicate

void LevelNavigator::_promptForDuplicateName(int levelId) {
    const runtime::LevelSummary* level = m_pLevelManager->getLevelById(levelId);
    if (!level) return;
    auto* dialog = ::editor::NameEditor::create(m_pLevelManager->generateCopiedLevelName(level->getName()),
                                                tr("TEXT_MVO_ENTERLEVELNAMEDLG_TITLE"), tr("TEXT_OK"));
    dialog->setAcceptTarget(this, &LevelNavigator::_confirmDuplicateName);
    _presentNameDialog(dialog);
}

std::string LevelNavigator::_confirmDuplicateName(const ::editor::ProjectNameDef& entered) {
    const std::string name = trimmed(entered.name);
    if (name.empty()) return tr("TEXT_MVO_LEVEL_RENAME_WS_ERROR");
    // Unlike a rename, the source's own name is refused, as the source keeps it. Without this test
    // duplicateLevel would quietly pick a generated name instead.
    if (!m_pLevelManager->isUniqueName(name)) return tr("TEXT_MVO_LEVEL_RENAME_UNIQUE_ERROR");
    _duplicateLevelWithName(name);
    return {};
}

void LevelNavigator::_duplicateLevelWithName(const std::string& name) {
    // The source is the level stored when Duplicate was picked, not the one being edited.
    m_history.execute(std::make_unique<command::DuplicateLevelCommand>(*m_pLevelManager, m_iSelectedLevelId, name));
    refreshList(true);
    _scrollToLastCard();
}

}
