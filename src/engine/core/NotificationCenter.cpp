/*
 * Keeps a list of observations and calls those with a matching name in the order in which they
 * were added. Adding the same observer and name again replaces the callback and moves it to the
 * end.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/core/Immortal.h"

namespace engine {

NotificationCenter* NotificationCenter::sharedInstance() {
    return &immortal<NotificationCenter>();
}

void NotificationCenter::addObserver(Object* observer, std::string_view name, Callback<Object*> callback) {
    removeObserver(observer, name);
    m_vObservations.push_back(std::make_shared<Observation>(observer, std::string(name), std::move(callback)));
}

void NotificationCenter::removeObserver(const Object* observer, std::string_view name) {
    for (const auto& observation : m_vObservations) {
        // A post under way walks a copy of the list that shares these observations, so only
        // clearing the observer stops its call.
        if (observation->observer == observer && observation->name == name) observation->observer.reset();
    }
    // Sweeps out observers that have died, too.
    std::erase_if(m_vObservations, [](const auto& observation) { return !observation->observer; });
}

void NotificationCenter::postNotification(std::string_view name, Object* object) {
    const Ref<Object> held = object;
    for (const auto& observation : std::vector(m_vObservations)) {
        if (observation->name != name) continue;
        if (const Ref<Object> observer = observation->observer.lock()) observation->callback(object);
    }
}

}
