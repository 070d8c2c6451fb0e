#include "engine/core/Object.h"

namespace engine {

namespace {

// The count during destruction: a destructor may take and drop references without being run again.
constexpr int kDying = 1 << 30;

}

Object::~Object() {
    if (m_pAlive) *m_pAlive = false;
}

void Object::_destroy() const {
    m_iReferences = kDying;
    if (m_pAlive) *m_pAlive = false;
    delete this;
}

std::shared_ptr<const bool> Object::_aliveFlag() const {
    if (!m_pAlive) m_pAlive = std::make_shared<bool>(m_iReferences < kDying);
    return m_pAlive;
}

}
