#pragma once

#include "appui/settings/SettingsScreen.h"

namespace appui {

/// The settings of the English app. "settings.filter" holds the kind of the panel on show, so the hidden panel opens
/// again on the next visit.
class QVSettings : public SettingsScreen {
public:
    static QVSettings* create() { return engine::create<QVSettings>(); }
    std::string logId() const override { return "settings"; }

protected:
    std::vector<Tab> _tabs() const override;
    int _hiddenIndex() const override { return kSettingsSecret; }
    void _restoreTab(int stored) override;
    int _kindAt(int index) const override;
    void _storeShownKind() override;
    int _valueToKeep() const override { return m_iShownKind; }
};

}
