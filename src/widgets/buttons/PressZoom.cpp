/*
 * Runs the zoom as a tagged action on the item and remembers the scale to return to.
 */
#include "widgets/buttons/PressZoom.h"

#include "engine/actions/Actions.h"
#include "util/Dp.h"

using namespace engine;

void PressZoom::press(MenuItem& item) {
    if (!item.isEnabled()) return;
    item.MenuItem::selected();
    // A press during the way back finds the scale still set; taking the present one would let the
    // item grow with quick presses.
    if (!m_restScale) m_restScale = item.getScale();

    const float width = item.getContentSize().width * std::abs(*m_restScale);
    // At scale 1 a width of 100 and a growth of 10 pixels give 1.1; if either is 0 the factor
    // applies.
    const float factor = m_fGrowth > 0 && width > 0 ? (width + dp(m_fGrowth)) / width : m_fFactor;
    _run(item, act::scaleTo(kDuration, *m_restScale * factor));
}

void PressZoom::release(MenuItem& item, float delay) {
    item.MenuItem::unselected();
    if (!m_restScale) return;
    // The scale is forgotten only after the way back, and [this] needs the zoom to outlive the
    // action.
    _run(item, act::sequence(act::delay(delay), act::scaleTo(kDuration, *m_restScale),
                             act::call([this] { m_restScale.reset(); })));
}

void PressZoom::releaseAtOnce(MenuItem& item) {
    item.MenuItem::unselected();
    item.stopActionByTag(m_iTag);
    if (const std::optional<float> rest = std::exchange(m_restScale, std::nullopt)) item.setScale(*rest);
}

void PressZoom::_run(MenuItem& item, Action* action) const {
    item.stopActionByTag(m_iTag);
    item.runAction(act::tagged(m_iTag, action));
}
