#include "appui/ads/AdSelector.h"

#include <algorithm>
#include <cmath>

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/net/BrowserUrlUtils.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/scroll/Pagination.h"

namespace appui {

namespace {

using data::CppUtil;
using data::InstallAppIdentifier;

constexpr int kPagesPriority = -140;
constexpr float kPageSeconds = 0.25f;
constexpr int kPagesMenuDepth = 2;
constexpr int kControlsDepth = 10;
constexpr std::string_view kPageKey = "page";
constexpr InstallAppIdentifier kCraftwright{1};
constexpr InstallAppIdentifier kTots{2};

}

bool AdSelector::init(BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.fallbackImage = "common/ads/web-bg.jpg", .opacity = 255});
    const engine::Size window = windowSize();

    m_pPagination = Pagination::create("purchase/page-current-white.png", "purchase/page-next-gray.png");
    const float dotsHeight = heightOf(makeSprite("purchase/page-next-gray.png"));
    const float bottomMargin = _getSafeBottomMargin(dp(32) - dotsHeight);
    const engine::Size pageSize{window.width, window.height - bottomMargin - dotsHeight};

    m_vPages.emplace_back(AdPageWebTextCoding::create(pageSize, this));
    m_vPages.emplace_back(AdPageWebBlockCoding::create(pageSize, this));
    if (data::AppFeatureFlags::appSupportsCraftwrightDownload()) m_vPages.emplace_back(AdPage2::create(pageSize, this));
    m_vPages.emplace_back(AdPage3::create(pageSize, this));
    const int count = static_cast<int>(m_vPages.size());

    m_pScrollView = VexlorScrollViewWithMenu::create(window, {}, kPagesMenuDepth);
    m_pScrollView->setTouchPriority(kPagesPriority);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({});
    m_pScrollView->setPagingEnabled(true);
    m_pScrollView->setPageSize(window);
    m_pScrollView->setPaginationTime(kPageSeconds);
    m_pScrollView->setContentSize({window.width * static_cast<float>(count), window.height});
    m_pScrollView->setDirection(engine::ScrollDirection::Horizontal);
    for (int index = 0; index < count; ++index) {
        AdPage* page = m_vPages[static_cast<size_t>(index)];
        place(page, Anchor::Top, {window.width * static_cast<float>(index) + window.width / 2, window.height});
        m_pScrollView->getContainer()->addChild(page);
    }
    m_pScrollView->setDelegate(this);
    m_pScrollView->setContentOffset({});
    addChild(m_pScrollView.get(), depth::kContent);

    m_pPagination->setTotalPages(count);
    place(m_pPagination.get(), Anchor::BottomLeft, {(window.width - widthOf(m_pPagination)) / 2, bottomMargin});
    addChild(m_pPagination.get(), kControlsDepth);
    m_pPagination->setCurrentPage(0);

    auto* close = ImageButton::create("controls/close-button-blue-tour.png");
    close->setTag(AdMenuId::Close);
    close->setCallback(weakCall(this, &VexlorLayer::onMenuItemSelectedById));
    m_pCloseMenu = makeMenu({close});
    m_pCloseMenu->setPosition({});
    addChild(m_pCloseMenu.get(), kControlsDepth);
    place(close, Anchor::Center,
          {window.width - widthOf(close) / 2 - _getSafeMargin(dp(10)), window.height - heightOf(close) / 2 - dp(10)});

    if (state) {
        int page = 0;
        if (const std::string id = state->getString("id"); !id.empty()) {
            const auto found = std::ranges::find(m_vPages, id, &AdPage::getDeepLinkId);
            page = found == m_vPages.end() ? 0 : static_cast<int>(found - m_vPages.begin());
        } else {
            page = std::clamp(state->getInteger(kPageKey, 0), 0, count - 1);
        }
        m_pPagination->setCurrentPage(page);
        m_pScrollView->setContentOffset({-window.width * static_cast<float>(page), 0});
    }
    return true;
}

int AdSelector::getCurrentPage() const {
    return std::max(m_pPagination->getCurrentPage(), 0);
}

void AdSelector::scrollViewDidScroll(engine::ScrollView* view) {
    if (!view || !m_pPagination) return;
    const float width = view->getViewSize().width;
    const float x = view->getContentOffset().x;
    const int previous = m_pPagination->getCurrentPage();
    m_pPagination->setCurrentPage(static_cast<int>((width / 2 - x) / width));
    if (m_pPagination->getCurrentPage() != previous) _logPage();
    for (size_t index = 0; index < m_vPages.size(); ++index) {
        const float away = std::min(std::abs(x + width * static_cast<float>(index)), width);
        m_vPages[index]->scrollViewDidScroll(1 - away / width);
    }
}

void AdSelector::_logPage() const {
    logAnalyticsPage({{"page", std::to_string(getCurrentPage() + 1)}});
}

void AdSelector::logOnEnter() {
    VexlorLayer::logOnEnter();
    _logPage();
}

void AdSelector::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    state.setInteger(kPageKey, getCurrentPage());
}

bool AdSelector::onMenuItemSelected(int id) {
    m_iPendingAction = id;
    switch (id) {
        case AdMenuId::InstallCraftwright:
        case AdMenuId::InstallTots:
        case AdMenuId::WebPage:
            UIController::sharedInstance()->getParentalApproval(this, weakCall(this, &AdSelector::_approvedAction));
            return true;
        case AdMenuId::OpenCraftwright: CppUtil::openApp(kCraftwright); return true;
        case AdMenuId::OpenTots: CppUtil::openApp(kTots); return true;
        case AdMenuId::Close:
            if (!std::exchange(m_bLeaving, true)) UIController::sharedInstance()->goBack();
            return true;
        default: return false;
    }
}

void AdSelector::_approvedAction() {
    switch (m_iPendingAction) {
        case AdMenuId::InstallCraftwright: CppUtil::installApp(kCraftwright); return;
        case AdMenuId::InstallTots: CppUtil::installApp(kTots); return;
        case AdMenuId::WebPage:
            util::BrowserUrlUtils::openContentUrl(util::BrowserContentType::AdvancedWebTextCodingPromo);
            return;
        default: return;
    }
}

}
