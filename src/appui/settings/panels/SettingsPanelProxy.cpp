/*
 * Shows one header with a checkbox beside it and ties the box to a stored preference: the
 * preference sets the box when the tab is built, and each change of the box is written straight
 * back.
 */
#include "appui/settings/panels/SettingsPanelProxy.h"

#include <algorithm>

#include "data/storage/Prefs.h"
#include "widgets/controls/LabelledToggle.h"

using namespace engine;

namespace appui {

float SettingsPanelProxy::initScrollViewControls(ScrollViewWithMenuV2* /*scrollView*/) {
    Label* header = _addLabel(tr("TEXT_SETTINGS_PROXY_HEADER"), dp(kHeaderSize), 0, 0);
    m_pCheckbox = VexlorCheckbox::createWithTarget(weakCall(this, &SettingsPanelProxy::onUseIOSProxySettingChanged),
                                                   tr("TEXT_SETTINGS_CHECKBOX_LABEL_USE_IOS_PROXY_SETTINGS"), dp(20));
    m_pCheckbox->setChecked(data::Prefs::prefs()->shouldUseOSProxySettings());
    _addButton(m_pCheckbox.get(), dp(kColumn), 0);
    // Both controls share one row, so the taller one decides: heights of 30 and 44 give -44.
    return -std::max(heightOf(header), heightOf(m_pCheckbox));
}

void SettingsPanelProxy::onUseIOSProxySettingChanged() {
    data::Prefs::prefs()->setUseOSProxySettings(m_pCheckbox->isSelected());
}

}
