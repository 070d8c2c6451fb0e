#pragma once

#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

namespace appui {

/// The add-on tab of the community: the recent or featured add-ons of the kind chosen with the screen's filter
/// buttons. It shows the stored answer at once, asks again when the tab is entered or the filters change, and shows
/// the whole answer, less what the user reported, when it comes.
class QVMCAddonCommunityPanel : public QVMCAddonTabBarPanel, public data::SearchCommunityMCAddonManagerListener {
public:
    /// `state` may be null.
    static QVMCAddonCommunityPanel* create(engine::Size size, data::MCAddonCategory* category, BackStackState* state) {
        return engine::create<QVMCAddonCommunityPanel>(size, category, state);
    }
    ~QVMCAddonCommunityPanel() override;
    using QVMCAddonTabBarPanel::init;
    bool init(engine::Size size, data::MCAddonCategory* category, BackStackState* state);

    std::string logId() const override { return "qvmcaddoncommunitypanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void refreshList(bool keepFromEnd) override;
    void onMCAddonReported() override;
    void updateCellForId(const std::string& id) override { m_grid.updateCellForId(id); }

    /// The screen's filters changed: the old list's requests go, the new list is asked for and its stored answer
    /// shown meanwhile.
    void onFiltersChanged(data::MCAddonCategory* category);
    void setMCCategory(data::MCAddonCategory* category) { m_pCategory = category; }
    data::MCAddonCategory* getMCCategory() const { return m_pCategory; }
    void savePersistentInstanceState() {}

    void onSearchCommunityMCAddonsReceived() override;
    void onSearchCommunityMCAddonsFailed() override;
    void onMCAddonScreenshotReceived(const std::string& id) override { m_grid.screenshotAnswered(id); }

private:
    engine::Ref<data::MCAddonCategory> m_pCategory;
    /// Whether the last request failed, so that an empty cache says it could not be fetched.
    bool m_bFailed = false;
};

}
