#pragma once

#include <memory>
#include <string>

#include "appui/community/lists/CommunityGrid.h"
#include "appui/mcaddons/community/MCAddonCardActions.h"
#include "appui/mcaddons/community/VexlorMCCommunityCard.h"
#include "data/mcaddons/MCAddons.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/tabs/TabBarPanel.h"

namespace appui {

/// The grid of community add-on cards that the add-on lists share.
using MCAddonGrid = CommunityGrid<data::MCCommunityAddon, VexlorMCCommunityCard, VexlorMCCommunityCardListener>;

/// The base of the tabs that list community add-ons on cards: the community's, the user's likes and a publisher's.
/// It owns the tab's add-on manager and the device's list of reported add-ons, which no list shows, and carries out
/// what the cards ask for: like, report (asked first, then thanked for), the publisher's profile, and the add-on's
/// page. A subclass fills `m_grid` from its cache and redraws single cells.
class QVMCAddonTabBarPanel : public TabBarPanel, public VexlorMCCommunityCardListener {
public:
    ~QVMCAddonTabBarPanel() override;
    using TabBarPanel::init;
    bool init(engine::Size size);

    void onExit() override;
    void refreshList(bool /*keepPlace*/) override {}
    std::string logId() const override { return "qvmcaddontabbarpanel"; }
    /// The report has been thanked for. Overrides call this first, then rebuild their list.
    virtual void onMCAddonReported();
    virtual void updateCellForId(const std::string& id) = 0;

    /// 8 likes, 9 reports, 11 shows the publisher; other tags do nothing.
    void onCardOperationSelected(VexlorMCCommunityCard* card, int tag) {
        m_pActions->onCardOperationSelected(card, tag);
    }
    void likeSelected(VexlorMCCommunityCard* card) { m_pActions->like(card); }
    void reportSelected(data::MCCommunityAddon* addon) { m_pActions->report(addon); }
    void onShowMCAddonsForUser(data::MCCommunityAddon* addon) { m_pActions->showPublisher(addon); }
    /// Opens the add-on's page. A null add-on does nothing.
    void addonSelected(data::MCCommunityAddon* addon);

    void onCardTouched(data::MCCommunityAddon* addon) override { addonSelected(addon); }
    void onCardMenuItemSelected(VexlorMCCommunityCard* card, int tag) override { onCardOperationSelected(card, tag); }

    void _confirmReport() { m_pActions->confirmReport(); }
    void _cancelDialog() { m_pActions->cancelReport(); }
    void _closeReportThanks() { m_pActions->closeReportThanks(); }

    // For tests.
    data::MyMCAddonManager* getManager() const { return m_pManager; }
    data::MCCommunityAddon* getReportTarget() const { return m_pActions->getReportTarget(); }
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::MCCommunityAddonList& getAddons() const { return m_grid.items(); }
    VexlorMCCommunityCard* findCard(const std::string& id) const { return m_grid.findCard(id); }

protected:
    /// The grid over the whole panel, restoring its place from `state`, which may be null.
    void _buildGrid(const BackStackState* state);
    /// Adds the add-ons that are not blocked, after `prepare` has seen each.
    template <class Prepare>
    MCAddonGrid::Fill _fillGrid(const data::MCCommunityAddonList& addons, Prepare prepare) {
        return m_grid.add(addons, m_pActions->getBlocked(), prepare);
    }
    MCAddonGrid::Fill _fillGrid(const data::MCCommunityAddonList& addons) {
        return _fillGrid(addons, [](data::MCCommunityAddon*) {});
    }

    engine::Ref<data::MyMCAddonManager> m_pManager;
    MCAddonGrid m_grid;

private:
    std::unique_ptr<MCAddonCardActions> m_pActions;
};

}
