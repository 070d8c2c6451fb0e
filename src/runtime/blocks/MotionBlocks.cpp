/*
 * Carries out motion steps and reporters on an actor's SpriteObj. Blocks count from the middle of
 * the stage with y upwards; the node counts from the top left with y downwards, and its rotation
 * starts at the right and grows clockwise. Steps convert and clamp their numbers and mostly move
 * through moveTo, which also draws the pen's trail, while the reporters convert back. Without a
 * node, steps finish at once and reporters give 0. Only the glide spans several calls, with its
 * state kept in the script.
 */
#include "runtime/blocks/MotionBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/blocks/StepSupport.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/Time.h"

namespace runtime {

namespace {

using engine::Point;

constexpr double kHalfTurn = 180;
constexpr double kFullTurn = 360;
constexpr double kQuarterTurn = 90;
constexpr double kMillisecondsPerSecond = 1000;

// State of a running glide, kept in the script between calls. Times are in milliseconds and
// positions in stage coordinates, so later calls only interpolate.
struct Glide {
    double startTime;
    double timeout;
    double fromX, fromY;
    double toX, toY;
};

Stage& stage() {
    return *theRuntime().getStage();
}

/// Block coordinates come from anyone, and a body cannot take a position beyond a float.
double clampPosition(double value) {
    // std::clamp lets NaN through, since every comparison with it is false, so the number must be
    // known to be finite beforehand.
    return std::clamp(value, SpriteObj::kMinPos, SpriteObj::kMaxPos);
}

Point positionOf(const SpriteObj& node) {
    return {static_cast<float>(node.spriteGetPositionX()), static_cast<float>(node.spriteGetPositionY())};
}

double stageX(double x) {
    // On a stage 480 wide, block x 100 becomes 340, and -240 becomes 0, the left edge.
    return stage().getWidth() / 2 + x;
}

double stageY(double y) {
    // The subtraction turns the axis over: on a stage 360 high, block y 100 lies at 80 from the
    // top.
    return stage().getHeight() / 2 - y;
}

/// The line that a pen which is down leaves behind a move.
void drawTrail(const Sprite& actor, Point from, Point to) {
    const PenState& pen = actor.getPen();
    DrawContext* layer = stage().getDrawContext();
    if (!pen.down || !layer) return;
    layer->begin();
    layer->setPenColor(pen.color);
    layer->setPenWidth(pen.size);
    layer->drawLine(from, to);
    layer->end();
}

void moveTo(const Sprite& actor, SpriteObj& node, double x, double y) {
    // Must be read before the move, or the trail would start where it ends; the end is read back
    // from the node afterwards.
    const Point from = positionOf(node);
    node.spriteSetPosition(x, y);
    drawTrail(actor, from, positionOf(node));
}

void moveBy(const Sprite& actor, SpriteObj& node, double dx, double dy) {
    moveTo(actor, node, node.spriteGetPositionX() + dx, node.spriteGetPositionY() + dy);
}

/// The rotation that points from the node to `target`, in stage coordinates; none when it is right there.
std::optional<double> rotationTowards(const SpriteObj& node, double targetX, double targetY) {
    const double x = node.spriteGetPositionX();
    const double y = node.spriteGetPositionY();
    // At the same point there is no direction to derive; the empty result lets the caller keep the
    // present rotation.
    if (x == targetX && y == targetY) return std::nullopt;
    // atan2 gets y upwards and counts anticlockwise, so the negative factor makes clockwise
    // degrees: a target straight below gives atan2(-d, 0), which is -pi/2, and so 90.
    return std::atan2(y - targetY, targetX - x) * (-kHalfTurn / std::numbers::pi);
}

// Edges are faced squarely: 180 left, 0 right, 270 up, 90 down. A node already at or beyond the
// edge is turned back instead: at x = -5 the left edge gives 0.
std::optional<double> rotationTowardsEdge(const SpriteObj& node, std::string_view edge) {
    const double x = node.spriteGetPositionX();
    const double y = node.spriteGetPositionY();
    if (edge == "left edge") return x > 0 ? kHalfTurn : 0;
    if (edge == "right edge") return x < stage().getWidth() ? 0 : kHalfTurn;
    if (edge == "top edge") return y > 0 ? kFullTurn - kQuarterTurn : kQuarterTurn;
    if (edge == "bottom edge") return y < stage().getHeight() ? kQuarterTurn : kFullTurn - kQuarterTurn;
    return std::nullopt;
}

bool isEdge(std::string_view target) {
    return target == "left edge" || target == "right edge" || target == "top edge" || target == "bottom edge";
}

/// Where "go to" takes the node; its own place for a target that is none of these.
Point placeOf(const SpriteObj& node, std::string_view target) {
    const Point here = positionOf(node);
    const auto width = static_cast<float>(stage().getWidth());
    const auto height = static_cast<float>(stage().getHeight());
    if (target == "top edge") return {here.x, 0};
    if (target == "left edge") return {0, here.y};
    if (target == "right edge") return {width, here.y};
    if (target == "bottom edge") return {here.x, height};
    if (target == "mouse-pointer") return stage().stageGetMousePos();
    // The fixed names are matched first, so an actor named like an edge or the pointer is not
    // found here. An actor without a node leaves the place unchanged.
    if (const Sprite* other = theRuntime().getSpriteByName(target); other && other->getSpriteObj())
        return positionOf(*other->getSpriteObj());
    return here;
}

}

void _doBlockMotionSetX(Sprite& actor, double x) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node || !std::isfinite(x)) return;
    moveTo(actor, *node, stageX(clampPosition(x)), node->spriteGetPositionY());
}

