/*
 * Answers the script blocks that sense things and runs the ones that ask the user a question.
 * Value functions read the actor's node, the stage or the runtime at the moment of the call and
 * hand back a BlockValue, with a plain default such as false, 0 or empty text when the actor has
 * no node. Stage pixels start at the top left with y growing downwards, while scripts see the
 * centre as zero with y growing upwards, so positions pass through blockX and blockY on their way
 * out. Touch and colour tests lay pixel buffers over each other by their clipped bounds. A
 * question spans several runs of its block, and its progress is kept in the stage's message box,
 * not in the script.
 */
#include "runtime/blocks/SensingBlocks.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <numbers>

#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "engine/render/Image.h"
#include "platform/CppUtil.h"
#include "runtime/blocks/SpeechBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "runtime/stage/TileLayer.h"
#include "util/Utils.h"

namespace runtime {

namespace {

using engine::Point;
using engine::Rect;

constexpr int64_t kLow31Bits = 0x7FFFFFFF;
constexpr double kMillisecondsPerSecond = 1000;
/// The squares of pixels within which an actor counts as close.
constexpr double kCloseDistanceSquared = 1'000'000;
/// Colours are told apart by the top five bits of each channel.
constexpr uint8_t kColorBits = 0xF8;
// Stage pixels with an alpha below this, out of 255, do not count as coloured ground in
// valueSensingTouchingColor.
constexpr uint8_t kOpaqueEnough = 8;
constexpr std::string_view kNoUserName = "coder";
constexpr std::string_view kClosestTagged = "closest ";
constexpr std::string_view kFurthestTagged = "furthest ";

// Dereferences without a check, so the runtime must have a stage before any helper or block here
// that relies on it runs.
Stage& stage() {
    return *theRuntime().getStage();
}

double width() {
    return stage().getWidth();
}

double height() {
    return stage().getHeight();
}

Point pointer() {
    return stage().stageGetMousePos();
}

// Moves the origin from the left border to the centre: on a stage 480 wide, 0 becomes -240 and 300
// becomes 60.
double blockX(double stageX) {
    return stageX - width() / 2;
}

// Subtracts the other way round from blockX, because y grows downwards on the stage but upwards
// for scripts: at a height of 360, 0 becomes 180 and 300 becomes -120.
double blockY(double stageY) {
    return height() / 2 - stageY;
}

// Leaves the root out, since comparing squares gives the same order; whoever needs real pixels
// takes the root, as valueSensingDistanceToSprite does.
double squaredDistance(const SpriteObj& first, const SpriteObj& second) {
    const double dx = first.spriteGetPositionX() - second.spriteGetPositionX();
    const double dy = first.spriteGetPositionY() - second.spriteGetPositionY();
    return dx * dx + dy * dy;
}

// Pixels

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Red sits in the top byte, then green, then blue. The lowest byte is dropped, so 0x11223344 gives
// 0x11, 0x22 and 0x33.
Rgb rgbOf(uint32_t packed) {
    return {static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8)};
}

/// One pixel of a buffer, given in stage pixels; outside the buffer it is transparent.
class PixelReader {
public:
    // The corner is cut to whole pixels, so bounds starting at 12.7 put buffer column 0 at stage
    // column 12. Only a reference to the image is kept, so the image must outlive the reader.
    PixelReader(const engine::Image& image, const Rect& bounds)
        : m_image(image), m_iLeft(static_cast<int>(bounds.minX())), m_iTop(static_cast<int>(bounds.minY())) {}

    // The returned pointer always has four readable bytes, the last being alpha, because a place
    // outside the buffer gives kClear instead of null. Callers can therefore walk an area larger
    // than the image without checking first.
    const uint8_t* at(int x, int y) const {
        const int column = x - m_iLeft;
        const int row = y - m_iTop;
        if (column < 0 || row < 0 || column >= m_image.getWidth() || row >= m_image.getHeight()) return kClear;
        // The row is widened before the multiplication so that the offset is worked out in size_t
        // and not in int. Each pixel takes four bytes.
        return &m_image.getPixels()[(static_cast<size_t>(row) * m_image.getWidth() + column) * 4];
    }

private:
    static constexpr uint8_t kClear[4] = {0, 0, 0, 0};

