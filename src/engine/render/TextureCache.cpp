/*
 * Keeps one texture per key, where files are keyed by their full path and images by a name the
 * caller picks. File entries also carry a stamp of the file's state, which each request compares
 * with the disk to notice a rewrite. Entries hold a reference, so a texture stays alive until its
 * entry is removed and other holders let go.
 */
#include "engine/render/TextureCache.h"

#include <sys/stat.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"

namespace engine {

TextureCache::FileStamp TextureCache::FileStamp::of(const std::string& path) {
    struct stat status {};
    // A file that cannot be examined gets the all-zero stamp, which differs from that of a file
    // examined successfully before.
    if (stat(path.c_str(), &status) != 0) return {};
    return {status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

TextureCache* TextureCache::sharedInstance() {
    return &immortal<TextureCache>();
}

Texture* TextureCache::addImage(std::string_view file) {
    const std::string path = FileUtils::sharedInstance()->fullPathForFilename(file);
    // Taken before decoding: if the file is rewritten in between, the stored stamp is the older
    // one and the next request reads the file again.
    const FileStamp stamp = FileStamp::of(path);
    if (const auto cached = m_entries.find(path); cached != m_entries.end()) {
        const Entry& entry = cached->second;
        // An entry without a stamp was made from an image, so there is no file to compare it with.
        if (!entry.stamp || entry.stamp == stamp) return entry.texture;
        m_entries.erase(cached);
    }

    Texture* texture = Texture::createWithFile(file);
    if (texture) m_entries.emplace(path, Entry{texture, stamp});
    return texture;
}

Texture* TextureCache::addImage(Image* image, std::string_view key) {
    // An existing entry wins, and `image` is then ignored.
    if (const auto cached = m_entries.find(key); cached != m_entries.end()) return cached->second.texture;

    Texture* texture = Texture::createWithImage(image);
    if (!texture) return nullptr;
    texture->setName(std::string(key));
    m_entries.emplace(key, Entry{texture, std::nullopt});
    return texture;
}

Texture* TextureCache::textureForKey(std::string_view key) const {
    const auto cached = _find(key);
    return cached == m_entries.end() ? nullptr : cached->second.texture.get();
}

void TextureCache::removeTextureForKey(std::string_view key) {
    if (const auto cached = _find(key); cached != m_entries.end()) m_entries.erase(cached);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(m_entries, [](const auto& cached) { return cached.second.texture->referenceCount() == 1; });
}

void TextureCache::forgetPixelsNotDrawn() {
    for (auto& [key, entry] : m_entries) {
        if (entry.stamp) entry.texture->forgetPixelsNotDrawn();
    }
}

void TextureCache::removeAllTextures() {
    m_entries.clear();
}

TextureCache::Entries::const_iterator TextureCache::_find(std::string_view key) const {
    const auto cached = m_entries.find(key);
    // The key is tried as given first, which finds image keys and full paths; only a relative name
    // is then resolved through the search paths.
    if (cached != m_entries.end() || FileUtils::isAbsolutePath(key)) return cached;
    return m_entries.find(FileUtils::sharedInstance()->fullPathForFilename(key));
}

}
