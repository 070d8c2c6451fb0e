#pragma once

#include <memory>
#include <string>

#include "appui/community/search/QVSearchBase.h"
#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

namespace appui {

/// The search of the community's add-ons. With no query it waits for typing and suggests; with one it shows the
/// matching add-ons, less those the user reported, with the service's refinement tags, and popular searches under
/// few or no results. Every query is a screen and an entry of its own.
class QVMCCommunitySearch : public QVSearchBase,
                            public data::SearchCommunityMCAddonManagerListener,
                            public VexlorMCCommunityCardListener,
                            public data::MCAddonsSearchSuggestionsListener {
public:
    /// `state` may be null.
    static QVMCCommunitySearch* create(BackStackState* state, std::string_view query) {
        return engine::create<QVMCCommunitySearch>(state, query);
    }
    ~QVMCCommunitySearch() override;
    using QVSearchBase::init;
    bool init(BackStackState* state, std::string_view query);

    std::string logId() const override { return "qvmccommunitysearch"; }
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;

    void refreshList(bool keepPlace) override;
    void unpackSearchData() override;
    void updateCellForId(const std::string& id) { m_grid.updateCellForId(id); }
    VexlorMCCommunityCard* findCard(const std::string& id) const { return m_grid.findCard(id); }

    void onCardTouched(data::MCCommunityAddon* addon) override { addonSelected(addon); }
    void onCardMenuItemSelected(VexlorMCCommunityCard* card, int tag) override { onCardOperationSelected(card, tag); }
    void onCardOperationSelected(VexlorMCCommunityCard* card, int tag) {
        m_pActions->onCardOperationSelected(card, tag);
    }
    void addonSelected(data::MCCommunityAddon* addon);
    void likeSelected(VexlorMCCommunityCard* card) { m_pActions->like(card); }
    void reportSelectedAddon(data::MCCommunityAddon* addon) { m_pActions->report(addon); }
    void onShowMCAddonsForUser(data::MCCommunityAddon* addon) { m_pActions->showPublisher(addon); }
    /// The thanks for a report were closed: the reported add-on leaves the grid.
    void onMCAddonReported();
    void _confirmReport() { m_pActions->confirmReport(); }
    void _cancelDialog() { m_pActions->cancelReport(); }
    void _closeReportThanks() { m_pActions->closeReportThanks(); }

    void onSearchCommunityMCAddonsReceived() override;
    void onSearchCommunityMCAddonsFailed() override;
    void onMCAddonScreenshotReceived(const std::string& id) override { m_grid.screenshotAnswered(id); }
    void onSearchSuggestionsReceived() override;

    // For tests.
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::MCCommunityAddonList& getAddons() const { return m_grid.items(); }
    data::MyMCAddonManager* getManager() const { return m_pManager; }

private:
    VexlorMultiColumnTableView* _resultsTable() const override { return m_grid.table(); }
    void _fetchResults(bool back) override;
    void _requestSuggestions(const std::string& text) override;
    void _cancelRequests() override;

    engine::Ref<data::MCAddonCategory> m_pResultsCategory;
    engine::Ref<data::MCAddonCategory> m_pSuggestionsCategory;
    engine::Ref<data::MyMCAddonManager> m_pManager;
    std::unique_ptr<MCAddonCardActions> m_pActions;
    MCAddonGrid m_grid;
    data::MCCommunityAddonList m_vResults;
};

}
