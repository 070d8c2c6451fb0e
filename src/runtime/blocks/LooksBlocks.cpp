/*
 * Each block reads its sockets first and then changes or asks the actor's node, and the commands
 * finish in a single step. An actor without a node skips size, visibility and layer changes, while
 * its shader effects go to the stage instead. Filters and shaders exclude each other, and
 * `_blockLooksSetEffect` is where setting one kind removes the other, so the blocks that set or
 * change an effect go through it.
 */
#include "runtime/blocks/LooksBlocks.h"

#include <algorithm>

#include "runtime/blocks/StepSupport.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"

namespace runtime {

namespace {

// Full strength in per cent, and also the modulus at which changed amounts wrap.
constexpr int kWholeEffect = 100;

/// "ghost" and "opacity" change the actor's opacity; every other name is a shader.
bool isFilter(std::string_view name) {
    return name == "ghost" || name == "opacity";
}

/// Where the actor's visual effect shows: its node, or the stage for an actor that has none.
ObjectWithVisualEffectState& effectHolder(Sprite& actor) {
    if (SpriteObj* node = actor.getSpriteObj()) return *node;
    return *theRuntime().getStage();
}

// Must pick the same holder as `effectHolder`, or an effect set on the stage would stay visible.
void clearShownEffect(Sprite& actor) {
    if (actor.getSpriteObj()) {
        actor.clearVisualEffect();
    } else {
        theRuntime().getStage()->clearVisualEffect(true);
    }
}

/// Amounts that are changed go round from 99 to 0, and from 0 down to 99.
int wrapped(int64_t amount) {
    // 95 changed by 10 is 105 and gives 5; 5 changed by -10 is -5 and gives 95. Exactly 100 gives
    // 0, so a change never reaches full strength by this way.
    return static_cast<int>((amount < 0 ? amount + kWholeEffect : amount) % kWholeEffect);
}

// The half rounds to the nearest per cent, since a float can't hold most hundredths exactly: 29 is
// kept as about 0.29 and must be read back as 29, not 28.
int percentOfEffect(float fraction) {
    return saturatedInt(fraction * kWholeEffect + 0.5);
}

// A NaN compares false with both limits and would pass through, so callers must rule it out first.
double allowedScale(double scale) {
    return std::clamp(scale, SpriteObj::kMinScale, SpriteObj::kMaxScale);
}

/// Runs `change` on the actor's node; does nothing for an actor without one.
template <class Change>
Step onNode(const Script& script, Change change) {
    if (SpriteObj* node = nodeOf(script)) change(*node);
    return Step::Done;
}

}

// Effects

void _blockLooksSetEffect(Sprite& actor, std::string_view name, int amount) {
    if (isFilter(name)) {
        actor.setFilter(name, amount);
        clearShownEffect(actor);
        return;
    }
    // Limited to 0 to 100 and then scaled to 0 to 1: 25 gives 0.25, 150 gives 1. The cast comes
    // before the division, which would otherwise drop the fraction.
    const float value = static_cast<float>(std::clamp(amount, 0, kWholeEffect)) / kWholeEffect;
    if (actor.getSpriteObj()) {
        actor.setVisualEffect(name, value);
    } else {
        theRuntime().getStage()->setVisualEffect(name, value);
    }
    actor.clearFilters();
}

Step blockLooksSetEffect(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const int amount = args.integer(1);
    _blockLooksSetEffect(actorOf(script), name, amount);
    return Step::Done;
}

Step blockLooksChangeEffect(Script& script, const Args& args) {
    const std::string name = args.text(0);
    // Held in 64 bits so that adding the current amount can't overflow an int.
    const int64_t delta = args.integer(1);
    Sprite& actor = actorOf(script);

    if (!isFilter(name)) {
        actor.clearFilters();
        // Whichever effect is shown now is the one that changes, under its new name.
        const int current = percentOfEffect(effectHolder(actor).getVisualEffectValue());
        // With a shader at 0.9 and a change of 20, 90 + 20 = 110 wraps to 10, even if the name
        // differs from the one shown before.
        _blockLooksSetEffect(actor, name, wrapped(delta + current));
        return Step::Done;
    }

    if (const std::optional<int> value = actor.getFilter(name)) {
        _blockLooksSetEffect(actor, name, wrapped(delta + *value));
    } else {
        // A filter not set yet starts at the change itself, which is not wrapped.
        _blockLooksSetEffect(actor, name, static_cast<int>(delta));
    }
    return Step::Done;
}

Step blockLooksClearEffects(Script& script, const Args&) {
    Sprite& actor = actorOf(script);
    actor.clearFilters();
    clearShownEffect(actor);
    return Step::Done;
}

// Size

void _doBlockLooksSetSize(Sprite& actor, double percent) {
    if (SpriteObj* node = actor.getSpriteObj()) node->spriteSetScale(allowedScale(percent / 100));
}

Step blockLooksSetSize(Script& script, const Args& args) {
    // A value that isn't finite leaves the size as it is.
    if (const auto percent = args.finite(0)) _doBlockLooksSetSize(actorOf(script), *percent);
    return Step::Done;
}

Step blockLooksChangeSizeBy(Script& script, const Args& args) {
    // Read outside the callback, so the socket is evaluated even when the actor has no node.
    const auto delta = args.finite(0);
    return onNode(script, [&](SpriteObj& node) {
        // The sum is made in per cent: a scale of 0.5 changed by 10 is 60 per cent, or 0.6, before
        // the limits apply.
        if (delta) node.spriteSetScale(allowedScale((node.spriteGetScale() * 100 + *delta) / 100));
    });
}

BlockValue valueLooksSize(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    if (!node) return 0.0;
    // A scale of 0.29 is 28.999999999999996 per cent.
    constexpr double kRoundingSlack = 1e-6;
    return saturatedInt(node->spriteGetScale() * 100 + kRoundingSlack);
}

// Visibility

Step blockLooksShow(Script& script, const Args&) {
    return onNode(script, [](SpriteObj& node) { node.spriteShow(); });
}

Step blockLooksHide(Script& script, const Args&) {
    return onNode(script, [](SpriteObj& node) { node.spriteHide(); });
}

BlockValue valueLooksIsHidden(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    // An actor without a node counts as not hidden.
    return node && !node->spriteIsVisible();
}

// Layers

Step blockLooksLayer(Script& script, const Args& args) {
    const int layer = args.integer(0);
    return onNode(script, [&](SpriteObj& node) { node.spriteSetZIndex(layer); });
}

BlockValue valueLooksLayer(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    // Without a node the answer is false, not a layer number.
    if (!node) return false;
    return node->spriteGetZIndex();
}

Step blockLooksGoFront(Script& script, const Args&) {
    return onNode(script, [](SpriteObj& node) { node.spriteMoveToTop(); });
}

Step blockLooksGoBack(Script& script, const Args&) {
    return onNode(script, [](SpriteObj& node) { node.spriteMoveToBottom(); });
}

Step blockLooksMoveBack(Script& script, const Args& args) {
    const int layers = args.integer(0);
    return onNode(script, [&](SpriteObj& node) { node.spriteMoveBack(layers); });
}

Step blockLooksMoveFront(Script& script, const Args& args) {
    const int layers = args.integer(0);
    return onNode(script, [&](SpriteObj& node) { node.spriteMoveFront(layers); });
}

}
