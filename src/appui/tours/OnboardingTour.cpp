/*
 * Runs a tour of window-wide pages in a horizontal scroll view. init builds the controls, has the
 * subclass choose the flow and create its pages, and then loads them. After that the scroll offset
 * drives the screen: scrollViewDidScroll derives from it the current dot, the opacities, the share
 * each page shows and the lock on the last page. The offset is 0 on the first page and one window
 * width more negative on each page after it. When an edition is chosen, the pages can be exchanged
 * without leaving the tour.
 */
#include "appui/tours/OnboardingTour.h"

#include <algorithm>
#include <cmath>

#include "data/storage/Prefs.h"
#include "engine/render/Label.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/scroll/Pagination.h"

namespace appui {

namespace {

constexpr int kPagesPriority = -140;
constexpr float kPageSeconds = 0.25f;
constexpr int kMenuDepth = 10;
constexpr int kControlsDepth = 5;
constexpr uint8_t kHintOpacity = 153;
constexpr float kFaintShare = 0.6f;
constexpr std::string_view kPageKey = "page";

/// How much of page `index` shows at offset `x`: 1 in full view, 0 a page away.
float visibleShare(float x, float width, int index) {
    // With width 1000 and x = -1250, page 1 gives 1 - 250/1000 = 0.75 and page 2 gives 0.25; page
    // 0 is more than a width away, and std::min holds it at 0.
    return 1 - std::min(width, std::abs(x + width * static_cast<float>(index))) / width;
}

}

bool OnboardingTour::init(BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    const engine::Size window = windowSize();
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = _getBackgroundImageFile(), .opacity = 255});

    // Done before the subclass creates its pages, so that _getPageBottomContentMargin already has
    // its value while they are built.
    if (_supportsConsistentResponsiveLayout()) {
        _createPagination();
        // The real count is not known yet; one dot is enough to place the hint above.
        // loadFlowPages sets the count later.
        pagination->setTotalPages(1);
        place(pagination.get(), Anchor::Bottom, {window.width / 2, _getSafeBottomMargin(dp(24))});
        paginationHelpText = makeLabel(tr("TEXT_PRODUCT_INTRO1_INSTRUCTIONS"), dp(22),
                                       {.font = fonts::kBold, .width = window.width - dp(48)});
        paginationHelpText->setOpacity(kHintOpacity);
        addAt(this, paginationHelpText.get(), Anchor::Bottom,
              {window.width / 2, pointOf(pagination, Anchor::Top).y + dp(16)}, kControlsDepth);
        pageBottomContentMargin = pointOf(paginationHelpText, Anchor::Top).y;
    }

    // The type comes first because the subclass fills the pages according to it.
    initFlowType();
    initFlowPages();

    scrollView = VexlorScrollViewWithMenu::create(window);
    scrollView->setTouchPriority(kPagesPriority);
    scrollView->setAnchorPoint(Anchor::BottomLeft);
    scrollView->setPosition({});
    scrollView->setPagingEnabled(true);
    scrollView->setPageSize(window);
    scrollView->setPaginationTime(kPageSeconds);
    scrollView->setDirection(engine::ScrollDirection::Horizontal);
    // From here on scroll callbacks may arrive, but pagesLoaded is still false and makes them
    // return before they touch the skip button, which does not exist yet.
    scrollView->setDelegate(this);
    scrollView->setContentOffset({});
    addChild(scrollView.get(), depth::kContent);

    skipButton = SystemButton::create(SystemButtonType::InvisibleTight, tr("TEXT_TOUR_SKIP"), fonts::kBold, dp(22));
    skipButton->setOpacity(kHintOpacity);
    skipButton->setCallback(engine::weakCall(this, &OnboardingTour::onSkipSelected));
    menu = makeMenu({skipButton.get()});
    menu->setPosition({});
    addChild(menu.get(), kMenuDepth);
    place(skipButton.get(), Anchor::Center,
          {window.width - widthOf(skipButton) / 2 - _getSafeMargin(dp(20)),
           window.height - heightOf(skipButton) / 2 - dp(12)});

    // loadFlowPages uses the dots in either layout, so this is the last point at which they can be
    // made.
    if (!_supportsConsistentResponsiveLayout()) _createPagination();
    loadFlowPages();

    // Back to the saved page: index 2 in a window 1000 wide gives an offset of -2000.
    if (state) scrollView->setContentOffset({-window.width * static_cast<float>(state->getInteger(kPageKey)), 0});
    // The call below compares with this 0, so a restored page 2 counts as a change of page. It
    // also sets the opacities for the starting position without waiting for a swipe.
    pagination->setCurrentPage(0);
    scrollViewDidScroll(scrollView);
    return true;
}

void OnboardingTour::_createPagination() {
    pagination = Pagination::create("purchase/page-current-white.png", "purchase/page-next-gray.png");
    addChild(pagination.get(), kControlsDepth);
}

