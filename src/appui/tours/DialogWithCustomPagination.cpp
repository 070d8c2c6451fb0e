/*
 * Builds a modal dialog around a horizontal scroll view that holds one page per body width, with a
 * row of dots. The subclass supplies the pages during `init`, which lays them side by side and
 * makes the dialog the scroll view's delegate. From then on each movement comes back through
 * `scrollViewDidScroll`, which derives both the current dot and each page's visible share from the
 * same content offset. That offset falls below zero as the row moves left.
 */
#include "appui/tours/DialogWithCustomPagination.h"

#include <algorithm>
#include <cmath>

#include "widgets/scroll/Pagination.h"

namespace appui {

namespace {

constexpr int kPagesPriority = -140;
constexpr float kPageSeconds = 0.25f;
constexpr int kDotsDepth = 5;

}

bool DialogWithCustomPagination::init(std::string_view title) {
    const engine::Size body = dpSize(944, 600);
    if (!Dialog::init(body, {.title = std::string(title), .modal = true, .padding = 10, .clip = true})) return false;
    setBodySize(body);
    // The body size is set and read back first, so that the pages are made to the size that also
    // sets the paging step.
    getPages(m_vPages, getBodySize());
    const engine::Size size = getBodySize();
    const int count = static_cast<int>(m_vPages.size());

    m_pScrollView = VexlorScrollViewWithMenu::create(size);
    m_pScrollView->setTouchPriority(kPagesPriority);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({});
    m_pScrollView->setPagingEnabled(true);
    m_pScrollView->setPageSize(size);
    m_pScrollView->setPaginationTime(kPageSeconds);
    m_pScrollView->setBounceable(false);
    // Without pages the content is still one page wide, not zero.
    m_pScrollView->setContentSize({size.width * static_cast<float>(std::max(count, 1)), size.height});
    m_pScrollView->setDirection(engine::ScrollDirection::Horizontal);
    for (int index = 0; index < count; ++index) {
        ProductPage* page = m_vPages[static_cast<size_t>(index)];
        page->setPosition({size.width * static_cast<float>(index) + size.width / 2, size.height / 2});
        m_pScrollView->getContainer()->addChild(page);
    }
    // The delegate is in place before the offset is set, while the dots do not exist yet. A scroll
    // call at this point finds `m_pPagination` null, which `scrollViewDidScroll` allows for.
    m_pScrollView->setDelegate(this);
    addChild(m_pScrollView.get());
    m_pScrollView->setContentOffset({});

    m_pPagination = Pagination::create("purchase/page-current-white.png", "purchase/page-next-gray.png");
    m_pPagination->setTotalPages(count);
    place(m_pPagination.get(), Anchor::Bottom, {size.width / 2, dp(32) - heightOf(m_pPagination)});
    addChild(m_pPagination.get(), kDotsDepth);
    m_pPagination->setCurrentPage(0);

    showCentered();
    return true;
}

void DialogWithCustomPagination::scrollViewDidScroll(engine::ScrollView* view) {
    if (!view) return;
    const float width = view->getViewSize().width;
    const float x = view->getContentOffset().x;
    // The dot changes when a page is half way in. With a width of 900, an offset of -400 gives 850
    // / 900, cut to 0, and -500 gives 950 / 900, cut to 1.
    if (m_pPagination) m_pPagination->setCurrentPage(static_cast<int>((width / 2 - x) / width));
    for (size_t index = 0; index < m_vPages.size(); ++index) {
        // The distance is capped at one width, so that pages further off get 0 and not a negative
        // share. With a width of 900 and an offset of -225, page 0 gets 0.75, page 1 gets 0.25 and
        // page 2 gets 0.
        const float away = std::min(std::abs(x + static_cast<float>(index) * width), width);
        m_vPages[index]->scrollViewDidScroll(1 - away / width);
    }
}

}
