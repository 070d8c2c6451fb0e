#pragma once

#include <string>

#include "appui/community/browse/CommunityCategoryFilter.h"
#include "appui/community/browse/TabBarPanelViewCommunity.h"
#include "appui/shell/RouteTypes.h"
#include "widgets/controls/ButtonFilter.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

/// The community: its recent or featured projects on the coding tab, and its add-ons, by kind, on the Minecraft tab,
/// with the search a tap away. The recent or featured choice and the kind are kept for the next visit.
class QVCommunity : public VexlorLayer,
                    public QVTabBarListener,
                    public ButtonFilterListener,
                    public TabBarPanelViewCommunityListener {
public:
    static constexpr const char* kFilterKey = "qvpublished.filter";
    static constexpr const char* kKindKey = "buttonfiltercategory.filter";

    /// `tabIndex` 1 opens the Minecraft tab, 0 the coding tab. `state` may be null.
    static QVCommunity* create(data::ProjectCategory* category, BackStackState* state, CommunityCategoryType type,
                               int tabIndex) {
        return engine::create<QVCommunity>(category, state, type, tabIndex);
    }
    ~QVCommunity() override;
    using VexlorLayer::init;
    bool init(data::ProjectCategory* category, BackStackState* state, CommunityCategoryType type, int tabIndex);

    std::string logId() const override { return "qvcommunity"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;

    void refreshList(bool keepPlace);
    std::string getFilterCategory() const;
    int getFilterIndex() const { return m_iFilterIndex; }
    void setFilter(int index);
    MinecraftFilterCategory getMinecraftFilterCategory() const { return m_minecraftFilter; }

    void onQVTabBarTabSelected(int index) override;
    void onButtonFilterButtonSelected(int tag, int index) override;
    void onTabBarPanelViewTabSelected(int index) override;
    void onTabBarPanelViewTabSelectedFinish() override;

    void goCommunitySearch();

    // For tests.
    TabBarPanelViewCommunity* getPanelView() const { return m_pPanelView; }
    CommunityCategoryFilter* getCategoryFilter() const { return m_pCategoryFilter; }
    ButtonFilter* getKindButtons() const { return m_pKindButtons; }

private:
    void restorePersistentInstanceState();
    void setMCAddonCategoryParameters();
    /// The add-on tab's list from the recent or featured choice and the kind; a panel that shows another list
    /// changes to it.
    void _updateAddonCategory();
    void resetTitle();
    /// The filter's selection from the filter index: 1 featured, 2 as it is, anything else recent.
    void _applyFilterIndex();

    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<TabBarPanelViewCommunity> m_pPanelView;
    engine::Ref<ButtonFilter> m_pKindButtons;
    engine::Ref<CommunityCategoryFilter> m_pCategoryFilter;
    engine::Ref<engine::Menu> m_pSearchMenu;
    engine::Ref<engine::MenuItem> m_pSearchButton;
    MinecraftFilterCategory m_minecraftFilter = MinecraftFilterCategory::None;
    int m_iFilterIndex = 0;
};

}
