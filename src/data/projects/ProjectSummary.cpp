/*
 * Holds one JSON document between read and write; the edits change only the copy in memory, so
 * they are lost without a final write.
 */
#include "data/projects/ProjectSummary.h"

namespace data {

using util::JsonUtils;

bool ProjectSummary::read(std::string_view path) {
    m_bRead = JsonUtils::readUnencrypted(m_document, path);
    return m_bRead;
}

bool ProjectSummary::write(std::string_view path) const {
    return m_bRead && JsonUtils::write(m_document, path);
}

void ProjectSummary::removeDifficulty() {
    // Members can only be erased from an object, so any other document, such as a fresh null one,
    // is left alone.
    if (m_document.IsObject()) m_document.EraseMember("difficulty");
}

void ProjectSummary::removeNotes() {
    if (m_document.IsObject()) m_document.EraseMember("hasNotes");
}

void ProjectSummary::markAsUnpublished() {
    util::JsonValue* published = JsonUtils::find(m_document, "isPublished");
    if (published && published->IsBool()) published->SetBool(false);
}

void ProjectSummary::rename(std::string_view name) {
    JsonUtils::updateString(m_document, "name", name, m_document.GetAllocator());
}

}
