// Links from outside the app, as a message or another app sends them.

#include "desktop/driver/Driver.h"
#include "entry/NativeEntry.h"

namespace desktop {
namespace {

void followLink(Call& call) {
    entry::nativeOnDeepLink(call.args[0]);
    call.robot.frames(2);
}

const Commands kCommands{
    {"link LINK", "hands the app a link such as x/home or x/ads?id=vexlor-tots, as the platform does", followLink},
};

}
}
