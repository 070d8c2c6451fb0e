/*
 * Holds handlers weakly, so registering one does not keep it alive, and calls them from a copy of
 * the list.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {

/// Handlers in the order of registration. They may be added, removed or destroyed while they are being called.
template <class Handler>
class HandlerList {
public:
    void add(Handler* handler) {
        if (!_contains(handler)) m_vHandlers.emplace_back(handler);
    }
    void remove(const Handler* handler) {
        // Also drops entries whose handler has died.
        std::erase_if(m_vHandlers, [&](const WeakRef<Handler>& other) { return !other || other == handler; });
    }

    template <class Visit>
    void forEach(Visit visit) const {
        for (const WeakRef<Handler>& weak : std::vector(m_vHandlers)) {
            // The lock keeps a handler alive through its own call. The second test skips one that
            // an earlier handler removed; one added meanwhile is not in the copy and waits for the
            // next round.
            if (const Ref<Handler> handler = weak.lock(); handler && _contains(handler)) visit(*handler);
        }
    }

private:
    bool _contains(const Handler* handler) const {
        return std::ranges::any_of(m_vHandlers, [&](const WeakRef<Handler>& other) { return other == handler; });
    }

    std::vector<WeakRef<Handler>> m_vHandlers;
};

}
