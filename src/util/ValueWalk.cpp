/*
 * Marks a collection's payload as on the path while its visit lasts and unmarks it after, so
 * meeting it inside itself is refused, while meeting it again elsewhere only uses up an allowance.
 */
#include "util/ValueWalk.h"

namespace runtime {

namespace {

/// What entering a collection costs beside its items, counted in items.
constexpr size_t kCollectionCost = 8;

}

ValueWalk::Visit::~Visit() {
    if (m_pWalk) --m_pWalk->m_iDepth;
    if (m_pOnPath) *m_pOnPath = false;
}

ValueWalk::Visit ValueWalk::enter(const BlockValue& collection) {
    if (m_iDepth >= kMaxDepth) return {nullptr, nullptr};

    const auto [met, isNew] = m_onPath.try_emplace(collection.m_pPayload.get(), false);
    // The reference and the pointer made from it stay valid, since unordered_map never moves its
    // elements.
    bool& onPath = met->second;
    if (onPath) return {nullptr, nullptr};
    if (!isNew) {
        m_iRepeatedItems += kCollectionCost + static_cast<size_t>(collection.getInteger());
        if (m_iRepeatedItems > BlockValue::kMaxItems) return {nullptr, nullptr};
    }
    onPath = true;
    ++m_iDepth;
    return {this, &onPath};
}

}
