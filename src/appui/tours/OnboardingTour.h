#pragma once

#include <vector>

#include "appui/pages/ProductPage.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

class SystemButton;

namespace appui {

class Pagination;

/// The full-screen tour: window-wide pages to swipe through, dots with a hint under them on the first page, and a
/// skip button. A subclass picks the flow and its pages. The dots and the skip button fade out towards the last
/// page, where the page's own buttons lead on.
class OnboardingTour : public VexlorLayer, public VexlorScrollViewDelegate {
public:
    using VexlorLayer::init;
    /// `state` is the tour's entry when it is rebuilt from the back stack.
    bool init(BackStackState* state);

    virtual std::string getCaption() const { return {}; }
    virtual bool shouldShowSignin() const { return false; }
    virtual bool shouldShowBackground() const { return false; }
    std::string logId() const override { return "onboardingtour"; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}
    bool shouldShowToolbar() const override { return false; }
    void onSaveInstanceState(BackStackState& state) override;
    void logOnEnter() override;

    void loadFlowPages();
    void clearFlowPages();
    void onSkipSelected(engine::MenuItem* sender);
    /// An edition-choice page calls this once the choice is stored.
    void _onAppSelected(engine::MenuItem* sender);
    void _logAnalyticsPage(int index);
    void _setShowPaginationHelpText(bool show);
    float _getPageBottomContentMargin() const { return pageBottomContentMargin; }

    int getFlowType() const { return flowType; }
    const std::vector<engine::Ref<ProductPage>>& getPages() const { return pages; }
    VexlorScrollViewWithMenu* getScrollView() const { return scrollView; }
    Pagination* getPagination() const { return pagination; }
    SystemButton* getSkipButton() const { return skipButton; }
    engine::Label* getPaginationHelpText() const { return paginationHelpText; }
    /// The page in view.
    int getCurrentPage() const;

protected:
    virtual bool _supportsConsistentResponsiveLayout() const = 0;
    virtual std::string _getBackgroundImageFile() const = 0;
    /// Sets `flowType`.
    virtual void initFlowType() = 0;
    /// Fills `pages` for `flowType`.
    virtual void initFlowPages() = 0;
    virtual bool canSwipeOnLastPage() const { return true; }

    engine::Ref<VexlorScrollViewWithMenu> scrollView;
    engine::Ref<engine::Menu> menu;
    engine::Ref<Pagination> pagination;
    engine::Ref<engine::Label> paginationHelpText;
    engine::Ref<SystemButton> skipButton;
    std::vector<engine::Ref<ProductPage>> pages;
    int flowType = 0;
    float pageBottomContentMargin = 0;
    bool pagesLoaded = false;

private:
    void _createPagination();
    void _moveTo(int page);
};

}
