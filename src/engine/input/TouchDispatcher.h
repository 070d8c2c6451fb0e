#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/WeakRef.h"
#include "engine/input/TouchHandler.h"

namespace engine {

/// Hands the host's fingers to the handlers: first to the one-by-one handlers, then, unless one of them swallowed the
/// touch, to the all-at-once ones. The lowest priority number goes first, and among equals the last registered.
///
/// A handler that is an `Object` is dropped when it dies and is kept alive while it is called. One that is removed
/// during a dispatch hears no more; one that is added hears from the next event on.
class TouchDispatcher {
public:
    /// The host's own name for a finger; any number.
    using FingerId = int64_t;

    static TouchDispatcher* sharedInstance();

    /// Adding a handler again replaces its registration. That, like removing it, forgets the touches that it claimed.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void addStandardHandler(TouchHandler* handler, int priority);
    void removeHandler(const TouchHandler* handler);
    /// The handler becomes the last registered at `priority`, and keeps its touches. Nothing when it isn't registered.
    void setPriority(const TouchHandler* handler, int priority);
    /// Whether the handler swallows touches, and at a priority ahead of the default of 0.
    bool isModal(const TouchHandler* handler) const;

    /// While off, as the director has it from a change of scene until the next scene takes input, no touch begins.
    /// Switching off cancels the fingers that are down.
    void setDispatchEvents(bool enabled);

    /// Called while a touch is being handled, by what that touch closes: for a while, a touch that begins within a
    /// finger's width of it goes to nobody, so that the second tap of a double tap does not act on what the closing
    /// uncovered there. Nothing when no touch is being handled, as for a key.
    void holdPlaceOfTouch();
    /// Whether a touch that began here now would go to nobody.
    bool isHeld(Point location) const;
    /// Frees a held place at once, for input that starts anew, such as the next test of a process.
    void freeHeldPlace() { m_hold.reset(); }
    /// How long `holdPlaceOfTouch` holds.
    static constexpr Clock::Duration kPlaceHold = std::chrono::milliseconds(1000);

    // For the host. Locations are in world space: design units from the bottom left.
    void fingerDown(FingerId finger, Point location);
    void fingerMoved(FingerId finger, Point location);
    void fingerUp(FingerId finger, Point location);
    void cancelFinger(FingerId finger);
    void cancelAllFingers();

private:
    struct Registration {
        WeakRef<TouchHandler> handler;  // null once removed
        TouchMode mode;
        int priority;
        bool swallows;
    };
    using Registrations = std::vector<std::shared_ptr<Registration>>;

    struct Finger {
        Touch touch;
        Registrations claimants;
        bool swallowed = false;
    };
    enum class Phase { Began, Moved, Ended, Cancelled };

    void _insert(std::shared_ptr<Registration> registration);
    std::shared_ptr<Registration> _find(const TouchHandler* handler) const;
    int _freeTouchId() const;
    void _follow(Finger finger, Phase phase);
    static void _tellStandardHandlers(const Registrations& registrations, const Touch& touch, Phase phase);

    Registrations m_vRegistrations;  // in the order of dispatch
    std::map<FingerId, std::shared_ptr<Finger>> m_fingers;
    bool m_bEnabled = true;
    std::optional<Point> m_handling;  // where the touch being handled is
    struct Hold {
        Point place;
        Clock::Duration since;  // a clock that is put back ends the hold rather than lengthen it
    };
    std::optional<Hold> m_hold;
};

}
