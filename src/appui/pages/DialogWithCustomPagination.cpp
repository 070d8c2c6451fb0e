/*
 * Builds a dialog around a horizontal paging view and keeps the dots and pages in step with it.
 * init takes the pages from the subclass, lays them side by side and registers itself as the
 * scroll delegate. From then on scrollViewDidScroll turns the offset into a current page and a
 * visible share for each page. The offset is zero at the first page and falls as the user moves
 * on.
 */
#include "appui/pages/DialogWithCustomPagination.h"

#include <algorithm>
#include <cmath>

#include "widgets/layout/Layout.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/VexlorScrollView.h"

namespace appui {

namespace {

constexpr int kPagesPriority = -140;
constexpr float kPageTime = 0.25f;

}

bool DialogWithCustomPagination::init(std::string_view title) {
    if (!Dialog::init(dpSize(kWidth, kHeight),
                      {.title = std::string(title), .modal = true, .padding = 10, .clip = true})) {
        return false;
    }
    setBodySize(dpSize(kWidth, kHeight));
    setTag(tags::kStandardDialog);
    const engine::Size body = getBodySize();
    getPages(m_vPages, body);
    const auto count = static_cast<float>(m_vPages.size());

    m_pScrollView = VexlorScrollView::create(body);
    m_pScrollView->setDirection(engine::ScrollDirection::Horizontal);
    m_pScrollView->setPagingEnabled(true);
    m_pScrollView->setPageSize(body);
    m_pScrollView->setPaginationTime(kPageTime);
    m_pScrollView->setBounceable(false);
    m_pScrollView->setTouchPriority(kPagesPriority);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({0, 0});
    // Even with no pages the content is one body wide, so the view never gets a zero width.
    m_pScrollView->setContentSize({std::max(count, 1.0f) * body.width, body.height});
    for (size_t index = 0; index < m_vPages.size(); ++index) {
        ProductPage* page = m_vPages[index];
        page->setPosition({static_cast<float>(index) * body.width + body.width / 2, body.height / 2});
        m_pScrollView->getContainer()->addChild(page);
    }
    m_pScrollView->setDelegate(this);
    addChild(m_pScrollView.get());
    m_pScrollView->setContentOffset({0, 0});

    m_pDots = Pagination::create("purchase/page-current-white.png", "purchase/page-next-gray.png");
    m_pDots->setTotalPages(static_cast<int>(m_vPages.size()));
    m_pDots->setAnchorPoint(Anchor::Bottom);
    addChild(m_pDots.get(), 5);
    m_pDots->setPosition({body.width / 2, std::max(dp(32) - heightOf(m_pDots), 0.0f)});
    m_pDots->setCurrentPage(0);
    // Called once by hand so that the pages have their visible shares before the dialog opens.
    scrollViewDidScroll(m_pScrollView);

    showFromPoint(windowSize().at(Anchor::Center));
    return true;
}

int DialogWithCustomPagination::getCurrentPage() const {
    const float width = getBodySize().width;
    // Adding half a width rounds to the nearest page. With a width of 900, an offset of -400 gives
    // 850 / 900, page 0, and -500 gives 950 / 900, page 1.
    return static_cast<int>((width / 2 - m_pScrollView->getContentOffset().x) / width);
}

void DialogWithCustomPagination::scrollViewDidScroll(engine::ScrollView*) {
    if (!m_pScrollView) return;
    const float width = getBodySize().width;
    const float offset = m_pScrollView->getContentOffset().x;
    // The delegate is set before the dots are made, so a report in between finds none.
    if (m_pDots) m_pDots->setCurrentPage(getCurrentPage());
    for (size_t index = 0; index < m_vPages.size(); ++index) {
        // Capped at one width, so the share stays within 0 and 1. At width 900 and offset -450,
        // pages 0 and 1 both get 0.5, and page 2 gets 0.
        const float distance = std::min(std::fabs(offset + static_cast<float>(index) * width), width);
        m_vPages[index]->scrollViewDidScroll(1 - distance / width);
    }
}

}