void OnboardingTour::loadFlowPages() {
    const engine::Size window = windowSize();
    const int count = static_cast<int>(pages.size());
    // Stays one window wide even when the flow has no pages.
    scrollView->setContentSize({window.width * static_cast<float>(std::max(count, 1)), window.height});
    pagination->setTotalPages(count);
    // The consistent layout keeps the height init chose; in the other, the top of the dots lies at
    // the safe bottom margin.
    const float bottom = _supportsConsistentResponsiveLayout() ? pagination->getPositionY()
                                                               : _getSafeBottomMargin(dp(32)) - heightOf(pagination);
    place(pagination.get(), Anchor::Bottom, {window.width / 2, bottom});

    for (int index = 0; index < count; ++index) {
        ProductPage* page = pages[static_cast<size_t>(index)];
        // The middle of the page's own slot: page 2 in a window 1000 wide goes to x = 2500.
        page->setPosition({window.width * static_cast<float>(index) + window.width / 2, window.height / 2});
        scrollView->getContainer()->addChild(page);
        // These controls hang on the tour and not in the scrolled container, so they stay in place
        // during a swipe. clearFlowPages must therefore remove them separately.
        addChild(place(page->getNonScrollingControls(), Anchor::BottomLeft, {}), kControlsDepth);
    }
    pagesLoaded = true;
}

void OnboardingTour::clearFlowPages() {
    for (const engine::Ref<ProductPage>& page : pages) {
        removeChild(page->getNonScrollingControls());
        scrollView->getContainer()->removeChild(page);
    }
}

int OnboardingTour::getCurrentPage() const {
    const float width = scrollView->getViewSize().width;
    // Adding half a width rounds to the nearest page: with width 1000, an offset of -1400 gives
    // page 1 and -1600 gives page 2.
    return static_cast<int>((width / 2 - scrollView->getContentOffset().x) / width);
}

void OnboardingTour::scrollViewDidScroll(engine::ScrollView* view) {
    if (!pagesLoaded || !view) return;
    const float x = view->getContentOffset().x;
    const float width = view->getViewSize().width;
    const int count = static_cast<int>(pages.size());

    const int previous = pagination->getCurrentPage();
    pagination->setCurrentPage(getCurrentPage());
    // 255 until the last page starts to come in, 0 once it fills the view. With three pages of
    // width 1000, x = -1500 gives 500/1000 * 255, cut to 127.
    const auto fade =
        static_cast<uint8_t>(std::min(width, std::abs(x + width * static_cast<float>(count - 1))) / width * 255);
    if (pagination->getCurrentPage() != previous) _logAnalyticsPage(pagination->getCurrentPage());
    pagination->setOpacity(fade);

    // A shorter tour has no skip button. In a longer one it reaches at most 0.6 * 255 = 153, the
    // same as kHintOpacity, and is hidden outright on the last page.
    if (count >= 3) {
        skipButton->setOpacity(static_cast<uint8_t>(kFaintShare * fade));
        skipButton->setVisible(fade != 0);
    } else {
        skipButton->setVisible(false);
    }
    if (_supportsConsistentResponsiveLayout() && paginationHelpText) {
        // Bound to page 0, so the hint is gone once the second page is in full view.
        paginationHelpText->setOpacity(static_cast<uint8_t>(visibleShare(x, width, 0) * 255 * kFaintShare));
    }
    for (int index = 0; index < count; ++index) {
        pages[static_cast<size_t>(index)]->scrollViewDidScroll(visibleShare(x, width, index));
    }
    // On the last page the user leaves through its own buttons.
    if (!canSwipeOnLastPage() && count > 0 && visibleShare(x, width, count - 1) == 1) {
        scrollView->setTouchEnabled(false);
    }
}

void OnboardingTour::_logAnalyticsPage(int index) {
    // Covers an empty flow as well as an index outside the list.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    logAnalyticsPageV1(pages[static_cast<size_t>(index)]);
}

void OnboardingTour::_setShowPaginationHelpText(bool show) {
    if (paginationHelpText) paginationHelpText->setVisible(show);
}

void OnboardingTour::onSkipSelected(engine::MenuItem* /*sender*/) {
    onGoToHome();
}

// Flow types 1 to 5 end the tour here. Type 0 goes on with a new set of pages if the app now runs
// as the home edition, and ends otherwise.
void OnboardingTour::_onAppSelected(engine::MenuItem* /*sender*/) {
    constexpr int kHomeFlowPage = 5;
    if (flowType >= 1 && flowType <= 5) {
        onGoToHome();
    } else if (flowType == 0) {
        if (!data::Prefs::prefs()->isHomeApp()) {
            onGoToHome();
            return;
        }
        // The old pages must come off while `pages` still lists them; then the type is determined
        // anew, since the new pages depend on it.
        clearFlowPages();
        initFlowType();
        initFlowPages();
        loadFlowPages();
        _moveTo(kHomeFlowPage);
    }
}

void OnboardingTour::_moveTo(int page) {
    scrollView->setContentOffset({-scrollView->getViewSize().width * static_cast<float>(page), 0});
    pagination->setCurrentPage(page);
    // The dots already stand on the new page, so the closing scrollViewDidScroll sees no change
    // and does not log it again.
    _logAnalyticsPage(page);
    scrollViewDidScroll(scrollView);
}

void OnboardingTour::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    state.setInteger(kPageKey, pagination->getCurrentPage());
}

void OnboardingTour::logOnEnter() {
    VexlorLayer::logOnEnter();
    // A tour that opens on its first page has had no change of page to log, so that page is
    // reported here.
    _logAnalyticsPage(pagination->getCurrentPage());
}

}
