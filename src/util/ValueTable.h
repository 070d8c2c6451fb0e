#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "util/BlockValue.h"
#include "util/Name.h"

namespace runtime {

/// Values by name: the variables or lists of an actor, the locals of a script, the entries of an object.
/// It iterates in the order of last store. A copy shares the values' lists and objects; `makeCopy` does not.
///
///     for (const auto& entry : table) print(entry.name.str(), entry.value);
class ValueTable {
public:
    class Entry {
    public:
        Entry(Name name, BlockValue value, uint64_t stamp)
            : name(std::move(name)), value(std::move(value)), m_iStamp(stamp) {}

        Name name;
        BlockValue value;

    private:
        friend class ValueTable;
        uint64_t m_iStamp;  // when it was last stored; sorting waits until somebody iterates
    };

    ValueTable() = default;
    ValueTable(const ValueTable&) = default;
    ValueTable(ValueTable&& other) noexcept;
    ValueTable& operator=(const ValueTable& other);
    ValueTable& operator=(ValueTable&& other) noexcept;
    ~ValueTable() {
        if (!empty()) noteChange();
    }

    /// Counts the changes of all tables that add, take away or move entries, and the tables with entries that end
    /// or are assigned: as long as it stays the same, an entry that `findEntry` gave is where it was, and a name that a
    /// table lacked it still lacks. Values stored under names that are there already do not count.
    static uint64_t changes() { return s_iChanges.load(std::memory_order_relaxed); }
    /// Counts one change, also for a holder that puts other tables in the place of its own.
    static void noteChange() { s_iChanges.store(changes() + 1, std::memory_order_relaxed); }
    /// The count of `changes` when this table last gained, lost or moved entries: while it stays the same, each
    /// name is at the index where it was.
    uint64_t layout() const { return m_iLayout; }

    /// Null when there is none. Good until the table is next changed or iterated.
    const BlockValue* find(const Name& name) const {
        const Entry* entry = _find(name);
        return entry ? &entry->value : nullptr;
    }
    /// As `find`, the entry itself; good as long as `changes` stays the same.
    Entry* findEntry(const Name& name) { return _find(name); }
    bool contains(const Name& name) const { return _find(name) != nullptr; }
    /// Nil when there is none.
    BlockValue get(const Name& name) const {
        const BlockValue* value = find(name);
        return value ? *value : BlockValue();
    }

    /// Storing a different value under a name moves the name to the end.
    void set(const Name& name, BlockValue value) {
        if (!replace(name, value)) _append(name, std::move(value));
    }
    /// As `set`, but only for a name that is there already.
    bool replace(const Name& name, const BlockValue& value) {
        Entry* entry = _find(name);
        if (entry) replaceAt(*entry, value);
        return entry != nullptr;
    }
    /// As `replace`, into one of this table's entries that `findEntry` gave.
    /// True when the value changed, and with it the entry's place in the order of stores.
    bool replaceAt(Entry& entry, const BlockValue& value) {
        if (entry.value.isSame(value)) return false;
        entry.m_iStamp = ++m_iLastStamp;
        entry.value = value;
        return true;
    }
    /// For code that changed an entry's value in place: the entry becomes the last stored.
    void noteStoreAt(Entry& entry) { entry.m_iStamp = ++m_iLastStamp; }
    void erase(const Name& name);

    /// For a table that is filled again and again with the same names in the same order, as a call's arguments are:
    /// whether the entry stored `index`th has `name`, and then storing under it as `set` would store into a table
    /// just filled up to there. `releaseValues` lets the values go and keeps the names for the next filling.
    bool hasAt(size_t index, const Name& name) const {
        return index < m_vEntries.size() && m_vEntries[index].name == name;
    }
    void storeAt(size_t index, BlockValue value) {
        Entry& entry = m_vEntries[index];
        entry.m_iStamp = ++m_iLastStamp;
        entry.value = std::move(value);
    }
    void releaseValues() {
        for (Entry& entry : m_vEntries) entry.value = {};
    }
    void clear() {
        if (!empty()) _noteLayoutChange();
        m_vEntries.clear();
        m_positions.clear();
        m_iFilter = 0;
    }

    size_t size() const { return m_vEntries.size(); }
    bool empty() const { return m_vEntries.empty(); }
    std::vector<std::string> keys() const;
    ValueTable makeCopy() const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const { return m_vEntries.cend(); }

private:
    /// Up to this many entries a scan beats the index.
    static constexpr size_t kMaxScanned = 16;

    /// Where each name is, by its id. It takes no memory while it is empty.
    class Positions {
    public:
        Positions() = default;
        Positions(const Positions& other) : m_pMap(other.m_pMap ? std::make_unique<Map>(*other.m_pMap) : nullptr) {}
        Positions(Positions&&) = default;
        Positions& operator=(Positions other) noexcept {
            m_pMap.swap(other.m_pMap);
            return *this;
        }

        using Map = std::unordered_map<uintptr_t, size_t>;
        Map& map() { return m_pMap ? *m_pMap : *(m_pMap = std::make_unique<Map>()); }
        bool inUse() const { return m_pMap != nullptr; }
        void clear() { m_pMap.reset(); }

    private:
        std::unique_ptr<Map> m_pMap;
    };

    void _noteLayoutChange() const {
        noteChange();
        m_iLayout = changes();
    }
    static uint64_t _filterBit(const Name& name) { return uint64_t{1} << (name.id() % 64); }

    Entry* _find(const Name& name) const {
        if (!(m_iFilter & _filterBit(name))) return nullptr;
        if (m_positions.inUse()) return _findIndexed(name);
        for (Entry& entry : m_vEntries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    Entry* _findIndexed(const Name& name) const;
    void _append(const Name& name, BlockValue value);
    void _indexAll() const;

    static inline std::atomic<uint64_t> s_iChanges = 1;  // a cache that has never looked holds 0

    uint64_t m_iFilter = 0;  // a bit for every name stored, so that most misses cost one test
    mutable std::vector<Entry> m_vEntries;
    mutable Positions m_positions;
    uint64_t m_iLastStamp = 0;
    mutable uint64_t m_iLayout = 0;
};

}
