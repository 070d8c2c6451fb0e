#pragma once

#include "runtime/model/BlockPictures.h"

namespace editor {

/// What the runtime needs of the block views: pictures of blocks, and the wording of "else" in the current look.
class BlockServices : public runtime::BlockPictures {
public:
    static void install();

    engine::Ref<engine::Image> draw(std::string_view code, float viewScale) override;
};

}
