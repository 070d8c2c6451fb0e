#pragma once

// Reference-counted containers for data whose types are known only at run time.
// Where the type is known, `std::vector<Ref<T>>` and `OrderedMap<T>` say more.

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/OrderedMap.h"

namespace engine {

/// A plain value as an object. Boxes are told apart by type.
template <class Value>
class Box : public Object {
public:
    static Box* create(Value value) { return engine::create<Box>(std::move(value)); }
    explicit Box(Value value) : m_value(std::move(value)) {}

    const Value& getValue() const { return m_value; }

private:
    Value m_value;
};

using String = Box<std::string>;
using Integer = Box<int>;
using Float = Box<float>;
using Double = Box<double>;
using Bool = Box<bool>;

/// The value in `object` when it is a box of that type, else `fallback`.
template <class Value>
Value unbox(const Object* object, Value fallback = {}) {
    const auto* box = dynamic_cast<const Box<Value>*>(object);
    return box ? box->getValue() : fallback;
}

/// A list of objects.
class Array : public Object {
public:
    static Array* create() { return engine::create<Array>(); }

    size_t count() const { return m_vObjects.size(); }
    /// Null past the end.
    Object* objectAtIndex(size_t index) const { return index < count() ? m_vObjects[index].get() : nullptr; }
    void addObject(Ref<Object> object) { m_vObjects.push_back(std::move(object)); }
    void removeObject(const Object* object) { std::erase(m_vObjects, object); }
    void removeAllObjects() { m_vObjects.clear(); }

    auto begin() const { return m_vObjects.begin(); }
    auto end() const { return m_vObjects.end(); }

private:
    std::vector<Ref<Object>> m_vObjects;
};

/// Objects by text key, iterated in storing order.
class Dictionary : public Object {
public:
    static Dictionary* create() { return engine::create<Dictionary>(); }

    /// Storing a different object under a key moves the key to the end; storing the same one changes nothing.
    void setObject(std::string_view key, Ref<Object> object) {
        if (object != objectForKey(key)) m_entries.set(key, std::move(object));
    }
    Object* objectForKey(std::string_view key) const {
        const Ref<Object>* object = m_entries.find(key);
        return object ? object->get() : nullptr;
    }
    void removeObjectForKey(std::string_view key) { m_entries.erase(key); }
    void removeAllObjects() { m_entries.clear(); }

    size_t count() const { return m_entries.size(); }
    std::vector<std::string> allKeys() const { return m_entries.keys(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    OrderedMap<Ref<Object>> m_entries;
};

}
