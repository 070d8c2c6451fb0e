#pragma once

#include <optional>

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

    /// These also set the item's pressed flag, without changing its picture. A disabled item cannot be pressed.
    void press(engine::MenuItem& item);
    void release(engine::MenuItem& item, float delay = 0);
    void releaseAtOnce(engine::MenuItem& item);

private:
    void _run(engine::MenuItem& item, engine::Action* action) const;

    float m_fGrowth;
    float m_fFactor = 1.2f;
    std::optional<float> m_restScale;  // from a press until the item is back at it
    int m_iTag;
};
