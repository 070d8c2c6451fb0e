/*
 * Collects what the app reports about itself and joins it into query strings and labels. The
 * longer query strings are built on the shorter ones: the project form extends the V1 form, which
 * puts the id in front of `getVersionInfoForURL`. Values are read again on each call.
 */
#include "data/net/ClientVersionInfo.h"

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/Query.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"

namespace data {

std::string ClientVersionInfo::getDBVersion() {
    return Prefs::prefs()->getValue("app.version");
}

std::string ClientVersionInfo::getAppId() {
    return Prefs::prefs()->getAppId();
}

std::string ClientVersionInfo::getDeviceModel() {
    return CppUtil::getDeviceModel();
}

// Derived from the `allFeatures` setting and not from `getPlatform`; `HttpContext::shouldUseCurl`
// depends on the answer.
bool ClientVersionInfo::isAndroid() {
    return !platform::Settings::current().allFeatures;
}

bool ClientVersionInfo::requiresStandaloneProjects() {
    return AppFeatureFlags::appSupportsAssetDownloads();
}

std::string ClientVersionInfo::getVersionInfoForURL() {
    Query query;
    query.add("v", getAppVersionAsInt()).addId("dbv", getDBVersion()).add("pf", getPlatform());
    query.addIfNotEmpty("appid", getAppId())
        .addId("l", VexlorI18N::getHttpLocaleParameter())
        .add("m", getDeviceModel());
    return '&' + query.str();
}

std::string ClientVersionInfo::getVersionInfoForURLV1() {
    const std::string versions = getVersionInfoForURL();  // first, as it loads the preferences that keep the id
    return Query().addId("id", CppUtil::getGUID()).str() + versions;
}

std::string ClientVersionInfo::getVersionInfoForProjectURL() {
    return getVersionInfoForURLV1() + (requiresStandaloneProjects() ? "&standalone=true" : "");
}

std::string ClientVersionInfo::getVersionInfoForPublishing() {
    // With the present values this gives "mobile:android:59".
    return fmt::format("mobile:{}:{}", getPlatform(), getAppVersion());
}

std::string ClientVersionInfo::getVersionInfoForSupportPanel() {
    // Read in a statement of its own, because the operands of + may be evaluated in either order
    // and the preferences have to be loaded before `getGUID`.
    const std::string edition = getAppId();
    return edition + '-' + CppUtil::getGUID();
}

std::string ClientVersionInfo::getAuthParameters() {
    const std::string token = Prefs::prefs()->getValue("user.token");
    return token.empty() ? token : "t=" + token;
}

}
