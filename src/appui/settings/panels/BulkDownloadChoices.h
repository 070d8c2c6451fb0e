#pragma once

#include <deque>

#include "appui/settings/panels/SettingsPanelBulkDownload.h"

namespace appui {

/// Holds the bulk download's check boxes at whatever size its screen gives it. A new size makes a new panel, which
/// takes over the choice that the old one kept on leaving.
class BulkDownloadChoices : public engine::Node {
public:
    static BulkDownloadChoices* create() { return engine::create<BulkDownloadChoices>(); }

    void setContentSize(engine::Size size) override;

    /// The checked groups, in order; none before the first size.
    std::deque<int> getChoices() const;
    SettingsPanelBulkDownload* getPanel() const { return m_pPanel; }

private:
    SettingsPanelBulkDownload* m_pPanel = nullptr;
};

}
