#pragma once

#include "engine/core/AutoreleasePool.h"

namespace data {

class JsonReply;

/// Asks whether the user has scheduled a class, and keeps the answer in "app.zdk_has_scheduled".
class ZDKSchedulingStatusManager : public engine::Object {
public:
    static ZDKSchedulingStatusManager* create() { return engine::create<ZDKSchedulingStatusManager>(); }

    void getSchedulingStatus();

private:
    static void _statusReceived(const JsonReply& reply);
};

}
