/*
 * Runs the blocks that start, wait for, test and stop an actor's animations. A tween block reads
 * its sockets through Tween, fills an Animation record with its values and a stepper, adds it to
 * the actor and returns Done at once, so the script does not wait for it. A number that cannot be
 * used ends the block without a record. The steppers work from the time elapsed since the record's
 * start and return true once they have finished. The block that plays and waits keeps its start
 * time in the script's data, which tells its first pass from the later ones.
 */
#include "runtime/blocks/AnimationBlocks.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/skeleton/SkeletonData.h"
#include "runtime/blocks/LooksBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/model/Costume.h"
#include "runtime/model/actor/Animation.h"
#include "runtime/model/actor/Easing.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/Time.h"

namespace runtime {

namespace {

/// In an order of sockets: the place where the actor's default easing goes.
constexpr int kDefaultEasing = -1;
// The rate of a single pass at an animation speed of 1 and a time scale of 1.
constexpr double kFramesPerSecond = 30;
/// A skeleton animation ends this many seconds before its last key, so that a loop does not show its first pose.
constexpr double kSkeletonEndMargin = 0.025;
/// Longer tweens would run into the limits of the float arithmetic of their curves.
constexpr double kLongestSeconds = 1e6;
/// Faster cycles show no more costumes than this would.
constexpr double kFastestFramesPerSecond = 1000;
constexpr std::string_view kWalk = "Walk";
constexpr std::string_view kSideWalk = "Side Walk";

// The orders in which the short forms of the palette hold the sockets of the full forms.
constexpr int kSimpleMove[] = {2, 0, 1, kDefaultEasing, 3};
// The percent or degrees come from socket 0, the seconds from 1 and the name from 2.
constexpr int kSimpleScaleOrTurn[] = {1, 0, kDefaultEasing, 2};
// The six coordinates keep their order but come first; the seconds follow in socket 6 and the name
// in 7.
constexpr int kSimpleBezier[] = {6, 0, 1, 2, 3, 4, 5, kDefaultEasing, 7};
// The effect's name comes from socket 0, the amount from 1, the seconds from 2 and the tween's
// name from 3.
constexpr int kSimpleEffect[] = {2, 0, 1, kDefaultEasing, 3};
// The costume group comes from socket 0, the frames per second from 1, the seconds from 2 and the
// name from 3.
constexpr int kSimpleAnimate[] = {2, 1, 0, kDefaultEasing, 3};

/// The sockets of a tween, read in the order of its full form.
class Tween {
public:
    // Holds references to the script and its arguments and a view of the order, so it must not
    // outlive the block call that made it.
    Tween(Script& script, const Args& args, std::span<const int> order = {})
        : m_script(script), m_args(args), m_order(order) {}

    Sprite& actor() const { return actorOf(m_script); }
    SpriteObj* node() const { return nodeOf(m_script); }

    std::optional<double> finite(int socket) const {
        const int at = _at(socket);
        // Only `text` has a default to offer. A number asked of the easing's place is nothing,
        // which keeps -1 from being used as an argument index.
        return at == kDefaultEasing ? std::nullopt : m_args.finite(at);
    }
    /// Targets and amounts, kept to where a float can follow them.
    std::optional<double> bounded(int socket) const {
        const auto value = finite(socket);
        return value ? std::optional(std::clamp(*value, SpriteObj::kMinPos, SpriteObj::kMaxPos)) : std::nullopt;
    }
    // All or nothing: reads Count sockets in a row from `first` and gives up at the first one
    // without a finite number, so a caller never sees a half-filled array.
    template <size_t Count>
    std::optional<std::array<double, Count>> bounded(int first) const {
        std::array<double, Count> result;
        for (double& each : result) {
            const auto value = bounded(first++);
            if (!value) return std::nullopt;
            each = *value;
        }
        return result;
    }
    // The default easing is the one the actor has when the block runs.
    std::string text(int socket) const {
        const int at = _at(socket);
        return at == kDefaultEasing ? actor().getAnimationEasing() : m_args.text(at);
    }

    /// Seconds that are a finite number above 0.
    std::optional<double> seconds() const {
        // The seconds sit in socket 0 of every full form. Zero or less gives nothing, and the
        // tweens then do not start; `switchCostumes` reads the socket itself, because there such
        // values have a meaning.
        const auto seconds = finite(0);
        if (!seconds || *seconds * 1000 <= 0) return std::nullopt;
        return std::min(*seconds, kLongestSeconds);
    }

