#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/content/MediaTypes.h"

namespace data {

/// One category that the media chooser may list.
struct MediaLibraryCategory {
    std::string m_sName;         ///< the folder's name
    std::string m_sDisplayName;  ///< its text in the current language
    std::string m_sImageFile;    ///< the full path of its picture
};

/// The layout of the packaged media library, unpacked in the support folder's "medialib/": one folder per theme, which
/// is a category too, with its manifest "index.json" and picture "index.png", and the library's text files. Where
/// assets are downloaded, a theme's manifest may come from the downloaded library instead.
class MediaLibrary {
public:
    /// Ends in "/".
    std::string getDir() const;
    std::string getThemeManifestFile(std::string_view themeId) const;
    std::string getCategoryImageFile(std::string_view name) const;
    /// How a project refers to a library file.
    std::string getAssetRelativePath(std::string_view assetId, std::string_view fileType) const;
    std::string getActorRelativePath(std::string_view actorId, std::string_view kind) const;

    /// In the order of the folder's listing.
    std::vector<std::string> getThemeIds() const;
    /// Whether a theme or category may be shown in the current language.
    bool isCategorySupported(std::string_view name) const;
    std::vector<MediaLibraryCategory> getCategories(MediaTypes mediaTypes) const;
    bool categoryHasContent(std::string_view name, MediaTypes mediaTypes) const;

    /// Puts the packaged "medialib.zip" in place of the library folder, whole, or leaves the folder as it is.
    /// On the seeding thread.
    void unpack() const;
    /// The text of an item's name, under the key of the theme's and the section's first two characters and the name.
    std::string translate(std::string_view name, std::string_view themeId, std::string_view sectionName) const;
};

}
