#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "util/json/JsonFwd.h"

namespace data {

class PackageManager;
struct HttpResponsePacket;

/// A character that the service has granted: its shown name, its id and the version of its package (-1: none).
struct CharacterData {
    std::string name;
    std::string id;
    int version = -1;
};

/// The characters that the user has from the service, each one's package downloaded and installed, and the
/// characters that come with the app. The reply is cached in "pkgs/getprivileges" for 3,600,000 seconds.
class Privileges : public engine::Object {
public:
    static constexpr std::string_view kPreviewsPackage = "characterPreviews.v1";
    static constexpr std::string_view kCacheName = "getprivileges";

    static Privileges* sharedInstance();
    static Privileges* create() { return engine::create<Privileges>(); }
    Privileges();
    ~Privileges() override;
    bool init() { return true; }

    /// From the cache while it is fresh, else from the service.
    void syncPrivileges();
    /// Whether the single instance knows of any granted character.
    static bool isLoaded();
    bool isCharacterInstalled(std::string_view typeId, std::string_view characterId) const;
    /// Marks the app's own characters installed, unless the first of them already is.
    void registerBundledPackages();
    /// The marker or cached reply of that name; all of "pkgs/" when there is none. Forgets the characters.
    void cacheClear(const std::string* name);
    /// Forget the characters and the cached reply; nothing is fetched.
    static void logout();
    static void login();
    static bool canPublish();
    static void setCanPublish(bool allowed);
    static void debugUninstallAllPackages();

    /// (rig type, preset id) for every preset of "skel/characters.json", in order.
    static std::vector<std::pair<std::string, std::string>> getPresetIdentifiers();
    PackageManager* getPackageManager() const { return m_pPackages; }
    const std::map<std::string, CharacterData>& getCharacters() const { return m_characters; }

    static std::string _generateCacheKey(std::string_view url, bool keepQuery);
    static std::string _generatePackageName(std::string_view typeId, std::string_view characterId,
                                            std::string_view version);
    static std::string _generateVersionString(int version);
    static std::string _extractVersion(std::string_view fileName);
    static bool _cacheEntryExpired(const std::string& path, bool checkAge);

private:
    void _loadData(const std::string& url);
    bool _cacheExpired(const std::string& url);
    void _privilegesReceived(const HttpResponsePacket& response);
    void _loadFromCache(const std::string& url);
    void _cacheClear(const std::string& url);
    void _processDocument(const util::JsonValue& document);
    bool _markPackageInstalled(const std::string& dir, std::string_view name);
    std::string _findVersion(std::string_view typeId, std::string_view characterId) const;
    void _syncPreviews();
    void _ensureCharacterPackage(std::string_view typeId, std::string_view characterId, std::string_view version);
    void _forgetCharacters();

    std::map<std::string, CharacterData> m_characters;  // by type id + character id
    engine::Ref<PackageManager> m_pPackages;
};

}
