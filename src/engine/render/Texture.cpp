/*
 * Turns images, raw bytes and files into textures whose GL work waits until they are bound. Each
 * texture keeps a source that can supply its pixels again, so a new GL name can be filled at any
 * time. Changes to filter, wrap or mipmaps only mark the parameters stale; the next bind uploads
 * if the name is new and then applies them. Pixels are converted to premultiplied alpha on the way
 * to GL.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <bit>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool fitsTexture(const Image& image) {
    return std::max(image.getWidth(), image.getHeight()) <= Texture::getMaxSize();
}

Texture* createFrom(const Image& image, Texture::Source source) {
    if (fitsTexture(image))
        return autorelease(makeRef<Texture>(image.getWidth(), image.getHeight(), std::move(source)));
    log("A picture of {} by {} pixels is too large to draw", image.getWidth(), image.getHeight());
    return nullptr;
}

Ref<Image> asPremultiplied(Ref<Image> image) {
    if (image->getAlphaMode() == AlphaMode::Premultiplied) return image;
    // Converting in place would alter the pixels for every other holder. An image kept by a
    // texture's source is such a case, so it gets cloned.
    if (image->referenceCount() > 1) image = image->clone();
    image->convertTo(AlphaMode::Premultiplied);
    return image;
}

/// Plain OpenGL ES 2.0 has mipmaps and repeating only for sides that are powers of two.
bool hasFullSupport(unsigned width, unsigned height) {
    if (std::has_single_bit(width) && std::has_single_bit(height)) return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find("GL_OES_texture_npot") != std::string_view::npos;
}

}

Texture* Texture::createWithImage(Image* image) {
    if (!image) return nullptr;
    // The captured reference keeps the image alive as long as the texture, ready for each later
    // upload.
    Texture* texture = createFrom(*image, [kept = Ref(image)] { return kept; });
    if (texture) texture->_learnCoverage(*image);
    return texture;
}

Texture* Texture::createWithPixels(std::span<const uint8_t> rgba, int width, int height, Size nominalSize) {
    if (!Image::isAllowedSize(width, height)) return nullptr;
    // The count is worked out in size_t so that large sides cannot overflow int, and is capped at
    // the span's length because first() must not reach past its end. Surplus bytes are dropped.
    const auto used = rgba.first(std::min(rgba.size(), static_cast<size_t>(width) * height * Image::kBytesPerPixel));
    Texture* texture =
        createWithImage(Image::fromPixels(width, height, {used.begin(), used.end()}, AlphaMode::Premultiplied));
    // Only the claimed size changes; the pixel width and height stay those of the data.
    if (texture && !nominalSize.isEmpty()) texture->m_contentSize = nominalSize;
    return texture;
}

Texture* Texture::createWithFile(std::string_view file) {
    const std::optional<std::string> path = FileUtils::sharedInstance()->find(file);
    if (!path) {
        // An absolute path names a user's file, which may well be absent.
        const bool isContent = !file.empty() && !FileUtils::isAbsolutePath(file);
        if (isContent && MissingAssets::report(file)) log("The picture {} is missing", file);
        return nullptr;
    }
    Ref<Image> image = Image::load(*path);
    if (!image) return nullptr;

    // The pixels are let go at the first upload; after a lost context, or once forgotten, they come from the file.
    Texture* texture = createFrom(*image, [path = *path] { return Image::load(path); });
    if (!texture) return nullptr;
    texture->setName(std::string(file));
    texture->_learnCoverage(*image);
    texture->m_pDecoded = std::move(image);
    return texture;
}

int Texture::getMaxSize() {
    // Preset, so that a query that writes nothing leaves the image limit in force.
    GLint size = Image::kMaxSide;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return std::min(size, Image::kMaxSide);
}

Texture::Texture(int width, int height, Source source)
    : m_source(std::move(source)), m_iWidth(width), m_iHeight(height), m_contentSize(width, height) {}

// Defined here because the header only declares Image, while destroying m_pDecoded may need the
// whole type.
Texture::~Texture() = default;

void Texture::forgetPixelsNotDrawn() {
    m_pDecoded = nullptr;
}

void Texture::_learnCoverage(const Image& image) {
    m_bClear = image.isTransparent();
    m_bOpaque = image.isOpaque();
}

void Texture::setFilter(TextureFilter filter) {
    if (filter == m_filter) return;
    // The renderer is told before any state changes. The GL calls themselves wait for _bind, since
    // they act on whichever texture is bound.
    Renderer::sharedInstance()->beforeDrawingChanges();
    m_look.renew();
    m_filter = filter;
    m_bParametersStale = true;
}

void Texture::setWrap(TextureWrap wrap) {
    if (wrap == m_wrap) return;
    Renderer::sharedInstance()->beforeDrawingChanges();
    m_look.renew();
    m_wrap = wrap;
    m_bParametersStale = true;
}

void Texture::_wantMipmaps() {
    Renderer::sharedInstance()->beforeDrawingChanges();
    m_look.renew();
    // Cleared for good, so prepareForScale asks for mipmaps at most once per texture.
    m_bMayMipmap = false;
    m_bWantsMipmaps = true;
    m_bParametersStale = true;
}

void Texture::_bind() {
    // A newly made name has neither pixels nor parameters, so both are set even if nothing was
    // marked stale.
    const bool isNew = m_texture.ensure();
    glBindTexture(GL_TEXTURE_2D, m_texture.getName());
    if (isNew) _upload();
    if (isNew || m_bParametersStale) _applyParameters();
}

void Texture::_upload() {
    // The first upload takes the decoded pixels and leaves the member null; later ones, or one
    // after forgetPixelsNotDrawn, ask the source.
    Ref<Image> image = m_pDecoded ? std::exchange(m_pDecoded, nullptr) : m_source ? m_source() : nullptr;
    // If the source fails or its picture no longer fits, a blank image of the recorded size is
    // uploaded instead.
    if (!image || !fitsTexture(*image)) image = makeRef<Image>(m_iWidth, m_iHeight, AlphaMode::Premultiplied);
    image = asPremultiplied(std::move(image));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->getWidth(), image->getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->getPixels().data());
}

void Texture::_applyParameters() {
    m_bParametersStale = false;
    const bool smooth = m_filter == TextureFilter::Linear;
    // With sides of 256 by 128 this needs no extension; with 100 by 64 it does. Without support,
    // plain ES 2.0 would treat the texture as incomplete and sample black.
    const bool mipmapped = smooth && m_bWantsMipmaps && hasFullSupport(m_iWidth, m_iHeight);
    const bool repeats = m_wrap == TextureWrap::Repeat && hasFullSupport(m_iWidth, m_iHeight);
    // The smaller levels are built from level 0, so this has to come after the upload. A minifying
    // filter that reads mipmaps needs them all to exist.
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);

    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}
