/*
 * Derives a finger's later states and converts lengths in inches to design units, using the
 * current view on each call.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

Touch Touch::movedTo(Point location) const {
    Touch moved = *this;
    moved.m_previous = m_location;
    moved.m_location = location;
    return moved;
}

float Touch::dragThreshold() {
    constexpr float kInches = 7.f / 160;
    return kInches * _unitsPerInch();
}

float Touch::fingerWidth() {
    constexpr float kInches = 0.25f;
    return kInches * _unitsPerInch();
}

float Touch::_unitsPerInch() {
    constexpr float kUnitsPerInchWithoutView = 160;
    const GLView* view = GLView::sharedInstance();
    // At 320 DPI and a scale of 2 on both axes an inch is 160 units, which makes the drag
    // threshold 7 units and the finger width 40.
    const float pixelsPerUnit = view ? (view->getScaleX() + view->getScaleY()) / 2 : 0;
    return pixelsPerUnit > 0 ? view->getDPI() / pixelsPerUnit : kUnitsPerInchWithoutView;
}

Point Touch::_inView(Point location) {
    return Director::sharedInstance()->worldToView(location);
}

}
