/*
 * Keeps a table from each text in use to its one record, which a new name looks up or creates. The
 * table holds plain pointers, so only names keep records alive.
 */
#include "util/Name.h"

#include <unordered_map>

#include "engine/core/Immortal.h"

namespace runtime {

struct Name::Records : std::unordered_map<std::string_view, Record*> {};

Name::Record::~Record() {
    // `text` still exists here, and the table's key is a view of it.
    engine::immortal<Records>().erase(text);
}

Name::Name(std::string_view text) {
    if (text.empty()) return;
    auto& records = engine::immortal<Records>();
    if (const auto found = records.find(text); found != records.end()) {
        m_pRecord = engine::CountedRef(found->second);
    } else {
        m_pRecord = engine::CountedRef<Record>::make(text);
        // The key must view the record's own text, as the caller's may end sooner.
        records.emplace(m_pRecord->text, m_pRecord.get());
    }
}

const std::string& Name::str() const {
    return m_pRecord ? m_pRecord->text : engine::immortal<const std::string>();
}

}