    /// The record, named and eased by those sockets, and timed from now.
    engine::Ref<Animation> record(Animation::Stepper stepper, double seconds, int nameSocket, int easingSocket) const {
        auto animation = engine::makeRef<Animation>();
        animation->stepper = stepper;
        animation->name = text(nameSocket);
        // The easing is looked up once, here, so a later change of the actor's default easing does
        // not touch a tween that already runs.
        animation->easing = findEase(text(easingSocket));
        animation->startTime = Animation::now();
        // Milliseconds, stretched by the time scale: 2 seconds at a time scale of 1.5 last 3000.
        animation->duration = static_cast<float>(seconds * 1000 * theRuntime().getTimeScale());
        return animation;
    }

private:
    // Turns a socket of the full form into the one to read. With kSimpleMove, socket 0 (the
    // seconds) is read from 2 and socket 1 (x) from 0; without an order the number stays as it is.
    int _at(int socket) const { return m_order.empty() ? socket : m_order[socket]; }

    Script& m_script;
    const Args& m_args;
    std::span<const int> m_order;
};

// The runtime must have a stage by now, as the pointer is followed without a check.
Stage& stage() {
    return *theRuntime().getStage();
}

/// A point in block coordinates, from the middle of the stage with y up, on the stage.
engine::Point onStage(double x, double y) {
    // On a stage of 480 by 320, the block point (100, 50) becomes (340, 110).
    return {stage().getWidth() / 2 + x, stage().getHeight() / 2 - y};
}

engine::Point positionOf(const SpriteObj& node) {
    return {node.spriteGetPositionX(), node.spriteGetPositionY()};
}

void placeAt(SpriteObj& node, engine::Point point) {
    node.spriteSetPosition(point.x, point.y);
}

/// What the pen draws when a step has moved the actor.
void drawTrail(const Sprite& actor, engine::Point from, const SpriteObj& node) {
    const PenState& pen = actor.getPen();
    // With the pen up, or on a stage without a context, the move leaves no line.
    DrawContext* context = pen.down ? stage().getDrawContext() : nullptr;
    if (!context) return;
    context->begin();
    context->setPenColor(pen.color);
    context->setPenWidth(pen.size);
    context->drawLine(from, positionOf(node));
    context->end();
}

// Matches by prefix, case included: "walk" counts "walk1" and "walk2", but also "walking".
int countCostumesStartingWith(const Sprite& actor, std::string_view prefix) {
    int count = 0;
    for (int index = 0; index < actor.getNumCostumes(); ++index) {
        if (actor.getCostume(index)->getName().starts_with(prefix)) ++count;
    }
    return count;
}

// Unlike the count above, this one needs the whole name to match.
int countCostumesNamed(const Sprite& actor, std::string_view name) {
    int count = 0;
    for (int index = 0; index < actor.getNumCostumes(); ++index) {
        if (actor.getCostume(index)->getName() == name) ++count;
    }
    return count;
}

/// The skeleton animation that plays for `name`. A character plays its side walk for "Walk" when it has one.
const engine::SkeletonClip* findClip(const Sprite& actor, std::string_view name) {
    const engine::SkeletonData* skeleton = actor.getSkeleton();
    if (!skeleton) return nullptr;
    // Only the exact name "Walk" is swapped. Without a side walk the search goes on for "Walk"
    // itself.
    if (name == kWalk) {
        if (const auto* sideWalk = skeleton->findAnimation(kSideWalk)) return sideWalk;
    }
    return skeleton->findAnimation(name);
}

// Guards the divisions by a speed or a time scale: with a divisor of 0 they give infinity or NaN,
// which would spoil the times and rates of a record.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// The tweens, in the order of sockets of their full forms.

Step moveBy(const Tween& tween) {
    if (!tween.node()) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto offset = tween.bounded<2>(1);
    if (!offset) return Step::Done;

    const auto animation = tween.record(animationMoveBy, *seconds, 4, 3);
    // `to` is an offset here, not a place, and stays in block coordinates with y up. `from` is
    // left as the new record has it, since `animationMoveBy` counts in it how much has been added
    // and needs it to begin at zero.
    animation->to = {(*offset)[0], (*offset)[1]};
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step moveTo(const Tween& tween) {
    SpriteObj* node = tween.node();
    if (!node) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto target = tween.bounded<2>(1);
    if (!target) return Step::Done;

    const auto animation = tween.record(animationMoveTo, *seconds, 4, 3);
    // Start and target are both fixed now, in stage coordinates, so the path does not depend on
    // what moves the actor later.
    animation->from = positionOf(*node);
    animation->to = onStage((*target)[0], (*target)[1]);
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step scale(const Tween& tween, bool isChange) {
    SpriteObj* node = tween.node();
    if (!node) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto percent = tween.finite(1);
    if (!percent) return Step::Done;

    const auto animation = tween.record(animationScaleTo, *seconds, 3, 2);
    const double current = node->spriteGetScale();
    // From a scale of 1.5, a change by 50 aims at 2 and a setting to 50 aims at 0.5. The limits
    // are applied to this target, not to the percent that was read.
    const double target = (isChange ? current : 0) + *percent / 100;
    animation->startValue = static_cast<float>(current);
    animation->endValue = static_cast<float>(std::clamp(target, SpriteObj::kMinScale, SpriteObj::kMaxScale));
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step rotate(const Tween& tween, bool isChange) {
    SpriteObj* node = tween.node();
    if (!node) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto degrees = tween.bounded(1);
    if (!degrees) return Step::Done;

    const auto animation = tween.record(animationRotateBy, *seconds, 3, 2);
    const double current = node->spriteGetRotation();
    if (isChange) {
        animation->startValue = static_cast<float>(current);
        // For a rotation `endValue` is the amount to turn, not the final angle;
        // `animationRotateBy` adds it to the start.
        animation->endValue = static_cast<float>(*degrees);
    } else {
        // The turn goes the way that the sign of the target says, and so may take the long way round.
        const double start = std::fmod(current, *degrees > 0 ? 360 : -360);
        animation->startValue = static_cast<float>(start);
        // An actor at 370 starts from 10, so a target of 90 turns it by 80. Whole turns are
        // dropped: a target of 730 leaves 720 to go, which becomes 0.
        animation->endValue = static_cast<float>(std::fmod(*degrees - start, 360));
    }
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step bezier(const Tween& tween, bool isRelative) {
    SpriteObj* node = tween.node();
    if (!node) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto points = tween.bounded<6>(1);
    if (!points) return Step::Done;

    const auto animation = tween.record(animationBezierTo, *seconds, 8, 7);
    const engine::Point start = positionOf(*node);
    const auto place = [&](double x, double y) -> engine::Point {
        // Relative points all count from the actor's start, not from one another. Their y is
        // subtracted because block coordinates go up and the stage's go down.
        return isRelative ? engine::Point(start.x + x, start.y - y) : onStage(x, y);
    };
    // The sockets give the end point first and then the two control points, which is not the order
    // in which the curve passes them.
    const auto& [x, y, cx1, cy1, cx2, cy2] = *points;
    animation->from = start;
    animation->to = place(x, y);
    animation->control1 = place(cx1, cy1);
    animation->control2 = place(cx2, cy2);
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step effect(const Tween& tween, bool isChange) {
    if (!tween.node()) return Step::Done;
    const auto seconds = tween.seconds();
    if (!seconds) return Step::Done;
    const auto amount = tween.bounded(2);
    if (!amount) return Step::Done;

    const auto animation = tween.record(animationEffectTo, *seconds, 4, 3);
    animation->effect = tween.text(1);
    // An effect without a value counts as 0, so a change by 40 then ends at 40.
    const int current = tween.actor().getFilter(animation->effect).value_or(0);
    animation->startValue = static_cast<float>(current);
    // Unlike the amount to turn in a rotation, this is the final value for both forms.
    animation->endValue = static_cast<float>((isChange ? current : 0) + *amount);
    tween.actor().addAnimation(animation);
    return Step::Done;
}

Step switchCostumes(const Tween& tween) {
    if (!tween.node()) return Step::Done;
    // The seconds may be 0 or below: such a cycle never ends by itself.
    const auto seconds = tween.finite(0);
    if (!seconds) return Step::Done;
    const auto framesPerSecond = tween.finite(1);
    if (!framesPerSecond) return Step::Done;

    // Only the upper end is limited, so that 0 and negative seconds keep their meaning.
    const auto animation = tween.record(animationSwitchCostume, std::min(*seconds, kLongestSeconds), 4, 3);
    animation->group = tween.text(2);
    // A negative rate is let through, limited in size just as a positive one is.
    const double rate = std::clamp(*framesPerSecond, -kFastestFramesPerSecond, kFastestFramesPerSecond);
    // The time scale slows the frames as much as it lengthens the duration: 30 frames per second
    // at a time scale of 2 become 15, so the cycle shows as many frames as before.
    animation->framesPerSecond = static_cast<float>(finiteOrZero(rate / theRuntime().getTimeScale()));
    // Counted once, at the start; costumes that the actor gains or loses later do not change the
    // record.
    animation->costumeCount = countCostumesStartingWith(tween.actor(), animation->group);
    animation->lastFrame = 0;
    tween.actor().addAnimation(animation);
    return Step::Done;
}

/// The cycle that plays a costume group, or a skeleton animation, once.
engine::Ref<Animation> playOnce(Sprite& actor, std::string_view prefix) {
    // The actor's speed is read once, so a change of speed during the pass does not alter its rate
    // or its end.
    const double speed = actor.getAnimationSpeed();
    auto animation = engine::makeRef<Animation>();
    animation->stepper = animationSwitchCostume;
    animation->startTime = Animation::now();
    animation->duration = -1000;
    animation->easing = easeLinear;
    animation->framesPerSecond =
        static_cast<float>(finiteOrZero(speed * kFramesPerSecond / theRuntime().getTimeScale()));
    animation->group = prefix;
    if (const engine::SkeletonClip* clip = findClip(actor, prefix)) {
        // No costumes are counted for a skeleton animation; -1 stands in place of their number.
        animation->costumeCount = -1;
        animation->duration = static_cast<float>(finiteOrZero((clip->duration - kSkeletonEndMargin) * 1000 / speed));
    } else {
        animation->costumeCount = countCostumesStartingWith(actor, prefix);
        // 12 costumes at speed 1 and time scale 1 run at 30 frames per second and take 400
        // milliseconds. The rate already holds the speed and the time scale, so neither is applied
        // again. A rate of 0 ends up as a duration of 0.
        const double duration = animation->costumeCount * 1000.0 / animation->framesPerSecond;
        animation->duration = static_cast<float>(finiteOrZero(duration));
    }
    return animation;
}

// Kept in the script's data while a skeleton animation plays. Times are in milliseconds;
// `animation` is the name that must stay current for the wait to go on.
struct SkeletonWait {
    double startTime;
    double timeout;
    std::string animation;
};

// The same for a costume pass. It holds no name, so only the time ends this wait, even if the
// cycle itself is stopped earlier.
struct CostumeWait {
    double startTime;
    double timeout;
};

}

// Steppers

bool animationMoveBy(Sprite& actor, Animation& animation) {
    SpriteObj* node = actor.getSpriteObj();
    // Without a node there is nothing left to move, so the tween reports that it has finished.
    if (!node) return true;
    const float elapsed = animation.elapsed();
    const float duration = animation.duration;
    const engine::Point before = positionOf(*node);
    engine::Point& done = animation.from;
    const engine::Point total = animation.to;

    if (duration > elapsed) {
        // Only the change since the last step is added, so that other moves can run at the same time.
        const float x = animation.easing(elapsed, 0, total.x, duration);
        const float y = animation.easing(elapsed, 0, total.y, duration);
        // `done` is the eased offset that has been added so far. With a total x of 100 and eased
        // values of 30 and then 50, the second step adds 20. The y part is subtracted because the
        // offset counts upwards and the node's position downwards.
        node->spriteSetPosition(before.x + x - done.x, before.y - (y - done.y));
        done = {x, y};
        drawTrail(actor, before, *node);
        return false;
    }
    // Adds whatever is still missing from the total, so the parts sum up to it wherever the curve
    // stood at the last step.
    node->spriteMove(total.x - done.x, -(total.y - done.y));
    drawTrail(actor, before, *node);
    return true;
}

// Sets the place outright from the recorded start and target. Unlike `animationMoveBy`, it
// therefore overrides other moves made since its last step.
bool animationMoveTo(Sprite& actor, Animation& animation) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node) return true;
    const float elapsed = animation.elapsed();
    const float duration = animation.duration;
    const engine::Point before = positionOf(*node);
    const engine::Point from = animation.from;
    const engine::Point to = animation.to;

    const bool isRunning = duration > elapsed;
    if (isRunning) {
        const auto axis = [&](float start, float end) {
            // An axis that does not change skips the easing, so the curve cannot shift it.
            return start == end ? start : animation.easing(elapsed, start, end - start, duration);
        };
        placeAt(*node, {axis(from.x, to.x), axis(from.y, to.y)});
    } else {
        placeAt(*node, to);
    }
    drawTrail(actor, before, *node);
    return !isRunning;
}

bool animationScaleTo(Sprite& actor, Animation& animation) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node) return true;
    const float elapsed = animation.elapsed();
    const float from = animation.startValue;
    const float to = animation.endValue;

    const bool isRunning = animation.duration > elapsed;
    float scale = to;
    // The last step uses `to` itself, so the scale lands on the target whatever the easing returns
    // at its end.
    if (isRunning && from != to) scale = animation.easing(elapsed, from, to - from, animation.duration);
    node->spriteSetScale(scale);
    return !isRunning;
}

bool animationRotateBy(Sprite& actor, Animation& animation) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node) return true;
    const float elapsed = animation.elapsed();
    const float from = animation.startValue;
    const float change = animation.endValue;

