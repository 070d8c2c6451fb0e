#pragma once

#include "engine/input/Accelerometer.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that can take touches, keys and tilt while it is running. All three start switched off.
///
/// It starts at the size of the window and is placed by its lower left corner. On entering it registers before its
/// children do, so that at equal priority they are asked first.
class Layer : public Node, public TouchHandler, public KeyHandler, public AccelerometerHandler {
public:
    static Layer* create() { return engine::create<Layer>(); }
    Layer();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }

    /// All at once unless set. One by one, the touches that the layer claims are swallowed.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }

    /// Lower numbers are asked first; 0 unless set. A change makes the layer the last registered at its priority.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_iTouchPriority; }

    /// Called whenever the layer is to start taking touches. Override it to register in some other way.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_bKeypadEnabled; }

    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_bAccelerometerEnabled; }

    void onEnter() override;
    void onExit() override;

private:
    int m_iTouchPriority = 0;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    bool m_bAccelerometerEnabled = false;
};

}
