/*
 * Keeps entries in a vector, found by scan or, once there are more than `kMaxScanned`, through an
 * index of positions. Stores only stamp an entry; `begin` sorts by stamp when needed. Whatever
 * moves entries must note a layout change and keep the index in step.
 */
#include "util/ValueTable.h"

#include <algorithm>

namespace runtime {

ValueTable::ValueTable(ValueTable&& other) noexcept
    : m_iFilter(other.m_iFilter),
      m_vEntries(std::move(other.m_vEntries)),
      m_positions(std::move(other.m_positions)),
      m_iLastStamp(other.m_iLastStamp) {
    // A moved-from vector need not be empty, so it is emptied explicitly.
    other.m_vEntries.clear();
    other._noteLayoutChange();
    _noteLayoutChange();
}

ValueTable& ValueTable::operator=(const ValueTable& other) {
    if (this == &other) return *this;
    // `m_iLayout` is not taken from `other`, as it records changes of this table.
    _noteLayoutChange();
    m_iFilter = other.m_iFilter;
    m_vEntries = other.m_vEntries;
    m_positions = other.m_positions;
    m_iLastStamp = other.m_iLastStamp;
    return *this;
}

ValueTable& ValueTable::operator=(ValueTable&& other) noexcept {
    if (this == &other) return *this;
    _noteLayoutChange();
    m_iFilter = other.m_iFilter;
    m_vEntries = std::move(other.m_vEntries);
    other.m_vEntries.clear();
    other._noteLayoutChange();
    m_positions = std::move(other.m_positions);
    m_iLastStamp = other.m_iLastStamp;
    return *this;
}

void ValueTable::erase(const Name& name) {
    // The name's bit stays in `m_iFilter`, since other names may share it; the price is a wasted
    // search.
    Entry* entry = _find(name);
    if (!entry) return;
    _noteLayoutChange();
    if (m_positions.inUse()) {
        // The last entry fills the gap. This comes before the erase below, which then also works
        // when the erased entry is itself the last.
        m_positions.map()[m_vEntries.back().name.id()] = static_cast<size_t>(entry - m_vEntries.data());
        m_positions.map().erase(name.id());
    }
    std::swap(*entry, m_vEntries.back());
    m_vEntries.pop_back();
}

std::vector<std::string> ValueTable::keys() const {
    std::vector<std::string> keys;
    keys.reserve(size());
    for (const Entry& entry : *this) keys.push_back(entry.name.str());
    return keys;
}

ValueTable ValueTable::makeCopy() const {
    ValueTable copy = *this;
    for (Entry& entry : copy.m_vEntries) entry.value = entry.value.makeCopy();
    return copy;
}

std::vector<ValueTable::Entry>::const_iterator ValueTable::begin() const {
    if (!std::ranges::is_sorted(m_vEntries, {}, &Entry::m_iStamp)) {
        _noteLayoutChange();
        std::ranges::sort(m_vEntries, {}, &Entry::m_iStamp);
        // The names are the same, so overwriting their positions suffices.
        if (m_positions.inUse()) _indexAll();
    }
    return m_vEntries.cbegin();
}

ValueTable::Entry* ValueTable::_findIndexed(const Name& name) const {
    const auto found = m_positions.map().find(name.id());
    return found == m_positions.map().end() ? nullptr : &m_vEntries[found->second];
}

void ValueTable::_append(const Name& name, BlockValue value) {
    _noteLayoutChange();
    m_iFilter |= _filterBit(name);
    // `size()` is the new entry's index only until the entry is appended.
    if (m_positions.inUse()) m_positions.map().emplace(name.id(), size());
    m_vEntries.emplace_back(name, std::move(value), ++m_iLastStamp);
    // The 17th entry brings the index, built for all at once.
    if (size() > kMaxScanned && !m_positions.inUse()) _indexAll();
}

void ValueTable::_indexAll() const {
    for (size_t i = 0; i < size(); ++i) m_positions.map()[m_vEntries[i].name.id()] = i;
}

}
