#include "widgets/scroll/RefreshHold.h"

#include <utility>

#include "engine/scene/Node.h"

namespace appui {

bool RefreshHold::hold(engine::Node& list, const std::function<bool()>& isPressed, bool keepFromEnd, Refresh refresh) {
    if (!isPressed()) return false;
    // What a list that left its screen held went with its timer.
    const bool waiting = list.isScheduled(m_sTimer);
    m_keepFromEnd = (!waiting || m_keepFromEnd.value_or(true)) && keepFromEnd;
    m_refresh = std::move(refresh);
    if (waiting) return true;
    // The list owns the timer, so a list that has left its screen runs nothing; its screen rebuilds it on coming back.
    list.schedule(m_sTimer, [this, &list, isPressed](float) {
        if (isPressed()) return;
        list.unschedule(m_sTimer);
        const bool keep = *std::exchange(m_keepFromEnd, std::nullopt);
        if (const Refresh refresh = std::exchange(m_refresh, nullptr)) refresh(keep);
    });
    return true;
}

}
