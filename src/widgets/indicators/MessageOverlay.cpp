/*
 * Adds a label to the shade, wrapped 80 points narrower than the window.
 */
#include "widgets/indicators/MessageOverlay.h"

#include "widgets/layout/Layout.h"

bool MessageOverlay::init(std::string_view text) {
    if (!BlockingOverlay::init()) return false;
    addPinned(this, makeLabel(text, dp(30), {.font = fonts::kPlain, .width = windowSize().width - dp(80)}));
    return true;
}
