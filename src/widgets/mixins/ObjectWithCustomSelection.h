#pragma once

#include "engine/ui/MenuItem.h"
#include "widgets/buttons/PressZoom.h"

/// The press look of the app's label items. They call these from `selected` and `unselected`, in place of their base's.
class ObjectWithCustomSelection {
public:
    /// When positive, a press makes the item this many points wider rather than zooming it by a fixed factor.
    void setScaleDips(float points) { m_zoom.setGrowth(points); }
    void setSelectedScaleFactor(float factor) { m_zoom.setFactor(factor); }

    void customSelected(engine::MenuItem* item) { m_zoom.press(*item); }
    void customUnselected(engine::MenuItem* item) { m_zoom.release(*item); }

private:
    static constexpr int kZoomTag = 13333;

    PressZoom m_zoom{0, kZoomTag};
};
