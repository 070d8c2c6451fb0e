// The built-in properties of actors and of the stage, by name. Any other name is a variable of theirs.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "runtime/blocks/CostumeBlocks.h"
#include "runtime/blocks/LooksBlocks.h"
#include "runtime/blocks/MotionBlocks.h"
#include "runtime/blocks/PhysicsBlocks.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/model/Costume.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"

namespace runtime {

namespace {

// A node's scale is a factor, while the size property is in percent: scale 0.5 reads as 50.
constexpr double kPercent = 100;

// Function is a plain function type, so an entry can hold a named function or a lambda without
// captures, and the tables can be constexpr.
template <class Function>
struct Property {
    std::string_view name;
    Function* function;
};

// Compares whole names, case included. Null means that the table doesn't have the name, which
// callers use to move on to the next kind of property.
template <class Function, size_t Count>
Function* lookUp(const Property<Function> (&properties)[Count], std::string_view name) {
    const auto found = std::ranges::find(properties, name, &Property<Function>::name);
    return found == std::end(properties) ? nullptr : found->function;
}

// Shared by the setter and the getter of the stage, so that both accept the same two names.
bool isSceneNumber(std::string_view name) {
    return name == "scene #" || name == "background #";
}

// Gives zero for an actor without a node or a body, so the single-axis setters below always have a
// second component to pass.
b2Vec2 velocityOf(const Sprite& actor) {
    const b2Body* body = actor.getSpriteObj() ? actor.getSpriteObj()->getPhysicsBody() : nullptr;
    return body ? body->GetLinearVelocity() : b2Vec2(0, 0);
}

// The setters expect a finite number, which setActorProperty checks before it calls one.
constexpr Property<void(Sprite&, double)> kNumberSetters[] = {
    {"x position", _doBlockMotionSetX},
    {"y position", _doBlockMotionSetY},
    {"direction", _doBlockMotionPointDirection},
    {"size", _doBlockLooksSetSize},
    {"density", _doBlockPhysicsSetDensity},
    {"friction", _doBlockPhysicsSetFriction},
    {"restitution", _doBlockPhysicsSetRestitution},
    {"linear damping", _doBlockPhysicsSetLinearDamping},
    {"angular damping", _doBlockPhysicsSetAngularDamping},
    {"angular velocity", _doBlockPhysicsSetAngularVelocity},
    {"x linear velocity",
     [](Sprite& actor, double x) { _doBlockPhysicsSetLinearVelocity(actor, x, velocityOf(actor).y); }},
    {"y linear velocity",
     [](Sprite& actor, double y) { _doBlockPhysicsSetLinearVelocity(actor, velocityOf(actor).x, y); }},
};

// Stage x counts from the left edge, block x from the centre: on a stage 480 wide, 300 becomes 60.
double blockX(double stageX) {
    return stageX - theRuntime().getStage()->getWidth() / 2;
}

// Also turns the axis round, as stage y grows downwards and block y upwards: at height 320, 100
// becomes 60.
double blockY(double stageY) {
    return theRuntime().getStage()->getHeight() / 2 - stageY;
}

// An unrotated node points in direction 90. Values above 180 fold to the negative side: rotation
// 180 gives 270, hence -90, while rotation 90 stays at 180.
double directionOf(const SpriteObj& node) {
    const double direction = std::fmod(node.spriteGetRotation() + 90, 360);
    return direction > 180 ? direction - 360 : direction;
}

// These read the node without a null check, so actorProperty calls them only when there is one.
// Width and height are as scaled: 100 at scale 0.5 reads as 50.
constexpr Property<double(const SpriteObj&)> kNodeGetters[] = {
    {"x position", [](const SpriteObj& node) { return blockX(node.spriteGetPositionX()); }},
    {"y position", [](const SpriteObj& node) { return blockY(node.spriteGetPositionY()); }},
    {"direction", directionOf},
    {"size", [](const SpriteObj& node) { return node.spriteGetScale() * kPercent; }},
    {"width", [](const SpriteObj& node) { return node.spriteGetScale() * node.spriteGetWidth(); }},
    {"height", [](const SpriteObj& node) { return node.spriteGetScale() * node.spriteGetHeight(); }},
};

// Box2D keeps these values per fixture, not per body, so the first fixture speaks for the body. A
// body without fixtures gives 0.
template <float (b2Fixture::*Getter)() const>
BlockValue ofFirstFixture(const b2Body& body) {
    return body.GetFixtureList() ? (body.GetFixtureList()->*Getter)() : 0.0;
}

// Each lambda names BlockValue as its result because the conversion to the table's function
// pointer needs that exact return type.
constexpr Property<BlockValue(const b2Body&)> kBodyGetters[] = {
    {"density", ofFirstFixture<&b2Fixture::GetDensity>},
    {"friction", ofFirstFixture<&b2Fixture::GetFriction>},
    {"restitution", ofFirstFixture<&b2Fixture::GetRestitution>},
    {"inertia", [](const b2Body& body) { return BlockValue(body.GetInertia()); }},
    {"awake", [](const b2Body& body) { return BlockValue(body.IsAwake()); }},
    {"linear damping", [](const b2Body& body) { return BlockValue(body.GetLinearDamping()); }},
    {"angular damping", [](const b2Body& body) { return BlockValue(body.GetAngularDamping()); }},
    {"angular velocity", [](const b2Body& body) { return BlockValue(body.GetAngularVelocity()); }},
    {"x linear velocity", [](const b2Body& body) { return BlockValue(body.GetLinearVelocity().x); }},
    {"y linear velocity", [](const b2Body& body) { return BlockValue(body.GetLinearVelocity().y); }},
};

engine::Point gravity() {
    return Physics::sharedInstance()->getGravity();
}

// If either component is NaN or infinite, the whole change is dropped and gravity stays as it was.
void setGravity(double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) Physics::sharedInstance()->updateGravity(x, y);
}

// False means that the name is neither built in nor an existing variable of the stage; replace
// doesn't add one, so the caller has to.
bool setStageProperty(std::string_view name, Sprite& stage, const BlockValue& value) {
    if (isSceneNumber(name)) {
        stage.setCostume(stage.getCostumeIdxByName(value.getString()));
    } else if (name == "x gravity") {
        // The other component is read back and passed along: with gravity (0, -10), setting x to 3
        // gives (3, -10).
        setGravity(value.getDouble(), gravity().y);
    } else if (name == "y gravity") {
        setGravity(gravity().x, value.getDouble());
    } else {
        return stage.getVariables().replace(name, value);
    }
    return true;
}

// The result says whether the name is a built-in one, not whether anything changed. On false the
// caller treats the name as a variable.
bool setActorProperty(std::string_view name, Sprite& actor, const BlockValue& value) {
    if (const auto set = lookUp(kNumberSetters, name)) {
        // A number that isn't finite is ignored, yet the name still counts as taken, so no
        // variable called "size" comes into being.
        if (std::isfinite(value.getDouble())) set(actor, value.getDouble());
    } else if (name == "costume #") {
        _doBlockLooksSwitchCostume(actor, value);
    } else if (name == "visible") {
        if (SpriteObj* node = actor.getSpriteObj()) node->setVisible(value.getBoolean());
    } else {
        return name == "say" || name == "volume" || name.starts_with("effect/");  // taken, but without effect
    }
    return true;
}

// Searches the owner's tables alone: unlike readVariable, it leaves out the script's scopes and,
// for an actor, those of the stage.
BlockValue variableOf(const Sprite& owner, const Name& name) {
    const BlockValue* value = findIn(name, owner.getVariables(), owner.getLists(), owner.getVarTransient());
    return value ? value->toNative() : BlockValue::emptyText();
}

BlockValue costumeNameOf(const Sprite& owner) {
    const Costume* costume = owner.getCostume(owner.getCurrentCostume());
    return costume ? costume->getName() : "";
}

// Built-in names are tested first and so hide a variable of the same name. Scene numbers count
// from one: index 0 reads as 1.
BlockValue stageProperty(std::string_view name) {
    if (isSceneNumber(name)) return background().getCurrentCostume() + 1;
    if (name == "scene name") return costumeNameOf(background());
    if (name == "x gravity") return gravity().x;
    if (name == "y gravity") return gravity().y;
    return variableOf(background(), name);
}

BlockValue pointerProperty(std::string_view name) {
    if (name == "x position") return blockX(theRuntime().getStage()->stageGetMousePos().x);
    if (name == "y position") return blockY(theRuntime().getStage()->stageGetMousePos().y);
    return BlockValue::emptyText();
}

// A built-in name whose node or body is missing gives the empty text and doesn't fall through to a
// variable of that name.
BlockValue actorProperty(std::string_view name, const Sprite& actor) {
    const SpriteObj* node = actor.getSpriteObj();
    const b2Body* body = node ? node->getPhysicsBody() : nullptr;
    if (const auto get = lookUp(kNodeGetters, name)) return node ? get(*node) : BlockValue::emptyText();
    if (const auto get = lookUp(kBodyGetters, name)) return body ? get(*body) : BlockValue::emptyText();
    if (name == "visible") return node ? node->spriteIsVisible() : BlockValue::emptyText();
    if (name == "costume #") return actor.getCurrentCostume() + 1;
    if (name == "costume name") return costumeNameOf(actor);
    // This and the volume below are fixed answers, in line with setActorProperty, which accepts
    // both names but stores nothing.
    if (name == "say") return BlockValue::emptyText();
    if (name == "volume") return 0;
    return variableOf(actor, name);
}

}