    const engine::Image& m_image;
    int m_iLeft;
    int m_iTop;
};

// Masking the low three bits makes nearby shades equal: 200 and 207 both become 200 and match,
// while 208 stays 208 and does not. Alpha is not compared, so a caller that cares about it must
// test it separately.
bool matches(const uint8_t* pixel, Rgb color) {
    return (pixel[0] & kColorBits) == (color.red & kColorBits) &&
           (pixel[1] & kColorBits) == (color.green & kColorBits) &&
           (pixel[2] & kColorBits) == (color.blue & kColorBits);
}

/// Calls `test` with the actor's pixel and the stage's under it, until it holds. Nothing without pixels.
template <class Test>
bool anyPixelUnder(SpriteObj& node, Test test) {
    const engine::Image* own = node.getBuffer();
    if (!own) return false;
    const Rect bounds = node.spriteGetClippedBounds();
    // Held in a Ref for the whole scan, because the reader below keeps only a reference to the
    // image.
    const engine::Ref<engine::Image> under = stage().getBuffer(&node);
    if (!under) return false;
    const PixelReader actor(*own, bounds);
    // Both readers start from the same bounds, so one pair of stage coordinates names the matching
    // pixel in each buffer.
    const PixelReader ground(*under, bounds);
    const int left = static_cast<int>(bounds.minX());
    const int top = static_cast<int>(bounds.minY());
    for (int y = top; y < top + own->getHeight(); ++y) {
        for (int x = left; x < left + own->getWidth(); ++x) {
            if (test(actor.at(x, y), ground.at(x, y))) return true;
        }
    }
    return false;
}

// Touching

enum class Edge { Any, Left, Right, Top, Bottom };

// Gives nullopt for a name that is no edge, which lets touchesScenery go on to its other names.
std::optional<Edge> edgeNamed(std::string_view name) {
    if (name == "edge") return Edge::Any;
    if (name == "left edge") return Edge::Left;
    if (name == "right edge") return Edge::Right;
    if (name == "top edge") return Edge::Top;
    if (name == "bottom edge") return Edge::Bottom;
    return std::nullopt;
}

// The comparisons are strict: an actor that ends exactly on the border is not over it, and one
// with a minX of -0.5 is. A hidden actor is over no edge.
bool isOver(const SpriteObj& node, Edge edge) {
    if (!node.spriteIsVisible()) return false;
    const Rect bounds = node.spriteGetBounds();
    const bool left = bounds.minX() < 0;
    const bool top = bounds.minY() < 0;
    const bool right = bounds.maxX() > width();
    const bool bottom = bounds.maxY() > height();
    switch (edge) {
        case Edge::Any: return left || top || right || bottom;
        case Edge::Left: return left;
        case Edge::Right: return right;
        case Edge::Top: return top;
        case Edge::Bottom: return bottom;
    }
    return false;
}

/// The answers about edges and the pointer, which need no other actor.
std::optional<bool> touchesScenery(const SpriteObj& node, std::string_view name) {
    // An empty optional means that the name is not scenery and actors should be searched; false is
    // a final answer. Since callers ask here first, an actor labelled "edge" or "mouse-pointer"
    // cannot be reached by that name in the touching blocks.
    if (const auto edge = edgeNamed(name)) return isOver(node, *edge);
    if (name == "mouse-pointer") return node.spriteGetBounds().contains(pointer());
    return std::nullopt;
}

/// Each other actor that has a node, in stage order, until `visit` gives true.
template <class Visit>
bool anyOtherActor(const Sprite& self, Visit visit) {
    const Runtime::SpriteList actors = theRuntime().getSprites();
    for (Sprite* other : actors) {
        // Skipping actors without a node here is what lets the visitors dereference getSpriteObj()
        // unchecked.
        if (other == &self || !other->getSpriteObj()) continue;
        if (visit(*other)) return true;
    }
    return false;
}

bool touches(SpriteObj& node, Sprite& other) {
    return spriteTouching(*other.getSpriteObj(), node);
}

// Actors near and far

template <class IsBetter>
Sprite* findActorBy(const Sprite& self, std::string_view tag, bool anyTag, IsBetter isBetter) {
    const SpriteObj* node = self.getSpriteObj();
    if (!node) return nullptr;
    Sprite* best = nullptr;
    double bestDistance = 0;
    anyOtherActor(self, [&](Sprite& other) {
        if (!anyTag && !other.hasTag(tag)) return false;
        const double distance = squaredDistance(*node, *other.getSpriteObj());
        if (isBetter(distance, best ? std::optional(bestDistance) : std::nullopt)) {
            best = &other;
            bestDistance = distance;
        }
        // Returning false keeps the walk going; true would stop it at the first candidate.
        return false;
    });
    return best;
}

Sprite* findClosest(const Sprite& self, std::string_view tag, bool anyTag) {
    return findActorBy(self, tag, anyTag, [](double distance, std::optional<double> best) {
        // The first candidate has to beat the limit and later ones the best so far. An actor 600
        // across and 800 down is at 360,000 + 640,000 = 1,000,000, which is not below the limit,
        // so it is not found.
        return distance < (best ? *best : kCloseDistanceSquared);
    });
}

Sprite* findFurthest(const Sprite& self, std::string_view tag, bool anyTag) {
    // Starting from 0 with a strict comparison leaves out actors at exactly the same position, so
    // the result can be null even when others exist.
    return findActorBy(self, tag, anyTag,
                       [](double distance, std::optional<double> best) { return distance > (best ? *best : 0); });
}

// No actor gives the number 0, not empty text.
BlockValue labelOr0(const Sprite* actor) {
    return actor ? BlockValue(actor->getLabel()) : BlockValue(0.0);
}

// Properties

BlockValue variableOf(const Sprite& actor, std::string_view name) {
    // The actor's own variable hides one of the same name on the background. A name found in
    // neither gives empty text, not nil.
    if (const BlockValue* value = actor.getVariables().find(name)) return *value;
    if (const BlockValue* value = background().getVariables().find(name)) return *value;
    return BlockValue::emptyText();
}

BlockValue costumeNameOf(const Sprite& actor) {
    const Costume* costume = actor.getCostume(actor.getCurrentCostume());
    return costume ? costume->getName() : "";
}

// Returns nil for a name it does not know, and actorProperty takes that as the sign to look
// further. A known property must therefore never come out as nil.
BlockValue nodeProperty(std::string_view name, const SpriteObj& node) {
    if (name == "x position") return blockX(node.spriteGetPositionX());
    if (name == "y position") return blockY(node.spriteGetPositionY());
    if (name == "direction") {
        // Turns the node's rotation into the direction scripts use, where an unrotated actor
        // points to 90. A rotation of 180 gives 270, which is above 180 and so becomes -90.
        const double direction = std::fmod(node.spriteGetRotation() + 90, 360);
        return direction > 180 ? direction - 360 : direction;
    }
    if (name == "angle") {
        // Counts against the node's rotation: 90 gives 270. A rotation of 450 gives -90 first,
        // since fmod keeps the sign, and the next line lifts it to 270.
        const double angle = std::fmod(360 - node.spriteGetRotation(), 360);
        return angle < 0 ? angle + 360 : angle;
    }
    // Scale becomes a percentage, so 1.5 reads as 150; width and height below are the node's own
    // size times that scale, so 40 reads as 60.
    if (name == "size") return node.spriteGetScale() * 100;
    if (name == "width") return node.spriteGetScale() * node.spriteGetWidth();
    if (name == "height") return node.spriteGetScale() * node.spriteGetHeight();
    if (name == "label") return node.spriteGetLabel();
    return BlockValue();
}

/// The stage answers for an actor without a node.
BlockValue stageProperty(std::string_view name) {
    if (name == "x position" || name == "y position" || name == "direction" || name == "angle") return 0.0;
    if (name == "size") return 100.0;
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "label") return "";
    return BlockValue();
}

