/*
 * Turns a costume's url into a texture in the shared cache and sets the centre from what was
 * loaded where the costume has none of its own. `getTexture` asks the cache for the picture, then
 * for the missing marker, and only then loads. Loading draws a block or reads a file, and falls
 * back to the marker or the blank picture. Both cache keys are built from the url, so costumes
 * with the same url share their textures.
 */
#include "runtime/model/Costume.h"

#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/BlockPictures.h"
#include "runtime/model/actor/ActorImageUriParser.h"
#include "runtime/model/actor/AssetPaths.h"
#include "util/RenderConstants.h"

namespace runtime {
namespace {

constexpr double kCentreWithoutUrl = 32;
/// A block of scale 1 is this many times smaller on the stage, in pixels, than in the editor, in points.
constexpr float kBlockReduction = 2.5f;

engine::TextureCache& textures() {
    return *engine::TextureCache::sharedInstance();
}

// With a multiplier of 2, a block of scale 1 is drawn at 1 / 2 / 2.5 = 0.2. With no drawer
// installed the result is null, and `_loadTexture` falls back to the blank picture.
engine::Ref<engine::Image> drawBlock(const ActorImageUriParser& url) {
    BlockPictures* pictures = BlockPictures::installed();
    const float multiplier = static_cast<float>(editor::RenderConstants::getMultiplier());
    return pictures ? pictures->draw(url.getCode(), url.getScale() / multiplier / kBlockReduction) : nullptr;
}

engine::Ref<engine::Image> readPicture(const std::string& url) {
    const std::string path = Costume::findAssetPath(url, true);
    if (!path.empty() && engine::FileUtils::sharedInstance()->isFileExist(path)) return engine::Image::load(path);
    if (!url.empty()) engine::MissingAssets::report(url);
    return nullptr;
}

}

Costume::Costume(std::string name, std::string url) : m_sName(std::move(name)), m_sUrl(std::move(url)) {
    m_bHasCentre = false;
    engine::Texture* texture = getTexture();
    if (!m_bPictureMissing) {
        // A file's picture has set the centre by now, but loading a block or the blank picture
        // leaves `m_bHasCentre` false, so it is settled here.
        _centreOn(texture);
        m_bHasCentre = true;
    }
}

Costume::Costume(std::string name, std::string url, double cx, double cy)
    : m_sName(std::move(name)),
      m_sUrl(std::move(url)),
      m_fCx(m_sUrl.empty() ? kCentreWithoutUrl : cx),
      m_fCy(m_sUrl.empty() ? kCentreWithoutUrl : cy) {}

engine::Ref<Costume> Costume::copyAs(std::string name) const {
    auto copy = engine::makeRef<Costume>(std::move(name), m_sUrl, m_fCx, m_fCy);
    // The constructor used above presumes a centre. A costume still waiting for one must hand that
    // on, or its copy would pass off an unset centre as real.
    copy->m_bHasCentre = m_bHasCentre;
    return copy;
}

std::string Costume::findAssetPath(std::string_view url, bool searchAssetFolders) {
    return AssetPaths::find(url, searchAssetFolders);
}

void Costume::setUrl(std::string url) {
    if (!m_sUrl.empty()) textures().removeUnusedTextures();
    m_sUrl = std::move(url);
}

engine::Texture* Costume::getTexture() {
    if (engine::Texture* cached = textures().textureForKey(_cacheKey())) {
        m_bPictureMissing = false;
        if (!m_bHasCentre) _centreOn(cached);
        m_bHasCentre = true;
        return cached;
    }
    // Looked up after the picture, so a picture that has since been cached wins. While the marker
    // stays cached, the file is not tried again.
    if (engine::Texture* marker = textures().textureForKey(_missingKey())) {
        m_bPictureMissing = true;
        return marker;
    }
    return _loadTexture();
}

engine::Texture* Costume::_loadTexture() {
    m_bPictureMissing = false;
    ActorImageUriParser url;
    url.parse(m_sUrl);
    // The temporary reference keeps the image alive until `_cache` has returned.
    engine::Texture* texture = _cache(url.isCodeBlock() ? drawBlock(url) : readPicture(m_sUrl));
    // The stored centre belongs to the file. Neither a block nor the blank picture need be of that size.
    if (texture && !url.isCodeBlock()) {
        if (!m_bHasCentre) _centreOn(texture);
        m_bHasCentre = true;
        return texture;
    }
    if (!texture && !url.isCodeBlock() && !m_sUrl.empty() && m_sUrl != kBlankUrl) return _showMissing();
    // Cached under the costume's own key, so the next `getTexture` finds the blank as if it were
    // the picture.
    if (!texture) texture = _cache(engine::Image::load(kBlankUrl));
    _centreOn(texture);
    return texture;
}

engine::Texture* Costume::_showMissing() {
    // The centre stays as it was: it is the picture's, and is saved with it.
    m_bPictureMissing = true;
    engine::Ref<engine::Image> marker = engine::Image::load(kMissingUrl);
    if (!marker) marker = engine::Image::load(kBlankUrl);
    return marker ? textures().addImage(marker, _missingKey()) : nullptr;
}

engine::Texture* Costume::_cache(engine::Image* image) const {
    return image ? textures().addImage(image, _cacheKey()) : nullptr;
}

void Costume::_centreOn(const engine::Texture* texture) {
    if (!texture) return;
    const engine::Point centre = texture->getContentSize().center();
    m_fCx = centre.x;
    m_fCy = centre.y;
}

void Costume::clearCachedTexture() {
    textures().removeTextureForKey(_cacheKey());
    // A marker left behind would answer the next `getTexture` before the file was tried again.
    textures().removeTextureForKey(_missingKey());
}

engine::Texture* Costume::getPreviewTexture() {
    return m_pPreview ? m_pPreview.get() : getTexture();
}

void Costume::setPreviewTexture(engine::Texture* texture) {
    m_pPreview = texture;
}

}
