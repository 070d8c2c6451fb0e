/*
 * Implements the data level's service interface with the runtime's own reader, sprite and skeleton
 * code. `install` must run before the data level asks for any of these services.
 */
#include "runtime/format/DocumentServices.h"

#include "engine/core/Immortal.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SkeletonUtils.h"
#include "util/JsonUtils.h"

namespace runtime {

void DocumentServices::install() {
    // One shared instance serves the whole program, so the registered pointer has to stay valid
    // from here on.
    RuntimeServices::install(&engine::immortal<DocumentServices>());
}

engine::Ref<ProjectMetadata> DocumentServices::readMetadata(const util::JsonValue& document,
                                                            std::string_view projectName) {
    ProjectMetadata* metadata = Serialize::createDeserializeMetadata(document);
    // The name comes from the caller, since the metadata in the document does not hold it.
    metadata->m_sProjectName = projectName;
    return metadata;
}

void DocumentServices::markCharactersDirty() {
    Sprite::markCharactersDirty();
}

engine::Ref<engine::Texture> DocumentServices::renderSkeleton(const util::JsonValue& sprite) {
    const std::string rig = util::JsonUtils::getString(sprite, "skeletonType");
    // No "skeletonType" means that the actor has no rig to draw, which the caller sees as a null
    // texture.
    if (rig.empty()) return nullptr;
    engine::SkeletonAnimation* skeleton =
        util::SkeletonUtils::makeSkeleton(rig, util::SkeletonUtils::getSkeletonParts(sprite));
    // A rig that did not load draws nothing, and then the actor is better shown by its costume.
    if (!skeleton || !skeleton->getSkeletonData()) return nullptr;
    const engine::Sprite* picture = util::SkeletonUtils::makeSkeletonImage(rig, *skeleton);
    // A picture that could not be made also ends in null.
    return picture ? picture->getTexture() : nullptr;
}

}
