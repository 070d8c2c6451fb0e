/*
 * Resets the remembered motor state and sends it to the hub.
 */
#include "devices/Wedo2XPlatform.h"

#include <cstdlib>

#include "devices/CppWedo2.h"

namespace data {

void Wedo2XPlatform::initMotorState() {
    m_iSpeed = 0;
    m_bClockwise = true;
    m_bMotorOn = false;
}

void Wedo2XPlatform::sendStoredPower() {
    // A stored -40 with clockwise set goes out as power 40, counter-clockwise.
    CppWedo2::sendMotorPower(std::abs(m_iSpeed), clockwiseFor(m_iSpeed));
}

}
