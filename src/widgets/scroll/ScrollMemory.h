#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine {
class ScrollView;
}

namespace appui {

class BackStackState;

/// Keeps the user's place in a list while its content is rebuilt, and while its screen is in the back stack.
class ScrollMemory {
public:
    static void save(const engine::ScrollView& view, BackStackState& state);
    /// Holds the saved place, if `state` has one, for the next `endRefresh` that does not keep from the end.
    void restore(const BackStackState* state);
    bool hasSavedPlace() const { return m_savedOffset.has_value(); }
    /// Goes to the held place now, and forgets it.
    void applySavedPlace(engine::ScrollView& view);

    /// With `keepFromEnd`, the top of a vertical list and the right end of a horizontal one stay where they are.
    void startRefresh(const engine::ScrollView& view, bool keepFromEnd);
    void endRefresh(engine::ScrollView& view);

private:
    std::optional<float> m_savedOffset;
    std::optional<engine::Point> m_distanceFromEnd;
};

}