void _doBlockMotionSetY(Sprite& actor, double y) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node || !std::isfinite(y)) return;
    moveTo(actor, *node, node->spriteGetPositionX(), stageY(clampPosition(y)));
}

void _doBlockMotionPointDirection(Sprite& actor, double direction) {
    SpriteObj* node = actor.getSpriteObj();
    if (!node || !std::isfinite(direction)) return;
    // Direction 90 faces right, where the node's rotation is 0; direction 0 gives -90, which faces
    // up.
    node->spriteSetRotation(direction - kQuarterTurn);
}

// Moving

Step blockMotionMove(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const auto steps = args.finite(0);
    if (!steps) return Step::Done;
    const double distance = clampPosition(*steps);
    const double radians = node->spriteGetRotation() * std::numbers::pi / kHalfTurn;
    // Since stage y grows downwards and rotation clockwise, the sine needs no sign change: 10
    // steps at rotation 90 add 0 to x and 10 to y, straight down.
    moveBy(actorOf(script), *node, std::cos(radians) * distance, std::sin(radians) * distance);
    return Step::Done;
}

Step blockMotionGoTo(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const auto place = args.finiteNumbers<2>();
    if (!place) return Step::Done;
    const auto [x, y] = *place;
    moveTo(actorOf(script), *node, stageX(clampPosition(x)), stageY(clampPosition(y)));
    return Step::Done;
}

Step blockMotionGoTowards(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const std::string target = args.text(0);
    const Point place = placeOf(*node, target);
    moveTo(actorOf(script), *node, place.x, place.y);
    return Step::Done;
}

// The first call records the glide in the script, and finding that record tells later calls to go
// on with it. Sockets are read only in the first call, so target and duration stay fixed.
Step blockMotionGlide(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    Sprite& actor = actorOf(script);

    if (const Glide* glide = script.getData<Glide>()) {
        const double elapsed = Utils::now() - glide->startTime;
        // Once the time is over, the node is put exactly on the target, whatever share the
        // previous call had reached.
        if (!(elapsed < glide->timeout)) {
            moveTo(actor, *node, glide->toX, glide->toY);
            return Step::DoneAndYield;
        }
        // With a timeout of 2000 ms, 500 ms elapsed give 0.25, so a glide from 100 to 300 stands
        // at 150. Counting from the stored start keeps rounding from adding up.
        const double share = elapsed / glide->timeout;
        moveTo(actor, *node, glide->fromX + share * (glide->toX - glide->fromX),
               glide->fromY + share * (glide->toY - glide->fromY));
        return Step::Wait;
    }

    const auto sockets = args.finiteNumbers<3>();
    if (!sockets) return Step::DoneAndYield;
    const auto [seconds, x, y] = *sockets;
    const double timeout = seconds * theRuntime().getTimeScale() * kMillisecondsPerSecond;
    // Keeps the division above from meeting a zero or endless timeout; such a glide ends here
    // without moving the node.
    if (!(timeout > 0) || !std::isfinite(timeout)) return Step::DoneAndYield;
    script.setData(Glide{
        .startTime = Utils::now(),
        .timeout = timeout,
        .fromX = node->spriteGetPositionX(),
        .fromY = node->spriteGetPositionY(),
        .toX = stageX(clampPosition(x)),
        .toY = stageY(clampPosition(y)),
    });
    return Step::Wait;
}

