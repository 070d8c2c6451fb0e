#pragma once

#include <map>
#include <string>
#include <vector>

#include "appui/mcaddons/MCAddonCards.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "util/json/JsonFwd.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/screen/VexlorLayer.h"

namespace data {
class ProjectCategory;
}

namespace appui {

/// Opens the add-on editor for `id`, unless the item is locked for this user, who is then told why: the sign-in
/// wall of the template and tutorial lists. `lockedKey` names the reason, `reasonKey` the text of the lock, and
/// `offlineKey` the prompt for a device without a connection. `item` may be null: an unknown item.
/// One of the create screen's categories that signing in also opens, at random, by its shown name.
std::string lockedSubcategoryName();

void openAddonEditorBehindWall(VexlorLayer& screen, const vxlrapp::data::ObjectWithPrivileges* item,
                               std::string_view id, std::string_view reasonKey, std::string_view lockedKey,
                               std::string_view offlineKey);

/// The resource templates of one kind (blocks, items, mobs or skins) that a new add-on can start from. The app's
/// file of the kind lists them; for mobs and skins the service then says which are offered and to whom.
class QVMCAddonSelector : public VexlorLayer,
                          public MCTemplateAddonCardListener,
                          public data::SearchResourceMCAddonManagerListener {
public:
    using Items = std::vector<engine::Ref<data::MCAddon>>;
    using Adapter = TableViewAdapter<Items, data::MCAddon, MCTemplateAddonCard, QVMCAddonSelector>;

    static QVMCAddonSelector* create(BackStackState* state, data::ProjectCategory* category) {
        return engine::create<QVMCAddonSelector>(state, category);
    }
    ~QVMCAddonSelector() override;
    using VexlorLayer::init;
    bool init(BackStackState* state, data::ProjectCategory* category);

    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    std::string getTitle() const override { return m_sTitle; }
    std::string logId() const override { return "qvmcaddonselector"; }

    void onCardTouched(std::string id) override;
    void onAuthInfoReceived(data::MCAddonCategory* category) override;

    void deserializeResourceJson(const util::JsonValue& array);
    void deserializeAuthJson(const util::JsonValue& array);
    data::MCAddon* _findMCAddon(std::string_view id) const;
    float getScrollState() const;
    void refreshList(bool keep);

    // For tests.
    const Items& getTemplates() const { return m_vTemplates; }
    data::ProjectCategory* getCategory() const { return m_pCategory; }
    VexlorMultiColumnTableView* getTableView() const { return m_pTable; }
    data::MyMCAddonManager* getManager() const { return m_pManager; }
    /// Whether the service decides which templates of this kind are offered.
    bool asksService() const;

private:
    void _applyStoredAuth(const data::MCAddonCategory* category);

    std::string m_sTitle;
    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::MyMCAddonManager> m_pManager;
    Items m_vTemplates;
    std::map<std::string, engine::Ref<data::MCAddon>> m_templateMap;
    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    engine::Ref<Adapter> m_pAdapter;
};

/// The add-on tutorials that the service lists: the last stored answer at once, a new one each time the screen is
/// entered, and each screenshot as it arrives.
class QVMCServerControlledAddonSelector : public VexlorLayer,
                                          public TutorialMCAddonCardListener,
                                          public data::SearchMCAddonManagerListener {
public:
    using Items = data::SearchMCAddonList;
    using Adapter =
        TableViewAdapter<Items, data::SearchMCAddon, TutorialMCAddonCard, QVMCServerControlledAddonSelector>;

    static QVMCServerControlledAddonSelector* create(BackStackState* state, data::ProjectCategory* category) {
        return engine::create<QVMCServerControlledAddonSelector>(state, category);
    }
    ~QVMCServerControlledAddonSelector() override;
    using VexlorLayer::init;
    bool init(BackStackState* state, data::ProjectCategory* category);

    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int /*id*/) override { return false; }
    std::string getTitle() const override;
    std::string logId() const override { return "qvmcservercontrolledaddonselector"; }

    void onCardTouched(std::string id) override;
    void onSearchMCAddonsReceived() override;
    void onMCAddonScreenshotReceived(const std::string& id) override;
    void _showZeroResultMessage();

    /// The category of every tutorial search.
    static data::MCAddonCategory* tutorialCategory();

    // For tests.
    const Items& getTutorials() const { return m_vTutorials; }
    VexlorMultiColumnTableView* getTableView() const { return m_pTable; }
    engine::Label* getEmptyMessage() const { return m_pEmptyMessage; }
    data::MyMCAddonManager* getManager() const { return m_pManager; }

private:
    void _fill();

    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::MyMCAddonManager> m_pManager;
    Items m_vTutorials;
    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<engine::Label> m_pEmptyMessage;
};

}
