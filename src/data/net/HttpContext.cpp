/*
 * Chooses between libcurl and the platform for a request, recognizes one service error by its
 * guid, and publishes progress to the state shared with the worker.
 */
#include "data/net/HttpContext.h"

#include "data/i18n/VexlorI18N.h"
#include "data/net/APIError.h"
#include "data/net/ClientVersionInfo.h"
#include "data/storage/Prefs.h"

namespace data {

bool HttpContext::shouldUseCurl() const {
    return ClientVersionInfo::isAndroid() ||
           !(Prefs::prefs()->shouldUseOSProxySettings() && VexlorI18N::supportsProxy());
}

bool HttpContext::serviceIsFull() const {
    return m_iServiceErrorGuid == kServiceFullGuid;
}

std::string HttpContext::errorMessage(std::string_view key) {
    return "*HttpContext must have a " + std::string(key);
}

void HttpContextWithProgressAndCancel::setProgress(std::uint64_t total, std::uint64_t done) {
    // Two separate atomic stores, so a reader on another thread may see the new total with the old
    // count.
    m_pProgress->total = total;
    m_pProgress->done = done;
}

}
