/*
 * Shows three counters in one row on a toolbar whose background is hidden. They read "--" until
 * setStats() brings valid numbers. New texts change the counters' widths, so toolbarLayout() has
 * to follow them.
 */
#include "widgets/toolbar/AttributionToolbar.h"

#include "data/i18n/Formatters.h"
#include "data/projects/AttributionToolbarStats.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

// A negative count reads as 0, and the plural ending is added from 2 upwards. Nothing is put
// between number and noun, so a space has to come from the translated text.
std::string counted(int count, std::string_view nounKey, std::string_view pluralKey) {
    const std::string number = util::NumberFormatter::formatCommas(static_cast<uint32_t>(std::max(0, count)));
    return number + tr(nounKey) + (count > 1 ? tr(pluralKey) : std::string());
}

}

bool AttributionToolbar::init() {
    // The base has to run first, since it makes the background that showBackground() reaches for.
    if (!AppToolbar::init()) return false;

    showBackground(false);
    m_pCounters = makeGroup();
    addChild(m_pCounters, depth::kControls);
    m_pViews = _addCounter("projects/views-icon.png");
    m_pLikes = _addCounter("projects/likes-icon.png");
    m_pRemixes = _addCounter("projects/remix-history-icon.png");
    toolbarLayout();
    return true;
}

IconLabel* AttributionToolbar::_addCounter(std::string_view icon) {
    NineSlice* ground = makeFrame("controls/btn-gray-home-screen.png", dpSize(23, 23));
    auto* counter = IconLabel::create(icon, "--", dp(20), {.spacing = dp(5), .background = ground});
    m_pCounters->addChild(counter);
    return counter;
}

void AttributionToolbar::setStats(const AttributionToolbarStats& stats) {
    if (!stats.valid) return;

    m_pViews->setText(counted(stats.views, "TEXT_ATTRIBUTION_VIEW", "TEXT_ATTRIBUTION_PLURAL_S"));
    m_pLikes->setText(counted(stats.likes, "TEXT_ATTRIBUTION_LIKE", "TEXT_ATTRIBUTION_PLURAL_S"));
    m_pRemixes->setText(counted(stats.remixes, "TEXT_ATTRIBUTION_REMIX", "TEXT_ATTRIBUTION_PLURAL_ES"));
    m_pRemixes->setVisible(stats.remixes > 0);
    toolbarLayout();
}

void AttributionToolbar::toolbarLayout() {
    // Both sizes are set before pinning: the group is placed by its own size within the toolbar's.
    setContentSize({getContentSize().width, dp(76)});
    m_pCounters->setContentSize(layOutRow({m_pViews, m_pLikes, m_pRemixes}, dp(8)));
    pin(m_pCounters, getContentSize(), Anchor::Bottom, dpPoint(0, 12));
}
