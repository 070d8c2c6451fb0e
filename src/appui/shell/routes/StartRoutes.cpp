// Start-up: the seeding screen, and the choice of the first screen after it.

#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "appui/tours/MVOOnboardingTour.h"
#include "appui/tours/MVOPhoneNumberLoginRegOnboardingTour.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "util/Time.h"

using data::AppFeatureFlags;
using data::CppUtil;
using data::Prefs;

namespace appui {

namespace {

// In seconds, like the clock value from `nowInSeconds` that it is compared with.
constexpr int64_t kDay = 86400;
constexpr std::string_view kRetailStoreAppId = "appl-rs-class-2019";
constexpr std::string_view kPhoneTourViews = "app.has_seen_phonenum_tour";
constexpr std::string_view kLastClassOffer = "app.last_viewed_zdkpopup_timestamp";
constexpr std::string_view kHasScheduled = "app.zdk_has_scheduled";
constexpr std::string_view kTourViews = "app.has_seen_tour";
constexpr std::string_view kLastTour = "app.last_tour_timestamp";

enum class TourStart { FromStart = 0, OnRequest = 3 };

}

// The back stack is emptied first, so that no earlier screen is left to return to from the splash.
void UIController::showSeed() {
    clearSceneBackStack();
    engine::Director::sharedInstance()->replaceScene(SeedScreen::create());
}

// Whole seconds make this the same limit as the `>= kDay + 1` of `switchSeedNextScene`: 86400
// seconds after the last offer is too early, 86401 is enough. Whether a class is already booked,
// and whether there is a connection, are not looked at here.
bool UIController::isTimeToShowZDKClassSchedulingPopup() const {
    const int64_t since = runtime::Utils::nowInSeconds() - Prefs::prefs()->getLongValue(kLastClassOffer);
    return since > kDay && AppFeatureFlags::appSupportsZDKClassScheduling();
}

// Tries the rules in order: phone number tour, class booking, onboarding tour, home. `requested`
// matters only to the onboarding tour. The time is read once, so that the test and the stored
// timestamps agree.
void UIController::switchSeedNextScene(bool requested) {
    Prefs* prefs = Prefs::prefs();
    const int64_t now = runtime::Utils::nowInSeconds();

    // A rule whose screen cannot be shown gives way to the next one, so that the app never stays on the splash.
    if (AppFeatureFlags::appSupportsPhoneNumberLoginReg() && !data::UserItem::staticIsSignedIn() &&
        prefs->getIntValue(kPhoneTourViews) < 1) {
        // The view is counted only once the page is up. A failed attempt leaves the count at 0,
        // and the next start tries again; after one success the count is 1 and this rule is passed
        // over.
        if (goMVOPhoneNumberLoginRegOnboardingTourPage1()) {
            prefs->setValue(kPhoneTourViews, prefs->getIntValue(kPhoneTourViews) + 1);
            return;
        }
    }

    // The fallback of true means that an install with no stored answer gets no offer: the key has
    // to hold an explicit false.
    if (AppFeatureFlags::appSupportsZDKClassScheduling() && now - prefs->getLongValue(kLastClassOffer) >= kDay + 1 &&
        !prefs->getBoolValue(kHasScheduled, true)) {
        prefs->setAppId(Prefs::kHomeApp);
        // `goZDKClassScheduling` shows an error when offline. Testing the connection first lets an
        // offline start go on to the next rule without that message.
        if (CppUtil::isConnected() && goZDKClassScheduling(false)) {
            prefs->setLongValue(kLastClassOffer, now);
            return;
        }
    }

    // This branch ends in the tour or at home, so the app id set at the end of the method is
    // written only where the tour is switched off.
    if (AppFeatureFlags::appShouldShowOnboardingTour()) {
        CppUtil::broadcastAvailableCourses();
        // A requested tour opens whatever edition is stored, and is counted and dated here.
        // Otherwise it opens only while no edition is known, and this method records nothing.
        if (requested) {
            if (goOnboardingTour(static_cast<int>(TourStart::OnRequest))) {
                prefs->setValue(kTourViews, prefs->getIntValue(kTourViews) + 1);
                prefs->setLongValue(kLastTour, now);
                return;
            }
        } else if (prefs->isUnknownApp() && goOnboardingTour(static_cast<int>(TourStart::FromStart))) {
            return;
        }
        goHome();
        return;
    }

    // Without the tour nobody is asked for an edition, so each start that gets this far writes the
    // id again, over what was stored.
    prefs->setAppId(AppFeatureFlags::appIsAppleStoreRetailBuild() ? kRetailStoreAppId : Prefs::kHomeApp);
    goHome();
}

// The data sync waits until the tour is shown. On false nothing has been synced, and the caller
// must choose another screen, as `switchSeedNextScene` does by going home.
bool UIController::goOnboardingTour(int startValue, BackStackState* state) {
    if (!_show(VexlorScene<vxlrapp::appui::MVOOnboardingTour>::create(startValue, state),
               {.push = SceneId::OnboardingTour, .back = state != nullptr, .once = true})) {
        return false;
    }
    data::UserItem::syncAddDataIfNecessary();
    return true;
}

bool UIController::goMVOPhoneNumberLoginRegOnboardingTourPage1(BackStackState* state) {
    return _show(VexlorScene<vxlrapp::appui::MVOPhoneNumberLoginRegOnboardingTourPage1>::create(state),
                 {.push = SceneId::PhoneNumberTourPage1, .back = state != nullptr, .once = true});
}

bool UIController::goMVOPhoneNumberLoginRegOnboardingTourPage2(BackStackState* state) {
    return _show(VexlorScene<vxlrapp::appui::MVOPhoneNumberLoginRegOnboardingTourPage2>::create(state),
                 {.push = SceneId::PhoneNumberTourPage2, .back = state != nullptr, .once = true});
}

}
