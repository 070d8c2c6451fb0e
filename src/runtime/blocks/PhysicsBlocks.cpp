/*
 * Connects the physics blocks to Box2D bodies. A block reads its arguments, turns them into
 * numbers or vectors that fit a float, finds the body through the script or a target name, and
 * then reads or changes it; a bad number or an absent body leaves bodies unchanged. A name that
 * finds no actor on the stage is treated as the stage or a tile set, whose values are kept by
 * Physics and the tile layer instead of a body. The _doBlock functions at the end do the same work
 * for a given actor and check their numbers themselves.
 */
#include "runtime/blocks/PhysicsBlocks.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <limits>
#include <numbers>

#include "runtime/blocks/StepSupport.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"

namespace runtime {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Compared with a target name after the search for an actor has failed, so an actor on the stage
// with this label comes first.
constexpr std::string_view kStage = "stage";

/// What a body reports when it has no fixture.
const PhysicsBodyOpts kNoFixture;

Physics& physics() {
    return *Physics::sharedInstance();
}

TileLayer& tiles() {
    return *theRuntime().getStage()->getTileLayer();
}

/// Box2D keeps floats: a finite double beyond them would reach the body as an infinity.
bool isBodyNumber(double value) {
    // 1e39 is a finite double but lies above the largest float, about 3.4e38, so it is refused
    // like NaN and the infinities.
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// Gives nothing for a number that a body can't hold, so the caller can skip the whole action
// instead of working with a replacement such as 0.
std::optional<double> bodyNumber(const Args& args, int index) {
    const double value = args.number(index);
    return isBodyNumber(value) ? std::optional(value) : std::nullopt;
}

std::optional<b2Vec2> bodyVector(double x, double y) {
    // One bad component drops the whole vector; a body never gets half of it.
    if (!isBodyNumber(x) || !isBodyNumber(y)) return std::nullopt;
    return b2Vec2(static_cast<float>(x), static_cast<float>(y));
}

/// The vector of length `length` that points `degrees` clockwise from the right, as the stage's y points down.
std::optional<b2Vec2> along(double length, double degrees) {
    // A length of 10 at 0 degrees gives (10, 0), to the right; at 90 degrees it gives about (0,
    // 10), which is down on the stage.
    const double radians = degrees * kRadiansPerDegree;
    return bodyVector(length * std::cos(radians), length * std::sin(radians));
}

// The other overloads end here, so an actor without a node and a node without a body both come out
// as null, and callers need a single test.
b2Body* bodyOf(const SpriteObj* node) {
    return node ? node->getPhysicsBody() : nullptr;
}

b2Body* bodyOf(const Sprite& actor) {
    return bodyOf(actor.getSpriteObj());
}

b2Body* bodyOf(const Script& script) {
    return bodyOf(actorOf(script));
}

/// "self" or an actor's label, when that actor is on the stage; else the text names the stage or a tile set.
SpriteObj* targetNode(const Script& script, std::string_view name) {
    const Sprite* actor = findActor(script, name);
    return actor ? actor->getSpriteObj() : nullptr;
}

// What the blocks do to a body

void applyForce(b2Body* body, b2Vec2 force) {
    // Box2D moves only dynamic bodies by forces. The force acts at the body's origin rather than
    // its centre of mass, so it also turns the body where the two differ. The last argument wakes
    // a sleeping body, which would otherwise ignore the push.
    if (body && body->GetType() == b2_dynamicBody) body->ApplyForce(force, body->GetPosition(), true);
}

void applyImpulse(b2Body* body, b2Vec2 impulse) {
    // An impulse changes the velocity at once, while a force works over the next step. Point of
    // attack and waking are as in applyForce.
    if (body && body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse(impulse, body->GetPosition(), true);
}

void applyTorque(b2Body* body, float torque) {
    if (body && body->GetType() == b2_dynamicBody) body->ApplyTorque(torque, true);
}

/// Box2D leaves a static body alone, and wakes the others for a speed above 0.
void setLinearVelocity(b2Body* body, b2Vec2 velocity) {
    if (body) body->SetLinearVelocity(velocity);
}

void setAngularVelocity(b2Body* body, float velocity) {
    if (body) body->SetAngularVelocity(velocity);
}

// Null when there is no body or the body has no fixture. Just the head of the fixture list is
// used, as in the functions below that read density, friction and restitution.
b2Fixture* firstFixture(b2Body* body) {
    return body ? body->GetFixtureList() : nullptr;
}

// Runs `apply` when the script's actor has a body and the value passed its checks; otherwise
// nothing happens. Blocks that only need these two conditions use it in place of their own tests.
template <class Value, class Apply>
void withBody(const Script& script, std::optional<Value> value, Apply apply) {
    if (b2Body* body = bodyOf(script); body && value) apply(body, *value);
}

// What the blocks read of a body

double densityOf(const b2Body& body) {
    const b2Fixture* fixture = body.GetFixtureList();
    // A body can exist without a fixture; the default options then supply the number, so it reads
    // as a body with default settings.
    return fixture ? fixture->GetDensity() : kNoFixture.density;
}

double frictionOf(const b2Body& body) {
    const b2Fixture* fixture = body.GetFixtureList();
    return fixture ? fixture->GetFriction() : kNoFixture.friction;
}

double restitutionOf(const b2Body& body) {
    const b2Fixture* fixture = body.GetFixtureList();
    return fixture ? fixture->GetRestitution() : kNoFixture.restitution;
}

/// Box2D gives it about the body's origin, which is what the blocks report.
double inertiaOf(const b2Body& body) {
    return body.GetInertia();
}

using BodyReader = BlockValue(const b2Body&);

// Pairs a property name as the block passes it with the function that reads it.
struct BodyProperty {
    std::string_view name;
    BodyReader* read;
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. The names are matched exactly, so changing one here makes the block's property fall
// through to 0. Floats are widened to double for the BlockValue.
constexpr BodyProperty kBodyProperties[] = {
    {"density", [](const b2Body& body) { return BlockValue(densityOf(body)); }},
    {"friction", [](const b2Body& body) { return BlockValue(frictionOf(body)); }},
    {"restitution", [](const b2Body& body) { return BlockValue(restitutionOf(body)); }},
    {"angular velocity", [](const b2Body& body) { return BlockValue(double(body.GetAngularVelocity())); }},
    {"angular damping", [](const b2Body& body) { return BlockValue(double(body.GetAngularDamping())); }},
    {"linear damping", [](const b2Body& body) { return BlockValue(double(body.GetLinearDamping())); }},
    {"inertia", [](const b2Body& body) { return BlockValue(inertiaOf(body)); }},
    {"is active", [](const b2Body& body) { return BlockValue(body.IsEnabled()); }},
    {"is awake", [](const b2Body& body) { return BlockValue(body.IsAwake()); }},
    {"x linear velocity", [](const b2Body& body) { return BlockValue(double(body.GetLinearVelocity().x)); }},
    {"y linear velocity", [](const b2Body& body) { return BlockValue(double(body.GetLinearVelocity().y)); }},
};

// Null for a name that isn't in the table, which lets actorProperty go on to the other sources.
BodyReader* bodyReader(std::string_view name) {
    const auto found = std::ranges::find(kBodyProperties, name, &BodyProperty::name);
    return found == std::end(kBodyProperties) ? nullptr : found->read;
}

// Gravity belongs to the world and not to a body, so actors and scenery both answer it from here.
// No value means that the name is not a gravity property.
std::optional<BlockValue> gravityProperty(std::string_view name) {
    if (name == "x gravity") return double(physics().getGravity().x);
    if (name == "y gravity") return double(physics().getGravity().y);
    return std::nullopt;
}

// These values are kept on the actor and describe its last collisions, not what it touches now. No
// value means that the name belongs to another group.
std::optional<BlockValue> collisionProperty(std::string_view name, const Sprite& actor) {
    if (name == "last collided with") return actor.lastCollisionName();
    if (name == "last collision x") return double(actor.getLastCollisionNormal().x);
    if (name == "last collision y") return double(actor.getLastCollisionNormal().y);
    if (name == "last actor collided with") return actor.lastActorCollisionName();
    if (name == "last actor collision x") return double(actor.getLastActorCollisionNormal().x);
    if (name == "last actor collision y") return double(actor.getLastActorCollisionNormal().y);
    return std::nullopt;
}

BlockValue actorProperty(std::string_view name, const SpriteObj& node) {
    const b2Body* body = node.getPhysicsBody();
    // Without a body each property reads as 0, gravity and the collision values included.
    if (!body) return 0.0;
    // The sources are asked in turn: the body, the world, the actor's collision record. A name
    // that none of them knows ends in 0.
    if (BodyReader* read = bodyReader(name)) return read(*body);
    if (auto gravity = gravityProperty(name)) return *gravity;
    if (const Sprite* actor = node.getSprite()) {
        if (auto collision = collisionProperty(name, *actor)) return *collision;
    }
    return 0.0;
}

/// The stage's edges, or the tiles of a set.
BlockValue sceneryProperty(std::string_view name, std::string_view target) {
    // Any target other than the stage's name is handed to the tile layer as the name of a set.
    const bool isStage = target == kStage;
    if (name == "density") return isStage ? physics().getStageDensity() : tiles().getDensity(target);
    if (name == "friction") return isStage ? physics().getStageFriction() : tiles().getFriction(target);
    if (name == "restitution") return isStage ? physics().getStageRestitution() : tiles().getRestitution(target);
    if (name == "is active") return isStage ? physics().isStageActive() : tiles().isActive(target);
    // Scenery is never reported as awake, whichever target is named.
    if (name == "is awake") return false;
    if (auto gravity = gravityProperty(name)) return *gravity;
    return 0.0;
}

void setSceneryProperty(std::string_view name, std::string_view target, double value) {
    const bool isStage = target == kStage;
    // Scenery takes these three properties; any other name, such as a force, leaves it unchanged.
    if (name == "density") {
        isStage ? physics().setStageDensity(value) : tiles().setDensity(target, value);
    } else if (name == "friction") {
        isStage ? physics().setStageFriction(value) : tiles().setFriction(target, value);
    } else if (name == "restitution") {
        isStage ? physics().setStageRestitution(value) : tiles().setRestitution(target, value);
    }
}

void setActorProperty(std::string_view name, SpriteObj& node, double value) {
    b2Body* body = node.getPhysicsBody();
    if (!body) return;
    // Within the range of a float as long as the value came through bodyNumber, as it does in
    // blockPhysicsApply; a new caller has to check it too.
    const auto single = static_cast<float>(value);
    // The body's turn as it shows, which stays 0 while the actor is kept upright.
    const double shown = node.getRotation();
    if (name == "force") {
        if (const auto force = along(value, shown)) applyForce(body, *force);
    } else if (name == "impulse") {
        if (const auto impulse = along(value, shown)) applyImpulse(body, *impulse);
    } else if (name == "torque") {
        applyTorque(body, single);
    } else if (name == "density") {
        Physics::setFixtureDensity(body->GetFixtureList(), value);
        // In Box2D a new density doesn't reach the body's mass until the mass is computed again.
        Physics::resetMass(body);
    } else if (name == "friction") {
        Physics::setFixtureFriction(body->GetFixtureList(), value);
    } else if (name == "restitution") {
        Physics::setFixtureRestitution(body->GetFixtureList(), value);
    } else if (name == "linear damping") {
        body->SetLinearDamping(single);
    } else if (name == "angular damping") {
        body->SetAngularDamping(single);
    } else if (name == "linear velocity") {
        // Box2D wakes a body for a speed above 0 but not for 0, so it is woken here first.
        body->SetAwake(true);
        if (const auto velocity = along(value, shown)) setLinearVelocity(body, *velocity);
    } else if (name == "angular velocity") {
        setAngularVelocity(body, single);
    }
}

void setGeometry(SpriteObj* node, std::string_view shape) {
    if (!node || !node->getPhysicsBody()) return;
    // The present options are read before the shape changes, so that updateBody gets the actor's
    // other settings back with just the geometry replaced.
    PhysicsBodyOpts options = physics().getSpriteProperties(node);
    node->setGeometry(shape);
    options.geometry = shape;
    physics().updateBody(node, options);
}

void setStatic(SpriteObj* node, bool isStatic) {
    if (node) physics().updateType(node, isStatic);
}

void setActive(SpriteObj* node, bool active) {
    // A disabled body stays in the world but is neither moved nor collided with.
    if (b2Body* body = bodyOf(node)) body->SetEnabled(active);
}

}

// The hat

Step registerSpriteCollision(Script& script, const Args&) {
    // Registers the script to be run by collisions; nothing else happens when the hat is reached.
    theRuntime().addTrigger(Trigger::Collision, &script);
    return Step::Done;
}

// Any actor, the stage or a tile set

BlockValue valuePhysicsGetProperty(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const std::string target = args.text(1);
    // Actors are looked up first. An empty result covers both an unknown name and an actor without
    // a node, and sends the name on to the scenery.
    if (const SpriteObj* node = targetNode(script, target)) return actorProperty(name, *node);
    return sceneryProperty(name, target);
}

Step blockPhysicsApply(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const std::string target = args.text(1);
    const std::optional<double> value = bodyNumber(args, 2);
    // Checked before the target is looked up, so a number that doesn't fit changes neither actor
    // nor scenery.
    if (!value) return Step::Done;
    if (SpriteObj* node = targetNode(script, target)) {
        setActorProperty(name, *node, *value);
    } else {
        setSceneryProperty(name, target, *value);
    }
    return Step::Done;
}

Step blockPhysicsApplyXY(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const std::string target = args.text(1);
    const double x = args.number(2);
    const double y = args.number(3);
    const std::optional<b2Vec2> vector = bodyVector(x, y);
    if (!vector) return Step::Done;
    // Gravity affects the whole world, so it is handled before the target, which is then ignored.
    // The vector serves here as the range check; the numbers are passed on as doubles.
    if (name == "gravity") {
        physics().updateGravity(x, y);
        return Step::Done;
    }

    // The stage and tile sets give no node and so no body: velocity, impulse and force don't apply
    // to them.
    b2Body* body = bodyOf(targetNode(script, target));
    if (!body) return Step::Done;
    if (name == "linear velocity") {
        // Needed for a velocity of (0, 0), which wouldn't wake the body by itself.
        body->SetAwake(true);
        setLinearVelocity(body, *vector);
    } else if (name == "impulse") {
        applyImpulse(body, *vector);
    } else if (name == "force") {
        applyForce(body, *vector);
    }
    return Step::Done;
}

Step blockPhysicsSetActorActive(Script& script, const Args& args) {
    const std::string target = args.text(0);
    const bool active = args.boolean(1);
    // Three kinds of target in this order: an actor's body, the edges of the stage, and a tile set
    // for any other name.
    if (SpriteObj* node = targetNode(script, target)) {
        setActive(node, active);
    } else if (target == kStage) {
        physics().setStageActive(active);
    } else {
        tiles().setActive(target, active);
    }
    return Step::Done;
}

Step blockPhysicsSetActorStatic(Script& script, const Args& args) {
    const std::string target = args.text(0);
    const bool isStatic = args.boolean(1);
    // Scenery has no node, and setStatic ignores a null one.
    setStatic(targetNode(script, target), isStatic);
    return Step::Done;
}

Step blockPhysicsSetActorGeometry(Script& script, const Args& args) {
    const std::string target = args.text(0);
    const std::string shape = args.text(1);
    setGeometry(targetNode(script, target), shape);
    return Step::Done;
}

// Collisions

BlockValue valuePhysicsCollidedWithSprite(Script& script, const Args& args) {
    const std::string name = args.text(0);
    // Tests the last recorded collision, which may be over by now; valuePhysicsTouchingActor asks
    // for present contact instead.
    const std::string& last = actorOf(script).lastCollisionName();
    if (name == "any") return !last.empty();
    // Matched by its ending, so one menu entry covers every recorded name that ends in "edge".
    if (name == "edge") return last.ends_with("edge");
    return last == name;
}

BlockValue valuePhysicsCollidedWithName(Script& script, const Args&) {
    return actorOf(script).lastActorCollisionName();
}

BlockValue valuePhysicsTouchingActor(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const b2Body* body = bodyOf(script);
    // This block answers for actors alone, so the two scenery names give false before any lookup.
    if (!body || name == "platform" || name == "edge") return false;
    if (name == "any") {
        return std::ranges::any_of(theRuntime().getSprites(), [&](const Sprite* other) {
            // Actors without a node are passed over before their body is asked for.
            return other->getSpriteObj() && physics().isBodyTouching(body, bodyOf(*other));
        });
    }
    const Sprite* other = theRuntime().getSpriteByName(name);
    return other && physics().isBodyTouching(body, bodyOf(*other));
}

// The running actor's body

Step blockPhysicsApplyForce(Script& script, const Args& args) {
    const std::optional<double> force = bodyNumber(args, 0);
    if (const SpriteObj* node = nodeOf(script); node && force) {
        // Pushes the way the node is turned, taken from spriteGetRotation, whereas
        // setActorProperty uses getRotation.
        if (const auto vector = along(*force, node->spriteGetRotation())) applyForce(node->getPhysicsBody(), *vector);
    }
    return Step::Done;
}

Step blockPhysicsApplyImpulse(Script& script, const Args& args) {
    const std::optional<double> impulse = bodyNumber(args, 0);
    if (const SpriteObj* node = nodeOf(script); node && impulse) {
        if (const auto vector = along(*impulse, node->spriteGetRotation()))
            applyImpulse(node->getPhysicsBody(), *vector);
    }
    return Step::Done;
}

// The angle is a direction of the blocks: 0 points up, 90 to the right.

Step blockPhysicsApplyForceAngle(Script& script, const Args& args) {
    const std::optional<double> force = bodyNumber(args, 0);
    const std::optional<double> direction = bodyNumber(args, 1);
    // Taking 90 off turns a block direction into the angle along() expects: direction 0 becomes
    // -90, which is up because y points down, and direction 90 becomes 0, to the right.
    if (force && direction) withBody(script, along(*force, *direction - 90), applyForce);
    return Step::Done;
}

Step blockPhysicsApplyImpulseAngle(Script& script, const Args& args) {
    const std::optional<double> impulse = bodyNumber(args, 0);
    const std::optional<double> direction = bodyNumber(args, 1);
    if (impulse && direction) withBody(script, along(*impulse, *direction - 90), applyImpulse);
    return Step::Done;
}

Step blockPhysicsApplyForceXY(Script& script, const Args& args) {
    const auto [x, y] = args.numbers<2>();
    // The raw numbers may be anything; bodyVector gives nothing for a pair that doesn't fit, and
    // withBody then skips the call.
    withBody(script, bodyVector(x, y), applyForce);
    return Step::Done;
}

Step blockPhysicsApplyImpulseXY(Script& script, const Args& args) {
    const auto [x, y] = args.numbers<2>();
    withBody(script, bodyVector(x, y), applyImpulse);
    return Step::Done;
}

Step blockPhysicsApplyTorque(Script& script, const Args& args) {
    // The lambda narrows the checked double to the float that applyTorque takes.
    withBody(script, bodyNumber(args, 0), [](b2Body* body, double torque) { applyTorque(body, float(torque)); });
    return Step::Done;
}

Step blockPhysicsSetActive(Script& script, const Args& args) {
    const bool active = args.boolean(0);
    // A script whose actor has no node runs for the stage, so the block switches its edges.
    if (SpriteObj* node = nodeOf(script)) {
        setActive(node, active);
    } else {
        physics().setStageActive(active);
    }
    return Step::Done;
}

Step blockPhysicsSetStatic(Script& script, const Args& args) {
    const bool isStatic = args.boolean(0);
    setStatic(nodeOf(script), isStatic);
    return Step::Done;
}

Step blockPhysicsSetGeometry(Script& script, const Args& args) {
    const std::string shape = args.text(0);
    setGeometry(nodeOf(script), shape);
    return Step::Done;
}

Step blockPhysicsSetDensity(Script& script, const Args& args) {
    if (const auto density = bodyNumber(args, 0)) _doBlockPhysicsSetDensity(actorOf(script), *density);
    return Step::Done;
}

Step blockPhysicsSetFriction(Script& script, const Args& args) {
    if (const auto friction = bodyNumber(args, 0)) _doBlockPhysicsSetFriction(actorOf(script), *friction);
    return Step::Done;
}

Step blockPhysicsSetRestitution(Script& script, const Args& args) {
    if (const auto restitution = bodyNumber(args, 0)) _doBlockPhysicsSetRestitution(actorOf(script), *restitution);
    return Step::Done;
}

Step blockPhysicsSetAngularDamping(Script& script, const Args& args) {
    if (const auto damping = bodyNumber(args, 0)) _doBlockPhysicsSetAngularDamping(actorOf(script), *damping);
    return Step::Done;
}

Step blockPhysicsSetAngularVelocity(Script& script, const Args& args) {
    if (const auto velocity = bodyNumber(args, 0)) _doBlockPhysicsSetAngularVelocity(actorOf(script), *velocity);
    return Step::Done;
}

Step blockPhysicsSetLinearDamping(Script& script, const Args& args) {
    if (const auto damping = bodyNumber(args, 0)) _doBlockPhysicsSetLinearDamping(actorOf(script), *damping);
    return Step::Done;
}

Step blockPhysicsSetLinearVelocity(Script& script, const Args& args) {
    const std::optional<double> speed = bodyNumber(args, 0);
    if (const SpriteObj* node = nodeOf(script); node && speed) {
        if (const auto velocity = along(*speed, node->spriteGetRotation()))
            setLinearVelocity(node->getPhysicsBody(), *velocity);
    }
    return Step::Done;
}

Step blockPhysicsSetLinearVelocityXY(Script& script, const Args& args) {
    const auto [x, y] = args.numbers<2>();
    // Passed on unchecked, as the called function refuses numbers that don't fit.
    _doBlockPhysicsSetLinearVelocity(actorOf(script), x, y);
    return Step::Done;
}

// Reporters on the running actor's body

BlockValue valuePhysicsDensity(Script& script, const Args&) {
    // Three cases: the stage reports the density of its edges, an actor without a body 0, and an
    // actor with a body that of its first fixture or the default. Friction and restitution work
    // the same way.
    if (!nodeOf(script)) return physics().getStageDensity();
    const b2Body* body = bodyOf(script);
    return body ? densityOf(*body) : 0.0;
}

BlockValue valuePhysicsFriction(Script& script, const Args&) {
    if (!nodeOf(script)) return physics().getStageFriction();
    const b2Body* body = bodyOf(script);
    return body ? frictionOf(*body) : 0.0;
}

BlockValue valuePhysicsRestitution(Script& script, const Args&) {
    if (!nodeOf(script)) return physics().getStageRestitution();
    const b2Body* body = bodyOf(script);
    return body ? restitutionOf(*body) : 0.0;
}

BlockValue valuePhysicsAngularVelocity(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    // The stage has no body, so this and the other reporters without a stage case give 0 for it.
    return body ? double(body->GetAngularVelocity()) : 0.0;
}

BlockValue valuePhysicsInertia(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body ? inertiaOf(*body) : 0.0;
}

BlockValue valuePhysicsIsAwake(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body && body->IsAwake();
}

BlockValue valuePhysicsIsActive(Script& script, const Args&) {
    // The edges have their own switch, so the stage is asked before any body; an actor without a
    // body counts as not active.
    if (!nodeOf(script)) return physics().isStageActive();
    const b2Body* body = bodyOf(script);
    return body && body->IsEnabled();
}

BlockValue valuePhysicsXVelocity(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body ? double(body->GetLinearVelocity().x) : 0.0;
}

BlockValue valuePhysicsYVelocity(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body ? double(body->GetLinearVelocity().y) : 0.0;
}

BlockValue valuePhysicsAngularDamping(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body ? double(body->GetAngularDamping()) : 0.0;
}

BlockValue valuePhysicsLinearDamping(Script& script, const Args&) {
    const b2Body* body = bodyOf(script);
    return body ? double(body->GetLinearDamping()) : 0.0;
}

// The world

Step blockPhysicsSetGravity(Script&, const Args& args) {
    const auto [x, y] = args.numbers<2>();
    _doBlockPhysicsSetGravity(x, y);
    return Step::Done;
}

BlockValue valuePhysicsXGravity(Script&, const Args&) {
    return double(physics().getGravity().x);
}

BlockValue valuePhysicsYGravity(Script&, const Args&) {
    return double(physics().getGravity().y);
}

Step blockPhysicsStart(Script&, const Args&) {
    physics().runSimulation();
    return Step::Done;
}

Step blockPhysicsStop(Script&, const Args&) {
    physics().stopSimulation();
    return Step::Done;
}

// An actor without a node is the stage, whose edges take the value.

void _doBlockPhysicsSetDensity(Sprite& actor, double density) {
    // Tested here as well as in the block, since this function can be called with a number that no
    // one has checked.
    if (!isBodyNumber(density)) return;
    // Returning the void call ends the function, so the stage never reaches the fixture below.
    if (!actor.getSpriteObj()) return physics().setStageDensity(density);
    Physics::setFixtureDensity(firstFixture(bodyOf(actor)), density);
}

void _doBlockPhysicsSetFriction(Sprite& actor, double friction) {
    if (!isBodyNumber(friction)) return;
    if (!actor.getSpriteObj()) return physics().setStageFriction(friction);
    Physics::setFixtureFriction(firstFixture(bodyOf(actor)), friction);
}

void _doBlockPhysicsSetRestitution(Sprite& actor, double restitution) {
    if (!isBodyNumber(restitution)) return;
    if (!actor.getSpriteObj()) return physics().setStageRestitution(restitution);
    Physics::setFixtureRestitution(firstFixture(bodyOf(actor)), restitution);
}

void _doBlockPhysicsSetLinearDamping(Sprite& actor, double damping) {
    // Nothing is kept for the stage here: without a body the call is ignored. The cast comes after
    // the check, as a double outside the range of float must not be converted.
    if (b2Body* body = bodyOf(actor); body && isBodyNumber(damping)) body->SetLinearDamping(float(damping));
}

void _doBlockPhysicsSetAngularDamping(Sprite& actor, double damping) {
    if (b2Body* body = bodyOf(actor); body && isBodyNumber(damping)) body->SetAngularDamping(float(damping));
}

void _doBlockPhysicsSetAngularVelocity(Sprite& actor, double velocity) {
    if (isBodyNumber(velocity)) setAngularVelocity(bodyOf(actor), float(velocity));
}

void _doBlockPhysicsSetLinearVelocity(Sprite& actor, double x, double y) {
    if (const auto velocity = bodyVector(x, y)) setLinearVelocity(bodyOf(actor), *velocity);
}

void _doBlockPhysicsSetGravity(double x, double y) {
    // The vector is built just to check both numbers; one that doesn't fit leaves the gravity as
    // it was.
    if (bodyVector(x, y)) physics().updateGravity(x, y);
}

}
