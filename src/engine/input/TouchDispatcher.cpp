/*
 * Follows each finger from its press to its release or cancelling, and tells the handlers about
 * it. `fingerDown` asks the one-by-one handlers in order of priority and notes in the `Finger` who
 * claimed it; later events go through `_follow` to those claimants and then, unless the touch was
 * swallowed, to the all-at-once handlers. Handlers may call back into the dispatcher at any point,
 * so the loops over them run on copies of the lists. Registrations are shared between those
 * copies, which is how a removal takes effect at once.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Marks where the touch being handled is, for as long as a handler may be called with it.
class Handling {
public:
    Handling(std::optional<Point>& handling, Point location) : m_handling(handling), m_before(handling) {
        m_handling = location;
    }
    // Puts back the earlier place instead of clearing it, because dispatches nest: a handler that
    // cancels another finger starts an inner `_follow`, after which the outer touch is still being
    // handled.
    ~Handling() { m_handling = m_before; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    std::optional<Point>& m_handling;
    std::optional<Point> m_before;
};

}

TouchDispatcher* TouchDispatcher::sharedInstance() {
    return &immortal<TouchDispatcher>();
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    removeHandler(handler);
    _insert(std::make_shared<Registration>(Registration{handler, TouchMode::OneByOne, priority, swallows}));
}

void TouchDispatcher::addStandardHandler(TouchHandler* handler, int priority) {
    removeHandler(handler);
    _insert(std::make_shared<Registration>(Registration{handler, TouchMode::AllAtOnce, priority, false}));
}

void TouchDispatcher::removeHandler(const TouchHandler* handler) {
    // Clearing the handler matters as much as erasing the entry: claimant lists and running
    // dispatches hold the same `Registration` and skip it once its handler is null.
    if (const auto registration = _find(handler)) registration->handler.reset();
    // This also sweeps out entries whose handlers have died in the meantime.
    std::erase_if(m_vRegistrations, [](const auto& registration) { return !registration->handler; });
}

void TouchDispatcher::setPriority(const TouchHandler* handler, int priority) {
    const auto registration = _find(handler);
    if (!registration) return;
    // The same `Registration` object is taken out and put back, so the fingers that list it as a
    // claimant still reach the handler.
    std::erase(m_vRegistrations, registration);
    registration->priority = priority;
    _insert(registration);
}

bool TouchDispatcher::isModal(const TouchHandler* handler) const {
    const auto registration = _find(handler);
    return registration && registration->swallows && registration->priority < 0;
}

void TouchDispatcher::setDispatchEvents(bool enabled) {
    // Set before the cancelling, so that a handler called by it cannot let a new touch begin.
    m_bEnabled = enabled;
    if (!enabled) cancelAllFingers();
}

void TouchDispatcher::holdPlaceOfTouch() {
    if (m_handling) m_hold = Hold{*m_handling, Clock::now()};
}

bool TouchDispatcher::isHeld(Point location) const {
    if (!m_hold) return false;
    const Clock::Duration held = Clock::now() - m_hold->since;
    // With a finger width of 40 units, a touch 40 units away is held after 999 ms but no longer
    // after 1000 ms.
    return held >= Clock::Duration(0) && held < kPlaceHold && location.distance(m_hold->place) <= Touch::fingerWidth();
}

void TouchDispatcher::fingerDown(FingerId id, Point location) {
    cancelFinger(id);  // in case the host lost its release
    if (!m_bEnabled || !Director::sharedInstance()->isTakingInput() || isHeld(location)) return;

    const auto finger = std::make_shared<Finger>(Finger{Touch(_freeTouchId(), location)});
    m_fingers[id] = finger;
    const Handling handling(m_handling, location);
    // With this copy a handler added during the loop does not hear of this touch, and changes to
    // the list do not disturb the iteration.
    const Registrations registrations = m_vRegistrations;
    for (const auto& registration : registrations) {
        if (registration->mode != TouchMode::OneByOne) continue;
        const Ref<TouchHandler> handler = registration->handler.lock();
        const bool claimed = handler && handler->onTouchBegan(finger->touch);
        // The handler just asked is not among the claimants yet, so the cancelling could not reach
        // it. If it claimed the touch, it is told here; otherwise it would wait for an end that
        // never comes.
        if (!m_fingers.contains(id)) {  // the handler cancelled all touches
            if (claimed) handler->onTouchCancelled(&finger->touch);
            return;
        }
        if (!claimed) continue;
        finger->claimants.push_back(registration);
        // Cannot go back from true to false, because the first claimant that swallows ends the
        // loop.
        finger->swallowed = registration->swallows;
        if (finger->swallowed) return;
    }
    _tellStandardHandlers(registrations, finger->touch, Phase::Began);
}

void TouchDispatcher::fingerMoved(FingerId id, Point location) {
    const auto found = m_fingers.find(id);
    if (found == m_fingers.end()) return;
    Finger& finger = *found->second;
    if (finger.touch.getLocation() == location) return;
    finger.touch = finger.touch.movedTo(location);
    _follow(finger, Phase::Moved);
}

void TouchDispatcher::fingerUp(FingerId id, Point location) {
    // The finger leaves the map before any handler is called, so a handler that cancels all
    // fingers does not end this one twice, and its touch id is free again.
    const auto lifted = m_fingers.extract(id);
    if (!lifted) return;
    Finger& finger = *lifted.mapped();
    finger.touch = finger.touch.movedTo(location);
    _follow(finger, Phase::Ended);
}

void TouchDispatcher::cancelFinger(FingerId id) {
    if (const auto cancelled = m_fingers.extract(id)) _follow(*cancelled.mapped(), Phase::Cancelled);
}

// Looks up the first finger afresh each time, since the handlers called may cancel others and
// leave an iterator dangling.
void TouchDispatcher::cancelAllFingers() {
    while (!m_fingers.empty()) cancelFinger(m_fingers.begin()->first);
}

void TouchDispatcher::_insert(std::shared_ptr<Registration> registration) {
    // The lower bound lies ahead of equal priorities, which puts the newest first among them: with
    // -1, 0, 0 in the list, another 0 goes in at index 1.
    const auto place = std::ranges::lower_bound(m_vRegistrations, registration->priority, {}, &Registration::priority);
    m_vRegistrations.insert(place, std::move(registration));
}

std::shared_ptr<TouchDispatcher::Registration> TouchDispatcher::_find(const TouchHandler* handler) const {
    const auto found = std::ranges::find_if(m_vRegistrations, [&](const auto& r) { return r->handler == handler; });
    return found == m_vRegistrations.end() ? nullptr : *found;
}

int TouchDispatcher::_freeTouchId() const {
    // With touches 0 and 2 down, the next one gets 1.
    int id = 0;
    while (std::ranges::any_of(m_fingers, [&](const auto& entry) { return entry.second->touch.getId() == id; })) ++id;
    return id;
}

// Takes a copy of the finger, since a handler may cancel it.
void TouchDispatcher::_follow(Finger finger, Phase phase) {
    const Handling handling(m_handling, finger.touch.getLocation());
    // Copied before the claimants are called, so an all-at-once handler that one of them adds does
    // not hear of this event. For a swallowed touch the list stays empty and the last call tells
    // nobody.
    const Registrations registrations = finger.swallowed ? Registrations() : m_vRegistrations;
    for (const auto& registration : finger.claimants) {
        const Ref<TouchHandler> handler = registration->handler.lock();
        if (!handler) continue;
        if (phase == Phase::Moved) handler->onTouchMoved(finger.touch);
        if (phase == Phase::Ended) handler->onTouchEnded(finger.touch);
        if (phase == Phase::Cancelled) handler->onTouchCancelled(&finger.touch);
    }
    _tellStandardHandlers(registrations, finger.touch, phase);
}

void TouchDispatcher::_tellStandardHandlers(const Registrations& registrations, const Touch& touch, Phase phase) {
    const Touches touches{touch};
    for (const auto& registration : registrations) {
        if (registration->mode != TouchMode::AllAtOnce) continue;
        const Ref<TouchHandler> handler = registration->handler.lock();
        if (!handler) continue;
        switch (phase) {
            case Phase::Began: handler->onTouchesBegan(touches); break;
            case Phase::Moved: handler->onTouchesMoved(touches); break;
            case Phase::Ended: handler->onTouchesEnded(touches); break;
            case Phase::Cancelled: handler->onTouchesCancelled(touches); break;
        }
    }
}

}
