/*
 * Links each thread's pools into a stack through a thread-local pointer, so nested pools must die
 * in the reverse order of their making.
 */
#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {

thread_local AutoreleasePool* t_pInnermost = nullptr;

}

AutoreleasePool::AutoreleasePool() : m_pOuter(std::exchange(t_pInnermost, this)) {}

AutoreleasePool::~AutoreleasePool() {
    drain();
    t_pInnermost = m_pOuter;
}

AutoreleasePool& AutoreleasePool::current() {
    if (!t_pInnermost) {
        thread_local AutoreleasePool outermost;
        t_pInnermost = &outermost;
    }
    return *t_pInnermost;
}

void AutoreleasePool::drain() {
    // A destructor may autorelease further objects.
    while (!m_vObjects.empty()) {
        // Taken out of the vector first, so the vector is whole again when `last` lets go.
        const Ref<const Object> last = std::move(m_vObjects.back());
        m_vObjects.pop_back();
    }
}

}
