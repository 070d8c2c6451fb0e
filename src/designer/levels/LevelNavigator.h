/*
 * Shows levels as cards and turns touches on the cards, the menu and the dialogs into operations
 * on the EdittimeLevelManager given to init. The table gets its content through m_pDataSource and
 * m_pAdapter, which are typed to ask this class for the level summaries. A rename, duplicate or
 * delete runs in two steps: a method taking a level id starts it, and a _confirm method takes the
 * dialog's answer. The level manager and the listener are plain pointers owned elsewhere, so both
 * have to outlive the panel or be replaced in time.
 */
#pragma once

#include <memory>
#include <string>

#include "command/DiffCommandManager.h"
#include "designer/levels/LevelCardListeners.h"
#include "designer/levels/LevelNavigatorListener.h"
#include "designer/levels/VexlorCreateLevelCard.h"
#include "designer/levels/VexlorLevelCard.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/screen/VexlorLayer.h"

namespace editor {
class EdittimeLevelManager;
class NameEditor;
struct ProjectNameDef;
}

namespace runtime {
class LevelSummary;
}

namespace vxlrapp::editor {

/// The full-screen panel over the project editor in which the child manages the project's levels: a grid of level
/// cards after a card that adds one, with rename, duplicate and delete on the cards' backs and undo and redo in the
/// menu. A tap on a card edits that level; back keeps the level being edited. Its history lives as long as it does.
class LevelNavigator : public ::appui::VexlorLayer,
                       public ::appui::VexlorLevelCardListener,
                       public ::appui::VexlorCreateLevelCardListener,
                       public ObjectWithToolbarButtonDropdown {
public:
    enum MenuId : int { Undo = 1051, Redo = 1052 };
    static constexpr int kPanelPriority = -228;
    static constexpr int kControlsPriority = -229;
    static constexpr int kDialogPriority = -248;
    static constexpr int kNameDialogTag = 12;
    // At three columns, the cards of one row take 3 * 307.2 = 921.6 units before any spacing.
    static constexpr float kCardSize = 307.2f;
    static constexpr int kColumns = 3;

    using Items = ::appui::DataSourceAdapter<LevelNavigator, runtime::LevelSummary>;
    using Adapter = ::appui::TwoCardTableViewAdapter<Items, runtime::LevelSummary, ::appui::VexlorLevelCard,
                                                     ::appui::VexlorCreateLevelCard, LevelNavigator>;

    static LevelNavigator* create(::editor::EdittimeLevelManager* levels) {
        return engine::create<LevelNavigator>(levels);
    }
    using VexlorLayer::init;
    bool init(::editor::EdittimeLevelManager* levels);
    ~LevelNavigator() override;

    // Creation leaves the listener null, so the opener sets it before adding the panel to the
    // scene. The panel can't delete it: the listener's destructor is protected.
    void setListener(LevelNavigatorListener* listener) { m_pListener = listener; }
    ::editor::EdittimeLevelManager* getLevelManager() const { return m_pLevelManager; }
    command::DiffCommandManager* _getCommandManager() { return &m_history; }
    std::string getTitle() const override;

    void refreshList(bool keepPosition);
    // The cast turns a negative count into a huge one, so getNumCards must not return less than
    // zero.
    size_t getNotDeletedImagesCount() const { return static_cast<size_t>(getNumCards()); }
    int getNumCards() const;
    runtime::LevelSummary* getNotDeletedImageAt(int index) const;
    ::appui::VexlorMultiColumnTableView* getTable() const { return m_pTable; }

    void onPrepareOptionsMenu() override;
    bool onMenuItemSelected(int id) override;
    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onAppEnterBackground();
    void hideAltMenu();

    // The cards

    void onCardTouched(int levelId) override;
    void onCardMenuItemSelected(int levelId, int operation) override;
    void onCreateLevelCardTouched() override;

    // What the dialogs answer; an empty text accepts the name.

    std::string _confirmRename(const ::editor::ProjectNameDef& entered);
    std::string _confirmNewLevelName(const ::editor::ProjectNameDef& entered);
    std::string _confirmDuplicateName(const ::editor::ProjectNameDef& entered);
    void _confirmDelete();

private:
    void _tellLevelDamaged();
    void _renameLevel(int levelId);
    void _deleteLevel(int levelId);
    // Only asks for the copy's name; the copying belongs to _duplicateLevelWithName, once a name
    // is accepted.
    void _duplicateLevel(int levelId) { _promptForDuplicateName(levelId); }
    void _promptForDuplicateName(int levelId);
    void _promptForNewLevelName();
    void _addLevelWithName(const std::string& name);
    // Only the name arrives here, and _confirmDelete gets no argument at all, so the level
    // concerned has to be remembered while the dialog is open.
    void _duplicateLevelWithName(const std::string& name);
    void _cancelDelete();
    void _resetDoubleTapPreventionFlag() { m_bCreating = false; }
    void _enableListMenu(bool enabled);
    void _scrollToLastCard();
    void _presentNameDialog(::editor::NameEditor* dialog);
    void _close();

    ::editor::EdittimeLevelManager* m_pLevelManager = nullptr;
    engine::Ref<::appui::VexlorMultiColumnTableView> m_pTable;
    // Members are destroyed in reverse order, so the panel drops its adapter reference before this
    // source is deleted, and the source goes before the table reference. Keep the declarations in
    // this order.
    std::unique_ptr<Items> m_pDataSource;
    engine::Ref<Adapter> m_pAdapter;
    std::unique_ptr<runtime::LevelSummary> m_pCreateItem;
    LevelNavigatorListener* m_pListener = nullptr;
    command::DiffCommandManager m_history;
    int m_iSelectedLevelId = 0;
    bool m_bCreating = false;
};

}
