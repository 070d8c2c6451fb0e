/*
 * Fills a drop-down with the publish states and turns its picks into PublishState values for one
 * listener, treating a position out of range as All.
 */
#include "appui/myprojects/PublishStateFilter.h"

#include <array>

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// The index here becomes the item's number and is cast to PublishState, so the order must match
// that enum.
constexpr std::array<std::string_view, 4> kEntryKeys = {
    "TEXT_PUBLISH_FILTER_ALL",
    "TEXT_PUBLISH_FILTER_UNPUBLISHED",
    "TEXT_PUBLISH_FILTER_PUBLISHED",
    "TEXT_PUBLISH_FILTER_MYLIKES",
};

}

bool PublishStateFilter::init(engine::Size size) {
    m_buttonColor = {84, 110, 163};
    m_buttonPressedColor = {92, 121, 179};
    m_textColor = {255, 255, 255};
    m_textPressedColor = {229, 229, 229};
    if (!ButtonDropdown::init(dp(20))) return false;
    for (size_t index = 0; index < kEntryKeys.size(); ++index) addItem(tr(kEntryKeys[index]), static_cast<int>(index));
    setText(tr(kEntryKeys[0]));
    setSize(size);
    return true;
}

// For example, 2 gives Published, while -1 and 4 both give All.
PublishState PublishStateFilter::_clamp(int state) {
    return state >= 1 && state <= 3 ? static_cast<PublishState>(state) : PublishState::All;
}

void PublishStateFilter::setPublishState(int state) {
    selectItem(static_cast<int>(_clamp(state)));
}

PublishState PublishStateFilter::getPublishState() const {
    return _clamp(itemSelected());
}

void PublishStateFilter::_onMenuItemSelected(engine::MenuItem* entry) {
    // The base class handles the pick first, because getPublishState reads the selection back from
    // it.
    ButtonDropdown::_onMenuItemSelected(entry);
    if (m_pListener) m_pListener->onFilterChanged(getPublishState());
}

}
