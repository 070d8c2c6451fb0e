/*
 * Pictures progress bars, counters, spinners, animated sprites and fitted pictures together, then
 * the two overlays separately. Animations are started first and given a moment to run, so the
 * pictures catch them in motion.
 */
#include "tests/widgets/support/Gallery.h"
#include "widgets/indicators/AnimatedLine.h"
#include "widgets/indicators/AnimatedSprite.h"
#include "widgets/indicators/ImageSpinner.h"
#include "widgets/indicators/MessageOverlay.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/indicators/SmallStatsBar.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/indicators/ThreeDotSpinner.h"
#include "widgets/indicators/ToggleSprite.h"
#include "widgets/layout/Separator.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/pictures/ScaledSprite.h"

namespace test {

TEST_P(Gallery, Indicators) {
    for (const int value : {0, 1, 60, 100}) {
        // Of the four values 1 alone is odd, so that bar alone is created with true.
        auto* bar = ProgressBarWithGlow::create(100, value % 2 == 1);
        bar->setContentSize(dpSize(160, 12));
        exhibit(std::to_string(value) + "%", bar)->setCurrent(value);
    }
    exhibit("stats", SmallStatsBar::create())->setStats({12'345, 980, 7, true});
    exhibit("dots", ThreeDotSpinner::create("controls/radio-unselected.png"))->start();
    exhibit("turning", ImageSpinner::create("controls/joystick-puck.png", "projects/remix-history-icon-21x19.png"));

    exhibit("download", AnimatedSprite::create())->startAnimation();
    exhibit("line", AnimatedLine::create())->animate();
    exhibit("step", ToggleSprite::create("controls/registration-lock.png", "controls/checked.png"));
    // The group gives the thin line a 100 by 20 box to be exhibited in.
    exhibit("separator", makeGroup(dpSize(100, 20)))->addChild(Separator::create(dp(100), colors::kSteel, false));

    // Gives both pictures the same box, so covering it and fitting inside it can be compared
    // directly.
    const auto fitted = [](engine::Node* picture) {
        picture->setContentSize(dpSize(140, 80));
        return picture;
    };
    exhibit("cover", fitted(ClipToFitSprite::create("app-icon.png")));
    exhibit("fit", fitted(ScaledSprite::create("app-icon.png")));
    seconds(0.5);
    hang();
}

TEST_P(Gallery, Overlays) {
    Spinner::showSpinner()->setStatus("Sending your project to the board. Keep it close to your tablet!");
    seconds(0.2);
    hang("spinner");
    // The spinner is reached through static calls, not held here, and has to go before the message
    // overlay is pictured.
    Spinner::hideSpinner();

    show(MessageOverlay::create("Saving..."));
    hang("message");
}

}
