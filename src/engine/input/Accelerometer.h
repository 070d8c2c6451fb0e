#pragma once

#include "engine/input/HandlerList.h"

namespace engine {

/// In g. Tilted to the left, x is below 0; tilted forward, y is above 0.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

class AccelerometerHandler {
public:
    virtual ~AccelerometerHandler() = default;
    virtual void didAccelerate(const Acceleration&) {}
};

/// Gives each of the host's samples to every handler.
class Accelerometer {
public:
    static Accelerometer* sharedInstance();

    void addHandler(AccelerometerHandler* handler) { m_handlers.add(handler); }
    void removeHandler(const AccelerometerHandler* handler) { m_handlers.remove(handler); }

    /// For the host.
    void dispatch(const Acceleration& sample);

private:
    HandlerList<AccelerometerHandler> m_handlers;
};

}
