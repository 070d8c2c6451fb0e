/*
 * Wraps the Box2D world so that changes between steps don't pile up, and gathers the contacts that
 * begin during a step. Creating and moving bodies both feed one counter, which a step sets back to
 * zero.
 */
#include "runtime/physics/World.h"

#include <bit>
#include <utility>

namespace runtime {
namespace {

constexpr int kIterations = 10;
constexpr int kMaxQueuedMoves = 2048;

struct PairIgnorer {
    template <class Proxy>
    void AddPair(Proxy*, Proxy*) {}
};

}

World::World() : m_world(b2Vec2(0, 0)) {
    m_world.SetContactListener(this);
}

const BodyUserData* World::userDataOf(b2Body* body) {
    return std::bit_cast<const BodyUserData*>(body->GetUserData().pointer);
}

b2Body* World::createBody(b2BodyDef definition, const b2Shape& shape, const BodyUserData& data) {
    // Only the address is stored, so `data` must outlive the body or at least its last contact.
    definition.userData.pointer = std::bit_cast<uintptr_t>(&data);
    b2Body* body = m_world.CreateBody(&definition);
    body->CreateFixture(&shape, 0);
    _countMove();
    return body;
}

void World::moveBody(b2Body& body, b2Vec2 position, float angle) {
    body.SetTransform(position, angle);
    _countMove();
}

// Box2D queues every new or moved body until its next step, and searches that queue whenever one is destroyed. So a
// long queue is dropped, and the next step looks at all bodies instead.
void World::_countMove() {
    // The 2048th change since the last step or drop empties the queue. The pairs found then go to
    // the ignorer and are lost, hence the flag.
    if (++m_iQueuedMoves < kMaxQueuedMoves) return;
    PairIgnorer ignorer;
    const_cast<b2BroadPhase&>(m_world.GetContactManager().m_broadPhase).UpdatePairs(&ignorer);
    m_iQueuedMoves = 0;
    m_bDroppedMoves = true;
}

std::vector<World::Contact> World::step(float seconds) {
    if (std::exchange(m_bDroppedMoves, false)) {
        for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) {
            // Refiltering puts the body's first fixture back in the queue, so that the dropped
            // pairs are found again. Static bodies can be left out, since two of them never
            // collide.
            if (body->GetType() != b2_staticBody) body->GetFixtureList()->Refilter();
        }
    }
    m_iQueuedMoves = 0;
    m_world.Step(seconds, kIterations, kIterations);
    return std::exchange(m_vBegun, {});
}

void World::BeginContact(b2Contact* contact) {
    b2WorldManifold manifold{};
    contact->GetWorldManifold(&manifold);
    const auto side = [](b2Fixture* fixture) {
        const BodyUserData* data = userDataOf(fixture->GetBody());
        // Copied, so that the list holds no pointers into bodies that may be gone when it is read.
        return data ? *data : BodyUserData();
    };
    m_vBegun.push_back(
        {side(contact->GetFixtureA()), side(contact->GetFixtureB()), {manifold.normal.x, manifold.normal.y}});
}

}
