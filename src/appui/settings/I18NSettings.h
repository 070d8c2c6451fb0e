#pragma once

#include "appui/settings/SettingsScreen.h"

namespace appui {

/// The settings in every language but English. "settings.filter" holds the index of the highlighted tab.
class I18NSettings : public SettingsScreen {
public:
    static I18NSettings* create() { return engine::create<I18NSettings>(); }
    std::string logId() const override { return "i18nsettings"; }

protected:
    std::vector<Tab> _tabs() const override;
    int _hiddenIndex() const override { return 5; }
    void _restoreTab(int stored) override;
    void _storeBeforeShowing() override;
    int _valueToKeep() const override { return m_pTabBar->getSelection(); }
};

}
