/*
 * Ties actors and the stage's edges to Box2D bodies and carries movement between the two. Stage
 * lengths are divided by `m_fScale` to get metres and multiplied by it on the way back. While the
 * simulation runs, an update syncs the nodes with their bodies, steps the world, records the
 * contacts, moves the nodes after their bodies and then schedules the collision scripts. A change
 * of scale, shape or options replaces an actor's body through `addBody`. The node holds the
 * pointer to its body, so bodies must go through `removeBody`, which clears it.
 */
#include "runtime/physics/Physics.h"

#include "engine/core/Immortal.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/TileBodies.h"
#include "runtime/physics/World.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Rect;

constexpr double kStepSeconds = 1.0 / 60;
constexpr double kDefaultGravity = 10;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// In metres.
constexpr double kEdgeThickness = 2;
constexpr double kEdgeOverlap = 0.1;
constexpr double kSmallestSide = 0.01;
constexpr double kSideOfTinyActors = 1;

// Beyond these, the solver's floats overflow.
constexpr double kLongestSide = 1e5;
constexpr double kLargestValue = 1e9;
constexpr double kSmallestDensity = 1e-9;

// User data must outlive its body, and these constants last as long as the program.
constexpr BodyUserData kBottomEdge{.name = "bottom edge"};
constexpr BodyUserData kTopEdge{.name = "top edge"};
constexpr BodyUserData kLeftEdge{.name = "left edge"};
constexpr BodyUserData kRightEdge{.name = "right edge"};

Runtime& runtime() {
    return *Runtime::sharedInstance();
}

// NaN needs its own test because `std::clamp` would pass it through. Infinity becomes the limit,
// and with `least` 0 a value of -5 becomes 0.
float bearable(double value, double least = -kLargestValue) {
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, least, kLargestValue));
}

b2Vec2 placeOf(const SpriteObj& node, double scale) {
    return {bearable(node.spriteGetPositionX() / scale), bearable(node.spriteGetPositionY() / scale)};
}

float angleOf(const SpriteObj& node) {
    return static_cast<float>(node.spriteGetRotation() * kRadiansPerDegree);
}

// Box2D wants half sides. A side of 3 m gives 1.5, but one of 0.005 m counts as 1 m and gives 0.5.
// NaN fails the comparison and ends up there too.
float halfSide(double metres) {
    return static_cast<float>((metres >= kSmallestSide ? std::min(metres, kLongestSide) : kSideOfTinyActors) / 2);
}

void setSurface(b2Body& body, double density, double friction, double restitution) {
    Physics::setFixtureDensity(body.GetFixtureList(), density);
    Physics::setFixtureFriction(body.GetFixtureList(), friction);
    Physics::setFixtureRestitution(body.GetFixtureList(), restitution);
}

template <class Function>
void forEachNode(Function function) {
    for (const Sprite* actor : runtime().getSprites()) {
        if (SpriteObj* node = actor->getSpriteObj()) function(*node);
    }
}

Sprite* actorOf(const BodyUserData& side) {
    return side.kind == BodyUserData::Actor && side.node ? side.node->getSprite() : nullptr;
}

// An edge or a tile replaces only the general collision name and normal. The ones for actors keep
// what the last contact with another actor left in them.
void recordCollision(const BodyUserData& side, const BodyUserData& other, Point normal) {
    Sprite* actor = actorOf(side);
    if (!actor) return;
    const Sprite* otherActor = actorOf(other);
    actor->setLastCollisionName(otherActor ? otherActor->getLabel() : other.name);
    actor->setLastCollisionNormal(normal);
    if (!otherActor) return;
    actor->setLastActorCollisionName(otherActor->getLabel());
    actor->setLastActorCollisionNormal(normal);
}

/// Gives the collision scripts that the contacts start.
ScriptList recordCollisions(const std::vector<World::Contact>& contacts) {
    ScriptList scripts;
    for (const auto& [first, second, normal] : contacts) {
        recordCollision(first, second, normal);
        recordCollision(second, first, {normal.x, -normal.y});
        for (Script* script : runtime().getTriggers(Trigger::Collision)) {
            const SpriteObj* node = script->getSprite() ? script->getSprite()->getSpriteObj() : nullptr;
            // Edges and tiles have a null node, which the first test keeps from matching. An actor
            // with two contacts in one step gets its scripts listed twice.
            if (node && (node == first.node || node == second.node)) scripts.emplace_back(script);
        }
    }
    return scripts;
}

