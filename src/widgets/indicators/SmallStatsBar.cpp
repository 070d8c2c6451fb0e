/*
 * Shows likes, views and remixes as a row of small counters that start out as dashes. `setStats`
 * fills them in and calls `toolbarLayout`, which places the visible ones and fits the bar's size
 * to them.
 */
#include "widgets/indicators/SmallStatsBar.h"

#include "data/i18n/Formatters.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

std::string shortCount(int count) {
    // Clamped before the cast, which would turn -1 into 4294967295.
    return util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(count, 0)));
}

}

bool SmallStatsBar::init() {
    setAnchorPoint(Anchor::Center);
    m_pViews = _addCounter("projects/eye-icon-26x19.png", colors::kViews);
    m_pLikes = _addCounter("projects/heart-icon.png", colors::kLikes);
    m_pRemixes = _addCounter("projects/remix-history-icon-21x19.png", colors::kViews);
    toolbarLayout();
    return true;
}

void SmallStatsBar::setStats(const AttributionToolbarStats& stats) {
    // Unknown counts leave the bar as it was.
    if (!stats.valid) return;
    m_pViews->setText(shortCount(stats.views));
    m_pLikes->setText(shortCount(stats.likes));
    m_pRemixes->setText(shortCount(stats.remixes));
    // Must come before the layout, which skips hidden counters and so closes the gap.
    m_pRemixes->setVisible(stats.remixes > 0);
    toolbarLayout();
}

void SmallStatsBar::toolbarLayout() {
    const float height = heightOf(m_pLikes);
    float right = 0;
    for (IconLabel* counter : {m_pLikes, m_pViews, m_pRemixes}) {
        if (!counter->isVisible()) continue;
        // `right` is the right edge of the counter being placed. With widths of 30 and 40 and dp
        // of 1, likes end at 50 and views at 110, which is also the bar's width if remixes are
        // hidden.
        right += dp(20) + widthOf(counter);
        place(counter, Anchor::Right, {right, height / 2});
    }
    setContentSize({right, height});
}

IconLabel* SmallStatsBar::_addCounter(std::string_view icon, Color tint) {
    auto* counter = IconLabel::create(icon, "--", dp(12), {.orientation = OrientationType::Vertical});
    counter->setIconColor(tint);
    addChild(counter);
    return counter;
}
