/*
 * Reduces a scroll position to one number along the scrolling axis, so that it can be stored and
 * later put back. `save` and `restore` carry that number through a state, and `endRefresh` or
 * `applySavedPlace` uses it up, so a held place applies once. A distance taken by `startRefresh`
 * goes first; the held place then waits for a later refresh.
 */
#include "widgets/scroll/ScrollMemory.h"

#include "engine/ui/ScrollView.h"
#include "widgets/screen/BackStackState.h"

using namespace engine;

namespace appui {

namespace {

constexpr const char* kScrollKey = "scroll";
constexpr float kNoOffset = -1;

float Point::*axisOf(const ScrollView& view) {
    return view.getDirection() == ScrollDirection::Vertical ? &Point::y : &Point::x;
}

/// The list may have become shorter since `offset` was taken. One that is being pulled past its end may stay there.
void scrollTo(ScrollView& view, float offset) {
    const auto axis = axisOf(view);
    Point target = view.getContentOffset();
    target.*axis = offset;
    if (view.isAtRest()) target.*axis = view.clampOffset(target).*axis;
    view.setContentOffset(target);
}

}

void ScrollMemory::save(const ScrollView& view, BackStackState& state) {
    state.setFloat(kScrollKey, view.getContentOffset().*axisOf(view));
}

void ScrollMemory::restore(const BackStackState* state) {
    if (!state) return;
    const float offset = state->getFloat(kScrollKey, kNoOffset);
    m_savedOffset = offset == kNoOffset ? std::nullopt : std::optional(offset);
}

void ScrollMemory::applySavedPlace(ScrollView& view) {
    if (const auto offset = std::exchange(m_savedOffset, std::nullopt)) scrollTo(view, *offset);
}

void ScrollMemory::startRefresh(const ScrollView& view, bool keepFromEnd) {
    m_distanceFromEnd.reset();
    // With an offset of -300 and a minimum of -500 the distance is 200. If the rebuilt content has
    // a minimum of -800, `endRefresh` goes to -600.
    if (keepFromEnd) m_distanceFromEnd = view.getContentOffset() - view.minContainerOffset();
}

void ScrollMemory::endRefresh(ScrollView& view) {
    const auto distance = std::exchange(m_distanceFromEnd, std::nullopt);
    if (!distance) return applySavedPlace(view);
    scrollTo(view, (view.minContainerOffset() + *distance).*axisOf(view));
}

}
