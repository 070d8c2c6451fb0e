#pragma once

#include "engine/ui/MenuItem.h"
#include "widgets/layout/Style.h"

/// The way a button swells under the finger. However quickly presses follow each other, it returns to its own size.
class PressZoom {
public:
    static constexpr float kDuration = 0.1f;
    /// What picture buttons grow by, in points.
    static constexpr float kPictureGrowth = 10;

    explicit PressZoom(float growth = 0, int actionTag = tags::kPressZoom) : m_fGrowth(growth), m_iTag(actionTag) {}

    /// The points that the item gains in width. With 0 it zooms by the factor instead.
    void setGrowth(float points) { m_fGrowth = points; }
    float getGrowth() const { return m_fGrowth; }
    void setFactor(float factor) { m_fFactor = factor; }

    /// These also set the item's pressed flag, without changing its picture. They leave a disabled item alone.
    void press(engine::MenuItem& item);
    void release(engine::MenuItem& item);
    void releaseAtOnce(engine::MenuItem& item);

private:
    void _zoomTo(engine::MenuItem& item, float scale) const;

    float m_fGrowth;
    float m_fFactor = 1.2f;
    float m_fRestScale = 1;
    bool m_bZoomed = false;
    int m_iTag;
};
