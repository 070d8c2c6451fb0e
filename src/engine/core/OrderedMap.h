#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Values by text key, iterated in the order in which they were last stored.
/// Looking up, storing and removing take constant time, and an entry keeps its address until it is removed.
template <class Value>
class OrderedMap {
public:
    using Entry = std::pair<const std::string, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) { _setAll(entries); }
    OrderedMap(const OrderedMap& other) { _setAll(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
        return *this;
    }

    /// Stores `value` and moves its key to the end.
    Value& set(std::string_view key, Value value) {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            m_entries.splice(m_entries.end(), m_entries, found->second);
            std::swap(found->second->second, value);
            return found->second->second;
        }
        const auto entry = m_entries.emplace(m_entries.end(), key, std::move(value));
        m_index.emplace(entry->first, entry);
        return entry->second;
    }

    /// The value under `key`, or null. Changing it through the pointer leaves the order alone.
    Value* find(std::string_view key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->second;
    }
    const Value* find(std::string_view key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->second;
    }
    bool contains(std::string_view key) const { return m_index.contains(key); }

    bool erase(std::string_view key) {
        const auto found = m_index.find(key);
        if (found == m_index.end()) return false;
        // The value dies only once the map is whole again: its destructor may look at the map.
        std::list<Entry> removed;
        removed.splice(removed.end(), m_entries, found->second);
        m_index.erase(found);
        return true;
    }
    void clear() { *this = OrderedMap(); }

    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        keys.reserve(size());
        for (const Entry& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    void _setAll(const auto& entries) {
        for (const auto& [key, value] : entries) set(key, value);
    }

    std::list<Entry> m_entries;
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator> m_index;  // views of the entries' keys
};

}
