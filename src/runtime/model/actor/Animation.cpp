#include "runtime/model/actor/Animation.h"

#include "runtime/model/Sprite.h"
#include "util/Time.h"

namespace runtime {
namespace {

constexpr uint32_t kClockMask = 0x7FFFFFFF;

}

uint32_t Animation::now() {
    return static_cast<uint32_t>(static_cast<int64_t>(Utils::now()) & kClockMask);
}

float Animation::elapsed() const {
    return static_cast<float>((now() - startTime) & kClockMask);
}

}

namespace runtime {

bool animationSwitchCostume(Sprite& actor, Animation& animation) {
    constexpr float kFramesPerSecond = 30;
    const float elapsed = animation.elapsed();
    // A cycle of a negative duration goes on until it is stopped.
    if (animation.duration >= 0 && elapsed >= animation.duration) return true;

    if (animation.costumeCount < 1 && actor.getSkeletonParts()) {
        actor.setAnimationSpeed(animation.framesPerSecond / kFramesPerSecond);
        actor.setSkeletonAnimation(animation.group);
        actor.setCostume(0);
        return false;
    }
    // Counted in 64 bits: a fast cycle that runs for weeks passes more frames than an int holds.
    const auto frame = static_cast<int64_t>(static_cast<double>(animation.framesPerSecond) * elapsed / 1000);
    if (frame != animation.lastFrame && animation.costumeCount >= 1) {
        const int64_t steps = (frame - animation.lastFrame - 1) % animation.costumeCount;
        actor.nextCostumeInGroup(animation.group, static_cast<int>(steps));
        animation.lastFrame = frame;
    }
    return false;
}

}
