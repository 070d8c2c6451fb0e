/*
 * Puts the message cards in a paged scroll view and opens the dialog at the end of init. Scrolling
 * comes back through scrollViewDidScroll and moves the dots, while page views, button taps and the
 * dismissal are passed on to the listener. The listener is set after creation, so setListener has
 * to come before setStartingPage if the first page is to be reported.
 */
#include "appui/messages/InAppMessageDialog.h"

#include "engine/render/Sprite.h"
#include "widgets/scroll/Pagination.h"

namespace appui {

namespace {

constexpr float kMaskAlpha = 0.8f;
constexpr float kStripShare = 0.1f;
constexpr int kDotsDepth = 5;

}

bool InAppMessageDialog::init(engine::Size size, const Messages& messages) {
    if (!FlatDialog::init(size, {})) return false;
    setBodySize(size);
    setTag(tags::kStandardDialog);
    const engine::Size body = getBodySize();

    m_pScrollView = InAppMessageScrollView::create(body);
    if (!m_pScrollView) return false;
    m_pScrollView->setListener(this);
    m_pScrollView->setDelegate(this);
    m_pScrollView->addMessages(messages);
    addChild(m_pScrollView.get());

    // A single message gets no dots: the pagination stays null, and the methods that use it test
    // for that.
    if (messages.size() >= 2) {
        m_pStrip = makeSprite("common/gray-95-1.png");
        const engine::Size strip = m_pStrip->getContentSize();
        m_pStrip->setAnchorPoint(Anchor::BottomLeft);
        m_pStrip->setPosition({-1, -1});
        if (strip.width > 0 && strip.height > 0) {
            // The strip starts at -1 and is 2 wider than the body, so it reaches 1 past both
            // sides.
            m_pStrip->setScaleX((body.width + 2) / strip.width);
            m_pStrip->setScaleY(kStripShare * body.height / strip.height);
        }
        addChild(m_pStrip.get(), kDotsDepth);
        m_pPagination = Pagination::create("controls/page-current-white.png", "controls/page-next-gray.png");
        m_pPagination->setTotalPages(static_cast<int>(messages.size()));
        m_pPagination->setAnchorPoint(Anchor::BottomLeft);
        m_pPagination->setPosition(
            {(body.width - widthOf(m_pPagination)) / 2, (kStripShare * body.height - heightOf(m_pPagination)) / 2});
        addChild(m_pPagination.get(), kDotsDepth);
    }

    showCentered();
    setBackgroundDismiss(true);
    setIgnoreClicksOnDialog(true);
    setMaskAlpha(kMaskAlpha);
    return true;
}

void InAppMessageDialog::setStartingPage(int page) {
    if (m_pPagination) m_pPagination->setCurrentPage(page);
    m_pScrollView->setStartingPage(page);
}

int InAppMessageDialog::getCurrentPage() const {
    return m_pPagination ? std::max(m_pPagination->getCurrentPage(), 0) : 0;
}

void InAppMessageDialog::scrollViewDidScroll(engine::ScrollView* view) {
    if (!m_pPagination || !view) return;
    const float width = view->getViewSize().width;
    // The offset turns negative as the row moves on, and half a page is added so that the dots
    // change midway: with a width of 400, -150 gives 350 / 400, page 0, and -250 gives 450 / 400,
    // page 1.
    m_pPagination->setCurrentPage(static_cast<int>((width / 2 - view->getContentOffset().x) / width));
}

void InAppMessageDialog::onInAppMessageActionInvoked(data::InAppMessage* message) {
    if (m_pListener) m_pListener->onInAppMessageActionInvoked(message);
}

void InAppMessageDialog::onPageViewed(int page) {
    if (m_pListener) m_pListener->onPageViewed(page);
}

void InAppMessageDialog::onDismiss() {
    if (m_pListener) m_pListener->onInAppMessageDialogDismissed();
}

void InAppMessageDialog::onExit() {
    // Both pointers lead back to this dialog, so they are cleared before the base class takes it
    // down.
    m_pScrollView->setListener(nullptr);
    m_pScrollView->setDelegate(nullptr);
    FlatDialog::onExit();
}

}
