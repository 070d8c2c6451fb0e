/*
 * Draws the row anew whenever the page count or current page changes, picking one of two images
 * for each dot.
 */
#include "widgets/scroll/Pagination.h"

#include "widgets/layout/Layout.h"

namespace appui {

bool Pagination::init(std::string_view currentImage, std::string_view otherImage) {
    m_sCurrentImage = currentImage;
    m_sOtherImage = otherImage;
    setCascadeOpacityEnabled(true);
    _showDots();
    return true;
}

void Pagination::setTotalPages(int count) {
    if (std::exchange(m_iPageCount, count) == count) return;
    // Reached only when the count differs, so setting the same count keeps the current page.
    m_iCurrentPage = count > 0 ? 0 : kNoPage;
    _showDots();
}

void Pagination::setCurrentPage(int page) {
    if (page < 0 || page >= m_iPageCount || page == m_iCurrentPage) return;
    m_iCurrentPage = page;
    _showDots();
}

void Pagination::_showDots() {
    removeAllChildren();
    const engine::Size dot = sizeOf(makeSprite(m_sOtherImage));
    const float gap = dp(8);
    float left = 0;
    for (int page = 0; page < m_iPageCount; ++page, left += dot.width + gap) {
        const std::string& image = page == m_iCurrentPage ? m_sCurrentImage : m_sOtherImage;
        addAt(this, makeSprite(image), Anchor::Center, dot.center() + engine::Point(left, 0));
    }
    // The loop leaves one gap too many. Three dots of 10 with gaps of 8 end at 54, giving 46; no
    // dots would give -8, hence the floor of 0.
    setContentSize({std::max(left - gap, 0.f), dot.height});
}

}
