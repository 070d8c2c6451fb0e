#pragma once

#include "util/JsonUtils.h"

namespace data {

/// Changes single keys of a "summary.json", so that the lists show a local change before the next sync.
/// No edit adds a key or changes its type.
class ProjectSummary {
public:
    bool read(std::string_view path);
    /// Whole or not at all. Refuses unless the last `read` succeeded.
    bool write(std::string_view path) const;

    void removeDifficulty();
    void removeNotes();
    void markAsUnpublished();
    void rename(std::string_view name);

private:
    util::JsonDocument m_document;
    bool m_bRead = false;
};

}
