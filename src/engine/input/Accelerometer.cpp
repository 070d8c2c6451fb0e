/*
 * Passes each sample on at once, on the caller's thread, to the handlers in order of registration.
 */
#include "engine/input/Accelerometer.h"

#include "engine/core/Immortal.h"

namespace engine {

Accelerometer* Accelerometer::sharedInstance() {
    return &immortal<Accelerometer>();
}

void Accelerometer::dispatch(const Acceleration& sample) {
    m_handlers.forEach([&](AccelerometerHandler& handler) { handler.didAccelerate(sample); });
}

}
