// What the first level's document holds for the whole project: its texts, levels, metadata and tutorial.

#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectHelper.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Sections.h"
#include "runtime/format/Serialize.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/tutorial/Tutorial.h"

namespace runtime {

using namespace format;

namespace {

// Carries the parts of a document that belong to the project as a whole between JSON and the
// runtime: title and other texts, the list of levels, metadata and the tutorial. One group of
// functions serves whole reads and writes and consults the shared context, because bare levels and
// snapshots must leave some of these parts alone. The other group patches a document that already
// exists, taking its data from the runtime or the caller and its memory from that document's
// allocator. Each entry of this type ties a JSON key to the metadata field it fills.
struct MetadataText {
    std::string_view key;
    std::string ProjectMetadata::*field;
    bool isAlwaysWritten;
};

// Reading and writing both walk this table, so a text added here is handled in both directions.
// With true, the key is written even when its text is empty; with false, an empty text leaves the
// key out.
constexpr MetadataText kMetadataTexts[] = {
    {"difficulty", &ProjectMetadata::m_sDifficulty, true},
    {"derivedFrom", &ProjectMetadata::m_sDerivedFrom, true},
    {"derivedFromCourseModule", &ProjectMetadata::m_sDerivedFromCourseModule, false},
    {"publishedUsing", &ProjectMetadata::m_sPublishedUsing, true},
    {"l", &ProjectMetadata::m_sL, false},
    {"devl", &ProjectMetadata::m_sDevl, false},
};

const std::string& defaultFirstLevelName() {
    return VexlorI18N::get("DEFAULT_FIRST_LEVEL_NAME");
}

// No id is written, since a level's position in the array stands for it. Order must therefore be
// kept.
JsonValue writeLevels(std::span<LevelSummary* const> levels, JsonAllocator& allocator) {
    return ObjectBuilder(allocator).makeArray(levels, [&](const LevelSummary* level) {
        return ObjectBuilder(allocator)
            .add("name", level->getName())
            .add("screenshotid", level->getScreenshotId())
            .take();
    });
}

/// All but the tags.
JsonValue serializeProjectMetadata(const ProjectMetadata& metadata, JsonAllocator& allocator) {
    ObjectBuilder object(allocator);
    for (const auto& [key, field, isAlwaysWritten] : kMetadataTexts) {
        if (isAlwaysWritten || !(metadata.*field).empty()) object.add(key, metadata.*field);
    }
    object.addUnlessEmpty("codeAlignmentStyle", metadata.m_codeCanvasConfig.getCodeAlignmentStyleAsString());
    if (metadata.m_bShowLevelEditor) object.add("showLevelEditor", true);
    return object.take();
}

}

// Texts

void format::deserializeProjectData(Runtime& runtime, const JsonValue& project) {
    // Projects from before there were levels have their title in "name".
    const auto title = findText(project, "projectName");
    const auto name = findText(project, "name");
    // With "projectName" Maze and "name" Cave, the title is Maze and the first level is Cave. With
    // only "name" Maze, that becomes the title and the first level gets the default name, as it
    // does when only "projectName" is there.
    runtime.setTitle(title ? *title : name.value_or(""));
    runtime.setFirstLevelName(title && name ? *name : defaultFirstLevelName());
    runtime.setDescription(textOf(project, "description"));
    runtime.setInstructions(textOf(project, "instructions"));
    runtime.setOriginalId(textOf(project, "originalid"));
    runtime.setProjectType(textOf(project, "projectType"));
}

void format::serializeProjectDataV1(Runtime& runtime, ObjectBuilder& project) {
    // In a bare level "name" is the name of the current level; in a project's document it is that
    // of the first level.
    if (Serialize::getContext().m_bLevelOnly) {
        project.add("name", runtime.getCurrentLevelName());
        return;
    }
    project.add("projectName", runtime.getTitle())
        .add("name", runtime.getFirstLevelName())
        .add("description", runtime.getDescription())
        .addUnlessEmpty("originalid", runtime.getOriginalId())
        .addUnlessEmpty("projectType", runtime.getProjectType());
}

void Serialize::serializeProjectNameFromRuntime(JsonDocument& document) {
    // A document without a "project" object is left as it is.
    if (JsonValue* project = JsonUtils::getWriteableObject(document, "project")) {
        JsonUtils::updateString(*project, "projectName", Runtime::sharedInstance()->getTitle(),
                                document.GetAllocator());
    }
}

// Levels

void format::deserializeProjectLevelsV1(Runtime& runtime, const JsonValue& project) {
    // The caller runs this for every read, so the check here is what saves the existing levels
    // when a bare level or an undo snapshot is read.
    if (Serialize::getContext().keepsLevels()) return;
    RuntimeLevelManager& manager = *runtime.getRuntimeLevelManager();
    manager.clearLevelSummaries();
    const JsonValue& levels = memberOf(project, "levels");
    // A document without a list of levels still gets one level, so that the project has a first
    // level to show.
    if (!levels.IsArray()) return manager.addLevelSummary(defaultFirstLevelName(), "", LevelSummary::kFirstLevelId);

    // Positions are ids, so even a bad entry keeps its place.
    for (const JsonValue& level : levels.GetArray()) {
        // The count before adding serves as the id, so after the clearing above, three entries get
        // 0, 1 and 2. Skipping an entry would shift the ids of all that follow.
        manager.addLevelSummary(findText(level, "name").value_or("untitled"), textOf(level, "screenshotid"),
                                manager.getNumLevels());
    }
    manager.setDeprecatedJsonCurrentLevel(JsonUtils::getUnsignedInteger(project, "currentLevel"));
}

void format::serializeProjectLevelsV1(Runtime& runtime, ObjectBuilder& project) {
    const RuntimeLevelManager& manager = *runtime.getRuntimeLevelManager();
    // Snapshots are not excluded here: they do contain the levels, but reading them back passes
    // over the list.
    if (Serialize::getContext().m_bLevelOnly || manager.getNumLevels() == 0) return;
    project.add("levels", writeLevels(manager.getLevelSummaries(), project.getAllocator()))
        .add("currentLevel", manager.getDeprecatedJsonCurrentLevel());
}

void Serialize::serializeLevelSummaries(JsonDocument& document, std::span<LevelSummary* const> levels) {
    JsonValue* project = JsonUtils::getWriteableObject(document, "project");
    if (!project || levels.empty()) return;
    // A missing "levels" is added and an array is replaced, but a member of any other kind is left
    // untouched.
    if (const JsonValue* held = JsonUtils::find(*project, "levels"); held && !held->IsArray()) return;
    JsonUtils::set(*project, "levels", writeLevels(levels, document.GetAllocator()), document.GetAllocator());
}

// Metadata

ProjectMetadata* Serialize::createDeserializeMetadata(const JsonValue& document) {
    const JsonValue& object = memberOf(document, "metadata");
    ProjectMetadata* metadata = ProjectMetadata::create();
    // Without "metadata" each text is absent and becomes empty, so the caller still gets a
    // complete object.
    for (const MetadataText& text : kMetadataTexts) metadata->*text.field = textOf(object, text.key);
    metadata->m_vTags = JsonUtils::getArrayOfStrings(object, "tags");
    metadata->m_codeCanvasConfig.setCodeAlignmentStyleUsingString(textOf(object, "codeAlignmentStyle"));
    metadata->m_bShowLevelEditor = JsonUtils::getBoolean(object, "showLevelEditor");
    return metadata;
}

void Serialize::serializeProjectMetadataFromRuntime(JsonDocument& document) {
    const ProjectMetadata* metadata = Runtime::sharedInstance()->getProjectMetadata();
    if (!metadata || !document.IsObject()) return;
    JsonAllocator& allocator = document.GetAllocator();
    // Replaces the metadata as a whole, so members that serializeProjectMetadata does not write
    // are not carried over.
    JsonUtils::set(document, "metadata", serializeProjectMetadata(*metadata, allocator), allocator);
    // Tags are read from inside "metadata", but the object just set has none. They have to be put
    // in after it.
    data::ProjectHelper::updateTags(document, metadata->m_vTags, allocator);
}

// The tutorial

void format::readTutorial(Runtime& runtime, const JsonValue& document) {
    const JsonValue& notes = memberOf(document, "notes");
    // Without a list no tutorial is set, whereas an empty list sets one with no steps.
    if (!notes.IsArray()) return;
    data::Tutorial* tutorial = data::Tutorial::create();
    for (const JsonValue& note : notes.GetArray()) {
        // A note without a text "comment" makes no step, and later ones move up: if the second of
        // three lacks it, the third becomes step 1, counting from 0.
        if (const auto html = findText(note, "comment"))
            tutorial->addTutorialStep(data::TutorialStep::create(std::string(*html), textOf(note, "audio")));
    }
    runtime.setTutorial(tutorial);
}

void Serialize::serializeTutorial(JsonDocument& document) {
    const data::Tutorial* tutorial = Runtime::sharedInstance()->getTutorial();
    // With no tutorial in the runtime, "notes" already in the document stay.
    if (!tutorial || !document.IsObject()) return;
    JsonAllocator& allocator = document.GetAllocator();
    JsonValue notes(rapidjson::kArrayType);
    for (int index = 0; index < tutorial->getNumTutorialSteps(); ++index) {
        const data::TutorialStep& step = *tutorial->getTutorialStep(index);
        ObjectBuilder note(allocator);
        notes.PushBack(note.add("comment", step.getDataEncodedAsHtml()).add("audio", step.getAudioFile()).take(),
                       allocator);
    }
    JsonUtils::set(document, "notes", std::move(notes), allocator);
}

}
