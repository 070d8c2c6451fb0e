#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

/// An owning reference to an `Object`. It converts to and from a raw pointer, which only borrows.
///
/// `T` need be complete only where a pointer is put in, so a header can hold a `Ref` to a forward-declared class.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : Ref(target, target) {}
    Ref(const Ref& other) : Ref(other.m_pTarget, other.m_pCounted) {}
    Ref(Ref&& other) noexcept { swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.m_pTarget, other.m_pCounted) {}

    ~Ref() {
        if (m_pCounted) m_pCounted->release();
    }

    /// The old target is let go last, so it may be the new one's owner, or the new one itself.
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    /// Constructs a `T` and holds its only reference.
    template <class... Args>
    static Ref make(Args&&... args) {
        Ref ref;
        ref.m_pTarget = new T(std::forward<Args>(args)...);
        ref.m_pCounted = ref.m_pTarget;
        return ref;
    }

    T* get() const { return m_pTarget; }
    T* operator->() const { return m_pTarget; }
    T& operator*() const { return *m_pTarget; }
    operator T*() const { return m_pTarget; }

    void reset() { Ref().swap(*this); }
    void swap(Ref& other) noexcept {
        std::swap(m_pTarget, other.m_pTarget);
        std::swap(m_pCounted, other.m_pCounted);
    }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class WeakRef;

    Ref(T* target, const Object* counted) : m_pTarget(target), m_pCounted(counted) {
        if (m_pCounted) m_pCounted->retain();
    }

    T* m_pTarget = nullptr;
    const Object* m_pCounted = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Constructs a `T` with no `init` and no autorelease pool.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>::make(std::forward<Args>(args)...);
}

}
