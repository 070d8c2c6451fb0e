#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// One finger, or the mouse, at one moment. Tell touches apart by their id.
/// Locations are in world space (y up); those "in view" have their origin at the top left. Both are design units.
class Touch {
public:
    /// A finger that has just gone down at a point of the world.
    Touch(int id, Point location) : m_iId(id), m_location(location), m_previous(location), m_start(location) {}

    /// The lowest number that was free when the finger went down, so the first finger is 0.
    int getId() const { return m_iId; }

    Point getLocation() const { return m_location; }
    Point getPreviousLocation() const { return m_previous; }
    Point getStartLocation() const { return m_start; }
    Point getDelta() const { return m_location - m_previous; }

    Point getLocationInView() const { return _inView(m_location); }
    Point getPreviousLocationInView() const { return _inView(m_previous); }
    Point getStartLocationInView() const { return _inView(m_start); }

    /// The same finger a moment later.
    [[nodiscard]] Touch movedTo(Point location) const;

    /// How far a finger must travel before it counts as dragging: 7/160 inch, in design units.
    static float dragThreshold();
    /// The breadth of a fingertip, a quarter inch, in design units.
    static float fingerWidth();

private:
    static Point _inView(Point location);
    static float _unitsPerInch();

    int m_iId;
    Point m_location;
    Point m_previous;
    Point m_start;
};

using Touches = std::vector<Touch>;

}
