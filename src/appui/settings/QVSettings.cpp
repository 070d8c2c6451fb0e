/*
 * Stores the kind of panel rather than the tab's position, and gets from a kind to its tab by
 * clamping, which works because tabs are added in the order of their kinds.
 */
#include "appui/settings/QVSettings.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/storage/Prefs.h"

namespace appui {

std::vector<SettingsScreen::Tab> QVSettings::_tabs() const {
    std::vector<Tab> tabs{{"TEXT_SETTINGS_TAB_ACCOUNT", kSettingsAccount},
                          {"TEXT_SETTINGS_TAB_COURSES", kSettingsCourses}};
    if (data::AppFeatureFlags::appSupportsSchoolMode()) {
        tabs.push_back({"TEXT_SETTINGS_TAB_GUIDES", kSettingsGuides});
        tabs.push_back({"TEXT_SETTINGS_TAB_CLASSROOM", kSettingsClassroom});
        tabs.push_back({"TEXT_SETTINGS_TAB_PROXY", kSettingsProxy});
    }
    if (!data::Prefs::prefs()->isSchoolApp()) tabs.push_back({"TEXT_SETTINGS_TAB_SUPPORT", kSettingsSupport});
    return tabs;
}

int QVSettings::_kindAt(int index) const {
    // A stored kind beyond the tabs opens the last one; a negative one, the first.
    const int last = static_cast<int>(m_vKinds.size()) - 1;
    return m_vKinds[static_cast<size_t>(std::clamp(index, 0, last))];
}

void QVSettings::_restoreTab(int stored) {
    // Checked before the clamp, which would turn the hidden kind into the last tab.
    if (stored == kSettingsSecret) {
        m_pTabBar->setSelection(kSettingsSecret);
        _onTabBarTabSelectedImpl(kSettingsSecret, true);
        return;
    }
    // Without school mode, and outside the school app, the tabs are account, courses and support:
    // a stored kind 5 is clamped to index 2, which is support.
    const int index = std::clamp(stored, 0, static_cast<int>(m_vKinds.size()) - 1);
    m_pTabBar->setSelection(index);
    _onTabBarTabSelectedImpl(index, true);
}

void QVSettings::_storeShownKind() {
    data::Prefs::prefs()->setValue(kFilterKey, m_iShownKind);
}

}
