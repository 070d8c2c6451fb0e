#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

/// A reference that becomes null when its target dies.
///
/// `T` may also be a listener interface. A listener that is an `Object` is watched; any other must outlive the
/// reference, as with a raw pointer.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : m_pTarget(target), m_pCounted(_asObject(target)) {
        if (m_pCounted) m_pAlive = m_pCounted->_aliveFlag();
    }
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& target) : WeakRef(target.get()) {}

    T* get() const { return !m_pAlive || *m_pAlive ? m_pTarget : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    /// The target, kept alive for as long as the result is; null when it has died.
    Ref<T> lock() const { return get() ? Ref<T>(m_pTarget, m_pCounted) : Ref<T>(); }

    void reset() { *this = WeakRef(); }

private:
    static const Object* _asObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    T* m_pTarget = nullptr;
    const Object* m_pCounted = nullptr;
    std::shared_ptr<const bool> m_pAlive;
};

template <class T>
WeakRef(T*) -> WeakRef<T>;

}
