#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "util/json/JsonFwd.h"

namespace engine {
class Texture;
}

namespace runtime {
class ProjectMetadata;
}

namespace data {

/// What the data level needs of the runtime. Until one is installed every answer is null.
class RuntimeServices {
public:
    virtual ~RuntimeServices() = default;

    static RuntimeServices& current();
    /// `services` must outlive its use; null takes it away again.
    static void install(RuntimeServices* services);

    /// The record of a document's "metadata" object, carrying the project's name.
    virtual engine::Ref<runtime::ProjectMetadata> readMetadata(const util::JsonValue& document,
                                                               std::string_view projectName);
    /// A picture of a stored actor that has "skeletonType" and "skeletonParts". Null when the rig is unknown or
    /// cannot be drawn.
    virtual engine::Ref<engine::Texture> renderSkeleton(const util::JsonValue& sprite);
    /// Has the actors load their character skins again, after character packages came or went.
    virtual void markCharactersDirty() {}
};

}
