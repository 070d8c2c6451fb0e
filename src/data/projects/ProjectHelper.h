#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "util/JsonUtils.h"

namespace data {

class CourseModuleProject;
class ProjectItem;

/// Changes a few keys of a project's document without loading the project: `read`, edit, `write`.
///
/// The project is the document's "project" object or else the document itself, but "metadata" and the tutorial are
/// always at the top level. An edit leaves a member of an unexpected type alone.
class ProjectHelper {
public:
    static const util::JsonValue NULL_VALUE;

    /// `project` is the one that `addMetadataDerivedFrom` names.
    explicit ProjectHelper(const ProjectItem* project = nullptr);

    /// Deciphers the file if need be.
    bool read(std::string_view path);
    /// Plain and compact, whole or not at all. Refuses unless the last `read` succeeded.
    bool write(std::string_view path) const;

    void removeMetadataDifficulty();
    void removeTutorial();
    void addMetadataDerivedFrom(const CourseModuleProject* module = nullptr);
    void addMetatdataPublishedUsing();
    void addMetadataLanguageIfMissing();
    void updateDescription(std::string_view description);
    void updateProjectTitle(std::string_view title);
    void updateTags(const std::vector<std::string>& tags);
    /// Adds a text, or replaces one.
    void setMember(util::JsonValue& object, std::string_view key, std::string_view text);

    std::string getProjectType() const;
    /// `NULL_VALUE` when there is none.
    const util::JsonValue& findSpriteWithLabel(std::string_view label) const;
    unsigned numLevels() const;

    /// The project of a document of either shape.
    static const util::JsonValue& projectOf(const util::JsonValue& document);
    static util::JsonValue& projectOf(util::JsonValue& document);

    /// Names a project. Where "name" held the project's name, it becomes that of the first level.
    static void setName(util::JsonValue& project, std::string_view name, util::JsonAllocator& allocator);
    /// Replaces the "tags" in the "metadata" of `object`; with none, removes them.
    static void updateTags(util::JsonValue& object, const std::vector<std::string>& tags,
                           util::JsonAllocator& allocator);
    /// Makes `level` a copy of a project without what belongs to the project as a whole.
    static void copyProjectDataToLevelData(const util::JsonValue& source, util::JsonDocument& level);
    /// Makes `level` an empty level with the stage, libraries, physics and tile grid of `source`.
    static void initEmptyLevelAndCopyAttributes(const util::JsonValue& source, util::JsonDocument& level);

private:
    util::JsonDocument m_document;
    engine::Ref<const ProjectItem> m_pProject;
    bool m_bRead = false;
};

}
