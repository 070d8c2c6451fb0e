// The retired blocks of Hue lights. The app no longer connects to them, so that old projects open and run the blocks
// do nothing and the light seems off, at brightness 0.

#include "runtime/blocks/devices/HueBlocks.h"

#include "runtime/blocks/StepSupport.h"

namespace runtime {

Step blockHueState(Script&, const Args&) {
    return Step::Done;
}

BlockValue valueHueState(Script&, const Args&) {
    return false;
}

Step blockHueColor(Script&, const Args&) {
    return Step::Done;
}

Step blockHueSetHue(Script&, const Args&) {
    return Step::Done;
}

Step blockHueChangeHue(Script&, const Args&) {
    return Step::Done;
}

Step blockHueBrightness(Script&, const Args&) {
    return Step::Done;
}

BlockValue valueHueBrightness(Script&, const Args&) {
    return 0;
}

}
