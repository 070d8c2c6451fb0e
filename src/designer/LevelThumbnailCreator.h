#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

namespace editor {

/// Composes one picture of a project's levels: the first large, and up to four more as small frames down the right
/// side, the last of them with a count when there are more levels than frames.
class LevelThumbnailCreator {
public:
    /// `images` are picture files in level order; an empty or unreadable one shows as white. True when written.
    static bool createLevelThumbnail(const std::vector<std::string>& images, const std::string& outputPath,
                                     engine::Size size);

    /// The picture in `path`, or a white `width` × `height` rectangle when there is none.
    static engine::Sprite* _genSprite(std::string_view path, float width, float height);
    static engine::Sprite* createRectSpriteWithColor(float width, float height, engine::Color color);
    /// Scales `sprite` to cover `width` × `height`; true when the height decided.
    static bool scaleZoomFit(engine::Sprite* sprite, float width, float height);
    /// Shows only the middle `width` × `height` of the scaled sprite, cut across when `horizontal`, else up and down.
    static void cropWhatsOutside(engine::Sprite* sprite, float width, float height, bool horizontal);

private:
    static bool _createLevelThumbnail(const std::vector<std::string>& images, const std::string& outputPath, int width,
                                      int height);
};

}
