#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/WeakRef.h"
#include "util/json/JsonFwd.h"

namespace data {

class HttpContext;
class JsonReply;
class PackageHttpContext;
struct HttpResponsePacket;

class PackageManagerListener {
public:
    virtual ~PackageManagerListener() = default;

    /// A download with progress has ended. The context (a `PackageHttpContext`) carries the status, 0 when the
    /// package is installed, and the package's id.
    virtual void onPackageReceived(engine::Object* context) = 0;
};

/// Named bundles of content that the service sends as archives: unpacked, merged, into the support folder's
/// "installed/", and known as installed by an empty marker of the same name in "pkgs/". Main thread only.
class PackageManager : public engine::Object {
public:
    static PackageManager* create() { return engine::create<PackageManager>(); }
    bool init() { return true; }
    ~PackageManager() override;

    /// Whether a package id can name a file of its own: not empty, not "." or "..", and without "/", "&", "?", "#"
    /// or control characters.
    static bool isValidPackageId(std::string_view id);

    /// The folder of the markers, created when missing. Ends in "/".
    std::string getPkgDb() const;
    /// Through the search paths, afresh each time.
    bool packageInstalled(std::string_view id) const;
    /// False when the marker could not be written, and the package is not known as installed.
    bool markPackageInstalled(std::string_view dir, std::string_view id);
    /// The marker or the cached reply of that name.
    void cacheClear(std::string_view name);
    /// Every marker and cached reply.
    void cacheClearAll();

    void syncPackage(const std::string& id);
    void syncPackageWithProgress(const std::string& id);
    void cancelSyncPackage();
    void getPackageSyncProgress(std::uint64_t& total, std::uint64_t& done) const;
    void setListener(PackageManagerListener* listener) { m_pListener = listener; }

    static std::string _getInstallDir();
    static std::string getFullPath(std::string_view id, std::string_view relativePath);
    static std::string getManifestPath(std::string_view id);
    static bool readManifest(std::string_view id, util::JsonDocument& document);
    /// The manifest's "usn"; -1 without one.
    static int getPackageUsn(std::string_view id);
    /// Whether the service has told of a newer version than the one installed.
    static bool packageRequiresUpdate(std::string_view id);
    void fetchPackageVersion(const std::string& id);
    static double getStorageInMBytes(std::string_view id);

private:
    /// Installs what a download brought. False when there was nothing whole to install.
    bool _install(const HttpResponsePacket& response, const std::string& id);
    void _packageReceived(const HttpResponsePacket& response, const std::string& id);
    void _packageReceivedWithProgress(const HttpResponsePacket& response);
    void _packageVersionReceived(const JsonReply& reply);

    engine::Ref<PackageHttpContext> m_pContext;
    engine::WeakRef<PackageManagerListener> m_pListener;
};

}
