#pragma once

#include <vector>

#include "appui/ads/AdPage.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

namespace appui {

class Pagination;

/// The house ads: the maker's web courses and sibling apps, one page at a time, with dots and a close button.
/// What opens a web page or installs an app asks a grown-up first; opening an installed app does not.
class AdSelector : public VexlorLayer, public VexlorScrollViewDelegate {
public:
    static AdSelector* create(BackStackState* state) { return engine::create<AdSelector>(state); }
    using VexlorLayer::init;
    bool init(BackStackState* state);

    std::string logId() const override { return "adselector"; }
    void logOnEnter() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;
    bool shouldShowDefaultContextMenu() const override { return false; }
    bool shouldShowToolbar() const override { return false; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    /// Runs the action of the id last tapped, once a grown-up has said yes.
    void _approvedAction();

    const std::vector<engine::Ref<AdPage>>& getPages() const { return m_vPages; }
    Pagination* getPagination() const { return m_pPagination; }
    VexlorScrollViewWithMenu* getScrollView() const { return m_pScrollView; }
    int getCurrentPage() const;

private:
    void _logPage() const;

    engine::Ref<VexlorScrollViewWithMenu> m_pScrollView;
    engine::Ref<engine::Menu> m_pCloseMenu;
    engine::Ref<Pagination> m_pPagination;
    std::vector<engine::Ref<AdPage>> m_vPages;
    int32_t m_iPendingAction = -1;
    bool m_bLeaving = false;
};

}
