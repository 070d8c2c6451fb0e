/*
 * Translates between the tab positions of the base bar and the two categories; the order of the
 * labels in init must match the 0 and 1 used below.
 */
#include "appui/community/browse/CommunityCategoryFilter.h"

#include "widgets/layout/Layout.h"

namespace appui {

bool CommunityCategoryFilter::init(engine::Size size) {
    // Only the width reaches the bar; the height is not used.
    return QVTabBar::init({tr("TEXT_COMMUNITY_TAB_RECENT"), tr("TEXT_COMMUNITY_TAB_FEATURED")}, size.width);
}

void CommunityCategoryFilter::setCommunityCategory(CommunityCategory category) {
    setSelection(category == CommunityCategory::Featured ? 1 : 0);
}

CommunityCategory CommunityCategoryFilter::getCommunityCategory() const {
    return getSelection() == 1 ? CommunityCategory::Featured : CommunityCategory::Recent;
}

}
