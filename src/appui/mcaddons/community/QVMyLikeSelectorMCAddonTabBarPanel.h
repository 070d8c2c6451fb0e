#pragma once

#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

namespace appui {

/// The add-ons that the user liked, on the Minecraft tab of my likes. It shows what the last answer left at once,
/// and asks again at every visit.
class QVMyLikeSelectorMCAddonTabBarPanel : public QVMCAddonTabBarPanel,
                                           public data::SearchCommunityMCAddonManagerListener {
public:
    /// `state` may be null.
    static QVMyLikeSelectorMCAddonTabBarPanel* create(engine::Size size, BackStackState* state) {
        return engine::create<QVMyLikeSelectorMCAddonTabBarPanel>(size, state);
    }
    ~QVMyLikeSelectorMCAddonTabBarPanel() override;
    using QVMCAddonTabBarPanel::init;
    bool init(engine::Size size, BackStackState* state);

    std::string logId() const override { return "qvmylikeselectormcaddontabbarpanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void refreshList(bool keepPlace) override;
    void onMCAddonReported() override;
    void updateCellForId(const std::string& id) override { m_grid.updateCellForId(id); }

    void onSearchCommunityMCAddonsReceived() override;
    void onSearchCommunityMCAddonsFailed() override;
    void onMCAddonScreenshotReceived(const std::string& id) override { m_grid.screenshotAnswered(id); }

private:
    /// Asked for as "published:mylikes"; each use makes its own.
    static engine::Ref<data::MCAddonCategory> _category();

    bool m_bFailed = false;
};

}
