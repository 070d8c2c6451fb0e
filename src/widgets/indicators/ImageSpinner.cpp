/*
 * Pins the second picture onto the base and sets it spinning at once, until `stop` is called.
 */
#include "widgets/indicators/ImageSpinner.h"

#include "widgets/layout/Layout.h"

bool ImageSpinner::init(std::string_view baseImage, std::string_view turningImage, engine::Point offset) {
    if (!initWithFile(baseImage)) return false;
    m_pTurning = addPinned(this, makeSprite(turningImage), Anchor::Center, offset);
    spin(m_pTurning);
    return true;
}
