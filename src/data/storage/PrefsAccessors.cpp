// Prefs: the keys that the store knows by name.

#include <algorithm>

#include "data/storage/Prefs.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

namespace key {
// These names are the rows' names on disk. Changing one makes the value stored under the old name
// unreachable.
constexpr std::string_view kAppId = "app.id";
constexpr std::string_view kClassroomMode = "app.classroom_mode";
constexpr std::string_view kLanguageOverridden = "app.device_language_overridden";
constexpr std::string_view kLanguage = "app.language";
constexpr std::string_view kPairedDrone = "app.paired_drone_name";
constexpr std::string_view kSkew = "sync.timeskew";
constexpr std::string_view kUseOSProxy = "app.use_os_proxy_settings";
constexpr std::string_view kHomeActivity = "home.activity";
constexpr std::string_view kSchoolHomeActivity = "schoolapp.home.activity";
constexpr std::string_view kHasScheduled = "app.zdk_has_scheduled";
constexpr std::string_view kProjectsRequested = "myprojects.numrequested";
constexpr std::string_view kProjectsOnServer = "myprojects.numserver";
constexpr std::string_view kAddonsRequested = "mymcaddons.numrequested";
constexpr std::string_view kAddonsOnServer = "mymcaddons.numserver";
constexpr std::string_view kAttributionState = "atrb.state";
constexpr std::string_view kInstallTime = "app.install_timestamp";
constexpr std::string_view kAttributionRetries = "app.attribution_retries";
constexpr std::string_view kCampaign = "atrb.iad_campaign_id";
constexpr std::string_view kAdGroup = "atrb.iad_adgroup_id";
constexpr std::string_view kKeyword = "atrb.iad_keyword";
constexpr std::string_view kConversionDate = "atrb.iad_conversion_date";
constexpr std::string_view kMyActivity = "app.my_activity_type";
constexpr std::string_view kCommunityActivity = "app.cm_activity_type";
constexpr std::string_view kSeenClassProjects = "classprojects.openedpids";
constexpr std::string_view kMinecraftPrompts = "app.askmcperms";
}

/// By `AttributionState`.
constexpr std::string_view kAttributionCodes[] = {"pndg", "drct", "dsbl", "iad", "othr"};

// The tabs are stored as these texts, not as enum numbers, so the enums' numbers don't matter to
// the table.
constexpr std::string_view kCodingTab = "coding";
constexpr std::string_view kModTab = "mc-mod";
constexpr std::string_view kResourceTab = "mc-res";

constexpr size_t kMaxSeenClassProjects = 24;
constexpr int kMaxMinecraftPrompts = 7;
constexpr int kMinecraftPromptsAfterGrant = 3;

// Guards both the cast to `AttributionState` and the index into the codes: 0 to 4 pass, -1 and 5
// don't.
bool isAttributionState(int number) {
    return number >= 0 && number < std::ssize(kAttributionCodes);
}

std::vector<std::string> splitIds(std::string_view list) {
    // An empty list has no ids, whatever `split` would make of an empty text.
    return list.empty() ? std::vector<std::string>() : Utils::split(list, ",");
}

}

std::string Prefs::getAppId() const {
    {
        // The lock must end before `getValue`, which takes the same mutex through `findValue`.
        // That mutex is not recursive, so holding it on would block this thread for good.
        const std::scoped_lock lock(m_memoryMutex);
        if (!m_sAppIdOverride.empty()) return m_sAppIdOverride;
    }
    return getValue(key::kAppId, kUnknownApp);
}

void Prefs::setAppId(std::string_view code) {
    setValue(key::kAppId, code);
}

void Prefs::setAppIdOverride(std::string_view code) {
    const std::scoped_lock lock(prefs()->m_memoryMutex);
    prefs()->m_sAppIdOverride = code;
}

void Prefs::clearAppIdOverride() {
    setAppIdOverride("");
}

bool Prefs::isUnknownApp() const {
    // Asks the stored value directly. With nothing stored and an override of "h", both this and
    // `isHomeApp` are true.
    return getValue(key::kAppId, kUnknownApp) == kUnknownApp;
}

bool Prefs::isClassroomMode() const {
    return getBoolValue(key::kClassroomMode);
}

void Prefs::setClassroomMode(bool enabled) {
    // A flush also carries to the table whatever earlier setters left in memory only.
    setBoolValue(key::kClassroomMode, enabled, Write::Flush);
}

bool Prefs::isDeviceLanguageOverridden() const {
    return getBoolValue(key::kLanguageOverridden);
}

void Prefs::setDeviceLanguageOverridden(bool overridden) {
    setBoolValue(key::kLanguageOverridden, overridden, Write::Flush);
}

