#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {

// The count during destruction: a destructor may take and drop references without being run again.
constexpr int kDying = 1 << 30;

std::atomic<long> g_iLiveObjects = 0;

}

Object::Object() {
    g_iLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    g_iLiveObjects.fetch_sub(1, std::memory_order_relaxed);
    if (m_pAlive) *m_pAlive = false;
}

void Object::_destroy() const {
    m_iReferences = kDying;
    if (m_pAlive) *m_pAlive = false;
    delete this;
}

long Object::liveCount() {
    return g_iLiveObjects.load(std::memory_order_relaxed);
}

std::shared_ptr<const bool> Object::_aliveFlag() const {
    if (!m_pAlive) m_pAlive = std::make_shared<bool>(m_iReferences < kDying);
    return m_pAlive;
}

}
