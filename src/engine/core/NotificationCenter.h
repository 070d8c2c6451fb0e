#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

/// Posted after a lost GL context has been rebuilt.
inline constexpr std::string_view kEventComeToForeground = "event_come_to_foreground";

/// Named events for whoever cares, delivered at once on the main thread.
class NotificationCenter {
public:
    static NotificationCenter* sharedInstance();

    /// Calls `callback` at each `name` until the observer is removed or dies. An observer has one callback a name.
    void addObserver(Object* observer, std::string_view name, Callback<Object*> callback);
    void removeObserver(const Object* observer, std::string_view name);

    /// Observers that a callback adds miss this notification, and so do those that it removes.
    void postNotification(std::string_view name, Object* object = nullptr);

private:
    struct Observation {
        WeakRef<Object> observer;
        std::string name;
        Callback<Object*> callback;
    };

    std::vector<std::shared_ptr<Observation>> m_vObservations;
};

}
