#pragma once

#include <memory>
#include <utility>

#include "data/mcaddons/MCAddons.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/screen/VexlorLayer.h"

class IconLabel;
class SystemButton;

namespace engine {
class Menu;
class MenuItem;
}

namespace appui {

/// One published add-on: its screenshot large, like, remix and report down the right side, its name in the toolbar,
/// more of its publisher's add-ons, and for a remix a line that links to where it came from. Everything it shows is
/// what the list that opened it knew; only likes, reports and the screenshot of a remix's source go to the service.
class QVMCAddonPlayer : public VexlorLayer, public data::OriginalMCAddonManagerListener {
public:
    enum MenuIds { kReport = 1301, kRemix = 1302, kLike = 1303 };
    static constexpr int kSideBackdropTag = 11;

    /// Null when `init` fails.
    static QVMCAddonPlayer* create(data::MCCommunityAddon* addon) { return engine::create<QVMCAddonPlayer>(addon); }
    ~QVMCAddonPlayer() override;
    using VexlorLayer::init;
    bool init(data::MCCommunityAddon* addon);

    std::string logId() const override { return "qvmcaddonplayer"; }
    std::string getTitle() const override { return {}; }
    bool shouldShowDefaultContextMenu() const override { return false; }
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;

    void layout();
    void onLike();
    void refreshLikeUI();
    void onReport();
    void reportSelected(data::MCCommunityAddon* /*addon*/) { onReport(); }
    void onPlay();
    void onExplore();
    void originalUserSelected();
    void originalProjectSelected();
    void onMCAddonScreenshotReceived(const std::string& id) override;

    void _confirmReport();
    void _cancelDialog() {}
    void _closeReportThanks() {}
    void _onShowProjectsForUser();

    // For tests.
    data::MCCommunityAddon* getAddon() const { return m_pAddon; }
    engine::MenuItem* getLikeItem() const { return m_pLikeItem; }
    engine::MenuItem* getRemixItem() const { return m_pRemixItem; }
    engine::MenuItem* getReportItem() const { return m_pReportItem; }
    IconLabel* getLikeLabel() const { return m_pLikeLabel; }
    SystemButton* getMoreFromUserButton() const { return m_pMoreFromUser; }
    engine::Node* getCreditLine() const { return m_pCredit; }
    engine::Node* getScreenshot() const { return m_pScreenshot; }
    /// The gaps of the side column: below its first item, and between items.
    std::pair<float, float> getColumnGaps() const { return m_gaps; }

private:
    void _addTitle();
    void _addScreenshot();
    void _addActions();
    void _addPublisherLinks();
    void _addSideBackdrop();
    /// The source of this remix, as a list would hold it; null when its id may not name a folder.
    engine::Ref<data::MCCommunityAddon> _original() const;

    engine::Ref<data::MCCommunityAddon> m_pAddon;
    engine::Ref<data::MyMCAddonManager> m_pManager;
    std::unique_ptr<data::BlockedMCAddons> m_pBlocked;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<engine::Node> m_pScreenshot;
    engine::Ref<engine::MenuItem> m_pLikeItem;
    engine::Ref<IconLabel> m_pLikeLabel;
    engine::Ref<engine::MenuItem> m_pRemixItem;
    engine::Ref<engine::MenuItem> m_pReportItem;
    engine::Ref<SystemButton> m_pMoreFromUser;
    engine::Node* m_pCredit = nullptr;
    float m_fColumnWidth = 0;
    float m_fBackdropHeight = 0;
    std::pair<float, float> m_gaps;
};

}
