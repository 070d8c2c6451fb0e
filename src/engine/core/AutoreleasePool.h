#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// Keeps objects alive until it is drained. Pools nest, each thread has its own, and `autorelease` uses the innermost.
///
/// The director drains the main thread's outermost pool at the end of every frame. Put a pool on the stack around
/// work that makes many temporaries.
class AutoreleasePool {
public:
    AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    /// The calling thread's innermost pool. There always is one.
    static AutoreleasePool& current();

    void add(Ref<const Object> object) { m_vObjects.push_back(std::move(object)); }
    void drain();

private:
    AutoreleasePool* m_pOuter;
    std::vector<Ref<const Object>> m_vObjects;
};

/// Keeps `object` alive until the current pool is drained, at the latest at the end of the frame.
template <class T>
T* autorelease(T* object) {
    if (object) AutoreleasePool::current().add(object);
    return object;
}

template <class T>
T* autorelease(const Ref<T>& object) {
    return autorelease(object.get());
}

/// Makes an autoreleased `T` and calls its public `init` with `args`. Null when `init` answers false.
/// When no `init` takes `args` they go to the constructor, and `init()` is called if there is one.
template <class T, class... Args>
T* create(Args&&... args) {
    if constexpr (requires(T & object) { T(), object.init(std::forward<Args>(args)...); }) {
        const Ref<T> object = makeRef<T>();
        return object->init(std::forward<Args>(args)...) ? autorelease(object) : nullptr;
    } else {
        const Ref<T> object = makeRef<T>(std::forward<Args>(args)...);
        if constexpr (requires { object->init(); }) {
            if (!object->init()) return nullptr;
        }
        return autorelease(object);
    }
}

}
