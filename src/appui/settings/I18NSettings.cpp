/*
 * Keeps the tab bar's index as the stored value, so opening the hidden panel, which has no tab
 * here, does not change what is saved.
 */
#include "appui/settings/I18NSettings.h"

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"

namespace appui {

std::vector<SettingsScreen::Tab> I18NSettings::_tabs() const {
    std::vector<Tab> tabs{{"TEXT_SETTINGS_TAB_ACCOUNT", kSettingsAccount},
                          {"TEXT_SETTINGS_TAB_COURSES", kSettingsCourses}};
    if (VexlorI18N::supportsGuides()) tabs.push_back({"TEXT_SETTINGS_TAB_GUIDES", kSettingsGuides});
    tabs.push_back({"TEXT_SETTINGS_TAB_CLASSROOM", kSettingsClassroom});
    return tabs;
}

void I18NSettings::_restoreTab(int stored) {
    // An index that has no tab selects the first.
    m_pTabBar->setSelection(stored);
    // Reads the selection back, because the tab bar may have replaced the stored index.
    _onTabBarTabSelectedImpl(m_pTabBar->getSelection(), true);
}

void I18NSettings::_storeBeforeShowing() {
    data::Prefs::prefs()->setValue(kFilterKey, m_pTabBar->getSelection());
}

}
