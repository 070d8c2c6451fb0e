#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WeakRef.h"

namespace data {

class ImageManagerListener {
public:
    virtual ~ImageManagerListener() = default;

    /// A picture was stored, or evicted.
    virtual void onImageCacheChanged(const std::string& name, bool added) = 0;
};

/// Keeps the newest pictures of in-app messages. A picture's reference is its path and query on the service.
class ImageManager {
public:
    static constexpr size_t kMaxEntries = 10;

    static ImageManager* sharedInstance();
    /// Lists what earlier runs have cached.
    ImageManager();

    /// Lists again what the cache folder holds, as the writable folder now stands.
    void load();

    void setListener(ImageManagerListener* listener) { m_pListener = listener; }
    ImageManagerListener* getListener() const { return m_pListener.get(); }

    bool available(std::string_view reference) const;
    /// The picture's file. When there is none yet, starts its download.
    std::optional<std::string> fetchImage(std::string_view reference);
    /// Does nothing offline.
    void getImage(std::string_view reference);

    /// Removes the oldest picture.
    void evict();
    void clear();

    /// The name of the picture's file, which the listener is told.
    static std::string _hashUrl(std::string_view reference);

private:
    void _getImageReceived(const std::string& name, std::string_view bytes);
    void _tellListener(const std::string& name, bool added);

    std::string m_sDir;
    std::deque<std::string> m_vNames;  // the oldest first
    engine::WeakRef<ImageManagerListener> m_pListener;
};

}
