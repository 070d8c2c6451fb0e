/*
 * Checks which features are on for a region, a language and the allFeatures setting, and which of
 * them can be switched by name. The flags are asked again after each change, so they have to
 * follow the stored region and the settings without a restart. The last part runs two small tests
 * in a run of their own, to show that settings changed by one don't reach the next.
 */
#include "data/AppFeatureFlags.h"

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"

namespace data {
namespace {

using Flags = AppFeatureFlags;
using AppFeatureFlagsTest = test::EngineTest;

TEST_F(AppFeatureFlagsTest, FollowARegionThatArrivesLaterOnAndroidOnly) {
    VexlorI18N::initAppLanguage();
    EXPECT_EQ(CppUtil::getDeviceRegion(), "NONE");
    EXPECT_TRUE(Flags::appSupportsHOC());

    // The region is compared with its case: "in" switches nothing on, "IN" does.
    Prefs::prefs()->setValue("server.geolocation", "in");
    EXPECT_FALSE(Flags::appSupportsZDKClassScheduling());
    Prefs::prefs()->setValue("server.geolocation", "IN");
    EXPECT_TRUE(Flags::appSupportsZDKClassScheduling());
    EXPECT_FALSE(Flags::appSupportsHOC());

    platform::Settings::current().allFeatures = true;
    EXPECT_FALSE(Flags::appSupportsPhoneNumberLoginReg());
}

TEST_F(AppFeatureFlagsTest, AllFeaturesKeepsDownloadsInEveryLanguageAndOffersAccountDeletionOnly) {
    platform::Settings::current().allFeatures = false;
    VexlorI18N::setLanguage("de");
    EXPECT_FALSE(Flags::appSupportsAssetDownloads());
    EXPECT_FALSE(Flags::appSupportsHardware());
    EXPECT_FALSE(Flags::appSupportsDeleteAccount());

    platform::Settings::current().allFeatures = true;
    EXPECT_TRUE(Flags::appSupportsAssetDownloads());
    EXPECT_TRUE(Flags::appSupportsHardware());
    // Account deletion is off on Android only; the flags that no platform has stay asleep.
    EXPECT_TRUE(Flags::appSupportsDeleteAccount());
    EXPECT_FALSE(Flags::appIsAppleStoreRetailBuild());
    EXPECT_FALSE(Flags::appSupportsReviews());

    platform::Settings::current().allFeatures = false;
    // switchOn returns whether it accepted the name. Account deletion can be switched by hand,
    // while hardware is refused.
    EXPECT_TRUE(Flags::switchOn("appSupportsDeleteAccount"));
    EXPECT_TRUE(Flags::appSupportsDeleteAccount());
    EXPECT_TRUE(Flags::switchOff("appSupportsDeleteAccount"));
    EXPECT_FALSE(Flags::switchOn("appSupportsHardware"));
}

// Leaves both changes in place on purpose; the next half fails if they survive into it.
void standInForAnotherPlatform() {
    platform::Settings::current().allFeatures = true;
    EXPECT_TRUE(Flags::switchOn("appSupportsDeleteAccount"));
}

void findTheFeaturesOfAndroid() {
    EXPECT_FALSE(platform::Settings::current().allFeatures);
    EXPECT_FALSE(Flags::appSupportsDeleteAccount());
}

// The initialiser registers the halves before main starts, and the constant exists just for that
// call. Their order matters: the first changes the settings, the second looks for traces.
[[maybe_unused]] const bool kHalves =
    test::registerHalves("AppFeatureFlagsHalves", {{"StandsInForAnotherPlatform", standInForAnotherPlatform},
                                                   {"FindsTheFeaturesOfAndroid", findTheFeaturesOfAndroid}});

TEST(AppFeatureFlagsAlone, ATestThatStandsInForAnotherPlatformLeavesTheNextOnAndroid) {
    const auto [status, output] = test::runHalves("AppFeatureFlagsHalves");
    EXPECT_EQ(status, 0) << output;
    // The exit status alone is not enough, since a run that matched no tests could also end with
    // 0.
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
