#pragma once

#include "appui/settings/panels/SettingsPanelBase.h"

class VexlorCheckbox;

namespace appui {

/// The proxy tab: whether requests go through the system's proxy settings.
class SettingsPanelProxy : public SettingsPanelBase {
public:
    static SettingsPanelProxy* create(engine::Size size) { return engine::create<SettingsPanelProxy>(size); }

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void onUseIOSProxySettingChanged();

    VexlorCheckbox* getCheckbox() const { return m_pCheckbox; }

private:
    engine::Ref<VexlorCheckbox> m_pCheckbox;
};

}
