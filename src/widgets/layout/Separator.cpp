/*
 * Draws a single line, and clears and redraws it whenever its length is set.
 */
#include "widgets/layout/Separator.h"

#include "util/Dp.h"

using namespace engine;

namespace {

constexpr float kBorder = 1;

}

bool Separator::init(float length, Color color, bool vertical) {
    // The given alpha is dropped. Colour and direction must be stored before setLength, which
    // draws with both.
    m_lineColor = color.withAlpha(255);
    m_bVertical = vertical;
    setLength(length);
    return true;
}

void Separator::setLength(float length) {
    clear();
    if (m_bVertical) {
        drawSegment({}, {0, length}, kBorder, m_lineColor);
    } else {
        drawRect({0, 0, length, dp(1) - kBorder}, m_lineColor, kBorder, m_lineColor);
    }
}
