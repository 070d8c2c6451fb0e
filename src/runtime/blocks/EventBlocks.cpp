/*
 * Puts scripts on the runtime's trigger lists. Each hat's step, except the one for clones, passes
 * its own Trigger constant to one helper, which registers the script and reports the hat as done.
 */
#include "runtime/blocks/EventBlocks.h"

#include "runtime/blocks/StepSupport.h"

namespace runtime {

namespace {

// The runtime receives the address of the script, not a copy, so an event acts on this very
// object. Done is returned at once; nothing here waits for the event.
Step listenFor(Trigger trigger, Script& script) {
    theRuntime().addTrigger(trigger, &script);
    return Step::Done;
}

}

Step registerFlagTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Flag, script);
}

Step registerKeyTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Key, script);
}

Step registerTiltTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Tilt, script);
}

Step registerTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Condition, script);
}

Step registerSpriteTrigger(Script& script, const Args&) {
    return listenFor(Trigger::SpriteClicked, script);
}

Step registerScreenTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Screen, script);
}

Step registerBackgroundChange(Script& script, const Args&) {
    return listenFor(Trigger::SceneChange, script);
}

Step registerBroadcastTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Broadcast, script);
}

Step registerAnimationDone(Script& script, const Args&) {
    return listenFor(Trigger::AnimationDone, script);
}

Step registerHardwareTrigger(Script& script, const Args&) {
    return listenFor(Trigger::Hardware, script);
}

// The clone block looks for this hat itself.
Step registerCloned(Script&, const Args&) {
    // Reports success without touching any trigger list.
    return Step::Done;
}

}
