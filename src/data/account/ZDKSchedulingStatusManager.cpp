/*
 * Fetches a flag from the service and flushes it to the preferences; a reply that tests false
 * leaves the stored value as it was.
 */
#include "data/account/ZDKSchedulingStatusManager.h"

#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"

namespace data {

void ZDKSchedulingStatusManager::getSchedulingStatus() {
    ServiceCall::get("/app/scheduling/getzdkschedulingstatus").send(_statusReceived);
}

void ZDKSchedulingStatusManager::_statusReceived(const JsonReply& reply) {
    if (reply) Prefs::prefs()->setBoolValue("app.zdk_has_scheduled", reply.flag("hasScheduled"), Prefs::Write::Flush);
}

}
