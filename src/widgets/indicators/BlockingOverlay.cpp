/*
 * Sets up touch handling at overlay priority, then fills the layer with translucent black.
 */
#include "widgets/indicators/BlockingOverlay.h"

#include "widgets/layout/Style.h"

bool BlockingOverlay::init() {
    constexpr auto kShade = colors::kBlack.withAlpha(204);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(priority::kOverlay);
    setTouchEnabled(true);
    return initWithColor(kShade);
}