Step blockMotionChangeXBy(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    if (const auto dx = args.finite(0)) moveBy(actorOf(script), *node, clampPosition(*dx), 0);
    return Step::Done;
}

Step blockMotionChangeYBy(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    // Negated because a positive change in blocks means up, which is a smaller stage y.
    if (const auto dy = args.finite(0)) moveBy(actorOf(script), *node, 0, -clampPosition(*dy));
    return Step::Done;
}

Step blockMotionSetX(Script& script, const Args& args) {
    if (!nodeOf(script)) return Step::Done;
    if (const auto x = args.finite(0)) _doBlockMotionSetX(actorOf(script), *x);
    return Step::Done;
}

Step blockMotionSetY(Script& script, const Args& args) {
    if (!nodeOf(script)) return Step::Done;
    if (const auto y = args.finite(0)) _doBlockMotionSetY(actorOf(script), *y);
    return Step::Done;
}

// Tests the actor's scaled box, without regard to rotation, against left, top, right and bottom,
// and handles only the first edge crossed; in a corner the second needs another call. Placing the
// node directly, not through moveTo, draws no trail.
Step blockMotionBounceOnEdge(Script& script, const Args&) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const Sprite& actor = actorOf(script);
    const double px = node->spriteGetPositionX();
    const double py = node->spriteGetPositionY();
    const double cx = actor.getCx();
    const double cy = actor.getCy();
    const double width = actor.getWidth();
    const double height = actor.getHeight();
    const double scale = node->spriteGetScale();
    const double r = node->spriteGetRotation();

    if (px - cx * scale < 0) {
        // Turned only when facing left, between 90 and 270, so an actor already heading away from
        // the edge keeps its rotation. 180 - r mirrors left and right: 135 becomes 45.
        if (r > kQuarterTurn && r < kFullTurn - kQuarterTurn) node->spriteSetRotation(kHalfTurn - r);
        node->spriteSetPosition(cx * scale, py);
    } else if (py - cy * scale < 0) {
        // Above 180 the node faces up; negating mirrors up and down, so 300 becomes -300, the same
        // heading as 60.
        if (r > kHalfTurn) node->spriteSetRotation(-r);
        node->spriteSetPosition(px, cy * scale);
    } else if (px + (width - cx) * scale > stage().getWidth()) {
        if (r < kQuarterTurn || r > kFullTurn - kQuarterTurn) node->spriteSetRotation(kHalfTurn - r);
        // Sets the box's right side on the edge: on a stage 480 wide, with width 100, cx 50 and
        // scale 1, the position becomes 430.
        node->spriteSetPosition(stage().getWidth() + (cx - width) * scale, py);
    } else if (py + (height - cy) * scale > stage().getHeight()) {
        if (r < kHalfTurn) node->spriteSetRotation(-r);
        node->spriteSetPosition(px, stage().getHeight() + (cy - height) * scale);
    }
    return Step::Done;
}

// Turning

Step blockMotionTurnCW(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    if (const auto degrees = args.finite(0)) node->spriteRotate(*degrees);
    return Step::Done;
}

Step blockMotionTurnCCW(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    if (const auto degrees = args.finite(0)) node->spriteRotate(-*degrees);
    return Step::Done;
}