    if (elapsed >= animation.duration) {
        // Set rather than added: the actor ends at start plus turn even if something else has
        // turned it meanwhile.
        node->spriteSetRotation(from + change);
        return true;
    }
    node->spriteSetRotation(change == 0 ? from : animation.easing(elapsed, from, change, animation.duration));
    return false;
}

bool animationBezierTo(Sprite& actor, Animation& animation) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node) return true;
    const float elapsed = animation.elapsed();
    const float duration = animation.duration;
    const engine::Point before = positionOf(*node);

    const bool isRunning = duration > elapsed;
    if (isRunning) {
        // The easing bends the progress along the curve, not the coordinates, so one value of u
        // serves both axes.
        const float u = animation.easing(elapsed, 0, 1, duration);
        const float v = 1 - u;
        const auto axis = [&](float start, float first, float second, float end) {
            // The cubic Bezier formula. Halfway, at u = 0.5, the start and the end weigh 1/8 each
            // and the two control points 3/8 each.
            return v * v * v * start + 3 * v * v * u * first + 3 * v * u * u * second + u * u * u * end;
        };
        const Animation& a = animation;
        placeAt(*node, {axis(a.from.x, a.control1.x, a.control2.x, a.to.x),
                        axis(a.from.y, a.control1.y, a.control2.y, a.to.y)});
    } else {
        placeAt(*node, animation.to);
    }
    drawTrail(actor, before, *node);
    return !isRunning;
}

