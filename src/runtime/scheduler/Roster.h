#pragma once

#include <algorithm>
#include <vector>

namespace runtime {

/// An ordered set that may change while it is being walked.
template <class T>
class Roster {
public:
    const std::vector<T>& items() const { return m_vItems; }
    bool empty() const { return m_vItems.empty(); }
    bool contains(const T& item) const { return std::find(m_vItems.begin(), m_vItems.end(), item) != m_vItems.end(); }

    void add(T item) {
        if (!contains(item)) m_vItems.push_back(std::move(item));
    }
    void removeIf(const auto& predicate) { m_iRemovals += std::erase_if(m_vItems, predicate); }
    void remove(const T& item) {
        removeIf([&](const T& each) { return each == item; });
    }
    void clear() {
        removeIf([](const T&) { return true; });
    }

    /// Visits what is there now, skipping whatever is removed meanwhile.
    void forEach(const auto& visit) const {
        const size_t removals = m_iRemovals;
        for (const T& item : std::vector(m_vItems)) {
            if (m_iRemovals == removals || contains(item)) visit(item);
        }
    }

    /// Counts the items removed so far, so that a walk may tell that none were.
    size_t removals() const { return m_iRemovals; }

private:
    std::vector<T> m_vItems;
    size_t m_iRemovals = 0;
};

}
