#pragma once

#include <string>

#include "appui/settings/panels/SettingsPanelBase.h"

namespace appui {

/// The support tab: what the support desk asks for, the user name, whether the user is signed in, and a line that
/// tells edition, installation, sign-in and role apart.
class SettingsPanelSupport : public SettingsPanelBase {
public:
    static SettingsPanelSupport* create(engine::Size size) { return engine::create<SettingsPanelSupport>(size); }

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;

    /// "h-GUID-1-p".
    static std::string diagnosticLine();
};

}
