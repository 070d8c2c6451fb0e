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
    _centreOn(getTexture());
}

Costume::Costume(std::string name, std::string url, double cx, double cy)
    : m_sName(std::move(name)),
      m_sUrl(std::move(url)),
      m_fCx(m_sUrl.empty() ? kCentreWithoutUrl : cx),
      m_fCy(m_sUrl.empty() ? kCentreWithoutUrl : cy) {}

std::string Costume::findAssetPath(std::string_view url, bool searchAssetFolders) {
    return AssetPaths::find(url, searchAssetFolders);
}

void Costume::setUrl(std::string url) {
    if (!m_sUrl.empty()) textures().removeUnusedTextures();
    m_sUrl = std::move(url);
}

engine::Texture* Costume::getTexture() {
    engine::Texture* cached = textures().textureForKey(_cacheKey());
    return cached ? cached : _loadTexture();
}

engine::Texture* Costume::_loadTexture() {
    ActorImageUriParser url;
    url.parse(m_sUrl);
    engine::Texture* texture = _cache(url.isCodeBlock() ? drawBlock(url) : readPicture(m_sUrl));
    // The stored centre belongs to the file. Neither a block nor the blank picture need be of that size.
    if (texture && !url.isCodeBlock()) return texture;
    if (!texture) texture = _cache(engine::Image::load(kBlankUrl));
    _centreOn(texture);
    return texture;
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
}

engine::Texture* Costume::getPreviewTexture() {
    return m_pPreview ? m_pPreview.get() : getTexture();
}

void Costume::setPreviewTexture(engine::Texture* texture) {
    m_pPreview = texture;
}

}
