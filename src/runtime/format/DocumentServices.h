#pragma once

#include "data/RuntimeServices.h"

namespace runtime {

/// Makes the runtime's own objects out of stored documents, for the data level.
class DocumentServices : public data::RuntimeServices {
public:
    static void install();

    engine::Ref<ProjectMetadata> readMetadata(const util::JsonValue& document, std::string_view projectName) override;
    void markCharactersDirty() override;
    engine::Ref<engine::Texture> renderSkeleton(const util::JsonValue& sprite) override;
};

}
