#pragma once

#include <string_view>

namespace data {

/// Which features the app offers, by platform, language, edition, device and region.
/// Nothing is cached, so a flag follows a language switch or a region that arrives later.
class AppFeatureFlags {
public:
    static bool appShouldShowOnboardingTour();
    static bool appSupportsLanguageOverrides();
    static bool appShouldEnableSchoolOnlyCapability();
    static bool appSupportsSchoolMode();
    static bool appSupportsFeatureUser();
    static bool appSupportsCommunity();
    static bool appShouldDisableEmailCollection();
    static bool appIsEnglishApp();
    static bool appSupportsNotifications();
    static bool appIsMinecraftApp();
    static bool appIsAppleStoreRetailBuild();
    static bool appIsVexlorApp();
    static bool appSupportsZolvie();
    static bool appSupportsActorSharing();
    static bool appSupportsReviews();
    static bool appSupportsCourseI18N();
    static bool appSupportsMinecraft();
    static bool appSupportsLineEditingMode();
    static bool appUsesFilesForMCAddons();
    static bool appSupportsRegistrationWall();
    static bool appSupportsLevels();
    static bool appSupportsImportSound();
    static bool appSupportsCraftwrightDownload();
    static bool appSupportsEmberfold();
    static bool appSupportsResponsiveLayout();
    static bool appSupportsI18N();
    static bool appSupportsAR();
    static bool appSupportsHardware();
    static bool appSupportsAdvancedMusicEffectBlocks();
    static bool appSupportsMoreCabinet();
    static bool appSupportsPhotos();
    static bool appSupportsAssetDownloads();
    static bool appSupportsPhoneNumberLoginReg();
    static bool appSupportsZDKClassScheduling();
    static bool appSupportsHOC();
    static bool appSupportsDeleteAccount();
    static bool appIsOndriCobrand();

    /// Switches on a flag that no platform has, such as "appSupportsDeleteAccount", for the driver and the tests.
    /// False for any other name.
    static bool switchOn(std::string_view flag);
    /// Undoes `switchOn`.
    static bool switchOff(std::string_view flag);
    /// Undoes every `switchOn`, as in a process that has switched none on.
    static void switchAllOff();
};

}
