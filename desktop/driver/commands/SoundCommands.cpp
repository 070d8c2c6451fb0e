// What the app has had the mixer play.

#include "desktop/app/App.h"
#include "desktop/driver/Driver.h"

namespace desktop {
namespace {

// Turns the mixer's running total into a difference by keeping the last total in a static: totals
// of 5, then 8, reply 5, then 3.
void countSounds(Call& call) {
    static int counted = 0;
    const int started = call.driver.getApp().getHost().getMixer().getEffectsStarted();
    call.reply.set("effects", started - counted);
    counted = started;
}

const Commands kCommands{
    {"sounds", "effects: how many sound effects started since the last sounds, heard or not", countSounds},
};

}
}
