#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "runtime/physics/BodyGroup.h"
#include "runtime/physics/PhysicsBodyOpts.h"

class b2Body;
class b2Fixture;
class b2World;

namespace runtime {

class SpriteObj;
class TileBodies;
class World;
struct BodyUserData;

/// The one world of rigid bodies: one for each actor, four edges around the stage, and the tiles.
/// Contacts are recorded on the actors and start their collision scripts.
///
/// The world measures in metres, with y pointing down as on the stage.
class Physics {
public:
    static Physics* sharedInstance();
    Physics();
    ~Physics();

    b2World& getWorld();
    /// Stops, destroys every body and restores the gravity. The scale stays.
    void reset();
    /// Rebuilds the edges and the tiles for the present size of the stage or its map.
    void updateWorld();

    /// Pixels for each metre. Setting it rebuilds every body; anything but a positive number gives the default.
    void setScale(double scale);
    double getScale() const { return m_fScale; }
    void updateGravity(double x, double y);
    engine::Point getGravity() const;

    // The simulation

    void runSimulation();
    void stopSimulation() { m_bRunning = false; }
    bool isSimulationRunning() const { return m_bRunning; }
    /// One fixed step while it runs, after which the actors follow their bodies. Called once a frame.
    void updateSimulation();

    // Actors

    /// The options that describe the node's present body.
    PhysicsBodyOpts getSpriteProperties(const SpriteObj* node) const;
    /// Gives the node a body at its place, in its size and with its turn.
    b2Body* addBody(SpriteObj* node, const PhysicsBodyOpts& options);
    /// Replaces the node's body, if it has one, and keeps its motion.
    void updateBody(SpriteObj* node, const PhysicsBodyOpts& options);
    /// As `updateBody`, but the new body is at rest.
    void resetBody(SpriteObj* node, const PhysicsBodyOpts& options);
    /// Does nothing for null or a node without a body.
    void removeBody(SpriteObj* node);
    void removeBody(b2Body* body);
    /// Move the body to its node's place, and give it its node's turn. The node calls these.
    void placeBody(b2Body& body, const SpriteObj& node);
    void turnBody(b2Body& body, const SpriteObj& node);
    b2Body* findBody(const SpriteObj* node) const;
    void updateFixture(SpriteObj* node, double density, double friction, double restitution);
    void updateType(SpriteObj* node, bool isStatic);
    /// These keep the value within what the simulation can bear. The body's mass stays as it is.
    static void setFixtureDensity(b2Fixture* fixture, double density);
    static void setFixtureFriction(b2Fixture* fixture, double friction);
    static void setFixtureRestitution(b2Fixture* fixture, double restitution);
    /// Works the mass out from the density. A body of density 0 weighs 1, so that it still falls.
    static void resetMass(b2Body* body);
    /// True as soon as their boxes overlap.
    bool isBodyTouching(const b2Body* first, const b2Body* second) const;

    // The edges

    void setStageDensity(double density) { m_edges.setDensity(density); }
    double getStageDensity() const { return m_edges.getDensity(); }
    void setStageFriction(double friction) { m_edges.setFriction(friction); }
    double getStageFriction() const { return m_edges.getFriction(); }
    void setStageRestitution(double restitution) { m_edges.setRestitution(restitution); }
    double getStageRestitution() const { return m_edges.getRestitution(); }
    void setStageActive(bool active) { m_edges.setActive(active); }
    bool isStageActive() const { return m_edges.isActive(); }

    // The tiles

    TileBodies& getTileBodies() { return *m_pTiles; }
    /// `area` is in stage coordinates.
    b2Body* addStaticBox(const engine::Rect& area, const BodyUserData& data, const PhysicsBodyOpts& options = {});

private:
    static constexpr double kDefaultScale = 30;

    /// Around `world`, in stage coordinates.
    void _buildEdges(const engine::Rect& world);
    void _followBody(SpriteObj& node);

    std::unique_ptr<World> m_pWorld;
    std::unique_ptr<TileBodies> m_pTiles;
    BodyGroup m_edges;
    double m_fScale = kDefaultScale;
    bool m_bRunning = false;
};

}
