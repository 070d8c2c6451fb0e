#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The base of what is worked directly with one finger. It swallows the touches that begin on it.
/// Its position is that of its anchor, which starts at the centre, and its opacity cascades.
class Control : public Layer {
public:
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch* touch) override;
    bool shieldsFromWheel() const override { return false; }
    void onExit() override;

protected:
    // Points are in the control's own space.

    virtual bool isHit(Point point) const { return Rect({}, getContentSize()).contains(point); }
    virtual void pressed(Point point) { dragged(point); }
    virtual void dragged(Point) {}
    /// Not called for a touch that is cancelled.
    virtual void released(Point) {}

private:
    std::optional<int> m_trackedTouch;
    bool m_bEnabled = true;
};

}
