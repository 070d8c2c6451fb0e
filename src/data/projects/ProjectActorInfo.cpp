/*
 * Turns the "sprites" of a project document into entries with a label and a picture. For each
 * sprite `describe` tries a rendered skeleton first and then the first costume's file name; a
 * sprite with neither is left out.
 */
#include "data/projects/ProjectActorInfo.h"

#include "data/RuntimeServices.h"
#include "data/projects/ProjectHelper.h"

namespace data {

namespace {

using util::JsonUtils;

/// Null for an actor that has nothing to show.
engine::Ref<ProjectActorInfo> describe(const util::JsonValue& sprite) {
    auto info = engine::makeRef<ProjectActorInfo>(JsonUtils::getString(sprite, "label"));
    if (JsonUtils::find(sprite, "skeletonType") && JsonUtils::find(sprite, "skeletonParts")) {
        info->setTexture(RuntimeServices::current().renderSkeleton(sprite));
        // When rendering gives no texture, the first costume stands in, if there is one.
        if (info->getTexture()) return info;
    }
    const util::JsonValue& costumes = *JsonUtils::getArray(sprite, "costumes");
    if (costumes.Empty()) return nullptr;
    info->setImg(JsonUtils::getString(costumes[0], "img"));
    return info;
}

}

std::vector<engine::Ref<ProjectActorInfo>> ProjectActorInfoCreator::createProjectActorInfo() const {
    util::JsonDocument document;
    // A file that cannot be read gives an empty list, just like a document without sprites.
    if (!JsonUtils::read(document, m_sIndexFile)) return {};
    std::vector<engine::Ref<ProjectActorInfo>> actors;
    for (const util::JsonValue& sprite :
         JsonUtils::getArray(ProjectHelper::projectOf(document), "sprites")->GetArray()) {
        if (auto info = describe(sprite)) actors.push_back(std::move(info));
    }
    return actors;
}

}
