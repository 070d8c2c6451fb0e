/*
 * Lays message cards in a horizontal row that is paged one card at a time. The page size and
 * spacing are set while the view is created, and addMessages then sizes the row and places the
 * cards by them. Button taps from the cards and page changes from the base class both go on to the
 * view's own listener.
 */
#include "appui/messages/InAppMessageScrollView.h"

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr int kRowPriority = -140;

}

InAppMessageScrollView* InAppMessageScrollView::create(engine::Size size) {
    const auto view = engine::makeRef<InAppMessageScrollView>();
    return view->_initView(size) ? engine::autorelease(view) : nullptr;
}

bool InAppMessageScrollView::_initView(engine::Size size) {
    if (!initWithViewSize(size) || !init(Items(), 0)) return false;
    setPageSize(size);
    setTouchPriority(kRowPriority);
    setAnchorPoint({0, 0});
    setPosition({});
    setPagingEnabled(true);
    setBounceable(false);
    setDirection(engine::ScrollDirection::Horizontal);
    // Kept here as well as in the base class, because the card positions and the starting offset
    // must use the same gap as the paging.
    m_fPageSpacing = dp(10);
    setPageSpacing(m_fPageSpacing);
    return true;
}

void InAppMessageScrollView::addMessages(const std::vector<engine::Ref<data::InAppMessage>>& messages) {
    const engine::Size page = getPageSize();
    const auto count = static_cast<float>(messages.size());
    setContentSize({count * page.width + m_fPageSpacing * std::max(count - 1, 0.f), page.height});
    m_iCardCount = 0;
    for (const engine::Ref<data::InAppMessage>& message : messages) {
        InAppMessageCard* card = InAppMessageCard::create(page, message);
        // A card that cannot be made is skipped without using up a place, so the page numbers stay
        // consecutive.
        if (!card) continue;
        card->setListener(this);
        // Positions are card centres: with pages 400 wide and a gap of 10, the third card sits at
        // 200 + 410 * 2 = 1020, and setStartingPage(2) scrolls to -820.
        card->setPosition(
            {page.width / 2 + (page.width + m_fPageSpacing) * static_cast<float>(m_iCardCount), page.height / 2});
        ++m_iCardCount;
        getContainer()->addChild(card);
    }
}

void InAppMessageScrollView::setStartingPage(int page) {
    if (page < 0 || page >= m_iCardCount) return;
    if (m_pListener) m_pListener->onPageViewed(page);
    setContentOffset({-(getPageSize().width + m_fPageSpacing) * static_cast<float>(page), 0});
}

std::vector<InAppMessageCard*> InAppMessageScrollView::_cards() const {
    // The container also holds the menu of the scroll view itself.
    std::vector<InAppMessageCard*> cards;
    for (engine::Node* child : getContainer()->getChildren()) {
        if (auto* card = dynamic_cast<InAppMessageCard*>(child)) cards.push_back(card);
    }
    return cards;
}

data::InAppMessage* InAppMessageScrollView::getMessageAt(int index) const {
    const std::vector<InAppMessageCard*> cards = _cards();
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<size_t>(index)]->getMessage();
}

void InAppMessageScrollView::onInAppMessageActionInvoked(data::InAppMessage* message) {
    if (m_pListener) m_pListener->onInAppMessageActionInvoked(message);
}

void InAppMessageScrollView::scrollViewPossiblePagination(int page) {
    if (m_pListener && page >= 0 && page < m_iCardCount) m_pListener->onPageViewed(page);
}

void InAppMessageScrollView::onExit() {
    // The cards hold a plain pointer to this view, so it is cleared before the base class leaves
    // the scene.
    for (InAppMessageCard* card : _cards()) card->setListener(nullptr);
    VexlorScrollViewWithCardsWithMenus::onExit();
}

}
