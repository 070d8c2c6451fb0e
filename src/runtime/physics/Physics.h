#pragma once

#include "engine/core/Geometry.h"
#include "runtime/physics/PhysicsBodyOpts.h"

class b2Body;
class b2Fixture;
class b2World;

namespace runtime {

class SpriteObj;

/// The one world of rigid bodies: one for each actor, four edges around the stage, and the tiles.
/// Contacts are recorded on the actors and start their collision scripts.
///
/// The world measures in metres, with y pointing down as on the stage.
class Physics {
public:
    static Physics* sharedInstance();

    b2World& getWorld();
    /// Stops, destroys every body and restores the gravity. The scale stays.
    void reset();
    /// Rebuilds the edges and the tiles for the present size of the stage or its map.
    void updateWorld();

    /// Pixels for each metre. Setting it rebuilds every body; anything but a positive number gives the default.
    void setScale(double scale);
    double getScale() const;
    void updateGravity(double x, double y);
    engine::Point getGravity() const;

    // The simulation

    void runSimulation();
    void stopSimulation();
    bool isSimulationRunning() const;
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
    b2Body* findBody(const SpriteObj* node) const;
    void updateFixture(SpriteObj* node, double density, double friction, double restitution);
    void updateType(SpriteObj* node, bool isStatic);
    /// The body's mass stays as it is.
    static void setFixtureDensity(b2Fixture* fixture, double density);
    /// True as soon as their boxes overlap.
    bool isBodyTouching(const b2Body* first, const b2Body* second) const;

    // The edges

    void setStageDensity(double density);
    double getStageDensity() const;
    void setStageFriction(double friction);
    double getStageFriction() const;
    void setStageRestitution(double restitution);
    double getStageRestitution() const;
    void setStageActive(bool active);
    bool isStageActive() const;
};

}
