/*
 * Works out each feature flag at the call from a few shared conditions: `android()`, `english()`
 * and `inIndia()`, plus the edition in the preferences and the device type. Flags without a
 * condition of their own live in `g_dormant`, the only state that this code changes. `switchOn`,
 * `switchOff` and `switchAllOff` write to that table by name, and a dormant flag's method reads
 * its entry back through `switchedOn(__func__)`. The method name is therefore the key that ties
 * the two together.
 */
#include "data/AppFeatureFlags.h"

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"

namespace data {

namespace {

/// A flag that is off on every platform.
struct Dormant {
    std::string_view name;
    bool on = false;
};

// Each entry must be spelled exactly like the method that reads it: `appSupportsReviews()` passes
// its own name as `__func__`. Rename the two together, since `switchedOn` relies on finding a
// match.
Dormant g_dormant[] = {
    {"appShouldDisableEmailCollection"},
    {"appIsAppleStoreRetailBuild"},
    {"appSupportsReviews"},
    {"appSupportsCourseI18N"},
    {"appUsesFilesForMCAddons"},
    {"appSupportsDeleteAccount"},
    {"appIsOndriCobrand"},
};

Dormant* findDormant(std::string_view name) {
    // On an array the search yields a plain pointer, so the caller gets the entry itself and can
    // change it in place.
    const auto found = std::ranges::find(g_dormant, name, &Dormant::name);
    return found == std::end(g_dormant) ? nullptr : found;
}

// The name must be in `g_dormant`, as the result of the search is dereferenced without a null
// test. Names from outside go through `switchOn` and `switchOff`, which do test it.
bool switchedOn(std::string_view name) {
    return findDormant(name)->on;
}

// Decided by the `allFeatures` setting at run time, not by the platform the code was built for.
bool android() {
    return !platform::Settings::current().allFeatures;
}

bool english() {
    return VexlorI18N::isEnglish();
}

// Either source is enough: a device set to "US" still counts when the stored answer of the
// geolocation request is "IN".
bool inIndia() {
    return CppUtil::getDeviceRegion() == "IN" || Prefs::prefs()->getValue("server.geolocation") == "IN";
}

}

// A flag that is computed, such as `appSupportsAR`, is not in the table, so it gives false and
// stays as it was.
bool AppFeatureFlags::switchOn(std::string_view flag) {
    Dormant* dormant = findDormant(flag);
    if (dormant) dormant->on = true;
    return dormant != nullptr;
}

bool AppFeatureFlags::switchOff(std::string_view flag) {
    Dormant* dormant = findDormant(flag);
    if (dormant) dormant->on = false;
    return dormant != nullptr;
}

void AppFeatureFlags::switchAllOff() {
    for (Dormant& dormant : g_dormant) dormant.on = false;
}

bool AppFeatureFlags::appShouldShowOnboardingTour() {
    return !android();
}

// Off for the English school app, on for a school app in another language. Where `android()` is
// false, exactly one of this and `appShouldEnableSchoolOnlyCapability` holds; where it is true,
// neither does.
bool AppFeatureFlags::appSupportsLanguageOverrides() {
    return !android() && !(english() && Prefs::prefs()->isSchoolApp());
}

bool AppFeatureFlags::appShouldEnableSchoolOnlyCapability() {
    return !android() && english() && Prefs::prefs()->isSchoolApp();
}

bool AppFeatureFlags::appSupportsSchoolMode() {
    return !android() && english();
}

bool AppFeatureFlags::appSupportsFeatureUser() {
    return VexlorI18N::supportsFeatureUser() && Prefs::prefs()->isHomeApp() && VexlorI18N::supportsCommunity();
}

bool AppFeatureFlags::appSupportsCommunity() {
    return VexlorI18N::supportsCommunity();
}

bool AppFeatureFlags::appShouldDisableEmailCollection() {
    return switchedOn(__func__);
}

bool AppFeatureFlags::appIsEnglishApp() {
    return english();
}

bool AppFeatureFlags::appSupportsNotifications() {
    return !android() && VexlorI18N::supportsNotifications();
}

bool AppFeatureFlags::appIsMinecraftApp() {
    return Prefs::prefs()->isMinecraftHomeApp();
}

bool AppFeatureFlags::appIsAppleStoreRetailBuild() {
    return switchedOn(__func__);
}

bool AppFeatureFlags::appIsVexlorApp() {
    return true;
}

bool AppFeatureFlags::appSupportsZolvie() {
    return VexlorI18N::supportsZolvie();
}

bool AppFeatureFlags::appSupportsActorSharing() {
    return english() && VexlorI18N::supportsCommunity();
}

bool AppFeatureFlags::appSupportsReviews() {
    return switchedOn(__func__);
}

bool AppFeatureFlags::appSupportsCourseI18N() {
    return switchedOn(__func__);
}

bool AppFeatureFlags::appSupportsMinecraft() {
    return !android() && VexlorI18N::supportsMinecraft();
}

bool AppFeatureFlags::appSupportsLineEditingMode() {
    return true;
}

bool AppFeatureFlags::appUsesFilesForMCAddons() {
    return switchedOn(__func__);
}

bool AppFeatureFlags::appSupportsRegistrationWall() {
    return true;
}

bool AppFeatureFlags::appSupportsLevels() {
    return true;
}

bool AppFeatureFlags::appSupportsImportSound() {
    return english();
}

bool AppFeatureFlags::appSupportsCraftwrightDownload() {
    return english() && !CppUtil::isPhone();
}

bool AppFeatureFlags::appSupportsEmberfold() {
    return english() && !CppUtil::isPhone() && !android();
}

bool AppFeatureFlags::appSupportsResponsiveLayout() {
    return CppUtil::isPhone();
}

bool AppFeatureFlags::appSupportsI18N() {
    return !android();
}

bool AppFeatureFlags::appSupportsAR() {
    return !android();
}

bool AppFeatureFlags::appSupportsHardware() {
    return !android();
}

bool AppFeatureFlags::appSupportsAdvancedMusicEffectBlocks() {
    return !android();
}

bool AppFeatureFlags::appSupportsMoreCabinet() {
    return !android();
}

bool AppFeatureFlags::appSupportsPhotos() {
    return true;
}

// Off in just one case: `android()` holds and the language is not English.
bool AppFeatureFlags::appSupportsAssetDownloads() {
    return english() || !android();
}

bool AppFeatureFlags::appSupportsPhoneNumberLoginReg() {
    return inIndia() && android();
}

bool AppFeatureFlags::appSupportsZDKClassScheduling() {
    return inIndia() && android();
}

// In India an English app loses this only where `android()` holds, because class scheduling needs
// both conditions.
bool AppFeatureFlags::appSupportsHOC() {
    return !appSupportsZDKClassScheduling() && english();
}

// The switch matters only where `android()` holds; elsewhere the second operand keeps the flag on,
// even after `switchOff`.
bool AppFeatureFlags::appSupportsDeleteAccount() {
    // Off on Android; the desktop offers it with the other features that Android switches off.
    return switchedOn(__func__) || !android();
}

bool AppFeatureFlags::appIsOndriCobrand() {
    return switchedOn(__func__);
}

}
