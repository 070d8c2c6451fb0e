#pragma once

#include "widgets/buttons/PressZoom.h"

class ThreeDotSpinner;

namespace appui {

/// The button below a long list. Once tapped it shows that it is busy, and ignores taps until `reset`.
class ViewMoreButton : public engine::MenuItem {
public:
    static ViewMoreButton* create() { return engine::create<ViewMoreButton>(); }
    bool init() override;

    void reset();

    void activate() override;
    void selected() override;
    void unselected() override;

private:
    /// 0 shows only the label, 1 only the spinner.
    void _crossFade(float progress);
    void transitionComplete();

    engine::Node* m_pLabel = nullptr;
    ThreeDotSpinner* m_pSpinner = nullptr;
    PressZoom m_zoom;
    bool m_bActivated = false;
};

}
