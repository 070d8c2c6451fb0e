#pragma once

#include <vector>

class b2Body;

namespace runtime {

/// Bodies that the blocks treat as one thing: the stage's edges, or the tiles of a set. Setters reach them all, and
/// the first answers for them. An empty group has the default values and is not active.
class BodyGroup {
public:
    BodyGroup() = default;
    explicit BodyGroup(std::vector<b2Body*> bodies) : m_vBodies(std::move(bodies)) {}

    const std::vector<b2Body*>& getBodies() const { return m_vBodies; }

    void setDensity(double density);
    double getDensity() const;
    void setFriction(double friction);
    double getFriction() const;
    void setRestitution(double restitution);
    double getRestitution() const;
    void setActive(bool active);
    bool isActive() const;

private:
    std::vector<b2Body*> m_vBodies;
};

}
