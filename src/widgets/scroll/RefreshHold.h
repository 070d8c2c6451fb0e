#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace appui {

/// Holds back the rebuild of a list while a finger is on one of its items. Rebuilt under the finger, the item would be
/// gone by the time the finger lifts, and the tap with it; a list that comes in from the service often lands then.
class RefreshHold {
public:
    /// Rebuilds the list; `keepFromEnd` as for the list's `startRefresh`.
    using Refresh = std::function<void(bool keepFromEnd)>;

    /// `name` tells the holds of one list apart.
    explicit RefreshHold(std::string_view name = "held refresh") : m_sTimer(name) {}

    /// False when `isPressed()` is false: rebuild now. Otherwise keeps `refresh`, in place of one held before, and
    /// `list` runs it on its first frame with no finger on an item, keeping the place only if every refresh held
    /// meanwhile would have kept it.
    bool hold(engine::Node& list, const std::function<bool()>& isPressed, bool keepFromEnd, Refresh refresh);

private:
    std::string m_sTimer;
    Refresh m_refresh;
    std::optional<bool> m_keepFromEnd;
};

}
