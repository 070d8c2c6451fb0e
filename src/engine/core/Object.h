#pragma once

#include <memory>

namespace engine {

/// The base of everything that is reference counted. Hold one with `Ref`, watch one with `WeakRef`.
///
/// The count is not atomic: an object belongs to one thread at a time. An object that is a member or lies on the
/// stack keeps its first reference for good, so a `Ref` to it never deletes it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int referenceCount() const { return m_iReferences; }
    /// How many objects exist now, on all threads: what a round of work that keeps nothing leaves unchanged.
    static long liveCount();

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class WeakRef;

    void retain() const { ++m_iReferences; }
    void release() const {
        if (--m_iReferences == 0) _destroy();
    }

    void _destroy() const;
    std::shared_ptr<const bool> _aliveFlag() const;

    mutable int m_iReferences = 1;
    mutable std::shared_ptr<bool> m_pAlive;  // made for the first weak reference
};

}
