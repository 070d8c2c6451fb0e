#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/WeakRef.h"

namespace data {

class JsonReply;

class GeolocationManagerListener {
public:
    virtual ~GeolocationManagerListener() = default;

    /// Also when the request failed or was cancelled, so that a waiting screen can go on.
    virtual void onRegionReceived() = 0;
};

/// Asks the service which region the device is in, and keeps the answer in "server.geolocation".
class GeolocationManager : public engine::Object {
public:
    static GeolocationManager* create() { return engine::create<GeolocationManager>(); }

    void setListener(GeolocationManagerListener* listener) { m_pListener = listener; }
    void getRegion();

private:
    void _regionReceived(const JsonReply& reply);
    void _tellListener();

    engine::WeakRef<GeolocationManagerListener> m_pListener;
};

}