// Works on the actor's filter value alone and so, unlike the other steppers here, does not ask for
// a node.
bool animationEffectTo(Sprite& actor, Animation& animation) {
    const float elapsed = animation.elapsed();
    const float from = animation.startValue;
    const float to = animation.endValue;

    if (elapsed >= animation.duration) {
        // Effects hold whole numbers, and the cast cuts off the fraction: a target of 49.7 ends at
        // 49.
        _blockLooksSetEffect(actor, animation.effect, static_cast<int>(to));
        return true;
    }
    const int current = actor.getFilter(animation.effect).value_or(0);
    // Once the filter stands at the target, further steps leave it alone unless something changes
    // it.
    if (static_cast<float>(current) != to) {
        // Worked out from the recorded start and not from the current value, so the fractions cut
        // off at each step do not add up.
        _blockLooksSetEffect(actor, animation.effect,
                             static_cast<int>(animation.easing(elapsed, from, to - from, animation.duration)));
    }
    return false;
}

// Tweens

Step blockAnimationMoveBy(Script& script, const Args& args) {
    // No order is passed, so the sockets are read just as the full form numbers them.
    return moveBy(Tween(script, args));
}

Step blockAnimationMoveTo(Script& script, const Args& args) {
    return moveTo(Tween(script, args));
}

