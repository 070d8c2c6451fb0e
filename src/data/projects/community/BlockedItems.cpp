/*
 * Keeps a short list of ids in one preference as comma-joined text, which is rewritten whole after
 * each change.
 */
#include "data/projects/community/BlockedItems.h"

#include <algorithm>

#include "data/storage/Prefs.h"
#include "util/text/Text.h"

namespace data {

namespace {

constexpr size_t kMaxBlocked = 15;

}

void BlockedItems::block(std::string_view id) {
    m_vIds.emplace_back(id);
    // Ids arrive one at a time, so dropping one keeps a full list at its limit: the 16th pushes
    // out the oldest.
    if (m_vIds.size() > kMaxBlocked) m_vIds.erase(m_vIds.begin());
    serializeAndPersist();
}

bool BlockedItems::isBlocked(std::string_view id) const {
    return std::ranges::find(m_vIds, id) != m_vIds.end();
}

void BlockedItems::clear() {
    m_vIds.clear();
    serializeAndPersist();
}

void BlockedItems::loadAndDeserialize() {
    m_vIds = runtime::Utils::split(Prefs::prefs()->getValue(m_sKey), ",");
    // An empty preference is no id, and takes none of the places.
    std::erase(m_vIds, std::string());
}

void BlockedItems::serializeAndPersist() const {
    Prefs::prefs()->setValue(m_sKey, runtime::Utils::join(m_vIds, ","));
}

}
