#pragma once

#include "engine/render/Texture.h"

namespace engine {

/// A texture that the renderer can draw into. The texture may outlive it.
class RenderTarget : public Object {
public:
    /// With a new, transparent texture.
    static Ref<RenderTarget> make(int width, int height);

    /// Copies every texture that was ever drawn into to memory, so that it comes back after a lost context.
    static void backUpTextures();

    explicit RenderTarget(Texture* texture) : m_pTexture(texture), m_size(texture->getContentSize()) {}

    Texture* getTexture() const { return m_pTexture; }

    /// The size in points that is laid over the pixels.
    void setSize(Size size) { m_size = size; }
    Size getSize() const { return m_size; }

private:
    friend class Renderer;

    void _bind();
    /// Gives the bound target the stencil buffer that masks need.
    void _attachStencil();

    Ref<Texture> m_pTexture;
    Size m_size;
    GLObject m_framebuffer{GLObject::Kind::Framebuffer};
    GLObject m_stencil{GLObject::Kind::Renderbuffer};
};

}