Step blockAnimationScaleBy(Script& script, const Args& args) {
    // The flag separates each pair of blocks: true adds the percent to the present scale, false
    // takes it as the new scale.
    return scale(Tween(script, args), true);
}

Step blockAnimationScaleTo(Script& script, const Args& args) {
    return scale(Tween(script, args), false);
}

Step blockAnimationRotateBy(Script& script, const Args& args) {
    return rotate(Tween(script, args), true);
}

Step blockAnimationRotateTo(Script& script, const Args& args) {
    return rotate(Tween(script, args), false);
}

Step blockAnimationBezierBy(Script& script, const Args& args) {
    // True makes all three points relative to the actor's place at the start; false takes them
    // from the middle of the stage.
    return bezier(Tween(script, args), true);
}

Step blockAnimationBezierTo(Script& script, const Args& args) {
    return bezier(Tween(script, args), false);
}

Step blockAnimationEffectBy(Script& script, const Args& args) {
    return effect(Tween(script, args), true);
}

Step blockAnimationEffectTo(Script& script, const Args& args) {
    return effect(Tween(script, args), false);
}

Step blockAnimationSwitchCostume(Script& script, const Args& args) {
    return switchCostumes(Tween(script, args));
}

// The short forms

Step blockAnimationSimpleMoveBy(Script& script, const Args& args) {
    // The same tween as the full form. Only the order differs, and with it the easing, which comes
    // from the actor.
    return moveBy(Tween(script, args, kSimpleMove));
}