// Stands in for Box2D's contacts while no steps are made. It compares the upright boxes around the
// shapes, so two circles can count as touching when only the corners of their boxes meet. Two
// static bodies never touch, as in Box2D itself.
bool wouldTouch(const b2Body& first, const b2Body& second) {
    if (!first.IsEnabled() || !second.IsEnabled()) return false;
    if (first.GetType() == b2_staticBody && second.GetType() == b2_staticBody) return false;
    const auto boxOf = [](const b2Body& body) {
        b2AABB box;
        body.GetFixtureList()->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        return box;
    };
    return b2TestOverlap(boxOf(first), boxOf(second));
}

}

Physics* Physics::sharedInstance() {
    return &engine::immortal<Physics>();
}

Physics::Physics() : m_pWorld(std::make_unique<World>()), m_pTiles(std::make_unique<TileBodies>(*this)) {
    updateGravity(0, kDefaultGravity);
}

Physics::~Physics() {
    reset();
}

// The world

b2World& Physics::getWorld() {
    return m_pWorld->box2d();
}

void Physics::reset() {
    m_bRunning = false;
    m_pTiles->removeOutside(0, 0);
    // The group drops its pointers before the loop destroys the bodies they lead to.
    m_edges = {};
    while (b2Body* body = getWorld().GetBodyList()) removeBody(body);
    updateGravity(0, kDefaultGravity);
}

void Physics::updateWorld() {
    const Stage& stage = *runtime().getStage();
    TileLayer& tiles = *stage.getTileLayer();
    // Without an enabled map of at least one column, the canvas sets the edges' area.
    const bool isTiled = tiles.isTilesEnabled() && tiles.getNumCols() > 0;
    if (isTiled) tiles.resetPhysics();
    // The map lies where its tiles are, which may be off the canvas's corner.
    _buildEdges(isTiled ? Rect(tiles.getMapOffset(), {tiles.getWidth(), tiles.getHeight()})
                        : Rect({}, stage.getCanvasSize()));
}

void Physics::_buildEdges(const Rect& world) {
    // Read from the old edges before they are removed, so that settings made by the project
    // survive a rebuild. An empty group says it is not active, so the first edges need the extra
    // test to start enabled.
    const PhysicsBodyOpts options{.isActive = m_edges.getBodies().empty() || m_edges.isActive(),
                                  .density = m_edges.getDensity(),
                                  .friction = m_edges.getFriction(),
                                  .restitution = m_edges.getRestitution()};
    for (b2Body* edge : m_edges.getBodies()) removeBody(edge);

    const auto [width, height] = world.size;
    const auto [left, top] = world.origin;
    const float thickness = bearable(kEdgeThickness * m_fScale);
    const float overlap = bearable(kEdgeOverlap * m_fScale);
    // Each box is twice as long as its side and sticks out by half a length at both ends, which
    // closes the corners. The boxes lie outside the world but for the overlap: at 32 units per
    // metre they are 64 thick and reach 3.2 inwards, so the top one spans -60.8 to 3.2.
    const auto across = [&](float y) { return Rect(left - width / 2, top + y, 2 * width, thickness); };
    const auto upright = [&](float x) { return Rect(left + x, top - height / 2, thickness, 2 * height); };
    m_edges = BodyGroup({
        addStaticBox(across(height - overlap), kBottomEdge, options),
        addStaticBox(across(overlap - thickness), kTopEdge, options),
        addStaticBox(upright(overlap - thickness), kLeftEdge, options),
        addStaticBox(upright(width - overlap), kRightEdge, options),
    });
}

b2Body* Physics::addStaticBox(const Rect& area, const BodyUserData& data, const PhysicsBodyOpts& options) {
    b2BodyDef definition;
    // A body's position is the centre of its box, hence the middle of the area. The definition's
    // type stays at Box2D's default, static.
    definition.position.Set(bearable(area.midX() / m_fScale), bearable(area.midY() / m_fScale));
    definition.enabled = options.isActive;
    b2PolygonShape box;
    box.SetAsBox(halfSide(area.size.width / m_fScale), halfSide(area.size.height / m_fScale));

    b2Body* body = m_pWorld->createBody(definition, box, data);
    setSurface(*body, options.density, options.friction, options.restitution);
    return body;
}