// Built-in names are tried before variables, so a variable called "size" or "label" cannot be read
// this way. Variables come last since variableOf answers for whatever name is left.
BlockValue actorProperty(std::string_view name, const Sprite& actor) {
    const SpriteObj* node = actor.getSpriteObj();
    BlockValue value = node ? nodeProperty(name, *node) : stageProperty(name);
    if (!value.isNil()) return value;
    // Costumes are indexed from 0 inside and numbered from 1 for scripts.
    if (name == "costume #") return actor.getCurrentCostume() + 1;
    if (name == "costume name") return costumeNameOf(actor);
    if (name == "volume") return 0.0;
    return variableOf(actor, name);
}

// Asking

int secondsAfterColon(std::string_view text) {
    const std::string digits(text);
    const long seconds = std::strtol(digits.c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Shows the question and its choices: a tap to go on for one, which may go on by itself, else a list.
void askWithChoices(StageMessageBox& box, const std::vector<std::string>& choices) {
    // With two or more choices the texts go to the list as they are; a colon has a meaning only in
    // a single choice.
    if (choices.size() >= 2) return box.promptChoices(choices);
    const std::string choice = choices.empty() ? "" : choices.front();
    const size_t colon = choice.find(':');
    // Without a colon, -1 takes the place of the seconds. With one, "Next:5" shows "Next" and
    // passes 5. Having no choices at all behaves like one empty choice.
    if (colon == std::string::npos) return box.fullScreenPrompt(choice, -1, true);
    box.fullScreenPrompt(std::string_view(choice).substr(0, colon), secondsAfterColon(choice.substr(colon + 1)), true);
}

/// The answered question ends its wait; an open one keeps it.
std::optional<Step> awaitAnswer(Script& script, StageMessageBox& box) {
    switch (box.getPromptState()) {
        case PromptState::Idle: return std::nullopt;
        case PromptState::Waiting: return Step::Wait;
        case PromptState::Answered: break;
    }
    // Saying empty text takes the place of the question that the asking block made the actor say.
    // The response goes to the script before the box is cleared, and clearing comes before the
    // step ends so that a later question does not meet this answer.
    _doBlockLooksSay(actorOf(script), "");
    script.setDialogResponse(box.getPromptResponse());
    box.promptClear();
    return Step::DoneAndYield;
}

StageMessageBox& promptBox() {
    return *_getPromptParent()->getMessageBox();
}

// The date

std::tm localNow() {
    const auto seconds = static_cast<std::time_t>(Utils::nowInSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}

// Goes from cheap tests to dear ones: visibility, then bounds, then pixels. Two pictures touch
// only where one shared pixel has a non-zero alpha in both; if either buffer is missing, the
// answer is false.
bool spriteTouching(SpriteObj& first, SpriteObj& second) {
    if (!first.spriteIsVisible() || !second.spriteIsVisible()) return false;
    const Rect a = first.spriteGetClippedBounds();
    const Rect b = second.spriteGetClippedBounds();
    if (!a.intersects(b)) return false;
    if (!first.spriteIsImage() || !second.spriteIsImage()) return true;

    const engine::Image* firstPixels = first.getBuffer();
    const engine::Image* secondPixels = second.getBuffer();
    if (!firstPixels || !secondPixels) return false;
    // The shared area runs from the larger start to the smaller last pixel, and the loops stop
    // before that last one. Spans 0 to 10 and 5 to 15 give 5 and 9, so 5 to 8 are read. Spans that
    // share a single pixel leave nothing to read and do not touch.
    const auto lastOf = [](float start, float length) { return static_cast<int>(start + length - 1); };
    const int top = std::max(static_cast<int>(a.minY()), static_cast<int>(b.minY()));
    const int bottom = std::min(lastOf(a.minY(), a.size.height), lastOf(b.minY(), b.size.height));
    const int left = std::max(static_cast<int>(a.minX()), static_cast<int>(b.minX()));
    const int right = std::min(lastOf(a.minX(), a.size.width), lastOf(b.minX(), b.size.width));
    if (bottom - top < 1 || right - left < 1) return false;

    const PixelReader firstReader(*firstPixels, a);
    const PixelReader secondReader(*secondPixels, b);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (firstReader.at(x, y)[3] != 0 && secondReader.at(x, y)[3] != 0) return true;
        }
    }
    return false;
}

Sprite* _findClosestTaggedSprite(const Sprite& actor, std::string_view tag) {
    return findClosest(actor, tag, false);
}

Sprite* _findFurthestTaggedSprite(const Sprite& actor, std::string_view tag) {
    return findFurthest(actor, tag, false);
}

Stage* _getPromptParent() {
    return &stage();
}

void _blockSensingAskChoicesDismiss(SpriteObj*) {}

// Touching

BlockValue valueSensingTouchingSprite(Script& script, const Args& args) {
    const std::string name = args.text(0);
    SpriteObj* node = nodeOf(script);
    if (!node) return false;
    if (const auto scenery = touchesScenery(*node, name)) return *scenery;

    std::optional<bool> decided;
    anyOtherActor(actorOf(script), [&](Sprite& other) {
        if (other.getLabel() == name) {
            decided = touches(*node, other);
        } else if (name == "any" && touches(*node, other)) {
            decided = true;
        }
        return decided.has_value();
    });
    return decided.value_or(false);
}

// Unlike valueSensingTouchingSprite, a matching actor that does not touch does not end the search.
// An actor matches by its own label or by the name it was instantiated from, so each copy gets its
// turn.
BlockValue valueSensingTouchingCloneOf(Script& script, const Args& args) {
    const std::string name = args.text(0);
    SpriteObj* node = nodeOf(script);
    if (!node) return false;
    if (const auto scenery = touchesScenery(*node, name)) return *scenery;

    return anyOtherActor(actorOf(script), [&](Sprite& other) {
        const bool isMeant = name == "any" || other.getLabel() == name || other.getInstantiatedFrom() == name;
        return isMeant && touches(*node, other);
    });
}

// Gives the first touching actor in stage order. One with an empty label does not stop the search,
// since empty text is also the answer for touching nothing.
BlockValue valueSensingTouchedActorName(Script& script, const Args&) {
    SpriteObj* node = nodeOf(script);
    if (!node) return "";
    std::string touched;
    anyOtherActor(actorOf(script), [&](Sprite& other) {
        if (touches(*node, other)) touched = other.getLabel();
        return !touched.empty();
    });
    return touched;
}

// Looks only where the actor itself has some opacity, so its transparent surroundings do not touch
// a colour.
BlockValue valueSensingTouchingColor(Script& script, const Args& args) {
    const Rgb color = rgbOf(DrawContext::parseRGBA(args.text(0)));
    SpriteObj* node = nodeOf(script);
    if (!node) return false;
    return anyPixelUnder(*node, [&](const uint8_t* own, const uint8_t* under) {
        return own[3] != 0 && under[3] >= kOpaqueEnough && matches(under, color);
    });
}

// The first argument is the colour looked for in the actor, the second the one on the stage
// beneath it; both must match at the same pixel.
BlockValue valueSensingSeeColor(Script& script, const Args& args) {
    const Rgb ownColor = rgbOf(DrawContext::parseRGBA(args.text(0)));
    const Rgb underColor = rgbOf(DrawContext::parseRGBA(args.text(1)));
    SpriteObj* node = nodeOf(script);
    if (!node) return false;
    return anyPixelUnder(*node, [&](const uint8_t* own, const uint8_t* under) {
        return matches(own, ownColor) && matches(under, underColor);
    });
}

// Asking

Step blockSensingAskAndWait(Script& script, const Args& args) {
    StageMessageBox& box = promptBox();
    if (const auto step = awaitAnswer(script, box)) return *step;
    _doBlockLooksSay(actorOf(script), args.joinedText(0, args.size()));
    box.promptInput();
    return Step::Wait;
}

Step blockSensingAskChoices(Script& script, const Args& args) {
    StageMessageBox& box = promptBox();
    if (const auto step = awaitAnswer(script, box)) return *step;
    const BlockValue question = args.value(0);
    // Nothing has been shown yet at this point, so the box is still idle and the next run reads
    // the question again.
    if (question.isNil()) return Step::Wait;
    const std::vector<std::string> choices = args.texts(1);
    _doBlockLooksSay(actorOf(script), question.getString());
    askWithChoices(box, choices);
    return Step::Wait;
}

// Reads what awaitAnswer stored in this script, so the answer outlasts the clearing of the box.
BlockValue valueSensingAnswer(Script& script, const Args&) {
    return script.getDialogResponse();
}

// Tilt, touch and keys

BlockValue valueSensingTiltAngle(Script&, const Args&) {
    const Point tilt = stage().stageGetAccelPos();
    return std::atan2(double(tilt.y), double(tilt.x)) * 180 / std::numbers::pi;
}

BlockValue valueSensingTiltAmount(Script&, const Args&) {
    const Point tilt = stage().stageGetAccelPos();
    return std::hypot(double(tilt.x), double(tilt.y));
}

BlockValue valueSensingAccelerometerX(Script&, const Args&) {
    return double(stage().stageGetAccelPos().x);
}

BlockValue valueSensingAccelerometerY(Script&, const Args&) {
    return double(stage().stageGetAccelPos().y);
}

BlockValue valueSensingMouseX(Script&, const Args&) {
    return blockX(pointer().x);
}

BlockValue valueSensingMouseY(Script&, const Args&) {
    return blockY(pointer().y);
}

BlockValue valueSensingMouseDown(Script&, const Args&) {
    return stage().stageIsMouseDown();
}

BlockValue valueSensingKeyPressed(Script&, const Args& args) {
    return theRuntime().isKeyPressed(args.text(0));
}

// Works in stage pixels from the actor's position, not from its bounds, so a wide actor can
// overlap an edge and still be some distance from it. Absolute values keep the distance positive
// beyond the border. A missing actor or node gives 0, the same as standing on the target.
BlockValue valueSensingDistanceToSprite(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const SpriteObj* node = nodeOf(script);
    if (!node) return 0.0;
    const double x = node->spriteGetPositionX();
    const double y = node->spriteGetPositionY();
    if (name == "top edge") return std::abs(y);
    if (name == "left edge") return std::abs(x);
    if (name == "right edge") return std::abs(width() - x);
    if (name == "bottom edge") return std::abs(height() - y);
    if (name == "mouse-pointer") return std::hypot(x - pointer().x, y - pointer().y);
    const Sprite* other = findActor(script, name);
    const SpriteObj* otherNode = other ? other->getSpriteObj() : nullptr;
    return otherNode ? std::sqrt(squaredDistance(*node, *otherNode)) : 0.0;
}

// The timer, which keeps to real time whatever the time scale

Step blockSensingResetTimer(Script&, const Args&) {
    theRuntime().resetTimer();
    return Step::Done;
}

BlockValue valueSensingTimer(Script&, const Args&) {
    // Both the clock reading and the difference are cut to 31 bits, so a wrap between them does no
    // harm. With the timer at 2,147,483,000 and the clock at 1,000, the difference is
    // -2,147,482,000, which masks to 1,648 and reads as 1.648 seconds.
    const int64_t now = static_cast<int64_t>(Utils::now()) & kLow31Bits;
    // The clock wraps every 25 days.
    const int64_t elapsed = (now - theRuntime().getTimer()) & kLow31Bits;
    return static_cast<double>(elapsed) / kMillisecondsPerSecond;
}

// Actors and the stage

Step blockSensingSpriteProperty(Script& script, const Args& args) {
    return blockVarPropSet(script, args);
}

// The property comes first in the arguments and the target second. The pointer is handled before
// actors are searched, and a target that names no actor falls back to the background's costume
// number and variables.
BlockValue valueSensingSpriteProperty(Script& script, const Args& args) {
    const std::string target = args.text(1);
    const std::string name = args.text(0);
    if (target == "mouse-pointer") {
        if (name == "x position") return blockX(pointer().x);
        if (name == "y position") return blockY(pointer().y);
        return 0;
    }
    if (const Sprite* actor = findActor(script, target)) return actorProperty(name, *actor);
    if (name == "background #") return background().getCurrentCostume() + 1;
    const BlockValue* value = background().getVariables().find(name);
    return value ? *value : BlockValue::emptyText();
}

BlockValue valueSensingActorName(Script& script, const Args&) {
    return actorOf(script).getLabel();
}

BlockValue valueSensingActorNameAt(Script&, const Args& args) {
    const int number = args.integer(0);
    const int count = theRuntime().getSpriteCount();
    // Has to come before the remainder below, which would otherwise divide by zero.
    if (count == 0) return "";
    // Numbers start at 1 and wrap past the end: with 3 actors, 5 gives (5 - 1) % 3 = 1, the second
    // actor. Zero and negative numbers give the first.
    const int index = number >= 1 ? (number - 1) % count : 0;
    return theRuntime().getSprite(index)->getLabel();
}

BlockValue valueSensingNumActors(Script&, const Args&) {
    return theRuntime().getSpriteCount();
}

BlockValue valueSensingScreenLeft(Script&, const Args&) {
    return -width() / 2;
}

BlockValue valueSensingScreenRight(Script&, const Args&) {
    return width() / 2;
}

BlockValue valueSensingScreenTop(Script&, const Args&) {
    return height() / 2;
}

BlockValue valueSensingScreenBottom(Script&, const Args&) {
    return -height() / 2;
}

// Sides are in script coordinates, so left and bottom are negative. A name that is not known gives
// 0.
BlockValue valueSensingStageProperty(Script& script, const Args& args) {
    const std::string name = args.text(0);
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "left") return -width() / 2;
    if (name == "right") return width() / 2;
    if (name == "top") return height() / 2;
    if (name == "bottom") return -height() / 2;
    if (name == "world width") return double(stage().getTileLayer()->getWidth());
    if (name == "world height") return double(stage().getTileLayer()->getHeight());
    if (name == "design width") return double(stage().getInitialCanvasSize().width);
    if (name == "design height") return double(stage().getInitialCanvasSize().height);
    if (name == "viewport offset x") return double(stage().getActorsLayer()->getViewportOffsetX());
    if (name == "viewport offset y") return double(stage().getActorsLayer()->getViewportOffsetY());
    if (name == "number of actors") return theRuntime().getSpriteCount();
    // The exact names must be tested before the prefixes, or "closest actor" would be taken as a
    // search for the tag "actor". The empty tag is ignored here because anyTag is true.
    if (name == "closest actor") return labelOr0(findClosest(actorOf(script), "", true));
    if (name == "furthest actor") return labelOr0(findFurthest(actorOf(script), "", true));
    // The rest of the name after the prefix is the tag, so "closest enemy" looks for "enemy". The
    // view points into the local name, which lives until the search is done.
    if (name.starts_with(kClosestTagged))
        return labelOr0(
            _findClosestTaggedSprite(actorOf(script), std::string_view(name).substr(kClosestTagged.size())));
    if (name.starts_with(kFurthestTagged))
        return labelOr0(
            _findFurthestTaggedSprite(actorOf(script), std::string_view(name).substr(kFurthestTagged.size())));
    return 0.0;  // "last key pressed" among them
}

