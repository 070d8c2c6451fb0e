#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// Shares textures by full path or by any other key. Removing one never harms those who still hold it.
class TextureCache {
public:
    static TextureCache* sharedInstance();

    /// The texture of a file found through the search paths; null when it is missing or broken.
    /// A file that has been rewritten since it was cached is read again.
    Texture* addImage(std::string_view file);
    /// The texture under `key`, made from `image` unless there already is one.
    Texture* addImage(Image* image, std::string_view key);

    /// `key` may also be the name of a cached file.
    Texture* textureForKey(std::string_view key) const;
    void removeTextureForKey(std::string_view key);
    /// Drops those that nobody else holds.
    void removeUnusedTextures();
    /// The files' textures that have not been drawn let go of their decoded pixels until they are.
    void forgetPixelsNotDrawn();
    void removeAllTextures();

private:
    /// Tells one version of a file from the next.
    struct FileStamp {
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t seconds = 0;
        int64_t nanoseconds = 0;

        static FileStamp of(const std::string& path);
        bool operator==(const FileStamp&) const = default;
    };

    struct Entry {
        Ref<Texture> texture;
        std::optional<FileStamp> stamp;
    };

    using Entries = std::map<std::string, Entry, std::less<>>;

    Entries::const_iterator _find(std::string_view key) const;

    Entries m_entries;
};

}