Step blockMotionPointDirection(Script& script, const Args& args) {
    if (!nodeOf(script)) return Step::Done;
    if (const auto direction = args.finite(0)) _doBlockMotionPointDirection(actorOf(script), *direction);
    return Step::Done;
}

Step blockMotionPointAngle(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    // Angles count anticlockwise from the right, opposite to rotation: 90 becomes 270, facing up.
    if (const auto angle = args.finite(0)) node->spriteSetRotation(kFullTurn - *angle);
    return Step::Done;
}

Step blockMotionPointTowards(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const std::string target = args.text(0);

    // Stays empty for an unknown name, an actor without a node or a target at the node's own
    // place, and the rotation is then left alone.
    std::optional<double> rotation;
    if (isEdge(target)) {
        rotation = rotationTowardsEdge(*node, target);
    } else if (target == "mouse-pointer") {
        const Point touch = stage().stageGetMousePos();
        rotation = rotationTowards(*node, touch.x, touch.y);
    } else if (const Sprite* other = theRuntime().getSpriteByName(target); other && other->getSpriteObj()) {
        const SpriteObj& there = *other->getSpriteObj();
        rotation = rotationTowards(*node, there.spriteGetPositionX(), there.spriteGetPositionY());
    }
    if (rotation) node->spriteSetRotation(*rotation);
    return Step::Done;
}

Step blockMotionRotationStyle(Script& script, const Args& args) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const std::string style = args.text(0);
    // Any text other than the two below means turning freely.
    RotateLock lock = RotateLock::AllAround;
    if (style == "don't rotate") lock = RotateLock::DontRotate;
    if (style == "left-right") lock = RotateLock::LeftRight;
    node->spriteSetRotateLock(lock);
    return Step::Done;
}

// Reporters

namespace {

double xOnStage(const SpriteObj& node, const Stage& shown) {
    return node.spriteGetPositionX() - shown.getWidth() / 2;
}

double yOnStage(const SpriteObj& node, const Stage& shown) {
    return shown.getHeight() / 2 - node.spriteGetPositionY();
}

/// `place(node, stage)` for each script whose actor has a node, else 0. The stage is asked for once, when the first
/// node needs it, as the reporter of each would ask for it then; nothing else changes it meanwhile.
void positionsOf(std::span<Script* const> scripts, std::span<double> into, const auto& place) {
    // `into` needs a place for each script, as nothing here checks its length.
    const Stage* shown = nullptr;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const SpriteObj* node = nodeOf(*scripts[i]);
        if (node && !shown) shown = &stage();
        into[i] = node ? place(*node, *shown) : 0.0;
    }
}

}

BlockValue valueMotionXPosition(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    return node ? xOnStage(*node, stage()) : 0.0;
}

BlockValue valueMotionYPosition(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    return node ? yOnStage(*node, stage()) : 0.0;
}

void xPositionsOf(std::span<Script* const> scripts, std::span<double> into) {
    positionsOf(scripts, into, xOnStage);
}

void yPositionsOf(std::span<Script* const> scripts, std::span<double> into) {
    positionsOf(scripts, into, yOnStage);
}

BlockValue valueMotionDirection(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    if (!node) return 0.0;
    // Adds back the quarter turn that pointing takes away, then brings values above 180 below
    // zero: rotation 180 gives 270, reported as -90, facing left.
    const double direction = std::fmod(node->spriteGetRotation() + kQuarterTurn, kFullTurn);
    return direction > kHalfTurn ? direction - kFullTurn : direction;
}

BlockValue valueMotionAngle(Script& script, const Args&) {
    const SpriteObj* node = nodeOf(script);
    if (!node) return 0.0;
    // The outer remainder turns a full 360 into 0, so rotation 0 gives 0. Rotation 270 gives 90,
    // and so does -90, by way of 450.
    return std::fmod(kFullTurn - std::fmod(node->spriteGetRotation(), kFullTurn), kFullTurn);
}

// Kept for projects that have them; the stage places and follows actors by itself.

Step blockMotionSetAnchor(Script&, const Args&) {
    return Step::Done;
}

Step blockMotionFollowActor(Script&, const Args&) {
    return Step::Done;
}

}