bool Prefs::isAppLanguageSet() const {
    return hasKey(key::kLanguage);
}

std::string Prefs::getAppLanguage() const {
    // Only the bare codes "es" and "zh" are widened, and only in the answer: the stored text stays
    // as it was. "fr" or "es-ES" passes unchanged. An absent key reads as "en", which
    // `isAppLanguageSet` can tell from a stored "en".
    const std::string language = getValue(key::kLanguage, "en");
    if (language == "es") return "es-MX";
    if (language == "zh") return "zh-CN";
    return language;
}

void Prefs::setAppLanguage(std::string_view language) {
    setValue(key::kLanguage, language);
}

std::string Prefs::getPairedDroneName() const {
    return getValue(key::kPairedDrone);
}

void Prefs::setPairedDroneName(std::string_view name) {
    setValue(key::kPairedDrone, name, Write::Flush);
}

int Prefs::getSkew() const {
    // Locks the memory through `findValue`, so `_publishSkew` has to be called after the memory
    // lock is released.
    return getIntValue(key::kSkew);
}

void Prefs::setSkew(int seconds) {
    // An unchanged skew needs no new publishing either: `setValue` or `sync` did that when it
    // entered the memory.
    setValueIfDifferent(key::kSkew, seconds);
}

bool Prefs::shouldUseOSProxySettings() const {
    return getBoolValue(key::kUseOSProxy);
}

void Prefs::setUseOSProxySettings(bool enabled) {
    setBoolValue(key::kUseOSProxy, enabled);
}

void Prefs::onUserChanged() {
    // Left in memory here; the flush at the end writes both tabs in one transaction.
    for (const auto tab : {key::kHomeActivity, key::kSchoolHomeActivity}) prefs()->setValue(tab, 0, Write::Memory);
    for (const auto counter :
         {key::kProjectsRequested, key::kProjectsOnServer, key::kAddonsRequested, key::kAddonsOnServer}) {
        // Absent rather than 0, so that the counters' getters give their callers' fallback.
        prefs()->removeValue(counter, false);
    }
    // Has to come last, since the flush writes the memory as it stands at that moment.
    prefs()->setBoolValue(key::kHasScheduled, false, Write::Flush);
}

AttributionState Prefs::getAttributionState() const {
    const int number = getIntValue(key::kAttributionState);
    // An absent key reads as 0, which is Pending. A number outside the range, such as 9, reads as
    // Direct, so it doesn't start a new attribution.
    return isAttributionState(number) ? static_cast<AttributionState>(number) : AttributionState::Direct;
}

std::string_view Prefs::getAttributionStateAsString() const {
    // The index needs no check, as `getAttributionState` answers only with states that have a
    // code.
    return kAttributionCodes[static_cast<int>(getAttributionState())];
}

void Prefs::setAttributionState(AttributionState state) {
    const int number = static_cast<int>(state);
    // An unknown state is stored as 0, Pending, whereas an unknown number found in the table reads
    // as Direct.
    setValue(key::kAttributionState, isAttributionState(number) ? number : 0);
}

void Prefs::setInstallTimestampIfFirstInstall() {
    // 0 means that no time is stored. Once a time is there, later calls change nothing.
    if (getInstallTimestamp() == 0) setLongValue(key::kInstallTime, Utils::nowInSeconds());
}

int64_t Prefs::getInstallTimestamp() const {
    return getLongValue(key::kInstallTime);
}

int Prefs::getNumAttributionRequestRetries() const {
    return getIntValue(key::kAttributionRetries);
}

void Prefs::incNumAttributionRequestRetries() {
    setValue(key::kAttributionRetries, getNumAttributionRequestRetries() + 1);
}

IAdData Prefs::getIAdData() const {
    return {getValue(key::kCampaign), getValue(key::kAdGroup), getValue(key::kKeyword), getValue(key::kConversionDate)};
}

void Prefs::setIAdData(const IAdData& data) {
    // Each text is saved in a transaction of its own.
    setValue(key::kAdGroup, data.adGroupId);
    setValue(key::kCampaign, data.campaignId);
    setValue(key::kKeyword, data.keyword);
    setValue(key::kConversionDate, data.conversionDate);
}

void Prefs::debugClearAttributionPrefs() {
    for (const auto name : {key::kAttributionState, key::kCampaign, key::kAdGroup, key::kKeyword, key::kConversionDate,
                            key::kAttributionRetries, key::kInstallTime}) {
        // Removes the rows too, so the state stays Pending after a restart, and the next
        // `setInstallTimestampIfFirstInstall` stores a new time.
        removeValue(name);
    }
}

