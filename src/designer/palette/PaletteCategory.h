#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

namespace editor {

/// The unselected face of a category tab: a background stretched to the tab's size, with the category's icon on it.
class PaletteCategory : public engine::Node {
public:
    static PaletteCategory* create(std::string_view background, std::string_view icon) {
        return engine::create<PaletteCategory>(background, icon);
    }
    using Node::init;
    bool init(std::string_view background, std::string_view icon);

    /// Stretches the background over the new size and centres both pictures on it.
    void setContentSize(engine::Size size) override;

private:
    engine::Sprite* m_pBackground = nullptr;  // children
    engine::Sprite* m_pIcon = nullptr;
};

}
