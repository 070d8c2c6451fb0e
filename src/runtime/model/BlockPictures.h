#pragma once

#include <string_view>

#include "engine/render/Image.h"

namespace runtime {

/// Draws blocks for the costumes that show one. The editor implements it; until then such costumes are blank.
class BlockPictures {
public:
    virtual ~BlockPictures() = default;

    /// Does not take ownership. Null removes it.
    static void install(BlockPictures* pictures) { s_pInstalled = pictures; }
    static BlockPictures* installed() { return s_pInstalled; }

    /// The block that `code` describes in the project format, upright on a transparent ground, with its view scaled
    /// by `viewScale`. Null when the code is no block, or the picture would be empty or too large.
    virtual engine::Ref<engine::Image> draw(std::string_view code, float viewScale) = 0;

private:
    static inline BlockPictures* s_pInstalled = nullptr;
};

}
