#pragma once

#include "appui/community/details/QVUserProfile.h"
#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

namespace data {
class ProjectCategory;
}

namespace appui {

/// The add-ons that one publisher shared, on the Minecraft tab of their profile, without their name on each card.
/// It passes the publisher's totals up to the profile when they come.
class QVUserProfileMCAddonTabBarPanel : public QVMCAddonTabBarPanel,
                                        public data::SearchCommunityMCAddonManagerListener {
public:
    /// The categories that `state` holds count over the others. `state` may be null.
    static QVUserProfileMCAddonTabBarPanel* create(engine::Size size, data::ProjectCategory* projectCategory,
                                                   data::MCAddonCategory* addonCategory, BackStackState* state) {
        return engine::create<QVUserProfileMCAddonTabBarPanel>(size, projectCategory, addonCategory, state);
    }
    ~QVUserProfileMCAddonTabBarPanel() override;
    using QVMCAddonTabBarPanel::init;
    bool init(engine::Size size, data::ProjectCategory* projectCategory, data::MCAddonCategory* addonCategory,
              BackStackState* state);

    std::string logId() const override { return "qvuserprofilemcaddontabbarpanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void refreshList(bool keepPlace) override;
    void resize(engine::Size size) override;
    void onMCAddonReported() override;
    void updateCellForId(const std::string& id) override { m_grid.updateCellForId(id); }

    void onSearchCommunityMCAddonsReceived() override;
    void onSearchCommunityMCAddonsFailed() override;
    void onMCAddonScreenshotReceived(const std::string& id) override { m_grid.screenshotAnswered(id); }

    /// Not kept alive; cleared when the tab leaves.
    QVUserProfileMCAddonTabBarPanelListener* m_pStatsListener = nullptr;
    void setStatsListener(QVUserProfileMCAddonTabBarPanelListener* listener) { m_pStatsListener = listener; }

private:
    /// The publisher's name, for the messages.
    std::string _publisherName() const;

    engine::Ref<data::ProjectCategory> m_pProjectCategory;
    engine::Ref<data::MCAddonCategory> m_pAddonCategory;
    bool m_bFailed = false;
};

}