// The stage is a Sprite too, so it is told apart by its address.
bool _blockFuncSet(std::string_view name, Sprite& target, const BlockValue& value) {
    return &target == &background() ? setStageProperty(name, target, value) : setActorProperty(name, target, value);
}

// Overwrites an existing entry, the target's own before the stage's. A name found in neither
// becomes a transient variable of the target.
void _blockVarSet(const Name& name, Sprite& target, const BlockValue& value) {
    if (!replaceIn(name, value, target.getVariables(), background().getVariables()))
        target.getVarTransient().set(name, value);
}

// The order matters: a built-in name must get its chance before a variable is made.
void _blockVarPropSet(std::string_view name, Sprite& target, const BlockValue& value) {
    if (!_blockFuncSet(name, target, value)) _blockVarSet(name, target, value);
}

Step blockVarPropSet(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const std::string targetName = args.text(1);
    const BlockValue value = args.value(2);
    // Without this, an empty name would end up as a transient variable.
    if (name.empty()) return Step::Done;

    // A target that can't be found falls back to the script's own actor, whereas valueVarPropGet
    // answers with the empty text.
    Sprite* target = targetName == "stage" ? &background() : findActor(script, targetName);
    _blockVarPropSet(name, target ? *target : actorOf(script), value);
    return Step::Done;
}

BlockValue valueVarPropGet(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const std::string target = args.text(1);
    if (target == "any" || target == "stage") return stageProperty(name);
    if (target == "mouse-pointer") return pointerProperty(name);
    const Sprite* actor = findActor(script, target);
    return actor ? actorProperty(name, *actor) : BlockValue::emptyText();
}

}
