#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Geometry.h"
#include "runtime/physics/BodyUserData.h"

namespace runtime {

/// The Box2D world, made fit for standing still: bodies can be made and moved for hours without a step.
class World : private b2ContactListener {
public:
    /// Two bodies have begun to touch.
    struct Contact {
        BodyUserData first;
        BodyUserData second;
        engine::Point normal;
    };

    World();

    b2World& box2d() { return m_world; }
    static const BodyUserData* userDataOf(b2Body* body);

    b2Body* createBody(b2BodyDef definition, const b2Shape& shape, const BodyUserData& data);
    void moveBody(b2Body& body, b2Vec2 position, float angle);
    /// The contacts are given afterwards, since the world is locked while it finds them.
    std::vector<Contact> step(float seconds);

private:
    void BeginContact(b2Contact* contact) override;
    void _countMove();

    b2World m_world;
    std::vector<Contact> m_vBegun;
    int m_iQueuedMoves = 0;
    bool m_bDroppedMoves = false;
};

}