BlockValue valueSensingDateTime(Script&, const Args& args) {
    const std::string name = args.text(0);
    const std::tm now = localNow();
    if (name == "year") return now.tm_year + 1900;
    // tm_mon counts from 0, so March reads as 2, while the day of the month counts from 1.
    if (name == "month") return now.tm_mon;
    if (name == "day") return now.tm_mday;
    if (name == "hours") return now.tm_hour;
    if (name == "minutes") return now.tm_min;
    if (name == "seconds") return now.tm_sec;
    if (name == "unix time") return static_cast<int32_t>(Utils::nowInSeconds());
    if (name == "milliseconds") return 0;
    char text[100];
    // Any other name gets the whole date as text. strftime returns 0 when the text does not fit,
    // and building the string from that length then gives empty text instead of reading an
    // unfinished buffer.
    const size_t length = std::strftime(text, sizeof text, "%a %b %d %Y %H:%M:%S %Z", &now);
    return std::string(text, length);
}

// Tags

Step blockSensingSetTag(Script& script, const Args& args) {
    // Tags arrive as one comma-separated text and valueSensingGetTag joins them the same way, so a
    // tag cannot itself contain a comma.
    actorOf(script).setTags(Utils::split(args.text(0), ","));
    return Step::Done;
}

BlockValue valueSensingGetTag(Script& script, const Args& args) {
    const Sprite* actor = findActor(script, args.text(0));
    return actor ? Utils::join(actor->getTags(), ",") : "";
}

// The user and the device

BlockValue valueSensingUserId(Script&, const Args&) {
    return "";
}

BlockValue valueSensingUserFirstName(Script&, const Args&) {
    if (!data::UserItem::staticIsSignedIn()) return kNoUserName;
    return data::UserItem::staticDisplayName();
}

BlockValue valueSensingPlatformProperty(Script&, const Args& args) {
    const std::string name = args.text(0);
    if (name == "type") return "mobile";
    if (name == "mobileos") return "android";
    if (name == "appUsesFilesForMCAddons") return data::AppFeatureFlags::appUsesFilesForMCAddons();
    return "";
}

BlockValue valueSensingMagnetometer(Script&, const Args& args) {
    const std::string name = args.text(0);
    const std::vector<double> heading = data::CppUtil::getHeadingValues();
    // The list can be shorter than three values, or empty; a missing reading gives -1, which
    // differs from the 0 given for an unknown name.
    const auto value = [&](size_t index) { return index < heading.size() ? heading[index] : -1.0; };
    if (name == "magnetic north") return value(0);
    if (name == "true north") return value(1);
    if (name == "accuracy") return value(2);
    return 0.0;
}

}
