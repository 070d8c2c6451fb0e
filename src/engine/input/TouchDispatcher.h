#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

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
    void _follow(Finger finger, Phase phase) const;
    static void _tellStandardHandlers(const Registrations& registrations, const Touch& touch, Phase phase);

    Registrations m_vRegistrations;  // in the order of dispatch
    std::map<FingerId, std::shared_ptr<Finger>> m_fingers;
    bool m_bEnabled = true;
};

}
