#pragma once

#include <string>
#include <vector>

#include "appui/settings/panels/SettingsPanelBase.h"
#include "data/net/BrowserUrlUtils.h"

namespace appui {

/// A guide of the guides tab.
struct GuideConfiguration {
    std::string image;
    std::string title;
    util::BrowserContentType type;  ///< `None` for the product tour
};

/// The guides tab: tiles for the teacher guide, the curricula and, in English, the product tour.
class SettingsPanelGuides : public SettingsPanelBase {
public:
    static constexpr int kColumns = 3;

    static SettingsPanelGuides* create(engine::Size size) { return engine::create<SettingsPanelGuides>(size); }
    static std::vector<GuideConfiguration> guides();

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void guideSelected(engine::MenuItem* sender);

    int getChosenGuide() const { return m_iChosen; }

private:
    /// Null when the picture cannot be read.
    engine::MenuItem* _createSmallSpriteButton(const std::string& image, const std::string& title, float side);

    std::vector<GuideConfiguration> m_vGuides;
    int m_iChosen = -1;
};

}
