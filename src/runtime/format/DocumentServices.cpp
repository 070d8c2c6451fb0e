#include "runtime/format/DocumentServices.h"

#include "engine/core/Immortal.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"

namespace runtime {

void DocumentServices::install() {
    RuntimeServices::install(&engine::immortal<DocumentServices>());
}

engine::Ref<ProjectMetadata> DocumentServices::readMetadata(const util::JsonValue& document,
                                                            std::string_view projectName) {
    ProjectMetadata* metadata = Serialize::createDeserializeMetadata(document);
    metadata->m_sProjectName = projectName;
    return metadata;
}

void DocumentServices::markCharactersDirty() {
    Sprite::markCharactersDirty();
}

}