ActivityType Prefs::getMyActivityType() const {
    const std::string tab = getValue(key::kMyActivity);
    if (tab == kModTab) return ActivityType::MinecraftMod;
    // An absent or unknown text gives Coding. `Stored` is never an answer.
    return tab == kResourceTab ? ActivityType::MinecraftResource : ActivityType::Coding;
}

void Prefs::setMyActivityType(ActivityType type) {
    switch (type) {
        case ActivityType::Coding: setValue(key::kMyActivity, kCodingTab); break;
        case ActivityType::MinecraftMod: setValue(key::kMyActivity, kModTab); break;
        case ActivityType::MinecraftResource: setValue(key::kMyActivity, kResourceTab); break;
        // `Stored` means the tab shown last, so the text that names it must stay.
        case ActivityType::Stored: break;
        default: setValue(key::kMyActivity, "");
    }
}

CommunityActivityType Prefs::getCommunityActivityType() const {
    // There is no mod tab here: "mc-mod" under this key would read as Coding.
    const bool showsResources = getValue(key::kCommunityActivity) == kResourceTab;
    return showsResources ? CommunityActivityType::MinecraftResource : CommunityActivityType::Coding;
}

void Prefs::setCommunityActivityType(CommunityActivityType type) {
    switch (type) {
        case CommunityActivityType::Coding: setValue(key::kCommunityActivity, kCodingTab); break;
        case CommunityActivityType::MinecraftResource: setValue(key::kCommunityActivity, kResourceTab); break;
        case CommunityActivityType::Stored: break;
        default: setValue(key::kCommunityActivity, "");
    }
}

int Prefs::getNumMyProjectsRequested(int fallback) const {
    return getIntValue(key::kProjectsRequested, fallback);
}

void Prefs::setNumMyProjectsRequested(int count) {
    // Writes nothing when the count is the same, which spares a transaction on repeated refreshes.
    setValueIfDifferent(key::kProjectsRequested, count);
}

int Prefs::getNumMyProjectsOnServer(int fallback) const {
    return getIntValue(key::kProjectsOnServer, fallback);
}

void Prefs::setNumMyProjectsOnServer(int count) {
    setValueIfDifferent(key::kProjectsOnServer, count);
}

int Prefs::getNumMyMCAddonsRequested(int fallback) const {
    return getIntValue(key::kAddonsRequested, fallback);
}

void Prefs::setNumMyMCAddonsRequested(int count) {
    setValueIfDifferent(key::kAddonsRequested, count);
}

int Prefs::getNumMyMCAddonsOnServer(int fallback) const {
    return getIntValue(key::kAddonsOnServer, fallback);
}

void Prefs::setNumMyMCAddonsOnServer(int count) {
    setValueIfDifferent(key::kAddonsOnServer, count);
}

void Prefs::setSeenClassProjectId(std::string_view id) {
    if (id.empty()) return;
    std::vector<std::string> ids = splitIds(getSeenClassProjectIds());
    // Makes room before adding: with 24 ids the oldest goes and the list is 24 long again. An id
    // must not hold a comma, or it would be read back as two.
    if (ids.size() >= kMaxSeenClassProjects) ids.erase(ids.begin());
    ids.emplace_back(id);
    setValue(key::kSeenClassProjects, Utils::join(ids, ","), Write::Flush);
}

std::string Prefs::getSeenClassProjectIds() const {
    return getValue(key::kSeenClassProjects);
}

bool Prefs::hasSeenClassProjectId(std::string_view id) const {
    // Compares whole ids, so "12" is not found in a list that holds only "123", as a search in the
    // joined text would.
    return !id.empty() && std::ranges::count(splitIds(getSeenClassProjectIds()), id) > 0;
}

bool Prefs::okToAskForMCPermissions() const {
    // The stored number counts the times asked: 0 to 6 allow another, 7 does not.
    return getIntValue(key::kMinecraftPrompts) < kMaxMinecraftPrompts;
}

void Prefs::setOkToAskForMCPermisions(bool granted) {
    // A grant sets the count to 7 - 3 = 4, whatever it was, so 4, 5 and 6 still pass the test:
    // three more times. Each refusal adds one, so from 0 the seventh refusal ends the asking.
    const int asked =
        granted ? kMaxMinecraftPrompts - kMinecraftPromptsAfterGrant : getIntValue(key::kMinecraftPrompts) + 1;
    setValue(key::kMinecraftPrompts, asked, Write::Flush);
}

void Prefs::debugInitMCPermisions() {
    setValue(key::kMinecraftPrompts, 0, Write::Flush);
}

}
