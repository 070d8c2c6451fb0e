// The retired blocks of the Sphero robot. The app no longer connects to it, so that old projects open and run the
// blocks do nothing and the robot seems never connected, still and facing 0. Only its collision hat, which lives with
// the event blocks, still registers its script for the events of devices.

#include "runtime/blocks/devices/SpheroBlocks.h"

#include "runtime/blocks/StepSupport.h"

namespace runtime {

Step blockSpheroSetSpeed(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroRoll(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroStop(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroTurnCW(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroTurnCCW(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroHeading(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroColor(Script&, const Args&) {
    return Step::Done;
}

BlockValue valueSpheroConnected(Script&, const Args&) {
    return false;
}

BlockValue valueSpheroHeading(Script&, const Args&) {
    return 0.0;
}

BlockValue valueSpheroOdometer(Script&, const Args&) {
    return 0.0;
}

BlockValue valueSpheroSpeed(Script&, const Args&) {
    return 0.0;
}

BlockValue valueSpheroProperty(Script&, const Args&) {
    return 0.0;
}

BlockValue valueSpheroCollidedSinceLastCheck(Script&, const Args&) {
    return false;
}

Step blockSpheroSetStabilization(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroSet(Script&, const Args&) {
    return Step::Done;
}

Step blockSpheroConfigureCollisionDetection(Script&, const Args&) {
    return Step::Done;
}

}
