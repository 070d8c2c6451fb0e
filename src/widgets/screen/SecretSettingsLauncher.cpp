/*
 * Counts touches that begin near the middle of the top edge; a miss before the fifth starts again
 * at zero. Returning false leaves each touch to other layers.
 */
#include "widgets/screen/SecretSettingsLauncher.h"

#include "widgets/layout/Layout.h"
#include "widgets/screen/Navigation.h"

using namespace engine;

namespace {

constexpr int kTapsToArm = 5;

bool isAtTopCenter(Point inView) {
    return std::abs(inView.x - windowSize().width / 2) < dp(50) && inView.y < dp(50);
}

}

SecretSettingsLauncher::SecretSettingsLauncher() {
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

bool SecretSettingsLauncher::onTouchBegan(const Touch& touch) {
    // Once five are counted, the position no longer matters: the next touch opens the settings
    // wherever it lands.
    if (m_iTaps == kTapsToArm) {
        widgets::Navigation::current().goSecretSettings();
    } else {
        m_iTaps = isAtTopCenter(touch.getLocationInView()) ? m_iTaps + 1 : 0;
    }
    return false;
}