void Physics::setScale(double scale) {
    // Zero, negative, infinite and NaN scales all fall back to the default, since lengths are
    // divided by this.
    m_fScale = scale > 0 && std::isfinite(scale) ? scale : kDefaultScale;
    // Sizes in metres depend on the scale, so each existing body is rebuilt. Its options are read
    // before the old body goes.
    forEachNode([this](SpriteObj& node) { updateBody(&node, getSpriteProperties(&node)); });
    updateWorld();
}

void Physics::updateGravity(double x, double y) {
    getWorld().SetGravity({bearable(x), bearable(y)});
}

Point Physics::getGravity() const {
    const b2Vec2 gravity = m_pWorld->box2d().GetGravity();
    return {gravity.x, gravity.y};
}

// The simulation

void Physics::runSimulation() {
    // Box2D leaves sleeping bodies out of its steps, so all are woken to react to what changed in
    // the meantime.
    for (b2Body* body = getWorld().GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
    m_bRunning = true;
}

void Physics::updateSimulation() {
    if (!m_bRunning) return;
    forEachNode([](SpriteObj& node) { node.syncPhysicsBody(); });
    // A time scale of 2 makes one step cover 1/30 of a second.
    const ScriptList started =
        recordCollisions(m_pWorld->step(static_cast<float>(runtime().getTimeScale() * kStepSeconds)));
    forEachNode([this](SpriteObj& node) { _followBody(node); });
    // Scheduled last, so that the scripts find the nodes where the step has put them.
    for (Script* script : started) runtime().scheduleToRun(script);
}

void Physics::_followBody(SpriteObj& node) {
    const b2Body* body = node.getPhysicsBody();
    if (!body) return;
    const b2Vec2 place = body->GetPosition();
    // Absurd forces can throw a body out of the numbers. It starts afresh from where it was last seen.
    if (!place.IsValid() || !std::isfinite(body->GetAngle())) return resetBody(&node, getSpriteProperties(&node));
    node.spriteSetPosition2(place.x * m_fScale, place.y * m_fScale);
    node.spriteSetRotation2(body->GetAngle() / kRadiansPerDegree);
}

bool Physics::isBodyTouching(const b2Body* first, const b2Body* second) const {
    if (!first || !second || first == second) return false;
    // Only a step brings the contacts up to date.
    if (!m_bRunning) return wouldTouch(*first, *second);
    // Box2D lists a contact once the boxes of two fixtures overlap, so this answer goes by boxes
    // too.
    for (const b2ContactEdge* contact = first->GetContactList(); contact; contact = contact->next) {
        if (contact->other == second) return true;
    }
    return false;
}

// Actors

PhysicsBodyOpts Physics::getSpriteProperties(const SpriteObj* node) const {
    // Taken from the node, so it is right even when there is no body. Both `LeftRight` and
    // `DontRotate` fix the body's angle.
    const bool rotateLock = node && node->spriteGetRotateLock() != RotateLock::AllAround;
    const b2Body* body = findBody(node);
    // A node without a body, or no node at all, reports default surface values and an inactive
    // rectangle.
    if (!body) return {.rotateLock = rotateLock, .isActive = false, .geometry = "rectangular"};

    const b2Fixture& fixture = *body->GetFixtureList();
    return {.isStatic = body->GetType() == b2_staticBody,
            .rotateLock = rotateLock,
            .isActive = body->IsEnabled(),
            .density = fixture.GetDensity(),
            .friction = fixture.GetFriction(),
            .restitution = fixture.GetRestitution(),
            .geometry = node->getGeometry()};
}

b2Body* Physics::addBody(SpriteObj* node, const PhysicsBodyOpts& options) {
    // A node has one body at most. The old one takes its velocities with it; `updateBody` is the
    // way to keep them.
    removeBody(node);
    b2BodyDef definition;
    definition.type = options.isStatic ? b2_staticBody : b2_dynamicBody;
    definition.position = placeOf(*node, m_fScale);
    definition.angle = angleOf(*node);
    definition.fixedRotation = options.rotateLock;
    definition.enabled = options.isActive;

    const float halfWidth = halfSide(node->spriteGetWidth() * node->spriteGetScale() / m_fScale);
    const float halfHeight = halfSide(node->spriteGetHeight() * node->spriteGetScale() / m_fScale);
    b2CircleShape circle;
    // The longer side decides: an actor of 2 m by 4 m gets a radius of 2 m.
    circle.m_radius = std::max(halfWidth, halfHeight);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    // Any geometry other than "circular" makes a box.
    const b2Shape& shape = options.geometry == "circular" ? static_cast<b2Shape&>(circle) : box;

    b2Body* body = m_pWorld->createBody(definition, shape, node->getSpriteObjUserData());
    setSurface(*body, options.density, options.friction, options.restitution);
    resetMass(body);
    node->setGeometry(options.geometry);
    node->setPhysicsBody(body);
    return body;
}

void Physics::updateBody(SpriteObj* node, const PhysicsBodyOpts& options) {
    const b2Body* old = findBody(node);
    if (!old) return;
    // Motion is copied out first, because `addBody` destroys the old body.
    const b2Vec2 velocity = old->GetLinearVelocity();
    const float spin = old->GetAngularVelocity();
    const float damping = old->GetLinearDamping();
    const float spinDamping = old->GetAngularDamping();

    b2Body& body = *addBody(node, options);
    body.SetLinearVelocity(velocity);
    body.SetAngularVelocity(spin);
    body.SetLinearDamping(damping);
    body.SetAngularDamping(spinDamping);
}

// Unlike `updateBody`, this starts the new body at rest, which `_followBody` needs when the old
// motion has left the range of numbers.
void Physics::resetBody(SpriteObj* node, const PhysicsBodyOpts& options) {
    if (findBody(node)) addBody(node, options);
}

void Physics::removeBody(SpriteObj* node) {
    removeBody(findBody(node));
}

void Physics::removeBody(b2Body* body) {
    if (!body) return;
    // The node must forget the body before it is destroyed. Edges and tiles have no node to tell.
    if (const BodyUserData* data = World::userDataOf(body); data && data->node) data->node->setPhysicsBody(nullptr);
    getWorld().DestroyBody(body);
}

b2Body* Physics::findBody(const SpriteObj* node) const {
    return node ? node->getPhysicsBody() : nullptr;
}

// Moves the body to the node's place but keeps the body's own angle. It is woken so that it reacts
// to its new surroundings.
void Physics::placeBody(b2Body& body, const SpriteObj& node) {
    body.SetAwake(true);
    m_pWorld->moveBody(body, placeOf(node, m_fScale), body.GetAngle());
}

void Physics::turnBody(b2Body& body, const SpriteObj& node) {
    // Without this, a spinning body would turn on from the angle just set.
    body.SetAngularVelocity(0);
    m_pWorld->moveBody(body, body.GetPosition(), angleOf(node));
}

void Physics::updateFixture(SpriteObj* node, double density, double friction, double restitution) {
    if (b2Body* body = findBody(node)) setSurface(*body, density, friction, restitution);
}

void Physics::updateType(SpriteObj* node, bool isStatic) {
    b2Body* body = findBody(node);
    const b2BodyType type = isStatic ? b2_staticBody : b2_dynamicBody;
    if (!body || body->GetType() == type) return;
    body->SetType(type);
    // Box2D works out the mass anew when the type changes, so the substitute for a zero mass has
    // to be put back.
    resetMass(body);
}

void Physics::setFixtureDensity(b2Fixture* fixture, double density) {
    // Negative and tiny densities become 0, for which `resetMass` has a substitute.
    if (fixture) fixture->SetDensity(density < kSmallestDensity ? 0 : bearable(density));
}

void Physics::setFixtureFriction(b2Fixture* fixture, double friction) {
    if (fixture) fixture->SetFriction(bearable(friction, 0));
}

void Physics::setFixtureRestitution(b2Fixture* fixture, double restitution) {
    if (fixture) fixture->SetRestitution(bearable(restitution));
}

void Physics::resetMass(b2Body* body) {
    body->ResetMassData();
    if (body->GetMass() > 0) return;
    // A dynamic body of density 0 would have no mass and not respond to forces. With mass 1 it
    // moves, while zero inertia keeps torques from turning it. Box2D ignores the call for static
    // bodies.
    const b2MassData unitMass{.mass = 1, .center = {0, 0}, .I = 0};
    body->SetMassData(&unitMass);
}

}
