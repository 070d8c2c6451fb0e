/*
 * Hands surface values and the enabled state to each Box2D body of a group and reads them back
 * from the first. The surface setters go through `Physics`, which limits the values, so a getter
 * can return another number than was set.
 */
#include "runtime/physics/BodyGroup.h"

#include <box2d/box2d.h>

#include "runtime/physics/Physics.h"

namespace runtime {

void BodyGroup::setDensity(double density) {
    for (b2Body* body : m_vBodies) Physics::setFixtureDensity(body->GetFixtureList(), density);
}

double BodyGroup::getDensity() const {
    // The first body must have a fixture. For an empty group, a fresh `PhysicsBodyOpts` supplies
    // the number.
    return m_vBodies.empty() ? PhysicsBodyOpts().density : m_vBodies.front()->GetFixtureList()->GetDensity();
}

void BodyGroup::setFriction(double friction) {
    for (b2Body* body : m_vBodies) Physics::setFixtureFriction(body->GetFixtureList(), friction);
}

double BodyGroup::getFriction() const {
    return m_vBodies.empty() ? PhysicsBodyOpts().friction : m_vBodies.front()->GetFixtureList()->GetFriction();
}

void BodyGroup::setRestitution(double restitution) {
    for (b2Body* body : m_vBodies) Physics::setFixtureRestitution(body->GetFixtureList(), restitution);
}

double BodyGroup::getRestitution() const {
    return m_vBodies.empty() ? PhysicsBodyOpts().restitution : m_vBodies.front()->GetFixtureList()->GetRestitution();
}

void BodyGroup::setActive(bool active) {
    for (b2Body* body : m_vBodies) body->SetEnabled(active);
}

bool BodyGroup::isActive() const {
    return !m_vBodies.empty() && m_vBodies.front()->IsEnabled();
}

}
