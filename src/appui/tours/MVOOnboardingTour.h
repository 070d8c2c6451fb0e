#pragma once

#include "appui/tours/OnboardingTour.h"

namespace appui {
class ProductPage;
}

namespace vxlrapp::appui {

using ::appui::BackStackState;

/// The tour at first start. Its flow follows how often it was seen and which edition the app runs as; a user who
/// has not chosen an edition is asked on its last page.
class MVOOnboardingTour : public ::appui::OnboardingTour {
public:
    /// `startValue` says why the tour opens; the pages do not depend on it.
    static MVOOnboardingTour* create(int startValue, BackStackState* state) {
        return engine::create<MVOOnboardingTour>(startValue, state);
    }
    using OnboardingTour::init;
    bool init(int startValue, BackStackState* state);

    bool shouldShowToolbar() const override { return false; }
    bool shouldShowDefaultContextMenu() const override { return false; }

    ::appui::ProductPage* _createStartPage() const;

protected:
    bool _supportsConsistentResponsiveLayout() const override { return true; }
    std::string _getBackgroundImageFile() const override { return "common/onboarding-bg.png"; }
    void initFlowType() override;
    void initFlowPages() override;
    bool canSwipeOnLastPage() const override { return false; }
};

}
