#pragma once

#include "engine/scene/Node.h"

namespace editor {

/// One cell of the asset picker: a picture standing on its caption. A missing picture leaves the caption alone.
class AssetButton : public engine::Node {
public:
    static AssetButton* create(std::string_view picture, std::string_view caption) {
        return engine::create<AssetButton>(picture, caption);
    }
    using Node::init;
    bool init(std::string_view picture, std::string_view caption);

    static constexpr float kWidth = 112;
    static constexpr float kHeight = 128;
    static constexpr float kPictureSide = 64;
};

}
