/*
 * Decides which pages the onboarding tour shows and creates them. `initFlowType` turns the number
 * of earlier views and the stored edition into `flowType`, and `initFlowPages` uses that number as
 * an index into a table of page lists, so the type has to be set first. The pages share the window
 * size, and the picture pages also get a bottom margin.
 */
#include "appui/tours/MVOOnboardingTour.h"

#include <span>

#include "appui/tours/IntroPage.h"
#include "appui/tours/IntroPage7.h"
#include "data/storage/Prefs.h"
#include "widgets/layout/Layout.h"

namespace vxlrapp::appui {

namespace {

using namespace ::appui;

// The same key that `UIController::switchSeedNextScene` raises after a requested tour.
constexpr std::string_view kViewsKey = "app.has_seen_tour";

/// The pages of a flow, by kind.
enum class Page { Start, Minecraft, Two, Three, Four, Six, Choice, Closing };

// The place in `kFlows` is the flow number: 0 to 2 for the early views, 3 to 5 for later ones,
// each in the order unknown, home, other edition. Lists for an unknown edition end with the
// choice, the rest with the closing page.
constexpr Page kFlow0[] = {Page::Start, Page::Minecraft, Page::Three, Page::Two, Page::Four, Page::Choice};
constexpr Page kFlow1[] = {Page::Start, Page::Minecraft, Page::Three, Page::Two, Page::Four, Page::Closing};
constexpr Page kFlow2[] = {Page::Start, Page::Two, Page::Three, Page::Four, Page::Closing};
constexpr Page kFlow3[] = {Page::Six, Page::Choice};
constexpr Page kFlow5[] = {Page::Start, Page::Three, Page::Two, Page::Four, Page::Closing};

/// Flow 4 shows the pages of flow 1.
constexpr std::span<const Page> kFlows[] = {kFlow0, kFlow1, kFlow2, kFlow3, kFlow1, kFlow5};

}

bool MVOOnboardingTour::init(int /*startValue*/, BackStackState* state) {
    return OnboardingTour::init(state);
}

void MVOOnboardingTour::initFlowType() {
    ::data::Prefs* prefs = ::data::Prefs::prefs();
    const int views = prefs->getIntValue(kViewsKey, 0);
    const int chosen = prefs->isUnknownApp() ? 0 : prefs->isHomeApp() ? 1 : 2;
    // The second set starts at two recorded views. A home user gets flow 1 with 0 or 1 views and
    // flow 4 with 2; with the edition unknown, 2 views give flow 3.
    flowType = views > 1 ? 3 + chosen : chosen;
}

void MVOOnboardingTour::initFlowPages() {
    // Pages and help text are both reset, so that a second call does not add to the old pages or
    // keep the text hidden after flow 3.
    pages.clear();
    _setShowPaginationHelpText(true);
    // A type outside the table leaves the tour without pages instead of reading past its end.
    if (flowType < 0 || flowType >= static_cast<int>(std::size(kFlows))) return;

    const engine::Size window = windowSize();
    const float margin = _getPageBottomContentMargin();
    for (const Page kind : kFlows[flowType]) {
        switch (kind) {
            case Page::Start: pages.emplace_back(_createStartPage()); break;
            case Page::Minecraft: pages.emplace_back(IntroPageMinecraft::create(window, margin)); break;
            case Page::Two: pages.emplace_back(IntroPage2::create(window, margin)); break;
            case Page::Three: pages.emplace_back(IntroPage3::create(window, margin)); break;
            case Page::Four: pages.emplace_back(IntroPage4::create(window, margin)); break;
            case Page::Six: pages.emplace_back(IntroPage6::create(window, margin)); break;
            case Page::Choice:
                // The page holds the tour only weakly as its target, and the callback is bound
                // with `weakCall`, so a page does not keep its tour alive.
                pages.emplace_back(
                    IntroPage7::create(window, this, engine::weakCall(this, &OnboardingTour::_onAppSelected)));
                break;
            case Page::Closing: pages.emplace_back(IntroPage5A::create(window, this)); break;
        }
    }
    if (flowType == 3) _setShowPaginationHelpText(false);
}

ProductPage* MVOOnboardingTour::_createStartPage() const {
    // The title goes in translated, because the inherited `getTitle` returns the stored text as it
    // is; the fixed pages translate their own keys.
    return IntroPage1::create(windowSize(), "tours/onboarding1-logo.png", "tours/onboarding1.png",
                              tr("TEXT_PRODUCT_INTRO1_TITLE"), _getPageBottomContentMargin());
}

}