Step blockAnimationSimpleMoveTo(Script& script, const Args& args) {
    return moveTo(Tween(script, args, kSimpleMove));
}

Step blockAnimationSimpleScaleBy(Script& script, const Args& args) {
    return scale(Tween(script, args, kSimpleScaleOrTurn), true);
}

Step blockAnimationSimpleScaleTo(Script& script, const Args& args) {
    return scale(Tween(script, args, kSimpleScaleOrTurn), false);
}

Step blockAnimationSimpleRotateBy(Script& script, const Args& args) {
    return rotate(Tween(script, args, kSimpleScaleOrTurn), true);
}

Step blockAnimationSimpleRotateTo(Script& script, const Args& args) {
    return rotate(Tween(script, args, kSimpleScaleOrTurn), false);
}

Step blockAnimationSimpleBezierBy(Script& script, const Args& args) {
    return bezier(Tween(script, args, kSimpleBezier), true);
}

Step blockAnimationSimpleBezierTo(Script& script, const Args& args) {
    return bezier(Tween(script, args, kSimpleBezier), false);
}

Step blockAnimationSimpleEffectBy(Script& script, const Args& args) {
    return effect(Tween(script, args, kSimpleEffect), true);
}

Step blockAnimationSimpleEffectTo(Script& script, const Args& args) {
    return effect(Tween(script, args, kSimpleEffect), false);
}

Step blockAnimationAnimate(Script& script, const Args& args) {
    // This order also replaces the easing socket with the actor's default, while 0 or negative
    // seconds work as in the full form.
    return switchCostumes(Tween(script, args, kSimpleAnimate));
}

// Settings

Step blockAnimationEasing(Script& script, const Args& args) {
    // Stored by name. The short forms look it up each time they start a tween.
    actorOf(script).setAnimationEasing(args.text(0));
    return Step::Done;
}

Step blockAnimationSetSpeed(Script& script, const Args& args) {
    // 150 percent becomes a speed of 1.5. A value that is not a finite number leaves the speed as
    // it was.
    if (const auto percent = args.finite(0)) actorOf(script).setAnimationSpeed(static_cast<float>(*percent / 100));
    return Step::Done;
}

// Waiting, testing and stopping

Step blockAnimationWaitFor(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const Sprite& actor = actorOf(script);
    // "all" waits for every animation of the actor, whatever its name. Once none is left, the
    // count below is 0 as well and the script goes on.
    if (name == "all" && actor.getNumAnimations() > 0) return Step::Wait;
    return waitUntil(actor.getNumAnimations(name) == 0);
}

BlockValue valueAnimationIsRunning(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const Sprite& actor = actorOf(script);
    // "all" and "any" mean the same here: true as soon as one animation runs.
    if ((name == "all" || name == "any") && actor.getNumAnimations() > 0) return true;
    return actor.getNumAnimations(name) > 0;
}

