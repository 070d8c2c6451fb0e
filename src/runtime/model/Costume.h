#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Texture;
}

namespace runtime {

/// One named picture of an actor, or one background of the stage. Make one with `engine::makeRef`.
///
/// Its url names a file, or describes a block (see `ActorImageUriParser`). A picture whose file cannot be read shows
/// as `kMissingUrl`, and the costume keeps its own centre for the day the file reads again.
class Costume : public engine::Object {
public:
    static constexpr std::string_view kBlankUrl = "blank.png";
    static constexpr std::string_view kMissingUrl = "common/missing-picture.png";

    /// Loads the picture, to put the centre in its middle; while it cannot be read the costume has no centre.
    Costume(std::string name, std::string url);
    /// Loads nothing.
    Costume(std::string name, std::string url, double cx, double cy);
    /// The same picture and centre under another name.
    engine::Ref<Costume> copyAs(std::string name) const;

    /// The file to read for the url of a picture or a sound; it need not exist. Empty for a url that leads out of the
    /// app's folders, and for a file of the media library that is absent when the asset folders are not searched.
    static std::string findAssetPath(std::string_view url, bool searchAssetFolders);

    const std::string& getName() const { return m_sName; }
    void setName(std::string name) { m_sName = std::move(name); }
    const std::string& getUrl() const { return m_sUrl; }
    void setUrl(std::string url);

    /// The point that the actor stands on and turns around, in pixels from the picture's top left corner.
    double getCx() const { return m_fCx; }
    double getCy() const { return m_fCy; }
    void setCx(double cx) { m_fCx = cx; }
    void setCy(double cy) { m_fCy = cy; }
    /// False for a costume made without a centre whose picture has not been read yet: it has none to save.
    bool hasCentre() const { return m_bHasCentre; }

    /// Its url names a picture, but that picture cannot be read: the texture is `kMissingUrl`'s. Known once the
    /// texture has been asked for.
    bool isPictureMissing() const { return m_bPictureMissing; }

    /// Shared through the texture cache. Null only when not even the blank picture can be read.
    engine::Texture* getTexture();
    /// Has the next `getTexture` read the file again.
    void clearCachedTexture();

    /// What the editor shows for the costume: the preview, when one was set, else its own texture.
    engine::Texture* getPreviewTexture();
    void setPreviewTexture(engine::Texture* texture);

private:
    std::string _cacheKey() const { return "/" + m_sUrl; }
    /// The marker is kept apart from the picture, which is read again once its own texture has been dropped.
    std::string _missingKey() const { return "/missing:" + m_sUrl; }
    engine::Texture* _loadTexture();
    engine::Texture* _showMissing();
    engine::Texture* _cache(engine::Image* image) const;
    void _centreOn(const engine::Texture* texture);

    engine::Ref<engine::Texture> m_pPreview;
    std::string m_sName;
    std::string m_sUrl;
    double m_fCx = 0;
    double m_fCy = 0;
    bool m_bHasCentre = true;
    bool m_bPictureMissing = false;
};

}
