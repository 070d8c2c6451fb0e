// Whole documents and their files.

#include "runtime/format/Serialize.h"

#include "engine/core/Immortal.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Sections.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/TrackingUtils.h"

namespace runtime {

using namespace format;

// Moves a whole level document between JSON and the shared runtime. Whole reads and writes first
// store the caller's options in the context returned here, because the section code looks them up
// through getContext() and would otherwise go by those of the previous call. The text and file
// forms only fill or save a JsonDocument around the form that does the work. A read resets the
// runtime before the sections fill it.
SerializeContext& Serialize::_context() {
    return engine::immortal<SerializeContext>();
}

bool Serialize::deserialize(std::string_view text, const SerializeContext& context) {
    JsonDocument document;
    JsonUtils::readFromString(document, text);
    return deserialize(document, context);
}

bool Serialize::deserializeFile(std::string_view path, const SerializeContext& context) {
    JsonDocument document;
    load(document, path);
    return deserialize(document, context);
}

bool Serialize::deserialize(const JsonValue& document, const SerializeContext& context) {
    _context() = context;
    Runtime& runtime = *Runtime::sharedInstance();
    runtime.reset(!context.keepsLevels());

    // Without a "project" object the document itself is read as the project, which is how a bare
    // level, written without that wrapper, comes in.
    const JsonValue& project = *JsonUtils::getObject(document, "project", &document);
    if (!context.m_bLevelOnly) deserializeProjectData(runtime, project);
    readStage(runtime, project);
    deserializeProjectLevelsV1(runtime, project);
    readTutorial(runtime, document);
    if (!context.m_bLevelOnly) runtime.setProjectMetadata(createDeserializeMetadata(document));

    Sprite::updateHardwareDiscovery();
    runtime.cleanup();
    return document.IsObject();
}

void Serialize::serialize(JsonDocument& document, const SerializeContext& context) {
    _context() = context;
    JsonDocument fresh(rapidjson::kObjectType);
    JsonAllocator& allocator = fresh.GetAllocator();
    JsonValue project = serializeProject(*Runtime::sharedInstance(), allocator);

    if (context.m_bLevelOnly) {
        // Only the values trade places here. The allocator that owns the project's memory stays
        // with `fresh`.
        project.Swap(fresh);
    } else {
        JsonUtils::add(fresh, "project", std::move(project), allocator);
        serializeTutorial(fresh);
        serializeProjectMetadataFromRuntime(fresh);
        JsonUtils::add(fresh, "v", FILE_VERSION, allocator);
    }
    // Swapping whole documents passes the allocator on with the values, so they outlive `fresh`,
    // which takes the old contents away with it.
    document.Swap(fresh);
}

bool Serialize::serialize(std::string_view path, const SerializeContext& context) {
    JsonDocument document;
    serialize(document, context);
    return save(document, path);
}

bool Serialize::load(JsonDocument& document, std::string_view path) {
    return JsonUtils::read(document, path);
}

bool Serialize::save(const JsonValue& document, std::string_view path) {
    if (JsonUtils::write(document, path)) return true;
    util::TrackingUtils::trackSystemError("Serialize::serialize", path);
    return false;
}

}
