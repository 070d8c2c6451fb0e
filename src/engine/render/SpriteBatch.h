#pragma once

#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Holds any number of sprites cut from one sheet. They go out in one draw and meet without seams.
class SpriteBatch : public Node {
public:
    /// Null when the sheet is missing or broken.
    static SpriteBatch* create(std::string_view file);
    static SpriteBatch* createWithTexture(Texture* texture);

    explicit SpriteBatch(Texture* texture) : m_pTexture(texture) {}

    Texture* getTexture() const { return m_pTexture; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    Ref<Texture> m_pTexture;
};

}
