#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Callback.h"
#include "engine/core/WeakRef.h"

namespace data {

class AssetDownloaderHttpContext;
class JsonReply;
struct HttpResponsePacket;

/// One archive of assets that the service sends whole, versioned by the "usn" of a manifest inside it, and kept
/// unpacked in a folder of the support folder.
struct AssetArchive {
    std::string_view folder;        ///< below the support folder, ending in "/"
    std::string_view manifest;      ///< below `folder`
    std::string_view downloadPath;  ///< of the service
    std::string_view versionPath;   ///< of the service
    std::string_view serverUsnKey;  ///< the preference with the newest version that the service told of

    std::string getAssetDir() const;
    std::string getManifestPath() const;
    /// -1 without a readable manifest.
    int getUsn() const;
    bool requiresUpdate() const;
    /// The folder exists and holds something.
    bool hasDownloaded() const;
};

/// What the two download managers share. A new archive is unpacked aside and merged over the old assets, its
/// manifest last, or not at all. Main thread only.
class AssetDownloadManager : public engine::Object {
public:
    ~AssetDownloadManager() override;

    void cancelDownload();
    /// Leaves both as they are before the first download with progress.
    void getDownloadProgress(std::uint64_t& total, std::uint64_t& done) const;
    double getStorageInMBytes() const;

protected:
    explicit AssetDownloadManager(const AssetArchive& archive) : m_archive(archive) {}

    /// `received` takes the context, with the status in it.
    void _syncWithProgress(engine::Callback<engine::Object*> received);
    void _sync();
    void _fetchVersion();

private:
    bool _install(const HttpResponsePacket& response) const;

    const AssetArchive& m_archive;
    engine::Ref<AssetDownloaderHttpContext> m_pContext;
};

class MediaLibraryDownloadManagerListener {
public:
    virtual ~MediaLibraryDownloadManagerListener() = default;
    virtual void onMediaLibReceived(engine::Object* context) = 0;
};

/// The media library's pictures and sounds, in "medialibassets/".
class MediaLibraryDownloadManager : public AssetDownloadManager {
public:
    static const AssetArchive kArchive;

    static MediaLibraryDownloadManager* create() { return engine::create<MediaLibraryDownloadManager>(); }
    MediaLibraryDownloadManager() : AssetDownloadManager(kArchive) {}
    bool init() { return true; }

    void setListener(MediaLibraryDownloadManagerListener* listener) { m_pListener = listener; }
    void syncMedialibWithProgress();
    void syncMedialib() { _sync(); }
    void fetchMedialibVersion() { _fetchVersion(); }

    static std::string getMedialibAssetDir() { return kArchive.getAssetDir(); }
    static std::string getManifestPath() { return kArchive.getManifestPath(); }
    static int getMedialibUsn() { return kArchive.getUsn(); }
    static bool medialibRequiresUpdate() { return kArchive.requiresUpdate(); }
    static bool hasDownloadedMedialib() { return kArchive.hasDownloaded(); }

private:
    engine::WeakRef<MediaLibraryDownloadManagerListener> m_pListener;
};

class SkelAssetsDownloadManagerListener {
public:
    virtual ~SkelAssetsDownloadManagerListener() = default;
    virtual void onSkelAssetsReceived(engine::Object* context) = 0;
};

/// The skeleton assets that the character builder draws with, in "skelassets/".
class SkelAssetsDownloadManager : public AssetDownloadManager {
public:
    static const AssetArchive kArchive;

    static SkelAssetsDownloadManager* create() { return engine::create<SkelAssetsDownloadManager>(); }
    SkelAssetsDownloadManager() : AssetDownloadManager(kArchive) {}
    bool init() { return true; }

    void setListener(SkelAssetsDownloadManagerListener* listener) { m_pListener = listener; }
    void syncSkelAssetsWithProgress();
    void syncSkelAssets() { _sync(); }
    void fetchSkelAssetsVersion() { _fetchVersion(); }

    static std::string getSkelAssetsAssetDir() { return kArchive.getAssetDir(); }
    static std::string getManifestPath() { return kArchive.getManifestPath(); }
    static int getSkelAssetsUsn() { return kArchive.getUsn(); }
    static bool skelAssetsRequiresUpdate() { return kArchive.requiresUpdate(); }
    static bool hasDownloadedSkelAssets() { return kArchive.hasDownloaded(); }

private:
    engine::WeakRef<SkelAssetsDownloadManagerListener> m_pListener;
};

}
