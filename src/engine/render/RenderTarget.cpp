/*
 * Makes textures that can be drawn into and keeps track of them for backup. `make` lists each
 * texture, and `backUpTextures` gives those without a source one that returns a copy of their
 * pixels. `_bind` drops that source again, so having one means that nothing was drawn since.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include "engine/core/Immortal.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Weak, so that the list keeps no texture alive; `make` sweeps out those that are gone.
struct RenderedTextures : std::vector<WeakRef<Texture>> {};

}

Ref<RenderTarget> RenderTarget::make(int width, int height) {
    const Ref<Texture> texture = makeRef<Texture>(width, height, nullptr);
    texture->m_bMayMipmap = false;

    auto& rendered = immortal<RenderedTextures>();
    std::erase_if(rendered, [](const WeakRef<Texture>& known) { return !known; });
    rendered.push_back(texture);
    return makeRef<RenderTarget>(texture);
}

void RenderTarget::backUpTextures() {
    Renderer* renderer = Renderer::sharedInstance();
    for (const WeakRef<Texture>& texture : immortal<RenderedTextures>()) {
        // One that has a source has not been drawn into since its last backup.
        if (!texture || texture->m_source || !texture->m_texture.getName()) continue;
        const int width = texture->getPixelsWide();
        const int height = texture->getPixelsHigh();

        renderer->pushTarget(*makeRef<RenderTarget>(texture.get()));
        const Ref<Image> copy =
            Image::fromPixels(width, height, renderer->readPixels(0, 0, width, height), AlphaMode::Premultiplied);
        renderer->popTarget();
        // Set after the target was pushed, because pushing goes through `_bind`, which clears the
        // source. The function shares ownership of the copy.
        texture->m_source = [copy] { return copy; };
    }
}

void RenderTarget::_bind() {
    const bool isNew = m_framebuffer.ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.getName());
    if (isNew) {
        m_pTexture->_bind();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->m_texture.getName(), 0);
    }
    m_pTexture->m_source = nullptr;
    // The renderer compares looks to tell whether a held frame matches the one shown, so a texture
    // about to change needs a new one.
    m_pTexture->m_look.renew();
    // What is drawn into it from now on decides what it shows.
    m_pTexture->m_bClear = false;
    // Left true, these flags would let the renderer skip draws of this texture or replace what
    // lies beneath it instead of blending.
    m_pTexture->m_bOpaque = false;
}

void RenderTarget::_attachStencil() {
    // Made at the first mask and reused by later ones. It takes the texture's size in pixels, not
    // the size in points laid over it.
    if (!m_stencil.ensure()) return;
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencil.getName());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_pTexture->getPixelsWide(), m_pTexture->getPixelsHigh());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencil.getName());
}

}
