#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace runtime {

class Sprite;

/// A timed change of an actor. A block fills one in and hands it to the actor, which calls its stepper every frame.
struct Animation : engine::Object {
    /// Answers true when the animation has finished.
    using Stepper = bool (*)(Sprite& actor, Animation& animation);
    using Easing = float (*)(float elapsed, float start, float change, float duration);

    /// The 31-bit millisecond clock that animations go by.
    static uint32_t now();
    /// Milliseconds since `startTime`, also when the clock has wrapped meanwhile.
    float elapsed() const;

    Stepper stepper = nullptr;
    std::string name;
    uint32_t startTime = now();
    float duration = 0;  ///< In milliseconds. A costume cycle with a negative one never ends.
    Easing easing = nullptr;

    // Moves and curves.
    engine::Point from;
    engine::Point to;
    engine::Point control1;
    engine::Point control2;

    // Scale, rotation and effects.
    float startValue = 0;
    float endValue = 0;
    std::string effect;

    // Costume cycles.
    std::string group;  ///< What the names of the costumes start with, or the name of a skeleton animation.
    float framesPerSecond = 0;
    int costumeCount = 0;
    int64_t lastFrame = 0;
};

/// The stepper of costume cycles, of which an actor runs one at a time.
bool animationSwitchCostume(Sprite& actor, Animation& animation);

}
