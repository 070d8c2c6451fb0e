/*
 * Requests the region with short timeouts, and ends success, failure and cancellation alike in
 * `_tellListener`.
 */
#include "data/account/GeolocationManager.h"

#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"

namespace data {

namespace {

// The splash screen waits for the answer.
constexpr HttpTimeouts kQuickTimeouts{2, 2};

}

void GeolocationManager::getRegion() {
    ServiceCall::get("/app/getgeolocation")
        .timeouts(kQuickTimeouts)
        .onCancelled(engine::owningCall(this, &GeolocationManager::_tellListener))
        .send(engine::owningCall(this, &GeolocationManager::_regionReceived));
}

void GeolocationManager::_regionReceived(const JsonReply& reply) {
    // Stored before the listener is told, so that it can already read the new region. A failed
    // request leaves the region of an earlier one in place.
    if (reply) Prefs::prefs()->setValue("server.geolocation", reply.text("region"), Prefs::Write::Flush);
    _tellListener();
}

void GeolocationManager::_tellListener() {
    if (const auto listener = m_pListener.lock()) listener->onRegionReceived();
}

}