Step blockAnimationStop(Script& script, const Args& args) {
    const std::string name = args.text(0);
    Sprite& actor = actorOf(script);
    if (name == "all") {
        actor.removeAnimations();
        return Step::Done;
    }
    bool found = false;
    // A copy, since removing one can start scripts, and they can change the list.
    const AnimationList::Items animations = actor.getAnimations();
    for (auto each = animations.rbegin(); each != animations.rend(); ++each) {
        // Several animations can share a name, so the loop does not stop at the first match.
        if ((*each)->name != name) continue;
        found = true;
        actor.removeAnimation(**each);
    }
    // With no such animation running, no removal can announce the end, so it is announced here and
    // scripts that listen for this name still start.
    if (!found) theRuntime().triggerAnimationDone(name, &actor);
    return Step::Done;
}

BlockValue valueAnimationTime(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const Sprite& actor = actorOf(script);
    if (!actor.getSpriteObj()) return 0.0;
    const double timeScale = theRuntime().getTimeScale();
    const engine::SkeletonData* skeleton = actor.getSkeleton();
    if (const engine::SkeletonClip* clip = skeleton ? skeleton->findAnimation(name) : nullptr) {
        return finiteOrZero(clip->duration * kFramesPerSecond / timeScale);
    }
    // A division of whole numbers: 75 costumes of exactly this name give 2, and fewer than 30 give
    // 0.
    const int wholeSeconds = countCostumesNamed(actor, name) / static_cast<int>(kFramesPerSecond);
    return finiteOrZero(wholeSeconds / actor.getAnimationSpeed() * timeScale);
}

// Playing once

Step blockAnimationSimpleSwitchCostume(Script& script, const Args& args) {
    if (!nodeOf(script)) return Step::Done;
    const std::string prefix = args.text(0);
    // The script goes on at once; the block below is the one that waits for the pass.
    actorOf(script).addAnimation(playOnce(actorOf(script), prefix));
    return Step::Done;
}

Step blockAnimationSimpleSwitchCostumeAndWait(Script& script, const Args& args) {
    const double now = Utils::now();
    // The type found in the script's data tells which wait is under way. Both checks must come
    // before the set-up, or each pass would start the animation anew.
    if (const auto* wait = script.getData<SkeletonWait>()) {
        const bool isOver =
            now - wait->startTime >= wait->timeout || actorOf(script).getCurrentAnimation() != wait->animation;
        if (isOver) return Step::DoneAndYield;
        // No record was added for this animation, so the waiting block itself updates the skeleton
        // on each pass.
        if (SpriteObj* node = nodeOf(script)) node->updateSkeleton();
        return Step::Wait;
    }
    if (const auto* wait = script.getData<CostumeWait>()) return waitUntil(now - wait->startTime >= wait->timeout);

    Sprite& actor = actorOf(script);
    if (!nodeOf(script)) return Step::DoneAndYield;
    const std::string prefix = args.text(0);
    // The skeleton path needs both the parts and a clip of that name; an actor that lacks either
    // takes the path of the timed cycle.
    const engine::SkeletonClip* clip = actor.getSkeletonParts() ? findClip(actor, prefix) : nullptr;
    if (!clip) {
        // A costume actor plays the group once, as "animate" does, and waits for the end of that pass.
        const auto cycle = playOnce(actor, prefix);
        // A negative speed gives a negative duration. It counts as 0 here, so the wait ends on the
        // next pass.
        const double timeout = std::max<double>(cycle->duration, 0);  // the time scale is in it already
        actor.addAnimation(cycle);
        script.setData(CostumeWait{now, timeout});
        return Step::Wait;
    }

    const AnimationList::Items animations = actor.getAnimations();
    for (Animation* each : animations) {
        // Ends every cycle of this kind, whatever its name. Moves, turns and other tweens run on.
        if (each->stepper == animationSwitchCostume) actor.removeAnimation(*each);
    }
    const double speed = actor.getAnimationSpeed();
    // A clip of 1 second at speed 0.5 and time scale 1 is waited for 1950 milliseconds: 975
    // divided by 0.5. A speed of 0 gives infinity, which is stored as 0, and the wait ends on the
    // next pass.
    const double timeout = (clip->duration - kSkeletonEndMargin) * 1000 / speed * theRuntime().getTimeScale();
    script.setData(SkeletonWait{now, finiteOrZero(timeout), prefix});
    actor.clearSkeletonAnimation();
    actor.setSkeletonAnimation(prefix);
    actor.setCostume(0);
    return Step::Wait;
}

}
