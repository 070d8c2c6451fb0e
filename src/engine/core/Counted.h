#pragma once

#include <utility>

namespace engine {

/// The lightest counted base, for data behind a value type: no virtual table and no weak references, held by a
/// `CountedRef` of one word. Everything else derives from `Object`. The count is not atomic.
class Counted {
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    int referenceCount() const { return m_iReferences; }

protected:
    ~Counted() = default;

private:
    template <class T>
    friend class CountedRef;

    int m_iReferences = 0;
};

/// An owning reference to a `Counted`. The last one destroys the target as a `T`.
template <class T>
class CountedRef {
public:
    CountedRef() = default;
    /// Shares a target that came from `make`.
    explicit CountedRef(T* target) : m_pTarget(target) {
        if (m_pTarget) ++m_pTarget->m_iReferences;
    }
    CountedRef(const CountedRef& other) : CountedRef(other.m_pTarget) {}
    CountedRef(CountedRef&& other) noexcept : m_pTarget(std::exchange(other.m_pTarget, nullptr)) {}

    ~CountedRef() {
        if (m_pTarget && --m_pTarget->m_iReferences == 0) _destroy(m_pTarget);
    }

    /// The old target is let go last, so it may be the new one's owner, or the new one itself.
    CountedRef& operator=(CountedRef other) noexcept {
        std::swap(m_pTarget, other.m_pTarget);
        return *this;
    }

    template <class Derived = T, class... Args>
    static CountedRef make(Args&&... args) {
        return CountedRef(new Derived(std::forward<Args>(args)...));
    }

    T* get() const { return m_pTarget; }
    T* operator->() const { return m_pTarget; }
    T& operator*() const { return *m_pTarget; }
    explicit operator bool() const { return m_pTarget != nullptr; }
    bool operator==(const CountedRef&) const = default;

private:
    [[gnu::noinline]] static void _destroy(T* target) { delete target; }

    T* m_pTarget = nullptr;
};

}
